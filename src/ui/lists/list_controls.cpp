/*
 * Answers for list boxes and combo boxes by looking up the control from its dialog and id at each
 * call, with no state of its own. The count and the current row also work for a grid; the other
 * functions use item calls. For the arrows, the enabling and the target are worked out from the
 * same count and current row. The target can be had without moving, so that a caller with a grid
 * can validate the row before it leaves it.
 */
#include "ui/lists/list_controls.h"

#include "foundation/list.h"
#include "foundation/text.h"
#include "platform/grid.h"
#include "ui/dialog.h"

namespace {

// Index -1, which stands for no item, fails here like one past the end.
bool HasItem(Window control, int index) { return index >= 0 && index < ItemsCount(control); }

int IndexOfText(Window control, std::string_view text) {
  for (int index = 0; index < ItemsCount(control); ++index) {
    // The whole text must match, case included, and the first of equal items wins.
    if (ItemsText(control, index) == text) return index;
  }
  return kNoIndex;
}

}  // namespace

int DlgLbGetCount(Window dialog, int list) {
  const Window control = DialogItem(dialog, list);
  return WinIsGrid(control) ? GridCtlRowCount(control) : ItemsCount(control);
}

bool DlgLbFindString(Window dialog, int list, std::string_view text) {
  return IndexOfText(DialogItem(dialog, list), text) != kNoIndex;
}

int DlgLbAddString(Window dialog, int list, std::string_view text) {
  return ItemsAdd(DialogItem(dialog, list), text);
}

int DlgLbInsertString(Window dialog, int list, int index, std::string_view text) {
  return ItemsInsert(DialogItem(dialog, list), index, text);
}

std::optional<std::string> DlgLbGetTextAt(Window dialog, int list, int index) {
  const Window control = DialogItem(dialog, list);
  if (!HasItem(control, index)) return std::nullopt;
  return ItemsText(control, index);
}

int DlgLbGetCurSel(Window dialog, int list) {
  const Window control = DialogItem(dialog, list);
  return WinIsGrid(control) ? GridCtlCurrent(control).row : ItemsCurrent(control);
}

bool DlgLbSetCurSel(Window dialog, int list, int index) {
  const Window control = DialogItem(dialog, list);
  // An index of -1 is refused too, so this cannot be used to clear a selection.
  return HasItem(control, index) && ItemsSetCurrent(control, index);
}

std::string DlgLbGetCurText(Window dialog, int list) {
  // Without a selection the index is -1, which DlgLbGetTextAt answers with none.
  return DlgLbGetTextAt(dialog, list, DlgLbGetCurSel(dialog, list)).value_or("");
}

int DlgLbSelectPrefix(Window dialog, int list, std::string_view prefix) {
  const Window control = DialogItem(dialog, list);
  const int count = ItemsCount(control);
  // Starting at step 1 and wrapping by the count visits three items in the order 1, 2, 0. An empty
  // list never enters the loop, so there is no division by zero. Without a match the selection
  // stays.
  for (int step = 1; step <= count; ++step) {
    if (!StrIStartsWith(ItemsText(control, step % count), prefix)) continue;
    ItemsSetCurrent(control, step % count);
    break;
  }
  return ItemsCurrent(control);
}

int DlgLbGetSelCount(Window dialog, int list) { return ListCount(DlgLbGetSelItems(dialog, list)); }

std::vector<int> DlgLbGetSelItems(Window dialog, int list) {
  return ItemsSelected(DialogItem(dialog, list));
}

int DlgCbSelectString(Window dialog, int combo, std::string_view text) {
  const int index = IndexOfText(DialogItem(dialog, combo), text);
  // When nothing matches, the index is -1 and is refused, so the earlier selection stays; the
  // returned -1 tells the caller.
  DlgCbSetCurSel(dialog, combo, index);
  return index;
}

void DlgNavButtonsUpdate(Window dialog, int list) {
  const int count = DlgLbGetCount(dialog, list);
  const int current = DlgLbGetCurSel(dialog, list);
  // With fewer than two rows all six are disabled. With three rows, row 0 leaves just the downward
  // group enabled, row 2 just the upward one, and row 1 both.
  DlgEnableItems(dialog, {id::kPreviousRow, id::kFirstRow, id::kRowUp}, count > 1 && current != 0);
  DlgEnableItems(dialog, {id::kNextRow, id::kLastRow, id::kRowDown},
                 count > 1 && current != count - 1);
}

std::optional<int> DlgNavButtonTarget(Window dialog, int list, int button) {
  const int count = DlgLbGetCount(dialog, list);
  const int current = DlgLbGetCurSel(dialog, list);
  const int target = button == id::kFirstRow      ? 0
                     : button == id::kPreviousRow ? current - 1
                     : button == id::kNextRow     ? current + 1
                     : button == id::kLastRow     ? count - 1
                                                  : current;
  // On the last of three rows, Next gives 3, which is out of range, and Last gives 2, which is no
  // move. Any other button, including kRowUp and kRowDown, has the current row as its target and
  // so gets none.
  if (count < 2 || target == current || target < 0 || target >= count) return std::nullopt;
  return target;
}

bool DlgNavButtonsMove(Window dialog, int list, int button) {
  const std::optional<int> target = DlgNavButtonTarget(dialog, list, button);
  return target && DlgLbSetCurSel(dialog, list, *target);
}
