/*
 * Runs the modal grids in which a model's display formats and validation rules are edited, and the
 * dialog that lists the domains and columns using one entry. Opening a grid makes a row for each
 * stored entry and keeps the entry's pointer in the row; edits then stay in the grid until the
 * rows are applied. Applying gathers the touched and the deleted rows into edits, which the list
 * functions carry into the lists and into the attributes that name the entries. The shared base
 * class does the name checks, the copying between cells and the calls to the outside tool, while
 * the two derived editors supply the columns, the checks on a row and the type of entry.
 */
#include "tools/pb/list_editors.h"

#include <algorithm>

#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/classes.h"
#include "model/dialogs/object_rows.h"
#include "model/exa_store.h"
#include "model/model.h"
#include "model/physical.h"
#include "platform/controls.h"
#include "res/model/naming.h"
#include "res/pdm/dialogs/check_parameters.h"
#include "res/tools/pb/list_editors.h"
#include "res/ui/dialog.h"
#include "tools/outside_tools.h"
#include "tools/pb/attr_values.h"
#include "tools/pb/list_edits.h"
#include "tools/type_class.h"
#include "ui/lists/list_dialog.h"
#include "ui/message_box.h"

namespace {

namespace formats = id::pb_formats;
namespace validations = id::pb_validations;
namespace users = id::pb_where_used;

constexpr int kTypeLength = 20;
constexpr int kColumnWidth = 60;
constexpr int kUsedWidth = 8;
constexpr int kMaxInserted = 80;

// Both editors have these columns; only the validations have a message.
namespace cols = col::pb_format_list;
namespace validation_cols = col::pb_validation_list;
namespace user_cols = col::pb_users;
// The base class reads both grids through the `cols` numbers, so a differing number would make it
// read the wrong cell in the validations. The used column is not held equal here, because each
// editor passes its own number.
static_assert(cols::kName == validation_cols::kName && cols::kType == validation_cols::kType &&
              cols::kText == validation_cols::kText);

// A nonzero `control` binds the column to a control of the dialog, as the rule is bound to its
// edit box; the formats leave it at 0.
DataTblColumn TextColumn(int length, int control = 0) {
  return {.display_length = length, .display_width = kColumnWidth, .binding = control};
}

DataTblColumn UsedColumn() { return {.type = DataTblType::kYesNo, .display_width = kUsedWidth}; }

// What the two editors share: the model, the used mark, the users button, the copy between the
// name and the text, and the reverse engineering and generation of the outside tool.
class PbListEditor : public ListDialog {
 protected:
  // The grid and the users button take their ids from the formats dialog in both editors, so the
  // validations dialog must number those two controls alike. `attribute` is kept as a bare pointer
  // and has to outlive the dialog.
  PbListEditor(ModelRecord& model, int help_context, std::vector<DataTblColumn> columns,
               int used_column, const char* attribute, int reverse_button, int generate_button)
      : ListDialog({.grid = formats::kGrid,
                    .help_context = help_context,
                    .columns = std::move(columns),
                    .row_buttons = {formats::kUsers}}),
        model(model),
        used_column_(used_column),
        attribute_(attribute),
        reverse_button_(reverse_button),
        generate_button_(generate_button) {}

  void OnOpen() override { grid.table.sort_column = cols::kName; }

  // Both store the rows first, which then stand for the entries that they made.
  void OnOtherButton(int control) override {
    if (control != reverse_button_ && control != generate_button_) return;
    // The outside tool works on the model and not on the grid, so rows that can't be stored stop
    // it here. What is stored at this point is already in the model, whatever the tool does next.
    if (!Apply()) return;
    // Storing makes entries for new rows but does not hand their pointers back to the rows;
    // filling the grid again does.
    ReloadRows();
    if (control == generate_button_) {
      ToolGenPowerBuilder(window, model);
    } else if (ToolGenRevPowerBuilder(window, model)) {
      // Reverse engineering may have changed the lists, so the rows are read a second time, but
      // not when it reports false.
      ReloadRows();
    }
  }

  // A new row starts as "String", the same type that an unknown type text is turned into when the
  // row is stored.
  void OnRowCreated(DataTblRow& row) override {
    DataTblSetCellText(row, cols::kType, PbTypeText(kToolTypeCharacter));
  }

