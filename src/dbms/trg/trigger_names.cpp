#include "dbms/trg/trigger_names.h"

#include <algorithm>
#include <ranges>
#include <unordered_set>
#include <vector>

#include "dbms/def/dbms_def.h"
#include "dbms/trg/template_vars.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/model.h"
#include "model/physical.h"

namespace {

int IndexOf(const TrgKind& kind) { return static_cast<int>(&kind - std::begin(kTrgKinds)); }

int LengthOf(const DbmsDef& def, const TrgKind& kind) {
  return kind.is_procedure ? def.max_proc_length : def.max_trigger_length;
}

// A name of the script, of the kind `kind` for the table that is `place`th in the model.
struct Named {
  const DictTable* table;
  int place;
  const TrgKind* kind;
  std::string name;
  std::string key;
  bool is_own = false;  // the table's own trigger's, which the designer named
};

// Triggers and procedures are named apart. A DBMS that folds the case of names can take two that
// differ only in it for one.
std::string KeyOf(const TrgKind& kind, std::string_view name) {
  return (kind.is_procedure ? "P" : "T") + StrUpper(name);
}

// Besides those of the table, a name template may refer to what a script sets at its start.
void SetRunVars(TextVars& vars, const DbmsDef& def, const ModelRecord& model) {
  vars.Set("DATABASE", ModelGetRoot(model).Code());
  vars.Set("DBMSNAME", def.dbms_name);
}

// With the table's variables set.
std::string ExpandName(TextVars& vars, const DbmsDef& def, const TrgKind& kind,
                       std::string_view name_template) {
  vars.Set("TRGTYPE", kind.event);
  return StrTruncate(StrExpandVars(name_template, vars), LengthOf(def, kind));
}

// The templates of the kinds, looked up once for all tables.
struct KindTemplates {
  std::string text;
  std::string name;
};

std::vector<Named> NamesOfModel(const DbmsDef& def, const ModelRecord& model) {
  std::vector<KindTemplates> templates;
  for (const TrgKind& kind : kTrgKinds) {
    templates.push_back({TrgItemCurrentTextByName(def.triggers, kind.item),
                         TrgItemCurrentTextByName(def.triggers, kind.name_item)});
  }
  const bool has_own_triggers = !def.triggers.table_triggers.empty();
  TextVars vars(MessageVars::kProgramOnly);
  SetRunVars(vars, def, model);
  std::vector<Named> names;
  for (int place = 0; const DictTable* table : TablesOf(model)) {
    TrgSetTableVars(vars, def, *table);
    for (const TrgKind& kind : kTrgKinds) {
      if (kind.is_procedure && !def.enable_proc) continue;
      const TrgTableTrigger* own =
          has_own_triggers ? TrgTableTriggerFind(def.triggers, kind.item, *table) : nullptr;
      const KindTemplates& usual = templates[IndexOf(kind)];
      if ((own ? own->text : usual.text).empty()) continue;
      std::string name = ExpandName(vars, def, kind, own ? own->name : usual.name);
      if (name.empty()) continue;
      std::string key = KeyOf(kind, name);
      names.push_back({table, place, &kind, std::move(name), std::move(key), own != nullptr});
    }
    ++place;
  }
  return names;
}

// A script writes the user-defined procedures, which are the designer's, under their codes.
std::unordered_set<std::string> UserProcedureKeys(const DbmsDef& def, const ModelRecord& model) {
  std::unordered_set<std::string> keys;
  if (!def.enable_proc) return keys;
  for (const DictProcedure* procedure : ModelListOfClass<DictProcedure>(model)) {
    if (procedure->text.empty() || (procedure->is_function && !def.enable_func)) continue;
    keys.insert("P" + StrUpper(procedure->Code()));
  }
  return keys;
}

// The designer's names first; then in the order of the tables' codes as a script lists them, and
// else of the model and the kinds.
bool ComesFirst(const Named& a, const Named& b) {
  if (a.is_own != b.is_own) return a.is_own;
  const int order = StrCollate(StrUpper(a.table->Code()), StrUpper(b.table->Code()), Case::kExact);
  if (order != 0) return order < 0;
  return a.place != b.place ? a.place < b.place : IndexOf(*a.kind) < IndexOf(*b.kind);
}

}  // namespace

