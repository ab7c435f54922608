/*
 * Checks and derives the names and codes typed into a grid. A row first goes through
 * DataTblGridValidateNameCode, which fills an empty half from the other and tidies both, and then
 * through the duplicate checks, which read the tidied cells back from the grid. The checks work on
 * the grid's current row, so the row being validated must be the current one. Each returns
 * kRowValid or, after a message or a question, the column at fault.
 */
#include "model/dialogs/row_names.h"

#include <algorithm>

#include "foundation/text.h"
#include "model/message_vars.h"
#include "model/model.h"
#include "model/naming.h"
#include "res/model/dialogs/row_names.h"
#include "res/model/naming.h"
#include "ui/message_box.h"

namespace {

// The code is put in lower case before it is made into a name, so CUSTOMER goes on as "customer".
std::string NameFromCode(std::string_view code) { return NameChkCopyName(StrLower(code)); }

RowCheck Refuse(const DataTblGrid& grid, int column, StringId message) {
  MsgError(grid.dialog, message);
  return FaultInColumn(column);
}

// Leaves the cell alone when the text is already there, so checking a tidy row sets nothing.
void StoreIfChanged(DataTblGrid& grid, int column, const std::string& text) {
  if (text != DataTblGridGetCellText(grid, column)) DataTblGridSetCell(grid, column, text);
}

// Compares the objects behind the rows and not their texts, so a row still counts as its object's
// after the user has retyped the name.
bool IsARow(const DataTblList& list, DictObject* object) {
  const DataTblUserData wanted = object;
  return std::ranges::any_of(list.table.rows,
                             [&](const auto& row) { return row->user_data == wanted; });
}

template <typename Matches>
DictObject* FindOutsideList(const DataTblList& list, ObjClass class_id, const ModelRecord& model,
                            Matches matches) {
  // Only a sub-model is searched; for any other model the check within the list decides alone.
  if (!ModelIsSubModel(model)) return nullptr;
  for (DictObject* object : ModelListOfClass(model, class_id)) {
    // An object that has a row is judged by the text in its row, which may be newer than the
    // object's own.
    if (matches(*object) && !IsARow(list, object)) return object;
  }
  return nullptr;
}

// What differs between the check of a name and that of a code.
struct UniqueText {
  decltype(&DictListNameExists) in_list;
  decltype(&DictNameExistsInModel) in_model;
  decltype(&DictSetVarClassName) set_variables;
  StringId exists;
  // The question for a match outside the list, where the user may still go ahead. `exists` is the
  // plain refusal for a match within it.
  StringId attach;
};

constexpr UniqueText kUniqueName{DictListNameExists, DictNameExistsInModel, DictSetVarClassName,
                                 str::kNameExists, str::kAttachSameName};
constexpr UniqueText kUniqueCode{DictListCodeExists, DictCodeExistsInModel, DictSetVarClassCode,
                                 str::kCodeExists, str::kAttachSameCode};

RowCheck CheckUnique(const UniqueText& rule, const DataTblGrid& grid, int column, ObjClass class_id,
                     const ModelRecord& model) {
  const std::string text = DataTblGridGetCellText(grid, column);
  // The current row is left out, or every text would clash with itself. A match in the list is
  // refused outright and settles the matter before the model is searched.
  const bool in_list = rule.in_list(grid, column, DataTblDlgCurrentRow(grid), text);
  if (!in_list && !rule.in_model(grid, text, class_id, model)) return kRowValid;
  // Both messages speak of the class and the text, so the variables are set before either is
  // shown.
  rule.set_variables(class_id, text);
  if (in_list) return Refuse(grid, column, rule.exists);
  return MsgAskYes(grid.dialog, rule.attach) ? kRowValid : FaultInColumn(column);
}

}  // namespace