  // The "=" of the name takes the text, and that of the text the name.
  void OnDerive(DataTblRow& row, int column) override {
    if (column != cols::kName && column != cols::kText) return;
    // The open edit is ended before the partner cell is read and this one is set, and editing then
    // resumes on the copied text.
    DataTblGridEndEdit(grid);
    const int partner = column == cols::kName ? cols::kText : cols::kName;
    std::string text = DataTblGetCellText(row, partner);
    // A text can be longer than a name may be: a format of 45 characters gives a name of its first
    // 30. The copy in the other direction is not cut here.
    if (column == cols::kName) text = StrTruncate(text, kMaxNameLength);
    DataTblGridSetCell(grid, column, text);
    DataTblGridBeginEdit(grid);
  }

  void UpdateButtons(const DataTblRow* current) override {
    // The mark was worked out when the grid was filled, so a row added since then has none and its
    // button stays disabled.
    DlgEnableItem(window, formats::kUsers, current && DataTblGetCellBool(*current, used_column_));
  }

  void OnRowButton(int control, DataTblRow& row) override {
    if (control != formats::kUsers) return;
    // The stored name is looked up, not the one in the cell: after an unapplied rename from A to B
    // the attributes of columns and domains still say A.
    if (const auto name = EntryName(row)) {
      PbWhereUsedDialog(window, model, attribute_, *name, HelpContext());
    }
  }

  // None for a new row.
  virtual std::optional<std::string> EntryName(const DataTblRow& row) const = 0;

  // Refuses an empty name and one that another row has.
  RowCheck CheckName(const DataTblRow& row) {
    const std::string name = DataTblGetCellText(row, cols::kName);
    if (name.empty()) {
      MsgError(window, str::kInvalidName);
      return FaultInColumn(cols::kName);
    }
    // The comparison is exact, so "Price" and "price" count as two names. The row itself is left
    // out by its address, and a name held by a row in `deleted_rows` is free again, which fits the
    // storing, where deletions come first.
    const bool repeated = std::ranges::any_of(grid.table.rows, [&](const auto& other) {
      return other.get() != &row && DataTblGetCellText(*other, cols::kName) == name;
    });
    if (repeated) {
      TextVarSet("@OBJTNAME", name);
      MsgError(window, str::kValueExists);
      return FaultInColumn(cols::kName);
    }
    return kRowValid;
  }

  RowCheck RequireText(const DataTblRow& row) {
    if (!DataTblGetCellText(row, cols::kText).empty()) return kRowValid;
    MsgError(window, str::kValueRequired);
    return FaultInColumn(cols::kText);
  }

  // Turns the state of the grid into edits: a flagged row carries its fields, and its null entry
  // pointer, if it has one, marks it as new. With A untouched, B renamed, C added and D deleted,
  // the result is B with fields, null with C's fields, and D without fields.
  template <typename Edit, typename Fields>
  std::vector<Edit> EditsOfRows(Fields (*fields_of)(const DataTblRow&)) const {
    using Entry = std::remove_pointer_t<decltype(Edit::entry)>;
    std::vector<Edit> edits;
    for (const auto& row : grid.table.rows) {
      if (!row->flags.Empty()) edits.push_back({row->user_data.As<Entry>(), fields_of(*row)});
    }
    for (const auto& row : grid.table.deleted_rows) {
      // A row that was added and deleted again before storing has no entry, so there is nothing to
      // undo in the model.
      if (Entry* entry = row->user_data.As<Entry>()) edits.push_back({entry, std::nullopt});
    }
    return edits;
  }

  ModelRecord& model;

 private:
  int used_column_;
  const char* attribute_;
  int reverse_button_;
  int generate_button_;
};

PbFormatFields FormatFieldsOf(const DataTblRow& row) {
  return {.name = DataTblGetCellText(row, cols::kName),
          .type = PbTypeCode(DataTblGetCellText(row, cols::kType)),
          .text = DataTblGetCellText(row, cols::kText)};
}

// The display formats, whose cells are all edited in the grid itself; a row may be given with a
// name or a text alone.
class FormatEditor : public PbListEditor {
 public:
  explicit FormatEditor(ModelRecord& model)
      : PbListEditor(
            model, help::kPbFormats,
            DataTblColumnsAt(cols::kColumnCount, {{cols::kName, TextColumn(kMaxNameLength)},
                                                  {cols::kType, TextColumn(kTypeLength)},
                                                  {cols::kText, TextColumn(kMaxPbText)},
                                                  {cols::kUsed, UsedColumn()}}),
            cols::kUsed, kPbFormatAttribute, formats::kReverse, formats::kGenerate) {}

