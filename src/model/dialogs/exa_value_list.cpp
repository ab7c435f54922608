// The values of the extended attributes of one object at a time.
#include <map>
#include <utility>

#include "foundation/text.h"
#include "model/dialogs/exa_dialogs.h"
#include "model/dialogs/exa_fields.h"
#include "model/dialogs/object_rows.h"
#include "res/model/dialogs/exa_dialogs.h"

namespace {

namespace ids = id::exa_values;

namespace cols = col::exalist_vale;
// The base class and the shared sorting address these columns by the ExaColumn numbers, so the
// build stops if the two sets ever differ.
static_assert(cols::kPosition == kExaPosition && cols::kAttribute == kExaName &&
              cols::kType == kExaType);

constexpr int kLabelWidth = 130;
constexpr DlgRadio<ObjText> kDisplays[] = {{ids::kShowNames, ObjText::kName},
                                           {ids::kShowCodes, ObjText::kCode}};

// The cases are tried in order. A kind marked `single` gives the owner of the store even if `only`
// is set; then `only` is the whole list while its class is the chosen kind; otherwise all objects
// of the kind are listed by label.
PtrList<DictObject> ExaDlgBuildObjectList(const ExaStore& store, ObjClass kind, DictObject* only) {
  const ExaKind* entry = ExaKindFind(store, kind);
  if (entry && entry->single) return {store.owner};
  if (only && only->Class() == kind) return {only};

  const ObjText shown = ExaGetDisplay();
  // Sorting ignores case through the upper-case key. A multimap is needed because labels may
  // coincide: "Order" and "order" share the key "ORDER", and both stay, in the order of the
  // model's list.
  std::multimap<std::string, DictObject*> by_label;
  for (DictObject* object : ModelListOfClass(*store.owner, kind)) {
    by_label.emplace(StrUpper(ExaObjectLabel(store, *object, shown)), object);
  }
  PtrList<DictObject> sorted;
  for (const auto& [label, object] : by_label) sorted.push_back(object);
  return sorted;
}

ListDialogSpec Spec() {
  return {
      .grid = ids::kGrid,
      .help_context = help::kExaValues,
      .columns = DataTblColumnsAt(
          cols::kColumnCount,
          {{cols::kPosition, DictPositionColumn()},
           {cols::kAttribute, DictNameColumn()},
           {cols::kType, ExaTypeColumn()},
           {cols::kLabel, DictTextColumn(kMaxLabelLength, kLabelWidth)},
           {cols::kValue, DictHiddenColumn(DataTblType::kString, kMaxExaValueLength, ids::kValue)},
           {cols::kModified, DictFlagColumn()}}),
      .sort = ExaListSort(ids::kByName, ids::kByType),
      .row_controls = {ids::kDefault}};
}

// Shows the attributes of `kind_` as rows, with the values that objects_[current_] has for them.
// The rows belong to that pair, so edits are applied before either changes and the rows are
// reloaded afterwards. StoredValue indexes `objects_` without a test, which holds because FillRows
// adds no rows when the list is empty.
class ValueList : public ExaAttributeListDialog {
 public:
  ValueList(ExaStore& store, ObjClass kind, DictObject* object)
      : ExaAttributeListDialog(
            store, {cols::kValue, ids::kValue, ids::kValueList, ids::kPick, ids::kConstants},
            Spec()),
        kind_(kind),
        opened_for_(object) {}

 private:
  void OnOpen() override {
    ExaDlgFillKinds(window, ids::kKind, store, kind_);
    DlgSetRadio(window, kDisplays, ExaGetDisplay());
    TakeKind();
  }

  // Reads the kind back from the combo box, so the box must be filled first. The index starts
  // again at 0 because it counted in the old list. Rows are not reloaded here; OnSelected does
  // that.
  void TakeKind() {
    kind_ = ExaDlgCurrentKind(window, ids::kKind, store);
    objects_ = ExaDlgBuildObjectList(store, kind_, opened_for_);
    current_ = 0;
    ShowObjects();
  }

