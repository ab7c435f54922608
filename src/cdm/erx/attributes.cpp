// The step of the export's attribute usages: the columns of the tables, the joins of the
// references, and at the end the unique codes and names of every table's columns.
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "cdm/erx/steps.h"
#include "foundation/text.h"
#include "model/business_rules.h"
#include "model/naming.h"

namespace {

constexpr int kMaxAttributeName = 255;

struct UsageKey {
  int32_t entity_id = 0;
  int32_t attribute_id = 0;
  int32_t relationship_id = 0;
  bool operator==(const UsageKey&) const = default;
};

struct UsageKeyHash {
  size_t operator()(const UsageKey& key) const {
    const uint64_t ids = (static_cast<uint64_t>(static_cast<uint32_t>(key.entity_id)) << 32) |
                         static_cast<uint32_t>(key.attribute_id);
    return std::hash<uint64_t>()(ids) ^ (std::hash<int32_t>()(key.relationship_id) * 31);
  }
};

// The first column of each usage, found without walking the attribute lists.
class UsageIndex {
 public:
  void Add(const ErxAttrEntry& entry) {
    by_attribute_.try_emplace({entry.entity_id, entry.attribute_id, 0}, entry.column);
    // The joins look for the usages of a relationship only.
    if (IsRelationship(entry.relationship_id)) {
      by_relationship_.try_emplace({entry.entity_id, entry.attribute_id, entry.relationship_id},
                                   entry.column);
    }
  }
  static bool IsRelationship(int32_t relationship_id) {
    return relationship_id != 0 && relationship_id != -1;
  }
  DictColumn* Find(int32_t entity_id, int32_t attribute_id) const {
    return Get(by_attribute_, {entity_id, attribute_id, 0});
  }
  DictColumn* Find(int32_t entity_id, int32_t attribute_id, int32_t relationship_id) const {
    return Get(by_relationship_, {entity_id, attribute_id, relationship_id});
  }

 private:
  using Map = std::unordered_map<UsageKey, Handle<DictColumn>, UsageKeyHash>;
  static DictColumn* Get(const Map& map, const UsageKey& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second.Get();
  }
  Map by_attribute_;
  Map by_relationship_;
};

void TakeDomain(const ErxDomainEntry& entry, DictColumn& column) {
  if (!entry.data_type.empty()) {
    column.data_type = entry.data_type;
    column.length = entry.length;
    column.precision = entry.precision;
  }
  column.mandatory = entry.mandatory;
  if (DictDomain* domain = entry.domain.Get()) column.domain = domain;
  if (entry.default_entry) column.checks.default_value = entry.default_entry->server_value;
  if (entry.rule) {
    column.checks.values = entry.rule->values;
    if (DictRule* rule = entry.rule->rule.Get()) DictRuleAddObject(column, *rule);
  }
}

DictColumn& NewColumn(ErxRun& run, const ErxTable<ErxLayoutEau>& row, DictTable& table,
                      const ErxAttrEntry& entry) {
  using L = ErxLayoutEau;
  DictColumn& column = DictNewColumn(table);
  column.id = entry.attribute_id;
  column.description = row.CellTextHandle(L::kDefinition);
  column.annotation = row.CellTextHandle(L::kNote);
  const std::string_view name = entry.column_name;
  column.label = name.substr(0, kMaxLabelLength);
  column.SetName(NameChkCopyName(name.substr(0, kMaxNameLength)));
  const ErxDomainEntry* domain = run.maps.domains.Find(ErxId(row.Long(L::kDomainId)));
  if (domain && !domain->column_name.empty()) {
    column.SetCode(
        NameChkCopyCode(std::string_view(domain->column_name).substr(0, kMaxNameLength)));
  } else {
    column.SetCode(NameChkCopyCode(column.Name()));
  }
  if (domain) {
    TakeDomain(*domain, column);
    ErxPbApplyAttributes(run, *domain, column, column.checks);
  }
  const std::string& attribute_type = row.Text(L::kAttributeType);
  if (attribute_type == "AT_PK" || attribute_type == "AT_PKG") {
    column.primary = true;
    column.mandatory = true;
  }
  const std::string& relationship_type = row.Text(L::kRelationshipType);
  if (relationship_type == "RT_SC" || relationship_type == "RT_ID" ||
      relationship_type == "RT_NI") {
    column.foreign = true;
  }
  return column;
}

// The codes and names of one table's columns, as many times as each stands there.
class ColumnTexts {
 public:
  explicit ColumnTexts(const DictTable& table) {
    for (const DictColumn* column : ColumnsOf(table)) {
      ++codes_[column->Code()];
      ++names_[StrUpper(column->Name())];
    }
  }

  // True when it changed something.
  bool MakeUnique(DictColumn& column, Unique what) {
    bool changed = MakeTextUnique(column, ObjText::kCode, codes_,
                                  [](std::string_view text) { return std::string(text); });
    if (what == Unique::kCodeAndName) {
      changed |= MakeTextUnique(column, ObjText::kName, names_, StrUpper);
    }
    return changed;
  }