 private:
  void FillRows() override {
    const PbLists* lists = PbListsOf(model);
    if (!lists) return;
    for (PbFormat* format : PbFormats(*lists)) {
      DataTblRow& row = DataTblAppendRow(grid.table);
      // This pointer is what makes the row stand for an existing entry; a flagged row without it
      // would be stored as a new format.
      row.user_data = format;
      DataTblSetCellText(row, cols::kName, format->name);
      DataTblSetCellText(row, cols::kType, PbTypeText(format->type));
      DataTblSetCellText(row, cols::kText, format->text);
      DataTblSetCellBool(row, cols::kUsed, PbFormatIsUsed(model, format->name));
    }
  }

  RowCheck ValidateRow(DataTblRow& row) override {
    std::string name = DataTblGetCellText(row, cols::kName);
    std::string text = DataTblGetCellText(row, cols::kText);
    // Completion comes before the checks, so a row with just the text "#,##0" passes with that as
    // its name too, while a row with neither is refused for its name. The cells are set through
    // the grid, without naming a row, so the row being checked has to be the grid's current one.
    if (PbFormatCompleteRow(name, text)) {
      DataTblGridSetCell(grid, cols::kName, name);
      DataTblGridSetCell(grid, cols::kText, text);
    }
    // A RowCheck tests true when it holds a fault, and `kRowValid` tests false.
    if (const RowCheck fault = CheckName(row)) return fault;
    return RequireText(row);
  }

  std::optional<std::string> EntryName(const DataTblRow& row) const override {
    const PbFormat* format = row.user_data.As<PbFormat>();
    return format ? std::optional(format->name) : std::nullopt;
  }

  bool ApplyRows() override {
    return PbFormatApplyEdits(model, EditsOfRows<PbFormatEdit>(FormatFieldsOf));
  }
};

PbValidationFields ValidationFieldsOf(const DataTblRow& row) {
  return {.name = DataTblGetCellText(row, cols::kName),
          .type = PbTypeCode(DataTblGetCellText(row, cols::kType)),
          .rule = DataTblGetCellText(row, cols::kText),
          .message = DataTblGetCellText(row, validation_cols::kMessage)};
}

// Where the items of the list and the object's code go: the rule or the message, whichever was
// left last, at the selection that it had.
struct InsertionPoint {
  // Stays 0 until the rule or the message has lost the focus once; until then nothing can be
  // inserted.
  int control = 0;
  EditRange range;
};

// The validation rules. The message has no visible column: it lives in a hidden one bound to its
// edit box, and the rule is bound to an edit box as well. Ready-made items and the object's code
// can be inserted into either box.
class ValidationEditor : public PbListEditor {
 public:
  ValidationEditor(ModelRecord& model, const DictObject* object)
      : PbListEditor(
            model, help::kPbValidations,
            DataTblColumnsAt(
                validation_cols::kColumnCount,
                {{validation_cols::kName, TextColumn(kMaxNameLength)},
                 {validation_cols::kType, TextColumn(kTypeLength)},
                 {validation_cols::kText, TextColumn(kMaxPbText, validations::kRule)},
                 {validation_cols::kMessage,
                  DictHiddenColumn(DataTblType::kString, kMaxPbText, validations::kMessage)},
                 {validation_cols::kUsed, UsedColumn()}}),
            validation_cols::kUsed, kPbValidAttribute, validations::kReverse,
            validations::kGenerate),
        object_(object) {}

