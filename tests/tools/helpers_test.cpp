/*
 * Checks the small helpers that the tools share: classing a column type, lowering and splitting
 * text, adding extended attributes to a model, and reading and writing settings. The cases dwell
 * on the edges, such as empty input, letter case, fallbacks and repeated calls.
 */
#include <gmock/gmock.h>

#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/def/model_dbms.h"
#include "foundation/settings.h"
#include "support/model_builder.h"
#include "tools/exa_ensure.h"
#include "tools/sibling_settings.h"
#include "tools/tool_texts.h"
#include "tools/type_class.h"

namespace {

using testing::ElementsAre;
using testing::Eq;
using testing::Optional;

TEST(ToolTypeClasses, FollowTheConceptualTypeOfTheModelsDbms) {
  ModelBuilder m;
  // The definition has to be set first, as the class of a type depends on the model's DBMS. Empty
  // and unknown types get 80, the same code as varchar.
  ModelSetDbmsDef(m.model, DbmsDefRead({}, DbmsDefPathOf("SQLITE.DEF")).value());
  const struct {
    std::string_view type;
    int code;
  } cases[] = {
      {"varchar(10)", 80}, {"numeric(10,2)", 81}, {"integer", 81}, {"date", 82},
      {"time", 83},        {"timestamp", 84},     {"", 80},        {"unheard_of", 80},
  };
  for (const auto& c : cases) EXPECT_EQ(ToolGenTypeClassCode(m.model, c.type), c.code) << c.type;
  EXPECT_EQ(ToolGenTypeClass(m.model, "datetime"), ToolTypeClass::kDateTime);
}

TEST(ToolTexts, LowerOnlyWhatStandsOutsideQuotes) {
  EXPECT_EQ(ToolGenLowerOutsideQuotes(R"(SELECT "Name", 'AbC' FROM T)"),
            R"(select "Name", 'AbC' from t)");
  // Within one kind of quote the other kind is plain text, so the apostrophe in "it's" opens
  // nothing.
  EXPECT_EQ(ToolGenLowerOutsideQuotes(R"(A "it's" B 'say "X"' C)"), R"(a "it's" b 'say "X"' c)");
}

// The result has one entry for each line, blank ones included, but a blank line after the first is
// passed over when they are filled. Here four lines make four entries: a, c and d move up, and the
// last stays absent. A line without a tab has no second part.
TEST(ToolTexts, SplitTabLinesLeavingAbsentEntriesAtTheEnd) {
  const auto lines = ToolGenSplitTabLines("a\tb\r\nc\r\n\r\nd");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_THAT(lines[0].first, Optional(Eq("a")));
  EXPECT_THAT(lines[0].second, Optional(Eq("b")));
  EXPECT_THAT(lines[1].first, Optional(Eq("c")));
  EXPECT_EQ(lines[1].second, std::nullopt);
  EXPECT_THAT(lines[2].first, Optional(Eq("d")));
  EXPECT_EQ(lines[2].second, std::nullopt);
  EXPECT_EQ(lines[3].first, std::nullopt);

  // A blank first line does keep its place, with an empty first part instead of an absent one.
  const auto leading = ToolGenSplitTabLines("\r\na\tb");
  ASSERT_EQ(leading.size(), 2u);
  EXPECT_THAT(leading[0].first, Optional(Eq("")));
  EXPECT_EQ(leading[0].second, std::nullopt);
  EXPECT_THAT(leading[1].second, Optional(Eq("b")));

  EXPECT_TRUE(ToolGenSplitTabLines("").empty());
  // A line break at the end starts no further line.
  EXPECT_EQ(ToolGenSplitTabLines("x\r\n").size(), 1u);
}

TEST(ToolExaEnsure, MarksTheModelOnlyWhenItChangesSomething) {
  ModelBuilder m;
  ExaStore& store = ExaCreateModelSet(m.model);
  ModelSetModified(m.model, false);
  ToolGenConstEnsure(store, "v", "N", "(List)");
  EXPECT_TRUE(ModelIsModified(m.model));
  // The flag is cleared before the same call is repeated, so that only the second call could set
  // it again.
  ModelSetModified(m.model, false);
  ToolGenConstEnsure(store, "v", "N", "(List)");
  EXPECT_FALSE(ModelIsModified(m.model));
  // The list's name matches in any letter case: "(LIST)" finds the constant in "(List)" and
  // replaces its value, and the count below stays at one.
  ToolGenConstEnsure(store, "w", "N", "(LIST)");
  EXPECT_TRUE(ModelIsModified(m.model));
  ASSERT_EQ(ExaConstantsInList(store, "(List)").size(), 1u);
  EXPECT_EQ(ExaConstFind(store, "N", "(List)")->value, "w");

  ExaDef& def = ExaDefNew(store);
  def.kind = ObjClass::kColumn;
  def.name = "PB_Width";
  def.type = "(Integer)";
  // A definition that is already there keeps its type, "(Integer)", and only gains the label. The
  // same name under another class is a separate definition, so the call for kTable makes a new one
  // with "(String)".
  ToolGenDefEnsure(store, "PB_Width", ObjClass::kColumn, "(String)", "Width");
  EXPECT_EQ(def.type, "(Integer)");
  EXPECT_EQ(def.label, "Width");
  ToolGenDefEnsure(store, "PB_Width", ObjClass::kTable, "(String)", "Width");
  EXPECT_EQ(ExaDefFind(store, ObjClass::kTable, "PB_Width")->type, "(String)");
}

TEST(ToolSettings, LiveInTheSiblingProgramsFile) {
  EXPECT_EQ(ToolGenProfileGetString(kToolSectionPowerBuilder, "PBLib", "none"), "none");
  ToolGenProfileSetString(kToolSectionPowerBuilder, "PBLib", "app.pbl");
  ToolGenProfileSetFlag(kToolSectionTeamWindows, "AtrImport", true);
  EXPECT_EQ(ToolGenProfileGetString(kToolSectionPowerBuilder, "PBLib"), "app.pbl");
  // The fallback is the opposite of what was stored, so the result can only come from the file.
  EXPECT_TRUE(ToolGenProfileGetFlag(kToolSectionTeamWindows, "AtrImport", false));
  EXPECT_FALSE(ToolGenProfileGetFlag(kToolSectionTeamWindows, "UsrImport", false));
  // Reads the file by its name, past the helpers, to show where they wrote.
  EXPECT_EQ(ProfReadString({.file = "RAVAR.INI", .name = "PowerBuilder"}, "PBLib"), "app.pbl");
  // An empty value, as a key left blank in the file, asks for the fallback too.
  ToolGenProfileSetString(kToolSectionPowerBuilder, "DefaultLib", "");
  EXPECT_EQ(ToolGenProfileGetString(kToolSectionPowerBuilder, "DefaultLib", "zkdef.pbl"),
            "zkdef.pbl");
}

// Options may change them at any time, and the next command follows.
TEST(ToolSettings, TheChoiceOfOdbcFollowsEachChangeOfTheSettings) {
  // With nothing set yet, both choices are ODBC.
  EXPECT_TRUE(ToolGenPbUseOdbc());
  EXPECT_TRUE(ToolGenSwUseOdbc());
  ProfAppWriteYesNo("PBUseODBC", false);
  EXPECT_FALSE(ToolGenPbUseOdbc());
  EXPECT_TRUE(ToolGenSwUseOdbc());
  // The two settings now swap values, which shows that each function reads its own key and keeps
  // no earlier answer.
  ProfAppWriteYesNo("SWUseODBC", false);
  ProfAppWriteYesNo("PBUseODBC", true);
  EXPECT_TRUE(ToolGenPbUseOdbc());
  EXPECT_FALSE(ToolGenSwUseOdbc());
}

}  // namespace
