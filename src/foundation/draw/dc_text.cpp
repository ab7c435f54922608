#include "foundation/draw/dc_text.h"

#include <algorithm>
#include <array>
#include <span>

#include "foundation/text.h"
#include "platform/fonts.h"

namespace {

constexpr int kTabCharacters = 8;
constexpr double kSmallestUnclippedScale = 0.25;

using Lines = std::vector<std::string_view>;

struct ScaledFace {
  Font font;
  double scale = 0;
  DeviceFont device;
  FaceMetrics metrics;
};

// A drawing measures thousands of texts in a few fonts, and the description of a font never
// changes: the last few are kept at their scales. The font of dialogs, which is none, is not.
const ScaledFace& FaceAt(Font font, double scale) {
  static std::array<ScaledFace, 4> recent;
  static size_t next = 0;
  for (const ScaledFace& face : recent) {
    if (face.font == font && face.scale == scale) return face;
  }
  ScaledFace& face = recent[next++ % recent.size()];
  face = {font, scale, FontCreateScaled(font, scale), {}};
  face.metrics = FaceGetMetrics(face.device);
  return face;
}

// A font at a context's scale, with its measures.
class ScaledFont {
 public:
  // A kept face is used where it lies: no other is scaled while this one lives.
  ScaledFont(const DcState& dc, Font font) {
    font = font ? font : dc.font;
    if (!font) {
      own_ = FontCreateScaled(font, dc.text_scale);
      metrics_ = FaceGetMetrics(own_);
      return;
    }
    const ScaledFace& face = FaceAt(font, dc.text_scale);
    font_ = &face.device;
    metrics_ = face.metrics;
  }
  ScaledFont(const ScaledFont&) = delete;
  ScaledFont& operator=(const ScaledFont&) = delete;

  const DeviceFont& font() const { return font_ ? *font_ : own_; }
  const FaceMetrics& metrics() const { return metrics_; }
  int LineHeight() const { return metrics_.ascent + metrics_.descent + metrics_.leading; }

  // Calls `visit` with each run between tabs and its offset. Returns the width of the line, or
  // with kOffsets only the offset of its last run, which drawing it needs no more than.
  enum class Measure { kWidth, kOffsets };
  template <typename Visit>
  int ForEachRun(std::string_view line, Visit visit, Measure measure = Measure::kWidth) const {
    const int tab = std::max(1, kTabCharacters * metrics_.average_width);
    for (int x = 0;; x = (x / tab + 1) * tab) {
      const std::string_view run = line.substr(0, line.find('\t'));
      visit(run, x);
      const bool last = run.size() == line.size();
      if (last && measure == Measure::kOffsets) return x;
      x += FaceTextWidth(font(), run);
      if (last) return x;
      line.remove_prefix(run.size() + 1);
    }
  }

  int Width(std::string_view line) const {
    return ForEachRun(line, [](std::string_view, int) {});
  }
  int LineWidth(std::string_view line) const { return Width(line.empty() ? " " : line); }

  Size Extent(const Lines& lines) const {
    Size extent{0, static_cast<int>(lines.size()) * LineHeight()};
    for (std::string_view line : lines) extent.width = std::max(extent.width, LineWidth(line));
    return extent;
  }

  // The same as of its lines, without gathering them; a text without lines has one empty line.
  Size Extent(std::string_view text) const {
    if (std::ranges::none_of(text, [](char c) { return c == '\r' || c == '\n'; })) {
      return {LineWidth(text), LineHeight()};
    }
    Size extent{0, 0};
    int lines = 0;
    StrLineReader reader{text};
    for (; const auto line = StrLineNext(reader); ++lines) {
      extent.width = std::max(extent.width, LineWidth(*line));
    }
    if (lines == 0) extent.width = LineWidth({});
    extent.height = std::max(lines, 1) * LineHeight();
    return extent;
  }

