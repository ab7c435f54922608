// What drawing in the model window does to the model: new tables, new and relinked references.
#include <algorithm>

#include "model/object_symbols.h"
#include "model/physical.h"
#include "pdm/rules/migration.h"
#include "pdm/symbols/symbols.h"
#include "pdm/window/editor.h"

namespace {

DictTable* TableOf(const SymObject& symbol) { return ObjCast<DictTable>(symbol.object.Get()); }

void MarkChanged(DictTable& table) {
  ObjRedrawSymbols(table);
  ObjSetModified(table);
}

// Repeats a relinking in the other windows of the model. One that lacks the table loses the link.
void ModelWndBroadcast(PdmEditor& editor, const DictReference& reference, LinkEnd end,
                       const DictTable& table) {
  for (GedData* other : GedTreeEditors(editor)) {
    const ModelRecord& model = *GedDiagram(*other).model;
    // The link is looked up by its reference, since each window has its own symbols.
    auto* link = SymAs<LinkObject>(ObjFindSymbol(reference, model));
    if (other == &editor || !link) continue;
    if (SymObject* symbol = ObjFindSymbol(table, model)) {
      GedRelinkLinkEnd(&GedContext(*other), *link, end, *symbol);
    } else {
      GedRemoveSymbol(*link);
    }
  }
}

}  // namespace

std::unique_ptr<SymObject> PdmEditor::CreateSymbol(GeoPoint at, SymClassId id) {
  // Tables are the only symbols made here; references come from CreateLink.
  if (id != kTableSymbolClass) return nullptr;
  std::unique_ptr<SymObject> symbol = PdmNewTableSymbol(*own_diagram, at);
  ObjAttachSymbol(DictNewTable(*model), *symbol, own_diagram.get());
  SymAutoSize(view->context, *symbol);
  return symbol;
}

bool PdmEditor::MayLink(const SymObject& symbol, SymClassId link_class) {
  return link_class == kReferenceSymbolClass && TableOf(symbol);
}

bool PdmEditor::MayLinkEnds(const SymObject& start, const SymObject& end, SymClassId link_class) {
  return MayLink(start, link_class) && MayLink(end, link_class);
}

// It is drawn from the child to the parent; from a table to itself it takes a bend.
std::unique_ptr<LinkObject> PdmEditor::CreateLink(SymObject& start, SymObject& end,
                                                  std::vector<GeoPoint> points, SymClassId) {
  // Both symbols must stand for tables, which is what MayLinkEnds tests.
  DictTable& child = *TableOf(start);
  DictTable& parent = *TableOf(end);
  // Comes before DictNewReference, so that a refused link leaves no reference in the model.
  if (&child == &parent && points.size() <= 2) return nullptr;
  DictReference& reference = DictNewReference(parent, child);
  PdmRefMigrateKeys(reference, PdmAutoMigrColumns());
  // The symbol runs from parent to child, against the direction of drawing: points A, B, C become
  // C, B, A.
  std::ranges::reverse(points);
  std::unique_ptr<LinkObject> link = PdmNewReferenceSymbol(reference, end, start, points);
  ObjAttachSymbol(reference, *link, own_diagram.get());
  MarkChanged(child);
  return link;
}

// The start of the link is the parent and the other end the child. True means that the end was
// already on this table and nothing was touched; false follows a relinking that was carried out
// here in full.
bool PdmEditor::OnRelink(LinkObject& link, LinkEnd end, SymObject& symbol, GeoPoint point) {
  DictReference& reference = *ObjCast<DictReference>(link.object.Get());
  DictTable& table = *TableOf(symbol);
  // Taken before the relinking, as `reference.Child()` can be another table afterwards. Both are
  // marked as changed below; when the parent's end moves, they are the same table.
  DictTable& old_child = reference.Child();
  if (&table == (end == LinkEnd::kStart ? &reference.Parent() : &old_child)) return true;

  GedUndoClear(*this);
  PdmRefCheckFkColumns(reference);
  GedRelinkLinkEnd(&view->context, link, end, symbol, point);
  PdmRefMigrateKeys(reference, PdmAutoMigrColumns());
  MarkChanged(old_child);
  MarkChanged(reference.Child());
  // The other windows follow once this one is relinked and the keys have migrated; the labels are
  // refreshed after all of them.
  ModelWndBroadcast(*this, reference, end, table);
  PdmRefRefreshLabels(*model);
  return false;
}
