/*
 * Checks the PowerBuilder library interface through FakeOrca, an in-memory fake whose libraries
 * map a name and type number to an entry. A test loads the interface, calls the library functions,
 * then compares what the fake recorded (sessions, DLLs opened and closed, entries) and the boxes
 * held by CapturedMessages. Only the first test runs without the fake. The later tests share a
 * fixture that loads the interface before each body.
 */
#include "tools/pb/orca.h"

#include <gmock/gmock.h>

#include "foundation/text_vars.h"
#include "support/messages.h"
#include "tools/pb/fake_orca.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// With no FakeOrca in place the loader meets the real system, so the result rests on that system
// having no such DLL. The version reads 0 after a failed load, and unloading is still allowed.
TEST(PbOrcaLoader, FindsNoInterfaceOnThisSystem) {
  CapturedMessages messages;
  EXPECT_FALSE(PbOrcaLoad({}));
  EXPECT_EQ(PbOrcaVersion(), 0);
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr("Can not load dynamic library")));
  PbOrcaUnload();
}

TEST(PbOrcaLoader, TakesTheNewerVersionOnlyWithItsCompanion) {
  CapturedMessages messages;
  {
    FakeOrca orca;
    ASSERT_TRUE(PbOrcaLoad({}));
    EXPECT_EQ(PbOrcaVersion(), 40);
    // A second load succeeds on the session already open: the count stays at 1, and a single
    // unload brings it to 0.
    EXPECT_TRUE(PbOrcaLoad({}));
    EXPECT_EQ(orca.sessions, 1);
    PbOrcaUnload();
    EXPECT_EQ(orca.sessions, 0);
    // A leading minus marks a DLL being closed, so unloading releases them in the reverse order of
    // opening.
    EXPECT_THAT(orca.opened,
                ElementsAre("PBLMI040.DLL", "PBORC040.DLL", "-PBORC040.DLL", "-PBLMI040.DLL"));
  }
  FakeOrca orca;
  // The 40 pair is incomplete here, so PBLMI040 is closed again and version 30 is opened alone,
  // without a box.
  orca.files = {"PBLMI040.DLL", "PBORC030.DLL"};
  ASSERT_TRUE(PbOrcaLoad({}));
  EXPECT_EQ(PbOrcaVersion(), 30);
  EXPECT_THAT(orca.opened, ElementsAre("PBLMI040.DLL", "-PBLMI040.DLL", "PBORC030.DLL"));
  EXPECT_THAT(messages.TakeBoxes(), IsEmpty());
}

TEST(PbOrcaLoader, NamesAMissingFunctionAndTriesAgainNextTime) {
  CapturedMessages messages;
  FakeOrca orca;
  // One missing function fails the whole load. The failure is not remembered, so the next call
  // succeeds once the function is there.
  orca.missing_function = "PBORCA_LibraryEntryCopy";
  EXPECT_FALSE(PbOrcaLoad({}));
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre("Can not find function 'PBORCA_LibraryEntryCopy'"));
  orca.missing_function.clear();
  EXPECT_TRUE(PbOrcaLoad({}));
}

class PbOrcaLibraries : public testing::Test {
 protected:
  // Runs after the members are constructed, so the fake is already in place when the interface
  // loads.
  void SetUp() override { ASSERT_TRUE(PbOrcaLoad({})); }

  CapturedMessages messages;
  FakeOrca orca;
};

TEST_F(PbOrcaLibraries, ListsTheKindsAskedForAndKeepsTheWholeDirectory) {
  // The number in each key is the library's own type: 0 for an application, 1 for a DataWindow, 4
  // for a query.
  orca.libraries["a.pbl"] = {
      {{"app", 0}, {}}, {{"q_one", 4}, {}}, {{"d_one", 1}, {}}, {{"q_two", 4}, {}}};
  EXPECT_THAT(PbOrcaListLibrary("a.pbl", kPbQuery), ElementsAre("q_one", "q_two"));
  // A kind of 0 accepts any kind, and a result of 0 means not found. The application is found
  // although only queries were listed.
  EXPECT_EQ(PbOrcaDirFind("app", 0), kPbApplication);
  EXPECT_EQ(PbOrcaDirFind("Q_ONE", kPbQuery), kPbQuery);
  EXPECT_EQ(PbOrcaDirFind("d_one", kPbQuery), 0);
  EXPECT_EQ(PbOrcaDirFind("d_one", 0), kPbDataWindow);
  // A listing that finds nothing also replaces the kept directory, so d_one, found just above, is
  // now gone.
  EXPECT_THAT(PbOrcaListLibrary("missing.pbl", 0), IsEmpty());
  EXPECT_EQ(PbOrcaDirFind("d_one", 0), 0);
}

