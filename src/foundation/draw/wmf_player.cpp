/*
 * Performs a metafile's records on a Canvas, and answers questions about the bits by the same
 * walk. ForEachRecord does the walking for WmfIsSound, WmfSetsWindow and WmfPlay, which differ in
 * the visitor they pass. For a play, Player offers each record to its state, object and drawing
 * handlers in turn: the first two change what it remembers, the last draws with it. Window,
 * position, pen and font stay in the picture's units and are mapped to pixels when something is
 * drawn, while the clip is held in pixels. The canvas's clip changes during a play, and WmfPlay
 * puts it back at the end.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <variant>

#include "foundation/draw/bytes.h"
#include "foundation/draw/color.h"
#include "foundation/draw/dc.h"
#include "foundation/draw/dib.h"
#include "foundation/draw/wmf.h"
#include "platform/fonts.h"

namespace {

constexpr double kDeviceLimit = 1 << 24;
constexpr int kLargestStroke = 2000;  // of pens and fonts, in pixels
constexpr Color kPatternColor = 0xC0C0C0;

// Bits of the text alignment.
constexpr int kAtCurrentPosition = 1;
constexpr int kAlignRight = 2;
constexpr int kAlignCenter = 6;
constexpr int kAlignBottom = 8;
constexpr int kAlignBaseline = 24;

// Calls `visit` with each record and its parameters. False when the bits are damaged.
template <typename Visit>
bool ForEachRecord(std::string_view bits, Visit visit) {
  ByteReader in(bits);
  const int type = in.Word();
  if ((type != 1 && type != 2) || in.Word() != wmf::kHeaderWords) return false;
  // The remaining seven words of the header, among them the file's size and its longest record,
  // are not relied on: the walk goes by the records' own lengths.
  in.Bytes(2 * (wmf::kHeaderWords - 2));
  // Running out of bytes ends the walk as well as an end record does, so a file without one still
  // passes.
  while (!in.rest().empty()) {
    const size_t words = in.Dword();
    // The enum has a fixed underlying type, so a number that it does not list is still a valid
    // value and reaches the visitor.
    const WmfRecord record{in.Word()};
    if (record == WmfRecord::kEnd) break;
    // The length counts its own two words and the record number. A smaller one would wrap around
    // in the unsigned subtraction below, and the next record could not be found.
    if (words < wmf::kRecordHeadWords) return false;
    const std::string_view parameters = in.Bytes(2 * (words - wmf::kRecordHeadWords));
    // A record that runs past the end is not visited, though those before it have been. Each visit
    // has a reader of its own, so a handler that leaves parameters unread does not shift the next
    // record.
    if (!in.failed()) visit(record, ByteReader(parameters));
  }
  return !in.failed();
}

template <typename Style, size_t kCount>
Style StyleOf(size_t number, const Style (&styles)[kCount]) {
  // A number outside the table falls back to its first style, which is solid for pens and brushes
  // alike.
  return styles[number < kCount ? number : 0];
}

Color ReadColor(ByteReader& in) { return WmfSwapColor(in.Dword()); }

Point ReadYThenX(ByteReader& in) {
  // Read in a statement of its own, because the file has y first and Point has x first.
  const int y = in.Short();
  return {in.Short(), y};
}

// A size and then a corner.
Rect ReadArea(ByteReader& in) {
  const Point size = ReadYThenX(in);
  // The size may be negative, for a mirrored bitmap, so the rectangle is not normalized here.
  return Rect::At(ReadYThenX(in), {size.x, size.y});
}

Pen ReadPen(ByteReader& in) {
  constexpr int kStyleMask = 0xF;
  // Initializers in braces are evaluated from left to right, so the style is read before the
  // width. The bits above the mask, for line ends and joins, are dropped.
  Pen pen{.type = StyleOf(in.Word() & kStyleMask, wmf::kPenStyles), .width = in.Short()};
  // The width is stored as a point, whose y has no use.
  in.Word();
  pen.color = ReadColor(in);
  return pen;
}

Brush ReadBrush(ByteReader& in) {
  // Type and colour are read in statements of their own: the arguments of a call have no fixed
  // order of evaluation, and the reads must follow the file's.
  const FillType type = StyleOf(in.Word(), wmf::kBrushStyles);
  const Color color = ReadColor(in);
  return BrushGet(type, color, Hatch{in.Word()});
}

// In the picture's units.
struct PictureFont {
  DeviceFont font{.face = "Arial"};
  // In tenths of a degree, counterclockwise.
  int angle = 0;
};

PictureFont ReadFont(ByteReader& in) {
  constexpr int kLightestBold = 600;
  PictureFont result;
  // A positive height is that of the whole line.
  const int height = in.Short();
  // A negative height is that of the characters and only loses its sign. A positive one loses an
  // eighth for the space above them: 16 becomes 14. Zero stays zero, for Text to replace with its
  // default.
  result.font.height = height < 0 ? -height : height * 7 / 8;
  in.Word();  // width
  result.angle = in.Short();
  in.Word();  // orientation
  result.font.bold = in.Short() >= kLightestBold;
  result.font.italic = in.Byte();
  result.font.underline = in.Byte();
  result.font.strikeout = in.Byte();
  in.Bytes(5);  // character set, precisions, quality and pitch
  const std::string_view face = in.Bytes(wmf::kFaceBytes);
  // The name ends at the first zero byte; without one, `find` returns npos and all the bytes
  // count.
  result.font.face = face.substr(0, face.find('\0'));
  return result;
}

// The part of a bitmap, counted from its bottom left corner, as it is turned on the page.
Pixels CutOut(const Pixels& whole, const Rect& part, const Rect& target) {
  const Rect inside{std::max(part.left, 0), std::max(part.top, 0),
                    std::min(part.right, whole.size.width),
                    std::min(part.bottom, whole.size.height)};
  if (inside.Empty()) return {};
  Pixels result{{inside.Width(), inside.Height()}};
  for (int row = 0; row < inside.Height(); ++row) {
    // Pixels are stored from the top row down, while the part counts rows from the bottom. For
    // rows 0 to 4 of a bitmap 10 high, an upright target starts with row 3 from the bottom, which
    // is stored row 6. A target with negative height starts with row 0, stored row 9, which turns
    // the picture over.
    const int from_bottom = target.Height() < 0 ? inside.top + row : inside.bottom - 1 - row;
    const Color* colors = &whole.colors[(whole.size.height - 1 - from_bottom) * whole.size.width];
    for (int x = 0; x < inside.Width(); ++x) {
      result.colors.push_back(colors[target.Width() < 0 ? inside.right - 1 - x : inside.left + x]);
    }
  }
  return result;
}

// Plays one picture on one canvas, which it holds by reference. What the records set lives in
// `state_`; the object table lies outside it, so saving and restoring leave the slots alone.
class Player {
 public:
  Player(const Rect& window, const Rect& viewport, Canvas& canvas)
      : viewport_(viewport), canvas_(canvas) {
    state_.origin = {window.left, window.top};
    // The clip can only get narrower from here or return to a saved one, so the picture stays
    // within the clip that the canvas came with.
    state_.clip = canvas.clip;
    // Comes after `viewport_` is set, which it divides by the window. An empty window leaves both
    // scales at 1.
    SetExtent({window.Width(), window.Height()});
  }

  void Play(WmfRecord record, ByteReader in) {
    // ExtTextOut may have narrowed the canvas's clip for its own text, and clip and restore
    // records change only the state. Copying the clip before each record undoes the one and
    // applies the other.
    canvas_.clip = state_.clip;
    if (!PlayState(record, in) && !PlayObject(record, in)) PlayDrawing(record, in);
  }

 private:
  using Object = std::variant<std::monostate, Pen, Brush, PictureFont>;

  // All that a save record keeps. Pen, brush and font are copies, so deleting or replacing the
  // object they came from does not affect them.
  struct State {
    Point origin;
    double scale_x = 1;
    double scale_y = 1;
    std::optional<Rect> clip;
    // In the picture's units, so a window set after the move still applies to it.
    Point position;
    Pen pen;
    Brush brush;
    PictureFont font;
    Color text_color = kBlack;
    Color back_color = kWhite;
    bool opaque = true;
    int text_align = 0;
  };

  bool PlayState(WmfRecord record, ByteReader& in) {
    using enum WmfRecord;
    switch (record) {
      case kSetWindowOrigin:
        state_.origin = ReadYThenX(in);
        break;
      case kSetWindowExtent:
        SetExtent(ReadYThenX(in));
        break;
      case kSetBkMode:
        state_.opaque = in.Word() == wmf::kOpaque;
        break;
      case kSetBkColor:
        state_.back_color = ReadColor(in);
        break;
      case kSetTextColor:
        state_.text_color = ReadColor(in);
        break;
      case kSetTextAlign:
        state_.text_align = in.Word();
        break;
      case kMoveTo:
        state_.position = ReadYThenX(in);
        break;
      case kIntersectClip:
        // Mapped at once, so later changes of the window do not move a clip that is already set.
        state_.clip = DcOverlap(ReadBox(in), state_.clip);
        break;
      case kSaveDc:
        saved_.push_back(state_);
        break;
      case kRestoreDc:
        Restore(in.Short());
        break;
      default:
        return false;
    }
    return true;
  }

  bool PlayObject(WmfRecord record, ByteReader& in) {
    using enum WmfRecord;
    switch (record) {
      case kCreatePen:
        Create(ReadPen(in));
        break;
      case kCreateBrush:
        Create(ReadBrush(in));
        break;
      case kCreateFont:
        Create(ReadFont(in));
        break;
      case kCreateDibBrush:
      case kCreatePatternBrush:
        // The pattern's bitmap is not decoded; a plain light grey stands in for it.
        Create(Brush{.color = kPatternColor});
        break;
      case kCreatePalette:
      case kCreateRegion:
        // Palettes and regions have no effect, but they must take a slot, or the numbers in later
        // select and delete records would point at the wrong objects.
        Create({});
        break;
      case kSelectObject:
        Select(in.Word());
        break;
      case kDeleteObject:
        Delete(in.Word());
        break;
      default:
        return false;
    }
    return true;
  }

  void PlayDrawing(WmfRecord record, ByteReader& in) {
    using enum WmfRecord;
    switch (record) {
      case kLineTo:
        return LineTo(ReadYThenX(in));
      case kPolyline:
        return canvas_.Polyline(ReadPoints(in, in.Word()), Style());
      case kPolygon:
        return canvas_.Polygon(ReadPoints(in, in.Word()), Style());
      case kPolyPolygon:
        return PolyPolygon(in);
      case kRectangle:
        return canvas_.Rectangle(ReadBox(in), {}, Style());
      case kRoundRect:
        return RoundRect(in);
      case kEllipse:
        return canvas_.Ellipse(ReadBox(in), Style());
      case kArc:
        return Arc(in, ArcKind::kOpen);
      case kChord:
        return Arc(in, ArcKind::kChord);
      case kPie:
        return Arc(in, ArcKind::kPie);
      case kPatternFill:
        return PatternFill(in);
      case kTextOut:
        return TextOut(in);
      case kExtTextOut:
        return ExtTextOut(in);
      case kDibCopy:
      case kDibStretchCopy:
      case kStretchDib:
        return Bitmap(record, in);
      default:
        return;
    }
  }

  void SetExtent(Point extent) {
    // A zero would divide by zero, so the scale in force stays. Negative extents are kept and
    // mirror their axis: a viewport 200 wide gives a scale of 0.2 for 1000 and -0.2 for -1000.
    if (extent.x == 0 || extent.y == 0) return;
    state_.scale_x = 1.0 * viewport_.Width() / extent.x;
    state_.scale_y = 1.0 * viewport_.Height() / extent.y;
  }

  // A negative level counts back from the latest.
  void Restore(int level) {
    // With three states saved, -1 gives index 2, the latest, and 2 gives index 1, the second.
    // Level 0 gives -1 and is ignored, like any level outside the list.
    const auto index = level < 0 ? std::ssize(saved_) + level : level - 1;
    if (index < 0 || index >= std::ssize(saved_)) return;
    state_ = saved_[index];
    // Drops the restored state and those saved after it, once it has been copied.
    saved_.resize(index);
  }

  void Create(Object object) {
    if (free_slots_.empty()) return objects_.push_back(std::move(object));
    // Records name objects by slot, and the format gives a new object the lowest free one. The set
    // is ordered, so its first element is that slot: with 0 and 2 free, the next object goes into
    // 0.
    objects_[free_slots_.extract(free_slots_.begin()).value()] = std::move(object);
  }

  void Delete(size_t slot) {
    // The slot is only marked as free; its object stays until another takes its place. A second
    // delete of the same slot changes nothing.
    if (slot < objects_.size()) free_slots_.insert(slot);
  }

  void Select(size_t slot) {
    if (slot >= objects_.size()) return;
    // The type of the object decides which part of the state it replaces. An empty slot object
    // matches none of the three.
    if (const auto* pen = std::get_if<Pen>(&objects_[slot])) state_.pen = *pen;
    if (const auto* brush = std::get_if<Brush>(&objects_[slot])) state_.brush = *brush;
    if (const auto* font = std::get_if<PictureFont>(&objects_[slot])) state_.font = *font;
  }

  static int ToPixel(double value) {
    // Clamped before the conversion, as a double beyond the range of int has no defined result.
    return static_cast<int>(std::round(std::clamp(value, -kDeviceLimit, kDeviceLimit)));
  }
  static int Stroke(double size) { return std::min(ToPixel(std::abs(size)), kLargestStroke); }

  Point Mapped(Point point) const {
    // With the viewport's left at 50, the origin at 100 and a scale of 0.5, x = 300 lands on 50 +
    // 200 * 0.5 = 150.
    return {ToPixel(viewport_.left + (point.x - state_.origin.x) * state_.scale_x),
            ToPixel(viewport_.top + (point.y - state_.origin.y) * state_.scale_y)};
  }

  Rect Mapped(const Rect& rect) const {
    const Point first = Mapped(Point{rect.left, rect.top});
    const Point second = Mapped(Point{rect.right, rect.bottom});
    // Not normalized: a right edge left of the left one tells Bitmap that the picture is mirrored.
    return {first.x, first.y, second.x, second.y};
  }

  // Empty when the record is too short.
  Rect ReadBox(ByteReader& in) const {
    const Point end = ReadYThenX(in);
    const Point start = ReadYThenX(in);
    return in.failed() ? Rect{} : DcNormalizeRect(Mapped(Rect{start.x, start.y, end.x, end.y}));
  }

  std::vector<Point> ReadPoints(ByteReader& in, size_t count) const {
    std::vector<Point> points;
    // The count comes from the file, so the loop also stops when the record runs out. Points in a
    // list are stored x first, unlike single ones.
    while (points.size() < count && !in.failed())
      points.push_back(Mapped(Point{in.Short(), in.Short()}));
    if (in.failed()) points.clear();
    return points;
  }

  std::optional<Color> Background() const {
    return state_.opaque ? std::optional(state_.back_color) : std::nullopt;
  }

  FigureStyle Style() const {
    FigureStyle style{state_.pen, state_.brush, Background()};
    // The pen is a copy, so the state keeps its width in the picture's units. The horizontal scale
    // serves for lines in every direction.
    style.pen.width = Stroke(style.pen.width * state_.scale_x);
    return style;
  }

  void LineTo(Point end) {
    const Point ends[] = {Mapped(state_.position), Mapped(end)};
    canvas_.Polyline(ends, Style());
    state_.position = end;
  }

  // One polygon that returns to its start after each ring has the same holes as the rings.
  void PolyPolygon(ByteReader& in) {
    // The counts of all rings come before the first point, so they get a reader of their own while
    // `in` moves on to the points.
    ByteReader counts(in.Bytes(2 * in.Word()));
    std::vector<std::vector<Point>> rings;
    std::vector<Point> joined;
    while (!counts.rest().empty()) {
      std::vector<Point> ring = ReadPoints(in, counts.Word());
      if (ring.empty()) continue;
      ring.push_back(ring.front());
      joined.insert(joined.end(), ring.begin(), ring.end());
      // Rings A and B become A1 A2 A3 A1 A1 B1 B2 B3 B1 A1. The way from A1 to B1 is travelled
      // once in each direction, so it encloses nothing.
      joined.push_back(joined.front());
      rings.push_back(std::move(ring));
    }
    // Filled without a pen, which would also draw the lines between rings; the outlines follow
    // ring by ring.
    canvas_.Polygon(joined, {kNullPen, state_.brush, Background()});
    for (const std::vector<Point>& ring : rings) canvas_.Polyline(ring, Style());
  }

  void RoundRect(ByteReader& in) {
    const Point corner = ReadYThenX(in);
    canvas_.Rectangle(ReadBox(in),
                      {ToPixel(std::abs(corner.x * state_.scale_x)),
                       ToPixel(std::abs(corner.y * state_.scale_y))},
                      Style());
  }

  void Arc(ByteReader& in, ArcKind kind) {
    const Point end = Mapped(ReadYThenX(in));
    const Point start = Mapped(ReadYThenX(in));
    canvas_.Arc(ReadBox(in), start, end, kind, Style());
  }

  void PatternFill(ByteReader& in) {
    constexpr uint32_t kCopyPattern = 0x00F00021;
    // Other raster operations combine the brush with what is already there, and are skipped.
    if (in.Dword() == kCopyPattern) canvas_.Fill(DcNormalizeRect(Mapped(ReadArea(in))), Style());
  }

  void TextOut(ByteReader& in) {
    const size_t length = in.Word();
    // Characters are filled up to whole words: a length of 5 takes 6 bytes and keeps 5. The anchor
    // can be read only after that filling byte.
    const std::string_view text = in.Bytes(length + length % 2).substr(0, length);
    const Point anchor = ReadYThenX(in);
    if (!in.failed()) Text(anchor, text);
  }

  void ExtTextOut(ByteReader& in) {
    constexpr int kFillsBox = 2;
    constexpr int kClipsToBox = 4;
    const Point anchor = ReadYThenX(in);
    const size_t length = in.Word();
    const int options = in.Word();
    // The box is in the record only when one of these two options is set. Its corners are in plain
    // order, left and top first.
    if (options & (kFillsBox | kClipsToBox)) {
      const Rect box =
          DcNormalizeRect(Mapped(Rect{in.Short(), in.Short(), in.Short(), in.Short()}));
      if (options & kFillsBox) canvas_.Fill(box, {.brush = {.color = state_.back_color}});
      // Only the canvas's clip is narrowed, so this ends with the record.
      if (options & kClipsToBox) canvas_.clip = DcOverlap(box, state_.clip);
    }
    const std::string_view text = in.Bytes(length);
    if (!in.failed()) Text(anchor, text);
  }

  void Text(Point anchor, std::string_view text) {
    constexpr int kDefaultHeight = 12;
    TextStyle style{state_.font.font, state_.text_color, Background(), state_.font.angle};
    int& height = style.font.height;
    // Zero asks for a default, which is already in pixels and is not scaled. Other heights come
    // out as at least 1.
    height = height == 0 ? kDefaultHeight : std::max(1, Stroke(height * state_.scale_y));

    const auto aligned = [&](int bits) { return (state_.text_align & bits) == bits; };
    const FaceMetrics metrics = FaceGetMetrics(style.font);
    const int width = FaceTextWidth(style.font, text);
    // The alignment values share bits: centre (6) contains right (2), and baseline (24) contains
    // bottom (8). The larger one must be tested first, or it would be taken for the smaller.
    const int along = aligned(kAlignCenter) ? width / 2 : aligned(kAlignRight) ? width : 0;
    const int down = aligned(kAlignBaseline) ? metrics.ascent
                     : aligned(kAlignBottom) ? metrics.ascent + metrics.descent
                                             : 0;
    const double turn = style.angle * std::numbers::pi / 1800;
    const Point at = Mapped(aligned(kAtCurrentPosition) ? state_.position : anchor);
    // The canvas wants the text's top left corner, so the offsets are turned with the text. At
    // 900, a quarter turn, 40 along and 10 down move the corner 10 to the left of the anchor and
    // 40 below it, from where the text runs upwards.
    canvas_.Text({ToPixel(at.x - along * std::cos(turn) - down * std::sin(turn)),
                  ToPixel(at.y + along * std::sin(turn) - down * std::cos(turn))},
                 text, style);
  }

  void Bitmap(WmfRecord record, ByteReader& in) {
    in.Dword();                                       // the raster operation: always a copy here
    if (record == WmfRecord::kStretchDib) in.Word();  // the kind of colour table
    const bool stretches = record != WmfRecord::kDibCopy;
    Rect source = stretches ? ReadArea(in) : Rect::At(ReadYThenX(in), {});
    const Rect area = ReadArea(in);
    // A plain copy stores no size for its source, so it takes that of the target, read just above.
    if (!stretches) source = Rect::At({source.left, source.top}, {area.Width(), area.Height()});
    const std::optional<Pixels> pixels = PictDibDecode(in.rest());
    if (!pixels) return;
    const Rect target = Mapped(area);
    // The canvas gets a normalized target, while CutOut gets the raw one, whose signs say how to
    // turn the pixels.
    canvas_.Bitmap(DcNormalizeRect(target), CutOut(*pixels, DcNormalizeRect(source), target));
  }

  Rect viewport_;
  Canvas& canvas_;
  State state_;
  std::vector<State> saved_;
  // The index is the slot number that select and delete records use.
  std::vector<Object> objects_;
  std::set<size_t> free_slots_;
};

}  // namespace

bool WmfIsSound(std::string_view bits) {
  return ForEachRecord(bits, [](WmfRecord, ByteReader) {});
}

bool WmfSetsWindow(std::string_view bits) {
  bool found = false;
  // The result of the walk is ignored: a window found before any damage still counts. An origin
  // alone does not.
  ForEachRecord(
      bits, [&](WmfRecord record, ByteReader) { found |= record == WmfRecord::kSetWindowExtent; });
  return found;
}

void WmfPlay(std::string_view bits, const Rect& window, const Rect& viewport, Canvas& canvas) {
  const std::optional<Rect> clip = canvas.clip;
  Player player(window, viewport, canvas);
  // Damaged bits are drawn as far as the walk gets.
  ForEachRecord(bits, [&](WmfRecord record, ByteReader in) { player.Play(record, in); });
  canvas.clip = clip;
}
