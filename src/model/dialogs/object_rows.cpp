/*
 * Links grid rows to the model objects in their user_data. The column makers describe cells,
 * DictRowSetObject and DictRowStoreNameCode carry the name and code in and out, and the text
 * editors change the current row's object at once, after putting its former texts aside. OK
 * therefore ends in DictListFreeDeleted, which disposes of the objects of deleted rows, while
 * Cancel needs the objects of new rows destroyed and DictListRestoreTexts run on the same `former`
 * list that the editors filled.
 */
#include "model/dialogs/object_rows.h"

#include <algorithm>

#include "model/message_vars.h"
#include "model/sub_model.h"
#include "res/model/dialogs/objects.h"
#include "res/model/dialogs/row_names.h"
#include "ui/message_box.h"

namespace {

constexpr int kPositionWidth = 24;
constexpr int kNameWidth = 120;
constexpr int kFlagWidth = 8;

// Rows without an object are passed over, such as a new row that never became valid.
void DestroyObjectsOfNewRows(const std::vector<std::unique_ptr<DataTblRow>>& rows) {
  for (const auto& row : rows) {
    DictObject* object = row->user_data.As<DictObject>();
    if (object && row->flags.Has(RowFlag::kNew)) ObjDestroy(*object);
  }
}

// A control of 0 means that there is no field to go to, so the message stands alone. Callers set
// the class and code variables first, since the message is shown at once.
void ReportCode(Window dialog, int control, StringId message) {
  control == 0 ? MsgError(dialog, message) : MsgFieldError(dialog, control, message);
}

}  // namespace

DataTblColumn DictPositionColumn() {
  return {.type = DataTblType::kPosition, .display_width = kPositionWidth};
}

DataTblColumn DictTextColumn(int length, int width) {
  return {.display_length = length, .display_width = width};
}

DataTblColumn DictNameColumn(int control) {
  return {.display_length = kMaxNameLength, .display_width = kNameWidth, .binding = control};
}

DataTblColumn DictLabelColumn(int control) {
  return DictHiddenColumn(DataTblType::kString, kMaxLabelLength, control);
}

DataTblColumn DictFlagColumn(int control) {
  return {.type = DataTblType::kYesNo, .display_width = kFlagWidth, .binding = control};
}

// Type, length and binding are all that is set; the display width keeps its default.
DataTblColumn DictHiddenColumn(DataTblType type, int length, int control) {
  return {.type = type, .display_length = length, .binding = control};
}

void DictRowSetObject(DataTblRow& row, NameCodeColumns columns, DictObject& object) {
  row.user_data = &object;
  DataTblSetCellText(row, columns.name, object.Name());
  DataTblSetCellText(row, columns.code, object.Code());
}

void DictRowStoreNameCode(const DataTblRow& row, NameCodeColumns columns, DictObject& object) {
  object.SetName(DataTblGetCellText(row, columns.name == kNoIndex ? columns.code : columns.name));
  object.SetCode(DataTblGetCellText(row, columns.code == kNoIndex ? columns.name : columns.code));
}

void DictListFreeNew(DataTblList& list) {
  DestroyObjectsOfNewRows(list.table.rows);
  DestroyObjectsOfNewRows(list.table.deleted_rows);
}

void DictListFreeDeleted(DataTblList& list, ModelRecord* shown_in) {
  // A deleted row may have no object, if it was never valid. The rows are forgotten afterwards, so
  // a second call cannot release an object twice.
  for (const auto& row : list.table.deleted_rows) {
    DictObject* object = row->user_data.As<DictObject>();
    if (!object) continue;
    if (shown_in) {
      SubModelReleaseObject(*shown_in, *object, Release::kObject);
    } else {
      ObjDestroy(*object);
    }
  }
  list.table.deleted_rows.clear();
}

namespace {

// Only the first call for an object adds an entry. If a description goes from "a" to "b" and then
// to "c", Cancel still brings back "a". Both texts are kept together, so one entry also covers a
// later edit of the other text.
void KeepFormerTexts(DictObject& object, std::vector<DictFormerTexts>& former) {
  const bool kept = std::ranges::any_of(
      former, [&](const DictFormerTexts& texts) { return texts.object.Get() == &object; });
  if (!kept) former.push_back({&object, object.description, object.annotation});
}

// True when the text was changed.
bool EditRowText(DataTblList& list, int name_column, RareText DictObject::*text, StringId caption,
                 std::vector<DictFormerTexts>& former) {
  DictObject* object = DataTblDlgCurrentData(list).As<DictObject>();
  if (!object) return false;
  DataTblRow& row = *DataTblDlgCurrentRow(list);
  // The editor works on a copy, so the object, the row's flags and `former` stay untouched when it
  // returns false.
  std::string edited = object->*text;
  if (!ObjEditTextCopy(list.dialog, *object, edited, caption,
                       DataTblGetCellText(row, name_column))) {
    return false;
  }
  // Has to come before the assignment, or the new text would be kept as the former one.
  KeepFormerTexts(*object, former);
  object->*text = std::move(edited);
  // Without a flag on the row, ObjListDialog::ApplyRows would pass over it and not mark the object
  // modified.
  row.flags.Set(RowFlag::kChanged);
  return true;
}

}  // namespace

void DictListEditDescription(DataTblList& list, int name_column,
                             std::vector<DictFormerTexts>& former) {
  EditRowText(list, name_column, &DictObject::description, str::kDescriptionOf, former);
}

void DictListEditAnnotation(DataTblList& list, int name_column, int mark_column,
                            std::vector<DictFormerTexts>& former) {
  if (!EditRowText(list, name_column, &DictObject::annotation, str::kAnnotationOf, former)) return;
  DataTblRow& row = *DataTblDlgCurrentRow(list);
  // The row has an object here, because EditRowText returns true only after changing one. An
  // annotation edited down to nothing clears the mark.
  DataTblSetCellBool(row, mark_column, !row.user_data.As<DictObject>()->annotation.empty());
  DataTblDlgRefreshCurrent(list);
}

void DictListRestoreTexts(std::vector<DictFormerTexts>& former) {
  for (DictFormerTexts& texts : former) {
    DictObject* object = texts.object.Get();
    // The handle is empty once its object is gone, as for an object that DiscardRows destroyed
    // just before this call.
    if (!object) continue;
    object->description = std::move(texts.description);
    object->annotation = std::move(texts.annotation);
  }
  former.clear();
}

void DictReportCodeExists(Window dialog, ObjClass class_id, std::string_view code, int control) {
  DictSetVarClassCode(class_id, code);
  ReportCode(dialog, control, str::kCodeExists);
}

void DictReportCodeUnknown(Window dialog, ObjClass class_id, std::string_view code, int control) {
  DictSetVarClassCode(class_id, code);
  ReportCode(dialog, control, str::kCodeUnknown);
}
