/*
 * Records a drawing as a metafile: a Canvas whose calls append records to a string instead of
 * painting. A figure first brings pen, brush and, where it shows, background into force, and a
 * text does so with font, background and colour; then comes the record of the shape or the
 * characters. The recorder remembers what the file has in force and writes only changes.
 * WmfRecordDrawing runs the drawing and calls Finish once after it, because the header holds
 * totals that are known only then.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "foundation/draw/bytes.h"
#include "foundation/draw/dib.h"
#include "foundation/draw/wmf.h"

namespace {

constexpr int kLargestWindow = 32000;
constexpr size_t kMaxCount = INT16_MAX;

// The parameters of a record.
struct Parameters {
  Parameters& Word(int value) {
    AppendWord(bytes, value);
    return *this;
  }
  Parameters& Dword(uint32_t value) {
    AppendDword(bytes, value);
    return *this;
  }
  Parameters& Rgb(Color color) { return Dword(WmfSwapColor(color)); }
  Parameters& YThenX(Point point) { return Word(point.y).Word(point.x); }
  // Filled up to whole words.
  Parameters& Bytes(std::string_view more) {
    bytes += more;
    // Resizing adds a zero byte to an odd length, as records are measured in words.
    bytes.resize(bytes.size() + bytes.size() % 2);
    return *this;
  }

  std::string bytes;
};

// The number of a style in the file; solid for one that it does not know.
template <typename Style, size_t kCount>
int NumberOf(Style style, const Style (&styles)[kCount]) {
  // For a missing style, `find` returns the end, whose distance is the count itself, and the
  // remainder turns that into 0. With six pen styles, 6 % 6 gives 0, solid.
  return static_cast<int>((std::ranges::find(styles, style) - styles) % kCount);
}

class Recorder : public Canvas {
 public:
  // One scale serves both axes and never enlarges: a window 64000 wide gets 0.5. `origin_` and
  // `scale_` must stay declared in this order before use by the body, whose records depend on
  // both.
  explicit Recorder(const Rect& window)
      : origin_{window.left, window.top},
        scale_(std::min(1.0, 1.0 * kLargestWindow / std::max(window.Width(), window.Height()))) {
    // The origin is zero because Mapped already subtracts the window's corner. The extent is at
    // least 1, as a player cannot scale by zero.
    Add(WmfRecord::kSetWindowOrigin, Parameters().YThenX({}));
    Add(WmfRecord::kSetWindowExtent, Parameters().YThenX({std::max(1, Scaled(window.Width())),
                                                          std::max(1, Scaled(window.Height()))}));
  }

  std::string Finish() {
    constexpr int kInMemory = 1;
    constexpr int kVersion = 0x300;
    // The end record goes in first, so that the size and the longest record below take it into
    // account.
    Add(WmfRecord::kEnd, {});
    Parameters header;
    header.Word(kInMemory).Word(wmf::kHeaderWords).Word(kVersion);
    // The file's size is in words and includes the header: nine and half the bytes of the records.
    // The number of slots stands for the most objects that exist at one time.
    header.Dword(wmf::kHeaderWords + records_.size() / 2).Word(slots_.size());
    return header.Dword(longest_record_).Word(0).bytes + records_;
  }

  void Polyline(std::span<const Point> points, const FigureStyle& style) override {
    AddFigure(WmfRecord::kPolyline, PointList(points), style);
  }

  void Polygon(std::span<const Point> points, const FigureStyle& style) override {
    AddFigure(WmfRecord::kPolygon, PointList(points), style);
  }

  void Rectangle(const Rect& rect, Size corner, const FigureStyle& style) override {
    // Without a rounding in both directions the corners are square, and a plain rectangle record
    // is enough.
    if (corner.width == 0 || corner.height == 0) {
      return AddFigure(WmfRecord::kRectangle, WithBox({}, rect), style);
    }
    const Point size{Scaled(corner.width), Scaled(corner.height)};
    AddFigure(WmfRecord::kRoundRect, WithBox(Parameters().YThenX(size), rect), style);
  }

  void Ellipse(const Rect& rect, const FigureStyle& style) override {
    AddFigure(WmfRecord::kEllipse, WithBox({}, rect), style);
  }

  void Arc(const Rect& rect, Point start, Point end, ArcKind kind,
           const FigureStyle& style) override {
    const WmfRecord record = kind == ArcKind::kOpen    ? WmfRecord::kArc
                             : kind == ArcKind::kChord ? WmfRecord::kChord
                                                       : WmfRecord::kPie;
    AddFigure(record, WithBox(Parameters().YThenX(Mapped(end)).YThenX(Mapped(start)), rect), style);
  }

  void Fill(const Rect& rect, const FigureStyle& style) override {
    Rectangle(rect, {}, {kNullPen, style.brush, style.background, style.invert});
  }

  // A drawing writes thousands of texts in a few fonts and colours: what is in force already is
  // not made again.
  void Text(Point corner, std::string_view text, const TextStyle& style) override {
    // The count is a 16-bit word, so longer text is cut to 32767 bytes.
    text = text.substr(0, kMaxCount);
    // The font is compared as it was asked for, before it is scaled and turned into a record.
    // Select compares the finished record again, so two fonts that come out alike still share an
    // object.
    if (!text_font_ || *text_font_ != style.font || text_angle_ != style.angle) {
      SelectFont(style);
      text_font_ = style.font;
      text_angle_ = style.angle;
    }
    if (back_in_force_ != style.background) SetBackground(style.background);
    if (text_color_in_force_ != style.color) {
      Set(WmfRecord::kSetTextColor, text_color_, Parameters().Rgb(style.color));
      text_color_in_force_ = style.color;
    }
    AddTextOut(text, Mapped(corner));
  }

  void Bitmap(const Rect& rect, const Pixels& pixels) override {
    constexpr int kRgbColors = 0;
    Parameters record;
    record.Dword(wmf::kCopySource).Word(kRgbColors);
    // The source is the whole bitmap, from corner zero. Sizes are only scaled, as Mapped would
    // also subtract the window's origin.
    record.YThenX({pixels.size.width, pixels.size.height}).YThenX({});
    record.YThenX({Scaled(rect.Width()), Scaled(rect.Height())});
    Add(WmfRecord::kStretchDib,
        record.YThenX(Mapped({rect.left, rect.top})).Bytes(PictDibEncode(pixels)));
  }

  void Art(const Rect&, std::string_view, ArtLook) override {}

 private:
  // A pen, brush or font that is selected, with the record that made it.
  struct Selected {
    // The parameters of the creating record serve as the key: equal bytes mean that the object in
    // force will do.
    std::string made_by;
    int slot = -1;
  };

  int Scaled(int length) const {
    // Parts of a drawing may lie far outside the window, and their coordinates stop at the 16-bit
    // limits instead of wrapping round to the other side.
    return static_cast<int>(std::clamp<double>(std::round(length * scale_), INT16_MIN, INT16_MAX));
  }

  Point Mapped(Point point) const {
    return {Scaled(point.x - origin_.x), Scaled(point.y - origin_.y)};
  }

  Parameters WithBox(Parameters before, const Rect& rect) const {
    // The far corner comes first and y before x, as the player's ReadBox takes them.
    return before.YThenX(Mapped({rect.right, rect.bottom})).YThenX(Mapped({rect.left, rect.top}));
  }

  Parameters PointList(std::span<const Point> points) const {
    // Cut before the count is written, so that count and points agree.
    points = points.first(std::min(points.size(), kMaxCount));
    Parameters list;
    list.Word(points.size());
    for (Point point : points) list.Word(Mapped(point).x).Word(Mapped(point).y);
    return list;
  }

  void Add(WmfRecord record, const Parameters& parameters) {
    const size_t words = wmf::kRecordHeadWords + parameters.bytes.size() / 2;
    longest_record_ = std::max(longest_record_, words);
    AppendDword(records_, words);
    AppendWord(records_, static_cast<int>(record));
    records_ += parameters.bytes;
  }

  // The record of a text, as Add would make it of its parameters, written in place: the count, the
  // characters filled up to whole words, then the place.
  void AddTextOut(std::string_view text, Point at) {
    const size_t filled = text.size() + text.size() % 2;
    // Head, count, characters and place: 5 characters fill 3 words, which makes 3 + 1 + 3 + 2 = 9.
    const size_t words = wmf::kRecordHeadWords + 1 + filled / 2 + 2;
    longest_record_ = std::max(longest_record_, words);
    const size_t start = records_.size();
    records_.resize(start + 2 * words);
    // Taken after the resize, which may move the string's memory.
    char* out = records_.data() + start;
    const auto put = [&out](int value) {
      *out++ = static_cast<char>(value);
      *out++ = static_cast<char>(value >> 8);
    };
    // The length has 32 bits, low word first.
    put(static_cast<uint16_t>(words));
    put(static_cast<uint16_t>(words >> 16));
    put(static_cast<int>(WmfRecord::kTextOut));
    put(static_cast<int>(text.size()));
    std::copy(text.begin(), text.end(), out);
    out += filled;  // the filling byte is the zero that resize put there
    put(at.y);
    put(at.x);
  }

  void Set(WmfRecord record, std::string& in_force, const Parameters& wanted) {
    if (in_force != wanted.bytes) Add(record, wanted);
    in_force = wanted.bytes;
  }

  // A player puts a new object in its lowest free slot.
  void Select(WmfRecord create, Selected& selected, const Parameters& wanted) {
    if (selected.made_by == wanted.bytes) return;
    // One of the four slots is free here, since pen, brush and font hold three at most. Marking
    // must follow the player's numbering exactly, or later records would select the wrong object.
    const int slot = static_cast<int>(std::ranges::find(slots_, false) - slots_.begin());
    slots_[slot] = true;
    Add(create, wanted);
    Add(WmfRecord::kSelectObject, Parameters().Word(slot));
    // The old object is deleted only after the new one has replaced it, because one that is
    // selected must not be deleted. With the pen in slot 0 and the brush in 1, a new pen goes into
    // 2 and slot 0 becomes free for the next object.
    if (selected.slot >= 0) {
      Add(WmfRecord::kDeleteObject, Parameters().Word(selected.slot));
      slots_[selected.slot] = false;
    }
    selected = {wanted.bytes, slot};
  }

  void SelectFont(const TextStyle& style) {
    const DeviceFont& font = style.font;
    // One byte less than the field, so that a long name still ends with a zero.
    std::string face = font.face.substr(0, wmf::kFaceBytes - 1);
    face.resize(wmf::kFaceBytes);
    Parameters record;
    // Negative, for the height of the characters and not of the whole line. Zero would ask a
    // player for its default, hence at least 1. The angle is written twice, for the line and for
    // its characters.
    record.Word(-std::max(1, Scaled(font.height))).Word(0).Word(style.angle).Word(style.angle);
    record.Word(font.bold ? wmf::kBoldWeight : wmf::kNormalWeight);
    // The five zeros are the usual character set, precisions, quality and pitch.
    record.Bytes(std::string{font.italic, font.underline, font.strikeout, 0, 0, 0, 0, 0});
    Select(WmfRecord::kCreateFont, font_, record.Bytes(face));
  }

  // Texts of a drawing switch between opaque and transparent all the time: the mode and colour in
  // force are compared as numbers.
  void SetBackground(std::optional<Color> color) {
    back_in_force_ = color;
    const int mode = color ? wmf::kOpaque : wmf::kTransparent;
    if (back_mode_ != mode) Add(WmfRecord::kSetBkMode, Parameters().Word(mode));
    back_mode_ = mode;
    // A transparent background leaves the colour in the file as it was, so `back_color_` still
    // holds and the same colour need not be written again later.
    if (!color) return;
    const Color rgb = WmfSwapColor(*color);
    if (back_color_ != rgb) Add(WmfRecord::kSetBkColor, Parameters().Dword(rgb));
    back_color_ = rgb;
  }

  void AddFigure(WmfRecord record, const Parameters& parameters, const FigureStyle& style) {
    const auto& [pen, brush, background, invert] = style;
    // Leaves before any object is selected, so a figure that is not recorded costs no records.
    if (invert) return;
    // The file has no alternate style, and NumberOf would make it solid; dots come closer.
    const LineType line = pen.type == LineType::kAlternate ? LineType::kDot : pen.type;
    Select(WmfRecord::kCreatePen, pen_,
           Parameters()
               .Word(NumberOf(line, wmf::kPenStyles))
               .Word(Scaled(pen.width))
               .Word(0)
               .Rgb(pen.color));
    Select(WmfRecord::kCreateBrush, brush_,
           Parameters()
               .Word(NumberOf(brush.type, wmf::kBrushStyles))
               .Rgb(brush.color)
               .Word(static_cast<int>(brush.hatch)));
    // The background shows only in the gaps of broken lines and hatching. Other figures leave it
    // alone, which spares records.
    if (line != LineType::kSolid || brush.type == FillType::kHatched) SetBackground(background);
    Add(record, parameters);
  }

  Point origin_;
  double scale_;
  std::string records_;
  size_t longest_record_ = 0;
  std::array<bool, 4> slots_{};  // for the three below and the successor of one
  Selected pen_;
  Selected brush_;
  Selected font_;
  std::string text_color_;
  std::optional<Color> back_color_;  // as the file has it
  std::optional<int> back_mode_;
  // What the records above stand for, as a text last asked for them.
  std::optional<DeviceFont> text_font_;
  int text_angle_ = 0;
  // The outer optional is empty until a background is first asked for; the inner one is empty for
  // transparent. A first request for transparent is therefore still written.
  std::optional<std::optional<Color>> back_in_force_;
  std::optional<Color> text_color_in_force_;
};

}  // namespace

std::string WmfRecordDrawing(const Rect& window,
                             const std::function<void(std::shared_ptr<Canvas>)>& draw) {
  // Held here as well as by the drawing's context, so the recorder is still there for Finish
  // whatever `draw` does with its pointer.
  const auto recorder = std::make_shared<Recorder>(window);
  draw(recorder);
  return recorder->Finish();
}