TEST_F(PbOrcaLibraries, MakesAnApplicationFromTheTemplatesDefault) {
  orca.libraries["zkdef.pbl"] = {};
  ASSERT_TRUE(PbOrcaLibraryCreate({}, "new.pbl", "made"));
  TextVarSet("PBDEFLIB", "zkdef.pbl");
  EXPECT_FALSE(PbOrcaCreateApplication({}, "zkdef.pbl", "new.pbl", "orders"));
  EXPECT_THAT(messages.TakeBoxes(),
              ElementsAre("The default library 'zkdef.pbl' does not contain the application "
                          "'default'"));
  EXPECT_THAT(orca.libraries["new.pbl"], IsEmpty());

  // No entry is called orders yet, so the default one serves as the template, and the new entry
  // gets a generated comment and source.
  orca.libraries["zkdef.pbl"][{"default", 0}] = {"template", "default source"};
  TextVarSet("PBAPP", "orders");
  TextVarSet("MODLNAME", "Orders");
  ASSERT_TRUE(PbOrcaCreateApplication({}, "zkdef.pbl", "new.pbl", "orders"));
  const FakeOrcaLibrary& made = orca.libraries["new.pbl"];
  ASSERT_EQ(made.size(), 1u);
  const FakeOrcaEntry& application = made.at({"orders", 0});
  EXPECT_EQ(application.comments, "Application Created from model Orders");
  EXPECT_THAT(application.source, HasSubstr("global type orders from application"));
  EXPECT_EQ(orca.sessions, 1);

  // An entry with the application's own name wins over default, and its source arrives unchanged.
  orca.libraries["zkdef.pbl"][{"orders", 0}] = {"kept", "own source"};
  ASSERT_TRUE(PbOrcaLibraryCreate({}, "other.pbl", ""));
  ASSERT_TRUE(PbOrcaCreateApplication({}, "zkdef.pbl", "other.pbl", "orders"));
  EXPECT_EQ(orca.libraries["other.pbl"].at({"orders", 0}).source, "own source");
  EXPECT_THAT(messages.TakeBoxes(), IsEmpty());
}

TEST_F(PbOrcaLibraries, ShowsEachCompileErrorAndThenTheInterfacesText) {
  orca.libraries["a.pbl"][{"q", 4}] = {"old", "old source"};
  // This serves one import: the second import below succeeds without the list being cleared.
  orca.compile_errors = {"bad word"};
  EXPECT_FALSE(PbOrcaImportEntry({}, "a.pbl", {"q", "", kPbQuery, "PBSELECT("}));
  EXPECT_THAT(messages.TakeBoxes(),
              ElementsAre("Line 7, Column 2. Message: (C0001) bad word", "compilation failed"));
  EXPECT_TRUE(PbOrcaImportEntry({}, "a.pbl", {"q", "new", kPbQuery, "PBSELECT("}));
  EXPECT_EQ(orca.libraries["a.pbl"].at({"q", 4}).source, "PBSELECT(");
  EXPECT_TRUE(PbOrcaEntryExists({}, "a.pbl", "q", kPbQuery));
  EXPECT_FALSE(PbOrcaEntryExists({}, "a.pbl", "r", kPbQuery));
  EXPECT_THAT(messages.TakeBoxes(), IsEmpty());
}

TEST_F(PbOrcaLibraries, ReadsTheColumnsOfADataWindow) {
  // The parentheses of char(30) must not end a column, and name= must not be mistaken for the end
  // of dbname=, which would give c.id instead of id.
  orca.libraries["a.pbl"][{"d_cust", 1}] = {
      "",
      "release 4;\r\ntable(column=(type=long name=id dbname=\"c.id\" )\r\n column=(type="
      "char(30) name=name )\r\n column=(type=date name=born )\r\n)"};
  EXPECT_THAT(PbOrcaListDwColumns("a.pbl", "d_cust"), ElementsAre("id", "name", "born"));
  EXPECT_THAT(PbDwListColumns("no table here column=( name=x"), IsEmpty());
  // The tilde is the escape character, so a tilde already in the text has to be doubled as well.
  EXPECT_EQ(PbTildeQuote("a \"b\" c~"), "a ~\"b~\" c~~");
}

}  // namespace
