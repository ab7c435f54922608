// The lists of tables and of views: their Display marks show and hide symbols, and in a sub-model's
// list a row can stand for an object of the root.
#pragma once

#include <optional>

#include "foundation/draw/geometry.h"
#include "model/dialogs/object_choice.h"
#include "model/dialogs/object_list_dialog.h"
#include "model/dialogs/sub_model_dialogs.h"

struct DictObject;
struct ModelRecord;

// Applies the Display marks of a list of tables or views to the diagram.
class ListedSymbols {
 public:
  // Shows or hides the object's symbol. The symbols that it has to make lie in a cascade.
  void Display(ModelRecord& model, DictObject& object, bool displayed);

 private:
  void Add(ModelRecord& model, DictObject& object);

  std::optional<GeoPoint> next_place_;
};

// A list of tables or views with a Display column. A row of a sub-model's list comes to stand for
// an object of the root when the user types its code or chooses it with Add Objects.
template <typename T>
class SymbolListDialog : public ObjListDialog<T> {
 public:
  SymbolListDialog(ModelRecord& model, ObjListColumns columns, int displayed, ListDialogSpec spec)
      : ObjListDialog<T>(model, columns, std::move(spec)), displayed_(displayed) {}

 protected:
  void OnOpen() override {
    SubModelAppendTitle(this->window, this->model);
    DlgShowItem(this->window, id::kAddObjects, ModelIsSubModel(this->model));
  }

  // For a row without an object whose code is that of an object of the root.
  void AttachSameCode(DataTblRow& row) {
    DictObject* outside =
        DictCodeExistsInModel(this->grid, this->CurrentCode(), T::kClass, this->model);
    if (outside && !this->ObjectOf(&row)) Attach(row, *ObjCast<T>(outside));
  }

  // Add Objects: rows for the objects of the root that the list does not show yet.
  void AddObjects() {
    if (!DataTblGridValidateCurRow(this->grid)) return;
    for (T* object : DictListDialogOfRows<T>(this->grid, this->model)) {
      if (DataTblRow* row = DataTblGridInsertRow(this->grid)) Attach(*row, *object);
    }
  }

  void StoreDisplayed(const DataTblRow& row, T& object) {
    symbols_.Display(this->model, object, DataTblGetCellBool(row, displayed_));
  }

 private:
  void Attach(DataTblRow& row, T& object) {
    this->ShowObject(row, object);
    DataTblSetCellBool(row, displayed_, true);
    DataTblGridRowToControls(this->grid);
    this->grid.resort_pending = true;
  }

  int displayed_;
  ListedSymbols symbols_;
};
