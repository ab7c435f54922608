// The editor of a template, a trigger or a procedure: the SQL editor with the variables, macros and
// items of templates, a preview and a default text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dbms/def/trigger_store.h"
#include "foundation/text_vars.h"
#include "platform/types.h"

struct ModelRecord;

// Decides what the editor offers.
enum class TrgEdSubject { kTemplate, kTableTrigger, kProcedure };

struct TrgEditorParams {
  TrgEdSubject subject = TrgEdSubject::kTemplate;
  StringId title{};
  std::string default_text;
  Flags<TrgScope> scope;  // the items that are offered, and what is previewed
  const DictTable* table = nullptr;
  std::optional<std::string> trigger_name;
  // Those of the titles: TYPE, TRIGGER and TABLE for a table's trigger, TEMP for a template, ITEM
  // for an item, and PROC or FUNC for a procedure.
  TextVars caption;
};

// True when the user accepted `text`.
bool TrgEditorDialog(Window owner, ModelRecord& model, const TrgEditorParams& params,
                     std::string& text);
// Runs the editor on the text of a control.
void TrgZoomControl(Window dialog, int control, ModelRecord& model, const TrgEditorParams& params);
// Shows what becomes of the text.
void TrgEdPreview(Window owner, ModelRecord& model, const TrgEditorParams& params,
                  std::string_view text);
// Opens the menu of a Default button, which posts cmd::kTrgRestoreOriginal or cmd::kTrgSetDefault.
void TrgEdPopup(Window dialog, int button);

// Stores an edited text, and marks the model when that changes what is saved with it.
void TrgStoreItemText(ModelRecord& model, TrgItem& item, std::string text, TrgLevel level);
// Whether the item is no template itself, and may be used where `filter` says. An empty filter
// stands for anywhere.
bool TrgItemFitsScope(const ModelRecord& model, const TrgItem& item, Flags<TrgScope> filter);
