// The standard controls of dialogs. Their text, state and focus are those of any window.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

enum class ControlKind { kOther, kLabel, kEdit, kButton, kCheck, kRadio, kList, kCombo };

// Text areas count as edit fields.
ControlKind ControlKindOf(Window control);
void ControlSetFont(Window control, std::string_view face, int points, bool bold, bool italic);

bool ButtonChecked(Window button);
// Checking a radio button clears the others of its set.
void ButtonSetChecked(Window button, bool checked);

// Edit fields, text areas and the field of an editable combo box. Positions count the
// characters of WinText, so a line break is two.
struct EditRange {
  int start = 0;
  int end = 0;
};

EditRange EditSelection(Window edit);
void EditSelect(Window edit, EditRange range);
void EditSelectAll(Window edit);
void EditReplaceSelection(Window edit, std::string_view text);
// Limits typing only: a longer text that the program sets stays whole.
void EditSetLimit(Window edit, int max_length);
void EditSetReadOnly(Window edit, bool read_only);

enum class EditAction { kUndo, kCut, kCopy, kPaste, kClear };
void EditPerform(Window edit, EditAction action);

// The items of list boxes and combo boxes. "No item" is -1.
int ItemsCount(Window control);
std::string ItemsText(Window control, int index);
// Appends, or in a sorted control inserts in order. Returns the item's index.
int ItemsAdd(Window control, std::string_view text);
// An index outside the list appends.
int ItemsInsert(Window control, int index, std::string_view text);
void ItemsSetText(Window control, int index, std::string_view text);
void ItemsRemove(Window control, int index);
void ItemsClear(Window control);
int ItemsCurrent(Window control);
// False, and nothing changes, when there is no such item.
bool ItemsSetCurrent(Window control, int index);

// List boxes with multiple selection.
std::vector<int> ItemsSelected(Window list);
void ItemsSelect(Window list, int index, bool selected);
void ItemsSelectAll(Window list, bool selected);

// Draws each line of a list box as columns, whose widths are in quarters of a character. The
// texts are asked for whenever a line is painted; the item's own text serves for typing ahead.
using ItemsCellSource = std::function<std::string(int index, int column)>;
void ItemsSetColumns(Window list, std::vector<int> widths, ItemsCellSource source);
// The texts that a line shows in its columns; none for a list without columns.
std::vector<std::string> ItemsCellTexts(Window list, int index);
