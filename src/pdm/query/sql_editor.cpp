/*
 * Runs the dialog in which SQL text is edited with the help of a browser. Choosing a category
 * fills the list of values through ShowCategory, which goes on to ShowValue for the description or
 * the second list. Add, a double click and the commands of the Add menu all end in InsertText,
 * which writes at the caret. The caller's text stays untouched until OnOk, so Restore can bring it
 * back at any time.
 */
#include "pdm/query/sql_editor.h"

#include "foundation/list.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "res/pdm/query/sql_editor.h"
#include "ui/menus.h"
#include "ui/text_editor.h"

namespace {

namespace ids = id::sql_editor;

enum Page { kDescriptionPage, kDetailsPage };

void FillList(Window list, const std::vector<std::string>& texts) {
  ItemsClear(list);
  for (const std::string& text : texts) ItemsAdd(list, text);
}

// The label alone decides which page is shown and from which list Add inserts.
bool HasDetails(const SqlEdCategory& category) { return category.details_label != StringId{}; }

int CaretColumn(Window edit) {
  const std::string before = WinText(edit).substr(0, EditSelection(edit).start);
  // In the first line rfind finds nothing, and npos + 1 wraps to 0. For "select a", a line break
  // and "from " the column is 15 - 10 = 5.
  return static_cast<int>(before.size() - (before.rfind('\n') + 1));
}

}  // namespace

bool ScriptQueryEditorDialog(Window owner, ModelRecord& model, Flags<SqlEdFlag> categories,
                             std::string& text, StringId title) {
  SqlEdCategories offered;
  // No table is passed, so parent and child tables are not offered, whatever the flags say.
  SqlEdAddCategories(offered, model, categories);
  return DlgRunModal(owner, dlg::kSqlEditor,
                     SqlEdDlgProc(help::kSqlEditor, title, std::move(offered), text)) ==
         kDlgAccepted;
}

void ScriptEditFillList(Window dialog, int control, std::string_view text) {
  FillList(DialogItem(dialog, control), StrTokens(text, kCrLf));
}

SqlEdDlgProc::SqlEdDlgProc(int help_context, StringId title, SqlEdCategories categories,
                           std::string& text)
    : DlgProc(help_context), text_(text), title_(title), categories_(std::move(categories)) {}

void SqlEdDlgProc::OnInit() {
  DlgSetTitle(window, title_);
  for (const auto& category : categories_)
    ItemsAdd(Item(ids::kCategories), StrLoadRes(category->title));
  // Chosen first, because ShowCategory reads the current category from the list.
  ItemsSetCurrent(Item(ids::kCategories), 0);
  ShowCategory(0);

  TextEdInitButtons(window);
  DlgEnableItem(window, ids::kRestore, !text_.empty());
  TextEdSetScriptFont(window, ids::kText);
  DlgSetText(window, ids::kText, text_);
  DlgFocusItem(window, ids::kText);
  WinMaximize(window);
}

bool SqlEdDlgProc::OnOk() {
  text_ = DlgGetText(window, ids::kText);
  return true;
}

void SqlEdDlgProc::OnClicked(int control) {
  if (control == ids::kAdd) return Add();
  if (control == ids::kEdit) return Edit();
  if (control == ids::kRestore) return ReplaceText(text_);
  if (control == ids::kFont) return TextEdChooseScriptFont(window, ids::kText);
  if (TextEdRunButton(window, control, ids::kText)) return;
  // What is left comes from the menu of the Add button.
  if (Value() != kNoIndex) InsertText(Category().MenuText(Value(), control));
}

void SqlEdDlgProc::OnSelected(int control) {
  if (control == ids::kCategories) ShowCategory(0);
  if (control == ids::kValues) ShowValue();
}

void SqlEdDlgProc::OnDoubleClicked(int control) {
  if (Value() == kNoIndex) return;
  if (control == ids::kValues) InsertText(Category().Text(Value()));
  if (control == ids::kDetails) Add();
}

SqlEdCategory& SqlEdDlgProc::Category() const {
  // Falls back to the first category when none is chosen, so the dialog needs at least one.
  return *categories_[std::max(ItemsCurrent(Item(ids::kCategories)), 0)];
}

int SqlEdDlgProc::Value() const { return ItemsCurrent(Item(ids::kValues)); }

void SqlEdDlgProc::ShowCategory(int value) {
  SqlEdCategory& category = Category();
  const bool details = HasDetails(category);
  DlgSetTextRes(window, ids::kValuesLabel, category.values_label);
  DlgSetTextRes(window, ids::kDetailsLabel,
                details ? category.details_label : str::kSqlEdDescriptionLabel);
  DialogShowPage(Item(ids::kPages), details ? kDetailsPage : kDescriptionPage);
  // Values must run before the calls that take an index, as it fetches the objects they refer to.
  FillList(Item(ids::kValues), category.Values());
  ItemsSetCurrent(Item(ids::kValues), value);
  ShowValue();
}

void SqlEdDlgProc::ShowValue() {
  const SqlEdCategory& category = Category();
  const bool chosen = Value() != kNoIndex;
  // With no value chosen both buttons are off, which is why Add and Edit do not test for one
  // themselves.
  DlgEnableItem(window, ids::kAdd, chosen);
  DlgEnableItem(window, ids::kEdit, chosen && category.CanEdit());
  DlgSetText(window, ids::kDescription, chosen ? category.Description(Value()) : "");
  FillList(Item(ids::kDetails), chosen ? category.Details(Value()) : SqlEdCategory::Texts{});
  ItemsSetCurrent(Item(ids::kDetails), 0);
}

void SqlEdDlgProc::Add() {
  const SqlEdCategory& category = Category();
  // A menu takes precedence over the second list, and that over the plain text. The command chosen
  // in the menu arrives in OnClicked.
  if (const Menu menu = category.AddMenu(Value())) {
    MenuTrackAtButton(menu, window, ids::kAdd);
    MenuDestroy(menu);
  } else if (HasDetails(category)) {
    InsertText(ItemsText(Item(ids::kDetails), ItemsCurrent(Item(ids::kDetails))));
  } else {
    InsertText(category.Text(Value()));
  }
}

void SqlEdDlgProc::Edit() {
  const int value = Value();
  Category().Edit(window, value);
  // Fetches the values again, as the dialog may have changed them, and returns to the same row.
  ShowCategory(value);
  // Another editor may have been open meanwhile.
  TextEdSetScriptFont(window, ids::kText);
}

// Further lines begin below the first.
void SqlEdDlgProc::InsertText(std::string_view text) {
  const Window edit = Item(ids::kText);
  if (!text.empty()) {
    // With the caret in column 5, each line after the first gets 5 blanks in front. The column is
    // that of the start of the selection, where the first line will stand.
    EditReplaceSelection(edit,
                         StrJoin(StrLines(text), kCrLf + std::string(CaretColumn(edit), ' ')));
  }
  WinSetFocus(edit);
}

void SqlEdDlgProc::ReplaceText(std::string_view text) {
  const Window edit = Item(ids::kText);
  EditSelectAll(edit);
  EditReplaceSelection(edit, text);
  WinSetFocus(edit);
}
