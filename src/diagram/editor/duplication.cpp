// Copies and synonyms of the selected symbols.

#include "diagram/editor/edit.h"
#include "diagram/editor/editor.h"
#include "diagram/object_hooks.h"
#include "diagram/synonyms.h"

namespace {

// To the right and down.
constexpr int32_t kDuplicateOffset = 1000;
constexpr int32_t kSynonymOffset = 1400;

// Returns what was selected.
std::vector<SymObject*> TakeSelection(GedData& editor) {
  // The selection is copied into a vector before anything is deselected. The callers can thus add
  // and select new symbols while they go through it, and only those end up selected.
  GedUndoClear(editor);
  const std::vector<SymObject*> selected = GobjGroupSelected(GedDiagram(editor));
  for (SymObject* symbol : selected) SymDeselect(&GedContext(editor), *symbol);
  return selected;
}

void ShowSelected(GedData& editor, SymObject& symbol) {
  SymSelect(&GedContext(editor), symbol);
  SymInvalidate(&GedContext(editor), symbol);
}

SymObject& AddBeside(GedData& editor, const SymObject& original, std::unique_ptr<SymObject> copy,
                     int32_t offset) {
  // The copy starts from the original's place whatever its own was. With an offset of 1000, a
  // corner at (2000, 5000) lands at (3000, 4000), since y grows upwards.
  copy->rect = original.rect;
  SymMove(nullptr, *copy, offset, -offset);
  return GobjGroupAddMember(GedDiagram(editor), std::move(copy));
}

// An end stays where it is unless its symbol was copied too.
std::unique_ptr<SymObject> DuplicateLink(GobjContainer& diagram, const LinkObject& link,
                                         SymCopies& copies) {
  // The copies made so far are passed along, so that an end can be tied to the copy of its symbol.
  std::unique_ptr<SymObject> symbol = SymDuplicate(link, {.diagram = diagram, .copies = &copies});
  LinkObject* copy = SymAs<LinkObject>(symbol.get());
  if (!copy) return nullptr;
  std::vector<GeoPoint> points = link.points;
  for (GeoPoint& point : points) point = {point.x + kDuplicateOffset, point.y - kDuplicateOffset};
  // An end that still equals the original's was not copied, and its point goes back. If only the
  // start was copied, (0, 0), (500, 0), (500, -800) becomes (1000, -1000), (1500, -1000), (500,
  // -800).
  if (copy->from == link.from) points.front() = link.points.front();
  if (copy->to == link.to) points.back() = link.points.back();
  GobjPolySetPoints(nullptr, *copy, std::move(points));
  return symbol;
}

}  // namespace

void GedDuplicateSelection(GedData& editor) {
  GobjContainer& diagram = GedDiagram(editor);
  std::vector<const LinkObject*> links;
  // Shared by all the calls of SymDuplicate below. Links are set aside until every other symbol
  // has its copy, or their ends would stay on the originals.
  SymCopies copies;
  for (const SymObject* symbol : TakeSelection(editor)) {
    if (!SymCanDuplicate(*symbol)) continue;
    if (const LinkObject* link = SymAs<LinkObject>(symbol)) {
      links.push_back(link);
    } else if (auto copy = SymDuplicate(*symbol, {.diagram = diagram, .copies = &copies})) {
      ShowSelected(editor, AddBeside(editor, *symbol, std::move(copy), kDuplicateOffset));
    }
  }
  // Each link goes before this same node, which puts the new links ahead of the nodes and keeps
  // their order among themselves.
  const SymObject* first_node = GobjGroupFirstNode(diagram);
  for (const LinkObject* link : links) {
    if (auto copy = DuplicateLink(diagram, *link, copies)) {
      ShowSelected(editor, GobjGroupInsertBefore(diagram, first_node, std::move(copy)));
    }
  }
}

void GedCreateSynonyms(GedData& editor) {
  GobjContainer& diagram = GedDiagram(editor);
  for (SymObject* symbol : TakeSelection(editor)) {
    // A symbol that is passed over has already lost its selection in TakeSelection.
    if (!SynonymAllowed(*symbol)) continue;
    std::unique_ptr<SymObject> copy = SynonymCreate(diagram, *symbol, symbol->rect);
    if (!copy) continue;
    SymObject& synonym = AddBeside(editor, *symbol, std::move(copy), kSynonymOffset);
    // Only a symbol with a model object has something to attach to the synonym.
    if (symbol->object) g_sym_object_hooks.attach(symbol->object, synonym, &diagram);
    SymInvalidate(&GedContext(editor), *symbol);
    ShowSelected(editor, synonym);
  }
}
