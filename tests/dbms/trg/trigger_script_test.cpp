#include "dbms/def/def_list.h"
#include "dbms/trg/trigger_generation.h"
#include "dbms/trg/trigger_names.h"
#include "dbms/trg/trigger_text.h"
#include "foundation/file_name.h"
#include "foundation/scope.h"
#include "model/naming.h"
#include "platform/files.h"
#include "ui/messages_window.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class TriggerScript : public TriggerGeneration {
 protected:
  // Each template is one line that tells what it is.
  TriggerScript() {
    def.enable_trigger = def.enable_proc = def.enable_func = true;
    def.block_terminator = "/";
    def.drop_trigger = "drop %TRIGGER%";
    def.drop_proc = "drop %PROC%";
    def.drop_func = "drop %FUNC%";
    for (TrgItem& item : def.triggers.items) item.def_text = "code";
    for (const TrgKind& kind : kTrgKinds) {
      TrgItemFind(def.triggers, kind.name_item)->def_text =
          kind.is_procedure ? "p%.1:TRGTYPE%_%TABLE%" : "t%.1:TRGTYPE%_%TABLE%";
      TrgItemFind(def.triggers, kind.item)->def_text =
          kind.is_procedure ? "%PROC%" : "%TRIGGER%:%PROC%";
    }
  }

  std::vector<std::string> Names(std::string_view table) {
    std::vector<std::string> names;
    const TrgNames all(def, m.model);
    for (const TrgSummary& trigger : TrgTriggersOf(m.Table(table), all)) {
      names.push_back(trigger.name);
    }
    return names;
  }

  std::string Words() { return StrNormalizeBlanks(GenerateTriggers()); }
};

TEST_F(TriggerScript, ATableGetsTheTriggersThatItsReferencesAndColumnsCallFor) {
  for (const char* code : {"A", "B", "C"}) m.Table(code, {"ID integer pk", "UP integer"});
  DictReference& reference = m.Reference("A", "B", {"ID=UP"});
  m.Reference("A", "C", {});
  EXPECT_THAT(Names("A"), ElementsAre("tu_A", "td_A"));
  EXPECT_THAT(Names("B"), ElementsAre("ti_B", "tu_B"));
  EXPECT_THAT(Names("C"), IsEmpty());

  m.Column("C.UP").checks.cannot_modify = true;
  TrgAddTableTrigger(def.triggers, "InsertTrigger", "always_%TABLE%", "x", m.Table("C"), true);
  TrgAddTableTrigger(def.triggers, "DeleteTrigger", "if_needed", "x", m.Table("C"), false);
  EXPECT_THAT(Names("C"), ElementsAre("always_C", "tu_C"));

  options.parent_must_exist = options.update_restrict = false;
  reference.delete_rule = RefRule::kSetNull;
  TrgItemFind(def.triggers, "DeleteParentSetNull")->model_text = "";
  EXPECT_THAT(Names("A"), IsEmpty());
  EXPECT_THAT(Names("B"), IsEmpty());
  reference.change_parent_allowed = false;
  EXPECT_THAT(Names("B"), ElementsAre("tu_B"));
}

// Its update trigger is also that of a parent, which keeps the key of rows that have children.
TEST_F(TriggerScript, ATableThatRefersToItselfIsItsOwnParent) {
  m.Table("NODE", {"ID integer pk", "UP integer"});
  m.Reference("NODE", "NODE", {"ID=UP"});
  options.parent_must_exist = false;
  EXPECT_THAT(Names("NODE"), ElementsAre("tu_NODE", "td_NODE"));
  options.update_restrict = false;
  EXPECT_THAT(Names("NODE"), ElementsAre("td_NODE"));
}

TEST_F(TriggerScript, HoldsProceduresAndThenTablesInOrderEachWithItsOwnNames) {
  m.Table("ZONE", {"ID integer pk"});
  m.Table("AREA", {"UP integer"});
  m.Reference("ZONE", "AREA", {"ID=UP"});
  Procedure("SUM", "make %FUNC%", /*is_function=*/true);
  Procedure("FIND", "make %PROC% like '%a%'");
  Procedure("EMPTY", "");
  def.max_trigger_length = 6;
  options.for_update = false;
  EXPECT_EQ(Words(), "make FIND like '%a%' make SUM pi_AREA ti_ARE:pi_AREA pd_ZONE td_ZON:pd_ZONE");

  options.table_selection = {{&m.Table("ZONE")}};
  options.procedure_selection = {{ModelFindByCode<DictProcedure>(m.model, "SUM")}};
  options.drop_trigger = options.drop_procedure = true;
  options.create_trigger = options.create_procedure = false;
  EXPECT_EQ(Words(),
            "drop SUM / drop pi_ZONE / drop pu_ZONE / drop pd_ZONE / "
            "drop ti_ZON / drop tu_ZON / drop td_ZON /");
}

