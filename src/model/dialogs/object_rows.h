// Rows that stand for model objects, in a grid or a list box. An object is made as soon as its row
// is valid, and destroyed only when the dialog applies the row's deletion.
#pragma once

#include <string>
#include <vector>

#include "model/dialogs/row_names.h"

// The kinds of columns that most lists have. `control` is the one that they are bound to.
DataTblColumn DictPositionColumn();
DataTblColumn DictTextColumn(int length, int width);
DataTblColumn DictNameColumn(int control = 0);  // for codes too
DataTblColumn DictLabelColumn(int control);
DataTblColumn DictFlagColumn(int control = 0);
// Lives only in its control.
DataTblColumn DictHiddenColumn(DataTblType type, int length, int control);

// Makes the row stand for the object, and show its name and code.
void DictRowSetObject(DataTblRow& row, NameCodeColumns columns, DictObject& object);
// An object whose list has only one of the two columns takes that text for both.
void DictRowStoreNameCode(const DataTblRow& row, NameCodeColumns columns, DictObject& object);

template <typename T>
PtrList<T> DictObjectsOfRows(const std::vector<std::unique_ptr<DataTblRow>>& rows) {
  PtrList<T> objects;
  for (const auto& row : rows) {
    if (T* object = row->user_data.template As<T>()) objects.push_back(object);
  }
  return objects;
}

// Yes/no columns that stand for flags of an object are a table.
template <typename T>
struct DictFlagCell {
  int column;
  bool T::*flag;
};

template <typename T, size_t kCount>
void DictRowShowFlags(DataTblRow& row, const DictFlagCell<T> (&cells)[kCount], const T& object) {
  for (const auto& cell : cells) DataTblSetCellBool(row, cell.column, object.*cell.flag);
}

template <typename T, size_t kCount>
void DictRowStoreFlags(const DataTblRow& row, const DictFlagCell<T> (&cells)[kCount], T& object) {
  for (const auto& cell : cells) object.*cell.flag = DataTblGetCellBool(row, cell.column);
}

// For Cancel: destroys the objects of the new rows, deleted ones too.
void DictListFreeNew(DataTblList& list);
// For OK: destroys the objects of the deleted rows, or takes them out of a sub-model, and forgets
// those rows.
void DictListFreeDeleted(DataTblList& list, ModelRecord* shown_in = nullptr);

// The editors for the current row's object, under the name that the row has. `mark_column` shows
// whether there is an annotation. A changed text counts as a change of the row, so that OK marks
// the object modified; the former text goes to `former` unless it holds one of that object.
struct DictFormerTexts {
  Handle<DictObject> object;
  std::string description;
  std::string annotation;
};
void DictListEditDescription(DataTblList& list, int name_column,
                             std::vector<DictFormerTexts>& former);
void DictListEditAnnotation(DataTblList& list, int name_column, int mark_column,
                            std::vector<DictFormerTexts>& former);
// For Cancel.
void DictListRestoreTexts(std::vector<DictFormerTexts>& former);

// "A Table of same code already exists" and "Table X doesn't exist". With a control, that gets the
// focus.
void DictReportCodeExists(Window dialog, ObjClass class_id, std::string_view code, int control = 0);
void DictReportCodeUnknown(Window dialog, ObjClass class_id, std::string_view code,
                           int control = 0);
