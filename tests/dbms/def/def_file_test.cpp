/*
 * Checks how definition files are read, how customised trigger texts are written beside them and
 * read back, how a directory of definitions is listed, and how a definition is switched to ODBC
 * syntax. Most tests write a small file into the scratch directory, read it and compare the
 * fields. Tests of customised texts write the CDF file between two reads of the same definition,
 * since the second read has to merge it in.
 */
#include "dbms/def/def_file.h"

#include <gmock/gmock.h>

#include "dbms/def/def_list.h"
#include "dbms/def/gen_options.h"
#include "dbms/def/odbc_def.h"
#include "foundation/file_name.h"
#include "foundation/hooks.h"
#include "foundation/settings.h"
#include "platform/files.h"
#include "res/dbms/def/definitions.h"
#include "support/files.h"

using testing::ElementsAre;
using testing::Field;
using testing::StartsWith;
using testing::UnorderedElementsAre;

namespace {

// The path is the same at each call, so an X.CDF written after one Read is found by the next. The
// lower-case key in the first line also shows that keys are matched without regard to case.
DbmsDef Read(const std::string& keys) {
  return DbmsDefRead({}, WriteScratch("X.DEF", "product = KELVATROMBIN\r\n" + keys)).value();
}

TEST(DefFile, ReadsEachKindOfValue) {
  // The input mixes single values, blocks that run over several lines, comments and stray lines.
  // The byte \x1A at its end is the end-of-file mark of DOS and must not upset the reader.
  const DbmsDef def = Read(
      "DbmsName = Caf\x82\n"
      "ADDQUOTE = yes\nENABLEINDEX = y\n"
      "MAXTABLELEN = 64\nMAXCOLUMNLEN = 12\nMAXCOLUMNLEN = 18 letters\n"
      "TERMINATOR =\nDELIMITER = ;\nDEFAULTCHAR = '#'\nILLEGALCHAR = \"+-*/\"\n"
      "SCRIPTEXT = script\n"
      "# HEADER = no\n"
      "FOOTER =\n  one  \n\nADDQUOTE = no\n# ends it\n"
      "COMMIT =\n \n#\n"
      "UNKNOWN =\nMAXINDEXLEN = 9\n#\n"
      "PHYSDATATYPE = ignored\nchar(%n) = A%n\nstray\n\nint = I\n"
      "deftableoption = pctfree 5\nCUSTOMITEM8 = last\ninserttrigger = body\n"
      "ENABLEINTEGRITY = NO\nENABLEPRIMKEY = YES\n\x1A");

  // The byte \x82 is an e with an acute accent in the OEM code page and becomes \xE9, the same
  // letter in the Windows code page.
  EXPECT_EQ(def.dbms_name, "Caf\xE9");
  // The later "ADDQUOTE = no" stands inside the block of FOOTER, so it is text and does not change
  // the switch.
  EXPECT_TRUE(def.add_quote);
  // A bare "y" does not count as yes.
  EXPECT_FALSE(def.enable_index);
  // 64 is brought down to the upper limit of 30. Of the two MAXCOLUMNLEN lines the later counts,
  // and its number ends at the first character that is no digit, which gives 18.
  EXPECT_EQ(def.max_table_length, 30);
  EXPECT_EQ(def.max_column_length, 18);
  // An unknown key with nothing after its sign must not swallow the next line as if a block had
  // begun.
  EXPECT_EQ(def.max_index_length, 9);
  EXPECT_EQ(def.terminator, 0);
  EXPECT_EQ(def.index_delimiter, ';');
  EXPECT_EQ(def.default_char, '#');
  EXPECT_EQ(def.illegal_chars, "+-*/");
  EXPECT_EQ(def.script_ext, "scr");
  EXPECT_EQ(def.header + def.commit, "");
  // A block runs up to a line that starts with '#'. Leading spaces and blank lines inside it stay,
  // spaces at the end of a line go, and lines are joined by CR LF.
  EXPECT_EQ(def.footer, "  one\r\n\r\nADDQUOTE = no");
  // The list starts below its key and ends at the blank line: the text beside the key and the line
  // without a sign are passed over, and "int = I" comes too late to belong to it.
  EXPECT_THAT(def.types_from_physical, ElementsAre(Field(&DbmsTypePair::right, "A%n")));
  EXPECT_EQ(def.table_options.defaults, "pctfree 5");
  EXPECT_EQ(def.custom_items.back(), "last");
  EXPECT_EQ(TrgItemCurrentTextByName(def.triggers, "InsertTrigger"), "body");
  // ENABLEINTEGRITY = NO outweighs the YES given for primary keys.
  EXPECT_FALSE(def.enable_primary_key);
  EXPECT_EQ(def.alter_table, "alter table %TABLE%");
}

TEST(DefFile, ReportsWhatIsNoDefinition) {
  std::vector<StringId> errors;
  g_foundation_hooks.show_error = [&](Window, StringId error, std::string_view) {
    errors.push_back(error);
  };
  // A missing file and a file of another product both give no value, and each reports the same
  // error once.
  EXPECT_FALSE(DbmsDefRead({}, ScratchPath("MISSING.DEF")));
  EXPECT_FALSE(DbmsDefRead({}, WriteScratch("X.DEF", "PRODUCT = Other\nDBMSNAME = X\n")));
  EXPECT_THAT(errors, ElementsAre(str::kNotDefinitionFile, str::kNotDefinitionFile));
}

TEST(DefFile, CustomisedTextsComeBackUnchanged) {
  const std::string keys = "DBMSNAME = X\nInsertTrigger = a\nUpdateTrigger = b\nDeleteProc = c\n";
  DbmsDef def = Read(keys);
  ASSERT_TRUE(DbmsDefWriteCdf({}, def, {}));
  // With no text customised, the write succeeds without creating a file.
  EXPECT_FALSE(SysFileExists(ScratchPath("X.CDF")));

  // The texts are chosen to be hard to store: one has a line that looks like another key and is
  // over 400 characters long, and one is empty, which must stay distinct from having no customised
  // text.
  const std::pair<const char*, std::string> texts[] = {
      {"InsertTrigger", "  Cr\xE9\xE9\r\n\r\nInsertProc = " + std::string(400, 'x')},
      {"UpdateTrigger", ""},
      {"DeleteTrigger", "One Lin\xE9"},
      {"DeleteProc", "two\r\nlines"}};
  for (const auto& [name, text] : texts) {
    TrgItemSetText(*TrgItemFind(def.triggers, name), text, TrgLevel::kCustom);
  }
  ASSERT_TRUE(DbmsDefWriteCdf({}, def, {}));
  def = Read(keys);
  for (const auto& [name, text] : texts)
    EXPECT_EQ(TrgItemFind(def.triggers, name)->custom_text, text);

  TrgItemSetText(*TrgItemFind(def.triggers, "DeleteProc"), "C", TrgLevel::kCustom);
  TrgItemSetText(*TrgItemFind(def.triggers, "InsertTrigger"), "a\r\n# b\r\nc", TrgLevel::kCustom);
  ASSERT_TRUE(DbmsDefWriteCdf({}, def, {}));
  def = Read(keys);
  // "C" differs from the shipped "c" in case alone, which is no change, so the override is
  // dropped.
  EXPECT_FALSE(TrgItemFind(def.triggers, "DeleteProc")->custom_text);
  // A line starting with '#' would end the block in the file, so such a line is stored with a
  // space before it and keeps that space when read back.
  EXPECT_EQ(TrgItemCurrentTextByName(def.triggers, "InsertTrigger"), "a\r\n # b\r\nc");
}

TEST(DefFile, TheCustomisedFileIsWrittenInTheCaseOfScriptsButForTextsOfSeveralLines) {
  DbmsDef def = Read("DBMSNAME = Caf\x82\n");  // in the OEM code page
  TrgItemSetText(*TrgItemFind(def.triggers, "InsertTrigger"), "on 'Caf\xE9' x", TrgLevel::kCustom);
  TrgItemSetText(*TrgItemFind(def.triggers, "DeleteProc"), "Two\r\nLin\xE9s", TrgLevel::kCustom);
  GenOptions options;
  options.uppercase = options.no_accent = true;
  ASSERT_TRUE(DbmsDefWriteCdf({}, def, options));
  // Single-line texts lose their accents and go to upper case, except that quoted literals keep
  // their case: 'Cafe' stays as it is while x becomes X. The text of two lines keeps case and
  // accent and is merely converted to the OEM code page, \xE9 to \x82.
  EXPECT_EQ(ReadBytes(ScratchPath("X.CDF")),
            "PRODUCT  = KELVATROMBIN\r\nDBMSNAME = CAFE\r\n\r\n"
            "#\r\n#  INSERT TRIGGER TEMPLATE\r\nINSERTTRIGGER = ON 'Cafe' X\r\n\r\n"
            "#\r\n#  DELETE PROCEDURE TEMPLATE\r\nDELETEPROC = \r\nTwo\r\nLin\x82s\r\n");
}

TEST(DefList, HasOneEntryForEachDbmsAndRemembersItsDirectory) {
  const std::string head = "PRODUCT = Kelvatrombin\nDBMSNAME = ";
  WriteScratch("a.def", head + "One");
  WriteScratch("b.DEF", head + "ONE");
  WriteScratch("c.DEF", std::string(101, '\n') + head + "Late");
  WriteScratch("d.txt", head + "Text");
  // One entry is left of four files: b.DEF names the same DBMS in another case, c.DEF has its keys
  // below 101 blank lines, and d.txt has the wrong extension.
  EXPECT_THAT(DbmsDefListBuild(ScratchPath("")),
              ElementsAre(Field(&DbmsDefEntry::path, ScratchPath("a.def"))));
  // The file name alone is looked up, without regard to case and after either kind of slash, in
  // the directory listed last.
  EXPECT_EQ(DbmsDefPathOf("../elsewhere\\A.DEF"), ScratchPath("a.def"));
}

// A file added to the directory or taken from it counts at the next listing.
TEST(DefList, ReadsItsDirectoryAgainEachTime) {
  const std::string head = "PRODUCT = Kelvatrombin\nDBMSNAME = ";
  ASSERT_TRUE(SysMakeDirectory(ScratchPath("defs")));
  WriteScratch("defs/a.def", head + "One");
  const auto names = [] {
    std::vector<std::string> names;
    for (const DbmsDefEntry& entry : DbmsDefListBuild(ScratchPath("defs"))) {
      names.push_back(entry.dbms_name);
    }
    return names;
  };
  EXPECT_THAT(names(), ElementsAre("One"));
  WriteScratch("defs/b.def", head + "Two");
  EXPECT_THAT(names(), UnorderedElementsAre("One", "Two"));
  ASSERT_TRUE(SysDeleteFile(ScratchPath("defs/a.def")));
  EXPECT_THAT(names(), ElementsAre("Two"));
  EXPECT_FALSE(DbmsDefListFind("One"));
}

TEST(DefList, TheUsersDirectoryLinksToTheShippedFiles) {
  // The directory in the settings does not exist, so the paths fall back to the one below the
  // user's data directory.
  ProfAppWriteString(def_key::kDirectory, ScratchPath("gone"));
  const std::string sqlite = DbmsDefPathOf("SQLITE.DEF");
  const std::string oracle = DbmsDefPathOf("ORACLE7.DEF");
  ASSERT_THAT(sqlite, StartsWith(SysDataDirectory()));

  // One entry becomes a link that leads nowhere and the other a file of the user's own. Preparing
  // the directory mends the first and leaves the second alone.
  ASSERT_TRUE(SysMakeLink(sqlite, ScratchPath("moved away")));
  ASSERT_TRUE(SysDeleteFile(oracle) && SysWriteFile(oracle, "mine"));
  DbmsDefPrepareUserDirectory();
  EXPECT_TRUE(SysIsSameFile(sqlite, SourcePath("definitions/SQLITE.DEF")));
  EXPECT_EQ(ReadBytes(oracle), "mine");

  DbmsDef def = DbmsDefRead({}, sqlite).value();
  TrgItemSetText(def.triggers.items[0], "custom", TrgLevel::kCustom);
  ASSERT_TRUE(DbmsDefWriteCdf({}, def, {}));
  // The customised file goes beside the link in the user's directory, not to the place the link
  // leads to.
  EXPECT_TRUE(SysFileExists(FileSetExt(sqlite, "CDF")));
}

TEST(OdbcDef, StaysWithinTheLimitsOfTheOwnDbms) {
  DbmsDef def = Read(
      "MAXCOLUMNLEN = 18\nENABLEPRIMKEY = YES\nENABLEUSERTYPE = YES\nFKINTABLE = YES\n"
      "USECOLUMNCODE = NO\nRESERVEDDEFAULT = TODAY\nCREATETABLE = own\n");
  ASSERT_TRUE(DbmsDefSwapOdbc({}, def));
  // Statement texts come from the ODBC definition, while limits and reserved defaults of the own
  // DBMS stay in force.
  EXPECT_EQ(def.create_table, "create table %TABLE%");
  EXPECT_EQ(def.max_column_length, 18);
  EXPECT_EQ(def.reserved_defaults, "TODAY");
  EXPECT_TRUE(def.enable_primary_key && def.fk_in_table);
  // User types are on in the own definition and still end up off, so a feature needs the support
  // of both sides.
  EXPECT_FALSE(def.enable_check || def.enable_user_type);

  GenOptions options{.one_file_only = false, .execute = true};
  GenOptionsForOdbc(def, options);
  // Execution works on a single script, so the choice of several files made above is overruled.
  EXPECT_TRUE(options.one_file_only && def.add_quote);
}

}  // namespace
