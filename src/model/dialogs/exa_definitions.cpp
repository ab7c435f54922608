// The list of the extended attributes of a kind of object, and of the objects that have a value.
#include "model/dialogs/exa_dialogs.h"
#include "model/dialogs/exa_fields.h"
#include "model/dialogs/object_rows.h"
#include "res/model/dialogs/exa_dialogs.h"

namespace {

namespace ids = id::exa_definitions;
namespace objects = id::exa_objects;

namespace cols = col::exalist_attr;
namespace object_cols = col::exa_object_values;
// ExaListSort and the shared name, type and reserved checks use the kExa numbers, so these columns
// may not move on their own.
static_assert(cols::kPosition == kExaPosition && cols::kName == kExaName &&
              cols::kType == kExaType);

constexpr int kTextWidth = 120;
constexpr ExaReservedRule kReservedRule{cols::kReserved, str::kExaReservedAttributeName,
                                        str::kExaReservedAttributeType};

ExaFields FieldsOf(const DataTblRow& row) {
  return {.name = DataTblGetCellText(row, cols::kName),
          .type = DataTblGetCellText(row, cols::kType),
          .label = DataTblGetCellText(row, cols::kLabel),
          .value = DataTblGetCellText(row, cols::kDefault),
          .reserved = DataTblGetCellBool(row, cols::kReserved)};
}

// A deleted object can still have values in the store. Leaving them out here keeps the flag in the
// definitions list and the rows of the objects list in agreement.
PtrList<ExaValue> ValuesOfLiveObjects(ExaDef& def) {
  PtrList<ExaValue> values = ExaValuesOf(def);
  std::erase_if(values, [](const ExaValue* value) { return value->object->IsDeleted(); });
  return values;
}

// The default value has a hidden column bound to the edit control, so it is edited below the grid
// and still travels with its row.
ListDialogSpec Spec() {
  return {
      .grid = ids::kGrid,
      .help_context = help::kExaDefinitions,
      .columns = DataTblColumnsAt(
          cols::kColumnCount, {{cols::kPosition, DictPositionColumn()},
                               {cols::kName, DictNameColumn()},
                               {cols::kType, ExaTypeColumn(ids::kType)},
                               {cols::kLabel, DictTextColumn(kMaxLabelLength, kTextWidth)},
                               {cols::kDefault, DictHiddenColumn(DataTblType::kString,
                                                                 kMaxExaValueLength, ids::kValue)},
                               {cols::kHasValues, DictFlagColumn()},
                               {cols::kReserved, ExaReservedColumn()}}),
      .sort = ExaListSort(ids::kByName, ids::kByType),
      .row_buttons = {ids::kReferences}};
}

// Edits the definitions of one kind of object at a time. The base class handles the controls for
// the default value and its constants; this class adds the type, the kind and the list of objects
// with values.
class DefinitionList : public ExaAttributeListDialog {
 public:
  DefinitionList(ExaStore& store, ObjClass kind)
      : ExaAttributeListDialog(
            store, {cols::kDefault, ids::kValue, ids::kValueList, ids::kPick, ids::kConstants},
            Spec()),
        kind_(kind) {}

 private:
  void OnOpen() override {
    ExaDlgFillKinds(window, ids::kKind, store, kind_);
    // Read back because the combo box settles the kind: when kNone was asked for, the first kind
    // listed is selected and becomes the current one.
    kind_ = ExaDlgCurrentKind(window, ids::kKind, store);
    ExaDlgFillTypes(window, ids::kType, store);
  }

  void FillRows() override {
    for (ExaDef* def : ExaDefsOfKind(store, kind_)) {
      DataTblRow& row = DataTblAppendRow(grid.table);
      row.user_data = def;
      DataTblSetCellText(row, cols::kName, def->name);
      DataTblSetCellText(row, cols::kType, def->type);
      DataTblSetCellText(row, cols::kLabel, def->label);
      DataTblSetCellText(row, cols::kDefault, def->default_value);
      DataTblSetCellBool(row, cols::kHasValues, !ValuesOfLiveObjects(*def).empty());
      DataTblSetCellBool(row, cols::kReserved, def->reserved);
    }
  }

  // The base class compares this with the cell to tell which rows the user has left unedited.
  std::string StoredValue(ExaDef& def) const override { return def.default_value; }

  RowCheck ValidateRow(DataTblRow& row) override {
    if (const RowCheck fault = ExaDlgCheckNameAndType(grid, ids::kType)) return fault;
    // Within a kind the name alone must be unique, whatever the type. The row itself is passed so
    // that it is not taken for its own duplicate.
    if (DictListNameExists(grid, cols::kName, &row, DataTblGetCellText(row, cols::kName))) {
      return ExaDlgRefuse(window, cols::kName, str::kExaAttributeExists);
    }
    std::optional<ExaFields> stored;
    if (const ExaDef* def = row.user_data.As<ExaDef>()) {
      stored = {.name = def->name, .type = def->type};
    }
    const RowCheck fault = ExaDlgCheckReserved(window, row, kReservedRule, stored);
    // Comes last, so the user is asked about a constant only for a row that has passed the other
    // checks.
    if (!fault) OfferConstant();
    return fault;
  }

