/*
 * Saves models to scratch files, opens or merges them, and compares what comes back with what went
 * in, often as the full text of a second save. A test fills or draws the model m, SaveCopy writes
 * it and gives a path, and Open reads that path into opened. Others feed the readers text written
 * by hand or damaged on purpose, and check which rows, ids and message boxes result. The last
 * concern is the file on disk: a failed or killed save must leave the old one whole, and a save
 * must ask before it replaces another program's work. Hooks, switches and settings are global, so
 * a test sets them before the save or open that they should affect.
 */
#include "model/file/model_file.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>
#include <random>
#include <set>

#include "dbms/def/model_dbms.h"
#include "diagram/shapes.h"
#include "diagram/synonyms.h"
#include "foundation/settings.h"
#include "foundation/switches.h"
#include "foundation/text.h"
#include "model/business_rules.h"
#include "model/exa_store.h"
#include "model/file/drawn_model.h"
#include "model/file/hooks.h"
#include "model/file/merge.h"
#include "model/file/regenerate.h"
#include "model/file/sub_model_sections.h"
#include "model/marked_rows.h"
#include "model/object_symbols.h"
#include "model/sub_model.h"
#include "pdm/rules/migration.h"
#include "support/files.h"
#include "support/messages.h"
#include "support/shared_file.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The message capture is declared before the two models, so it is built first and outlives them.
// Tests that expect boxes take them from it with TakeBoxes, and an empty list there means that
// nothing was reported.
class ModelFile : public testing::Test {
 protected:
  // Reads into the same opened model at every call and passes an empty window. A test that needs a
  // clean target for a second file makes its own DrawnModel and calls ModelFileOpen directly.
  bool Open(const std::string& path) { return ModelFileOpen({}, opened.model, path); }

  CapturedMessages messages;
  DrawnModel m;
  DrawnModel opened;
};

TEST_F(ModelFile, EverythingThatIsSavedComesBack) {
  m.FillWithEverything();
  m.Bytes();  // numbers the objects
  ASSERT_TRUE(Open(m.SaveCopy()));
  EXPECT_FALSE(ModelIsChanged(opened.model));
  // The diagram's number is the one thing set equal by hand, so the comparison of the two saved
  // texts does not depend on it. Whatever else differs between the models and is written shows as
  // a differing line.
  opened.diagram->number = m.diagram->number;
  EXPECT_EQ(StrLines(opened.Bytes()), StrLines(m.Bytes()));

  // What a field that is neither written nor read would hide from that comparison.
  const DictColumn& name = opened.Column("CUSTOMER.NAME");
  EXPECT_EQ(name.checks, m.Column("CUSTOMER.NAME").checks);
  EXPECT_EQ(name.description, m.Column("CUSTOMER.NAME").description);
  EXPECT_EQ(opened.Column("CUSTOMER.ID").domain->Code(), "KEY");
  EXPECT_THAT(CodesOf(RulesOf(name)), ElementsAre("POLITE"));
  EXPECT_THAT(JoinTextsOf(*ReferencesOf(opened.model).front()), ElementsAre("ID=CUST"));
  EXPECT_EQ(ExaGetValue(opened.model, "Owner", ExaConstantNames::kLeave), "Ann");
  EXPECT_EQ(TrgTableTriggers(ModelTrgStore(opened.model)).at(0)->text, "own trigger");
  SymObject& customer = *opened.Table("CUSTOMER").main_symbol.Get();
  EXPECT_EQ(customer.rect.First(), GeoPoint{});
  EXPECT_EQ(SynonymCount(customer, Synonyms::kLive), 2);
  // Lists the symbols' classes in the order of the diagram's members, so the comparison catches a
  // changed order as well as a lost or altered symbol.
  const auto classes = [](const DrawnModel& drawn) {
    std::vector<SymClassId> ids;
    for (const SymObject* symbol : drawn.diagram->members) ids.push_back(symbol->class_id);
    return ids;
  };
  EXPECT_EQ(classes(opened), classes(m));
}

