/*
 * Turns a text of physical options into rows, lets the user edit them one at a time, and builds
 * the text again. Load makes the rows from the DBMS's definitions, gives them default values and
 * parses the text over them; what the parser cannot place goes to a free-text field. Commands
 * arrive through OnCommand and act on the row at current_, and BuildText joins the rows with the
 * free text. StoreChanges compares that with stored_text_ to tell whether anything was edited.
 * Attach has to come first, since every control is reached through dialog_.
 */
#include "pdm/dialogs/option_panel.h"

#include "foundation/switches.h"
#include "foundation/text.h"
#include "pdm/dialogs/option_dialogs.h"
#include "pdm/options/option_text.h"
#include "res/pdm/dialogs/physical_options.h"
#include "ui/dialog.h"
#include "ui/lists/list_controls.h"
#include "ui/text_editor.h"

namespace {

namespace ids = id::physical_options;

namespace cols = col::option_rows;

// In dialog units.
std::vector<int> ColumnWidths() {
  std::vector<int> widths(cols::kColumnCount);
  widths[cols::kOption] = 128;
  widths[cols::kValue] = 122;
  widths[cols::kUsed] = 24;
  return widths;
}

std::string CellText(const PhysOptRow& row, int column) {
  if (column == cols::kUsed) return row.used ? "*" : "";
  return column == cols::kOption ? row.option : row.value;
}

// The class of the objects that the option's value names, if any.
ObjClass CategoryOf(const PhysOptRow& row) {
  // The tablespace flag wins if a row should carry both.
  if (row.flags.Has(PhysOptFlag::kTablespace)) return ObjClass::kTablespace;
  return row.flags.Has(PhysOptFlag::kStorage) ? ObjClass::kStorage : ObjClass::kNone;
}

std::vector<std::string> CodesOfCategory(const PhysOptRow& row, const ModelRecord& model) {
  std::vector<std::string> codes;
  for (const DictObject* object : ModelListOfClass(model, CategoryOf(row))) {
    codes.push_back(object->Code());
  }
  return codes;
}

// Tries three sources in turn: the first object of the row's class in the model, the default in
// the definition, the first entry of the definition's list. With tablespaces TS1 and TS2 in the
// model, a tablespace option starts as TS1 even if its definition names a default.
std::string DefaultValue(const PhysOptRow& row, const ModelRecord& model) {
  if (const auto codes = CodesOfCategory(row, model); !codes.empty()) return codes.front();
  if (std::string value = PhysOptGetDefault(row.attributes); !value.empty()) return value;
  const std::vector<std::string> listed = PhysOptGetList(row.attributes);
  return listed.empty() ? "" : listed.front();
}

}  // namespace

void PhysOptPanel::Attach(Window dialog) {
  dialog_ = dialog;
  const Window list = DialogItem(dialog, ids::kList);
  // The list asks for its cell texts through this callback, so rows_ is the single copy of the
  // data. The callback holds `this`, which means that the panel must stay in place while the list
  // can draw. The two tests cover a list that is gone and an index that rows_ no longer has.
  ItemsSetColumns(list, ColumnWidths(), [this, list](int index, int column) {
    return WinExists(list) && ListHasIndex(rows_, index) ? CellText(rows_[index], column) : "";
  });
}

void PhysOptPanel::Load(std::string_view definitions, std::string_view text) {
  rows_ = PhysOptLoadList(definitions);
  // Defaults go in before the parse, so that values found in the text replace them.
  for (PhysOptRow& row : rows_) row.value = DefaultValue(row, model_);
  const std::string unknown =
      PhysOptParseText(rows_, PhysOptNormalize(definitions, text, PhysOptForce::kNo));
  // Use is passed on from the composites after the whole text has been parsed, when the state of
  // every row is known.
  for (int index = 0; index < ListCount(rows_); ++index) {
    if (rows_[index].IsComposite()) PhysOptPropagateUse(rows_, index);
  }

  DlgSetText(dialog_, ids::kOther, StrTrim(unknown));
  DlgEnableItems(dialog_, {ids::kOther, ids::kPreview}, true);
  ItemsClear(DialogItem(dialog_, ids::kList));
  // One line per row, in the same order, since a list index is used directly as an index into
  // rows_.
  for (const PhysOptRow& row : rows_) DlgLbAddString(dialog_, ids::kList, row.Name());
  DlgLbSetCurSel(dialog_, ids::kList, 0);
  ShowCurrent();
  // Keeps the text as the panel builds it, not as it was passed in. The two can be spelled
  // differently, and comparing with the original could then report a change that nobody made. It
  // follows ShowCurrent because BuildText reads the current row's controls.
  stored_text_ = BuildText();
}