// Cut to six characters, ZONE, ZONE1, ZONE2 and ZONE3 would all have ti_ZON, and each would drop
// and replace the triggers of the one before. The first by code keeps the name, whatever order the
// run takes, and a number goes only where no other table's name is. ZONE has no trigger, but a drop
// of its triggers would name them.
TEST_F(TriggerScript, GivesTablesWhoseNamesAreCutAlikeNamesOfTheirOwn) {
  for (const char* code : {"ZONE3", "ZO2", "ZONE2", "ZONE1", "ZONE"})
    m.Table(code, {"ID integer pk"});
  m.Table("SPOT", {"ID integer pk", "Z1 integer", "Z2 integer", "Z3 integer", "Z4 integer"});
  m.Reference("ZONE1", "SPOT", {"ID=Z1"});
  m.Reference("ZONE2", "SPOT", {"ID=Z2"});
  m.Reference("ZONE3", "SPOT", {"ID=Z3"});
  m.Reference("ZO2", "SPOT", {"ID=Z4"});
  m.Table("ZONE2").SetName("A");  // which a run by names takes first
  def.use_table_code = false;
  def.max_trigger_length = def.max_proc_length = 6;
  options.for_insert = options.for_update = false;
  EXPECT_EQ(Words(),
            "pd_ZO4 td_ZO4:pd_ZO4 pd_ZO2 td_ZO2:pd_ZO2 pd_ZO3 td_ZO3:pd_ZO3 pd_ZO5 td_ZO5:pd_ZO5");
  EXPECT_THAT(Names("ZONE1"), ElementsAre("td_ZO3"));
  EXPECT_THAT(Names("ZONE2"), ElementsAre("td_ZO4"));

  options.table_selection = {{&m.Table("ZONE2")}};
  options.drop_trigger = true;
  options.create_trigger = false;
  EXPECT_EQ(Words(),
            "drop pi_ZO4 / drop pu_ZO4 / drop pd_ZO4 / drop ti_ZO4 / drop tu_ZO4 / drop td_ZO4 /");
  options.table_selection = {{&m.Table("ZONE")}};
  EXPECT_EQ(Words(),
            "drop pi_ZON / drop pu_ZON / drop pd_ZON / drop ti_ZON / drop tu_ZON / drop td_ZON /");
}

// The name that the designer gave B's trigger stays, and the one that A's would have had gives way.
TEST_F(TriggerScript, LeavesATablesOwnTriggerItsName) {
  for (const char* code : {"P", "A", "B"}) m.Table(code, {"ID integer pk", "UP integer"});
  m.Reference("P", "A", {"ID=UP"});
  m.Reference("P", "B", {"ID=UP"});
  TrgAddTableTrigger(def.triggers, "InsertTrigger", "ti_A", "mine", m.Table("B"), false);
  EXPECT_THAT(Names("A"), ElementsAre("ti_A2", "tu_A"));
  EXPECT_THAT(Names("B"), ElementsAre("ti_A", "tu_B"));
}

// The table's drops would take the designer's procedure away, as the script writes those first.
TEST_F(TriggerScript, LeavesAUserDefinedProcedureItsName) {
  m.Table("ZONE", {"ID integer pk"});
  m.Table("AREA", {"UP integer"});
  m.Reference("ZONE", "AREA", {"ID=UP"});
  Procedure("PD_ZONE", "make %PROC%");
  options.for_insert = options.for_update = false;
  options.drop_trigger = options.drop_procedure = true;
  const std::string words = Words();
  EXPECT_THAT(words, HasSubstr("drop PD_ZONE / make PD_ZONE drop pi_AREA /"));
  EXPECT_THAT(words, HasSubstr("drop pd_ZONE2 / drop ti_ZONE / drop tu_ZONE / drop td_ZONE / "
                               "pd_ZONE2 td_ZONE:pd_ZONE2"));
  EXPECT_THAT(Names("ZONE"), ElementsAre("td_ZONE"));
}

