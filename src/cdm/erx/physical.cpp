// The steps of the physical properties of tables, indexes and keys: their option texts, and the
// codes, flags and rules that some properties carry.
#include <unordered_map>

#include "cdm/erx/keys.h"
#include "cdm/erx/steps.h"
#include "foundation/text.h"
#include "model/business_rules.h"
#include "model/naming.h"

namespace {

// Value texts of both kinds of rows are cut to this many characters.
constexpr int kMaxValue = 255;
constexpr int kQueryRuleFlag = 64;
constexpr char kKeySegment[] = "using index\r\n{\r\n   storage ";
constexpr char kIndexClosing[] = ")\r\n}";

// The tablespaces or storages of the model by the ids of the export, the first of an id kept.
template <typename T>
std::unordered_map<int32_t, T*> ById(const ModelRecord& model) {
  // The map borrows its objects from the model, so it must not outlive them. Both importers build
  // it once before their loop, and a row then costs one lookup.
  std::unordered_map<int32_t, T*> objects;
  for (T* object : ModelListOfClass<T>(model)) objects.try_emplace(object->id, object);
  return objects;
}

// Null for an id that no object has; the callers then leave the option text as it is.
template <typename T>
T* Find(const std::unordered_map<int32_t, T*>& objects, int32_t id) {
  const auto found = objects.find(id);
  return found == objects.end() ? nullptr : found->second;
}

// For these targets an EP_SEG row gives a short segment text that is written at once. The grouped
// clauses are written for Oracle.
bool IsSegmentTarget(const ErxRun& run) {
  return run.IsTarget(run.keywords.sql_server) || run.IsTarget(run.keywords.sybase);
}

// The option text of one object while its run of rows is read.
struct OpenGroup {
  // Null while no group is open or while the rows name an entity without a table. Close then drops
  // whatever was gathered.
  DictObject* object = nullptr;
  // The lines that come before the storage clause, such as the tablespace.
  std::string space;
  // Begins as the opening keyword of the clause, so an unused clause is recognised by comparing
  // with that opening, not with an empty text.
  std::string storage;
};

// Makes a rule that carries the text as its server expression and hangs it on the table. With the
// prefix "QRY_", a table named Orders gets the rule QRY_Orders.
void AddQueryRule(ErxRun& run, DictTable& table, std::string_view prefix, RuleType type,
                  const std::string& text) {
  DictRule& rule = DictNewRule(run.model);
  rule.SetName(std::string(prefix) + table.Name());
  rule.SetCode(NameChkCopyCode(rule.Name()));
  rule.type = type;
  rule.flag = kQueryRuleFlag;
  rule.server_expression = text;
  DictRuleAddObject(table, rule);
  // Last, since it needs the name and the code in place. Two such rows of one table start from the
  // same name and are told apart here.
  run.unique.MakeUnique(rule, Unique::kCodeAndName);
}

// "EP_TBN", "EP_QRY" and "EP_DAT", for any target.
void ApplyTableProperty(ErxRun& run, DictTable& table,
                        const ErxTable<ErxLayoutEntPhysicalPv>& row) {
  using L = ErxLayoutEntPhysicalPv;
  const std::string& property = row.Text(L::kPropId);
  if (property == "EP_TBN") {
    // A value that names no text would leave the table without a code.
    const std::string code = NameChkCopyCode(row.CellText(L::kPropValue, kMaxNameLength));
    if (code.empty()) return;
    table.SetCode(code);
    run.unique.MakeUnique(table, Unique::kCodeAndName);
  } else if (property == "EP_QRY" || property == "EP_DAT") {
    const std::optional<std::string> text = row.CellTextIf(L::kPropValue, kMaxValue);
    // The cell may hold a number that leads to no text. No rule is made then, rather than one with
    // an empty expression.
    if (!text) return;
    if (property == "EP_QRY") {
      AddQueryRule(run, table, "QRY_", RuleType::kFormula, *text);
    } else {
      AddQueryRule(run, table, "DAT_", RuleType::kDefinition, *text);
    }
  }
}

// Gathers the Oracle options of one table over consecutive rows and writes them when the group
// closes. Rows of a table that come back after another table start a new group, whose text
// replaces the first.
class TableGroups {
 public:
  explicit TableGroups(const ErxRun& run) : opening_(run.keywords.storage) {}

