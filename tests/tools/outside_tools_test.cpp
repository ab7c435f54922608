/*
 * Drives the "Outside Tools" menu of a model window against a shell script that stands in for the
 * sibling program. The script leaves its arguments and the model file it was given in its own
 * folder, and the tests read them there. Control goes from the menu command to a temporary copy of
 * the model, to the script, and for reverse engineering back through an answer file whose
 * attributes are loaded into the model. Settings decide the path: "Home" in RAVAR.INI locates the
 * program, and the PBUseODBC and SWUseODBC switches must be off before the PowerBuilder and
 * TeamWindows commands reach it. The fixture's script, settings and answer file have to be in
 * place before the command is chosen.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "foundation/file_name.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "model/file/model_file.h"
#include "model/model.h"
#include "platform/files.h"
#include "support/files.h"
#include "support/model_window.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;

// The script numbers its arguments from 1 and the tests from 0, so "$4", the model copy, is
// arguments[3], and "${10}", the file for the answer, is arguments[9].
class SiblingProgram : public ModelWindowTest {
 protected:
  // It records its arguments, keeps what it was given for the model and, when asked for
  // attributes, answers with the file "answer.exa" beside it.
  void InstallStandIn() {
    InstallProgram();
    ProfWriteString({"RAVAR.INI", "Vormelband/MUV"}, "Home", home_);
  }

  // Puts the program on disk without telling the settings where it is, for the test that needs
  // "Home" undefined. The script writes one argument to a line, which lets the tests split the
  // record at line ends. "${10}" needs its braces, since the shell reads "$10" as "$1" followed by
  // a zero.
  void InstallProgram() {
    SysMakeDirectory(home_);
    const std::string program = WriteScratch("sibling/RAVAR.EXE",
                                             "#!/bin/sh\n"
                                             "printf '%s\\n' \"$@\" > \"" +
                                                 home_ +
                                                 "/arguments\"\n"
                                                 "cp \"$4\" \"" +
                                                 home_ +
                                                 "/model.pdm\"\n"
                                                 "if [ \"$9\" = -c ] && [ -f \"" +
                                                 home_ +
                                                 "/answer.exa\" ]; then\n"
                                                 "  cp \"" +
                                                 home_ +
                                                 "/answer.exa\" \"${10}\"\n"
                                                 "fi\n");
    // A newly written file is not executable, and the script could not be started without this.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  }

  // Runs one menu command and returns the arguments the script received; the first element of the
  // list is the menu entry. It suits commands that do start the program, because it waits for a
  // record that would otherwise never come.
  std::vector<std::string> RunCommand(std::vector<std::string> menu) {
    // A record left by an earlier command in the same test would satisfy the wait below at once.
    SysDeleteFile(home_ + "/arguments");
    app.Menu("Interface", "Outside Tools", menu.front());
    app.WaitUntil([&] {
      const auto arguments = StrTokens(ReadBytes(home_ + "/arguments"), "\n");
      // The record may be read while it is still being written, so at least four lines are needed
      // before arguments[3] can be looked at. When that file has gone, the script's turn with the
      // model copy is over and the temporary file has been removed.
      return arguments.size() >= 4 && !SysFileExists(arguments[3]);
    });
    return StrTokens(ReadBytes(home_ + "/arguments"), "\n");
  }

  // Serves as the program's "Home" and as the exchange folder: the script writes "arguments" and
  // "model.pdm" here and looks here for "answer.exa".
  const std::string home_ = ScratchPath("sibling");
};

// Its settings file may be written while the program runs, by hand or by its installation.
TEST_F(SiblingProgram, IsNotStartedWithoutItsHomeAndIsOnceItIsSet) {
  InstallProgram();
  NewModel();
  // The menu is used directly, since RunCommand would wait for a program that must not start.
  app.Menu("Interface", "Outside Tools", "Progress ...");
  const std::string settings = FilePathJoin(SysSettingsDirectory(), "RAVAR.INI");
  EXPECT_EQ(app.TakeMessageBox(),
            "The \"Home\" variable has not been defined in the [Vormelband/MUV] section of the "
            "file " +
                settings + ".");
  // Written straight to disk and not through the profile functions, so the second command succeeds
  // only if the settings are read from the file again.
  ASSERT_TRUE(SysWriteFile(settings, "[Vormelband/MUV]\nHome=" + home_ + "\n"));
  EXPECT_EQ(RunCommand({"Progress ..."})[1], "PRG");
}

TEST_F(SiblingProgram, ThatCannotBeStartedIsNamedByItsWholePath) {
  // A relative folder in which no program exists. The message is expected to give the path in
  // full, under the scratch folder.
  ProfWriteString({"RAVAR.INI", "Vormelband/MUV"}, "Home", "nowhere");
  NewModel();
  app.Menu("Interface", "Outside Tools", "Progress ...");
  EXPECT_EQ(app.TakeMessageBox(),
            "Can't execute the program " + ScratchPath("nowhere/RAVAR.EXE") + ".");
}

// Writing the copy must not pass for saving: afterwards the model still counts as modified and
// still has no file path.
TEST_F(SiblingProgram, GetsACopyOfAnUnsavedModelAndTheModelStaysChanged) {
  InstallStandIn();
  NewModel([](ModelBuilder& m) { m.Table("CUSTOMER", {"ID integer pk"}); });
  // The model is changed inside app.Run, as elsewhere in these tests. With no file path, its code
  // is what the program gets as a name, so "ORDERS" arrives as "ORDERS.MPD".
  app.Run([&] {
    Model().SetCode("ORDERS");
    ModelSetModified(Model());
  });
  const auto arguments = RunCommand({"Progress ..."});
  // Four pairs of a switch and its value. The value of "-f", arguments[3], is not compared because
  // it is the name of a temporary file.
  ASSERT_EQ(arguments.size(), 8u);
  EXPECT_EQ(arguments[0], "-m");
  EXPECT_EQ(arguments[1], "PRG");
  EXPECT_EQ(arguments[2], "-f");
  EXPECT_EQ(arguments[4], "-n");
  EXPECT_EQ(arguments[5], "ORDERS.MPD");
  EXPECT_EQ(arguments[6], "-w");
  // The pattern takes a decimal number that does not begin with 0, so a zero or an empty value
  // fails.
  EXPECT_THAT(arguments[7], MatchesRegex("[1-9][0-9]*"));
  // The temporary copy is gone when RunCommand returns, which is why the script's own copy is
  // examined.
  EXPECT_THAT(ReadBytes(home_ + "/model.pdm"), HasSubstr("CUSTOMER"));
  EXPECT_TRUE(ModelIsModified(Model()));
  EXPECT_THAT(Model().file_path, IsEmpty());
}

TEST_F(SiblingProgram, IsNotStartedWhenTheCopyCannotBeWritten) {
  InstallStandIn();
  NewModel([](ModelBuilder& m) { m.Table("CUSTOMER", {"ID integer pk"}); });
  // The failure is set just round the command, so that the files of InstallStandIn are already
  // written. The menu is called directly because no arguments file will appear to wait for.
  SysFailWriteStep(2, "/");
  app.Menu("Interface", "Outside Tools", "Progress ...");
  SysFailWriteStep(0, "/");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("Unable to write"));
  EXPECT_FALSE(SysFileExists(home_ + "/arguments"));
}

TEST_F(SiblingProgram, NamesASavedModelByItsFile) {
  InstallStandIn();
  NewModel();
  // The path is given to the model without a file being written there. The program must get this
  // path as the name after "-n", while the content still travels in the temporary file after "-f".
  app.Run([&] { Model().file_path = ScratchPath("shop.pdm"); });
  const auto arguments = RunCommand({"Uniface ..."});
  ASSERT_EQ(arguments.size(), 8u);
  EXPECT_EQ(arguments[1], "UNF");
  EXPECT_EQ(arguments[5], ScratchPath("shop.pdm"));
  // Saving the model to its own path in order to hand it over would create this file.
  EXPECT_FALSE(SysFileExists(ScratchPath("shop.pdm")));
}

TEST_F(SiblingProgram, AnswersReverseEngineeringWithAnAttributeFile) {
  InstallStandIn();
  // With this switch on, the command would ask for a data source instead of starting the sibling
  // program.
  ProfAppWriteYesNo("SWUseODBC", false);
  // The script copies this file to the path it gets after "-c", so it has to be there before the
  // command runs.
  WriteScratch("sibling/answer.exa", ReadBytes(SourcePath("attributes/powerbld.exa")));
  NewModel([](ModelBuilder& m) { m.Table("CUSTOMER", {"ID integer pk"}); });
  const auto arguments = RunCommand({"TeamWindows Reverse Engineering ..."});
  // Reverse engineering adds a ninth and a tenth argument, "-c" and the path where the answer is
  // expected.
  ASSERT_EQ(arguments.size(), 10u);
  EXPECT_EQ(arguments[1], "SWR");
  EXPECT_EQ(arguments[8], "-c");
  // RunCommand waits for the model copy alone. The answer is a second temporary file, and its
  // removal shows that it has been dealt with, so the store is examined after that.
  app.WaitUntil([&] { return !SysFileExists(arguments[9]); });
  const ExaStore& store = *ExaStoreOf(Model());
  EXPECT_TRUE(ExaDefFind(store, ObjClass::kColumn, "SW_Label"));  // ours, loaded first
  EXPECT_TRUE(ExaDefFind(store, ObjClass::kColumn, "PB_Label"));  // the sibling program's
  EXPECT_TRUE(ModelIsModified(Model()));
}

// Its file is a temporary one, whose folder must not become the one where attribute files are
// looked for.
TEST_F(SiblingProgram, LeavesTheFolderOfAttributeFilesAsItWas) {
  InstallStandIn();
  ProfAppWriteYesNo("PBUseODBC", false);
  // A folder that differs from the one holding the temporary answer, so that a changed "ExaPath"
  // would show at the end.
  const std::string mine = ScratchPath("my attributes");
  SysMakeDirectory(mine);
  ProfAppWriteString("ExaPath", mine);
  WriteScratch("sibling/answer.exa", ReadBytes(SourcePath("attributes/powerbld.exa")));
  NewModel();
  const auto arguments = RunCommand({"PowerBuilder Reverse Engineering ..."});
  ASSERT_EQ(arguments.size(), 10u);
  app.WaitUntil([&] { return !SysFileExists(arguments[9]); });
  EXPECT_TRUE(ExaDefFind(*ExaStoreOf(Model()), ObjClass::kColumn, "PB_Label"));
  EXPECT_EQ(ProfAppReadString("ExaPath"), mine);
}

// It answers with the values of the objects of the copy that it was given, which are the model's.
TEST_F(SiblingProgram, BringsBackTheValuesOfTheModelsObjects) {
  InstallStandIn();
  ProfAppWriteYesNo("PBUseODBC", false);
  NewModel([](ModelBuilder& m) { m.Table("CUSTOMER", {"ID integer pk"}); });
  // The order of the steps makes the answer differ from the model. The label is "Number:" when the
  // copy is written to answer.exa and "Old:" when the command starts, so "Number:" can return only
  // by way of the answer. The attribute file is loaded first because it defines PB_Label.
  app.Run([&] {
    EXPECT_TRUE(ExaLoadNamedFile({}, Model(), "powerbld.exa"));
    DictColumn& id = Column("CUSTOMER.ID");
    EXPECT_TRUE(ExaSetValue(id, "PB_Label", "Number:", ExaConstantNames::kTranslate));
    // The answer here is a whole model file under the name answer.exa, unlike the plain attribute
    // file that the other tests use.
    EXPECT_TRUE(ModelFileWriteCopy({}, Model(), home_ + "/answer.exa"));
    EXPECT_TRUE(ExaSetValue(id, "PB_Label", "Old:", ExaConstantNames::kTranslate));
  });
  const auto arguments = RunCommand({"PowerBuilder Reverse Engineering ..."});
  ASSERT_EQ(arguments.size(), 10u);
  app.WaitUntil([&] { return !SysFileExists(arguments[9]); });
  EXPECT_EQ(ExaGetValue(Column("CUSTOMER.ID"), "PB_Label", ExaConstantNames::kTranslate),
            "Number:");
  EXPECT_FALSE(app.HasMessageBox());
}

// With no answer.exa in the folder the script's file test fails and it writes nothing to the path
// after "-c". That has to pass quietly, with neither a new definition nor a message.
TEST_F(SiblingProgram, ThatWritesNoAttributesChangesNothing) {
  InstallStandIn();
  ProfAppWriteYesNo("SWUseODBC", false);
  NewModel();
  RunCommand({"TeamWindows Reverse Engineering ..."});
  EXPECT_FALSE(ExaDefFind(*ExaStoreOf(Model()), ObjClass::kColumn, "PB_Label"));
  EXPECT_FALSE(app.HasMessageBox());
}

// Cut short inside one of its tables.
TEST_F(SiblingProgram, ADamagedAnswerGivesOneBoxThatNamesItsFile) {
  InstallStandIn();
  ProfAppWriteYesNo("PBUseODBC", false);
  const std::string whole = ReadBytes(SourcePath("attributes/powerbld.exa"));
  // The search for an end mark starts at the middle of the file, and the text is cut just before
  // the mark found. With 1000 bytes and a mark at 620, the answer would be the first 620 bytes,
  // whose last table has no end.
  WriteScratch("sibling/answer.exa", whole.substr(0, whole.find("/END_TABLE", whole.size() / 2)));
  NewModel();
  // These are RunCommand's first steps done by hand, because here the end of the command is seen
  // by its message box.
  SysDeleteFile(home_ + "/arguments");
  app.Menu("Interface", "Outside Tools", "PowerBuilder Reverse Engineering ...");
  app.WaitUntil([&] { return app.HasMessageBox(); });
  const auto arguments = StrTokens(ReadBytes(home_ + "/arguments"), "\n");
  ASSERT_EQ(arguments.size(), 10u);
  EXPECT_THAT(app.TakeMessageBox(),
              HasSubstr("The file " + arguments[9] + " is incomplete or damaged."));
  EXPECT_FALSE(app.HasMessageBox());
  // The temporary answer is removed even when it could not be read.
  EXPECT_FALSE(SysFileExists(arguments[9]));
}

// Each command says so once, with the file that could not be made, and starts nothing.
TEST_F(SiblingProgram, ThatCannotBeGivenATemporaryFileIsNotStarted) {
  InstallStandIn();
  ProfAppWriteYesNo("PBUseODBC", false);
  NewModel();
  // Copied into a string, because setenv may change the storage that getenv points to.
  const std::string temporary = getenv("TMPDIR");
  const std::string missing = ScratchPath("no such folder");
  setenv("TMPDIR", missing.c_str(), /*overwrite=*/1);
  // One command without an answer file and one with, so both kinds are tried with a folder that
  // does not exist.
  for (const char* command : {"Progress ...", "PowerBuilder Reverse Engineering ..."}) {
    SCOPED_TRACE(command);
    app.Menu("Interface", "Outside Tools", command);
    const std::string box = app.TakeMessageBox();
    EXPECT_THAT(box, HasSubstr("Unable to write this file to disk !"));
    EXPECT_THAT(box, HasSubstr(missing + "/"));
    EXPECT_FALSE(app.HasMessageBox());
  }
  // The environment belongs to the whole process, so later tests would inherit the missing folder.
  setenv("TMPDIR", temporary.c_str(), /*overwrite=*/1);
  EXPECT_FALSE(SysFileExists(home_ + "/arguments"));
}

