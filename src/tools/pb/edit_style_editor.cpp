// The edit-style editor: a page for each kind, each a grid of the styles of that kind with the
// fields of the current one beside it, and for three kinds the grid of its code table.
#include "tools/pb/edit_style_editor.h"

#include <algorithm>
#include <array>
#include <memory>

#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/dialogs/object_rows.h"
#include "model/model.h"
#include "platform/controls.h"
#include "res/model/naming.h"
#include "res/pdm/dialogs/check_parameters.h"
#include "res/tools/pb/edit_styles.h"
#include "res/tools/pb/list_editors.h"
#include "res/ui/dialog.h"
#include "tools/outside_tools.h"
#include "tools/pb/code_tables.h"
#include "tools/pb/dialogs.h"
#include "tools/pb/edit_styles.h"
#include "tools/pb/list_editors.h"
#include "tools/pb/list_edits.h"
#include "ui/controls/tab_control.h"
#include "ui/dialog.h"
#include "ui/dialog_fields.h"
#include "ui/lists/data_grid.h"
#include "ui/lists/list_controls.h"
#include "ui/message_box.h"

namespace {

namespace ids = id::pb_edit_styles;
using namespace pb_edit;

// Each page's grid has a layout of its own; they all begin with the name.
namespace list_cols = col::pb_list_styles;
namespace dddw_cols = col::pb_dddw_styles;
namespace check_cols = col::pb_check_styles;
namespace radio_cols = col::pb_radio_styles;
namespace mask_cols = col::pb_mask_styles;
namespace edit_cols = col::pb_edit_box_styles;
namespace code_cols = col::pb_code_table;
// Code shared by the pages, such as Editor::NameTaken, reads the name by this one number without
// asking which page a row is from. A layout that moved its name column would stop the build at the
// assertion below.
constexpr int kNameColumn = 0;
static_assert(list_cols::kName == kNameColumn && dddw_cols::kName == kNameColumn &&
              check_cols::kName == kNameColumn && radio_cols::kName == kNameColumn &&
              mask_cols::kName == kNameColumn && edit_cols::kName == kNameColumn);

// Length given to the hidden column that carries a whole code table as one text in its style's
// row.
constexpr int kCodeTableLength = 32000;

// How a column maps to PbEditStyleFields: kText and kNumber copy a string member, kBit is one bit
// of the options, kCase is a word worked out from the options for the kind, and kFocus is the
// focus_rectangle flag.
enum class Cell { kText, kNumber, kBit, kCase, kFocus };

// One column of a page's grid after the name: a field of the style, shown in the grid when it has
// a width, else in its control.
struct PageField {
  int column;  // in the page's layout
  Cell cell;
  // 0 where no control shows the value. It is then typed in the grid or, like the mask's
  // increment, minimum and maximum, set in the spin options dialog.
  int control = 0;
  // Must be set for kText and kNumber, because ShowFields and FieldsOf follow it without a test.
  std::string PbEditStyleFields::*text = nullptr;
  // The mask tested in and added to the options; it means something only for kBit.
  uint32_t bit = 0;
  int length = kMaxPbText;
  int width = 0;
};

// Describes one page as data, so that StylePage can load, check, store and enable the controls of
// six kinds with the same code. Adding a field to a kind mostly means adding an entry to its list
// in Pages.
struct PageSpec {
  int kind;
  int grid;
  int code_grid;  // 0 for none
  int new_button;
  int delete_button;
  // The five ids must be consecutive and in this order, since StylePage::OnClicked and
  // UpdateButtons reach each button by its offset, 0 to 4.
  int code_buttons;  // the first of add, remove, insert, down and up
  int column_count;
  int code_column;  // the code table's text, which is not shown
  // Filled by Load from the model and never read back into a style; it decides whether the users
  // button is enabled.
  int used_column;
  std::vector<PageField> fields;
  // Both lists hold control ids, not columns, so a fault found through them is reported with
  // FaultInControl.
  std::vector<int> numbers;   // must hold numbers
  std::vector<int> required;  // must not be empty
  int enabler = 0;            // a check box that enables `enabled`
  // Greyed while the enabler is unchecked. It is unchecked as well, except for the mask's spin
  // options, which open a dialog.
  int enabled = 0;
};

using F = PbEditStyleFields;

// A width of 0 leaves the column out of the visible grid, so its value is seen only through a
// control or another dialog.
PageField Text(int column, int control, std::string F::*text, int length, int width = 0) {
  return {.column = column,
          .cell = Cell::kText,
          .control = control,
          .text = text,
          .length = length,
          .width = width};
}
PageField Bit(int column, int control, uint32_t bit) {
  return {.column = column, .cell = Cell::kBit, .control = control, .bit = bit};
}
PageField Case(int column, int control) {
  return {.column = column, .cell = Cell::kCase, .control = control, .length = 5};
}
// Takes no bit, because the focus rectangle is kept in a member of its own and not among the
// options.
PageField Focus(int column, int control) {
  return {.column = column, .cell = Cell::kFocus, .control = control};
}

// The order of the entries is the order of the tabs: Editor turns an entry's index into a tab and
// a tab into an index of its pages. F::text has a different role by kind: a limit for lists and
// edits, the DataWindow, the check box's text, the number of columns for radio buttons, and the
// mask.
const std::array<PageSpec, 6>& Pages() {
  namespace l = list_cols;
  namespace d = dddw_cols;
  namespace c = check_cols;
  namespace r = radio_cols;
  namespace m = mask_cols;
  namespace e = edit_cols;
  // Built once and kept for the life of the program, which lets each StylePage hold a plain
  // reference to its entry.
  static const std::array<PageSpec, 6> pages{{
      {.kind = kPbEditDropDownList,
       .grid = ids::kListGrid,
       .code_grid = ids::kListCodes,
       .new_button = ids::kListNew,
       .delete_button = ids::kListDelete,
       .code_buttons = ids::kListAppend,
       .column_count = l::kColumnCount,
       .code_column = l::kCodeTable,
       .used_column = l::kUsed,
       .fields = {Text(l::kLimit, ids::kListLimit, &F::text, 5),
                  Text(l::kAccelerator, ids::kListAccelerator, &F::accelerator, 1),
                  Case(l::kCase, ids::kListCase), Bit(l::kSorted, ids::kListSorted, kListSorted),
                  Bit(l::kRequired, ids::kListRequired, kListRequired),
                  Bit(l::kAllowEdit, ids::kListAllowEdit, kListAllowEdit),
                  Bit(l::kShowList, ids::kListShowList, kListAlwaysShown),
                  Bit(l::kShowArrow, ids::kListShowArrow, kListAlwaysArrow),
                  Bit(l::kEmptyNull, ids::kListEmptyNull, kListEmptyIsNull),
                  Bit(l::kAutoHscroll, ids::kListAutoHScroll, kListAutoHScroll),
                  Bit(l::kVscroll, ids::kListVScroll, kListVScroll)},
       .numbers = {ids::kListLimit},
       .enabler = ids::kListAllowEdit,
       .enabled = ids::kListAutoHScroll},
      {.kind = kPbEditDropDownDataWindow,
       .grid = ids::kDddwGrid,
       .new_button = ids::kDddwNew,
       .delete_button = ids::kDddwDelete,
       .column_count = d::kColumnCount,
       .code_column = d::kCodeTable,
       .used_column = d::kUsed,
       .fields = {Text(d::kDataWindow, 0, &F::text, kMaxNameLength, 60),
                  Text(d::kDisplayColumn, 0, &F::display_column, kMaxNameLength, 60),
                  Text(d::kDataColumn, 0, &F::data_column, kMaxNameLength, 60),
                  Text(d::kAccelerator, ids::kDddwAccelerator, &F::accelerator, 1),
                  Bit(d::kShowList, ids::kDddwShowList, kDddwAlwaysShown),
                  Bit(d::kShowArrow, ids::kDddwShowArrow, kDddwAlwaysArrow),
                  Text(d::kLimit, ids::kDddwLimit, &F::limit, 5), Case(d::kCase, ids::kDddwCase),
                  Bit(d::kRequired, ids::kDddwRequired, kDddwRequired),
                  Bit(d::kAllowEdit, ids::kDddwAllowEdit, kDddwAllowEdit),
                  Bit(d::kAutoHscroll, ids::kDddwAutoHScroll, kDddwAutoHScroll),
                  Bit(d::kEmptyNull, ids::kDddwEmptyNull, kDddwEmptyIsNull),
                  Bit(d::kVscroll, ids::kDddwVScroll, kDddwVScroll),
                  Bit(d::kHscroll, ids::kDddwHScroll, kDddwHScroll),
                  Bit(d::kSplit, ids::kDddwSplit, kDddwSplitHScroll),
                  Text(d::kWidth, ids::kDddwWidth, &F::width, 4)},
       .numbers = {ids::kDddwLimit, ids::kDddwWidth},
       .enabler = ids::kDddwAllowEdit,
       .enabled = ids::kDddwAutoHScroll},
      {.kind = kPbEditCheckBox,
       .grid = ids::kCheckGrid,
       .new_button = ids::kCheckNew,
       .delete_button = ids::kCheckDelete,
       .column_count = c::kColumnCount,
       .code_column = c::kCodeTable,
       .used_column = c::kUsed,
       .fields = {Text(c::kText, 0, &F::text, kMaxPbText, 140),
                  Bit(c::kLeft, ids::kCheckLeft, kCheckLeftText),
                  Bit(c::kScale, ids::kCheckScale, kCheckScale),
                  Bit(c::kThreeStates, ids::kCheckThree, kCheckThreeStates),
                  Bit(c::kThreeD, ids::kCheck3d, kCheck3d),
                  Text(c::kOn, ids::kCheckOn, &F::checked, kMaxPbText),
                  Text(c::kOff, ids::kCheckOff, &F::unchecked, kMaxPbText),
                  Text(c::kThird, ids::kCheckThird, &F::third_state, kMaxPbText)},
       .required = {ids::kCheckOn, ids::kCheckOff}},
      {.kind = kPbEditRadioButtons,
       .grid = ids::kRadioGrid,
       .code_grid = ids::kRadioCodes,
       .new_button = ids::kRadioNew,
       .delete_button = ids::kRadioDelete,
       .code_buttons = ids::kRadioAppend,
       .column_count = r::kColumnCount,
       .code_column = r::kCodeTable,
       .used_column = r::kUsed,
       .fields = {Text(r::kColumns, ids::kRadioColumns, &F::text, 2),
                  Bit(r::kLeft, ids::kRadioLeft, kRadioLeftText),
                  Bit(r::kScale, ids::kRadioScale, kRadioScale),
                  Bit(r::kThreeD, ids::kRadio3d, kRadio3d)},
       .numbers = {ids::kRadioColumns}},
      {.kind = kPbEditMask,
       .grid = ids::kMaskGrid,
       .new_button = ids::kMaskNew,
       .delete_button = ids::kMaskDelete,
       .column_count = m::kColumnCount,
       .code_column = m::kCodeTable,
       .used_column = m::kUsed,
       .fields =
           {Text(m::kType, 0, &F::mask_type, 20, 50), Text(m::kMask, 0, &F::text, kMaxPbText, 140),
            Text(m::kAccelerator, ids::kMaskAccelerator, &F::accelerator, 1),
            Bit(m::kRequired, ids::kMaskRequired, kMaskRequired), Focus(m::kFocus, ids::kMaskFocus),
            Bit(m::kAutoSkip, ids::kMaskAutoSkip, kMaskAutoSkip),
            Bit(m::kSpin, ids::kMaskSpin, kMaskSpin), Text(m::kIncrement, 0, &F::increment, 5),
            Text(m::kMinimum, 0, &F::minimum, 5), Text(m::kMaximum, 0, &F::maximum, 5),
            Bit(m::kUsesCodes, 0, kMaskCodeTable), Bit(m::kDisplayOnly, 0, kMaskDisplayOnly)},
       .enabler = ids::kMaskSpin,
       .enabled = ids::kMaskSpinOptions},
      {.kind = kPbEditEdit,
       .grid = ids::kEditGrid,
       .code_grid = ids::kEditCodes,
       .new_button = ids::kEditNew,
       .delete_button = ids::kEditDelete,
       .code_buttons = ids::kEditAppend,
       .column_count = e::kColumnCount,
       .code_column = e::kCodeTable,
       .used_column = e::kUsed,
       .fields = {Text(e::kLimit, ids::kEditLimit, &F::text, 5), Case(e::kCase, ids::kEditCase),
                  Text(e::kAccelerator, ids::kEditAccelerator, &F::accelerator, 1),
                  Text(e::kFormat, ids::kEditFormat, &F::display_format, kMaxPbText),
                  Bit(e::kUsesCodes, ids::kEditCodeTable, kEditCodeTable),
                  Bit(e::kDisplayOnly, ids::kEditReadOnly, kEditDisplayOnly),
                  Bit(e::kAutoSelect, ids::kEditAutoSelect, kEditAutoSelect),
                  Bit(e::kValidate, ids::kEditValidate, kEditValidate),
                  Bit(e::kEmptyNull, ids::kEditEmptyNull, kEditEmptyIsNull),
                  Focus(e::kFocus, ids::kEditFocus),
                  Bit(e::kPassword, ids::kEditPassword, kEditPassword),
                  Bit(e::kRequired, ids::kEditRequired, kEditRequired),
                  Bit(e::kAutoHscroll, ids::kEditAutoHScroll, kEditAutoHScroll),
                  Bit(e::kAutoVscroll, ids::kEditAutoVScroll, kEditAutoVScroll),
                  Bit(e::kHscroll, ids::kEditHScroll, kEditHScroll),
                  Bit(e::kVscroll, ids::kEditVScroll, kEditVScroll)},
       .numbers = {ids::kEditLimit},
       .enabler = ids::kEditCodeTable,
       .enabled = ids::kEditValidate},
  }};
  return pages;
}

DataTblColumn ColumnOf(const PageField& field) {
  // The case is a word chosen in a combo box, so it stays a string column although it ends up in
  // the options like the bits.
  const bool yes_no = field.cell == Cell::kBit || field.cell == Cell::kFocus;
  return {.type = yes_no ? DataTblType::kYesNo : DataTblType::kString,
          .display_length = yes_no ? 0 : field.length,
          .display_width = field.width,
          .binding = field.control};
}

// The name, the code table and the used mark are not among the page's fields; they are added here
// for each kind, at the positions that its layout gives.
std::vector<DataTblColumn> ColumnsOf(const PageSpec& page) {
  std::vector<DataTblColumnAt> columns{
      {kNameColumn, {.display_length = kMaxNameLength, .display_width = 60}}};
  for (const PageField& field : page.fields) columns.push_back({field.column, ColumnOf(field)});
  // With neither a width nor a control, this column only carries the text along with its row;
  // CodeGrid or SpinOptions takes it apart for editing.
  columns.push_back({page.code_column, {.display_length = kCodeTableLength}});
  columns.push_back({page.used_column, {.type = DataTblType::kYesNo, .display_width = 8}});
  return DataTblColumnsAt(page.column_count, columns);
}

std::vector<DataTblColumn> CodeColumns() {
  return DataTblColumnsAt(code_cols::kColumnCount,
                          {{code_cols::kDisplay, DictTextColumn(kMaxPbText, 60)},
                           {code_cols::kData, DictTextColumn(kMaxPbText, 60)}});
}

class Editor;

// The code table of the current style of a page.
class CodeGrid : public DataTblGridRules {
 public:
  // The grid gets this object as its rules, so its checks and derivations come back to ValidateRow
  // and OnDerive below.
  CodeGrid(Window& dialog, int control) : dialog_(dialog), grid(control, CodeColumns(), *this) {}