// A comment may hold a line that reads as the end of its section; the file keeps it, and all that
// follows it, whole.
TEST_F(ModelFile, ACommentThatReadsAsTheEndOfASectionKeepsTheModelWhole) {
  m.Table("CUSTOMER", {"ID pk", "NAME"});
  m.Table("ORDERS", {"NUM pk", "CUST"});
  m.Table("ITEM", {"NUM pk"});
  m.Draw(m.Table("CUSTOMER"));
  m.Draw(m.Table("ORDERS"));
  // The end mark stands here once with the name of the very section that holds the comment and
  // once bare, at the start and in the middle of the text. The last line ends in a backslash and a
  // blank, which must come back too.
  const std::string comment = "/END_TABLE ORVTABL\r\nPasted from a file:\r\n/END_TABLE\r\nC:\\ ";
  m.Table("CUSTOMER").description = comment;
  m.Column("ORDERS.CUST").description = "see\r\n/END_TABLE ORVCOLN";
  // A value of one line too, though it has no marks.
  m.Table("ORDERS").label = "/END_TABLE";
  // The blank in front of the mark belongs to the value and must survive the reading.
  m.Column("CUSTOMER.NAME").label = " /END_TABLE ORVCOLN";
  ASSERT_TRUE(Open(m.SaveCopy()));
  EXPECT_THAT(messages.TakeBoxes(), IsEmpty());
  EXPECT_EQ(opened.Table("CUSTOMER").description.str(), comment);
  EXPECT_EQ(opened.Column("ORDERS.CUST").description.str(), "see\r\n/END_TABLE ORVCOLN");
  EXPECT_EQ(opened.Table("ORDERS").label, "/END_TABLE");
  EXPECT_EQ(opened.Column("CUSTOMER.NAME").label.str(), " /END_TABLE ORVCOLN");
  opened.diagram->number = m.diagram->number;
  EXPECT_EQ(StrLines(opened.Bytes()), StrLines(m.Bytes()));
}

// Opening draws what was saved, even what the editor would have drawn otherwise.
TEST_F(ModelFile, ARouteComesBackAsItWasSaved) {
  m.Table("CATEGORY", {"ID pk", "PARENT"});
  m.Draw(m.Table("CATEGORY"));
  // Both ends are the same table, so the link is a loop on one symbol.
  LinkObject& loop = m.Draw(m.Reference("CATEGORY", "CATEGORY", {"ID=PARENT"}));
  loop.routing = Routing::kOrthogonal;
  // Over the top and back in from the right, which tidying would make a loop over the top alone.
  loop.points = {{1000, 1000}, {1000, 5000}, {7000, 5000}, {7000, 1000}, {3000, 1000}};
  ASSERT_TRUE(Open(m.SaveCopy()));
  opened.diagram->number = m.diagram->number;
  EXPECT_EQ(StrLines(opened.Bytes()), StrLines(m.Bytes()));
}

// The outer group holds an empty group and a deleted rectangle, so nothing live is left at any
// depth and the whole group is dropped. Of the two members of the diagram, only the loose
// rectangle comes back.
TEST_F(ModelFile, AGroupWithNothingLeftInItIsNotSaved) {
  GobjGroup& group = GobjGroupAddMember(*m.diagram, GobjGroupCreate());
  GobjGroupAddMember(group, GobjGroupCreate());
  GobjGroupAddMember(group, SymCreateRectangle({0, 0, 900, 900})).state.Set(SymState::kDeleted);
  GobjGroupAddMember(*m.diagram, SymCreateRectangle({0, 0, 900, 900}));
  ASSERT_TRUE(Open(m.SaveCopy()));
  opened.diagram->number = m.diagram->number;
  EXPECT_EQ(StrLines(opened.Bytes()), StrLines(m.Bytes()));
  EXPECT_EQ(opened.diagram->members.size(), 1);
}

