/*
 * Turns a device font into a QFont, putting a replacement in for a face that the system lacks, and
 * measures texts from a table of 256 glyphs that is filled once for each font. Typeface::Of looks
 * through a short list of recent fonts, then in the map that owns them, and makes what is missing.
 * Width and Glyphs walk the same table, so a text is drawn as wide as it was measured. At a code
 * without a glyph both give up on the table: Width asks Qt for the whole text, and Glyphs returns
 * none.
 */
#include "platform/qt/typeface.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "platform/qt/convert.h"
#include "platform/system.h"

namespace {

constexpr unsigned char kPathEscape = 0x81;

struct Substitute {
  const char* face;
  const char* family;
  QFont::StyleHint hint;
};

// The first also stands in for any face that the system lacks.
constexpr Substitute kSubstitutes[] = {
    {"Arial", "Liberation Sans", QFont::SansSerif},
    {"Courier New", "Liberation Mono", QFont::Monospace},
    {"Times New Roman", "Liberation Serif", QFont::Serif},
    {"MS Sans Serif", "Liberation Sans", QFont::SansSerif},
    {"Helv", "Liberation Sans", QFont::SansSerif},
};

// Compares only the first word of a known face, without regard to case: "Courier 10 Pitch" begins
// with "Courier" and so gets Liberation Mono. The first match wins, so the order of the table
// counts.
const Substitute& SubstituteFor(const QString& face) {
  for (const Substitute& known : kSubstitutes) {
    const QString first_word = QString(known.face).section(' ', 0, 0);
    if (face.startsWith(first_word, Qt::CaseInsensitive)) return known;
  }
  return kSubstitutes[0];
}

// Qt lists a family once for each foundry, as "Family [foundry]".
QString WithoutFoundry(const QString& family) { return family.section(" [", 0, 0); }

bool IsInstalled(const QString& face) {
  return QFontDatabase::hasFamily(face) || QFontDatabase::isScalable(face);
}

QFont MakeFont(const DeviceFont& wanted) {
  QFont font(ToQt(wanted.face));
  if (!IsInstalled(font.family())) {
    const Substitute& substitute = SubstituteFor(font.family());
    font = QFont(substitute.family);
    font.setStyleHint(substitute.hint);
  }
  // Qt refuses a pixel size below 1.
  font.setPixelSize(std::max(1, wanted.height));
  font.setBold(wanted.bold);
  font.setItalic(wanted.italic);
  // Widths then grow in step with the size, on every device.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  // The table holds one advance for each glyph; kerning would move pairs and make Qt's own widths
  // differ from the sums.
  font.setKerning(false);
  return font;
}

// Owns the typefaces. The nodes of a std::map stay where they are when others are added, which
// keeps the pointers in the recent list valid.
std::map<DeviceFont, Typeface> g_typefaces;
using TypefaceEntry = std::pair<const DeviceFont, Typeface>;
// The last few found in the map, the latest first: a drawing measures its texts in a few fonts.
std::array<const TypefaceEntry*, 4> g_recent_typefaces{};

}  // namespace

QString LineToQt(std::string_view text) {
  std::string line(text);
  // Taking the character as unsigned matters: where char is signed, codes from 0x80 up would be
  // negative and turn into blanks too.
  std::ranges::replace_if(
      line, [](unsigned char c) { return c < ' '; }, ' ');
  return ToQt(line);
}

const Typeface& Typeface::Of(const DeviceFont& font) {
  for (const TypefaceEntry* recent : g_recent_typefaces) {
    if (recent && recent->first == font) return recent->second;
  }
  // An empty map means the first use, or the first since the application ended. The fonts must go
  // before the application does, and since Qt runs a post routine once, it is registered again for
  // each new filling.
  if (g_typefaces.empty()) {
    SysStart();
    qAddPostRoutine([] {
      g_recent_typefaces.fill(nullptr);
      g_typefaces.clear();
    });
  }
  // With A, B, C, D in the list, a request for E leaves E, A, B, C. D stays in the map.
  std::shift_right(g_recent_typefaces.begin(), g_recent_typefaces.end(), 1);
  g_recent_typefaces.front() = &*g_typefaces.try_emplace(font, font).first;
  return g_recent_typefaces.front()->second;
}

