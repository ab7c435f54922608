// Reports as Rich Text, in four dialects. The pages break where the engine has broken them.
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <optional>

#include "foundation/list.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "report/document.h"
#include "report/drivers/driver.h"
#include "report/drivers/rtf_head.h"
#include "report/measure.h"

namespace {

// The \pard puts the paragraph format back to its defaults, so that nothing carries over to what
// follows.
constexpr char kEndParagraph[] = R"(\par \pard )";
constexpr size_t kPictureBytesPerLine = 64;

// A variable that the word processor keeps up to date. While a header or footer is expanded, its
// value is a control character that marks the field's place. The escape writes no control
// character of a text, so any that the text's other values lack can be the marks.
struct Field {
  // In capitals, since TextWithFields looks for it in the upper-case form of the text.
  const char* variable;
  const char* instruction;
};

constexpr Field kFields[] = {{"DATE", "date"}, {"TIME", "time"}, {"PAGE", "page"}};
constexpr size_t kFieldCount = std::size(kFields);

// The control characters that no text of the run holds, one for each field, if there are enough.
// The fields' variables of `vars` are set to blanks for the search.
std::optional<std::array<char, kFieldCount>> FreeMarks(const RptRun& run, TextVars& vars) {
  for (const Field& field : kFields) vars.Set(field.variable, " ");
  const std::string text = RptRunText(run, vars);
  std::array<char, kFieldCount> marks{};
  size_t found = 0;
  // If the text holds \x01, for instance, the marks are \x02, \x03 and \x04.
  for (char c = '\x01'; c < ' ' && found < kFieldCount; ++c) {
    if (c != '\t' && text.find(c) == text.npos) marks[found++] = c;
  }
  if (found < kFieldCount) return std::nullopt;
  return marks;
}

// Expands the run with marks in place of the fields' values, then cuts the result at the marks and
// writes a field for each. A text that names no field, or one for which FreeMarks finds too few
// characters, gets plain values instead.
std::string TextWithFields(const RptRun& run) {
  const TextVars& report = RptGetVars();
  // Only a reference to a field's variable can make a field.
  const bool refers = !run.flags.Has(RptText::kLiteral) && run.text.find('%') != run.text.npos;
  if (!refers) return RptRtfEscape(run.text);
  const std::string upper = StrUpper(run.text);
  // This may hit too much, as DATE is also part of DATETIME. It costs only the longer way, for a
  // text with DATETIME alone expands without a mark.
  const auto names = [&](const Field& field) { return upper.find(field.variable) != upper.npos; };
  if (std::ranges::none_of(kFields, names)) return RptRtfEscape(RptRunText(run, report));
  // A set of its own on top of the report's, so that the marks do not reach the report's
  // variables.
  TextVars vars(&report);
  const auto marks = FreeMarks(run, vars);
  if (!marks) return RptRtfEscape(RptRunText(run, report));
  for (size_t i = 0; i < kFieldCount; ++i) {
    vars.Set(kFields[i].variable, std::string_view(&(*marks)[i], 1));
  }
  const std::string marked = RptRunText(run, vars);
  std::string_view rest = marked;

  std::string text;
  for (;;) {
    const size_t mark = rest.find_first_of(std::string_view(marks->data(), kFieldCount));
    RptRtfEscapeTo(text, rest.substr(0, mark));
    if (mark == rest.npos) return text;
    // Marks and fields share their order, so the index of the one finds the other.
    const Field& field = kFields[std::ranges::find(*marks, rest[mark]) - marks->begin()];
    rest.remove_prefix(mark + 1);
    // The present value goes in as the field's result, to be shown until the field is updated.
    // PAGE on page 3 becomes {\field{\*\fldinst page}{\fldrslt 3}}.
    text.append(R"({\field{\*\fldinst )").append(field.instruction).append(R"(}{\fldrslt )");
    RptRtfEscapeTo(text, report.Format(field.variable).value_or(""));
    text.append("}}");
  }
}

bool IsEmphasized(RptTextFlags flags) { return flags.Has({RptText::kBold, RptText::kUnderline}); }

// The group that an emphasized text opens, and "}" closes.
void OpenEmphasis(std::string& rtf, RptTextFlags flags) {
  rtf.append("{").append(flags.Has(RptText::kBold) ? R"(\b)" : "");
  // The blank ends the control word and is not part of the text: bold alone gives "{\b ".
  rtf.append(flags.Has(RptText::kUnderline) ? R"(\ul)" : "").append(" ");
}

std::string Emphasized(std::string text, RptTextFlags flags) {
  if (!IsEmphasized(flags)) return text;
  std::string emphasized;
  OpenEmphasis(emphasized, flags);
  return emphasized.append(text).append("}");
}

std::string TabStops(const std::vector<RptTab>& tabs) {
  static constexpr const char* kAlignments[] = {"", R"(\tqc)", R"(\tqr)"};
  std::string stops;
  for (const RptTab& tab : tabs) {
    // The alignment applies to the \tx after it, so it goes first, as in \tqr\tx9000.
    stops.append(kAlignments[static_cast<int>(tab.align)])
        .append(R"(\tx)")
        .append(std::to_string(tab.position));
  }
  return stops;
}

// Writes the pages as they come. In modes with sections a header or footer goes into the section,
// and the word processor repeats it. In the others it is written into the body of the page, with
// empty paragraphs to bring the footer down, and the heights that WriteBlock returns tell how many
// are needed.
class RtfDriver : public RptDriver {
 public:
  explicit RtfDriver(std::unique_ptr<FileStream> file) : file_(std::move(file)) {
    WriteLine(RptRtfHeader(options_));
  }

