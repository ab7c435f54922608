/*
 * Checks how the text of an ERX export is split into sections, fields and cells, and that the
 * layouts' names agree with the string table. The helpers join a section head, written as a
 * comment, to the rows under test, wrap the bytes in an ErxFile and step an ErxTable through them
 * with Next, after which Text and Long give the cells of the current row. ErxSectionReader shows
 * what was bound from the head before a row is read. Long texts stand apart in ErxTexts, and a
 * number in a text cell refers to them.
 */
#include "cdm/erx/reader.h"

#include <gmock/gmock.h>

#include <tuple>

#include "foundation/text_vars.h"

namespace {

using testing::ElementsAre;

using E = ErxLayoutEntity;
using T = ErxLayoutErwText;

// Adds a carriage return before each line feed, also where one stands already, so it takes text
// with bare line feeds only.
std::string Crlf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Declares OWNER, which the layout does not know, and leaves out ENTITY_DEFINITION, which it does,
// so both mismatches are present in the tests that use this head.
constexpr char kEntityHead[] =
    "/*\n"
    "CREATE TABLE ERWIN_ENTITY\n"
    "(ENTITY_NAME VARCHAR(65),\n"
    " ENTITY_ID INTEGER,\n"
    " OWNER CHAR(10),\n"
    " ENTITY_TYPE VARCHAR(6)\n"
    ")\n"
    "*/\n";

// Parallel lists: the elements at one index come from the same row.
struct Rows {
  std::vector<std::string> names;
  std::vector<int32_t> ids;
  std::vector<std::string> types;
  std::vector<int32_t> definitions;
};

// Reads the rows under the entity head to their end. The table stands before the first row at
// first, so Next is called before the first cell is read. Texts are needed just by rows whose text
// cells hold numbers.
Rows ReadEntities(std::string_view rows, const ErxTexts& texts = {}) {
  const ErxFile file(Crlf(std::string(kEntityHead) + std::string(rows)));
  ErxTable<E> table(file, texts);
  EXPECT_TRUE(table.Found());
  Rows read;
  while (table.Next()) {
    read.names.push_back(table.Text(E::kEntityName));
    read.ids.push_back(table.Long(E::kEntityId));
    read.types.push_back(table.Text(E::kEntityType));
    read.definitions.push_back(table.Long(E::kEntityDefinition));
  }
  return read;
}

TEST(ErxReader, BindsTheDeclaredFieldsByNameAndReadsOneValueFewerThanDeclarations) {
  const ErxFile file(Crlf(std::string(kEntityHead)));
  const ErxSectionReader reader(file, ErxSection::kEntity, {});
  // Four fields and the closing parenthesis line make five declarations, while a row holds four
  // values.
  EXPECT_EQ(reader.DeclarationCount(), 5);
  // The unknown field is appended with its own size, and the closing line is a field of none.
  ASSERT_EQ(reader.Fields().size(), 8u);
  // The layout's own fields take the places 0 to 5, so the first appended one has index 6. Its
  // position counts from 1 in the declared order: name, id, then OWNER as 3.
  EXPECT_EQ(reader.Fields()[6].def.name, "OWNER");
  EXPECT_EQ(reader.Fields()[6].def.size, 10);
  EXPECT_EQ(reader.Fields()[6].position, 3);

  const Rows rows = ReadEntities("\"CUSTOMER\",101,\"ANN\",\"ET_IE\"\n");
  EXPECT_THAT(rows.names, ElementsAre("CUSTOMER"));
  EXPECT_THAT(rows.ids, ElementsAre(101));
  EXPECT_THAT(rows.types, ElementsAre("ET_IE"));
  EXPECT_THAT(rows.definitions, ElementsAre(0));  // not declared
}

TEST(ErxReader, DecodesQuotedAndUnquotedValues) {
  ErxTexts texts;
  // The cell 17 below is found under this id, while 99 has no text and stays as its digits.
  texts.Add(17, "From the text table");
  struct Case {
    std::string_view row;
    std::string name;
    int32_t id;
    std::string type;
  };
  // In the first row a backslash and a quote give a quote, \n gives a CRLF, a doubled quote gives
  // one and a doubled backslash gives one. An unquoted 0 in a text field reads as empty, yet 7
  // reads as "7". TOO_LONG_TYPE is cut to the six characters that the head declares: TOO_LO.
  const Case cases[] = {
      {R"("a\"b\nc""d\\",5,"x","ET_IE")", "a\"b\r\nc\"d\\", 5, "ET_IE"},
      {"17,6,\"x\",\"ET_IE\"", "From the text table", 6, "ET_IE"},
      {"99,7,\"x\",0", "99", 7, ""},
      // Consecutive commas are one separator, so the values after an empty one shift.
      {"\"A\",,8,\"x\",\"T\"", "A", 8, "T"},
      {"\"A\",  9 ,\"x\",\"TOO_LONG_TYPE\"", "A", 9, "TOO_LO"},
      // A number where a text belongs, and a text where a number belongs.
      {"\"A\",\"B\",\"x\",7", "A", 0, "7"},
      // Without its closing quote the value and all after it stay empty.
      {"\"A,10", "", 0, ""},
      {"\"A\\", "", 0, ""},
  };
  for (const Case& c : cases) {
    const Rows rows = ReadEntities(std::string(c.row) + "\n", texts);
    // Damaged input must still count as one row, and index 0 below needs it.
    ASSERT_EQ(rows.names.size(), 1u) << c.row;
    EXPECT_EQ(rows.names[0], c.name) << c.row;
    EXPECT_EQ(rows.ids[0], c.id) << c.row;
    EXPECT_EQ(rows.types[0], c.type) << c.row;
  }
}