  // Also runs when the user switches between names and codes. Only the labels are rebuilt then;
  // `objects_` keeps its order, so `current_` and the index in the combo box go on meaning the
  // same object.
  void ShowObjects() {
    const ObjText shown = ExaGetDisplay();
    ItemsClear(Item(ids::kObject));
    for (const DictObject* object : objects_) {
      DlgCbAddString(window, ids::kObject, ExaObjectLabel(store, *object, shown));
    }
    DlgCbSetCurSel(window, ids::kObject, current_);
    DlgEnableItem(window, ids::kObject, objects_.size() > 1);
  }

  void FillRows() override {
    if (objects_.empty()) return;
    for (ExaDef* def : ExaDefsOfKind(store, kind_)) {
      DataTblRow& row = DataTblAppendRow(grid.table);
      row.user_data = def;
      DataTblSetCellText(row, cols::kAttribute, def->name);
      DataTblSetCellText(row, cols::kType, def->type);
      DataTblSetCellText(row, cols::kLabel, def->label);
      DataTblSetCellText(row, cols::kValue, StoredValue(*def));
      // On loading, the mark means that the value differs from the default; OnRowStored later
      // compares with the stored value instead. With default "0" and stored "5" the row starts
      // marked; storing the row with "5" clears the mark, while "7" or "0" sets it.
      DataTblSetCellBool(row, cols::kModified, StoredValue(*def) != def->default_value);
    }
  }

  // An object without a value of its own has the default, so callers need not tell the two apart.
  std::string StoredValue(ExaDef& def) const override {
    const ExaValue* value = ExaValueFind(def, *objects_[current_]);
    return value ? value->text : def.default_value;
  }

  RowCheck ValidateRow(DataTblRow&) override {
    OfferConstant();
    return kRowValid;
  }

  bool OnRowStored(DataTblRow& row) override {
    ExaDef* def = row.user_data.As<ExaDef>();
    if (!def) return false;
    const std::string text = DataTblGetCellText(row, cols::kValue);
    // From now on the mark tells a value typed here from the one that the dialog found.
    DataTblSetCellBool(row, cols::kModified, text != StoredValue(*def));
    return false;
  }

  bool ApplyRows() override {
    for (const auto& row : grid.table.rows) {
      ExaDef* def = row->user_data.As<ExaDef>();
      // Rows without flags were not edited and are passed over.
      if (def && !row->flags.Empty()) Store(*def, DataTblGetCellText(*row, cols::kValue));
    }
    return true;
  }

  // A value equal to the default is not kept as an entry. With default "0" and stored "5", "5"
  // does nothing, "7" changes the entry and "0" deletes it. The first test also ensures that there
  // is an entry to delete, as without one the stored value would be the default itself.
  void Store(ExaDef& def, const std::string& text) {
    if (text == StoredValue(def)) return;
    DictObject& object = *objects_[current_];
    if (text == def.default_value) {
      ExaValueDelete(def, object);
    } else {
      ExaValue* value = ExaValueFind(def, object);
      if (!value) value = &ExaValueNew(def, object);
      value->text = text;
      value->flags.Set(ObjFlag::kModified);
    }
    ExaStoreSetModified(store);
  }

  void OnSelected(int control) override {
    ExaAttributeListDialog::OnSelected(control);
    if (control == ids::kKind) {
      // Apply comes first because the edited rows still belong to the old kind. If it fails, the
      // combo box goes back to that kind and the rows stay.
      if (!Apply()) return ExaDlgSelectKind(window, ids::kKind, store, kind_);
      TakeKind();
      ReloadRows();
    } else if (control == ids::kObject) {
      // Store writes to objects_[current_], so the index may move only after Apply has succeeded.
      // Setting the selection afterwards returns the combo box to the old object when it has not.
      if (Apply()) current_ = DlgCbGetCurSel(window, ids::kObject);
      DlgCbSetCurSel(window, ids::kObject, current_);
      ReloadRows();
    }
  }