  bool Emit(const RptPage& page) override {
    const bool bands_in_body = !RptHasSections(mode_);
    StartPage(page);
    if (bands_in_body && page.header) WriteBandInBody(*page.header);
    int y = geometry_.body_top;
    for (const RptBlock& block : page.blocks) {
      y += std::visit([this](const auto& each) { return WriteBlock(each); }, block);
    }
    // Readers overlook a break that follows a table directly.
    if (std::holds_alternative<RptTable>(page.blocks.back())) {
      WriteLine(R"(\pard\plain )" + BodySize() + kEndParagraph);
      y += RptLineHeight();
    }
    if (bands_in_body && page.footer) {
      FillDownToFooter(y);
      WriteBandInBody(*page.footer);
    }
    ++pages_written_;
    return !file_->failed;
  }

  bool End() override {
    WriteLine("}");
    return FileStreamClose(*file_);
  }

 private:
  void Write(std::string_view rtf) { FileWriteBytes(*file_, rtf); }
  void WriteLine(std::string_view rtf) {
    Write(rtf);
    Write(kCrLf);
  }

  bool IsFor(RptOutputMode mode) const { return mode_ == mode; }
  bool HasBorders() const { return options_.border != RptBorder::kNone; }
  // \fs counts half points, so 10 points give \fs20.
  std::string BodySize() const { return R"(\fs)" + std::to_string(2 * options_.body_font.size); }

  // ---- Pages ----

  void StartPage(const RptPage& page) {
    if (RptHasSections(mode_) && page.starts_section) return StartSection(page);
    if (pages_written_ > 0) WriteLine(R"(\page \par )");
  }

  void StartSection(const RptPage& page) {
    const bool first = pages_written_ == 0;
    if (!first) Write(R"(\sect )");
    Write(R"(\sectd \linex0\headery709\footery709\colsx709\endnhere )");
    // Numbering is set at the first section and runs on from there. If the first page written
    // bears the number 4, this gives \pgnstarts4.
    WriteLine(first && page.number != 1 ? fmt::format(R"(\pgnrestart\pgnstarts{} )", page.number)
                                        : "");
    if (page.header) {
      Write(R"({\header )");
      WriteBlock(*page.header);
      WriteLine(R"(\par })");
    }
    if (page.footer && (first || !IsFor(RptOutputMode::kRtfAmiPro))) {
      Write(R"({\footer )");
      WriteBlock(*page.footer);
      WriteLine("}");
    }
  }

  void WriteBandInBody(const RptParagraph& band) {
    WriteBlock(band);
    // WriteBlock has ended the band's last line already, so this adds an empty paragraph.
    WriteLine(kEndParagraph);
  }

  void FillDownToFooter(int y) {
    const int line_height = RptLineHeight();
    // From 12400 to a body_bottom of 13000 with lines of 240, two are written; a third would reach
    // 13120.
    for (; y + line_height <= geometry_.body_bottom; y += line_height) {
      WriteLine(BodySize() + kEndParagraph);
    }
  }

  // ---- Paragraphs. Each WriteBlock returns the height of its block. ----

