/*
 * Runs a modal dialog that moves objects between an available and a selected list. Both entry
 * points build a SelectionDialog, which edits its own copy, `working_`, and writes the caller's
 * selection only in OnOk. Each move changes `working_` first and then refills both sides from it,
 * so the `objects` of a Side match the rows on screen and list indexes can be used on them
 * directly. The list of classes must not be empty, because the available side always shows one of
 * them.
 */
#include "model/dialogs/object_selection.h"

#include <algorithm>
#include <numeric>

#include "foundation/text.h"
#include "model/classes.h"
#include "model/message_vars.h"
#include "model/sub_model.h"
#include "res/model/dialogs/object_selection.h"
#include "res/model/dialogs/objects.h"
#include "ui/dialog.h"
#include "ui/lists/list_controls.h"

namespace {

namespace ids = id::select_objects;
namespace by_code = id::select_by_code;

constexpr int kClassWidth = 52;
constexpr int kTextWidth = 128;

// One of the two lists, and the buttons that move objects out of it.
struct Side {
  int list;
  int move;
  int move_all;
  PtrList<DictObject> objects = {};
};

const std::string& CodeOrName(const DictObject& object) {
  return object.Code().empty() ? object.Name() : object.Code();
}

// CUSTOMER.ID for a part of another object.
std::string TextOf(const DictObject& object) {
  const DictLink* link = object.AsLink();
  // Only a link with a first end and no second one counts as a part. A link between two objects
  // goes by its own code or name.
  if (!link || !link->First() || link->Second()) return CodeOrName(object);
  return CodeOrName(*link->First()) + "." + CodeOrName(object);
}

// Works out each text once rather than at every comparison. The sort is stable, so objects whose
// texts differ only in case keep the order in which they came.
void SortByText(PtrList<DictObject>& objects) {
  std::vector<std::pair<std::string, DictObject*>> keyed;
  for (DictObject* object : objects) keyed.emplace_back(TextOf(*object), object);
  std::ranges::stable_sort(keyed, [](const auto& a, const auto& b) {
    return StrCollate(a.first, b.first, Case::kIgnore) < 0;
  });
  for (int i = 0; i < ListCount(objects); ++i) objects[i] = keyed[i].second;
}

// Works both templates; the smaller one lacks the choice of class, the arrows and the description.
class SelectionDialog : public DlgProc {
 public:
  // The model, the spec and the selection are held by reference and must outlive the dialog.
  // `working_` is a copy, which is why Cancel has nothing to undo.
  SelectionDialog(const ModelRecord& offered, const ObjSelectSpec& spec, ObjList& selection,
                  Side available, Side selected)
      : DlgProc(help::kSelectObjects),
        offered_(offered),
        spec_(spec),
        selection_(selection),
        working_(selection),
        available_(std::move(available)),
        selected_(std::move(selected)) {}

 private:
  void OnInit() override {
    DlgSetTitle(window, spec_.caption);
    // The classes go in by the order of the spec, since FillAvailable uses the position in the
    // combo box as an index into `spec_.classes`.
    for (ObjClass class_id : spec_.classes) {
      DlgCbAddString(window, ids::kClass, DictGetClassName(class_id));
    }
    DlgCbSetCurSel(window, ids::kClass, 0);
    DlgEnableItem(window, ids::kClass, spec_.classes.size() > 1);
    // A grouped list gets its order from GroupedSelection at every fill, so moving rows by hand
    // would have no lasting effect.
    DlgShowItems(window, {id::kRowUp, id::kRowDown}, !spec_.grouped);
    ShowClassesOfSelected();
    FillAvailable(0);
    FillSelected(0);
    DlgFocusItem(window, available_.list);
    Describe(available_);
    UpdateButtons();
  }

  void ShowClassesOfSelected() {
    const Window list = Item(ids::kSelected);
    // The callback looks the object up in `selected_.objects` whenever a cell's text is wanted, so
    // that list must be up to date before its rows are added. An index without an object gives an
    // empty text.
    ItemsSetColumns(list, {kClassWidth, kTextWidth}, [this, list](int index, int column) {
      const DictObject* object = WinExists(list) ? PtrListGetAt(selected_.objects, index) : nullptr;
      if (!object) return std::string();
      return column == 0 ? ObjGetClassName(*object) : TextOf(*object);
    });
  }