  // Replaces the rows with the pairs of the text. Callers pass an empty text to empty the grid.
  void Show(std::string_view text) {
    // The open cell is closed before the rows go, since it belongs to one of them.
    DataTblGridEndEdit(grid);
    DataTblDlgClear(grid);
    for (const PbCodePair& pair : PbCodeTableToPairs(text)) {
      DataTblRow& row = DataTblAppendRow(grid.table);
      DataTblSetCellText(row, code_cols::kDisplay, pair.display);
      DataTblSetCellText(row, code_cols::kData, pair.data);
    }
    DataTblGridInit(grid, dialog_);
  }

  // Joins the rows in their present order, so moving a row up or down changes the text.
  // SpinOptions::OnOk and StylePage::ValidateRow check the current code row before this text is
  // kept.
  std::string Text() const {
    std::vector<PbCodePair> pairs;
    for (const auto& row : grid.table.rows) {
      pairs.push_back(PairOf(*row));
    }
    return PbCodeTableFromPairs(pairs);
  }

  RowCheck ValidateRow(DataTblRow& row) override {
    // Works on a copy of the row. If PbCodePairComplete reports a change, the completed values go
    // back into the cells, and the checks below use the same values.
    PbCodePair pair = PairOf(row);
    if (PbCodePairComplete(pair)) {
      DataTblGridSetCell(grid, code_cols::kDisplay, pair.display);
      DataTblGridSetCell(grid, code_cols::kData, pair.data);
    }
    // Only the display value is demanded here; this test lets an empty data value pass.
    if (pair.display.empty()) {
      MsgError(dialog_, str::kValueRequired);
      return FaultInColumn(code_cols::kDisplay);
    }
    // The row's own text is left out and the completed pair takes its place at the end, so the
    // search compares what the row will hold and does not find the row itself as a duplicate.
    std::vector<PbCodePair> others;
    for (const auto& other : grid.table.rows) {
      if (other.get() != &row) {
        others.push_back(PairOf(*other));
      }
    }
    others.push_back(pair);
    if (const auto repeated = PbCodePairRepeated(others, others.back())) {
      // The result tells which half is repeated: 0 is the display value, anything else the data
      // value. The message and the faulty column follow from it.
      const bool display = *repeated == 0;
      // The variable has to be set before the message is shown, because it supplies the name of
      // the repeated value.
      TextVarSet("@OBJTNAME", display ? pair.display : pair.data);
      MsgError(dialog_, str::kValueExists);
      return FaultInColumn(display ? code_cols::kDisplay : code_cols::kData);
    }
    return kRowValid;
  }