 private:
  const DeviceFont* font_ = nullptr;
  DeviceFont own_;
  FaceMetrics metrics_;
};

Lines SplitLines(std::string_view text) {
  Lines lines;
  StrLineReader reader{text};
  while (const auto line = StrLineNext(reader)) lines.push_back(*line);
  if (lines.empty()) lines.emplace_back();
  return lines;
}

Lines WrapLines(const ScaledFont& font, std::string_view text, int width) {
  Lines lines(1);
  StrLineReader reader{text};
  while (const auto piece = StrLineNextPiece(reader)) {
    const std::string_view line = lines.back();
    const std::string_view longer =
        line.empty() ? piece->text
                     : std::string_view(line.data(), line.size() + piece->text.size());
    const bool fits = piece->text.empty() || font.Width(longer) <= width;
    if (fits || line.empty()) {
      lines.back() = longer;
    } else {
      lines.push_back(piece->text);
    }
    if (piece->ends_line || (!fits && line.empty())) lines.emplace_back();
  }
  return lines;
}

TextStyle StyleOf(const DcState& dc, const ScaledFont& font, DcTextFlags flags) {
  TextStyle style{.font = font.font(), .color = dc.color ? dc.text_color : kBlack};
  if (flags.Has(TextFlag::kOpaque)) {
    style.background = dc.kind == DcKind::kScreen ? dc.back_color : kWhite;
  }
  return style;
}

void DrawLineOfText(Canvas& canvas, const ScaledFont& font, Point corner, std::string_view line,
                    const TextStyle& style) {
  font.ForEachRun(
      line,
      [&](std::string_view run, int offset) {
        if (!run.empty()) canvas.Text({corner.x + offset, corner.y}, run, style);
      },
      ScaledFont::Measure::kOffsets);
}

// A line at the left needs no measuring.
int AlignedLeft(const Rect& box, const ScaledFont& font, std::string_view line, DcTextFlags flags) {
  const DcTextFlags alignment = flags & kTextHorizontalMask;
  if (alignment == TextFlag::kCenter) return (box.left + box.right - font.Width(line)) >> 1;
  return alignment == TextFlag::kRight ? box.right - font.Width(line) : box.left;
}

int AlignedTop(const Rect& box, int height, DcTextFlags flags) {
  const DcTextFlags alignment = flags & kTextVerticalMask;
  if (alignment == TextFlag::kMiddle) return box.top + ((box.Height() - height + 1) >> 1);
  return alignment == TextFlag::kBottom ? box.bottom - height : box.top;
}

Rect TextBox(const Rect& rect, const ScaledFont& font) {
  Rect box = DcNormalizeRect(rect);
  box.top += font.metrics().leading / 3;
  return box;
}

bool Clips(const DcState& dc, DcTextFlags flags) {
  if (dc.kind == DcKind::kMetafile) return false;
  return !flags.Has(TextFlag::kNoClip) || dc.text_scale < kSmallestUnclippedScale;
}

// Whatever a text asked for, the context is left with an opaque background and black text.
void EndText(DcState& dc) {
  dc.bk_mode = BkMode::kOpaque;
  dc.text_color = kBlack;
}

// Whether a text clipped to its rectangle can show nothing: the rectangle is empty on the device or
// outside the area being drawn, as a table's lines are when the whole diagram is in the window.
bool ClippedAway(const DcState& dc, const Rect& rect, DcTextFlags flags) {
  return Clips(dc, flags) && DcOverlap(DcNormalizeRect(rect), dc.canvas->clip).Empty();
}

// Draws the lines that begin above `limit`, and ends the text drawing.
void DrawLines(DcState& dc, const ScaledFont& font, const Rect& box,
               std::span<const std::string_view> lines, int top, int limit, DcTextFlags flags) {
  std::optional<DcClip> clip;
  if (Clips(dc, flags)) clip.emplace(dc, box);
  const TextStyle style = StyleOf(dc, font, flags);
  for (std::string_view line : lines) {
    if (top >= limit) break;
    DrawLineOfText(*dc.canvas, font, {AlignedLeft(box, font, line, flags), top}, line, style);
    top += font.LineHeight();
  }
  EndText(dc);
}

}  // namespace

void DcSelectFont(DcState& dc, Font font) {
  if (!font) return;
  dc.previous_font = dc.font;
  dc.font = font;
}

void DcRestoreFont(DcState& dc) { dc.font = dc.previous_font; }

TextMetrics DcGetTextMetrics(const DcState& dc, Font font) {
  const ScaledFont scaled(dc, font);
  const FaceMetrics& face = scaled.metrics();
  return {face.average_width, scaled.LineHeight(), face.ascent, face.descent, face.leading};
}

int DcGetTextWidth(const DcState& dc, Font font, std::string_view line) {
  return ScaledFont(dc, font).Width(line);
}

Size DcGetTextExtent(const DcState& dc, Font font, std::string_view text, ExtraWidth extra) {
  Size extent = ScaledFont(dc, font).Extent(text);
  if (extra == ExtraWidth::kAdd && dc.kind != DcKind::kPrinter) extent.width += extent.width / 10;
  return extent;
}

int DcGetTextBlockHeight(const DcState& dc, Font font, std::string_view text) {
  return StrLineCount(text) * ScaledFont(dc, font).LineHeight();
}

Size DcMeasureWrappedText(const DcState& dc, Font font, std::string_view text, int width) {
  const ScaledFont scaled(dc, font);
  return scaled.Extent(WrapLines(scaled, text, width));
}

void DcDrawText(DcState& dc, const Rect& rect, std::string_view text, DcTextFlags flags) {
  if (!flags.Has(TextFlag::kSingleLine) || flags.Has(TextFlag::kWordWrap) ||
      dc.kind == DcKind::kMetafile) {
    return DcDrawTextBlock(dc, rect, text, flags);
  }
  if (text.empty() || !dc.canvas) return;
  if (ClippedAway(dc, rect, flags)) return EndText(dc);
  const ScaledFont font(dc, {});
  const Rect box = TextBox(rect, font);
  const int top = AlignedTop(box, font.metrics().ascent + font.metrics().descent, flags);
  DrawLines(dc, font, box, std::span(&text, 1), top, top + 1, flags);
}

void DcDrawTextBlock(DcState& dc, const Rect& rect, std::string_view text, DcTextFlags flags) {
  if (text.empty() || !dc.canvas) return;
  if (ClippedAway(dc, rect, flags)) return EndText(dc);
  const ScaledFont font(dc, {});
  const Rect box = TextBox(rect, font);
  const auto draw = [&](std::span<const std::string_view> lines) {
    const int height = static_cast<int>(lines.size()) * font.LineHeight();
    DrawLines(dc, font, box, lines, std::max(box.top, AlignedTop(box, height, flags)), box.bottom,
              flags);
  };
  // Most texts of a drawing are one line, which needs no list.
  if (!flags.Has(TextFlag::kWordWrap) &&
      std::ranges::none_of(text, [](char c) { return c == '\r' || c == '\n'; })) {
    return draw(std::span(&text, 1));
  }
  draw(flags.Has(TextFlag::kWordWrap) ? WrapLines(font, text, box.Width()) : SplitLines(text));
}

void DcTextOut(const DcState& dc, Point corner, std::string_view line) {
  const ScaledFont font(dc, {});
  if (dc.canvas) DrawLineOfText(*dc.canvas, font, corner, line, StyleOf(dc, font, {}));
}
