// The skeleton of the dialogs that list model objects of one class. It keeps rows and objects in
// step: names and codes, Describe, Annotate and Find, storing on OK and destroying on Cancel.
// A dialog supplies what its class has beyond that; pdm/dialogs/table_list.cpp is an example.
#pragma once

#include "model/dialogs/exa_dialogs.h"
#include "model/dialogs/object_buttons.h"
#include "model/dialogs/object_rows.h"
#include "model/object_symbols.h"
#include "model/sub_model.h"
#include "ui/lists/list_dialog.h"

struct ObjListColumns {
  NameCodeColumns name_code;
  int annotated = kNoIndex;  // a yes/no column that says whether there is an annotation
};

// Describe, Annotate, Extended and Find work once they are among the `row_buttons`.
template <typename T>
class ObjListDialog : public ListDialog {
 public:
  ObjListDialog(ModelRecord& model, ObjListColumns columns, ListDialogSpec spec)
      : ListDialog(std::move(spec)), model(model), columns_(columns) {}

 protected:
  virtual PtrList<T> Objects() const { return ModelListOfClassOwn<T>(model); }
  // These two deal with the cells other than the name, the code and the annotation mark.
  virtual void FillRow(DataTblRow&, const T&) {}
  // For each new or changed row, in order. The object has its name and code by then.
  virtual void StoreRow(const DataTblRow&, T&) {}

  // The name and code are valid in themselves by now. By default no other row may have either.
  virtual RowCheck CheckRow(DataTblRow&) { return CheckUniqueNameAndCode(); }
  // For a row that has passed its check and has no object. It is given the name and the code.
  virtual T& CreateObject(DataTblRow&) = 0;
  // After every check that a row passes.
  virtual void OnRowValid(DataTblRow&, T&) {}
  // The other `row_buttons`.
  virtual void OnObjectButton(int /*control*/, DataTblRow&, T&) {}
  // Just before the object of a deleted row goes: the place to journal that.
  virtual void OnDeleting(T&) {}

  static T* ObjectOf(const DataTblRow* row) { return row ? row->user_data.As<T>() : nullptr; }
  T* CurrentObject() const { return ObjectOf(DataTblDlgCurrentRow(grid)); }
  PtrList<T> RowObjects() const { return DictObjectsOfRows<T>(grid.table.rows); }
  std::string CurrentName() const { return DataTblGridGetCellText(grid, columns_.name_code.name); }
  std::string CurrentCode() const { return DataTblGridGetCellText(grid, columns_.name_code.code); }

  RowCheck CheckUniqueName() const {
    const int column = columns_.name_code.name;
    return column == kNoIndex ? kRowValid : DataTblGridCheckDupName(grid, column, T::kClass, model);
  }

  RowCheck CheckUniqueCode() const {
    const int column = columns_.name_code.code;
    return column == kNoIndex ? kRowValid : DataTblGridCheckDupCode(grid, column, T::kClass, model);
  }

  RowCheck CheckUniqueNameAndCode() const {
    const RowCheck fault = CheckUniqueName();
    return fault ? fault : CheckUniqueCode();
  }

  // Fills all the cells.
  void ShowObject(DataTblRow& row, T& object) {
    DictRowSetObject(row, columns_.name_code, object);
    DataTblSetCellBool(row, columns_.annotated, !object.annotation.empty());
    FillRow(row, object);
  }

  // An object that the dialog has made by itself, which Cancel is to destroy as well.
  void NoteCreated(T& object) { created_.push_back(&object); }

  void FillRows() override {
    for (T* object : Objects()) ShowObject(DataTblAppendRow(grid.table), *object);
  }

  RowCheck ValidateRow(DataTblRow& row) override {
    if (const RowCheck fault = DataTblGridValidateNameCode(grid, columns_.name_code)) return fault;
    if (const RowCheck fault = CheckRow(row)) return fault;
    if (!ObjectOf(&row)) {
      T& object = CreateObject(row);
      DictRowStoreNameCode(row, columns_.name_code, object);
      row.user_data = &object;
      NoteCreated(object);
    }
    OnRowValid(row, *ObjectOf(&row));
    return kRowValid;
  }

  // Afterwards nothing is left for Cancel to take back.
  bool ApplyRows() override {
    const WaitCursor wait;
    for (const auto& row : grid.table.rows) {
      if (T* object = ObjectOf(row.get()); object && !row->flags.Empty()) ApplyRow(*row, *object);
    }
    for (const auto& row : grid.table.deleted_rows) {
      if (T* object = ObjectOf(row.get())) OnDeleting(*object);
    }
    DictListFreeDeleted(grid, &model);
    created_.clear();
    former_texts_.clear();
    return true;
  }

  void DiscardRows() override {
    for (Handle<T> object : created_) {
      if (object) ObjDestroy(*object.Get());
    }
    DictListRestoreTexts(former_texts_);
  }

  void OnDerive(DataTblRow&, int column) override {
    DataTblGridDeriveNameCode(grid, columns_.name_code, column);
  }

  void OnRowButton(int control, DataTblRow& row) final {
    const int name = columns_.name_code.name;
    if (control == id::kDescribe) return DictListEditDescription(grid, name, former_texts_);
    if (control == id::kAnnotate) {
      return DictListEditAnnotation(grid, name, columns_.annotated, former_texts_);
    }
    if (control == id::kExtended) return EditAttributes(*ObjectOf(&row));
    if (control == id::kFindSymbol) return Find(*ObjectOf(&row));
    OnObjectButton(control, row, *ObjectOf(&row));
  }

  // An override calls it as well.
  void UpdateButtons(const DataTblRow* current) override {
    const T* object = ObjectOf(current);
    DlgEnableItem(window, id::kFindSymbol, object && ObjHasVisibleSymbol(*object, model));
  }

  ModelRecord& model;

 private:
  void ApplyRow(DataTblRow& row, T& object) {
    DictRowStoreNameCode(row, columns_.name_code, object);
    if (row.flags.Has(RowFlag::kNew)) SubModelAddObject(model, object);
    StoreRow(row, object);
    ObjSetModified(object);
    row.flags = {};
  }

  void EditAttributes(T& object) { ExaEditObjectAttributes(window, object); }

  void Find(const T& object) {
    if (ApplyRows() && ObjRefreshSymbolIn(object, model)) End(kDlgAccepted);
  }

  ObjListColumns columns_;
  std::vector<Handle<T>> created_;
  std::vector<DictFormerTexts> former_texts_;  // of the objects whose texts were edited
};
