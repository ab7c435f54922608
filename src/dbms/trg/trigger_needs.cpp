/*
 * Decides which triggers and procedures a table needs, from the generation options, the template
 * texts of the DBMS and the table's references. A constraint counts only when its option is on and
 * its item has a text, so emptying a template has the same effect as switching it off.
 * TrgIsGenerated gives the final answer for a kind, putting the DBMS's abilities first, then a
 * table trigger marked to be written always, then the kind's own test.
 */
#include "dbms/trg/trigger_needs.h"

#include <algorithm>

#include "dbms/def/model_dbms.h"
#include "model/physical.h"

namespace {

constexpr std::string_view kDeclarationPrefix = "Decl";

// Ties a template item to the option that switches it. The option is a pointer to member, so one
// table serves any GenOptions.
struct Constraint {
  std::string_view item;
  bool GenOptions::*option;
};

constexpr Constraint kInsertParentExists{"InsertChildParentExist", &GenOptions::parent_must_exist};
constexpr Constraint kUpdateParentExists{"UpdateChildParentExist", &GenOptions::parent_must_exist};
constexpr Constraint kSameParent{"UpdateChildChangeParent", &GenOptions::cannot_change_parent};
constexpr Constraint kSameColumn{"UpdateChangeColumn", &GenOptions::column_not_modifiable};
constexpr Constraint kUpdateRestrict{"UpdateParentRestrict", &GenOptions::update_restrict};
constexpr Constraint kUpdateCascade{"UpdateParentCascade", &GenOptions::update_cascade};
constexpr Constraint kDeleteRestrict{"DeleteParentRestrict", &GenOptions::delete_restrict};
constexpr Constraint kDeleteCascade{"DeleteParentCascade", &GenOptions::delete_cascade};
constexpr Constraint kDeleteSetNull{"DeleteParentSetNull", &GenOptions::delete_set_null};

// TrgItemIsSwitchedOn and TrgSwitchAllOn go by this list. A constraint left out of it would count
// as on whatever its option says.
constexpr Constraint kConstraints[] = {kInsertParentExists, kUpdateParentExists, kSameParent,
                                       kSameColumn,         kUpdateRestrict,     kUpdateCascade,
                                       kDeleteRestrict,     kDeleteCascade,      kDeleteSetNull};

bool HasText(const DbmsDef& def, std::string_view item) {
  return !TrgItemCurrentTextByName(def.triggers, item).empty();
}

bool IsOn(TrgContext context, const Constraint& constraint) {
  return context.options.*constraint.option && HasText(context.def, constraint.item);
}

// A reference without joins has no column pairs for a trigger to compare.
bool IsJoined(const DictReference* reference) { return !JoinsOf(*reference).empty(); }

bool HasFixedColumn(const DictTable& table) {
  return std::ranges::any_of(ColumnsOf(table),
                             [](const DictColumn* column) { return column->checks.cannot_modify; });
}

// The check for an existing parent needs joined columns. The ban on changing the parent does not,
// but a reference can exempt itself from it.
bool ChildNeedsUpdate(TrgContext context, const DictReference& reference) {
  return (IsOn(context, kUpdateParentExists) && IsJoined(&reference)) ||
         (IsOn(context, kSameParent) && !reference.change_parent_allowed);
}

// Only restrict and cascade call for work when a parent's key changes; under another rule the
// reference asks for no trigger here.
bool ParentNeedsUpdate(TrgContext context, const DictReference& reference) {
  const RefRule rule = reference.update_rule;
  return IsJoined(&reference) && ((rule == RefRule::kRestrict && IsOn(context, kUpdateRestrict)) ||
                                  (rule == RefRule::kCascade && IsOn(context, kUpdateCascade)));
}

// Unlike for updates, each rule other than cascade and set null is treated as restrict.
const Constraint& DeleteConstraint(RefRule rule) {
  if (rule == RefRule::kCascade) return kDeleteCascade;
  return rule == RefRule::kSetNull ? kDeleteSetNull : kDeleteRestrict;
}

}  // namespace

