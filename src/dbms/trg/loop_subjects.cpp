#include "dbms/trg/loop_subjects.h"

#include "foundation/text.h"

namespace {

using Column = const DictColumn&;
using Reference = const DictReference&;
using enum TrgDirection;
using enum RefRule;

struct ColumnKind {
  std::string_view name;
  bool (*includes)(Column);
};

constexpr ColumnKind kColumnKinds[] = {
    {"ALLCOL", [](Column) { return true; }},
    {"PKCOLN", [](Column c) { return c.primary; }},
    {"FKCOLN", [](Column c) { return c.foreign; }},
    {"NMFCOL", [](Column c) { return c.checks.cannot_modify; }},
    {"INCOLN", [](Column c) { return c.primary || c.foreign || c.checks.cannot_modify; }},
};

struct Condition {
  std::string_view name;
  TrgDirection direction;
  bool (*holds)(Reference);
};

constexpr Condition kConditions[] = {
    {"FKNULL", kToParents, [](Reference r) { return !r.mandatory; }},
    {"FKNOTNULL", kToParents, [](Reference r) { return r.mandatory; }},
    {"FKCANTCHG", kToParents, [](Reference r) { return !r.change_parent_allowed; }},
    {"UPDATE RESTRICT", kToChildren, [](Reference r) { return r.update_rule == kRestrict; }},
    {"UPDATE CASCADE", kToChildren, [](Reference r) { return r.update_rule == kCascade; }},
    {"DELETE RESTRICT", kToChildren, [](Reference r) { return r.delete_rule == kRestrict; }},
    {"DELETE CASCADE", kToChildren, [](Reference r) { return r.delete_rule == kCascade; }},
    {"DELETE SETNULL", kToChildren, [](Reference r) { return r.delete_rule == kSetNull; }},
};

template <typename Entry, size_t kCount>
const Entry* FindByName(const Entry (&entries)[kCount], std::string_view name) {
  for (const Entry& entry : entries) {
    if (StrIEqual(entry.name, name)) return &entry;
  }
  return nullptr;
}

bool Meets(Reference reference, const DictTable& table, const Condition& condition) {
  const DictTable& end = condition.direction == kToParents ? reference.Child() : reference.Parent();
  return &end == &table && condition.holds(reference);
}

}  // namespace

bool TrgIsColumnKind(std::string_view kind) { return FindByName(kColumnKinds, kind) != nullptr; }

PtrList<DictColumn> TrgColumnsOfKind(const DictTable& table, std::string_view kind) {
  PtrList<DictColumn> columns = ColumnsOf(table);
  if (kind.empty()) return columns;
  const ColumnKind* known = FindByName(kColumnKinds, kind);
  std::erase_if(columns, [&](DictColumn* column) { return !known || !known->includes(*column); });
  return columns;
}

std::optional<PtrList<DictReference>> TrgReferencesWhere(const DictTable& table,
                                                         TrgDirection direction,
                                                         std::string_view condition) {
  const Condition* known = FindByName(kConditions, condition);
  if (!known && !condition.empty()) return std::nullopt;

  PtrList<DictReference> references =
      direction == kToParents ? ReferencesToParents(table) : ReferencesToChildren(table);
  std::erase_if(references, [&](const DictReference* reference) {
    return JoinsOf(*reference).empty() || (known && !Meets(*reference, table, *known));
  });
  return references;
}
