/*
 * Runs the dialog in which the user edits the sub-models of a root model, and the one in which
 * some of them are chosen. The first loads the root's live sub-models into grid rows and lets the
 * user work on the cells. A new row gets its record as soon as it validates, whereas changed cells
 * reach the records only when the rows are applied; discarding the rows destroys the records made
 * meanwhile. Opening a sub-model's window and deleting the caller's own model are only noted in
 * the dialog object, and SubModelListDialog carries them out after the modal run.
 */
#include "model/dialogs/sub_model_dialogs.h"

#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/dialogs/object_choice.h"
#include "model/dialogs/object_rows.h"
#include "model/message_vars.h"
#include "res/model/dialogs/sub_model_dialogs.h"
#include "ui/lists/list_dialog.h"
#include "ui/message_box.h"

namespace {

namespace ids = id::sub_models;

namespace cols = col::sub_models;

constexpr NameCodeColumns kNameCode{cols::kName, cols::kCode};
// FillRows reads these and StoreRow writes them back, so a text column added here is both loaded
// and saved.
constexpr std::pair<int, std::string ModelRecord::*> kTextCells[] = {
    {cols::kLabel, &ModelRecord::label},
    {cols::kAuthor, &ModelRecord::author},
    {cols::kVersion, &ModelRecord::version},
};

// Works on a copy of the root's list, so the erase leaves the model alone. Given a sub-model, it
// returns that one and its siblings, since the list is always the root's.
PtrList<ModelRecord> SubModelsOf(const ModelRecord& model) {
  PtrList<ModelRecord> sub_models = ModelGetRoot(model).sub_models;
  std::erase_if(sub_models, [](const ModelRecord* one) { return one->IsDeleted(); });
  return sub_models;
}

// A project shows its code only when it has one, a model always.
std::string ProjectText(const std::string& name, const std::string& code) {
  if (code.empty()) return name;
  // "Sales" and "S1" give "Sales  (S1)"; with an empty name the result is "(S1)" alone.
  return (name.empty() ? "" : name + "  ") + "(" + code + ")";
}

std::string ModelText(const ModelRecord& model) {
  return model.Name() + "  (" + model.Code() + ")";
}

ListDialogSpec Spec() {
  return {
      .grid = ids::kGrid,
      .help_context = help::kSubModels,
      .columns = DataTblColumnsAt(
          cols::kColumnCount, {{cols::kPosition, DictPositionColumn()},
                               {cols::kName, DictNameColumn()},
                               {cols::kCode, DictNameColumn()},
                               {cols::kLabel, DictLabelColumn(ids::kLabel)},
                               {cols::kAuthor, DictNameColumn()},
                               {cols::kVersion, DictHiddenColumn(DataTblType::kString,
                                                                 kMaxVersionLength, ids::kVersion)},
                               {cols::kPrivate, DictFlagColumn(ids::kPrivate)},
                               {cols::kAnnotated, DictFlagColumn()}}),
      .sort = {cols::kName, cols::kCode},
      .row_buttons = {ids::kDescribe, ids::kAnnotate, ids::kOpen}};
}

class SubModelList : public ListDialog {
 public:
  SubModelList(ModelRecord& model, const SubModelActions& actions)
      : ListDialog(Spec()), model_(model), root_(ModelGetRoot(model)), actions_(actions) {}

  // What has to wait until the dialog has ended.
  bool own_model_deleted = false;
  Handle<ModelRecord> to_open;

 private:
  void OnOpen() override {
    DlgSetText(window, ids::kProject, ProjectText(root_.project_name, root_.project_code));
    DlgSetText(window, ids::kModel, ModelText(root_));
  }

  void FillRows() override {
    for (ModelRecord* sub_model : SubModelsOf(root_)) {
      DataTblRow& row = DataTblAppendRow(grid.table);
      DictRowSetObject(row, kNameCode, *sub_model);
      for (auto [column, text] : kTextCells) DataTblSetCellText(row, column, sub_model->*text);
      DataTblSetCellBool(row, cols::kPrivate, sub_model->access != 0);
      DataTblSetCellBool(row, cols::kAnnotated, !sub_model->annotation.empty());
    }
  }

  // Without a current row, or with one that has no record yet, both dates are shown as the text
  // for zero.
  void UpdateButtons(const DataTblRow* current) override {
    const ModelRecord* shown = current ? current->user_data.As<ModelRecord>() : nullptr;
    DlgSetText(window, ids::kCreated, DateStampText(shown ? shown->creation_date : 0));
    DlgSetText(window, ids::kModified, DateStampText(shown ? shown->modification_date : 0));
  }

  void OnDerive(DataTblRow&, int column) override {
    DataTblGridDeriveNameCode(grid, kNameCode, column);
  }

  RowCheck ValidateRow(DataTblRow& row) override {
    // Comes first because it tidies the cells and derives an empty one; the duplicate checks below
    // must see the final texts.
    if (const RowCheck fault = DataTblGridValidateNameCode(grid, kNameCode)) return fault;
    const std::string name = DataTblGetCellText(row, cols::kName);
    const std::string code = DataTblGetCellText(row, cols::kCode);
    TextVarSet("@OBJTNAME", name);
    TextVarSet("@OBJTCODE", code);
    if (DictListNameExists(grid, cols::kName, &row, name)) {
      return Refuse(cols::kName, str::kSubModelNameExists);
    }
    if (DictListCodeExists(grid, cols::kCode, &row, code)) {
      return Refuse(cols::kCode, str::kSubModelCodeExists);
    }
    // Only a row that has passed the checks gets a record, and it keeps that one: later
    // validations find user_data set.
    if (!row.user_data) TakeNewSubModel(row);
    return kRowValid;
  }