  int WriteBlock(const RptParagraph& paragraph) {
    WriteLine(HeadOf(paragraph));
    const bool boxes = IsFor(RptOutputMode::kRtfWord) || IsFor(RptOutputMode::kRtfReduced);
    if (boxes && HasBorders() && paragraph.Framed()) {
      // This must follow the head, whose \pard would undo the box.
      Write(R"(\box\brsp20)");
      WriteLine(paragraph.style == RptStyle::kShadowBox ? R"(\brdrs\brdrsh )" : R"(\brdrs )");
    }
    for (const RptLine& line : paragraph.lines) {
      for (const RptRun& run : line.runs) Write(RunOf(paragraph, run));
      // The lines are compared by address, as two may be alike. A line that wraps gets no break,
      // which leaves the wrapping to the word processor.
      if (&line == &paragraph.lines.back()) {
        WriteLine(kEndParagraph);
      } else if (!line.wraps) {
        WriteLine(R"(\line )");
      }
    }
    return ListCount(paragraph.lines) * paragraph.line_height + paragraph.space_top +
           paragraph.space_bottom;
  }

  // AMI Pro takes all of a header's or footer's format from its style.
  bool HasOwnStyle(const RptParagraph& paragraph) const {
    return IsFor(RptOutputMode::kRtfAmiPro) && paragraph.role != RptRole::kBody;
  }

  std::string FontOf(const RptParagraph& paragraph) const {
    // The value of the role serves as both the font number and the style number.
    const int number = static_cast<int>(paragraph.role);
    if (paragraph.role == RptRole::kBody) return BodySize();
    if (HasOwnStyle(paragraph)) return fmt::format(R"(\s{})", number);
    return fmt::format(R"(\f{}\fs{})", number, 2 * RptFontOf(paragraph.role).size);
  }

  std::string HeadOf(const RptParagraph& paragraph) const {
    std::string head = R"(\pard\plain )" + FontOf(paragraph);
    if (paragraph.left_indent) head += fmt::format(R"(\li{})", paragraph.left_indent);
    if (paragraph.right_indent) head += fmt::format(R"(\ri{})", paragraph.right_indent);
    if (HasOwnStyle(paragraph)) return head + " ";
    // A copy, because right tabs are moved for kRtfAmiPro: 9000 becomes 8700.
    std::vector<RptTab> tabs = paragraph.tabs;
    for (RptTab& tab : tabs) {
      if (IsFor(RptOutputMode::kRtfAmiPro) && tab.align == RptAlign::kRight) tab.position -= 300;
    }
    return head + (paragraph.centered ? R"(\qc)" : "") + TabStops(tabs) + " ";
  }

  std::string RunOf(const RptParagraph& paragraph, const RptRun& run) const {
    // In a section one header serves many pages, so date, time and page number must be fields
    // there. Elsewhere the text is written page by page, and the present value is right.
    const bool fields = RptHasSections(mode_) && paragraph.role != RptRole::kBody;
    std::string text = run.flags.Has(RptText::kTab) ? R"(\tab )" : "";
    text += fields ? TextWithFields(run) : RptRtfEscape(RptRunText(run, RptGetVars()));
    return HasOwnStyle(paragraph) ? text : Emphasized(text, run.flags);
  }

  // ---- Tables ----

  struct Rules {
    bool above = false;
    bool below = false;
  };

  int WriteBlock(const RptTable& table) {
    const bool reduced = IsFor(RptOutputMode::kRtfReduced);
    RptRow titles;
    for (const RptColumn& column : table.columns) titles.push_back(column.title);
    RptTextFlags heading = RptText::kBold;
    // The reduced dialect gets no cell borders, so an underline and the blank row below set the
    // titles off.
    heading.Set(RptText::kUnderline, reduced);
    // What every row repeats is made once for the table.
    const bool ami_pro = IsFor(RptOutputMode::kRtfAmiPro);
    TableForm form;
    form.cell_head = (ami_pro ? R"(\s0\ql)" : "") + std::string(R"(\intbl )") + BodySize() + ' ';
    // It closes the last cell too, as WriteRow writes \cell only ahead of the second cell and
    // later ones.
    form.row_end =
        std::string(R"(\cell \intbl \pard \plain )").append(BodySize()).append(R"(\row )") + kCrLf;
    for (const bool above : {false, true}) {
      for (const bool below : {false, true}) {
        form.definitions[above][below] = RowDefinition(table, {.above = above, .below = below});
      }
    }
    Write(R"(\pard\plain )");
    WriteRow(form, titles, heading, {.above = true, .below = true});
    int lines = RptRowLines(table, titles);
    if (reduced) {
      const RptRow empty(titles.size());
      WriteRow(form, empty, {}, {});
      lines += RptRowLines(table, empty);
    }
    for (size_t i = 0; i < table.rows.size(); ++i) {
      // Rows have no rule between them: the first has one above and the last one below, and a
      // single row has both.
      WriteRow(form, table.rows[i], {}, {.above = i == 0, .below = i + 1 == table.rows.size()});
      lines += RptTableRowLines(table, i);
    }
    return lines * table.line_height + table.space_top + table.space_bottom;
  }