// The cells of a row are those of the row before, emptied: nothing of that row may remain.
TEST(ErxReader, ARowKeepsNothingOfTheOneBeforeAndReadsOnlyTheFieldsAsked) {
  // The second row has an unclosed quote, so none of its cells gets a value; whatever shows up in
  // them would be left over from the first row.
  const std::string rows =
      "\"CUSTOMER, the one who pays\",101,\"ANN\",\"ET_IE\"\n"
      "\"ORDER\n";
  const Rows all = ReadEntities(rows);
  EXPECT_THAT(all.names, ElementsAre("CUSTOMER, the one who pays", ""));
  EXPECT_THAT(all.ids, ElementsAre(101, 0));
  EXPECT_THAT(all.types, ElementsAre("ET_IE", ""));

  const ErxFile file(Crlf(std::string(kEntityHead) + rows));
  ErxTable<E> table(file, {});
  // One full read before Rewind fills the name cell, so the empty name after ReadOnly proves that
  // the old text was cleared.
  ASSERT_TRUE(table.Next());
  table.Rewind();
  table.ReadOnly({E::kEntityId, E::kEntityType});
  ASSERT_TRUE(table.Next());
  // The comma in the quoted text that is passed over separates nothing.
  EXPECT_EQ(table.Text(E::kEntityName), "");
  // Had the comma inside the skipped name counted, the id would have been taken from the words
  // after it and would not be 101.
  EXPECT_EQ(table.Long(E::kEntityId), 101);
  EXPECT_EQ(table.Text(E::kEntityType), "ET_IE");
  ASSERT_TRUE(table.Next());
  EXPECT_EQ(table.Long(E::kEntityId), 0);
  EXPECT_EQ(table.Text(E::kEntityType), "");
  EXPECT_FALSE(table.Next());
}

// Row B is out of reach after a blank line and after a comment. A last row that has no line end is
// still read.
TEST(ErxReader, RowsEndAtAnEmptyLineOrAComment) {
  EXPECT_EQ(ReadEntities("\"A\",1,\"\",\"\"\n\n\"B\",2,\"\",\"\"\n").ids.size(), 1u);
  EXPECT_EQ(ReadEntities("\"A\",1,\"\",\"\"\n/* more */\n\"B\",2,\"\",\"\"\n").ids.size(), 1u);
  EXPECT_THAT(ReadEntities("\"A\",1,\"\",\"\"\n\"B\",2,\"\",\"\"").ids, ElementsAre(1, 2));
}

