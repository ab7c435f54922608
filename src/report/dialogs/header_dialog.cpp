// The dialog of the page header and footer, and its list of fields.
#include "foundation/text_vars.h"
#include "report/dialogs/combos.h"
#include "report/page.h"
#include "res/report/dialogs.h"
#include "ui/dialog.h"
#include "ui/lists/data_list.h"

namespace {

namespace ids = id::report_header;
namespace field_cols = col::report_fields;

// The title is what the list shows, the second string what goes into the text. The tab and new
// line entries are a backslash and a letter, two characters each, not control characters.
constexpr std::pair<StringId, const char*> kFields[] = {{str::kRptFieldModelName, "%MODLNAME%"},
                                                        {str::kRptFieldModelCode, "%MODLCODE%"},
                                                        {str::kRptFieldDate, "%DATE%"},
                                                        {str::kRptFieldTime, "%TIME%"},
                                                        {str::kRptFieldDateTime, "%DATETIME%"},
                                                        {str::kRptFieldPage, "%PAGE%"},
                                                        {str::kRptFieldTab, "\\t"},
                                                        {str::kRptFieldNewLine, "\\l"},
                                                        {str::kRptFieldType, "%RPTTYPE%"},
                                                        {str::kRptFieldObject, "%RPTITEM%"}};

// A modal list from which one field is picked. The caller reads `chosen` afterwards; it stays
// empty unless the dialog was accepted with a current row, so empty also stands for cancelling.
class FieldsDialog : public DlgProc {
 public:
  FieldsDialog() : DlgProc(help::kReportHeader) {}

  std::string chosen;

 private:
  void OnInit() override {
    for (const auto& [title, text] : kFields) {
      DataTblRow& row = DataTblAppendRow(list_.table);
      DataTblSetCellText(row, field_cols::kTitle, StrLoadRes(title));
      DataTblSetCellText(row, field_cols::kText, text);
    }
    DataTblDlgAttach(list_, window);
    DataTblDlgLoadRow(list_, 0);
  }

  // Goes through the OK command, so that OnOk records the row just as it does for the button.
  void OnDoubleClicked(int) override { DlgSendCommand(window, id::kOk); }

  bool OnOk() override {
    if (const DataTblRow* row = DataTblDlgCurrentRow(list_))
      chosen = DataTblGetCellText(*row, field_cols::kText);
    return true;
  }

  DataTblList list_{
      id::report_fields::kFields,
      DataTblColumnsAt(
          field_cols::kColumnCount,
          {{field_cols::kTitle, {.name = "Title", .display_length = 30, .display_width = 100}},
           {field_cols::kText, {.name = "Text", .display_length = 30, .display_width = 70}}})};
};

// Edits a header or a footer in the same template, with the role selecting help and title. The
// text and font are references to the caller's values and are written only in OnOk, so cancelling
// changes nothing.
class HeadFootDialog : public DlgProc {
 public:
  HeadFootDialog(RptRole role, std::string& text, FontSpec& font)
      : DlgProc(role == RptRole::kHeader ? help::kReportHeader : help::kReportFooter),
        role_(role),
        text_(text),
        font_(font) {}

 private:
  void OnInit() override {
    // The header needs no such call, as the template is its own.
    if (role_ == RptRole::kFooter) DlgSetTitle(window, str::kRptFooterTitle);
    DlgSetText(window, ids::kText, text_);
    RptDlgFillFonts(Item(ids::kFace), Item(ids::kSize), font_);
    DlgFocusItem(window, ids::kText);
  }

  void OnFocusLost(int control) override {
    // Clicking the insert button can take the focus from the edit field, so the selection is noted
    // at that moment for OnClicked to use.
    if (control == ids::kText) selection_ = EditSelection(Item(ids::kText));
  }

  void OnClicked(int control) override {
    if (control != ids::kInsert) return;
    // The button's command may arrive while the edit field still has the focus. No loss has been
    // reported then, and selection_ would be out of date.
    if (WinFocus() == Item(ids::kText)) OnFocusLost(ids::kText);
    // A copy, because a focus change while the list is open could overwrite selection_.
    const EditRange selection = selection_;
    FieldsDialog fields;
    DlgRunModal(window, dlg::kReportFields, fields);
    if (fields.chosen.empty()) return;
    DlgFocusItem(window, ids::kText);
    // Set after the focus, so that whatever focusing does to the selection is overridden. The
    // chosen field then replaces the text that was selected before the list opened.
    EditSelect(Item(ids::kText), selection);
    EditReplaceSelection(Item(ids::kText), fields.chosen);
  }

  bool OnOk() override {
    text_ = DlgGetText(window, ids::kText);
    font_ = RptDlgGetFont(Item(ids::kFace), Item(ids::kSize));
    return true;
  }

  RptRole role_;
  std::string& text_;
  FontSpec& font_;
  EditRange selection_;
};

bool RptHeadFootDialog(Window owner, RptRole role, std::string& text, FontSpec& font) {
  return DlgRunModal(owner, dlg::kReportHeader, HeadFootDialog(role, text, font)) == kDlgAccepted;
}

}  // namespace

bool RptHeaderDialog(Window owner) {
  // A reference to the shared options, so an accepted dialog changes them directly and nothing has
  // to be copied back.
  RptOptions& options = RptGetOptions();
  return RptHeadFootDialog(owner, RptRole::kHeader, options.header_text, options.header_font);
}

bool RptFooterDialog(Window owner) {
  RptOptions& options = RptGetOptions();
  return RptHeadFootDialog(owner, RptRole::kFooter, options.footer_text, options.footer_font);
}