TrgContext TrgContextOf(const DictTable& table) {
  return {ModelDbmsDef(table.Model()), ModelGenOptions(table.Model())};
}

bool TrgNeedsInsertTrigger(TrgContext context, const DictTable& table) {
  return context.options.for_insert && HasText(context.def, "InsertTrigger") &&
         IsOn(context, kInsertParentExists) &&
         std::ranges::any_of(ReferencesToParents(table), IsJoined);
}

bool TrgNeedsUpdateTrigger(TrgContext context, const DictTable& table) {
  if (!context.options.for_update || !HasText(context.def, "UpdateTrigger")) return false;
  // A column that can't be modified is reason enough, even for a table without references.
  if (IsOn(context, kSameColumn) && HasFixedColumn(table)) return true;
  // A table that refers to itself is its own parent too, whose key its rows must follow.
  return std::ranges::any_of(ReferencesOf(table), [&](const DictReference* reference) {
    // Both ends are tested separately, so a self-reference can call for the trigger through either
    // role.
    return (&reference->Child() == &table && ChildNeedsUpdate(context, *reference)) ||
           (&reference->Parent() == &table && ParentNeedsUpdate(context, *reference));
  });
}

bool TrgNeedsDeleteTrigger(TrgContext context, const DictTable& table) {
  if (!context.options.for_delete || !HasText(context.def, "DeleteTrigger")) return false;
  return std::ranges::any_of(ReferencesToChildren(table), [&](const DictReference* reference) {
    // Only the constraint of the reference's own rule counts: a cascading reference with
    // delete_cascade off asks for no trigger, even if delete_restrict is on.
    return IsJoined(reference) && IsOn(context, DeleteConstraint(reference->delete_rule));
  });
}

// The item must be one of kTrgKinds, since the result of the search is dereferenced directly.
const TrgKind& TrgKindOf(std::string_view item) {
  return *std::ranges::find(kTrgKinds, item, &TrgKind::item);
}

// Triggers are offered even when their template is empty, procedures only with a text and a DBMS
// that has them.
bool TrgKindIsOffered(const DbmsDef& def, const TrgKind& kind) {
  return !kind.is_procedure || (def.enable_proc && HasText(def, kind.item));
}

bool TrgIsGenerated(TrgContext context, const DictTable& table, const TrgKind& kind) {
  if (!(kind.is_procedure ? context.def.enable_proc : context.def.enable_trigger)) return false;
  const TrgTableTrigger* own = TrgTableTriggerFind(context.def.triggers, kind.item, table);
  // `always` skips the test of need, but not the check above of what the DBMS can do.
  return (own && own->always) || kind.needed(context, table);
}

bool TrgItemIsSwitchedOn(TrgContext context, std::string_view item_name) {
  // A declaration follows the switch of the item it belongs to: DeclInsertChildParentExist is
  // looked up as InsertChildParentExist, and so depends on parent_must_exist.
  if (item_name.starts_with(kDeclarationPrefix)) item_name.remove_prefix(kDeclarationPrefix.size());
  const auto constraint = std::ranges::find(kConstraints, item_name, &Constraint::item);
  // An item that belongs to no constraint has no switch and counts as on.
  return constraint == std::end(kConstraints) || IsOn(context, *constraint);
}

// Sets options only. A constraint whose item has no text stays off for IsOn.
void TrgSwitchAllOn(GenOptions& options) {
  options.for_insert = options.for_update = options.for_delete = true;
  for (const Constraint& constraint : kConstraints) options.*constraint.option = true;
}

// Messages can be read from a table only if it and both of its columns are named.
bool TrgHasMessageTable(const GenOptions& options) {
  return !options.error_table.empty() && !options.error_number_column.empty() &&
         !options.error_text_column.empty();
}
