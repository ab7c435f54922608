/*
 * Proposes references for a model that has none, by matching column codes against primary keys.
 * PdmRefGenDefault indexes the columns once in a ChildFinder, asks it for the children of each
 * table in turn, and lets PdmRefMigrateKeys join the columns. PdmRefAskDefaultRefs and
 * PdmRefRebuild put a question before it. A rebuild destroys the existing references first, since
 * generation does nothing in a model that still has one.
 */
#include "pdm/rules/default_references.h"

#include <map>

#include "diagram/symbol.h"
#include "diagram/synonyms.h"
#include "foundation/text_vars.h"
#include "model/message_vars.h"
#include "model/object_symbols.h"
#include "model/sub_model.h"
#include "pdm/rules/migration.h"
#include "pdm/rules/rules.h"
#include "platform/window.h"
#include "res/pdm/rules/rules.h"
#include "ui/controls/status_bar.h"
#include "ui/message_box.h"

namespace {

using Codes = std::vector<std::string>;

// Finds the tables that hold a key's codes, without comparing each table with every other.
class ChildFinder {
 public:
  explicit ChildFinder(const PtrList<DictTable>& tables) : tables_(tables) {
    for (int place = 0; place < ListCount(tables); ++place) {
      key_sizes_.push_back(ListCount(PrimaryKeyOf(*tables[place])));
      for (const DictColumn* column : ColumnsOf(*tables[place])) {
        holders_[column->Code()].try_emplace(place, column->primary);
      }
    }
  }

  // In the order of the model.
  const PtrList<DictTable>& ChildrenOf(const DictTable& parent) {
    Codes key;
    for (const DictColumn* column : PrimaryKeyOf(parent)) key.push_back(column->Code());
    const auto [children, is_new] = children_by_key_.try_emplace(key);
    // The cache goes by the ordered codes, so tables with equal keys share one search. An empty
    // key must not reach Search, which dereferences the smallest element.
    if (is_new && !key.empty()) children->second = Search(key);
    return children->second;
  }

 private:
  PtrList<DictTable> Search(const Codes& key) {
    const auto is_rarer = [this](const std::string& a, const std::string& b) {
      return holders_[a].size() < holders_[b].size();
    };
    PtrList<DictTable> children;
    // A child holds every code, so the holders of the rarest are enough: of codes in 40 and 3
    // tables, three tables are tested. The map yields them by place, which keeps the model's
    // order.
    for (const auto& holder : holders_[*std::min_element(key.begin(), key.end(), is_rarer)]) {
      if (IsChild(holder.first, key)) children.push_back(tables_[holder.first]);
    }
    return children;
  }

  // A table whose own key takes in some of the codes is a child only if that key is longer.
  bool IsChild(int place, const Codes& key) {
    return std::all_of(key.begin(), key.end(), [&](const std::string& code) {
      const Holders& holders = holders_[code];
      const auto holder = holders.find(place);
      // For the parent key (A), a table keyed (A, B) passes, as 2 > 1, while one keyed (A) fails:
      // tables with the same key don't become each other's children.
      return holder != holders.end() && (!holder->second || key_sizes_[place] > ListCount(key));
    });
  }

  // By the place of a table: whether its first column of the code is primary.
  using Holders = std::map<int, bool>;

  PtrList<DictTable> tables_;
  std::vector<int> key_sizes_;
  std::unordered_map<std::string, Holders> holders_;
  std::map<Codes, PtrList<DictTable>> children_by_key_;
};

bool LacksReferences(const ModelRecord& model) {
  return ModelCountOfClass(model, ObjClass::kReference, 1) == 0 &&
         ModelCountOfClass(model, ObjClass::kTable, 2) == 2;
}

void ShowProgress(const DictTable& parent) {
  ObjSetVarCode(parent);
  StatusBarSetText(StatusBarGetWindow(), StrLoadResExpanded(str::kGeneratingDefaultReferences));
}

// The foreign-key marks take room.
void FitSymbol(const DictTable& table) {
  SymObject* symbol = table.main_symbol.Get();
  DrawContext* context = symbol ? SymViewContext(*symbol) : nullptr;
  if (!context) return;
  SymAutoSize(*context, *symbol);
  SynonymAutoSizeOthers(*context, *symbol);
  ObjRedrawSymbols(table);
}

void DestroyReferencesKeepingColumns(const ModelRecord& model) {
  // With migration off, the columns are demoted instead of deleted; generation needs them to match
  // by code. The override lasts only as long as this variable.
  const auto keep_columns = PdmAutoMigrOverride(false);
  for (DictReference* reference : ReferencesOf(model)) ObjDestroy(*reference);
}

}  // namespace

void PdmRefGenDefault(ModelRecord& model) {
  if (!LacksReferences(model)) return;
  const PtrList<DictTable> tables = TablesOf(model);
  ChildFinder finder(tables);

  StatusBarSaveText(StatusBarGetWindow());
  for (DictTable* parent : tables) {
    ShowProgress(*parent);
    for (DictTable* child : finder.ChildrenOf(*parent)) {
      // A table finds itself when a column outside its key bears a key column's code and comes
      // first.
      if (child == parent) continue;
      PdmRefMigrateKeys(DictNewReference(*parent, *child), MissingColumns::kCreate);
    }
    PdmRefRemoveDuplicates(*parent);
  }
  StatusBarRestoreText(StatusBarGetWindow());

  // Symbols wait until here, so that a reference destroyed as a duplicate gets none.
  for (DictReference* reference : ReferencesOf(model)) PdmRefAddSymbol(*reference);
  for (const DictTable* table : tables) FitSymbol(*table);
}

bool PdmRefAskDefaultRefs(Window owner, ModelRecord& model) {
  if (!LacksReferences(model) || !MsgAskYes(owner, str::kAskDefaultReferences)) return false;
  const WaitCursor wait;
  PdmRefGenDefault(model);
  return true;
}

bool PdmRefRebuild(Window owner, ModelRecord& model) {
  if (!MsgAskYes(owner, str::kAskRebuildReferences)) return false;
  const WaitCursor wait;
  DestroyReferencesKeepingColumns(model);
  PdmRefGenDefault(model);
  for (ModelRecord* sub_model : ModelGetRoot(model).sub_models) {
    SubModelAddLinks(*sub_model);
    if (sub_model->diagram) g_pdm_symbol_hooks.place_references(*sub_model);
  }
  return true;
}

bool PdmRefJoinsMatch(const DictReference& covering, const DictReference& covered) {
  const PtrList<DictJoin> joins = JoinsOf(covered);
  if (&covering == &covered || joins.empty()) return false;
  PtrList<DictColumn> columns;
  for (DictJoin* join : JoinsOf(covering)) columns.push_back(&join->ChildColumn());
  // Only child columns count, not the parent columns they join. A reference on A and B covers one
  // on A, but not the reverse.
  return std::all_of(joins.begin(), joins.end(), [&columns](const DictJoin* join) {
    return PtrListContains(columns, &join->ChildColumn());
  });
}

void PdmRefRemoveDuplicates(DictTable& child) {
  PtrList<DictReference> references = ReferencesToParents(child);
  while (DictReference* reference = PtrListNext(references)) {
    const auto covers = [reference](const DictReference* other) {
      return PdmRefJoinsMatch(*other, *reference);
    };
    if (std::none_of(references.begin(), references.end(), covers)) continue;
    // Once off the list, it can't cover a later one, so two equals never both go: with R1 on A, R2
    // on A and R3 on A and B, only R3 remains.
    ListRemoveCurrent(references);
    ObjDestroy(*reference);
  }
}
