/*
 * Checks the store of trigger templates, in which a text of the model or a customised one lies
 * over the shipped text, and the triggers that belong to single tables. An override that says the
 * same as the level below it is not kept, and table triggers vanish with their table.
 */
#include "dbms/def/trigger_store.h"

#include <gmock/gmock.h>

#include "dbms/def/trigger_help.h"
#include "model/physical.h"

namespace {

TEST(TriggerStore, KeepsOnlyOverridesThatChangeSomething) {
  TrgItem item{.def_text = "begin x end"};
  // This differs from the shipped text in case and white space alone, so it is no override.
  TrgItemSetText(item, "BEGIN\r\n\tx  END", TrgLevel::kModel);
  EXPECT_EQ(TrgItemCurrentLevel(item), TrgLevel::kDefinition);

  TrgItemSetText(item, "custom", TrgLevel::kCustom);
  EXPECT_TRUE(item.customised);
  EXPECT_EQ(TrgItemCurrentText(item), "custom");

  // A model may go back to the shipped text in spite of a customised one.
  TrgItemSetText(item, "begin x end", TrgLevel::kModel);
  EXPECT_EQ(TrgItemCurrentText(item), "begin x end");
  EXPECT_EQ(TrgItemLevelText(item, TrgLevel::kCustom), "custom");
  EXPECT_FALSE(item.state.Has(TrgState::kDeleted));

  // Apart from case this equals the customised text below, so the model's own text is dropped and
  // the customised level shows again.
  TrgItemSetText(item, "Custom", TrgLevel::kModel);
  EXPECT_EQ(TrgItemCurrentLevel(item), TrgLevel::kCustom);
  TrgItemSetText(item, "begin x end", TrgLevel::kCustom);
  EXPECT_FALSE(TrgItemIsOverridden(item));
}

TEST(TriggerStore, TableTriggersGoWithTheirTable) {
  TrgTemplateStore store;
  DictTable kept;
  auto gone = std::make_unique<DictTable>();
  TrgAddTableTrigger(store, "UpdateTrigger", "u", "old", kept, false);
  TrgAddTableTrigger(store, "InsertTrigger", "g", "text", *gone, false);
  TrgAddTableTrigger(store, "InsertTrigger", "i", "text", kept, false);
  // The last argument asks for replacement: "u2" takes the place of "u", as the order of the list
  // below confirms.
  EXPECT_EQ(TrgAddTableTrigger(store, "UpdateTrigger", "u2", "new", kept, true).state,
            Flags({TrgState::kNew, TrgState::kModified}));

  gone.reset();
  // A new table may be given the handle that the destroyed one had, and it must not inherit the
  // old triggers.
  DictTable heir_of_the_handle;
  EXPECT_FALSE(TrgTableTriggerFind(store, "InsertTrigger", heir_of_the_handle));
  EXPECT_THAT(TrgTableTriggers(store),
              testing::ElementsAre(testing::Field(&TrgTableTrigger::name, "u2"),
                                   testing::Field(&TrgTableTrigger::name, "i")));
  TrgTableTriggersDelete(store, kept);
  EXPECT_TRUE(TrgTableTriggers(store).empty());
}

TEST(TriggerStore, OnlyMacrosHaveASkeleton) {
  EXPECT_EQ(TrgHelpSyntax(".FOREACH_CHILD"), ".FOREACH_CHILD(\"\")\r\n   \r\n.ENDFOR");
  EXPECT_EQ(TrgHelpSyntax("%PK%"), "");
}

}  // namespace
