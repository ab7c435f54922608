// The names and codes of the rows of a list dialog: one derived from the other, both held to the
// naming conventions, and neither given twice.
#pragma once

#include "model/object.h"
#include "ui/lists/data_grid.h"

// Columns of the table. A list may have only one of the two.
struct NameCodeColumns {
  int name = kNoIndex;
  int code = kNoIndex;
};

// For OnDerive: fills `column` of the current row from the other of the two.
void DataTblGridDeriveNameCode(DataTblGrid& grid, NameCodeColumns columns, int column);
// For ValidateRow: tidies both texts of the current row, and derives an empty one.
[[nodiscard]] RowCheck DataTblGridValidateNameCode(DataTblGrid& grid, NameCodeColumns columns);

// Refuse a text that another row has. In a sub-model, one that an object outside the list has is
// accepted only if the user wants to attach that object.
[[nodiscard]] RowCheck DataTblGridCheckDupName(const DataTblGrid& grid, int column,
                                               ObjClass class_id, const ModelRecord& model);
[[nodiscard]] RowCheck DataTblGridCheckDupCode(const DataTblGrid& grid, int column,
                                               ObjClass class_id, const ModelRecord& model);

// Whether a row besides `own`, which may be null, has the text. Names are compared ignoring case
// and accents, codes exactly.
bool DictListNameExists(const DataTblList& list, int column, const DataTblRow* own,
                        std::string_view name);
bool DictListCodeExists(const DataTblList& list, int column, const DataTblRow* own,
                        std::string_view code);

// An object of a sub-model's root that has the text and is no row of the list; always null for a
// root model. The code is looked for in upper case.
DictObject* DictNameExistsInModel(const DataTblList& list, std::string_view name, ObjClass class_id,
                                  const ModelRecord& model);
DictObject* DictCodeExistsInModel(const DataTblList& list, std::string_view code, ObjClass class_id,
                                  const ModelRecord& model);