Typeface::Typeface(const DeviceFont& font)
    : font_(MakeFont(font)), raw_(QRawFont::fromFont(font_)) {
  const QFontMetricsF measures(font_);
  metrics_ = {.ascent = qRound(measures.ascent()),
              .descent = qRound(measures.descent()),
              .leading = std::max(0, qRound(measures.leading()))};
  metrics_.ascent = std::max(1, metrics_.ascent);

  // With an invalid raw font the table stays empty, and every text that is not empty is left to
  // Qt.
  for (size_t code = 0; raw_.isValid() && code < glyphs_.size(); ++code) {
    // The entry stays 0, so a text with this code never gets a glyph run from here.
    if (code == kPathEscape) continue;
    const char character = static_cast<char>(code);
    const QList<quint32> indexes = raw_.glyphIndexesForString(LineToQt({&character, 1}));
    if (indexes.size() != 1) continue;
    glyphs_[code] = {indexes[0],
                     raw_.advancesForGlyphIndexes(indexes, QRawFont::UseDesignMetrics)[0].x()};
  }

  // Width reads the table, so this has to follow the loop. 52 letters that take 364 pixels
  // together give an average of 7.
  constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  metrics_.average_width = std::max(1, qRound(Width(kAlphabet) / kAlphabet.size()));
}

qreal Typeface::Width(std::string_view text) const {
  qreal width = 0;
  for (unsigned char code : text) {
    const Glyph& glyph = glyphs_[code];
    if (glyph.index == 0) return QFontMetricsF(font_).horizontalAdvance(LineToQt(text));
    width += glyph.advance;
  }
  return width;
}

std::optional<QGlyphRun> Typeface::Glyphs(std::string_view text) const {
  QList<quint32> indexes;
  QList<QPointF> positions;
  indexes.reserve(std::ssize(text));
  positions.reserve(std::ssize(text));
  qreal x = 0;
  for (unsigned char code : text) {
    const Glyph& glyph = glyphs_[code];
    if (glyph.index == 0) return {};
    indexes.append(glyph.index);
    // Each glyph starts where the advances before it end: advances of 5, 7.5 and 4 give 0, 5 and
    // 12.5.
    positions.append({x, 0});
    x += glyph.advance;
  }
  QGlyphRun run;
  run.setRawFont(raw_);
  run.setGlyphIndexes(indexes);
  run.setPositions(positions);
  return run;
}

std::vector<std::string> FaceNames() {
  SysStart();
  std::vector<std::string> names;
  for (const Substitute& known : kSubstitutes) names.emplace_back(known.face);
  for (const QString& listed : QFontDatabase::families()) {
    const QString family = WithoutFoundry(listed);
    const std::string name = FromQt(family);
    // A name that does not survive the way to the program's encoding and back could not be asked
    // for later.
    if (ToQt(name) == family && QFontDatabase::isScalable(family)) names.push_back(name);
  }
  return names;
}

DeviceFont FaceOfDialogs() {
  SysStart();
  // The font info tells what the system really uses, where the font itself only tells what was
  // asked for.
  const QFontInfo font(QApplication::font());
  const std::string face = FromQt(font.family());
  return {.face = face.empty() ? kSubstitutes[0].face : face, .height = font.pixelSize()};
}

FaceMetrics FaceGetMetrics(const DeviceFont& font) { return Typeface::Of(font).metrics(); }

int FaceTextWidth(const DeviceFont& font, std::string_view text) {
  // Rounded up, so that a text 20.2 pixels wide is given 21 and not cut off.
  return static_cast<int>(std::ceil(Typeface::Of(font).Width(text)));
}
