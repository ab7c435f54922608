#include "report/measure.h"

#include <algorithm>

#include "diagram/print/printer.h"
#include "foundation/list.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "platform/encoding.h"
#include "report/options.h"

namespace {

bool OnGrid() { return RptGetOptions().mode == RptOutputMode::kText; }

// A report measures hundreds of thousands of cells: the context is made again only when the
// printer's resolution changes.
const DcState& MeasuringDc() {
  static DcState dc;
  static int dpi = 0;
  if (const int now = PrnGetMetrics().dpi; now != dpi || dc.kind != DcKind::kPrinter) {
    dc = DcOpenPrinter(nullptr, {}, now);
    dpi = now;
  }
  return dc;
}

int DotsToTwips(int dots) {
  return static_cast<int>(int64_t{dots} * kTwipsPerInch / PrnGetMetrics().dpi);
}

size_t LengthOfWordsThatFit(std::string_view line, int width) {
  size_t length = 0;
  StrLineReader reader{line};
  while (const std::optional<StrPiece> word = StrLineNextPiece(reader)) {
    // A blank may hang over the edge, so that the next line does not begin with it.
    const bool hangs = word->text == " " && length > 0 && line[length - 1] != ' ';
    if (!hangs && RptTextWidth(line.substr(0, length + word->text.size())) > width) break;
    length += word->text.size();
  }
  return length;
}

// A character that the text carries beyond the code page is never cut.
size_t LengthOfCharacterAt(std::string_view line, size_t at) {
  std::string_view rest = line.substr(at);
  return TextTakeCarried(rest) ? line.size() - at - rest.size() : 1;
}

size_t LengthOfCharactersThatFit(std::string_view line, int width) {
  size_t length = LengthOfCharacterAt(line, 0);
  while (length < line.size()) {
    const size_t longer = length + LengthOfCharacterAt(line, length);
    if (RptTextWidth(line.substr(0, longer)) > width) break;
    length = longer;
  }
  return length;
}

}  // namespace

const FontSpec& RptFontOf(RptRole role) {
  const RptOptions& options = RptGetOptions();
  if (role == RptRole::kBody) return options.body_font;
  return role == RptRole::kHeader ? options.header_font : options.footer_font;
}

Font RptPrnFont(RptRole role, RptTextFlags flags) {
  FontSpec spec{RptFontOf(role).face, RptFontOf(role).size};
  spec.style.Set(FontStyle::kBold, flags.Has(RptText::kBold));
  spec.style.Set(FontStyle::kUnderline, flags.Has(RptText::kUnderline));
  return FontGet(spec);
}

int RptTextWidth(std::string_view text) {
  if (OnGrid()) return RptChars(static_cast<int>(TextLength(text)));
  // A report measures every cell in the body font: it is looked up once for each font chosen.
  static FontSpec measured;
  static Font font;
  const FontSpec& body = RptFontOf(RptRole::kBody);
  if (!font || body.face != measured.face || body.size != measured.size) {
    measured = {body.face, body.size};
    font = RptPrnFont(RptRole::kBody);
  }
  return DotsToTwips(DcGetTextWidth(MeasuringDc(), font, text));
}

int RptLineHeight(RptRole role) {
  if (OnGrid()) return kRptCharHeight;
  return DotsToTwips(DcGetTextMetrics(MeasuringDc(), RptPrnFont(role)).line_height);
}

namespace {

// Gives each piece that a line is cut into, as the words fit, or the characters where no word does.
template <typename Visit>
void ForEachWrappedPiece(std::string_view line, int width, Visit visit) {
  if (line.empty() || RptTextWidth(line) <= width) return visit(line);
  while (!line.empty()) {
    const size_t words = LengthOfWordsThatFit(line, width);
    const std::string_view piece =
        line.substr(0, words > 0 ? words : LengthOfCharactersThatFit(line, width));
    visit(piece);
    line.remove_prefix(piece.size());
  }
}

// How many pieces RptWrapLine cuts a line into, without gathering them.
int WrappedLineCount(std::string_view line, int width) {
  int count = 0;
  ForEachWrappedPiece(line, width, [&](std::string_view) { ++count; });
  return count;
}

}  // namespace

std::vector<std::string_view> RptWrapLine(std::string_view line, int width) {
  std::vector<std::string_view> pieces;
  ForEachWrappedPiece(line, width, [&](std::string_view piece) { pieces.push_back(piece); });
  return pieces;
}

int RptRowLines(const RptTable& table, const RptRow& row) {
  int lines = 1;
  if (!RptIsRtf(RptGetOptions().mode)) return lines;
  for (size_t i = 0; i < row.size(); ++i) {
    lines = std::max(lines, WrappedLineCount(row[i], table.columns[i].width));
  }
  return lines;
}

int RptTableRowLines(const RptTable& table, size_t row) {
  return row < table.lines.size() ? table.lines[row] : RptRowLines(table, table.rows[row]);
}

std::string RptRunText(const RptRun& run, const TextVars& vars) {
  return run.flags.Has(RptText::kLiteral) ? run.text : StrExpandVars(run.text, vars);
}