TEST(ErxReader, FindsNoSectionThatIsMissingOrNotClosed) {
  const ErxFile missing(Crlf("/*\nCREATE TABLE ERW_TEXT\n(A INTEGER\n)\n*/\n"));
  EXPECT_FALSE(ErxSectionReader(missing, ErxSection::kEntity, {}).Found());
  EXPECT_TRUE(ErxSectionReader(missing, ErxSection::kErwText, {}).Found());
  // Lower case, double spaces and trailing blanks do not hide a section's name. Has finds the head
  // by that name, but Found also needs the declaration to be closed.
  const ErxFile open(Crlf("/*\ncreate table  erwin_entity  \n(ENTITY_ID INTEGER,\n"));
  EXPECT_TRUE(open.Has(ErxSection::kEntity));
  EXPECT_FALSE(ErxSectionReader(open, ErxSection::kEntity, {}).Found());
}

constexpr char kTextHead[] =
    "/*\n"
    "CREATE TABLE ERW_TEXT\n"
    "(ERWIN_DIAGRAM_ID INTEGER,\n"
    " ERWIN_TEXT_ID INTEGER,\n"
    " ERWIN_TEXT_VALUE VARCHAR(255)\n"
    ")\n"
    "*/\n";

// Only the head goes through Crlf; the rows bring their own line ends, so that a test can leave
// them out or repeat them.
std::vector<std::pair<int32_t, std::string>> ReadTexts(std::string_view rows) {
  const ErxFile file(Crlf(std::string(kTextHead)) + std::string(rows));
  ErxTable<T> table(file, {});
  std::vector<std::pair<int32_t, std::string>> read;
  while (table.Next()) read.emplace_back(table.Long(T::kTextId), table.Text(T::kTextValue));
  return read;
}

// Text rows follow looser rules than entity rows: a blank line does not end the section, and an
// unclosed quote costs no text, which runs to the line end instead.
TEST(ErxReader, ReadsEveryTextRowToItsLineEnd) {
  using Texts = std::vector<std::pair<int32_t, std::string>>;
  EXPECT_EQ(ReadTexts("1,1,\"First\"\r\n1,2,\"Second \\\"one\\\"\\nline\"\r\n\r\n/*\r\n"),
            (Texts{{1, "First"}, {2, "Second \"one\"\r\nline"}}));
  // Blank lines between the rows, a text that runs to the line end, and a row without an end.
  EXPECT_EQ(ReadTexts("1,1,\"A\"  \r\n\r\n\r\n1,2,\"B\r\n1,3,\"C\""),
            (Texts{{1, "A"}, {2, "B"}, {3, "C"}}));
  // An ERW_TEXT text comes from the OEM code page.
  EXPECT_EQ(ReadTexts("1,1,\"\x82t\x82\"\r\n"), (Texts{{1, "\xE9t\xE9"}}));
}

TEST(ErxReader, CutsATextThatIsTooLongAndReadsTheNextRow) {
  // The text is 500 characters over the limit. The excess must be passed over up to the line end,
  // or it would be read as the next row and "After" would be lost.
  const std::string huge(kErxMaxLongText + 500, 'x');
  const auto texts = ReadTexts("1,1,\"" + huge + "\"\r\n1,2,\"After\"\r\n");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].second, std::string(kErxMaxLongText, 'x'));
  EXPECT_EQ(texts[1], (std::pair<int32_t, std::string>{2, "After"}));
}

