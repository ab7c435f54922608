// Copies symbols between the diagrams of one model. The copies show the same objects.
#include "diagram/synonyms.h"
#include "model/file/graph_file.h"
#include "model/object_symbols.h"
#include "pdm/window/sub_models.h"

namespace {

// An instance serves one call of Copy, because the maps and lists that it fills are not cleared
// afterwards. Nodes and groups are copied first, then the links between them.
class SymbolCopier {
 public:
  explicit SymbolCopier(ModelRecord& target) : model_(target), diagram_(*target.diagram.Get()) {}

  void Copy(const std::vector<SymObject*>& symbols) {
    // Measured before anything is added, or the copies would count as part of what was there.
    const GeoRect extent = SymGetRect(diagram_);
    for (const SymObject* symbol : symbols) CopyInto(diagram_, *symbol);
    for (auto [link, group] : links_) CopyLink(*group, *link);
    GraphFileOffsetSymbols(nullptr, extent, *moved_);
    for (SymObject* copy : added_) SymSelect(nullptr, *copy);
  }

 private:
  void CopyInto(GobjGroup& group, const SymObject& symbol) {
    if (symbol.Deleted()) return;
    if (const auto* link = SymAs<LinkObject>(&symbol)) return links_.push_back({link, &group});
    const auto* inner = SymAs<GobjGroup>(&symbol);
    SymObject* copy = inner ? CopyGroup(group, *inner) : CopyNode(group, symbol);
    if (!copy) return;
    // Members of groups are recorded too, so that a link can find an end that lies inside a group.
    copies_[&symbol] = copy;
    // What lies inside a group is neither selected nor shifted by itself; the group stands for it.
    if (&group != &diagram_) return;
    added_.push_back(copy);
    GobjGroupAdd(*moved_, *copy);
  }

  SymObject* CopyGroup(GobjGroup& outer, const GobjGroup& group) {
    GobjGroup& copy = GobjGroupAddMember(outer, GobjGroupCreate());
    SymCopyAttributes(copy, group);
    for (const SymObject* member : group.members) CopyInto(copy, *member);
    if (!copy.members.empty()) return &copy;
    // Links found inside this group still name it as their destination. They must pass to the
    // outer group before this one is destroyed, or CopyLink would use a dangling pointer. If the
    // outer group stays empty too, they are passed on again.
    for (auto& [link, destination] : links_) {
      if (destination == &copy) destination = &outer;
    }
    SymDestroy(copy);
    return nullptr;
  }

  SymObject* CopyNode(GobjGroup& group, const SymObject& symbol) {
    SymObject* existing = SymbolOfSameObject(symbol);
    // An object that has a symbol in the target gets no second one, unless the symbol copied is a
    // synonym. A symbol without an object is not held back here.
    if (existing && !symbol.view.Has(SymView::kSynonym)) return nullptr;
    auto copy = SymDuplicate(symbol, {.diagram = diagram_, .with_object = WithObject::kNo});
    if (!copy) return nullptr;
    if (existing) SynonymLink(*existing, *copy);
    Bind(*copy);
    return &GobjGroupAddMember(group, std::move(copy));
  }

  void CopyLink(GobjGroup& group, const LinkObject& link) {
    SymObject* from = Counterpart(*link.from.Get());
    SymObject* to = Counterpart(*link.to.Get());
    // An end may be a fresh copy or a symbol that the target already had. Without both ends the
    // link is left out, as it is when its object is already shown there.
    if (!from || !to || SymbolOfSameObject(link)) return;
    auto made = SymDuplicate(link, {diagram_, WithObject::kNo, from, to});
    if (!made) return;
    Bind(*made);
    SymObject& copy = GobjGroupAddLink(group, std::move(made));
    if (&group != &diagram_) return;
    added_.push_back(&copy);
    // A link from a copy to a symbol that was there before is selected but not shifted, since one
    // of its ends stays in place.
    if (copies_.contains(link.from.Get()) && copies_.contains(link.to.Get())) {
      GobjGroupAdd(*moved_, copy);
    }
  }

  // The copy of a sub-model's symbol may become the main one.
  void Bind(SymObject& copy) {
    copy.view.Clear(SymView::kFurther);
    if (copy.object) ObjAttachSymbol(*copy.object.Get(), copy, &diagram_);
  }

  SymObject* SymbolOfSameObject(const SymObject& symbol) const {
    return symbol.object ? ObjFindSymbol(*symbol.object.Get(), model_) : nullptr;
  }

  SymObject* Counterpart(const SymObject& symbol) const {
    const auto found = copies_.find(&symbol);
    return found != copies_.end() ? found->second : SymbolOfSameObject(symbol);
  }

  ModelRecord& model_;
  GobjContainer& diagram_;
  SymCopies copies_;
  // Links wait, with the group that they go into, until their ends have been copied.
  std::vector<std::pair<const LinkObject*, GobjGroup*>> links_;
  std::vector<SymObject*> added_;  // to the diagram itself
  std::unique_ptr<GobjGroup> moved_ = GobjGroupCreateTemp();
};

}  // namespace

void SubModelCopySelection(PdmEditor& target, PdmEditor& source, SymbolTransfer transfer) {
  // Collected before the deselection below, which would leave nothing to collect.
  const std::vector<SymObject*> selected = GobjGroupSelected(GedDiagram(source));
  if (selected.empty()) return;
  GedDeselectAll(source);
  GedDeselectAll(target);
  SymbolCopier(*target.model).Copy(selected);
  GraphFileShowAll(GedDiagram(target));
  ModelSetModified(*target.model);
  // A move goes on to remove every selected symbol from the source, also those that got no copy
  // because the target already showed their objects.
  if (transfer == SymbolTransfer::kCopy) return;

  // A symbol takes its links with it.
  for (Handle<SymObject> symbol :
       std::vector<Handle<SymObject>>(selected.begin(), selected.end())) {
    // The handle of a selected link is empty once the link has gone with one of its ends.
    if (symbol) GedRemoveSymbol(*symbol.Get());
  }
}
