/*
 * Writes small reports through the report engine and checks the files that come out: plain text,
 * printer pages and several kinds of RTF. Each test sets the shared options, begins a document,
 * adds items, paragraphs or tables, and ends it before reading the result, because the output is
 * complete only then. Pages are compared as extracted text, and RTF by counting its control words.
 * Messages to the user are collected and checked where success or failure matters.
 */
#include "res/report/engine.h"

#include <fmt/core.h>

#include "foundation/text.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "report/blocks.h"
#include "report/document.h"
#include "report/items.h"
#include "report/report_fixture.h"
#include "support/files.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using enum RptOutputMode;

class ReportEngine : public ReportTest {
 protected:
  void Begin(RptOutputMode mode, std::string_view name) {
    Use(mode, name);
    // In a raw string the \t stays a backslash and a letter, which the engine itself reads as the
    // step from the left to the middle and the right part. Two of them in a row put the footer on
    // the right.
    options.header_text = R"(Left\tMiddle\t%RPTNAME%)";
    options.footer_text = R"(\t\tPage %PAGE%.)";
    ASSERT_TRUE(RptDocBegin({}, "Sample"));
    RptItemOpen(str::kRptGraphics);
  }

  void WriteRows(int count) {
    RptTableBegin({{"Number", 30, RptChars(30)}, {"Other", 30, RptChars(30)}});
    // The word "row" appears once in each row and in no heading, so counting it counts the rows.
    for (int row = 1; row <= count; ++row) RptTableAddRow({fmt::format("row{}.", row), "x"});
    RptTableEnd();
  }
};

TEST_F(ReportEngine, DrawsATextPageOnItsGrid) {
  // The page is 34 characters wide and 21 lines high with no margins, so the expected text below
  // is exactly one page: 21 lines of 34 cells, then the form feed.
  options.page.paper = {RptChars(34), 21 * kRptCharHeight};
  options.page.margins = {0, 0, 0, 0};
  Begin(kText, "grid.txt");
  RptWriteParagraph("caf\xE9", {.style = RptStyle::kBox}, {});
  RptTableBegin(
      {{"A", 30, RptChars(5)}, {"B", 3, RptChars(5)}, {"Mark", 1, RptChars(4), RptPad::kNone}});
  // The first text is cut by its cell, 10 wide with a blank on each side, which leaves "far too ".
  // The second is cut to "abc" by the column's limit of 3 characters. The last column has no
  // padding, so its text touches the frame.
  RptTableAddRow({"far too long for it", "abcdef", "Y"});
  RptTableEnd();
  ASSERT_TRUE(RptDocEnd());
  // The é of the paragraph is E9 in the ANSI page and has to arrive as 82 in the OEM page.
  EXPECT_EQ(ReadBytes(path), StrJoin({"+--------------------------------+",
                                      "| Left        Middle      Sample |",
                                      "+--------------------------------+",
                                      "",
                                      "",
                                      "+--------------------------------+",
                                      "| caf\x82                           |",
                                      "+--------------------------------+",
                                      "+----------+----------------+----+",
                                      "| A        | B              |Mark|",
                                      "+----------+----------------+----+",
                                      "| far too  | abc            |Y   |",
                                      "+----------+----------------+----+",
                                      "",
                                      "",
                                      "",
                                      "",
                                      "",
                                      "+--------------------------------+",
                                      "|                        Page 1. |",
                                      "+--------------------------------+",
                                      "\f",
                                      ""},
                                     kCrLf));
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr("\"Sample\" has been successfully")));
}

TEST_F(ReportEngine, JoinsFramesInTheOemCodePage) {
  for (const auto& [border, cross] :
       {std::pair{RptBorder::kSingle, "\xC4\xC5\xC4"}, {RptBorder::kDouble, "\xCD\xCE\xCD"}}) {
    Begin(kText, "frames.txt");
    options.border = border;
    WriteRows(1);
    ASSERT_TRUE(RptDocEnd());
    // Two columns and one line between heading and row meet in a single crossing.
    EXPECT_EQ(Occurrences(ReadBytes(path), cross), 1);
  }
}