  struct TableForm {
    std::string definitions[2][2];  // by the rules above and below a row
    std::string cell_head;
    std::string row_end;
  };

  // A row goes to the file in one piece.
  void WriteRow(const TableForm& form, const RptRow& row, RptTextFlags flags, Rules rules) {
    std::string& rtf = row_;
    rtf = form.definitions[rules.above][rules.below];
    const bool ami_pro = IsFor(RptOutputMode::kRtfAmiPro);
    const bool emphasized = IsEmphasized(flags);
    for (const std::string& cell : row) {
      rtf += &cell == &row.front() ? R"(\pard\plain )" : R"(\cell \pard )";
      rtf += form.cell_head;
      if (emphasized) OpenEmphasis(rtf, flags);
      if (ami_pro && cell.empty()) {
        rtf += ' ';
      } else {
        RptRtfEscapeTo(rtf, cell);
      }
      if (emphasized) rtf += '}';
    }
    rtf += form.row_end;
    Write(rtf);
  }

  std::string RowDefinition(const RptTable& table, Rules rules) const {
    std::string borders;
    if (HasBorders() && !IsFor(RptOutputMode::kRtfReduced)) {
      borders.append(rules.above ? R"(\clbrdrt\brdrs )" : "").append(R"(\clbrdrl\brdrs )");
      borders.append(rules.below ? R"(\clbrdrb\brdrs )" : "").append(R"(\clbrdrr\brdrs )");
    }
    // The cell begins `pad` to the left of the indent, so that its text stands at the indent. With
    // indent 100, pad 70 and widths 1000 and 2000, \trleft is 30 and the \cellx edges are 1170 and
    // 3310.
    int edge = table.left_indent - table.pad;
    std::string rtf =
        R"(\trowd \trgaph)" + std::to_string(table.pad) + R"(\trleft)" + std::to_string(edge) + ' ';
    for (const RptColumn& column : table.columns) {
      edge += column.width + 2 * table.pad;
      // \cellx ends the definition of a cell, so the borders go before it.
      rtf.append(borders).append(R"(\cellx)").append(std::to_string(edge)).append(kCrLf);
    }
    return rtf;
  }

  // ---- Pictures ----

  int WriteBlock(const RptPicture& picture) {
    const auto [width, height] = picture.size;
    const int dx = (picture.width - width) / 2;
    const int dy = (picture.frame_height - height) / 2;
    // With kRtfWord negative crops widen the frame around the picture: a width of 4000 in a frame
    // of 5000 gives \piccropl-500. The other dialects move the picture by an indent and space
    // above.
    const bool crops = IsFor(RptOutputMode::kRtfWord);
    Write(R"({\par\pard\plain )");
    if (!crops) Write(fmt::format(R"(\li{}\sb{})", dx, dy));
    Write(fmt::format(R"({{\pict\wmetafile8\picw{0}\pich{1}\picwgoal{0}\pichgoal{1})", width,
                      height));
    if (crops) {
      Write(fmt::format(R"(\brdrs\piccropl{0}\piccropt{1}\piccropr{0}\piccropb{1})", -dx, -dy));
    }
    WriteLine(" ");
    const std::string_view bits = picture.metafile->bits;
    for (size_t start = 0; start < bits.size(); start += kPictureBytesPerLine) {
      WriteLine(StrToHex(bits.substr(start, kPictureBytesPerLine)));
    }
    WriteLine(R"(}\par\pard })");
    // The extra line is the \par at the start. Without crops nothing fills the space below the
    // picture, so dy is taken off: a frame of 3000, a picture of 2000 and a line of 240 give 2740,
    // with crops 3240.
    return RptLineHeight() + picture.frame_height - (crops ? 0 : dy);
  }

  const RptOutputMode mode_ = options_.mode;
  std::unique_ptr<FileStream> file_;
  // Counts the pages written, unlike page.index, which may start higher when a range is chosen.
  int pages_written_ = 0;
  std::string row_;  // kept from row to row, so that its room is taken once
};

}  // namespace

std::unique_ptr<RptDriver> RptRtfBegin(std::unique_ptr<FileStream> file) {
  return std::make_unique<RtfDriver>(std::move(file));
}