TEST_F(ModelFile, KeepsItsFormat) {
  m.Table("T", {"C pk"});
  m.AltKey("T", "K", {"C"});
  const std::string bytes = m.Bytes();
  std::vector<std::string> sections;
  for (const std::string& line : StrLines(bytes)) {
    // The last four characters name the section: "/BEGIN_TABLE ORVMODL" gives "MODL". This counts
    // on the name ending the line.
    if (line.starts_with("/BEGIN_TABLE ORV")) sections.push_back(line.substr(line.size() - 4));
  }
  EXPECT_EQ(StrJoin(sections, " "),
            "HEAD MODL DOMN TABL COLN REFR CCOL CREF INDX CIDX AKEY CKEY TRGR PROC VIEW RULE TSPC "
            "STOR CNST EXAT EXAV FONT PENS BRSH PROP SYMB");
  EXPECT_THAT(bytes, HasSubstr("\r\nVormelband/PDM\r\n4.0.0\r\n\r\n"));
  // The column heads come first, then the row with one value a line in the same order. Here the
  // record has CKEY 4 and names the key 3 in AKEY and the column 2 in COLN, with NUMR 1.
  EXPECT_THAT(bytes, HasSubstr("@       N5\r\nOID     N8\r\nCKEY    N8\r\nAKEY    N8\r\n"
                               "COLN    N8\r\nNUMR    N8\r\n/BEGIN_DATA ORVCKEY\r\n"
                               "3\r\n4\r\n4\r\n3\r\n2\r\n1\r\n/END_TABLE ORVCKEY\r\n\r\n"));
  // The file closes with a blank line and the byte 0x1A, the old DOS mark for the end of a text
  // file.
  EXPECT_TRUE(bytes.ends_with("\r\n\r\n\x1A"));
}

TEST_F(ModelFile, OpensAFileWrittenByHand) {
  int placed = 0;
  g_model_file_hooks.place_missing_symbols = [&](ModelRecord&) { ++placed; };
  ASSERT_TRUE(Open(WriteModelText(
      SectionText("ORVMODL", "CODE:A30 DBMS:A30 FILE:A30", "M Any ../elsewhere/sqlite.def") +
      SectionText("orvtabl", "CODE:A30 EXTRA:TXT TABL:N8 @:N5", "A x 1 0  B x 2 0  GONE x 3 5") +
      SectionText("ORVCOLN", "TABL:N8 CODE:A30 COLN:N8", "1 A1 7  2 B1 0  3 LOST 8  7 WRONG 9") +
      SectionText("ORVREFR", "TABL1:N8 TABL2:N8 URUL:N1", "1 2 9  1 7 1") +
      SectionText("PBFRMT", "NAME:A30", "x"))));
  EXPECT_EQ(placed, 1);
  // The folder is cut from the path in the file and the name is put in capitals.
  EXPECT_EQ(opened.model.def_file, "SQLITE.DEF");
  EXPECT_THAT(CodesOf(ModelListAll(opened.model)), ElementsAre("A", "B", "A1", "B1", ""));
  EXPECT_EQ(ReferencesOf(opened.model).front()->update_rule, RefRule::kRestrict);
  // What the file leaves out keeps the defaults of a new object.
  EXPECT_TRUE(opened.Column("A.A1").displayed);
  EXPECT_TRUE(ReferencesOf(opened.model).front()->change_parent_allowed);

  // The ids that it left out, and those of new objects, must not clash with its own.
  opened.Table("C", {"C1"});
  opened.Index("B", "I", {"B1"});
  ASSERT_TRUE(ModelFileOpen({}, m.model, opened.SaveCopy()));
  EXPECT_THAT(CodesOf(ColumnsOf(m.Table("C"))), ElementsAre("C1"));
  EXPECT_THAT(CodesOf(ColumnsOf(*IndexesOf(m.Table("B")).at(0))), ElementsAre("B1"));
}