std::string TrgTextOf(const DbmsDef& def, const DictTable& table, const TrgKind& kind) {
  const TrgTableTrigger* own = TrgTableTriggerFind(def.triggers, kind.item, table);
  return own ? own->text : TrgItemCurrentTextByName(def.triggers, kind.item);
}

std::string TrgNameTemplateOf(const DbmsDef& def, const DictTable& table, const TrgKind& kind) {
  const TrgTableTrigger* own = TrgTableTriggerFind(def.triggers, kind.item, table);
  return own ? own->name : TrgItemCurrentTextByName(def.triggers, kind.name_item);
}

std::string TrgExpandName(TextVars& vars, const DbmsDef& def, const DictTable& table,
                          const TrgKind& kind, std::string_view name_template) {
  TrgSetTableVars(vars, def, table);
  return ExpandName(vars, def, kind, name_template);
}

TrgNames::TrgNames(const DbmsDef& def, const ModelRecord& model) {
  const std::vector<Named> names = NamesOfModel(def, ModelGetRoot(model));
  const std::unordered_set<std::string> reserved = UserProcedureKeys(def, ModelGetRoot(model));
  const auto is_reserved = [&reserved](std::string_view key) {
    return !reserved.empty() && reserved.contains(std::string(key));
  };
  // Each name's first holder, and the others that have it as well.
  std::unordered_map<std::string_view, const Named*> first_of;
  first_of.reserve(names.size());
  std::unordered_map<const Named*, std::vector<const Named*>> sharers;
  for (const Named& named : names) {
    const auto [first, is_new] = first_of.try_emplace(named.key, &named);
    if (!is_new) {
      sharers[first->second].push_back(&named);
    } else if (is_reserved(named.key)) {
      sharers.try_emplace(&named);
    }
  }
  if (sharers.empty()) return;

  std::vector<std::vector<const Named*>> shared;
  for (auto& [first, others] : sharers) {
    shared.push_back({first});
    shared.back().insert(shared.back().end(), others.begin(), others.end());
  }
  // Numbers go first to the name that comes first, so that they are the same in every run.
  const auto first = [](const Named* a, const Named* b) { return ComesFirst(*a, *b); };
  for (std::vector<const Named*>& group : shared) std::ranges::sort(group, first);
  std::ranges::sort(shared, first, [](const auto& group) { return group.front(); });

  std::unordered_set<std::string> numbered;
  for (const std::vector<const Named*>& group : shared) {
    int number = 2;
    const int keeping = is_reserved(group.front()->key) ? 0 : 1;
    for (const Named* named : group | std::views::drop(keeping)) {
      std::string name, key;
      do {
        name = ObjNumberedText(named->name, number++, LengthOf(def, *named->kind));
        key = KeyOf(*named->kind, name);
      } while (first_of.contains(key) || is_reserved(key) || !numbered.insert(key).second);
      renamed_[named->table][IndexOf(*named->kind)] = std::move(name);
    }
  }
}

const std::string* TrgNames::Renamed(const DictTable& table, const TrgKind& kind) const {
  const auto found = renamed_.find(&table);
  if (found == renamed_.end()) return nullptr;
  const std::string& name = found->second[IndexOf(kind)];
  return name.empty() ? nullptr : &name;
}

std::string TrgNameOf(const TrgNames& names, const DbmsDef& def, const DictTable& table,
                      const TrgKind& kind) {
  if (TrgTextOf(def, table, kind).empty()) return "";
  if (const std::string* renamed = names.Renamed(table, kind)) return *renamed;
  TextVars vars(MessageVars::kProgramOnly);
  SetRunVars(vars, def, table.Model());
  return TrgExpandName(vars, def, table, kind, TrgNameTemplateOf(def, table, kind));
}
