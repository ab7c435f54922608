#include "dbms/trg/trigger_text.h"

#include "dbms/def/model_dbms.h"
#include "dbms/gen/script_template.h"
#include "dbms/trg/interpreter.h"
#include "dbms/trg/template_vars.h"
#include "foundation/text.h"

namespace {

std::string_view NameVariable(const TrgKind& kind) {
  return kind.is_procedure ? "PROC" : "TRIGGER";
}

std::string TextOf(const DbmsDef& def, const DictTable& table, const TrgKind& kind) {
  const TrgTableTrigger* own = TrgTableTriggerFind(def.triggers, kind.item, table);
  return own ? own->text : TrgItemCurrentTextByName(def.triggers, kind.item);
}

std::string NameTemplateOf(const DbmsDef& def, const DictTable& table, const TrgKind& kind) {
  const TrgTableTrigger* own = TrgTableTriggerFind(def.triggers, kind.item, table);
  return own ? own->name : TrgItemCurrentTextByName(def.triggers, kind.name_item);
}

// Sets the variables of the table and of the kind, among them the name that it returns.
std::string SetVars(TextVars& vars, const DbmsDef& def, const DictTable& table, const TrgKind& kind,
                    const std::optional<std::string>& given_name = {}) {
  TrgSetTableVars(vars, def, table);
  vars.Set("TRGTYPE", kind.event);
  const std::string name =
      StrTruncate(StrExpandVars(given_name.value_or(NameTemplateOf(def, table, kind)), vars),
                  kind.is_procedure ? def.max_proc_length : def.max_trigger_length);
  vars.Set(NameVariable(kind), name);
  TrgSetTableSqlName(vars, def, table);
  return name;
}

// A trigger may call its procedure by name, even where that is not written with it.
void SetProcedureName(TextVars& vars, const DbmsDef& def, const DictTable& table,
                      const TrgKind& trigger) {
  for (const TrgKind& kind : kTrgKinds) {
    if (kind.is_procedure && kind.event == trigger.event) SetVars(vars, def, table, kind);
  }
}

void WriteOne(Script& script, const DictTable& table, const TrgKind& kind,
              const TrgOverride& given) {
  const DbmsDef& def = script.def;
  if (def.enable_proc && !kind.is_procedure) SetProcedureName(script.vars, def, table, kind);
  const std::string text = given.text.value_or(TextOf(def, table, kind));
  if (SetVars(script.vars, def, table, kind, given.name).empty() || text.empty()) return;

  const bool is_template = text == TrgItemCurrentTextByName(def.triggers, kind.item);
  ScriptIndentSet(script, 0);
  TrgExpandTemplate(script, table.Model(), &table, text,
                    is_template ? UnknownVars::kDrop : UnknownVars::kKeep);
  ScriptWriteEmptyLine(script);
}

void DropOne(Script& script, const DictTable& table, const TrgKind& kind,
             std::string_view statement) {
  if (TextOf(script.def, table, kind).empty() ||
      SetVars(script.vars, script.def, table, kind).empty()) {
    return;
  }
  ScriptIndentSet(script, 0);
  ScriptExpandTemplateEnd(script, statement);
}

}  // namespace

void TrgGenTableTriggers(Script& script, const DictTable& table, Flags<TrgScope> kinds,
                         const TrgOverride& given) {
  for (const TrgKind& kind : kTrgKinds) {
    if (kinds.Has(kind.flag) && TrgIsGenerated({script.def, script.options}, table, kind)) {
      WriteOne(script, table, kind, given);
    }
  }
}

void TrgDropTableTriggers(Script& script, const DictTable& table) {
  const DbmsDef& def = script.def;
  for (const TrgKind& kind : kTrgKinds) {
    if (kind.is_procedure && def.enable_proc) DropOne(script, table, kind, def.drop_proc);
  }
  for (const TrgKind& kind : kTrgKinds) {
    if (!kind.is_procedure) DropOne(script, table, kind, def.drop_trigger);
  }
}

std::string TrgGenerateText(ModelRecord& model, const DictTable* table, Flags<TrgScope> kinds,
                            const TrgOverride& given) {
  const DbmsDef& def = ModelDbmsDef(model);
  if (!def.enable_trigger) return "";
  GenOptions options = ModelGenOptions(model);
  TrgSwitchAllOn(options);
  options.ansi = true;  // the text stays in the program

  Script script{def, options};
  if (table) {
    script.vars.Set("DATABASE", table->Model().Code());
    script.vars.Set("DBMSNAME", def.dbms_name);
    TrgGenTableTriggers(script, *table, kinds, given);
  } else {
    TrgInlineTemplate(script, given.text.value_or(""));
  }
  return script.bytes;
}

std::vector<TrgSummary> TrgTriggersOf(const DictTable& table) {
  const TrgContext context = TrgContextOf(table);
  std::vector<TrgSummary> triggers;
  for (const TrgKind& kind : kTrgKinds) {
    if (kind.is_procedure || !TrgIsGenerated(context, table, kind)) continue;
    TextVars vars;
    const std::string name = SetVars(vars, context.def, table, kind);
    const bool own = TrgTableTriggerFind(context.def.triggers, kind.item, table) != nullptr;
    if (!name.empty()) triggers.push_back({&kind, name, own});
  }
  return triggers;
}
