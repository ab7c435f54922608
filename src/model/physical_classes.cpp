// The physical classes in the class table, and what each does when its objects are destroyed.
#include <algorithm>
#include <vector>

#include "model/classes.h"
#include "model/exa_store.h"
#include "model/journal.h"
#include "model/object_symbols.h"
#include "model/physical.h"
#include "model/physical_hooks.h"
#include "res/model/classes.h"

namespace {

// Remove tells whether the view listed the object, so views that did not are neither marked
// modified nor redrawn.
void LeaveViews(const DictObject& object) {
  for (DictView* view : ViewsOf(object.Model())) {
    if (!view->objects.Remove(object)) continue;
    ObjSetModified(*view);
    ObjRedrawSymbols(*view);
  }
}

void EmptyingModel(DictObject& object) {
  auto& model = static_cast<ModelRecord&>(object);
  model.options.clear();
  model.begin_script.clear();
  model.end_script.clear();
  // Runs while the tables can still be listed from the model.
  for (DictTable* table : TablesOf(model)) g_physical_hooks.delete_triggers(*table);
  // The hook runs while the store is still attached, so the attachment must be dropped after it. A
  // model without a store skips the hook.
  if (ExaStoreOf(model)) g_exa_store_hooks.freeing(model);
  ModelDropAttachment<ExaStore>(model);
  RedoDestroy(model);
}

void DestroyingTable(DictObject& table) {
  g_physical_hooks.delete_triggers(static_cast<DictTable&>(table));
  LeaveViews(table);
}

// A join holds its pair of columns alone, which would stay in the model with nothing to join.
void DestroyPairsOfJoins(DictReference& reference) {
  // The pairs are gathered before any is destroyed, because destroying a pair also destroys its
  // join and so changes the referrers that this loop walks.
  std::vector<Handle<DictColumnPair>> pairs;
  for (const DictLink* link : reference.referrers) {
    if (link->Class() != ObjClass::kJoin) continue;
    if (auto* pair = ObjCast<DictColumnPair>(link->Second())) pairs.emplace_back(pair);
  }
  for (const Handle<DictColumnPair>& pair : pairs) {
    // Two joins may hold the same pair, which is then listed twice. The handle is empty once the
    // first round has destroyed it.
    if (!pair) continue;
    // A pair that a join of another reference also uses must stay. If references R and S both join
    // through pair P, destroying R keeps P; once R's joins are gone, destroying S takes it.
    // Referrers that are not joins have no say.
    const bool own = std::ranges::all_of(pair.Get()->referrers, [&](const DictLink* link) {
      return link->Class() != ObjClass::kJoin || link->First() == &reference;
    });
    if (own) ObjDestroy(*pair.Get());
  }
}

// The order matters: the hook gets the reference while its joins and pairs still exist, and
// destroying the pairs, which takes the joins along, comes last.
void DestroyingReference(DictObject& reference) {
  auto& destroyed = static_cast<DictReference&>(reference);
  g_physical_hooks.release_foreign_columns(destroyed);
  LeaveViews(reference);
  DestroyPairsOfJoins(destroyed);
}

// Class id and allocator both come from T, so an entry cannot allocate a type other than the one
// it is registered for. The caller gives only what differs between classes.
template <typename T>
void Register(DictClassDesc desc) {
  desc.class_id = T::kClass;
  desc.module = kPhysicalModule;
  desc.allocate = DictAllocate<T>;
  DictRegisterClass(desc);
}

}  // namespace

// Tables, references and views are the classes marked as having symbols. Only the model, tables
// and references need work of their own on destruction; a new class that other objects list or
// depend on would need a destroying function too.
void DictRegisterPdmClasses() {
  using namespace str;
  Register<ModelRecord>(
      {.name = kClassModel, .code_prefix = kPrefixModel, .destroying = EmptyingModel});
  Register<DictDomain>({.name = kClassDomain, .code_prefix = kPrefixDomain});
  Register<DictTable>({.name = kClassTable,
                       .code_prefix = kPrefixTable,
                       .has_symbol = true,
                       .destroying = DestroyingTable});
  Register<DictColumn>({.name = kClassColumn, .code_prefix = kPrefixColumn});
  Register<DictReference>({.name = kClassReference,
                           .code_prefix = kPrefixReference,
                           .has_symbol = true,
                           .destroying = DestroyingReference});
  Register<DictColumnPair>(
      {.name = kClassColumnPair, .code_prefix = kPrefixColumnPair, .plural = kPluralColumnPair});
  Register<DictJoin>({.name = kClassJoin, .code_prefix = kPrefixJoin, .plural = kPluralJoin});
  Register<DictIndex>(
      {.name = kClassIndex, .code_prefix = kPrefixIndex, .plural = kPluralIndex, .vowel = true});
  Register<DictIndexColumn>(
      {.name = kClassIndexColumn, .code_prefix = kPrefixIndexColumn, .plural = kPluralIndexColumn});
  Register<DictAltKey>(
      {.name = kClassAltKey, .code_prefix = kPrefixAltKey, .plural = kPluralAltKey});
  Register<DictAltKeyColumn>({.name = kClassAltKeyColumn,
                              .code_prefix = kPrefixAltKeyColumn,
                              .plural = kPluralAltKeyColumn});
  Register<DictProcedure>({.name = kClassProcedure, .code_prefix = kPrefixProcedure});
  Register<DictView>({.name = kClassView, .code_prefix = kPrefixView, .has_symbol = true});
  Register<DictRule>({.name = kClassRule, .code_prefix = kPrefixRule, .plural = kPluralRule});
  Register<DictTablespace>({.name = kClassTablespace, .code_prefix = kPrefixTablespace});
  Register<DictStorage>({.name = kClassStorage, .code_prefix = kPrefixStorage});
}