TEST_F(ReportEngine, ALongTableRepeatsItsHeadingAndLosesNoRow) {
  for (const auto& [mode, name] : {std::pair{kText, "table.txt"}, {kPrinter, "table.pdf"}}) {
    Begin(mode, name);
    WriteRows(130);
    ASSERT_TRUE(RptDocEnd());
    const std::vector<std::string> pages = Pages();
    // Stops here on a wrong count; the loop then expects the heading and the right page number on
    // every page, the last one included.
    ASSERT_EQ(pages.size(), 3) << name;
    for (size_t i = 0; i < pages.size(); ++i) {
      EXPECT_THAT(pages[i], HasSubstr("Number Other"));
      EXPECT_THAT(pages[i], HasSubstr(fmt::format("Page {}.", i + 1)));
    }
    EXPECT_EQ(Occurrences(StrJoin(pages, " "), "row"), 130) << name;
  }
}

TEST_F(ReportEngine, AWrappedTextKeepsEveryCharacterOverPages) {
  // The run of 300 letters has no blank to break at, so it has to be cut within the word.
  std::string text = std::string(300, 'Q') + "\r\n\tindented\n";
  // Two percent signs in each of 1500 words make the 3000 counted below. They survive because the
  // text is written as literal, not searched for variables.
  for (int word = 0; word < 1500; ++word) text += "word %b% ";
  for (const auto& [mode, name] :
       {std::pair{kText, "wrap.txt"}, {kPrinter, "wrap.pdf"}, {kRtfWord, "wrap.rtf"}}) {
    Begin(mode, name);
    RptWriteParagraph(text, {.style = RptStyle::kBox}, {RptText::kWrap, RptText::kLiteral});
    EXPECT_GT(RptGetPageNumber(), 1);
    ASSERT_TRUE(RptDocEnd());
    // RTF has no fixed pages to extract, so its raw bytes are searched.
    const std::string all = mode == kRtfWord ? ReadBytes(path) : StrJoin(Pages(), " ");
    EXPECT_EQ(Occurrences(all, "Q"), 300) << name;
    EXPECT_EQ(Occurrences(all, "word"), 1500) << name;
    EXPECT_EQ(Occurrences(all, "%"), 3000) << name;
  }
}

TEST_F(ReportEngine, ARangeWritesOnlyItsPagesWithTheirOwnNumbers) {
  options.all_pages = false;
  options.from_page = 2;
  options.to_page = 3;
  // The range counts pages from 1, while the printed number starts at 11: pages 2 and 3 therefore
  // show 12 and 13.
  options.first_page_number = 11;
  for (const auto& [mode, name] : {std::pair{kText, "range.txt"}, {kPrinter, "range.pdf"}}) {
    Begin(mode, name);
    WriteRows(300);
    ASSERT_TRUE(RptDocEnd());
    EXPECT_THAT(Pages(), ElementsAre(HasSubstr("Page 12."), HasSubstr("Page 13."))) << name;
  }
  Begin(kRtfWord, "range.rtf");
  WriteRows(300);
  ASSERT_TRUE(RptDocEnd());
  const std::string rtf = ReadBytes(path);
  // Two pages written means one break between them, and the RTF has to start its own numbering at
  // 12, as the reader counts its pages itself.
  EXPECT_EQ(Occurrences(rtf, R"(\page )"), 1);
  EXPECT_EQ(Occurrences(rtf, R"({\header)"), 1);
  EXPECT_THAT(rtf, HasSubstr(R"(\pgnstarts12 )"));
}

TEST_F(ReportEngine, PrintsNinetyNineCopiesAtMost) {
  for (const auto& [asked, printed] : {std::pair{2, 2}, {150, 99}}) {
    options.copies = asked;
    Begin(kPrinter, fmt::format("copies{}.pdf", asked));
    RptWriteParagraph("Once", {}, {});
    ASSERT_TRUE(RptDocEnd());
    // The text fits on one page, so the number of pages is the number of copies.
    EXPECT_EQ(Pages().size(), printed) << asked;
  }
}

