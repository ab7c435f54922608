// The steps of the export's server validation rules, their lists of values, its default values
// and the rules that apply to tables.
#include <climits>

#include "cdm/erx/steps.h"
#include "foundation/text.h"
#include "model/business_rules.h"
#include "model/naming.h"

namespace {

constexpr int kRuleFlag = 64;
constexpr int kMaxValueName = 30;
constexpr int kMaxValueLabel = 80;
constexpr int kMaxServerDefault = 30;
constexpr int kMaxClientDefault = 80;

}  // namespace

// Goes through the text once from left to right, so inserted columns are not searched again. The
// match is exact in case and ignores what follows: "@VALUES" gives "%Column%S".
std::string ErxRuleTextFromErwin(std::string_view text, int max) {
  constexpr std::string_view kValue = "@VALUE";
  constexpr std::string_view kColumn = "%Column%";
  std::string converted;
  if (max <= 0) return converted;
  for (size_t at = 0; at < text.size();) {
    const bool is_value = text.substr(at, kValue.size()) == kValue;
    const std::string_view piece = is_value ? kColumn : text.substr(at, 1);
    // Stops rather than skips, so the result is a beginning of the full conversion and a
    // "%Column%" goes in whole or not at all: "a @VALUE" gives all 10 characters at a max of 10,
    // but only "a " at 9.
    if (std::ssize(converted) + std::ssize(piece) > max) break;
    converted += piece;
    at += is_value ? kValue.size() : 1;
  }
  return converted;
}

bool ErxReadValidationRules(ErxRun& run, const ErxMakeRule& make) {
  using L = ErxLayoutValidationRule;
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  while (rows.Next()) {
    if (rows.Text(L::kRuleType) != kErxServerRuleType) continue;
    ErxRuleEntry entry{.client_type = rows.Long(L::kClientType)};
    const std::string server_text =
        rows.Long(L::kServerRule) != 0 ? rows.CellTextHandle(L::kServerRule) : "";
    // A rule that fails this test still gets its map entry below, with no model rule, so later
    // steps can find it by id.
    if ((entry.client_type == 0 || entry.client_type == 1) && !server_text.empty()) {
      make({.name = rows.Text(L::kRuleName, kMaxNameLength),
            .label = rows.Text(L::kRuleName, kMaxLabelLength),
            .expression = ErxRuleTextFromErwin(server_text, INT_MAX)},
           entry);
    }
    // Comes after `make`, because the entry is moved into the map with whatever `make` wrote into
    // it.
    run.maps.rules.Add(ErxId(rows.Long(L::kRuleId)), std::move(entry));
  }
  return true;
}

bool ErxImportValidationRules(ErxRun& run) {
  return ErxReadValidationRules(run, [&run](const ErxServerRule& server, ErxRuleEntry& entry) {
    DictRule& rule = DictNewRule(run.model);
    ErxSetServerRule(run, rule, server);
    rule.flag = kRuleFlag;
    // ErxImportTableConstraints reaches the model's rule through this link.
    entry.rule = &rule;
  });
}

// Needs the entries of the rule map, so it runs after the validation rules. Rows "A","Active" and
// "B","Closed" of one rule give "A\tActive\r\nB\tClosed".
bool ErxImportValidValues(ErxRun& run) {
  using L = ErxLayoutValidValues;
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  while (rows.Next()) {
    ErxRuleEntry* entry = run.maps.rules.Find(ErxId(rows.Long(L::kRuleId)));
    if (rows.Text(L::kRuleType) != kErxServerRuleType || !entry) continue;
    std::string label = rows.Text(L::kValueDisp, kMaxValueLabel);
    // Without a display text the value itself is the label, looked up in ERW_TEXT when the field
    // holds a number.
    if (label.empty()) label = rows.CellText(L::kValue, kMaxValueLabel);
    if (!entry->values.empty()) entry->values += kCrLf;
    // Tabs and line breaks separate the parts of the list, so those within a label become blanks.
    entry->values +=
        rows.Text(L::kValueName, kMaxValueName) + '\t' + StrReplaceChars(label, "\t\r\n", ' ');
  }
  return true;
}

bool ErxImportDefaults(ErxRun& run) {
  using L = ErxLayoutDefault;
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  while (rows.Next()) {
    if (rows.Text(L::kDefaultType) != "DEFVAL") continue;
    // A number that names no text gives an empty value here; the default is still added under its
    // id.
    run.maps.defaults.Add(ErxId(rows.Long(L::kDefaultId)),
                          {.server_value = rows.CellText(L::kServerValue, kMaxServerDefault),
                           .client_value = rows.CellText(L::kClientValue, kMaxClientDefault)});
  }
  return true;
}

bool ErxReadTableConstraints(
    ErxRun& run, const std::function<void(const ErxRuleEntry* rule, int32_t entity_id)>& take) {
  using L = ErxLayoutTableConstraint;
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  while (rows.Next()) {
    if (!run.IsTarget(rows.Text(L::kTargetServer)) ||
        rows.Text(L::kRuleType) != kErxServerRuleType) {
      continue;
    }
    // The entry is null when the rule map lacks the id, so `take` must check it.
    take(run.maps.rules.Find(ErxId(rows.Long(L::kRuleId))), rows.Long(L::kEntityId));
  }
  return true;
}

bool ErxImportTableConstraints(ErxRun& run) {
  return ErxReadTableConstraints(run, [&run](const ErxRuleEntry* entry, int32_t entity_id) {
    // Null for an unknown rule id, and also for an entry whose rule had no server text or another
    // client type.
    DictRule* rule = entry ? entry->rule.Get() : nullptr;
    DictTable* table = run.maps.FindTable(ErxId(entity_id));
    if (rule && table) DictRuleAddObject(*table, *rule);
  });
}