 private:
  void OnOpen() override {
    PbListEditor::OnOpen();
    DlgFillFromLongRes(window, validations::kItems, long_str::kPbRuleItems);
    if (object_) {
      // The button's caption is also the text that it inserts: the code CUST_ID shows and inserts
      // "@cust_id". Without an object there is no code to offer, and the button is disabled.
      DlgSetText(window, validations::kColumn, "@" + StrLower(object_->Code()));
    } else {
      DlgDisableItem(window, validations::kColumn);
    }
  }

  void FillRows() override {
    const PbLists* lists = PbListsOf(model);
    if (!lists) return;
    for (PbValidation* validation : PbValidations(*lists)) {
      DataTblRow& row = DataTblAppendRow(grid.table);
      row.user_data = validation;
      DataTblSetCellText(row, cols::kName, validation->name);
      DataTblSetCellText(row, cols::kType, PbTypeText(validation->type));
      DataTblSetCellText(row, cols::kText, validation->rule);
      DataTblSetCellText(row, validation_cols::kMessage, validation->message);
      DataTblSetCellBool(row, validation_cols::kUsed, PbValidationIsUsed(model, validation->name));
    }
  }

  RowCheck ValidateRow(DataTblRow& row) override {
    if (const RowCheck fault = CheckName(row)) return fault;
    // The rule is read from its edit box, not from the cell, and the fault points at that box, so
    // the row being checked must be the one that the box shows.
    if (!DlgGetText(window, validations::kRule).empty()) return kRowValid;
    MsgError(window, str::kValueRequired);
    return FaultInControl(validations::kRule);
  }

  std::optional<std::string> EntryName(const DataTblRow& row) const override {
    const PbValidation* validation = row.user_data.As<PbValidation>();
    return validation ? std::optional(validation->name) : std::nullopt;
  }

  bool ApplyRows() override {
    return PbValidationApplyEdits(model, EditsOfRows<PbValidationEdit>(ValidationFieldsOf));
  }

  void OnFocusLost(int control) override {
    ListDialog::OnFocusLost(control);
    if (control == validations::kRule || control == validations::kMessage) {
      // Clicking the list or the column button takes the focus away from the edit box, so its
      // selection is noted now for Insert to use.
      insertion_ = {control, EditSelection(Item(control))};
    }
  }

  void OnOtherButton(int control) override {
    if (control == validations::kColumn) return Insert(DlgGetText(window, control));
    PbListEditor::OnOtherButton(control);
  }

  void OnSelected(int control) override {
    if (control != validations::kItems) return;
    const int item = ItemsCurrent(Item(control));
    if (item < 0) return;
    Insert(ItemsText(Item(control), item));
    // Leaves no item chosen, so that the same one can be picked twice in a row. Should this call
    // OnSelected again, the test for a negative item ends it.
    ItemsSetCurrent(Item(control), -1);
  }

  void Insert(std::string_view text) {
    text = text.substr(0, kMaxInserted);
    if (text.empty() || insertion_.control == 0) return;
    const Window edit = Item(insertion_.control);
    EditSelect(edit, insertion_.range);
    EditReplaceSelection(edit, text);
    // The caret is put behind the inserted text, so that a further insertion follows it. With 5 to
    // 8 selected, the eight characters of "@cust_id" replace the selection and the range becomes
    // 13 to 13.
    insertion_.range.start += static_cast<int>(text.size());
    insertion_.range.end = insertion_.range.start;
    EditSelect(edit, insertion_.range);
    DlgFocusItem(window, insertion_.control);
  }

  const DictObject* object_;
  InsertionPoint insertion_;
};

// Lists the domains and columns whose attribute equals the entry's name, shown by name or by code;
// switching between the two builds the list afresh.
class WhereUsedList : public DlgProc {
 public:
  WhereUsedList(const ModelRecord& model, std::string_view attribute, std::string_view entry,
                int help_context)
      : DlgProc(help_context), model_(model), attribute_(attribute), entry_(entry) {}

 private:
  static constexpr int kClassWidth = 40;
  static constexpr int kObjectWidth = 200;
  static constexpr int kObjectLength = 120;

  void OnInit() override {
    DlgSetText(window, users::kEntry, entry_);
    // Has to be set before the first Fill, which reads the two choices to decide on the text to
    // show.
    DlgSetChecked(window, users::kCodes);
    list_.table.sort_column = user_cols::kObject;
    Fill();
  }