TEST_F(ReportEngine, TheDialectsOfRtfDiffer) {
  // What each dialect is expected to contain: how many sections, page number fields and boxes, and
  // whether cells carry borders of their own.
  struct Dialect {
    RptOutputMode mode;
    int sections, footers, boxes;
    bool cell_borders;
  };
  options.with_header = false;
  for (const Dialect& dialect : {Dialect{kRtfWord, 2, 2, 3, true},
                                 {kRtfWordPerfect, 0, 0, 0, true},
                                 {kRtfReduced, 0, 0, 3, false},
                                 {kRtfAmiPro, 2, 1, 0, true}}) {
    SCOPED_TRACE(static_cast<int>(dialect.mode));
    Begin(dialect.mode, "dialect.rtf");
    WriteRows(2);
    RptItemOpen(str::kRptContents);
    RptWriteParagraph("Boxed", {.style = RptStyle::kBox}, {});
    ASSERT_TRUE(RptDocEnd());
    const std::string rtf = ReadBytes(path);
    EXPECT_EQ(Occurrences(rtf, R"(\sectd)"), dialect.sections);
    // The second item starts on a new page. Dialects with sections do this by a new section, the
    // others by a single page break.
    EXPECT_EQ(Occurrences(rtf, R"(\page )"), dialect.sections ? 0 : 1);
    EXPECT_EQ(Occurrences(rtf, R"({\field{\*\fldinst page})"), dialect.footers);
    EXPECT_EQ(Occurrences(rtf, R"(\box)"), dialect.boxes);
    EXPECT_EQ(Occurrences(rtf, R"(\clbrdrl)") > 0, dialect.cell_borders);
    // The texts here hold no braces, so equal counts mean that each group opened is also closed.
    EXPECT_EQ(Occurrences(rtf, "{"), Occurrences(rtf, "}"));
  }
}

TEST_F(ReportEngine, NoTextOrVariableCanBringRtfOfItsOwn) {
  // The control characters would have made fields of the date, the time and the page.
  const std::string name = "}{\\par \xE9\x01\x02\x03";
  Use(kRtfWord, "escaped.rtf");
  ASSERT_TRUE(RptDocBegin({}, name));
  RptWriteHeader("%RPTNAME% %PAGE%");
  RptWriteParagraph("%RPTNAME%", {}, {});
  RptWriteParagraph(std::string(400, '{'), {}, {});
  RptTableBegin({{name, 30, RptChars(30)}});
  RptTableAddRow({name});
  RptTableEnd();
  ASSERT_TRUE(RptDocEnd());
  const std::string rtf = ReadBytes(path);
  // Once each for the header, the paragraph, the column title and the cell.
  EXPECT_EQ(Occurrences(rtf, R"(\}\{\\par \'e9)"), 4);
  // The 400 braces of the long paragraph and one from each of the four places where the name
  // stands.
  EXPECT_EQ(Occurrences(rtf, R"(\{)"), 404);
  EXPECT_EQ(Occurrences(rtf, R"({\field)"), 1);
  // The one field in the file is the page number that the header asked for, so none came from the
  // name.
  EXPECT_EQ(Occurrences(rtf, R"({\field{\*\fldinst page})"), 1);
}