  // Fills the cell from its neighbour in the same row. With the data \"M\" and the cursor in the
  // display column, the display becomes \"M\", and the other way round.
  void OnDerive(DataTblRow& row, int column) override {
    // Ending the edit first brings typed text into the row before it is read, and keeps an open
    // cell from covering the new value. The edit is reopened afterwards.
    DataTblGridEndEdit(grid);
    const int other = column == code_cols::kDisplay ? code_cols::kData : code_cols::kDisplay;
    DataTblGridSetCell(grid, column, DataTblGetCellText(row, other));
    DataTblGridBeginEdit(grid);
  }

 private:
  static PbCodePair PairOf(const DataTblRow& row) {
    return {DataTblGetCellText(row, code_cols::kDisplay),
            DataTblGetCellText(row, code_cols::kData)};
  }

  // Held by reference because the owner builds its grids in its constructor, before the dialog
  // runs; the handle is read only when it is needed.
  Window& dialog_;

 public:
  DataTblGrid grid;
};

// One page, driven by its PageSpec. Each row holds a complete style as cells, and its user_data
// points to the model's record, or to nothing for a style not stored yet. For three kinds a
// CodeGrid shows the code table of the current row, which OnRowShown unpacks and OnRowStored packs
// again.
class StylePage : public DataTblGridRules {
 public:
  StylePage(Editor& editor, const PageSpec& spec);

