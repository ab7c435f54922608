// Paragraphs, and the page header and footer.
#include <algorithm>
#include <utility>

#include "foundation/text.h"
#include "report/blocks.h"
#include "report/doc_state.h"
#include "report/document.h"
#include "report/layout.h"
#include "report/measure.h"

namespace {

constexpr int kTabCharacters = 8;

bool IsTextFile() { return RptGetOptions().mode == RptOutputMode::kText; }

// Moves the lines so far to the page.
void PlaceLines(RptDocState& document) {
  // The paragraph stays open without its lines, so that after a page turn OpenLine can go on with
  // the same layout, tabs and role.
  RptParagraph& open = *document.paragraph;
  if (open.lines.empty()) return;
  std::vector<RptLine> lines = std::exchange(open.lines, {});
  std::get<RptParagraph>(document.page.blocks.emplace_back(open)).lines = std::move(lines);
  document.y += open.space_bottom;
}

RptLine& OpenLine(RptDocState& document) {
  RptParagraph& paragraph = *document.paragraph;
  if (std::exchange(document.line_open, true)) return paragraph.lines.back();
  // Headers and footers take no part in the page's running height, nor can they turn the page.
  if (paragraph.role == RptRole::kBody) {
    if (!RptHasLineRoom(paragraph)) {
      // The lines have to be on the page before it is flushed. With them gone, the next line
      // counts as the first one again and adds space_top once more.
      PlaceLines(document);
      RptFlush();
    }
    document.y += paragraph.line_height + (paragraph.lines.empty() ? paragraph.space_top : 0);
  }
  return paragraph.lines.emplace_back();
}

void RptBlockAddRun(RptDocState& document, std::string_view text, RptTextFlags flags) {
  std::vector<RptRun>& runs = OpenLine(document).runs;
  const std::vector<RptTab>& tabs = document.paragraph->tabs;
  // Stops used so far on this line, before the new run joins. With two stops, the first two tabbed
  // runs get tabs[0] and tabs[1]; a third finds `used` at 2 and keeps its flag without a stop.
  const size_t used =
      std::count_if(runs.begin(), runs.end(), [](const RptRun& run) { return run.stop; });
  RptRun& run = runs.emplace_back(RptRun{std::string(text), flags});
  if (flags.Has(RptText::kTab) && used < tabs.size()) run.stop = tabs[used];
}

// The tab at the start of a line comes without an empty run before it.
void AddTabbedLine(RptDocState& document, std::string_view line, RptTextFlags flags) {
  for (size_t tab; (tab = line.find('\t')) != line.npos; line.remove_prefix(tab + 1)) {
    // For A, two tabs and B, A goes in plain, then an empty run with kTab uses up one stop, and B
    // takes the next.
    if (tab > 0 || flags.Has(RptText::kTab)) RptBlockAddRun(document, line.substr(0, tab), flags);
    flags.Set(RptText::kTab);
  }
  RptBlockAddRun(document, line, flags);
}

std::string TabsAsBlanks(std::string_view line) {
  std::string blanked;
  for (char c : line) {
    // Fills up to the next multiple of eight: after three characters a tab becomes 5 blanks, after
    // eight it becomes 8.
    const size_t count = c == '\t' ? kTabCharacters - blanked.size() % kTabCharacters : 1;
    blanked.append(count, c == '\t' ? ' ' : c);
  }
  return blanked;
}

void AddWrappedLine(RptDocState& document, std::string_view line, RptTextFlags flags) {
  const RptParagraph& paragraph = *document.paragraph;
  const int width = paragraph.width - (IsTextFile() ? RptChars(3) : 2 * paragraph.pad);
  const std::string text = IsTextFile() ? TabsAsBlanks(line) : std::string(line);
  bool first = true;
  for (std::string_view piece : RptWrapLine(text, width)) {
    if (!std::exchange(first, false)) {
      // The line of the piece before is still open, so OpenLine gives that one and adds none. It
      // is marked as full, while the line of the last piece stays unmarked.
      OpenLine(document).wraps = true;
      document.line_open = false;
    }
    RptBlockAddRun(document, piece, flags);
  }
}

RptParagraph NewParagraph(const RptParagraphFormat& format) {
  return {RptBlockLayout(RptBlockKind::kParagraph, format.style, format.left_indent,
                         format.right_indent),
          RptRole::kBody, format.centered, format.tabs};
}

std::string RptUnescapeText(std::string_view escaped) {
  std::string text(escaped);
  for (const char* tab : {"\\t", "\\T"}) text = StrReplaceAll(text, tab, "\t");
  for (const char* line : {"\\l", "\\L"}) text = StrReplaceAll(text, line, "\n");
  return text;
}

void WriteBand(std::optional<RptParagraph>& band, RptRole role, std::string_view text) {
  RptDocState& document = RptGetDocState();
  if (!document.page.blocks.empty()) return;
  // The band is built as the open paragraph so that RptAddText can fill it. This replaces a
  // paragraph already open, so a body block has to be ended first.
  RptParagraph& paragraph = document.paragraph.emplace(NewParagraph({.style = RptStyle::kBox}));
  const int width = document.geometry.area.width;
  paragraph.role = role;
  paragraph.line_height = RptLineHeight(role);
  // Stops for the middle and right parts. With a width of 9000 and a pad of 100 they lie at 4500
  // and 8880; in a text file the second is at 9044.
  paragraph.tabs = {
      {width / 2, RptAlign::kCenter},
      {width - paragraph.pad + (IsTextFile() ? kRptCharWidth : -20), RptAlign::kRight}};
  document.line_open = false;
  RptAddText(RptUnescapeText(text), RptText::kBold);
  // RptAddText adds no line for an empty text without a break.
  if (paragraph.lines.empty()) RptLineBreak();
  band = std::exchange(document.paragraph, std::nullopt);
}

}  // namespace

