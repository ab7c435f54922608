// The editor of one SQL text, with a browser from which the user inserts the model's codes and
// joins, the DBMS's functions and the expressions of business rules.
#pragma once

#include <string>
#include <string_view>

#include "pdm/query/sql_categories.h"
#include "ui/dialog.h"

// True when the user accepted `text`. Text variables are expanded in the title.
bool ScriptQueryEditorDialog(Window owner, ModelRecord& model, Flags<SqlEdFlag> categories,
                             std::string& text, StringId title = {});
// Fills a list box or a combo box with the lines of a text that are not empty.
void ScriptEditFillList(Window dialog, int control, std::string_view text);

// The procedure of that dialog, and the base of those that have the same controls.
class SqlEdDlgProc : public DlgProc {
 public:
  SqlEdDlgProc(int help_context, StringId title, SqlEdCategories categories, std::string& text);

 protected:
  void OnInit() override;
  void OnClicked(int control) override;
  // As an edit that can be undone.
  void ReplaceText(std::string_view text);

  std::string& text_;  // stays as it was until OK

 private:
  bool OnOk() override;
  void OnSelected(int control) override;
  void OnDoubleClicked(int control) override;

  SqlEdCategory& Category() const;
  int Value() const;
  void ShowCategory(int value);
  void ShowValue();
  void Add();
  void Edit();
  void InsertText(std::string_view text);

  StringId title_;
  SqlEdCategories categories_;
};