  void Init();
  void Load();
  void OnClicked(int control);
  void UpdateButtons();
  // The style row comes first, and a fault there ends the check. The code grid is passed over when
  // the style does not use it.
  [[nodiscard]] bool Validate() {
    return DataTblGridValidateCurRow(grid) &&
           (!code_ || !CodeTableInUse() || DataTblGridValidateCurRow(code_->grid));
  }
  // Closes open cells without checking them, which is what Cancel needs.
  void EndEdit() {
    DataTblGridEndEdit(grid);
    if (code_) DataTblGridEndEdit(code_->grid);
  }
  void AddEdits(std::vector<PbEditStyleEdit>& edits, std::vector<DataTblRow*>& rows) const;

  PbEditStyleFields FieldsOf(const DataTblRow& row) const;
  void ShowFields(DataTblRow& row, const PbEditStyleFields& fields) const;

  const PageSpec& spec;
  DataTblGrid grid;
  int code_column;
  int used_column;

 private:
  RowCheck ValidateRow(DataTblRow& row) override;
  void OnRowShown(DataTblRow& row) override;
  bool OnRowStored(DataTblRow& row) override;
  void OnRowCreated(DataTblRow& row) override;
  void OnRowsChanged() override { UpdateButtons(); }
  void OnChoose(DataTblRow& row, int column) override;
  void OnCellEdited(DataTblRow& row, int column) override;
  // Only the edit kind can switch its code table off. The answer comes from the check box and not
  // from the row, so it is true of the current row alone.
  bool CodeTableInUse() const {
    return spec.kind != kPbEditEdit || DlgIsChecked(Dialog(), ids::kEditCodeTable);
  }
  Window Dialog() const;

  Editor& editor_;
  // Null when the spec has no code grid, so each use tests it first.
  std::unique_ptr<CodeGrid> code_;
};

namespace spin = id::pb_spin_options;

// Edits the spin settings and code table of the mask page's current row. Accepting writes them to
// that row's cells only; they reach the model when the Editor stores its pages.
class SpinOptions : public DlgProc {
 public:
  explicit SpinOptions(DataTblGrid& styles) : DlgProc(help::kPbEditStyles), styles_(styles) {}

 private:
  void OnInit() override {
    // A current row must exist. UpdateButtons keeps the button that opens this dialog greyed
    // without one.
    DataTblRow& row = *DataTblDlgCurrentRow(styles_);
    for (int control : {spin::kIncrement, spin::kMinimum, spin::kMaximum}) {
      DlgSetLimit(window, control, 5);
    }
    DlgSetText(window, spin::kIncrement, DataTblGetCellText(row, mask_cols::kIncrement));
    const std::string minimum = DataTblGetCellText(row, mask_cols::kMinimum);
    const std::string maximum = DataTblGetCellText(row, mask_cols::kMaximum);
    // A range of 0 to 0 stands for no range and is left blank; OnOk writes blanks back as 0. A
    // minimum of 0 with a maximum of 10 shows both, since one of them is not 0.
    if (StrToLong(minimum) != 0 || StrToLong(maximum) != 0) {
      DlgSetText(window, spin::kMinimum, minimum);
      DlgSetText(window, spin::kMaximum, maximum);
    }
    // The box has to be checked before Update runs, because Update empties the code list when it
    // finds the box unchecked.
    DlgSetChecked(window, spin::kUseCodes);
    DlgSetChecked(window, spin::kReadOnly, DataTblGetCellBool(row, mask_cols::kDisplayOnly));
    codes_.Show(DataTblGetCellText(row, mask_cols::kCodeTable));
    DataTblDlgAttach(codes_.grid, window);
    Update();
  }

  void Update() {
    const DataTblRow& row = *DataTblDlgCurrentRow(styles_);
    // A mask of type String, in whatever case it was typed, has no use for the numeric settings,
    // so they are greyed.
    const bool numbers = !StrIEqual(DataTblGetCellText(row, mask_cols::kType), "String");
    DlgEnableItems(window, {spin::kIncrement, spin::kMinimum, spin::kMaximum}, numbers);
    const bool codes = DlgIsChecked(window, spin::kUseCodes);
    // Unchecking the box drops the codes at once. OnOk then finds an empty list and stores the
    // style as using no codes.
    if (!codes) codes_.Show("");
    DlgEnableItems(window, {spin::kCodes, id::kNewRow, spin::kInsert}, codes);
    // Counted after the list may have been emptied. With three rows, row 0 can only move down, row
    // 2 only up, and row 1 both ways.
    const int count = static_cast<int>(codes_.grid.table.rows.size());
    const int index = DataTblDlgCurrentIndex(codes_.grid);
    DlgEnableItem(window, id::kDeleteRow, codes && count > 0);
    DlgEnableItem(window, id::kRowDown, codes && count > 1 && index < count - 1);
    DlgEnableItem(window, id::kRowUp, codes && count > 1 && index > 0);
  }

