/*
 * Builds on the general SQL editor to edit templates, table triggers and procedures. The subject
 * and scope in the parameters choose the categories of insertable entries, and the dialog adds a
 * preview and a way back to an earlier text. Accepted text goes back to the caller through a
 * reference; only the editing of an item from the list stores it here, by TrgStoreItemText. An
 * item's editor can open from within another editor, which is why script fonts are set again
 * afterwards.
 */
#include "dbms/trg/trigger_editor.h"

#include "dbms/def/model_dbms.h"
#include "dbms/def/trigger_help.h"
#include "dbms/trg/trigger_text.h"
#include "foundation/text_vars.h"
#include "model/model.h"
#include "pdm/query/sql_editor.h"
#include "res/dbms/trg/dialogs.h"
#include "res/pdm/query/sql_editor.h"
#include "ui/menus.h"
#include "ui/text_editor.h"

namespace {

namespace ids = id::trigger_editor;

enum class HelpKind { kVariable, kMacro };

// Lists either the variables or the macros of the trigger help. Only the names are kept; the
// description and syntax are looked up by name when asked for, with `value` as the index into
// names_.
class HelpEntries : public SqlEdCategory {
 public:
  HelpEntries(HelpKind kind, StringId title, StringId label) : SqlEdCategory(title, label) {
    for (const TrgHelpEntry& entry : TrgHelpEntries()) {
      if (entry.IsMacro() == (kind == HelpKind::kMacro)) names_.emplace_back(entry.name);
    }
  }

 private:
  Texts Values() override { return names_; }
  std::string Description(int value) const override { return TrgHelpDescription(names_[value]); }

  std::string Text(int value) const override {
    const std::string syntax = TrgHelpSyntax(names_[value]);
    // An entry without a syntax of its own is inserted as its bare name.
    return syntax.empty() ? names_[value] : syntax;
  }

  Texts names_;
};

// A text of the definition file is not changed but overridden, for all models.
void TrgEditItemText(Window owner, ModelRecord& model, TrgItem& item) {
  std::string text = TrgItemCurrentText(item);
  TrgEditorParams params{.title = str::kTrgItemDefinition,
                         .default_text = TrgItemLevelText(item, TrgLevel::kDefinition)};
  params.caption.Set("ITEM", item.name);
  if (!TrgEditorDialog(owner, model, params, text)) return;
  // An item still at the definition level is stored at the custom level, while one already at a
  // higher level stays there.
  TrgStoreItemText(model, item, text, std::max(TrgItemCurrentLevel(item), TrgLevel::kCustom));
}

// Offers the template items that fit the scope. The entries point into the model's store, so Edit
// works on the item itself, and the stored items must stay in place while this list lives.
class TemplateItems : public SqlEdCategory {
 public:
  TemplateItems(ModelRecord& model, Flags<TrgScope> filter)
      : SqlEdCategory(str::kTrgEdItems, str::kTrgEdItemsLabel), model_(model) {
    for (TrgItem& item : ModelTrgStore(model).items) {
      if (TrgItemFitsScope(model, item, filter)) items_.push_back(&item);
    }
  }

 private:
  Texts Values() override {
    Texts names;
    for (const TrgItem* item : items_) names.emplace_back(item->name);
    return names;
  }

  std::string Description(int value) const override {
    return StrLoadRes(items_[value]->description);
  }
  // What is inserted is a reference to the item, not its text: InsertChildParentExist gives
  // .InsertChildParentExist.
  std::string Text(int value) const override { return '.' + std::string(items_[value]->name); }
  Menu AddMenu(int) const override { return MenuCreateFromResource(menu::kTrgAddItem); }

  // The menu offers the reference by name or the item's text. Any command but the one for the name
  // yields the text at the custom level.
  std::string MenuText(int value, int command) const override {
    if (command == cmd::kTrgAddItemName) return Text(value);
    return TrgItemLevelText(*items_[value], TrgLevel::kCustom);
  }

  bool CanEdit() const override { return true; }
  // The nested editor may have changed the font of scripts.
  void Edit(Window owner, int value) override {
    TrgEditItemText(owner, model_, *items_[value]);
    TextEdSetScriptFont(owner, ids::kText);
  }

  ModelRecord& model_;
  std::vector<TrgItem*> items_;
};

// A template gets variables and macros, plus items if its scope is not empty. A table's trigger
// gets the variables alone, and a procedure none of these. The SQL editor's own categories follow
// in each case.
SqlEdCategories CategoriesFor(ModelRecord& model, const TrgEditorParams& params) {
  const bool is_template = params.subject == TrgEdSubject::kTemplate;
  SqlEdCategories categories;
  if (params.subject != TrgEdSubject::kProcedure) {
    categories.push_back(std::make_unique<HelpEntries>(HelpKind::kVariable, str::kTrgEdVariables,
                                                       str::kTrgEdVariablesLabel));
  }
  if (is_template) {
    categories.push_back(
        std::make_unique<HelpEntries>(HelpKind::kMacro, str::kTrgEdMacros, str::kTrgEdMacrosLabel));
  }
  if (is_template && !params.scope.Empty()) {
    categories.push_back(std::make_unique<TemplateItems>(model, params.scope));
  }
  SqlEdAddCategories(categories, model, is_template ? kSqlEdDbms : kSqlEdAll, params.table);
  return categories;
}

// Keeps a reference to the parameters, so they must outlive the dialog. text_ serves as the
// original to which the user can return, and the text being edited is read from the control.
class TrgEdDlgProc : public SqlEdDlgProc {
 public:
  TrgEdDlgProc(ModelRecord& model, const TrgEditorParams& params, std::string& text)
      : SqlEdDlgProc(help::kTriggerEditor, params.title, CategoriesFor(model, params), text),
        model_(model),
        params_(params) {}