void RptBlockBegin(const RptParagraphFormat& format) {
  RptDocState& document = RptGetDocState();
  const RptParagraph& paragraph = document.paragraph.emplace(NewParagraph(format));
  document.line_open = false;
  RptEnsureBlockRoom(paragraph.space_top);
}

void RptAddText(std::string_view text, RptTextFlags flags) {
  RptDocState& document = RptGetDocState();
  const auto add_line = flags.Has(RptText::kWrap) ? AddWrappedLine : AddTabbedLine;
  const bool ends_with_break = flags.Has(RptText::kBreak);
  flags.Clear(RptText::kBreak);
  for (size_t end; !document.failed && (end = text.find_first_of(kCrLf)) != text.npos;) {
    add_line(document, text.substr(0, end), flags);
    document.line_open = false;
    flags.Clear(RptText::kTab);
    text.remove_prefix(end + (text.substr(end).starts_with(kCrLf) ? 2 : 1));
  }
  if (document.failed) return;
  // What follows the last line end. A text that stops there adds nothing more, unless kBreak asks
  // for an empty line besides. Without kBreak, a line added here stays open for the next call.
  if (!text.empty() || ends_with_break || flags.Has(RptText::kTab)) add_line(document, text, flags);
  if (ends_with_break) document.line_open = false;
}

void RptBlockEnd() {
  RptDocState& document = RptGetDocState();
  PlaceLines(document);
  document.paragraph.reset();
}

void RptWriteParagraph(std::string_view text, const RptParagraphFormat& format,
                       RptTextFlags flags) {
  RptBlockBegin(format);
  RptAddText(text, flags);
  RptBlockEnd();
}

void RptBlankLines(int count) {
  if (IsTextFile() && !RptGetOptions().page_break) return;
  // Ends when the room does, so there may be fewer blank lines than asked for.
  for (; count > 0 && RptHasBlockRoom(RptLineHeight() - kRptCharHeight); --count) {
    RptWriteParagraph("", {}, RptText::kBreak);
  }
}

void RptWriteHeader(std::string_view text) {
  if (RptGetOptions().with_header) WriteBand(RptGetDocState().page.header, RptRole::kHeader, text);
}

void RptWriteFooter(std::string_view text) {
  if (RptGetOptions().with_footer) WriteBand(RptGetDocState().page.footer, RptRole::kFooter, text);
}