  void OnClicked(int control) override {
    DataTblGrid& grid = codes_.grid;
    if (control == id::kNewRow) DataTblGridInsertRow(grid);
    if (control == spin::kInsert) DataTblGridInsertRowAt(grid);
    if (control == id::kDeleteRow) DataTblGridDeleteRow(grid);
    // A row is moved only once it is valid, as the move works on the stored rows and not on an
    // open cell.
    if ((control == id::kRowUp || control == id::kRowDown) && DataTblGridValidateCurRow(grid)) {
      control == id::kRowUp ? DataTblDlgMoveUp(grid) : DataTblDlgMoveDown(grid);
    }
    Update();
  }

  bool OnOk() override {
    if (!DataTblGridValidateCurRow(codes_.grid)) return false;
    // The increment must be given, while the minimum and maximum may stay empty. These checks come
    // before the first write, so a refused OK leaves the style's row as it was.
    if (!DlgCheckInt(window, spin::kIncrement, {.required = true}) ||
        !DlgCheckInt(window, spin::kMinimum) || !DlgCheckInt(window, spin::kMaximum)) {
      return false;
    }
    const std::string codes = codes_.Text();
    DataTblGridSetCell(styles_, mask_cols::kCodeTable, codes);
    DataTblGridSetCell(styles_, mask_cols::kIncrement,
                       StrFromLong(DlgGetInt(window, spin::kIncrement, 1).value_or(1)));
    DataTblGridSetCell(styles_, mask_cols::kMinimum,
                       StrFromLong(DlgGetInt(window, spin::kMinimum).value_or(0)));
    DataTblGridSetCell(styles_, mask_cols::kMaximum,
                       StrFromLong(DlgGetInt(window, spin::kMaximum).value_or(0)));
    // Derived from the codes themselves and not from the check box: a checked box over an empty
    // list still stores false.
    DataTblGridSetCellBool(styles_, mask_cols::kUsesCodes, !codes.empty());
    DataTblGridSetCellBool(styles_, mask_cols::kDisplayOnly, DlgIsChecked(window, spin::kReadOnly));
    return true;
  }

  bool OnCancel() override {
    // Typed text is brought into the row before the question about cancelling is decided.
    DataTblGridEndEdit(codes_.grid);
    return DictListConfirmCancel(codes_.grid);
  }

  DataTblGrid& styles_;
  CodeGrid codes_{window, spin::kCodes};
};

// Holds the six pages over one model. Changes stay in the rows of the grids until Store writes
// those of all pages together; OK, generation and reverse engineering go through it. Only the
// current page is validated at that point, because OnCommand lets no tab be left while its current
// row is faulty.
class Editor : public DlgProc {
 public:
  Editor(ModelRecord& model, int kind, const DictObject* object)
      : DlgProc(help::kPbEditStyles), model(model), object(object), kind_(kind) {
    // The pages keep the order of the specs, which Current and OnInit rely on.
    for (const PageSpec& spec : Pages()) pages_.push_back(std::make_unique<StylePage>(*this, spec));
  }

  ModelRecord& model;
  const DictObject* object;

  // Whether any main grid but the row's own has another row of that name.
  bool NameTaken(const DataTblRow& row, std::string_view name) const {
    // Names are unique across the kinds, so a mask may not take the name of a check box style. The
    // row itself is recognised by its address, and the comparison is case-sensitive. Rows already
    // deleted are not searched, which frees their names for reuse.
    return std::ranges::any_of(pages_, [&](const auto& page) {
      return std::ranges::any_of(page->grid.table.rows, [&](const auto& other) {
        return other.get() != &row && DataTblGetCellText(*other, kNameColumn) == name;
      });
    });
  }

  // The tab control answers -1 when no tab is selected; the first page is used then.
  StylePage& Current() const { return *pages_[std::max(0, TabCtlGetCurSel(Item(ids::kTabs)))]; }
  bool IsCurrent(const StylePage& page) const { return &Current() == &page; }

 private:
  void OnInit() override {
    // Loads each page, not only the visible one, since NameTaken and Store look at them all.
    for (const auto& page : pages_) page->Init();
    const auto found = std::ranges::find(Pages(), kind_, &PageSpec::kind);
    // A kind without a page opens the first tab. The check box kind is the third entry, so it
    // opens tab 2.
    const int tab = found == Pages().end() ? 0 : static_cast<int>(found - Pages().begin());
    TabCtlSetCurSel(Item(ids::kTabs), tab);
    ShowCurrent();
  }

  void ShowCurrent() {
    DialogShowPage(Item(ids::kPages), TabCtlGetCurSel(Item(ids::kTabs)));
    // Must follow the change of tab, because UpdateButtons does nothing for a page that is not
    // current.
    Current().UpdateButtons();
    DataTblGridBeginEdit(Current().grid);
  }

  bool OnCommand(const Command& command) override {
    if (command.code == Notify::kSelecting && command.id == ids::kTabs) {
      // Answering true to the selecting notice refuses the change of tab, so a page with a faulty
      // row stays in front until it is corrected.
      return !Current().Validate();
    }
    return DlgProc::OnCommand(command);
  }

  void OnSelected(int control) override {
    if (control == ids::kTabs) return ShowCurrent();
    if (control == ids::kMaskList) PickMask();
    // A choice in a combo box, such as the case, is copied to the current row here.
    if (DlgIsComboBox(window, control)) DataTblGridControlsToRow(Current().grid);
  }

  void OnClicked(int control) override {
    if (control == ids::kUsers) return ShowUsers();
    if (control == ids::kReverse) return ReverseEngineer();
    if (control == ids::kGenerate) return Generate();
    // Whatever is not one of the three common buttons belongs to the page in front.
    Current().OnClicked(control);
  }

  // Both store every page first; reverse engineering then shows the styles that it read back.
  void ReverseEngineer() {
    // Validation comes first, because Store reads the rows as they stand. If either fails, the
    // tool is not started.
    if (!Current().Validate() || !Store()) return;
    if (!ToolGenRevPowerBuilder(window, model)) return;
    // Reading back can touch styles of several kinds, so each page is filled again and its rows
    // point to the model's present records.
    for (const auto& page : pages_) page->Load();
    ShowCurrent();
  }