  void FillAvailable(int current) {
    // A negative result, for no current choice, becomes 0 and so the first class. That also serves
    // the template without the choice of class.
    const ObjClass class_id = spec_.classes[std::max(DlgCbGetCurSel(window, ids::kClass), 0)];
    available_.objects = ModelListOfClassOwn(offered_, class_id);
    std::erase_if(available_.objects, [this](const DictObject* one) { return IsSelected(*one); });
    SortByText(available_.objects);
    Show(available_, current);
  }

  // What this leaves in `selected_.objects` is exactly what OnOk returns, in the same order.
  void FillSelected(int current) {
    selected_.objects = spec_.grouped ? GroupedSelection() : working_.All();
    std::erase_if(selected_.objects,
                  [this](const DictObject* object) { return spec_.hidden.Contains(*object); });
    Show(selected_, current);
  }

  // Sorts everything by code and then picks out one class after the other, so each class keeps the
  // order by code. Objects of a class that the spec doesn't name are left out.
  PtrList<DictObject> GroupedSelection() const {
    PtrList<DictObject> sorted = working_.All();
    ObjListSort(sorted, ObjText::kCode);
    PtrList<DictObject> grouped;
    for (ObjClass class_id : spec_.classes) {
      for (DictObject* object : sorted) {
        if (object->Class() == class_id) grouped.push_back(object);
      }
    }
    return grouped;
  }

  void Show(const Side& side, int current) {
    const Window list = Item(side.list);
    ItemsClear(list);
    for (const DictObject* object : side.objects) ItemsAdd(list, TextOf(*object));
    // Keeps the current row within the list: 3 with two objects becomes 1. An empty list gives -1,
    // no row.
    ItemsSetCurrent(list, std::min(current, ListCount(side.objects) - 1));
  }

  bool IsSelected(const DictObject& object) const {
    return working_.Contains(object) || spec_.hidden.Contains(object);
  }

  bool OnCommand(const Command& command) override {
    // The base goes first, because its handlers may move objects or refill the lists. The
    // description and the buttons then follow from the new state.
    const bool handled = DlgProc::OnCommand(command);
    DlgSetText(window, ids::kDescription, "");
    // Only the list that has the focus is described, so the text stays empty while the focus is on
    // a button.
    for (const Side* side : {&available_, &selected_}) {
      if (WinFocus() == Item(side->list)) Describe(*side);
    }
    UpdateButtons();
    return handled;
  }

  void Describe(const Side& side) {
    const DictObject* object = PtrListGetAt(side.objects, DlgLbGetCurSel(window, side.list));
    if (object) DlgSetText(window, ids::kDescription, ObjDescribe(*object, Context::kWith));
  }

  void UpdateButtons() {
    for (const Side* side : {&available_, &selected_}) {
      DlgEnableItem(window, side->move, DlgLbGetSelCount(window, side->list) > 0);
      DlgEnableItem(window, side->move_all, !side->objects.empty());
    }
    // The arrows need exactly one marked row with room to move. With three objects and row 2
    // marked, only Up is enabled.
    const std::vector<int> marked = DlgLbGetSelItems(window, selected_.list);
    const bool one = marked.size() == 1;
    DlgEnableItem(window, id::kRowUp, one && marked[0] > 0);
    DlgEnableItem(window, id::kRowDown, one && marked[0] < ListCount(selected_.objects) - 1);
  }

  void OnSelected(int control) override {
    if (control == ids::kClass) FillAvailable(0);
  }

  void OnDoubleClicked(int list) override {
    Move(list == available_.list ? available_ : selected_, DlgLbGetSelItems(window, list));
  }

  void OnClicked(int control) override {
    if (control == id::kRowUp) return Reorder(-1);
    if (control == id::kRowDown) return Reorder(1);
    for (const Side* side : {&available_, &selected_}) {
      if (control == side->move) return Move(*side, DlgLbGetSelItems(window, side->list));
      if (control != side->move_all) continue;
      std::vector<int> all(side->objects.size());
      std::iota(all.begin(), all.end(), 0);
      return Move(*side, all);
    }
  }