// An id that the file leaves out, gives a second time or cannot hold becomes one above the largest
// that the file gives, in the order of the objects, ids before persistent ids.
TEST_F(ModelFile, AFileWrittenByHandKeepsTheFirstOfEachIdAndGivesTheOthersFreshOnes) {
  // In the rows built below, ids go to the OID column and end up in table.id, while persistent_ids
  // go to TABL and end up in table.persistent_id.
  struct Case {
    std::string_view how;
    std::array<std::string_view, 3> ids, persistent_ids;
    std::array<int32_t, 3> expected_ids, expected_persistent_ids;
    int32_t last;
  };
  // Both kinds of id draw on one counter. In the first case the largest given is 6, so the second
  // 5 becomes 7, and then the second persistent 1 becomes 8, which is also the last id. In the
  // third case 2000000000 is too large to count and 0 means none, so the largest is 3, and A and B
  // get 4 and 5.
  const Case cases[] = {
      {"given twice", {"5", "5", "6"}, {"1", "1", "2"}, {5, 7, 6}, {1, 8, 2}, 8},
      {"far apart",
       {"5", "900000000", "900000000"},
       {"1", "2", "3"},
       {5, 900000000, 900000001},
       {1, 2, 3},
       900000001},
      {"left out or beyond what a file holds",
       {"2000000000", "0", "3"},
       {"1", "2", "3"},
       {4, 5, 3},
       {1, 2, 3},
       5},
  };
  constexpr std::array<std::string_view, 3> kCodes = {"A", "B", "C"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    std::string rows;
    for (int row = 0; row < 3; ++row) {
      rows += fmt::format("{} {} {}  ", kCodes[row], c.ids[row], c.persistent_ids[row]);
    }
    // A new model for each case, so that its counter starts without the ids of the case before.
    DrawnModel read;
    ASSERT_TRUE(
        ModelFileOpen({}, read.model,
                      WriteModelText(SectionText("ORVMODL", "CODE:A30", "M") +
                                     SectionText("ORVTABL", "CODE:A30 OID:N8 TABL:N8", rows))));
    for (int row = 0; row < 3; ++row) {
      const DictTable& table = read.Table(kCodes[row]);
      EXPECT_EQ(table.id, c.expected_ids[row]) << table.Code();
      EXPECT_EQ(table.persistent_id, c.expected_persistent_ids[row]) << table.Code();
    }
    EXPECT_EQ(read.model.last_object_id, c.last);
  }
}

TEST_F(ModelFile, AFileThatFailsToOpenIsNotTheModelsFile) {
  EXPECT_FALSE(Open(WriteScratch("notes.txt", "Some text")));
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre("Unknown file format !"));

  m.FillWithEverything();
  const std::string bytes = m.Bytes();
  // The cut falls inside the columns' section, after the tables have been read. The two tables
  // therefore stay in the model although the open fails, but the model does not take the file's
  // path.
  EXPECT_FALSE(Open(WriteScratch("cut.pdm", bytes.substr(0, bytes.find("/END_TABLE ORVCOLN")))));
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr("incomplete")));
  EXPECT_EQ(TablesOf(opened.model).size(), 2);
  EXPECT_THAT(opened.model.file_path, IsEmpty());

  g_model_file_hooks.ask_dbms = [](Window, ModelRecord&) { return false; };
  EXPECT_FALSE(ModelFileOpen({}, DrawnModel().model, m.SaveCopy()));
  // The hook still refuses here, yet reading the objects alone succeeds and finds as many as were
  // saved, so this reader does not depend on that answer.
  EXPECT_EQ(ModelObjectCount(*ModelFileReadObjects({}, m.SaveCopy())), ModelObjectCount(m.model));
}

// The reading of an archive gives the memory of what it has passed back to the system, a megabyte
// at a time, and takes every row after it.
TEST_F(ModelFile, AnArchiveOfSeveralMegabytesIsReadWhole) {
  // The descriptions alone come to 300 x 20 x 500 = 3,000,000 characters, which puts the file over
  // the size asserted below. The letter differs for each column of a table and the length of
  // VARCHAR for each table, so text that lands on the wrong column shows up.
  for (int t = 1; t <= 300; ++t) {
    const std::string table = fmt::format("T{}", t);
    m.Table(table, {"ID INTEGER pk"});
    for (int c = 1; c <= 20; ++c) {
      m.AddColumn(table, fmt::format("C{} VARCHAR({})", c, t)).description =
          std::string(500, static_cast<char>('a' + c));
    }
  }
  const std::string path = m.SaveCopy();
  ASSERT_GT(ReadBytes(path).size(), 3'000'000);
  const auto texts = [](const ModelRecord& model) {
    std::vector<std::string> all;
    for (const DictColumn* column : ModelListOfClass<DictColumn>(model)) {
      all.push_back(fmt::format("{}.{} {} {}", column->Table().Code(), column->Code(),
                                column->data_type.str(), column->description.str()));
    }
    return all;
  };
  const auto archived = ModelFileReadObjects({}, path);
  ASSERT_TRUE(archived);
  EXPECT_EQ(ModelObjectCount(*archived), ModelObjectCount(m.model));
  EXPECT_EQ(texts(*archived), texts(m.model));
}