void PhysOptPanel::Clear() {
  Load("", "");
  // Load enables these controls, so they have to be disabled after it.
  DlgEnableItems(dialog_, {ids::kOther, ids::kPreview}, false);
}

std::string PhysOptPanel::BuildText() {
  const PhysOptRow* row = Current();
  const int box = row ? ValueBox(*row) : 0;
  // Takes in a value that was typed without pressing Modify. An unchanged value is not stored
  // again, because StoreCurrent has side effects on other rows.
  if (box != 0 && DlgGetText(dialog_, box) != row->value) StoreCurrent();

  const std::string listed = PhysOptBuildText(rows_);
  const std::string other = StrTrim(DlgGetText(dialog_, ids::kOther));
  // The line break is added only between two parts that both have text; otherwise the sum is just
  // the part that is not empty.
  return listed.empty() || other.empty() ? listed + other : listed + kCrLf + other;
}

void PhysOptPanel::StoreChanges(DictObject& object, std::string& options) {
  const std::string text = BuildText();
  if (text == stored_text_) return;
  // Both copies are updated, so a second call without further edits does nothing.
  options = stored_text_ = text;
  ObjSetModified(object);
}

bool PhysOptPanel::OnCommand(const Command& command) {
  const bool clicked = command.code == Notify::kClicked;
  if (command.id == ids::kList && command.code == Notify::kSelected) {
    ShowCurrent();
  } else if (command.id == ids::kValue || command.id == ids::kChoice) {
    // Typing or choosing a value changes no row yet, but it goes on to UpdateControls, as the Use
    // box depends on whether a value is there. Other notifications of the two boxes are left to
    // the dialog.
    if (command.code != Notify::kChanged && command.code != Notify::kSelected) return false;
  } else if (clicked && command.id == ids::kUse) {
    SwitchUse();
  } else if (clicked && command.id == ids::kModify) {
    StoreCurrent();
  } else if (clicked && command.id == ids::kBrowse) {
    Browse();
  } else if (clicked && command.id == ids::kPreview) {
    TextEdRunDialog(dialog_, {}, PhysOptStripMarkers(BuildText()));
  } else {
    return false;
  }
  UpdateControls();
  return true;
}

// Null for a bracket too, which cannot be edited.
PhysOptRow* PhysOptPanel::Current() {
  PhysOptRow* row = ListGetAt(rows_, current_);
  return row && !row->IsBracket() ? row : nullptr;
}

// The class among whose objects the user chooses the value, if any.
ObjClass PhysOptPanel::ChosenClass(const PhysOptRow& row) const {
  // Yields a class only while the setting is on and the class is not the one the dialog itself
  // lists. In the tablespace list, a tablespace option gets kNone here and is typed in the plain
  // edit field.
  return CfgPhysOptFallback() && CategoryOf(row) != edited_ ? CategoryOf(row) : ObjClass::kNone;
}

// 0 for an option without a value.
int PhysOptPanel::ValueBox(const PhysOptRow& row) const {
  // A listed option or one that names an object uses the drop-down box, whatever has_value says.
  if (row.flags.Has(PhysOptFlag::kList) || ChosenClass(row) != ObjClass::kNone) return ids::kChoice;
  return row.has_value ? ids::kValue : 0;
}