void DataTblGridDeriveNameCode(DataTblGrid& grid, NameCodeColumns columns, int column) {
  // Closes the cell being edited first, so that the derived text comes from what the user has just
  // typed. A column that is neither the name nor the code changes nothing after that.
  DataTblGridEndEdit(grid);
  if (column == columns.code) {
    DataTblGridSetCell(grid, column, NameChkCopyCode(DataTblGridGetCellText(grid, columns.name)));
  } else if (column == columns.name) {
    DataTblGridSetCell(grid, column, NameFromCode(DataTblGridGetCellText(grid, columns.code)));
  }
}

RowCheck DataTblGridValidateNameCode(DataTblGrid& grid, NameCodeColumns columns) {
  std::string name = StrNormalizeBlanks(DataTblGridGetCellText(grid, columns.name));
  std::string code = StrNormalizeBlanks(DataTblGridGetCellText(grid, columns.code));
  // Blanks alone count as nothing, since both texts have been normalized. The fault goes to the
  // code column if the list has one, otherwise to the name column.
  if (name.empty() && code.empty()) {
    return columns.code == kNoIndex ? Refuse(grid, columns.name, str::kNameMustBeEntered)
                                    : Refuse(grid, columns.code, str::kCodeMustBeEntered);
  }
  // At most one of these two lines applies, as one text is known to be filled. The derived text
  // still has to pass the checks below.
  if (name.empty()) name = NameFromCode(code);
  if (code.empty()) code = NameChkCopyCode(name);

  if (columns.code != kNoIndex) {
    // A code that NameChkKeepsCode accepts for the row's object skips the check for validity. A
    // row that has no object yet passes null here.
    const bool kept =
        NameChkKeepsCode(DataTblDlgCurrentRow(grid)->user_data.As<DictObject>(), code);
    if (!kept && !NameChkValidCode(code)) return Refuse(grid, columns.code, str::kInvalidCode);
    // Stored before the name is looked at, so a refused name leaves the tidied code in its cell.
    StoreIfChanged(grid, columns.code, code);
  }
  if (columns.name != kNoIndex) {
    const bool kept =
        NameChkKeepsName(DataTblDlgCurrentRow(grid)->user_data.As<DictObject>(), name);
    if (!kept && !NameChkValidName(name)) return Refuse(grid, columns.name, str::kInvalidName);
    StoreIfChanged(grid, columns.name, name);
  }
  return kRowValid;
}

RowCheck DataTblGridCheckDupName(const DataTblGrid& grid, int column, ObjClass class_id,
                                 const ModelRecord& model) {
  return CheckUnique(kUniqueName, grid, column, class_id, model);
}

RowCheck DataTblGridCheckDupCode(const DataTblGrid& grid, int column, ObjClass class_id,
                                 const ModelRecord& model) {
  return CheckUnique(kUniqueCode, grid, column, class_id, model);
}

bool DictListNameExists(const DataTblList& list, int column, const DataTblRow* own,
                        std::string_view name) {
  // Names are compared without regard to case: "Customer" clashes with "CUSTOMER". With a null
  // `own`, every row is compared.
  const std::string wanted = StrUpper(name);
  return std::ranges::any_of(list.table.rows, [&](const auto& row) {
    return row.get() != own && StrUpper(DataTblGetCellText(*row, column)) == wanted;
  });
}

bool DictListCodeExists(const DataTblList& list, int column, const DataTblRow* own,
                        std::string_view code) {
  return std::ranges::any_of(list.table.rows, [&](const auto& row) {
    return row.get() != own && DataTblGetCellText(*row, column) == code;
  });
}

// Gives the first object of the class that has the name and no row in the list, or null.
// CheckUnique only asks whether there is one.
DictObject* DictNameExistsInModel(const DataTblList& list, std::string_view name, ObjClass class_id,
                                  const ModelRecord& model) {
  const std::string wanted = StrUpper(name);
  return FindOutsideList(list, class_id, model, [&](const DictObject& object) {
    return StrUpper(object.Name()) == wanted;
  });
}

DictObject* DictCodeExistsInModel(const DataTblList& list, std::string_view code, ObjClass class_id,
                                  const ModelRecord& model) {
  const std::string wanted = StrUpper(code);
  return FindOutsideList(list, class_id, model,
                         [&](const DictObject& object) { return object.Code() == wanted; });
}