 private:
  using Counts = std::unordered_map<std::string, int>;

  // The last number of a text is remembered, as in unique.h.
  template <typename Key>
  bool MakeTextUnique(DictColumn& column, ObjText which, Counts& counts, Key key) {
    const std::string text = column.Text(which);
    if (counts[key(text)] <= 1) return false;
    int& number = last_numbers_[(which == ObjText::kName ? "N" : "C") + key(text)];
    std::string candidate;
    do {
      number = std::max(number, 1) + 1;
      candidate = ObjNumberedText(text, number, kMaxNameLength);
    } while (counts[key(candidate)] != 0);
    --counts[key(text)];
    ++counts[key(candidate)];
    column.SetText(which, candidate);
    return true;
  }

  Counts codes_;
  Counts names_;
  Counts last_numbers_;
};

// Whether two columns of a table have the same code, or names that differ only in case and
// accents: only then may a column need a number. The lists keep their room from table to table.
class TwinCheck {
 public:
  bool HasTwins(const DictTable& table) {
    codes_.clear();
    names_.clear();
    for (const DictColumn* column : ColumnsOf(table)) {
      codes_.push_back(column->Code());
      names_.push_back(StrUpper(column->Name()));
    }
    return HasTwice(codes_) || HasTwice(names_);
  }

 private:
  template <typename Text>
  static bool HasTwice(std::vector<Text>& texts) {
    std::ranges::sort(texts);
    return std::ranges::adjacent_find(texts) != texts.end();
  }

  std::vector<std::string_view> codes_;
  std::vector<std::string> names_;
};

}  // namespace

bool ErxImportAttributes(ErxRun& run) {
  using L = ErxLayoutEau;
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  UsageIndex usages;
  // The column of each name in each table, so that a name that comes twice makes one column.
  std::unordered_map<uint32_t, std::unordered_map<std::string, Handle<DictColumn>>> named;
  // The ids of every row, which the joins read once every usage has its column.
  std::vector<UsageKey> joins;
  // The rows of an entity mostly follow one another: its table and names are found once a run.
  std::optional<int32_t> last_entity_id;
  ErxEntityEntry* entity = nullptr;
  DictTable* table = nullptr;
  std::unordered_map<std::string, Handle<DictColumn>>* names = nullptr;
  while (rows.Next()) {
    const int32_t entity_id = rows.Long(L::kEntityId);
    joins.push_back({entity_id, rows.Long(L::kAttributeId), rows.Long(L::kRelationshipId)});
    if (entity_id != last_entity_id) {
      last_entity_id = entity_id;
      entity = run.maps.entities.Find(ErxId(entity_id));
      table = entity ? entity->table.Get() : nullptr;
      names = table ? &named[ErxId(entity_id)] : nullptr;
    }
    if (!table) {
      run.skips.Add(L::kSection, ErxSkip::kNamesNothing);
      continue;
    }
    ErxAttrEntry entry{.entity_id = entity_id,
                       .attribute_id = rows.Long(L::kAttributeId),
                       .relationship_id = rows.Long(L::kRelationshipId),
                       .column_name = rows.Text(L::kRoleName, kMaxAttributeName),
                       .base_name = rows.Text(L::kBaseName, kMaxAttributeName)};
    if (entry.column_name.empty()) entry.column_name = entry.base_name;
    Handle<DictColumn>& column = (*names)[entry.column_name];
    if (!column) column = &NewColumn(run, rows, *table, entry);
    entry.column = column;
    usages.Add(entry);
    entity->attributes.push_back(std::move(entry));
  }

  for (const auto [entity_id, attribute_id, relationship_id] : joins) {
    if (!UsageIndex::IsRelationship(relationship_id) || attribute_id == 0 || entity_id == 0) {
      continue;
    }
    DictReference* reference = run.maps.FindReference(ErxId(relationship_id));
    if (!reference) continue;
    DictTable* first = &reference->Parent();
    DictTable* second = &reference->Child();
    if (first->id == entity_id) std::swap(first, second);
    if (!run.maps.FindTable(ErxId(first->id)) || !run.maps.FindTable(ErxId(second->id))) continue;
    DictColumn* first_column = usages.Find(first->id, attribute_id);
    DictColumn* second_column = usages.Find(second->id, attribute_id, relationship_id);
    if (first_column && second_column) {
      DictNewJoin(*reference, DictNewColumnPair(*first_column, *second_column));
    }
  }
  return true;
}

void ErxFinishColumns(ModelRecord& model) {
  ErxRestoreIds(model);
  TwinCheck twins;
  for (const DictTable* table : TablesOf(model)) {
    if (!twins.HasTwins(*table)) continue;
    ColumnTexts texts(*table);
    for (DictColumn* column : ColumnsOf(*table)) texts.MakeUnique(*column, Unique::kCodeAndName);
  }
}

void ErxMakeColumnCodeUnique(DictColumn& column, bool also_name) {
  ColumnTexts(column.Table()).MakeUnique(column, also_name ? Unique::kCodeAndName : Unique::kCode);
}