  void Open(DictTable* table) {
    // The previous table must get its text before the group is overwritten.
    Close();
    group_ = {table, "", opening_};
  }
  // The cast holds because Open is the one place that sets the object, and it takes a DictTable.
  DictTable* Table() const { return static_cast<DictTable*>(group_.object); }
  OpenGroup& Group() { return group_; }

  // A table without any property line keeps its options.
  void Close() {
    if (DictTable* table = Table();
        table && (group_.storage != opening_ || !group_.space.empty())) {
      // The clause was opened with the keyword, so its closing parenthesis is added here, once.
      table->options = group_.space + group_.storage + ")";
    }
    // With the object gone, a second Close does nothing.
    group_ = {};
  }

 private:
  std::string opening_;
  OpenGroup group_;
};

// Indexes and keys: one group at a time, closed by a row of another object or of the other kind.
class IndexGroups {
 public:
  explicit IndexGroups(const ErxRun& run)
      : storage_opening_(run.keywords.storage),
        key_opening_(run.keywords.using_index),
        closes_with_storage_(run.IsTarget(run.keywords.oracle)) {}

  void Open(DictLink* object) {
    // Further rows of the same object go on filling its group; opening it again would lose the
    // lines read so far.
    if (object == group_.object) return;
    Close();
    // A row that names no index or key still ends the group before it, so later lines cannot land
    // in the wrong object.
    if (!object) return;
    // A key starts with the "using index" opening in its space text and an index with nothing;
    // Close makes the same choice when it looks for added lines.
    group_ = {object, ObjCast<DictAltKey>(object) ? key_opening_ : "", storage_opening_};
  }
  OpenGroup& Group() { return group_; }

  void Close() {
    auto* key = ObjCast<DictAltKey>(group_.object);
    auto* index = ObjCast<DictIndex>(group_.object);
    // What the space text held at the start. If neither text has grown past its opening, the
    // options stay untouched.
    const std::string& space_opening = key ? key_opening_ : std::string();
    // The segments of the other targets have their text already.
    if (closes_with_storage_ && (key || index) &&
        (group_.storage != storage_opening_ || group_.space != space_opening)) {
      const std::string text = group_.space + group_.storage + kIndexClosing;
      (key ? key->options : index->options) = text;
    }
    group_ = {};
  }

 private:
  std::string storage_opening_;
  std::string key_opening_;
  bool closes_with_storage_;
  OpenGroup group_;
};

void ApplyIndexProperty(ErxRun& run, DictLink& object, const std::string& property,
                        const std::string& value) {
  // Null for a key, so the unique and cluster properties apply to indexes alone, while a name is
  // taken for both.
  auto* index = ObjCast<DictIndex>(&object);
  if (property == "IP_NAM" && !value.empty()) {
    // An empty value never gets here, so the object keeps the name it had. The name is made unique
    // again after the change.
    ErxSetNameAndCode(object, value.substr(0, kMaxNameLength));
    run.unique.MakeUnique(object, Unique::kCodeAndName);
  } else if (property == "IP_UNQ" && index) {
    index->unique = value == "YES";
  } else if (property == "IP_CLU" && index) {
    index->cluster = true;
  }
}

}  // namespace

// Adds the line of one property to the text where it belongs: tablespace, sorting, free space and
// transaction counts to the space text, storage parameters to the storage text. A code that
// matches none of them adds nothing.
void ErxAppendPhysOption(const ErxRun& run, std::string_view code, const DictTablespace* space,
                         std::string_view value, std::string& space_text,
                         std::string& storage_text) {
  const ErxKeywords& key = run.keywords;
  const std::string line_value = std::string(value) + kCrLf;
  if (code == "PP_TSP") {
    // The line carries the code of the tablespace, not the value text. Without a tablespace no
    // line is written.
    if (space) space_text += key.tablespace + space->Code() + kCrLf;
    return;
  }
  if (code == "PP_NOS") {
    space_text += key.no_sort + kCrLf;
    return;
  }
  const std::pair<std::string_view, const std::string*> space_lines[] = {
      {"PP_PCF", &key.pct_free}, {"PP_INT", &key.ini_trans}, {"PP_MXT", &key.max_trans}};
  for (const auto& [known, keyword] : space_lines) {
    // The keyword and the value are joined as they stand, so the keyword text has to bring its own
    // blank before the value.
    if (known == code) space_text += *keyword + line_value;
  }
  if (const std::string* keyword = ErxStorageKeyword(run, code)) {
    storage_text += *keyword + line_value;
  }
}