TEST_F(TriggerScript, GivesEachTableAFileOfASafeAndUniqueName) {
  for (const char* code : {"CUSTOMER_ORDERS", "CUSTOMER_LINES", "../UP"})
    m.Table(code, {"ID integer"});
  m.Column("CUSTOMER_ORDERS.ID").checks.cannot_modify = true;
  def.start_command = "start";
  options.one_file_only = false;
  EXPECT_EQ(Words(), "start ___up.trg / start customer.trg / start custome2.trg /");
  EXPECT_THAT(Read("custome2.trg"), HasSubstr("tu_CUSTOMER_ORDERS"));
}

TEST_F(TriggerScript, FailsAndExecutesNothingWhenItCannotBeWritten) {
  m.Table("A", {"ID integer pk"});
  options.directory = ScratchPath("missing");
  options.trigger_file = "cretrg.sql";
  options.execute = true;
  EXPECT_FALSE(TrgGenerateCommand({}, m.model));
  EXPECT_THAT(messages.TakeBoxes(), Contains("Triggers have not been generated."));
}

using TriggerCodes = TriggerGeneration;

// The triggers name each object by its code, whatever Generate Database was told, and so the check
// reads the codes: this one would end the body of each function that names the column.
TEST_F(TriggerCodes, AreCheckedWhateverTheOptionsOfGeneration) {
  const ScopedValue any_code(NameChkRulesOf(ObjText::kCode), NameChkRules{.all_valid = true});
  UseDefinition(m.model, "POSTGRES.DEF");
  BuildSales(m);
  m.Column("CLIENT.AGENT").SetCode("AG$$X");
  options.use_names = true;
  options.trigger_file = "cretrg.sql";
  EXPECT_FALSE(TrgGenerateCommand({}, m.model));
  EXPECT_THAT(messages.TakeBoxes(), Contains("Triggers have not been generated."));
  EXPECT_THAT(MsgWndGetText(), HasSubstr("cannot stand as \"AG$$X\""));
  EXPECT_FALSE(SysFileExists(ScratchPath("cretrg.sql")));
}

TEST_F(TriggerScript, APreviewShowsEveryConstraintWhateverTheOptions) {
  UseDefinition(m.model, "SQLITE.DEF");
  BuildSales(m);
  const std::string script = GenerateTriggers();
  options.for_delete = options.delete_cascade = options.ansi = false;
  const std::string preview =
      TrgGenerateText(m.model, &m.Table("ORDERS"), TrgScope::kDeleteTrigger);
  EXPECT_THAT(preview, HasSubstr("delete from LINE"));
  EXPECT_THAT(script, Says(preview));
  EXPECT_FALSE(options.for_delete);

  EXPECT_THAT(TrgGenerateText(m.model, &m.Table("ORDERS"), TrgScope::kDeleteTrigger,
                              {"mine", "%TRIGGER% \xE9"}),
              HasSubstr("mine \xE9"));
  EXPECT_EQ(TrgGenerateText(m.model, &m.Table("ITEM"), TrgScope::kInsertTrigger), "");
}

// Most of these DBMSs cannot be run here. A line that the interpreter passes over is the likeliest
// slip.
TEST_F(TriggerScript, EveryShippedDefinitionWithTriggersEnforcesEveryRule) {
  BuildSales(m);
  int with_triggers = 0;
  for (const DbmsDefEntry& entry : DbmsDefListBuild()) {
    SCOPED_TRACE(entry.path);
    UseDefinition(m.model, FileNameOf(entry.path));
    if (!def.enable_trigger) continue;
    ++with_triggers;
    for (const TrgItem& item : def.triggers.items) {
      const bool is_constraint =
          item.name.find("Parent") != item.name.npos || item.name == "UpdateChangeColumn";
      const bool is_due =
          def.dbms_name == "PostgreSQL" || (is_constraint && !item.name.starts_with("Decl"));
      EXPECT_TRUE(item.def_text || !is_due) << item.name;
    }
    const std::string script = StrLower(GenerateTriggers());
    for (const char* rule : {"update delivery", "pos = null", "td_item", "tu_orders", "ti_line"}) {
      EXPECT_THAT(script, HasSubstr(rule));
    }
    EXPECT_EQ(std::ranges::count(script, '('), std::ranges::count(script, ')'));
    EXPECT_THAT(script, Not(HasSubstr(" .")));
  }
  EXPECT_EQ(with_triggers, 12);
}

}  // namespace
