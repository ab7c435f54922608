/*
 * Turns the trigger and procedure templates of one table into script text, drop statements or a
 * list of names. The generating and dropping paths and the list walk kTrgKinds and get each name
 * from one helper, which also stores it in the variables that the templates expand with. Those
 * variables belong to the script and are overwritten from kind to kind, so a name has to be set
 * just before the text that uses it is expanded.
 */
#include "dbms/trg/trigger_text.h"

#include "dbms/def/model_dbms.h"
#include "dbms/gen/script_template.h"
#include "dbms/trg/interpreter.h"
#include "dbms/trg/template_vars.h"
#include "dbms/trg/trigger_names.h"
#include "foundation/text.h"

namespace {

std::string_view NameVariable(const TrgKind& kind) {
  return kind.is_procedure ? "PROC" : "TRIGGER";
}

// Sets the variables of the table and of the kind, among them the name that it returns.
std::string SetVars(TextVars& vars, const DbmsDef& def, const DictTable& table, const TrgKind& kind,
                    const TrgNames& names, const std::optional<std::string>& given_name = {}) {
  // A given name wins over a rename: with one, this stays null and the given name is expanded as a
  // template instead.
  const std::string* renamed = given_name ? nullptr : names.Renamed(table, kind);
  std::string name = TrgExpandName(vars, def, table, kind,
                                   given_name.value_or(TrgNameTemplateOf(def, table, kind)));
  if (renamed) name = *renamed;
  vars.Set(NameVariable(kind), name);
  TrgSetTableSqlName(vars, def, table);
  return name;
}

// A trigger may call its procedure by name, even where that is not written with it.
void SetProcedureName(TextVars& vars, const DbmsDef& def, const DictTable& table,
                      const TrgKind& trigger, const TrgNames& names) {
  for (const TrgKind& kind : kTrgKinds) {
    if (kind.is_procedure && kind.event == trigger.event) SetVars(vars, def, table, kind, names);
  }
}

void WriteOne(Script& script, const DictTable& table, const TrgKind& kind, const TrgNames& names,
              const TrgOverride& given) {
  const DbmsDef& def = script.def;
  // Has to come before the trigger's own SetVars, which then sets the table's variables again and
  // leaves PROC in place. The given name is not passed on, so PROC holds the procedure's usual
  // name.
  if (def.enable_proc && !kind.is_procedure) SetProcedureName(script.vars, def, table, kind, names);
  const std::string text = given.text.value_or(TrgTextOf(def, table, kind));
  // The name is tested first so that the variables are set before the text is expanded below.
  if (SetVars(script.vars, def, table, kind, names, given.name).empty() || text.empty()) return;

  // Compared by content, so a table's own text that equals the current template counts as the
  // template, and its unknown variables are dropped rather than kept.
  const bool is_template = text == TrgItemCurrentTextByName(def.triggers, kind.item);
  ScriptIndentSet(script, 0);
  TrgExpandTemplate(script, table.Model(), &table, text,
                    is_template ? UnknownVars::kDrop : UnknownVars::kKeep);
  ScriptWriteEmptyLine(script);
}

void DropOne(Script& script, const DictTable& table, const TrgKind& kind, const TrgNames& names,
             std::string_view statement) {
  if (TrgTextOf(script.def, table, kind).empty() ||
      SetVars(script.vars, script.def, table, kind, names).empty()) {
    return;
  }
  ScriptIndentSet(script, 0);
  ScriptExpandTemplateEnd(script, statement);
}

}  // namespace

// An override applies to each kind written: given a name with both kInsertProc and kInsertTrigger,
// both come out under it.
void TrgGenTableTriggers(Script& script, const DictTable& table, Flags<TrgScope> kinds,
                         const TrgNames& names, const TrgOverride& given) {
  for (const TrgKind& kind : kTrgKinds) {
    if (kinds.Has(kind.flag) && TrgIsGenerated({script.def, script.options}, table, kind)) {
      WriteOne(script, table, kind, names, given);
    }
  }
}

void TrgDropTableTriggers(Script& script, const DictTable& table, const TrgNames& names) {
  const DbmsDef& def = script.def;
  for (const TrgKind& kind : kTrgKinds) {
    if (kind.is_procedure && def.enable_proc) DropOne(script, table, kind, names, def.drop_proc);
  }
  for (const TrgKind& kind : kTrgKinds) {
    if (!kind.is_procedure) DropOne(script, table, kind, names, def.drop_trigger);
  }
}

std::string TrgGenerateText(ModelRecord& model, const DictTable* table, Flags<TrgScope> kinds,
                            const TrgOverride& given, const TrgNames* names) {
  const DbmsDef& def = ModelDbmsDef(model);
  if (!def.enable_trigger) return "";
  GenOptions options = ModelGenOptions(model);
  TrgSwitchAllOn(options);
  options.ansi = true;  // the text stays in the program

  Script script{def, options};
  if (table) {
    script.vars.Set("DATABASE", table->Model().Code());
    script.vars.Set("DBMSNAME", def.dbms_name);
    if (names) {
      TrgGenTableTriggers(script, *table, kinds, *names, given);
    } else {
      // The temporary names live until the call returns.
      TrgGenTableTriggers(script, *table, kinds, TrgNames(def, model), given);
    }
  } else {
    TrgInlineTemplate(script, given.text.value_or(""));
  }
  return script.bytes;
}

std::vector<TrgSummary> TrgTriggersOf(const DictTable& table, const TrgNames& names) {
  // Follows the model's options as they are, whereas TrgGenerateText switches every constraint on.
  const TrgContext context = TrgContextOf(table);
  std::vector<TrgSummary> triggers;
  for (const TrgKind& kind : kTrgKinds) {
    if (kind.is_procedure || !TrgIsGenerated(context, table, kind)) continue;
    TextVars vars;
    const std::string name = SetVars(vars, context.def, table, kind, names);
    const bool own = TrgTableTriggerFind(context.def.triggers, kind.item, table) != nullptr;
    // The pointer stays valid after the return, since kTrgKinds has static storage.
    if (!name.empty()) triggers.push_back({&kind, name, own});
  }
  return triggers;
}