// A file name carries what the code page lacks: the report's own name, in its header, reads as it
// is in a word processor, and a text file has a stand-in of one cell for each such character.
TEST_F(ReportEngine, CharactersBeyondTheCodePageKeepTheirPlaces) {
  const std::string beyond = PathFromNative("Łódź Ωmega 😀 → €");
  // A word too long for a line, which is cut between its characters.
  std::string word;
  for (int i = 0; i < 300; ++i) word += PathFromNative("\u0416");
  // RTF writes such a character as a signed 16-bit number followed by a question mark for older
  // readers. The emoji takes two, its UTF-16 halves: 55357 - 65536 = -10179 and 56832 - 65536 =
  // -8704. In the text file the file name gives 5 question marks and the table cell 3.
  for (const auto& [mode, extension, shown, piece, pieces] :
       {std::tuple{kRtfWord, ".rtf",
                   std::string(R"(\u321?\'f3d\u378? \u937?mega \u-10179?\u-8704? \u8594? \'80)"),
                   std::string(R"(\u1046?)"), 300},
        // The stand-ins of the word, of the header's and of the table's.
        {kText, ".txt", AnsiToOem("?\xF3\x64? ?mega ? ? \x80"), std::string("?"), 300 + 5 + 3}}) {
    Use(mode, "report " + beyond + extension);
    options.header_text = "%FILENAME%";
    ASSERT_TRUE(RptDocBegin({}, "Sample"));
    RptItemOpen(str::kRptGraphics);
    RptWriteParagraph(word, {}, {RptText::kWrap, RptText::kLiteral});
    RptTableBegin({{"Name", 30, RptChars(12)}, {"Next", 5, RptChars(5)}});
    RptTableAddRow({PathFromNative("Łódź →"), "after"});
    RptTableAddRow({"Lodz ->", "after"});
    RptTableEnd();
    ASSERT_TRUE(RptDocEnd());
    messages.TakeBoxes();

    const std::string bytes = ReadBytes(path);
    EXPECT_THAT(bytes, HasSubstr(shown)) << extension;
    // The byte 81 must not reach the file, neither as itself nor, as the next check has it, as an
    // RTF escape.
    EXPECT_THAT(bytes, Not(HasSubstr("\x81"))) << extension;
    EXPECT_THAT(bytes, Not(HasSubstr(R"(\'81)"))) << extension;
    EXPECT_EQ(Occurrences(bytes, piece), pieces) << extension;
    if (mode == kText) {
      const std::vector<std::string> lines = StrLines(bytes);
      // Finds where the second column starts in the row of the given name. The names are 6 and 7
      // cells long, so the padding has to make up the difference.
      const auto column_of_after = [&](std::string_view name) {
        const auto row = std::ranges::find_if(lines, [&](const std::string& line) {
          return line.find(name) != line.npos && line.find("after") != line.npos;
        });
        return row == lines.end() ? std::string::npos : row->find("after");
      };
      // If neither row were found, both results would be npos and the comparison below would hold
      // for nothing.
      EXPECT_NE(column_of_after("Lodz ->"), std::string::npos);
      EXPECT_EQ(column_of_after(AnsiToOem("?\xF3\x64? ?")), column_of_after("Lodz ->"));
    }
  }
}

TEST_F(ReportEngine, AFullDiskIsReportedOnceAndIsNoSuccess) {
  for (const RptOutputMode mode : {kText, kRtfWord}) {
    options.mode = mode;
    // On Linux this device can be opened but refuses every write for lack of space, so the
    // document begins well and fails later.
    options.output_path = "/dev/full";
    ASSERT_TRUE(RptDocBegin({}, "Lost"));
    // Enough rows for the failure to show while the table is being written, before RptDocEnd is
    // called.
    WriteRows(3000);
    EXPECT_TRUE(RptGetFailed());
    EXPECT_FALSE(RptDocEnd());
    // Exactly two messages in this order, however many writes failed: first the cause, which does
    // not name the document, then the outcome.
    EXPECT_THAT(messages.TakeBoxes(), ElementsAre(Not(HasSubstr("Lost")),
                                                  "The document \"Lost\" hasn't been generated."));
  }
}

TEST_F(ReportEngine, RefusesMarginsThatLeaveNoRoom) {
  Use(kText, "none.txt");
  // The left margin alone takes the whole width of the paper. The document is refused before its
  // file is created, so an earlier report would not be replaced by an empty one.
  options.page.margins.left = options.page.paper.width;
  EXPECT_FALSE(RptDocBegin({}, "Sample"));
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr("margins")));
  EXPECT_FALSE(SysFileExists(path));
}

TEST(ReportContents, CountsInRomanNumerals) {
  // Nine and four are written by subtraction, as in IX and XIV, but tens are simply repeated, so
  // 40 is XXXX. The full stop and the blank belong to the result.
  for (const auto& [number, text] :
       {std::pair{1, "I. "}, {9, "IX. "}, {10, "X. "}, {14, "XIV. "}, {40, "XXXX. "}}) {
    EXPECT_EQ(RptRomanNumber(number), text);
  }
}

}  // namespace