TEST_F(ModelFile, NoDamageCrashesAReader) {
  m.FillWithEverything();
  const std::vector<std::string> lines = StrLines(m.Bytes());
  // A refusal would make the open fail, so the hook agrees and the reading can go on into the
  // damaged rows.
  g_model_file_hooks.ask_dbms = [](Window, ModelRecord&) { return true; };
  const std::string nonsense[] = {"",   "0",  "1",   "2",           "4",
                                  "16", "18", "290", "-2147483648", "2147483647"};
  // The default seed gives the same numbers in every run, so a round that fails can be repeated.
  std::mt19937 random;
  const auto any = [&](const auto& among) { return among[random() % std::size(among)]; };
  // Odd rounds replace about one number in twelve with nonsense, even rounds add one to it, which
  // makes ids point at a neighbour. Every third round also cuts the file short, and rounds ending
  // in 1 lose up to 40 bytes somewhere. Round 21, for example, gets nonsense, a cut and a gap.
  for (int round = 0; round < 120; ++round) {
    std::vector<std::string> damaged = lines;
    for (std::string& line : damaged) {
      if (StrIsNumber(line) && random() % 12 == 0)
        line = round % 2 ? any(nonsense) : StrFromLong(StrToLong(line) + 1);
    }
    std::string bytes = StrJoin(damaged, kCrLf);
    if (round % 3 == 0) bytes.resize(random() % bytes.size());
    if (round % 10 == 1) bytes.erase(random() % bytes.size(), 40);
    const std::string path = WriteScratch("damaged.pdm", bytes);

    DrawnModel target;
    messages.Answer(round % 4 < 2 ? SeriesAnswer::kYesToAll : SeriesAnswer::kNoToAll);
    // Whether a damaged file opens is left open, so the results are ignored. The two merges then
    // work on whatever the open left in the target, and the check at the end is that this model
    // can still be saved to a file that opens.
    std::ignore = ModelFileOpen({}, target.model, path);
    std::ignore = MergeFileRead({}, target.model, path, PlaceAll::kNo);
    std::ignore = MergeRegeneratedFile({}, target.model, path, Preserve::kGraphicsToo);
    EXPECT_TRUE(ModelFileOpen({}, DrawnModel().model, target.SaveCopy())) << round;
  }
}

TEST_F(ModelFile, AFullDiskLeavesTheOldFileAndTheMarks) {
  m.FillWithEverything();
  m.model.file_path = WriteScratch("shop.pdm", "old");
  // A write beyond the size limit raises SIGXFSZ, which would end the test program. Once ignored,
  // the write fails with an error instead, as on a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  // Only the soft limit is lowered to 2000 bytes. The hard limit stays, so the usual value can be
  // set again after the save.
  const rlimit small{2000, usual.rlim_max};
  setrlimit(RLIMIT_FSIZE, &small);
  const bool saved = ModelFileSave({}, m.model);
  // The limit holds for the whole process, so it is lifted before the checks, which may write
  // output of their own.
  setrlimit(RLIMIT_FSIZE, &usual);
  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadBytes(m.model.file_path), "old");
  EXPECT_TRUE(ModelIsChanged(m.model));
}

TEST_F(ModelFile, AKillInTheMiddleOfASaveLeavesTheOldFile) {
  m.FillWithEverything();
  m.model.file_path = WriteScratch("shop.pdm", "old");
  // The limit kills the program as the first bytes beyond it are written.
  const auto save_until_killed = [&] {
    const rlimit small{2000, RLIM_INFINITY};
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    setrlimit(RLIMIT_FSIZE, &small);
    // The default action is set explicitly because an ignored signal stays ignored in a forked
    // child, and the test of the full disk ignores this one.
    std::signal(SIGXFSZ, SIG_DFL);
    std::ignore = ModelFileSave({}, m.model);
    std::exit(0);
  };
  EXPECT_EXIT(save_until_killed(), testing::KilledBySignal(SIGXFSZ), "");
  EXPECT_EQ(ReadBytes(m.model.file_path), "old");
}