  void Generate() {
    if (Current().Validate() && Store()) ToolGenPowerBuilder(window, model);
  }

  void ShowUsers() {
    StylePage& page = Current();
    DataTblRow* row = DataTblDlgCurrentRow(page.grid);
    if (!row || !DataTblGridValidateCurRow(page.grid)) return;
    // A style that was never stored has no record, so nothing is shown. The search goes by the
    // stored name, even when the row has since been renamed.
    if (const PbEditStyle* head = row->user_data.As<PbEditStyle>()) {
      PbWhereUsedDialog(window, model, kPbEditAttribute, head->name, HelpContext());
    }
  }

  void PickMask() {
    StylePage& page = Current();
    const Window list = Item(ids::kMaskList);
    const int line = ItemsCurrent(list);
    DataTblRow* row = DataTblDlgCurrentRow(page.grid);
    if (line < 0 || !row) return;
    // Ends the edit so that a mask being typed is in the row before the chosen piece is appended
    // to it.
    DataTblGridEndEdit(page.grid);
    // The line number is looked up in the text for the row's type, so the list must have been
    // filled for that same type; OnRowShown and OnCellEdited keep the two in step.
    const auto chosen = PbMaskListPick(
        StrLoadLongRes(PbMaskListId(DataTblGetCellText(*row, mask_cols::kType))), line);
    if (chosen) {
      DataTblGridSetCell(page.grid, mask_cols::kMask,
                         PbMaskAppend(DataTblGetCellText(*row, mask_cols::kMask), *chosen));
    }
    // Clearing the selection lets the same line be picked twice in a row, to append it again.
    ItemsSetCurrent(list, -1);
    DataTblGridBeginEdit(page.grid);
  }

  bool OnOk() override { return Current().Validate() && Store(); }

  bool OnCancel() override {
    Current().EndEdit();
    return true;
  }

  // Writes the changes of all pages in one call. On failure the flags and the deleted rows are
  // left alone, so the same changes are gathered again at the next attempt.
  bool Store() {
    std::vector<PbEditStyleEdit> edits;
    std::vector<DataTblRow*> rows;
    // The two lists run in parallel. One changed style and one deletion give two edits, with rows
    // holding the changed row and then null.
    for (const auto& page : pages_) page->AddEdits(edits, rows);
    const auto written = PbEditStyleApplyEdits(model, edits);
    if (!written) return false;
    for (size_t k = 0; k < rows.size(); ++k) {
      if (!rows[k]) continue;
      // Ties a new row to the record just written and marks it unchanged. Without this, the next
      // Store would write the style again, and a new one as if it were still new.
      rows[k]->user_data = (*written)[k];
      rows[k]->flags = {};
    }
    // Deletions are done with; if kept, they would be sent again with pointers to records already
    // removed.
    for (const auto& page : pages_) page->grid.table.deleted_rows.clear();
    return true;
  }