// Reads the property rows of tables and applies those for the current target. False means that the
// export has no such section.
bool ErxImportEntityPhysProps(ErxRun& run) {
  using L = ErxLayoutEntPhysicalPv;
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  const bool oracle = run.IsTarget(run.keywords.oracle);
  const auto spaces = ById<DictTablespace>(run.model);
  const auto storages = ById<DictStorage>(run.model);
  TableGroups groups(run);
  std::optional<int32_t> group_entity;
  while (rows.Next()) {
    if (!run.IsTarget(rows.Text(L::kTargetSystem))) continue;
    const int32_t entity_id = rows.Long(L::kEntityId);
    DictTable* table = run.maps.FindTable(ErxId(entity_id));
    const std::string& property = rows.Text(L::kPropId);
    if (oracle) {
      // Compares the ids of the export, not the tables, so that an entity without a table also
      // closes the group before it, once.
      if (group_entity != entity_id) {
        groups.Open(table);
        group_entity = entity_id;
      }
      // PP_PCU is handled here because ErxAppendPhysOption has no line of its own for it; PP_NOS
      // is left out for tables.
      if (table && property == "PP_PCU") {
        groups.Group().space +=
            run.keywords.pct_used + rows.CellText(L::kPropValue, kMaxValue) + kCrLf;
      } else if (table && property != "PP_NOS") {
        const DictTablespace* space =
            property == "PP_TSP" ? Find(spaces, rows.Long(L::kPropValue)) : nullptr;
        ErxAppendPhysOption(run, property, space, rows.CellText(L::kPropValue, kMaxValue),
                            groups.Group().space, groups.Group().storage);
      }
    }
    if (!table) continue;
    ApplyTableProperty(run, *table, rows);
    if (IsSegmentTarget(run) && property == "EP_SEG") {
      if (const DictStorage* storage = Find(storages, rows.Long(L::kPropValue))) {
        table->options = "on " + storage->Code();
      }
    }
  }
  // The last group has no following row to close it.
  groups.Close();
  return true;
}

// Does for indexes and keys what ErxImportEntityPhysProps does for tables, with the id of the
// physical object in a column of its own.
bool ErxImportIndexPhysProps(ErxRun& run) {
  using L = ErxLayoutIndexPhysicalPv;
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  const bool oracle = run.IsTarget(run.keywords.oracle);
  const auto spaces = ById<DictTablespace>(run.model);
  const auto storages = ById<DictStorage>(run.model);
  IndexGroups groups(run);
  while (rows.Next()) {
    if (!run.IsTarget(rows.Text(L::kTargetSystem))) continue;
    DictTable* table = run.maps.FindTable(ErxId(rows.Long(L::kEntityId)));
    DictLink* object =
        table ? ErxFindIndexOrKey(*table, rows.Text(L::kIndexType), rows.Long(L::kIndexId))
              : nullptr;
    if (!object) run.skips.Add(L::kSection, ErxSkip::kNamesNothing);
    // The open group is left alone here, so its object can go on with the next row.
    if (!table) continue;
    groups.Open(object);
    if (!object) continue;
    const std::string& property = rows.Text(L::kPvId);
    const std::string value = rows.CellText(L::kPvValue, kMaxValue);
    ApplyIndexProperty(run, *object, property, value);
    OpenGroup& group = groups.Group();
    if (property == "EP_SEG" && IsSegmentTarget(run)) {
      if (const DictStorage* storage = Find(storages, rows.Long(L::kPvPhysObj))) {
        if (auto* key = ObjCast<DictAltKey>(object)) {
          key->options = kKeySegment + storage->Code();
        } else {
          group.space = "on " + storage->Code();
          // The cast relies on ErxFindIndexOrKey giving either a key or an index.
          static_cast<DictIndex*>(object)->options = group.space;
        }
      }
    }
    if (oracle) {
      ErxAppendPhysOption(run, property, Find(spaces, rows.Long(L::kPvPhysObj)), value, group.space,
                          group.storage);
    }
  }
  groups.Close();
  return true;
}
