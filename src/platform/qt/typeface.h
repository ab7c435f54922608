// A device font as Qt draws it. The glyphs of the code page are looked up once, so that measuring
// and drawing a text shape nothing. Underlining and striking out are left to the canvas.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>

#include <array>
#include <optional>
#include <string_view>

#include "platform/fonts.h"

class Typeface {
 public:
  // Made on first use and kept.
  static const Typeface& Of(const DeviceFont& font);
  explicit Typeface(const DeviceFont& font);

  const QFont& font() const { return font_; }
  const FaceMetrics& metrics() const { return metrics_; }
  qreal Width(std::string_view text) const;
  // None when the text needs a character from another font.
  std::optional<QGlyphRun> Glyphs(std::string_view text) const;

 private:
  struct Glyph {
    quint32 index = 0;  // 0 when the font lacks it
    qreal advance = 0;
  };

  QFont font_;
  QRawFont raw_;
  FaceMetrics metrics_;
  std::array<Glyph, 256> glyphs_;
};

// One line as it is shown: control characters are blanks.
QString LineToQt(std::string_view text);