  // It has the root's author, which the row shows unless the user has typed another.
  void TakeNewSubModel(DataTblRow& row) {
    // The record exists from here on, before the user has accepted the dialog, which is why
    // DiscardRows has to destroy it. A null result leaves the row without a record, and ApplyRows
    // passes over it.
    ModelRecord* sub_model = actions_.create(root_);
    row.user_data = sub_model;
    if (sub_model && DataTblGetCellText(row, cols::kAuthor).empty()) {
      DataTblSetCellText(row, cols::kAuthor, sub_model->author);
    }
  }

  RowCheck Refuse(int column, StringId message) {
    MsgError(window, message);
    return FaultInColumn(column);
  }

  void OnRowButton(int control, DataTblRow& row) override {
    ModelRecord* sub_model = row.user_data.As<ModelRecord>();
    if (!sub_model) return;
    // Taken from the cell, because the record keeps its old name until the rows are applied.
    const std::string name = DataTblGetCellText(row, cols::kName);
    if (control == ids::kDescribe) {
      ObjEditDescription(window, *sub_model, str::kSubModelDescription, name);
    } else if (control == ids::kAnnotate) {
      ObjEditAnnotation(window, *sub_model, str::kSubModelAnnotation, name);
      // The annotation belongs to the record and not to a cell, so the flag has to be brought up
      // to date here.
      DataTblSetCellBool(row, cols::kAnnotated, !sub_model->annotation.empty());
    } else {
      // The button left over is kOpen; another one added to Spec needs a branch of its own above.
      // Sending OK ends the dialog the normal way, with its rows applied, before the window opens.
      to_open = sub_model;
      DlgSendCommand(window, id::kOk);
    }
  }

  bool ApplyRows() override {
    for (const auto& row : grid.table.rows) {
      ModelRecord* sub_model = row->user_data.As<ModelRecord>();
      // A row without flags is skipped, so that its sub-model is not marked modified for nothing.
      if (sub_model && !row->flags.Empty()) StoreRow(*row, *sub_model);
    }
    for (ModelRecord* deleted : DictObjectsOfRows<ModelRecord>(grid.table.deleted_rows)) {
      // The dialog and its caller still hold a reference to this model, so its destruction is left
      // to SubModelListDialog.
      if (deleted == &model_) {
        own_model_deleted = true;
      } else {
        actions_.destroy(*deleted);
      }
    }
    return true;
  }

  static void StoreRow(const DataTblRow& row, ModelRecord& sub_model) {
    DictRowStoreNameCode(row, kNameCode, sub_model);
    for (auto [column, text] : kTextCells) sub_model.*text = DataTblGetCellText(row, column);
    sub_model.access = DataTblGetCellBool(row, cols::kPrivate);
    ModelSetModified(sub_model);
    // A window open on the sub-model names it in its caption.
    ModelUpdateTitle(sub_model);
  }

  // Goes through both lists, since a row that was added and then deleted has a record too. Rows
  // without kNew keep theirs.
  void DiscardRows() override {
    for (const auto* rows : {&grid.table.rows, &grid.table.deleted_rows}) {
      for (const auto& row : *rows) {
        ModelRecord* sub_model = row->user_data.As<ModelRecord>();
        if (sub_model && row->flags.Has(RowFlag::kNew)) actions_.destroy(*sub_model);
      }
    }
  }

  ModelRecord& model_;
  ModelRecord& root_;
  const SubModelActions& actions_;
};

}  // namespace

bool SubModelListDialog(Window owner, ModelRecord& model, const SubModelActions& actions) {
  SubModelList dialog(model, actions);
  if (DlgRunModal(owner, dlg::kSubModels, dialog) != kDlgAccepted) return false;
  if (dialog.to_open) actions.open_window(*dialog.to_open.Get());
  // Comes last because the reference is dead afterwards. A caller that gets true must allow for
  // its model being gone.
  if (dialog.own_model_deleted) actions.destroy(model);
  return true;
}

PtrList<ModelRecord> DictSubModelListDialog(Window owner, ModelRecord& model,
                                            const SubModelChoice& choice) {
  PtrList<ModelRecord> offered = SubModelsOf(model);
  if (choice.with_root) ListInsertAt(offered, 0, &ModelGetRoot(model));
  // Done after the insertion, so that the root can be the one left out as well.
  PtrListRemove(offered, choice.left_out);
  const StringId caption = choice.caption == StringId{} ? str::kListOfSubModels : choice.caption;
  // Every kind of model registers a class of its own.
  PtrList<ModelRecord> chosen;
  for (DictObject* object : DictListDialog(owner, {.class_id = ModelGetRoot(model).Class(),
                                                  .objects = {offered.begin(), offered.end()},
                                                  .caption = caption,
                                                  .multiple = choice.multiple})) {
    // The cast holds because the dialog was offered nothing but ModelRecord objects.
    chosen.push_back(static_cast<ModelRecord*>(object));
  }
  return chosen;
}

void SubModelAppendTitle(Window dialog, const ModelRecord& model) {
  if (!ModelIsSubModel(model)) return;
  // Has to precede StrLoadResExpanded, which fills the variables into the caption. The title is
  // extended on each call, so one call per dialog is enough.
  ModelSetVarName(model);
  const StringId caption = model.Name().empty() ? model.captions.unnamed : model.captions.named;
  WinSetText(dialog, WinText(dialog) + " (" + StrLoadResExpanded(caption) + ")");
}