TEST_F(SiblingProgram, ServesPowerBuilderWhenTheProgramMayNot) {
  InstallStandIn();
  ProfAppWriteYesNo("PBUseODBC", false);
  NewModel();
  EXPECT_EQ(RunCommand({"PowerBuilder Generation ..."})[1], "PBG");
  // The generation command loads the PowerBuilder attributes into the model too, before anything
  // has come back from the program.
  EXPECT_TRUE(ExaDefFind(*ExaStoreOf(Model()), ObjClass::kColumn, "PB_Label"))
      << "what the copy holds comes from the PowerBuilder attributes";
  const auto arguments = RunCommand({"PowerBuilder Reverse Engineering ..."});
  ASSERT_EQ(arguments.size(), 10u);
  EXPECT_EQ(arguments[1], "PBR");
  EXPECT_EQ(arguments[8], "-c");
}

// The counterpart of the tests that turn the switches off: left as they are, both generation
// commands go to the ODBC connection dialog, and the script leaves no record even though it is
// installed.
TEST_F(SiblingProgram, IsLeftAloneWhereTheProgramServesTheTool) {
  InstallStandIn();
  NewModel();
  for (const char* command : {"PowerBuilder Generation ...", "TeamWindows Generation ..."}) {
    SCOPED_TRACE(command);
    app.Menu("Interface", "Outside Tools", command);
    EXPECT_EQ(app.Dialog().Text(), " Connect to an ODBC Data Source ");
    app.Dialog().Press("Cancel");
  }
  EXPECT_FALSE(SysFileExists(home_ + "/arguments"));
  EXPECT_TRUE(ExaDefFind(*ExaStoreOf(Model()), ObjClass::kColumn, "PB_Label"))
      << "the generation takes the PowerBuilder attributes before it connects";
}

}  // namespace