  void UpdateButtons(const DataTblRow* current) override {
    ExaAttributeListDialog::UpdateButtons(current);
    // Without a current row the button is disabled. The flag was worked out when the rows were
    // filled.
    DlgEnableItem(window, ids::kReferences,
                  current && DataTblGetCellBool(*current, cols::kHasValues));
  }

  void OnCellEdited(DataTblRow& row, int column) override {
    // The constants offered and the pick button depend on the type.
    if (column == cols::kType) UpdateButtons(&row);
  }

  void OnRowButton(int, DataTblRow& row) override {
    // A row that was just added has no definition yet, so there is nothing to list.
    if (ExaDef* def = row.user_data.As<ExaDef>()) ExaObjectsListDialog(window, store, *def);
  }

  void OnOtherButton(int control) override {
    ExaAttributeListDialog::OnOtherButton(control);
    // The base class has already run the constants dialog, which may have brought in new types.
    // Types listed before are not added twice.
    if (control == ids::kConstants) ExaDlgFillTypes(window, ids::kType, store);
  }

  void OnSelected(int control) override {
    ExaAttributeListDialog::OnSelected(control);
    if (control == ids::kType) TakeType();
    if (control == ids::kKind) ChangeKind();
  }

  void OnFocusLost(int control) override {
    ExaAttributeListDialog::OnFocusLost(control);
    // Takes up a type that was typed rather than selected. While the grid is validating, the row
    // is left alone.
    if (control == ids::kType && !grid.validating) TakeType();
  }

  // The controls go into the row first, so that the buttons are worked out from a row that has the
  // new type.
  void TakeType() {
    DataTblGridControlsToRow(grid);
    UpdateButtons(DataTblDlgCurrentRow(grid));
  }

  void ChangeKind() {
    // The rows shown still belong to the old kind, and ApplyRows saves them under `kind_`, so that
    // may change only after Apply has succeeded. On failure the combo box is set back to the old
    // kind and the rows stay.
    if (!Apply()) return ExaDlgSelectKind(window, ids::kKind, store, kind_);
    kind_ = ExaDlgCurrentKind(window, ids::kKind, store);
    ReloadRows();
  }

  bool ApplyRows() override {
    ExaEditDefs(store, kind_, ExaEditsOfRows<ExaDef>(grid.table, FieldsOf));
    return true;
  }

  ObjClass kind_;
};

// Shows one definition and the live objects that have a value for it. Nothing here edits the
// values; only the choice between names and codes is kept.
class ObjectsList : public DlgProc {
 public:
  ObjectsList(const ExaStore& store, ExaDef& def)
      : DlgProc(help::kExaDefinitions), store_(store), def_(def) {}

 private:
  static constexpr int kMaxObjectLabelLength = 2 * kMaxNameLength + 1;
  static constexpr DlgRadio<ObjText> kDisplays[] = {{objects::kShowNames, ObjText::kName},
                                                    {objects::kShowCodes, ObjText::kCode}};

  void OnInit() override {
    const ExaKind* kind = ExaKindFind(store_, def_.kind);
    // A kind that the store does not know leaves the field blank.
    DlgSetText(window, objects::kKind, kind ? kind->name : "");
    DlgSetText(window, objects::kName, def_.name);
    DlgSetText(window, objects::kType, def_.type);
    DlgSetText(window, objects::kDefault, def_.default_value);
    DlgSetRadio(window, kDisplays, ExaGetDisplay());
    // Fill sorts by this column, so it has to be set beforehand.
    list_.table.sort_column = object_cols::kObject;
    Fill();
  }

  // Labels are built anew from the display setting and then sorted, so switching between names and
  // codes can change the order of the rows as well as their text.
  void Fill() {
    const ObjText shown = ExaGetDisplay();
    DataTblFreeRows(list_.table);
    for (const ExaValue* value : ValuesOfLiveObjects(def_)) {
      DataTblRow& row = DataTblAppendRow(list_.table);
      DataTblSetCellText(row, object_cols::kObject, ExaObjectLabel(store_, *value->object, shown));
      DataTblSetCellText(row, object_cols::kValue, value->text);
    }
    DataTblSortRows(list_.table);
    DataTblRenumber(list_.table, 0);
    DataTblDlgAttach(list_, window);
  }

  void OnClicked(int) override {
    // Stored before the refill, because Fill reads the setting and not the radio buttons.
    ExaSetDisplay(DlgGetRadio(window, kDisplays));
    Fill();
  }

  const ExaStore& store_;
  ExaDef& def_;
  DataTblList list_{
      objects::kList,
      DataTblColumnsAt(object_cols::kColumnCount,
                       {{object_cols::kPosition, DictPositionColumn()},
                        {object_cols::kObject, DictTextColumn(kMaxObjectLabelLength, kTextWidth)},
                        {object_cols::kValue, DictTextColumn(kMaxExaValueLength, kTextWidth)}})};
};

}  // namespace

bool ExaDefDialog(Window owner, ExaStore& store, ObjClass kind) {
  return DlgRunModal(owner, dlg::kExaDefinitions, DefinitionList(store, kind)) == kDlgAccepted;
}

// Gives no result, as the list changes nothing in the store.
void ExaObjectsListDialog(Window owner, const ExaStore& store, ExaDef& def) {
  DlgRunModal(owner, dlg::kExaObjects, ObjectsList(store, def));
}
