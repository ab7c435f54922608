#include "model/dialogs/object_rows.h"

#include "model/message_vars.h"
#include "model/sub_model.h"
#include "res/model/dialogs/objects.h"
#include "res/model/dialogs/row_names.h"
#include "ui/message_box.h"

namespace {

constexpr int kPositionWidth = 24;
constexpr int kNameWidth = 120;
constexpr int kFlagWidth = 8;

void DestroyObjectsOfNewRows(const std::vector<std::unique_ptr<DataTblRow>>& rows) {
  for (const auto& row : rows) {
    DictObject* object = row->user_data.As<DictObject>();
    if (object && row->flags.Has(RowFlag::kNew)) ObjDestroy(*object);
  }
}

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

void DictListEditDescription(DataTblList& list, int name_column) {
  DictObject* object = DataTblDlgCurrentData(list).As<DictObject>();
  if (!object) return;
  ObjEditDescription(list.dialog, *object, str::kDescriptionOf,
                     DataTblGetCellText(*DataTblDlgCurrentRow(list), name_column));
}

void DictListEditAnnotation(DataTblList& list, int name_column, int mark_column) {
  DictObject* object = DataTblDlgCurrentData(list).As<DictObject>();
  if (!object) return;
  DataTblRow& row = *DataTblDlgCurrentRow(list);
  ObjEditAnnotation(list.dialog, *object, str::kAnnotationOf, DataTblGetCellText(row, name_column));
  DataTblSetCellBool(row, mark_column, !object->annotation.empty());
  DataTblDlgRefreshCurrent(list);
}

void DictReportCodeExists(Window dialog, ObjClass class_id, std::string_view code, int control) {
  DictSetVarClassCode(class_id, code);
  ReportCode(dialog, control, str::kCodeExists);
}

void DictReportCodeUnknown(Window dialog, ObjClass class_id, std::string_view code, int control) {
  DictSetVarClassCode(class_id, code);
  ReportCode(dialog, control, str::kCodeUnknown);
}
