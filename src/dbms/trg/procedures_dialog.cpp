// The list of a model's user-defined procedures and functions.
#include "dbms/def/model_dbms.h"
#include "dbms/trg/trigger_dialogs.h"
#include "dbms/trg/trigger_editor.h"
#include "foundation/text_vars.h"
#include "model/dialogs/object_list_dialog.h"
#include "model/physical.h"
#include "res/dbms/trg/dialogs.h"
#include "ui/message_box.h"
#include "ui/text_editor.h"

namespace {

namespace ids = id::procedures;

namespace cols = col::procedures;

ListDialogSpec ProceduresSpec() {
  return {.grid = ids::kGrid,
          .help_context = help::kProcedures,
          .columns = DataTblColumnsAt(cols::kColumnCount,
                                      {{cols::kPosition, {.type = DataTblType::kPosition}},
                                       {cols::kName, DictNameColumn()},
                                       {cols::kCode, DictNameColumn()},
                                       {cols::kLabel, DictLabelColumn(ids::kLabel)},
                                       {cols::kFunction, DictFlagColumn(ids::kFunction)}}),
          .sort = {cols::kName, cols::kCode},
          .row_buttons = {ids::kZoom, ids::kDefault, id::kDescribe, id::kAnnotate},
          .row_controls = {ids::kDefinition}};
}

// A procedure's text is no cell: it is stored into the procedure whenever its row is validated.
class ProceduresDialog : public ObjListDialog<DictProcedure> {
 public:
  explicit ProceduresDialog(ModelRecord& model)
      : ObjListDialog(model, {.name_code = {cols::kName, cols::kCode}}, ProceduresSpec()) {}

 private:
  void OnOpen() override { TextEdSetScriptFont(window, ids::kDefinition); }

  void FillRow(DataTblRow& row, const DictProcedure& procedure) override {
    DataTblSetCellText(row, cols::kLabel, procedure.label);
    DataTblSetCellBool(row, cols::kFunction, procedure.is_function);
  }

  void StoreRow(const DataTblRow& row, DictProcedure& procedure) override {
    procedure.label = DataTblGetCellText(row, cols::kLabel);
    procedure.is_function = DataTblGetCellBool(row, cols::kFunction);
  }

  DictProcedure& CreateObject(DataTblRow&) override {
    if (Definition().empty()) SetDefinition(TemplateText());
    return DictNewProcedure(model);
  }

  void OnRowShown(DataTblRow& row) override {
    ObjListDialog::OnRowShown(row);
    const DictProcedure* procedure = ObjectOf(&row);
    original_text_ = procedure ? procedure->text : TemplateText();
    SetDefinition(original_text_);
  }

  void OnNoRowShown() override { SetDefinition(""); }

  // So that Cancel asks, and a new row is not dropped as untouched.
  void OnChanged(int control) override {
    DataTblRow* row = DataTblDlgCurrentRow(grid);
    if (row && control == ids::kDefinition) row->flags.Set(RowFlag::kChanged);
  }

  bool OnRowStored(DataTblRow& row) override {
    DictProcedure* procedure = ObjectOf(&row);
    if (!procedure || procedure->text == Definition()) return false;
    procedure->text = Definition();
    // Cancel does not take the text back.
    if (!row.flags.Has(RowFlag::kNew)) ObjSetModified(*procedure);
    return true;
  }

  void OnCellToggled(DataTblRow&, int) override {
    const StringId question =
        IsFunction() ? str::kTrgKeepProcedureScript : str::kTrgKeepFunctionScript;
    const bool is_untouched =
        Definition().empty() || (!CurrentObject() && Definition() == TemplateText(!IsFunction()));
    if (is_untouched || MsgConfirm(window, question, BoxButtons::kYesNo) == BoxAnswer::kNo) {
      SetDefinition(TemplateText());
    }
  }

  void OnObjectButton(int control, DataTblRow&, DictProcedure&) override {
    if (control == ids::kDefault) return TrgEdPopup(window, control);
    TrgEditorParams params{
        .subject = TrgEdSubject::kProcedure,
        .title = IsFunction() ? str::kTrgFunctionDefinition : str::kTrgProcedureDefinition,
        .default_text = TemplateText()};
    params.caption.Set(IsFunction() ? "FUNC" : "PROC", CurrentCode());
    TrgZoomControl(window, ids::kDefinition, model, params);
  }

  void OnOtherButton(int control) override {
    if (control == cmd::kTrgSetDefault) SetDefinition(TemplateText());
    if (control == cmd::kTrgRestoreOriginal) SetDefinition(original_text_);
  }

  void UpdateButtons(const DataTblRow* current) override {
    ObjListDialog::UpdateButtons(current);
    DlgEnableItem(window, ids::kFunction, current && ModelDbmsDef(model).enable_func);
  }

  bool IsFunction() const { return DlgIsChecked(window, ids::kFunction); }
  std::string Definition() const { return DlgGetText(window, ids::kDefinition); }
  void SetDefinition(std::string_view text) { DlgSetText(window, ids::kDefinition, text); }

  std::string TemplateText() const { return TemplateText(IsFunction()); }
  std::string TemplateText(bool of_function) const {
    return TrgItemCurrentTextByName(ModelTrgStore(model),
                                    of_function ? "CustomFunc" : "CustomProc");
  }

  // As the row was entered with: the Default button itself stores what has been typed since.
  std::string original_text_;
};

}  // namespace

void TrgProceduresDialog(Window owner, ModelRecord& model) {
  DlgRunModal(owner, dlg::kProcedures, ProceduresDialog(ModelGetRoot(model)));
}