  int kind_;
  std::vector<std::unique_ptr<StylePage>> pages_;
};

StylePage::StylePage(Editor& editor, const PageSpec& spec)
    : spec(spec),
      grid(spec.grid, ColumnsOf(spec), *this),
      code_column(spec.code_column),
      used_column(spec.used_column),
      editor_(editor) {
  // Editor's window is passed on by reference and not used yet, as the dialog does not exist at
  // this point.
  if (spec.code_grid) code_ = std::make_unique<CodeGrid>(editor.window, spec.code_grid);
}

Window StylePage::Dialog() const { return editor_.window; }

void StylePage::Init() {
  // The case choices and text limits are set before Load puts the first row into the controls.
  for (const PageField& field : spec.fields) {
    if (field.cell == Cell::kCase) PbFillCaseCombo(Dialog(), field.control);
    if (field.control && field.cell == Cell::kText)
      DlgSetLimit(Dialog(), field.control, field.length);
  }
  grid.table.sort_column = kNameColumn;
  // The first row shown then gives the masks of its type.
  if (spec.kind == kPbEditMask)
    DlgFillFromLongRes(Dialog(), ids::kMaskList, long_str::kPbStringMasks);
  Load();
}

// Rebuilds the rows from the model, dropping what they held, so changes must be stored beforehand.
// Without lists in the model the grid stays empty.
void StylePage::Load() {
  DataTblDlgClear(grid);
  const PbLists* lists = PbListsOf(editor_.model);
  if (lists) {
    for (PbEditStyle* head : PbEditStyleHeads(*lists)) {
      if (head->type != spec.kind) continue;
      DataTblRow& row = DataTblAppendRow(grid.table);
      row.user_data = head;
      ShowFields(row, PbEditStyleRead(*lists, *head));
      // Set apart from ShowFields, because use is a fact about the model and not a field of the
      // style.
      DataTblSetCellBool(row, used_column, PbEditStyleIsUsed(editor_.model, head->name));
    }
  }
  DataTblGridInit(grid, Dialog());
  // With no row to show, nothing else would clear the codes left from before.
  if (code_ && grid.table.rows.empty()) code_->Show("");
}

// The counterpart of FieldsOf: a new kind of cell must be handled in both, or its value is lost
// between the model and the row.
void StylePage::ShowFields(DataTblRow& row, const PbEditStyleFields& fields) const {
  DataTblSetCellText(row, kNameColumn, fields.name);
  for (const PageField& field : spec.fields) {
    const int column = field.column;
    switch (field.cell) {
      case Cell::kText:
      case Cell::kNumber:
        DataTblSetCellText(row, column, fields.*field.text);
        break;
      case Cell::kBit:
        DataTblSetCellBool(row, column, (fields.options & field.bit) != 0);
        break;
      case Cell::kCase:
        DataTblSetCellText(row, column, PbEditCaseText(fields.kind, fields.options));
        break;
      case Cell::kFocus:
        DataTblSetCellBool(row, column, fields.focus_rectangle);
        break;
    }
  }
  DataTblSetCellText(row, code_column, fields.code_table);
}

PbEditStyleFields StylePage::FieldsOf(const DataTblRow& row) const {
  PbEditStyleFields fields{.name = DataTblGetCellText(row, kNameColumn), .kind = spec.kind};
  // Held back until the bits have been gathered, then merged into the finished options by
  // PbEditWithCase, so the place of the case in the list of fields does not matter.
  std::string case_text;
  for (const PageField& field : spec.fields) {
    const int column = field.column;
    switch (field.cell) {
      case Cell::kText:
      case Cell::kNumber:
        fields.*field.text = DataTblGetCellText(row, column);
        break;
      case Cell::kBit:
        if (DataTblGetCellBool(row, column)) fields.options |= field.bit;
        break;
      case Cell::kCase:
        case_text = DataTblGetCellText(row, column);
        break;
      case Cell::kFocus:
        fields.focus_rectangle = DataTblGetCellBool(row, column);
        break;
    }
  }
  fields.options = PbEditWithCase(spec.kind, fields.options, case_text);
  fields.code_table = DataTblGetCellText(row, code_column);
  return fields;
}

// Stops at the first fault and returns where it is. The numbers and required texts are read from
// the dialog's controls, so the row must be the current one, whose values they show.
RowCheck StylePage::ValidateRow(DataTblRow& row) {
  const std::string name = DataTblGetCellText(row, kNameColumn);
  if (name.empty()) {
    MsgError(Dialog(), str::kInvalidName);
    return FaultInColumn(kNameColumn);
  }
  // Compares with the other pages too, because a style is found by its name whatever its kind.
  if (editor_.NameTaken(row, name)) {
    TextVarSet("@OBJTNAME", name);
    MsgError(Dialog(), str::kValueExists);
    return FaultInColumn(kNameColumn);
  }
  if (spec.kind == kPbEditDropDownDataWindow) {
    // A drop-down DataWindow needs all three names; the first one missing, from the DataWindow
    // onwards, is reported.
    for (int column : {dddw_cols::kDataWindow, dddw_cols::kDisplayColumn, dddw_cols::kDataColumn}) {
      if (!DataTblGetCellText(row, column).empty()) continue;
      MsgError(Dialog(), str::kValueRequired);
      return FaultInColumn(column);
    }
  }
  for (int control : spec.numbers) {
    if (!DlgCheckInt(Dialog(), control)) return FaultInControl(control);
  }
  // Copied because the spec is shared and constant, while the third state's value is demanded only
  // as long as the three-states box is checked.
  std::vector<int> required = spec.required;
  if (spec.kind == kPbEditCheckBox && DlgIsChecked(Dialog(), ids::kCheckThree)) {
    required.push_back(ids::kCheckThird);
  }
  for (int control : required) {
    if (!DlgHasText(Dialog(), control, Required::kYes)) return FaultInControl(control);
  }
  // The code table shown is the row's own, and is stored with it.
  if (code_ && CodeTableInUse() && !DataTblGridValidateCurRow(code_->grid)) {
    return FaultInControl(spec.code_grid);
  }
  return kRowValid;
}

void StylePage::OnRowShown(DataTblRow& row) {
  // CodeTableInUse reads the check box, so the controls must already show this row. An edit style
  // that does not use its table gets an empty grid.
  if (code_) code_->Show(CodeTableInUse() ? DataTblGetCellText(row, code_column) : "");
  if (spec.kind == kPbEditMask) {
    DlgFillFromLongRes(Dialog(), ids::kMaskList,
                       PbMaskListId(DataTblGetCellText(row, mask_cols::kType)));
  }
  UpdateButtons();
}

// The code table stays in the row after a store, so that the next change of the style keeps it.
bool StylePage::OnRowStored(DataTblRow& row) {
  // Returns true only when the row's text was changed here. Comparing first keeps a style whose
  // codes are untouched from counting as modified; an unchecked code table is stored as empty
  // text.
  if (!code_) return false;
  const std::string text = CodeTableInUse() ? code_->Text() : "";
  if (text == DataTblGetCellText(row, code_column)) return false;
  DataTblSetCellText(row, code_column, text);
  return true;
}

// Gives a new row the starting values of its kind. The name stays empty, so ValidateRow demands
// one before the row is accepted.
void StylePage::OnRowCreated(DataTblRow& row) {
  PbEditStyleFields fields{.kind = spec.kind};
  switch (spec.kind) {
    case kPbEditDropDownList:
      fields.text = "0";
      fields.code_table = PbCodeTableDefault(editor_.object);
      // The object that the editor was opened for, if there is one, supplies the first code table.
      break;
    case kPbEditDropDownDataWindow:
      fields.limit = "0";
      fields.width = "100";
      break;
    case kPbEditCheckBox:
      fields.options = kCheck3d;
      break;
    case kPbEditRadioButtons:
      fields.text = "1";
      fields.options = kRadio3d;
      fields.code_table = PbCodeTableDefault(editor_.object);
      break;
    case kPbEditMask:
      fields.mask_type = "String";
      fields.increment = "1";
      fields.code_table = PbCodeTableDefault(editor_.object);
      // Codes taken from the object are edited in the spin options, whose button is enabled only
      // while the spin box is checked.
      if (!fields.code_table.empty()) fields.options = kMaskSpin;
      break;
    default:
      fields.text = "0";
      break;
  }
  ShowFields(row, fields);
}

// The list of masks follows the type that the user has typed.
void StylePage::OnCellEdited(DataTblRow& row, int column) {
  if (spec.kind != kPbEditMask || column != mask_cols::kType) return;
  DlgFillFromLongRes(Dialog(), ids::kMaskList,
                     PbMaskListId(DataTblGetCellText(row, mask_cols::kType)));
}

// The DataWindow and its two columns are picked from a library.
void StylePage::OnChoose(DataTblRow& row, int /*column*/) {
  if (spec.kind != kPbEditDropDownDataWindow) return;
  // Both calls are needed before reading: one closes the open cell, the other brings in what the
  // controls hold.
  DataTblGridEndEdit(grid);
  DataTblGridControlsToRow(grid);
  const auto cell = [&](int column) {
    // Cut to the length of a name before it is handed to the dialog as its starting choice.
    return StrTruncate(DataTblGetCellText(row, column), kMaxNameLength);
  };
  PbDropDownChoice choice{cell(dddw_cols::kDataWindow), cell(dddw_cols::kDisplayColumn),
                          cell(dddw_cols::kDataColumn)};
  if (PbDddwDialog(Dialog(), choice)) {
    DataTblGridSetCell(grid, dddw_cols::kDataWindow, choice.data_window);
    DataTblGridSetCell(grid, dddw_cols::kDisplayColumn, choice.display_column);
    DataTblGridSetCell(grid, dddw_cols::kDataColumn, choice.data_column);
  }
  // The edit is reopened after Cancel too, when the three cells keep what they had.
  DataTblGridBeginEdit(grid);
}

void StylePage::OnClicked(int control) {
  if (DataTblGridOnCheckBox(grid, control)) {
    UpdateButtons();
    return;
  }
  // The row must be valid before the dialog opens, since the dialog reads and writes its cells
  // directly.
  if (control == ids::kMaskSpinOptions && DataTblGridValidateCurRow(grid)) {
    DlgRunModal(Dialog(), dlg::kPbSpinOptions, SpinOptions(grid));
  }
  if (control == spec.new_button) DataTblGridInsertRow(grid);
  if (control == spec.delete_button) DataTblGridDeleteRow(grid);
  if (code_ && control >= spec.code_buttons && control < spec.code_buttons + 5) {
    DataTblGrid& codes = code_->grid;
    // The offset from the first button selects the action: the id code_buttons + 3 gives 3, which
    // moves the code down.
    const int action = control - spec.code_buttons;
    if (action == 0) DataTblGridInsertRow(codes);
    if (action == 1) DataTblGridDeleteRow(codes);
    if (action == 2) DataTblGridInsertRowAt(codes);
    // As in SpinOptions, an invalid code row stays where it is.
    if ((action == 3 || action == 4) && DataTblGridValidateCurRow(codes)) {
      action == 3 ? DataTblDlgMoveDown(codes) : DataTblDlgMoveUp(codes);
    }
    DataTblGridBeginEdit(codes);
  }
  UpdateButtons();
}

void StylePage::UpdateButtons() {
  // The pages share controls such as the users button, and Init loads pages that are not in front;
  // those must not set the state of the visible one.
  if (!editor_.IsCurrent(*this)) return;
  const Window dialog = Dialog();
  const DataTblRow* current = DataTblDlgCurrentRow(grid);
  DlgEnableItem(dialog, spec.delete_button, current != nullptr);
  for (const PageField& field : spec.fields) {
    if (!field.control) continue;
    DlgEnableItem(dialog, field.control, current != nullptr);
    // A greyed box keeps nothing of the row that was deleted last.
    if (!current && field.cell == Cell::kBit) DlgSetChecked(dialog, field.control, false);
  }
  DlgEnableItem(dialog, ids::kUsers, current && DataTblGetCellBool(*current, used_column));
  if (spec.enabler) {
    const bool on = current && DlgIsChecked(dialog, spec.enabler);
    // Unchecking the edit style's code table also unchecks its validation, so a greyed box never
    // keeps a setting. The spin options are left out, being no check box.
    if (!on && spec.enabled != ids::kMaskSpinOptions) DlgSetChecked(dialog, spec.enabled, false);
    DlgEnableItem(dialog, spec.enabled, on);
  }
  if (spec.kind == kPbEditCheckBox) {
    const bool three = current && DlgIsChecked(dialog, ids::kCheckThree);
    // The third state's text and label are hidden, not greyed, while the box has only two states.
    DlgShowItems(dialog, {ids::kCheckThirdLabel, ids::kCheckThird}, three);
  }
  if (spec.kind == kPbEditMask) DlgEnableItem(dialog, ids::kMaskList, current != nullptr);
  if (!code_) return;
  const bool codes_on = current && CodeTableInUse();
  // Emptied before the rows are counted below, so the remove and move buttons are greyed along
  // with the rest.
  if (!codes_on) code_->Show("");
  // Adding and inserting need no existing row, unlike removing, which needs one, and moving, which
  // needs two.
  DlgEnableItems(dialog, {spec.code_grid, spec.code_buttons, spec.code_buttons + 2}, codes_on);
  const DataTbl& codes = code_->grid.table;
  DlgEnableItem(dialog, spec.code_buttons + 1, codes_on && !codes.rows.empty());
  const int index = DataTblDlgCurrentIndex(code_->grid);
  const int count = static_cast<int>(codes.rows.size());
  // With two codes and the first one current, only the down button is enabled; on the second, only
  // the up button.
  DlgEnableItem(dialog, spec.code_buttons + 3, codes_on && count > 1 && index < count - 1);
  DlgEnableItem(dialog, spec.code_buttons + 4, codes_on && count > 1 && index > 0);
}

void StylePage::AddEdits(std::vector<PbEditStyleEdit>& edits,
                         std::vector<DataTblRow*>& rows) const {
  // Appends to both lists together, which must stay equally long because Store matches them by
  // index. Rows without flags are unchanged and are skipped.
  for (const auto& row : grid.table.rows) {
    if (row->flags.Empty()) continue;
    // The record is null for a row that was never stored, which marks the edit as a new style.
    edits.push_back({row->user_data.As<PbEditStyle>(), FieldsOf(*row)});
    rows.push_back(row.get());
  }
  for (const auto& row : grid.table.deleted_rows) {
    // A style created and deleted before it was stored has no record, so there is nothing to
    // remove from the model.
    if (const PbEditStyle* head = row->user_data.As<PbEditStyle>()) {
      // No fields means deletion, and the null row tells Store that there is nothing to update in
      // the grid.
      edits.push_back({head, std::nullopt});
      rows.push_back(nullptr);
    }
  }
}

}  // namespace

bool PbEditStyleEditor(Window owner, ModelRecord& model, int kind, const DictObject* object) {
  // Without the model's lists the dialog is not opened at all, and the caller gets the same false
  // as after Cancel.
  if (!PbListsOf(model)) return false;
  return DlgRunModal(owner, dlg::kPbEditStyles, Editor(model, kind, object)) == kDlgAccepted;
}