void PhysOptPanel::ShowCurrent() {
  current_ = DlgLbGetCurSel(dialog_, ids::kList);
  // With no current row, or on a bracket, a blank row clears the controls.
  const PhysOptRow row = Current() ? *Current() : PhysOptRow{};
  FillChoices(row);
  DlgSetText(dialog_, ids::kOption, row.Name());
  DlgSetText(dialog_, ids::kValue, row.value);
  DlgSetText(dialog_, ids::kChoice, row.value);
  DlgSetChecked(dialog_, ids::kUse, row.used);
  UpdateControls();
}

void PhysOptPanel::FillChoices(const PhysOptRow& row) {
  const bool listed = row.flags.Has(PhysOptFlag::kList);
  ItemsClear(DialogItem(dialog_, ids::kChoice));
  for (const auto& item : listed ? PhysOptGetList(row.attributes) : CodesOfCategory(row, model_)) {
    DlgCbAddString(dialog_, ids::kChoice, item);
  }
}

void PhysOptPanel::UpdateControls() {
  const PhysOptRow* row = Current();
  const int box = row ? ValueBox(*row) : 0;
  // Without options the edit field stays, greyed; an option without a value shows neither box.
  DlgShowItem(dialog_, ids::kValue, !row || box == ids::kValue);
  DlgEnableItem(dialog_, ids::kValue, box == ids::kValue);
  DlgShowItem(dialog_, ids::kChoice, box == ids::kChoice);
  DlgShowItem(dialog_, ids::kBrowse, row && ChosenClass(*row) != ObjClass::kNone);
  const bool lacks_value = box != 0 && DlgGetText(dialog_, box).empty();
  // An option cannot be switched on while its value is missing, but one already in use can still
  // be switched off.
  DlgEnableItem(dialog_, ids::kUse, row && (!lacks_value || row->used));
  DlgEnableItem(dialog_, ids::kModify, row != nullptr);
  // The list draws from rows_ and does not notice when they change, so it is told to repaint.
  WinInvalidate(DialogItem(dialog_, ids::kList));
}

void PhysOptPanel::StoreCurrent() {
  PhysOptRow* row = Current();
  if (!row) return;
  if (const int box = ValueBox(*row)) row->value = DlgGetText(dialog_, box);
  // Parsing the chosen object's options can write over any row, including this one. The copy is
  // put back afterwards, so what the user entered here wins.
  const PhysOptRow typed = *row;
  if (row->IsComposite()) ApplyOptionsOfChosen(typed);
  *row = typed;
  PhysOptPropagateUse(rows_, current_);
}

// A composite that names a tablespace or a storage takes over its options.
void PhysOptPanel::ApplyOptionsOfChosen(const PhysOptRow& row) {
  if (row.value.empty() || ChosenClass(row) == ObjClass::kNone) return;
  const DictObject* chosen =
      ModelFind(model_, ChosenClass(row), ObjText::kCode, StrUpper(row.value));
  // ChosenClass gives a tablespace or a storage at this point, which is what the cast relies on. A
  // code that is not in the model leaves the rows alone.
  if (chosen) PhysOptParseText(rows_, static_cast<const DictOptionSet*>(chosen)->options);
}

void PhysOptPanel::SwitchUse() {
  // The Use box is disabled without a current row, so the pointer is not null here.
  PhysOptRow& row = *Current();
  row.used = DlgIsChecked(dialog_, ids::kUse);
  // Switching on also stores the typed value, and StoreCurrent passes the use on by itself.
  // Switching off leaves the value as it is and just passes the change on.
  row.used ? StoreCurrent() : PhysOptPropagateUse(rows_, current_);
}

void PhysOptPanel::Browse() {
  const PhysOptRow& row = *Current();
  // Read before the list is refilled and then put back, so a value typed but not stored survives.
  // If nothing was typed, the first object is proposed.
  const std::string typed = DlgGetText(dialog_, ids::kChoice);
  const auto run =
      ChosenClass(row) == ObjClass::kTablespace ? PhysOptDlgTablespaces : PhysOptDlgStorages;
  if (!run(dialog_, model_)) return;
  FillChoices(row);
  DlgSetText(dialog_, ids::kChoice, typed);
  if (typed.empty()) DlgCbSetCurSel(dialog_, ids::kChoice, 0);
}