// Two programs have opened the same file; the second to save is asked before the first one's
// changes are lost.
TEST_F(ModelFile, AsksBeforeWritingOverWhatAnotherProgramWrote) {
  m.Table("T", {});
  m.model.file_path = ScratchPath("shared.pdm");
  ASSERT_TRUE(ModelFileSave({}, m.model));
  // The opened model plays the other program. It saves last, so the file no longer holds what m
  // wrote.
  ASSERT_TRUE(Open(m.model.file_path));
  opened.Table("THEIRS", {});
  ASSERT_TRUE(ModelFileSave({}, opened.model));
  ExpectSaveAsksOverAnotherProgram(
      messages, m.model, ReadBytes(m.model.file_path),
      [this](std::string_view name) { m.Table(name, {}); },
      [this] { return ModelFileSave({}, m.model); });
}

TEST_F(ModelFile, OnlySavingToItsOwnFileClearsTheMarks) {
  m.Draw(m.Table("T", {}));
  m.model.SetCode("CUSTOMERS_DB");

  CfgSetQuietSave(true);
  ASSERT_TRUE(ModelFileWriteCopy({}, m.model, ScratchPath("old.apm")));
  EXPECT_TRUE(ModelIsChanged(m.model));
  // A copy does not record its folder as the models' folder either; only the save further down
  // does.
  EXPECT_THAT(ProfAppReadString(dir_key::kModels), IsEmpty());

  CfgSetQuietSave(false);
  m.model.file_path = ScratchPath("new.pdm");
  ASSERT_TRUE(ModelFileSave({}, m.model));
  EXPECT_FALSE(ModelIsChanged(m.model));
  // The default "none" makes this fail if no folder was recorded. An empty string would be a
  // prefix of any path and prove nothing.
  EXPECT_TRUE(m.model.file_path.starts_with(ProfAppReadString(dir_key::kModels, "none")));
}

TEST_F(ModelFile, WhatIsDeletedIsNotSavedThoughItCouldBeUndone) {
  m.FillWithEverything();
  // Saving a symbol for undo under this kind takes it out as deleted, with its object if no other
  // symbol shows it. ORDERS goes, while CUSTOMER has a synonym and stays.
  GedUndoBegin(*m.diagram, UndoKind::kDeleteWithObjects);
  GedUndoSave(*m.diagram, *m.Table("ORDERS").main_symbol.Get());
  GedUndoSave(*m.diagram, *m.Table("CUSTOMER").main_symbol.Get());
  ASSERT_TRUE(Open(m.SaveCopy()));
  EXPECT_THAT(CodesOf(TablesOf(opened.model)), ElementsAre("CUSTOMER"));
  EXPECT_THAT(TrgTableTriggers(ModelTrgStore(opened.model)), IsEmpty());
  // The symbol that is left becomes the main one in the file, and as it is alone it belongs to no
  // chain. Its position at 9000 tells it from the deleted symbol, which stood at the origin.
  const SymObject& former_synonym = *opened.Table("CUSTOMER").main_symbol.Get();
  EXPECT_EQ(former_synonym.rect.x1, 9000);
  EXPECT_FALSE(former_synonym.InSynonymChain());
}