  void OnOtherButton(int control) override {
    ExaAttributeListDialog::OnOtherButton(control);
    if (control == ids::kDefault) {
      SetValue(DataTblDlgCurrentData(grid).As<ExaDef>()->default_value);
    } else if (control == ids::kAttributes) {
      EditAttributes();
    } else if (control == ids::kShowNames || control == ids::kShowCodes) {
      ExaSetDisplay(DlgGetRadio(window, kDisplays));
      ShowObjects();
    }
  }

  // Meanwhile the rows let go of their definitions, which may be deleted.
  void EditAttributes() {
    // A row that fails validation ends the command here, before any row has lost its definition.
    if (!DataTblGridValidateCurRow(grid)) return;
    std::map<ExaDef*, std::string> edited;
    for (const auto& row : grid.table.rows) {
      ExaDef* def = std::exchange(row->user_data, nullptr).As<ExaDef>();
      const std::string text = DataTblGetCellText(*row, cols::kValue);
      // Only texts that differ from the store are set aside; the reload brings back the others.
      if (text != StoredValue(*def)) edited[def] = text;
    }
    const bool accepted = ExaDefDialog(window, store, kind_);

    const int current_row = DataTblDlgCurrentIndex(grid);
    ReloadRows();
    for (const auto& row : grid.table.rows) {
      // The keys may point to definitions that are gone by now, so they are just compared here. A
      // key is dereferenced only after a reloaded row has turned out to hold the same pointer.
      const auto found = edited.find(row->user_data.As<ExaDef>());
      if (found == edited.end()) continue;
      DataTblSetCellText(*row, cols::kValue, found->second);
      // When the definitions were accepted, the pending values are stored at once. Otherwise they
      // stay pending, and the fresh row needs kChanged for ApplyRows to pick it up.
      if (accepted) Store(*found->first, found->second);
      if (!accepted) row->flags.Set(RowFlag::kChanged);
      // Works out the mark again: cleared after Store, as text and stored value now agree, and set
      // for a value that still differs.
      OnRowStored(*row);
    }
    // There may be fewer rows than before: index 5 with 3 rows left becomes 2, and with no rows it
    // becomes -1.
    grid.table.current_row = std::min(current_row, DataTblRowCount(grid.table) - 1);
    DataTblGridInit(grid, window);
  }

  ObjClass kind_;
  DictObject* opened_for_;
  PtrList<DictObject> objects_;
  int current_ = 0;
};

}  // namespace

bool ExaValuesDialog(Window owner, ExaStore& store, ObjClass kind, DictObject* object) {
  return DlgRunModal(owner, dlg::kExaValues, ValueList(store, kind, object)) == kDlgAccepted;
}

// False without any dialog when the object's model has no store.
bool ExaObjectValuesDialog(Window owner, DictObject& object) {
  ExaStore* store = ExaStoreOf(object.Model());
  return store && ExaValuesDialog(owner, *store, object.Class(), &object);
}

namespace {

// The map is created on the first call, so a dialog can be registered even during static
// initialization, whatever the order of the source files.
std::map<ObjClass, ExaObjectDialog>& ObjectDialogs() {
  static std::map<ObjClass, ExaObjectDialog> dialogs;
  return dialogs;
}

}  // namespace

// A null dialog removes the entry, and the kind falls back to the common values dialog. The map
// thus holds no null, and ExaEditObjectAttributes can call what it finds without a test.
void ExaSetObjectDialog(ObjClass kind, ExaObjectDialog dialog) {
  if (dialog) {
    ObjectDialogs()[kind] = dialog;
  } else {
    ObjectDialogs().erase(kind);
  }
}

bool ExaEditObjectAttributes(Window owner, DictObject& object) {
  const auto found = ObjectDialogs().find(object.Class());
  return found != ObjectDialogs().end() ? found->second(owner, object)
                                        : ExaObjectValuesDialog(owner, object);
}