  // `from` must be one of the two members themselves, since its address tells the direction. The
  // indexes stay good throughout the loop because `from.objects` is refilled only afterwards.
  void Move(const Side& from, const std::vector<int>& indexes) {
    if (indexes.empty()) return;
    const WaitCursor wait;
    const bool adding = &from == &available_;
    for (auto index = indexes.rbegin(); index != indexes.rend(); ++index) {
      DictObject& object = *from.objects[*index];
      if (adding) {
        Add(object);
      } else {
        working_.Remove(object);
      }
    }
    // Has to run before FillSelected, as it goes through the list from before the move to find the
    // links.
    if (!adding && spec_.links) RemoveLinksWithoutEnds();
    // The side that lost objects stays at the first moved index. After rows 2 and 3 of six go, the
    // former row 4 is current at 2. The other side gets no current row.
    FillAvailable(adding ? indexes.front() : kNoIndex);
    FillSelected(adding ? kNoIndex : indexes.front());
  }

  // A link brings along those of its ends whose class is on offer; an end may be null. Any other
  // object is added first, and then its links are collected into `working_`.
  void Add(DictObject& object) {
    DictLink* link = object.AsLink();
    if (spec_.links && link) {
      for (DictObject* end : {link->First(), link->Second()}) {
        if (end && std::ranges::count(spec_.classes, end->Class()) > 0) working_.Add(*end);
      }
    }
    working_.Add(object);
    if (spec_.links && !link) ObjListCollectLinks(object, working_, spec_.classes);
  }

  // Goes through the list as last shown while taking links out of `working_`, so the removal
  // doesn't disturb the loop. A null end is no reason to remove a link, nor is a hidden one,
  // because IsSelected counts it.
  void RemoveLinksWithoutEnds() {
    const auto lacks = [this](const DictObject* end) { return end && !IsSelected(*end); };
    for (const DictObject* object : selected_.objects) {
      const DictLink* link = object->AsLink();
      if (link && (lacks(link->First()) || lacks(link->Second()))) working_.Remove(*link);
    }
  }

  void Reorder(int step) {
    const int from = DlgLbGetCurSel(window, selected_.list);
    if (!PtrListMoveTo(selected_.objects, PtrListGetAt(selected_.objects, from), from + step)) {
      return;
    }
    // The shown order becomes the working order, or FillSelected would bring the old one back.
    // Hidden objects drop out of `working_` here, but IsSelected still finds them in the spec.
    working_ = selected_.objects;
    FillSelected(from + step);
  }

  bool OnOk() override {
    selection_ = selected_.objects;
    return true;
  }

  const ModelRecord& offered_;
  const ObjSelectSpec& spec_;
  ObjList& selection_;
  ObjList working_;
  Side available_;
  Side selected_;
};

}  // namespace

bool DictSelectDialog(Window owner, const ModelRecord& model, ObjClass class_id,
                      ObjList& selection) {
  const DictClassDesc* desc = DictFindClass(class_id);
  if (!desc) return false;
  // Objects of a class with symbols are offered from the given model itself, all others from its
  // root.
  const ModelRecord& offered = desc->has_symbol ? model : ModelGetRoot(model);
  // The filter works on a copy, so that Cancel leaves the caller's selection unfiltered too.
  ObjList own = selection;
  SubModelFilterList(offered, own);

  // The variables are set before the dialog opens, as its caption is the general one for a list of
  // some class.
  DictSetVarClass(class_id);
  DictSetVarPlural(class_id);
  const ObjSelectSpec spec{.caption = str::kListOfClass, .classes = {class_id}, .grouped = true};
  SelectionDialog dialog(offered, spec, own, {by_code::kAvailable, by_code::kAdd, by_code::kAddAll},
                         {by_code::kSelected, by_code::kRemove, by_code::kRemoveAll});
  if (DlgRunModal(owner, dlg::kSelectByCode, dialog) != kDlgAccepted) return false;
  selection = std::move(own);
  return true;
}

bool SubModelSelectDialog(Window owner, const ModelRecord& model, const ObjSelectSpec& spec,
                          ObjList& selection) {
  // Without this, FillAvailable would index an empty vector.
  if (spec.classes.empty()) return false;
  SelectionDialog dialog(ModelGetRoot(model), spec, selection,
                         {ids::kAvailable, ids::kAdd, ids::kAddAll},
                         {ids::kSelected, ids::kRemove, ids::kRemoveAll});
  return DlgRunModal(owner, dlg::kSelectObjects, dialog) == kDlgAccepted;
}