// The column that a deleted reference takes goes with everything that names it, and undo after the
// save brings all of it back for the next.
TEST_F(ModelFile, ADeletedReferenceIsSavedWithoutItsColumnAndUndoSavesThemAgain) {
  m.FillWithEverything();
  // One index on CUST alone and one that shares it with NUM: without the column the first has
  // nothing left and is not saved, while the second is saved with what remains.
  m.Index("ORDERS", "ORDERS_FK", {"CUST"});
  m.Index("ORDERS", "BY_CUST_NUM", {"CUST", "NUM"});
  m.AltKey("ORDERS", "AK_CUST", {"CUST"});
  DictRuleAddObject(m.Column("ORDERS.CUST"), *ModelFindByCode<DictRule>(m.model, "POLITE"));
  // With migration on, deleting the reference also takes its column CUST. The override lasts until
  // the end of the test, so it covers the undo as well.
  const ScopedValue<bool> migrating = PdmAutoMigrOverride(true);
  GedUndoBegin(*m.diagram, UndoKind::kDeleteWithObjects);
  GedUndoSave(*m.diagram, *ReferencesOf(m.model).front()->main_symbol.Get());

  ASSERT_TRUE(Open(m.SaveCopy()));
  EXPECT_THAT(messages.TakeBoxes(), IsEmpty());
  EXPECT_THAT(ReferencesOf(opened.model), IsEmpty());
  EXPECT_THAT(CodesOf(ColumnsOf(opened.Table("ORDERS"))), ElementsAre("NUM"));
  EXPECT_THAT(CodesOf(IndexesOf(opened.Table("ORDERS"))), ElementsAre("BY_CUST_NUM"));
  EXPECT_THAT(ModelListWritten(opened.model, ObjClass::kColumnPair), IsEmpty());

  // Undo works on m, which the save in between must have left able to bring everything back. The
  // expectations that follow are the opposite of those above.
  ASSERT_TRUE(GedUndoRestore(*m.diagram));
  DrawnModel again;
  ASSERT_TRUE(ModelFileOpen({}, again.model, m.SaveCopy("again.pdm")));
  EXPECT_THAT(messages.TakeBoxes(), IsEmpty());
  EXPECT_THAT(JoinTextsOf(*ReferencesOf(again.model).front()), ElementsAre("ID=CUST"));
  EXPECT_THAT(CodesOf(IndexesOf(again.Table("ORDERS"))), ElementsAre("ORDERS_FK", "BY_CUST_NUM"));
  EXPECT_THAT(CodesOf(ColumnsOf(*AltKeysOf(again.Table("ORDERS")).front())), ElementsAre("CUST"));
  EXPECT_THAT(CodesOf(ObjectsOf(*RulesOf(again.Column("ORDERS.CUST")).front())),
              ElementsAre("CUSTOMER", "NAME", "NAMES", "CUST"));
}

TEST_F(ModelFile, ABuildThatKeepsMarkedRowsSavesWhatWasDeletedUnlessItWasNew) {
  m.FillWithEverything();
  CfgSwitches().keep_marked_rows = true;
  // Clearing the flags makes ORDERS and NUM pass for objects that were saved before. CUSTOMER and
  // the other columns keep the flags of new objects, so their deletion leaves no row in the file.
  // The flags must be cleared before ObjDestroy.
  m.Table("ORDERS").flags = {};
  m.Column("ORDERS.NUM").flags = {};
  ObjDestroy(m.Table("ORDERS"));
  ObjDestroy(m.Table("CUSTOMER"));
  ASSERT_TRUE(Open(m.SaveCopy()));
  EXPECT_THAT(TablesOf(opened.model), IsEmpty());
  // The rows are in the file but count as deleted, so TablesOf does not give ORDERS and
  // ModelListWritten does.
  EXPECT_THAT(CodesOf(ModelListWritten(opened.model, ObjClass::kTable)), ElementsAre("ORDERS"));
  EXPECT_THAT(CodesOf(ModelListWritten(opened.model, ObjClass::kColumn)), ElementsAre("NUM"));
}

TEST_F(ModelFile, SubModelsAreKeptOnlyByABuildThatHasThem) {
  m.FillWithEverything();
  KeptSubModel& kept = SubModelKeep(m.model, DictNewPdmModel());
  kept.model->SetName("Sales");
  SubModelCreateDiagram(kept);
  // ORDERS gets a second symbol, in the sub-model's own diagram. Its rectangle is how the test
  // recognises it after opening.
  ObjAttachSymbol(m.Table("ORDERS"),
                  GobjGroupAddMember(*kept.diagram, std::make_unique<SymObject>(
                                                        kTableSymbolClass, GeoRect{1, 2, 30, 40})),
                  kept.diagram.get());
  // The switch counts at the save as well as at the open, so it is on before the file is written.
  CfgSwitches().sub_models = true;
  const std::string path = m.SaveCopy();

  ASSERT_TRUE(Open(path));
  const ModelRecord& sales = *opened.model.sub_models.at(0);
  EXPECT_EQ(sales.Name(), "Sales");
  EXPECT_THAT(CodesOf(ModelListOwn(sales)), ElementsAre("ORDERS"));
  EXPECT_EQ(ObjFindSymbol(opened.Table("ORDERS"), sales)->rect, (GeoRect{1, 2, 30, 40}));
  // Saved again as it was read: the sub-model's diagram keeps no mark of what changed before.
  opened.diagram->number = m.diagram->number;
  EXPECT_EQ(StrLines(opened.Bytes()), StrLines(ReadBytes(path)));

  CfgSwitches().sub_models = false;
  DrawnModel plain;
  ASSERT_TRUE(ModelFileOpen({}, plain.model, path));
  EXPECT_FALSE(ModelHasSubModels(plain.model));
  // Attributes of the main model must still be read from a file that also holds a sub-model.
  EXPECT_EQ(ExaGetValue(plain.Table("CUSTOMER"), "Owner", ExaConstantNames::kLeave), "Ann");
}

