// The step of the export's attribute usages: the columns of the tables, the joins of the
// references, and at the end the unique codes and names of every table's columns.
#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cdm/erx/steps.h"
#include "foundation/flat_table.h"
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

// Slots in one block, open to the next free one. An export has a usage for every attribute of
// every entity, hundreds of thousands of them: a node for each would spread them over the heap,
// and finding one would cost a miss of the cache for the bucket, the node and its key. A slot's
// home is the entity's, spread over the table by every bit of its id, and after it what tells the
// usages of an entity apart: the rows of an entity, which mostly follow one another, then meet
// slots side by side.
template <typename Slot>
class OpenSlots {
 public:
  // The slot of the entity that `matches`, or the free one where it would go; `within` tells the
  // entity's slots apart. Room is made first for one more.
  template <typename Matches>
  Slot& ForAdding(int32_t entity_id, uint32_t within, Matches matches) {
    if (2 * (count_ + 1) > slots_.size()) {
      FlatSlotsGrow(
          slots_, shift_, [](const Slot& slot) { return slot.Taken(); },
          [this](const Slot& slot) {
            return PlaceOf(slot.EntityId(), slot.Within(), [](const Slot&) { return false; });
          });
    }
    return slots_[PlaceOf(entity_id, within, matches)];
  }
  // Counts the slot that ForAdding gave as taken.
  void Added() { ++count_; }

  template <typename Matches>
  const Slot* Find(int32_t entity_id, uint32_t within, Matches matches) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[PlaceOf(entity_id, within, matches)];
    return slot.Taken() ? &slot : nullptr;
  }

 private:
  template <typename Matches>
  size_t PlaceOf(int32_t entity_id, uint32_t within, Matches matches) const {
    const size_t mask = slots_.size() - 1;
    const uint64_t entity = static_cast<uint32_t>(entity_id) * uint64_t{0x9E3779B97F4A7C15};
    size_t place = ((entity >> shift_) + within) & mask;
    while (slots_[place].Taken() && !matches(slots_[place])) place = (place + 1) & mask;
    return place;
  }

  std::vector<Slot> slots_;  // a power of two of them, at most half of them taken
  int shift_ = 64;           // that leaves the bits of a slot's place
  size_t count_ = 0;
};

// The first column of each usage, found without walking the attribute lists.
class UsageIndex {
 public:
  void Add(const ErxAttrEntry& entry) {
    Keep(by_attribute_, {entry.entity_id, entry.attribute_id, 0}, entry.column);
    // The joins look for the usages of a relationship only.
    if (IsRelationship(entry.relationship_id)) {
      Keep(by_relationship_, {entry.entity_id, entry.attribute_id, entry.relationship_id},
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
  // Free while it has no column.
  struct Slot {
    bool Taken() const { return column != Handle<DictColumn>(); }
    int32_t EntityId() const { return key.entity_id; }
    uint32_t Within() const { return WithinOf(key); }

    UsageKey key;
    Handle<DictColumn> column;
  };
  using Slots = OpenSlots<Slot>;

  // The attributes of an entity mostly have ids that follow one another.
  static uint32_t WithinOf(const UsageKey& key) {
    return static_cast<uint32_t>(key.attribute_id) + static_cast<uint32_t>(key.relationship_id);
  }

  // The first column of a usage keeps it.
  static void Keep(Slots& slots, const UsageKey& key, Handle<DictColumn> column) {
    Slot& slot = slots.ForAdding(key.entity_id, WithinOf(key),
                                 [&](const Slot& other) { return other.key == key; });
    if (slot.Taken()) return;
    slot = {key, column};
    slots.Added();
  }
  static DictColumn* Get(const Slots& slots, const UsageKey& key) {
    const Slot* found =
        slots.Find(key.entity_id, WithinOf(key), [&](const Slot& slot) { return slot.key == key; });
    return found ? found->column.Get() : nullptr;
  }

  Slots by_attribute_;
  Slots by_relationship_;
};

// The column of each name in each entity's table, so that a name that comes twice makes one
// column. A slot keeps the place of the first usage of its name in the entity's list, which
// holds the name.
class ColumnsByName {
 public:
  // Null when the entity has no column of the name yet.
  DictColumn* Find(const ErxEntityEntry& entity, int32_t entity_id, std::string_view name) const {
    const uint32_t hash = HashOf(name);
    const Slot* found =
        slots_.Find(entity_id, Within(hash), Matching{entity, entity_id, name, hash});
    return found ? found->column.Get() : nullptr;
  }

  // The column of the usage that the entity's list is about to take at its end: the name's
  // column from now on.
  void Add(const ErxEntityEntry& entity, int32_t entity_id, std::string_view name,
           DictColumn& column) {
    const uint32_t hash = HashOf(name);
    Slot& slot = slots_.ForAdding(entity_id, Within(hash), Matching{entity, entity_id, name, hash});
    if (slot.Taken()) {
      slot.column = &column;
      return;
    }
    slot = {hash, entity_id, static_cast<uint32_t>(entity.attributes.size()), &column};
    slots_.Added();
  }

 private:
  struct Slot {
    bool Taken() const { return column != Handle<DictColumn>(); }
    int32_t EntityId() const { return entity_id; }
    uint32_t Within() const { return ColumnsByName::Within(hash); }

    uint32_t hash = 0;  // of the name
    int32_t entity_id = 0;
    uint32_t usage = 0;  // in the entity's list
    Handle<DictColumn> column;
  };

  static uint32_t HashOf(std::string_view name) {
    return static_cast<uint32_t>(std::hash<std::string_view>()(name));
  }
  // An entity has a few dozen names at most, as a rule.
  static uint32_t Within(uint32_t hash) { return hash & 63; }

  struct Matching {
    bool operator()(const Slot& slot) const {
      return slot.hash == hash && slot.entity_id == entity_id &&
             entity.attributes[slot.usage].column_name == name;
    }

    const ErxEntityEntry& entity;
    int32_t entity_id;
    std::string_view name;
    uint32_t hash;
  };

  OpenSlots<Slot> slots_;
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
  ColumnsByName named;
  // The ids of every row, which the joins read once every usage has its column.
  std::vector<UsageKey> joins;
  // The rows of an entity mostly follow one another: its table is found once a run.
  std::optional<int32_t> last_entity_id;
  ErxEntityEntry* entity = nullptr;
  DictTable* table = nullptr;
  while (rows.Next()) {
    const int32_t entity_id = rows.Long(L::kEntityId);
    joins.push_back({entity_id, rows.Long(L::kAttributeId), rows.Long(L::kRelationshipId)});
    if (entity_id != last_entity_id) {
      last_entity_id = entity_id;
      entity = run.maps.entities.Find(ErxId(entity_id));
      table = entity ? entity->table.Get() : nullptr;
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
    DictColumn* column = named.Find(*entity, entity_id, entry.column_name);
    if (!column) {
      column = &NewColumn(run, rows, *table, entry);
      named.Add(*entity, entity_id, entry.column_name, *column);
    }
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