  void OnClicked(int control) override {
    if (control == users::kNames || control == users::kCodes) Fill();
  }

  void Fill() {
    DataTblDlgClear(list_);
    const ObjText shown = DlgIsChecked(window, users::kNames) ? ObjText::kName : ObjText::kCode;
    int number = 0;
    for (ObjClass kind : {ObjClass::kDomain, ObjClass::kColumn}) {
      for (const DictObject* object : ModelListOfClass(model_, kind)) {
        // An object without a value compares unequal to any entry and is passed over. The
        // comparison minds case.
        if (ExaGetValue(*object, attribute_, ExaConstantNames::kTranslate) != entry_) continue;
        DataTblRow& row = DataTblAppendRow(list_.table);
        DataTblSetCellLong(row, user_cols::kNumber, ++number);
        DataTblSetCellText(row, user_cols::kClass, ObjGetClassName(*object));
        DataTblSetCellText(row, user_cols::kObject,
                           StrTruncate(ObjectText(*object, shown), kObjectLength));
      }
    }
    DataTblSortRows(list_.table);
    DataTblDlgAttach(list_, window);
    if (!list_.table.rows.empty()) DataTblDlgLoadRow(list_, 0);
  }

  // A column's name alone may occur in many tables, so its table goes in front, in the same form:
  // "ORDERS.CUST_ID" by code. A domain stands alone. The class test is what makes the cast to
  // DictColumn valid.
  static std::string ObjectText(const DictObject& object, ObjText shown) {
    const auto text = [shown](const DictObject& of) {
      return shown == ObjText::kName ? of.Name() : of.Code();
    };
    if (object.Class() != ObjClass::kColumn) return text(object);
    return text(static_cast<const DictColumn&>(object).Table()) + "." + text(object);
  }

  const ModelRecord& model_;
  std::string attribute_;
  std::string entry_;
  DataTblList list_{
      users::kUsers,
      DataTblColumnsAt(user_cols::kColumnCount,
                       {{user_cols::kNumber, {.type = DataTblType::kPosition, .display_width = 16}},
                        {user_cols::kClass, DictTextColumn(kMaxNameLength, kClassWidth)},
                        {user_cols::kObject, DictTextColumn(kObjectLength, kObjectWidth)}})};
};

}  // namespace

// Without lists no dialog opens. False does not prove that the model is unchanged, since the
// reverse and generate buttons store the rows while the dialog is still open.
bool PbFormatEditor(Window owner, ModelRecord& model) {
  if (!PbListsOf(model)) return false;
  return DlgRunModal(owner, dlg::kPbFormats, FormatEditor(model)) == kDlgAccepted;
}

// `object` may be null, which just disables the button for its code; otherwise it must live until
// the dialog closes.
bool PbValidationEditor(Window owner, ModelRecord& model, const DictObject* object) {
  if (!PbListsOf(model)) return false;
  return DlgRunModal(owner, dlg::kPbValidations, ValidationEditor(model, object)) == kDlgAccepted;
}

void PbWhereUsedDialog(Window owner, const ModelRecord& model, std::string_view attribute,
                       std::string_view entry, int help_context) {
  DlgRunModal(owner, dlg::kPbWhereUsed, WhereUsedList(model, attribute, entry, help_context));
}

void DlgFillFromLongRes(Window dialog, int control, LongStringId text) {
  if (control == 0) return;
  const std::string lines = StrReplaceChars(StrLoadLongRes(text), "\t", '-');
  // An empty text returns before the clearing, so the control keeps the items that it had.
  if (lines.empty()) return;
  const Window items = DialogItem(dialog, control);
  ItemsClear(items);
  for (const std::string& line : StrLines(lines)) ItemsAdd(items, line);
  if (DlgIsComboBox(dialog, control)) ItemsSetCurrent(items, 0);
}

// Adds without clearing, so it expects an empty combo box: a second call would list the three
// twice. "Any" must stay first, as item 0 is the one chosen.
void PbFillCaseCombo(Window dialog, int control) {
  const Window items = DialogItem(dialog, control);
  for (const char* text : {"Any", "lower", "UPPER"}) ItemsAdd(items, text);
  ItemsSetCurrent(items, 0);
}