// The attribute records that a file gives one id, or a fresh one that a later row gives, are saved
// each with its own, be the file opened or merged.
TEST_F(ModelFile, GivesEachAttributeRecordAnIdOfItsOwnWhateverTheFileHolds) {
  // Three definitions but values for Owner only, one a table, so that the sections ORVEXAT and
  // ORVEXAV each have three rows to alter. Each value is its table's code, which shows later
  // whether it stayed with its table.
  for (const char* name : {"Owner", "Team", "Site"}) m.DefineAttribute(ObjClass::kTable, name);
  for (const char* code : {"A", "B", "C"}) {
    ExaSetValue(m.Table(code, {"ID"}), "Owner", code, ExaConstantNames::kLeave);
  }
  const std::string whole = m.Bytes();
  // Counts the different ids in the first three rows, so 3 means that no two of them share one.
  const auto ids = [](const std::string& bytes, std::string_view section, std::string_view tag) {
    std::set<std::string> found;
    for (int row = 0; row < 3; ++row) found.insert(CellOf(bytes, section, row, tag));
    return found.size();
  };
  ASSERT_EQ(ids(whole, "ORVEXAV", "EXAV"), 3u);

  // A fresh id is one above the largest that the process has seen.
  struct Case {
    std::string_view how, section, tag;
    std::array<std::string_view, 3> values;
  };
  // In the second case 950000000 is above all ids of the first, so the row with 0 gets 950000001,
  // the very id that the next row brings. One of the two must then move on.
  const Case cases[] = {
      {"a value's id given twice", "ORVEXAV", "EXAV", {"900000000", "7", "900000000"}},
      {"a fresh value id that a later row gives",
       "ORVEXAV",
       "EXAV",
       {"950000000", "0", "950000001"}},
      {"a fresh definition id that a later row gives",
       "ORVEXAT",
       "EXAT",
       {"950000000", "0", "950000001"}},
  };
  for (const Case& c : cases) {
    std::string bytes = whole;
    for (int row = 0; row < 3; ++row) {
      bytes = WithCell(bytes, c.section, row, c.tag, c.values[row]);
      // The values are those of the first definition.
      if (c.section == "ORVEXAT") bytes = WithCell(bytes, "ORVEXAV", row, "EXAT", c.values[0]);
    }
    // Makes sure that the cells were really replaced, since an unaltered file would pass what
    // follows.
    ASSERT_NE(bytes, whole) << c.how;
    const std::string path = WriteScratch("doubled.pdm", bytes);
    DrawnModel reopened;
    ASSERT_TRUE(ModelFileOpen({}, reopened.model, path)) << c.how;
    EXPECT_THAT(messages.TakeBoxes(), IsEmpty()) << c.how;
    EXPECT_EQ(ExaGetValue(reopened.Table("C"), "Owner", ExaConstantNames::kLeave), "C") << c.how;
    const std::string saved = reopened.Bytes();
    EXPECT_EQ(ids(saved, c.section, c.tag), 3u) << c.how;

    DrawnModel target;
    // The target has the same attribute and one value of its own. Together with the three from the
    // file that makes four rows, and four different ids are expected after the merge.
    target.DefineAttribute(ObjClass::kTable, "Owner");
    ExaSetValue(target.Table("T", {"ID"}), "Owner", "T", ExaConstantNames::kLeave);
    ASSERT_TRUE(MergeFileRead({}, target.model, path, PlaceAll::kNo)) << c.how;
    messages.TakeBoxes();
    const std::string merged = target.Bytes();
    std::set<std::string> values;
    for (int row = 0; row < 4; ++row) values.insert(CellOf(merged, "ORVEXAV", row, "EXAV"));
    EXPECT_EQ(values.size(), 4u) << c.how;
  }
}

}  // namespace