 private:
  void OnInit() override {
    SqlEdDlgProc::OnInit();
    DlgSetTitle(window, params_.title, params_.caption);
    // With neither an original nor a default text there is nothing to go back to.
    DlgEnableItem(window, ids::kDefault, !text_.empty() || !params_.default_text.empty());
    DlgEnableItem(window, ids::kPreview, params_.subject != TrgEdSubject::kProcedure);
  }

  void OnClicked(int control) override {
    switch (control) {
      case ids::kPreview:
        // Reads the control, so the preview shows edits that are not yet accepted.
        return TrgEdPreview(window, model_, params_, DlgGetText(window, ids::kText));
      case ids::kDefault:
        return GoBack();
      // This and the next command come from the menu that GoBack opens.
      case cmd::kTrgRestoreOriginal:
        return ReplaceText(text_);
      case cmd::kTrgSetDefault:
        return ReplaceText(params_.default_text);
      default:
        return SqlEdDlgProc::OnClicked(control);
    }
  }

  // Asks only when there are two texts to go back to.
  void GoBack() {
    const std::string& preset = params_.default_text;
    if (preset.empty()) return ReplaceText(text_);
    // An original that is empty or equals the default leaves one text to choose. Only two
    // different texts, neither empty, lead to the menu.
    if (text_.empty() || text_ == preset) return ReplaceText(preset);
    TrgEdPopup(window, ids::kDefault);
  }

  ModelRecord& model_;
  const TrgEditorParams& params_;
};

// A table takes precedence over the scope, which only tells a main template from an item.
StringId PreviewTitle(const TrgEditorParams& params) {
  if (params.table) return str::kTrgTablePreview;
  return params.scope.Has(TrgScope::kMainTemplate) ? str::kTrgTemplatePreview
                                                   : str::kTrgItemPreview;
}

}  // namespace

bool TrgEditorDialog(Window owner, ModelRecord& model, const TrgEditorParams& params,
                     std::string& text) {
  return DlgRunModal(owner, dlg::kTriggerEditor, TrgEdDlgProc(model, params, text)) == kDlgAccepted;
}

void TrgZoomControl(Window dialog, int control, ModelRecord& model, const TrgEditorParams& params) {
  std::string text = DlgGetText(dialog, control);
  // Cancelling leaves the control's text alone, but the font is set again in both cases.
  if (TrgEditorDialog(dialog, model, params, text)) DlgSetText(dialog, control, text);
  TextEdSetScriptFont(dialog, control);
}

void TrgEdPreview(Window owner, ModelRecord& model, const TrgEditorParams& params,
                  std::string_view text) {
  // The text is passed as an override for this one generation, so a preview needs nothing stored
  // first.
  const TrgOverride given{params.trigger_name, std::string(text)};
  TextEdRunDialog(owner, PreviewTitle(params), params.caption,
                  TrgGenerateText(model, params.table, params.scope, given));
}

// The choice is not returned but reaches the dialog as a command, so the menu can be destroyed as
// soon as tracking ends.
void TrgEdPopup(Window dialog, int button) {
  const Menu menu = MenuCreateFromResource(menu::kTrgDefault);
  MenuTrackAtButton(menu, dialog, button);
  MenuDestroy(menu);
}

void TrgStoreItemText(ModelRecord& model, TrgItem& item, std::string text, TrgLevel level) {
  if (text == TrgItemLevelText(item, level)) return;
  // The copy must be taken before the text is set, as it is the only way to tell whether the
  // model's part changed. A change that leaves model_text equal does not mark the model.
  const TrgText before = item.model_text;
  TrgItemSetText(item, std::move(text), level);
  if (item.model_text != before) ModelSetModified(ModelGetRoot(model));
}

bool TrgItemFitsScope(const ModelRecord& model, const TrgItem& item, Flags<TrgScope> filter) {
  using enum TrgScope;
  const DbmsDef& def = ModelDbmsDef(model);
  // The trigger scopes are available for every DBMS, the others only where it has procedures or
  // functions. An item for kFunction alone is thus left out when enable_func is off, whatever the
  // filter.
  Flags<TrgScope> available = {kInsertTrigger, kUpdateTrigger, kDeleteTrigger};
  available.Set({kInsertProc, kUpdateProc, kDeleteProc, kCustomProc}, def.enable_proc);
  available.Set(kFunction, def.enable_func);
  return !item.scope.Has(kMainTemplate) && item.scope.Has(available) &&
         (filter.Empty() || item.scope.Has(filter));
}
