// List boxes and combo boxes by their dialog and id, and the buttons that stand beside a list.
// "No item" is -1. A grid answers for its count and its current row as a list box does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

// The ready-made items of the same names in dialog templates.
namespace id {
inline constexpr int kNewRow = 20009;
inline constexpr int kDeleteRow = 20011;
inline constexpr int kNextRow = 20024;
inline constexpr int kPreviousRow = 20025;
inline constexpr int kFirstRow = 20026;
inline constexpr int kLastRow = 20027;
inline constexpr int kRowUp = 20028;
inline constexpr int kRowDown = 20029;
inline constexpr int kSortByName = 20033;
inline constexpr int kSortByCode = 20034;
}  // namespace id

int DlgLbGetCount(Window dialog, int list);
// Whether an item has exactly that text.
bool DlgLbFindString(Window dialog, int list, std::string_view text);
// These two return the new item's index.
int DlgLbAddString(Window dialog, int list, std::string_view text);
int DlgLbInsertString(Window dialog, int list, int index, std::string_view text);
std::optional<std::string> DlgLbGetTextAt(Window dialog, int list, int index);

int DlgLbGetCurSel(Window dialog, int list);
// False, and the selection stays, when there is no such item.
bool DlgLbSetCurSel(Window dialog, int list, int index);
// Empty when nothing is selected.
std::string DlgLbGetCurText(Window dialog, int list);
// Selects an item that begins with the text, in any case; the first item is tried last.
// Returns the selection.
int DlgLbSelectPrefix(Window dialog, int list, std::string_view prefix);
int DlgLbGetSelCount(Window dialog, int list);
std::vector<int> DlgLbGetSelItems(Window dialog, int list);

inline constexpr auto DlgCbHasString = DlgLbFindString;
inline constexpr auto DlgCbAddString = DlgLbAddString;
inline constexpr auto DlgCbInsertString = DlgLbInsertString;
inline constexpr auto DlgCbGetTextAt = DlgLbGetTextAt;
inline constexpr auto DlgCbGetCurSel = DlgLbGetCurSel;
inline constexpr auto DlgCbSetCurSel = DlgLbSetCurSel;
inline constexpr auto DlgCbGetCurText = DlgLbGetCurText;
// Selects the first item that has exactly that text, and returns its index.
int DlgCbSelectString(Window dialog, int combo, std::string_view text);

// Enables those of the six arrow buttons that can go somewhere from the current row.
void DlgNavButtonsUpdate(Window dialog, int list);
// The row to which First, Previous, Next or Last leads; none when that is no move.
std::optional<int> DlgNavButtonTarget(Window dialog, int list, int button);
// Selects that row of a list box. False when it did not move.
bool DlgNavButtonsMove(Window dialog, int list, int button);