TEST(ErxReader, GivesALongTextToEveryFieldThatNamesIt) {
  ErxTexts texts;
  const std::string long_text(300, 'L');
  texts.Add(5, long_text);
  // The second text for id 5 must not replace the first.
  texts.Add(5, "the first row of an id keeps it");
  const ErxFile file(
      Crlf("/*\nCREATE TABLE ERWIN_ENTITY\n(ENTITY_ID INTEGER,\n ENTITY_DEFINITION INTEGER,\n"
           " ENTITY_NOTE INTEGER\n)\n*/\n1,5,5\n2,5,6\n"));
  ErxTable<E> table(file, texts);
  std::vector<std::string> got;
  while (table.Next()) {
    got.push_back(table.CellTextHandle(E::kEntityDefinition));
    got.push_back(table.CellTextHandle(E::kEntityNote));
  }
  // Row 1 names text 5 in both fields. Row 2 names 5 and then 6, an id without a text, so its last
  // cell is empty.
  EXPECT_THAT(got, ElementsAre(long_text, long_text, long_text, ""));
  table.Rewind();
  ASSERT_TRUE(table.Next());
  // The second argument limits the length: 300 characters come back as 80.
  EXPECT_EQ(table.CellText(E::kEntityDefinition, 80), std::string(80, 'L'));
  EXPECT_EQ(table.CellTextIf(E::kEntityNote, 80), std::string(80, 'L'));
  ASSERT_TRUE(table.Next());
  // CellTextIf tells a missing text from an empty one, where CellTextHandle gives an empty string.
  EXPECT_EQ(table.CellTextIf(E::kEntityNote, 80), std::nullopt);
}

}  // namespace

// The names that an export is read by are those of the string table, under the ids that the
// sections and the shared fields have there.
TEST(ErxLayouts, NameTheSectionsAndFieldsFromTheStringTable) {
  struct Case {
    std::string_view name;
    int string_id;
  };
  const std::pair<ErxSection, Case> sections[] = {
      {ErxSection::kDiagramOption, {"DIAGRAM_OPTION", 16520}},
      {ErxSection::kEntity, {"ERWIN_ENTITY", 16522}},
      {ErxSection::kTableConstraint, {"TABLE_CONSTRAINT", 16547}},
  };
  for (const auto& [section, c] : sections) {
    EXPECT_EQ(ErxSectionName(section), c.name);
    EXPECT_EQ(StrLoadRes(StringId{c.string_id}), c.name);
  }
  // The field is an int so that enumerators of different layouts fit in one table. COLOR_TYPE and
  // FONT_TYPE come several times because every section that has them uses a string id of its own.
  const std::tuple<ErxSection, int, Case> fields[] = {
      {ErxSection::kEntPhysicalPv, ErxLayoutEntPhysicalPv::kTargetSystem, {"TARGET_SYSTEM", 16000}},
      {ErxSection::kColor, ErxLayoutColor::kReserved, {"RESERVED", 16001}},
      {ErxSection::kEau, ErxLayoutEau::kDiagramId, {"ERWIN_DIAGRAM_ID", 16002}},
      {ErxSection::kDisplay, ErxLayoutDisplay::kFontType, {"FONT_TYPE", 16047}},
      {ErxSection::kDisplay, ErxLayoutDisplay::kColorType, {"COLOR_TYPE", 16048}},
      {ErxSection::kDiagViewObj, ErxLayoutDiagViewObj::kFontType, {"FONT_TYPE", 16088}},
      {ErxSection::kDiagViewObj, ErxLayoutDiagViewObj::kColorType, {"COLOR_TYPE", 16089}},
      {ErxSection::kColor, ErxLayoutColor::kColorType, {"COLOR_TYPE", 16119}},
      {ErxSection::kFont, ErxLayoutFont::kFontType, {"FONT_TYPE", 16141}},
  };
  for (const auto& [section, field, c] : fields) {
    // The enumerator is the index into the layout, so the order of the enumerators and that of the
    // definitions must stay the same.
    EXPECT_EQ(ErxLayoutOf(section)[static_cast<size_t>(field)].name, c.name);
    EXPECT_EQ(StrLoadRes(StringId{c.string_id}), c.name);
  }
}
