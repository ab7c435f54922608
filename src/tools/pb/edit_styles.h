// An edit style as its editor shows it, and its stored form: the rows of one name, the head row
// with the kind and the options in its flag word, then the rows that each kind fixes, then the
// pairs of its code table. Nothing here speaks to the user.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pb/pb_lists.h"

struct ModelRecord;

// The options, the bits above the kind value in the head row's flag word.
namespace pb_edit {
// Drop-down list.
inline constexpr uint32_t kListRequired = 0x00400000;
inline constexpr uint32_t kListEmptyIsNull = 0x00800000;
inline constexpr uint32_t kListLower = 0x01000000;
inline constexpr uint32_t kListUpper = 0x02000000;
inline constexpr uint32_t kListAlwaysArrow = 0x04000000;
inline constexpr uint32_t kListAlwaysShown = 0x08000000;
inline constexpr uint32_t kListVScroll = 0x10000000;
inline constexpr uint32_t kListAutoHScroll = 0x20000000;
inline constexpr uint32_t kListAllowEdit = 0x40000000;
inline constexpr uint32_t kListSorted = 0x80000000;
// Drop-down DataWindow.
inline constexpr uint32_t kDddwAlwaysArrow = 0x00200000;
inline constexpr uint32_t kDddwRequired = 0x00400000;
inline constexpr uint32_t kDddwEmptyIsNull = 0x00800000;
inline constexpr uint32_t kDddwSplitHScroll = 0x01000000;
inline constexpr uint32_t kDddwHScroll = 0x02000000;
inline constexpr uint32_t kDddwLower = 0x04000000;
inline constexpr uint32_t kDddwUpper = 0x08000000;
inline constexpr uint32_t kDddwAlwaysShown = 0x10000000;
inline constexpr uint32_t kDddwVScroll = 0x20000000;
inline constexpr uint32_t kDddwAutoHScroll = 0x40000000;
inline constexpr uint32_t kDddwAllowEdit = 0x80000000;
// Check box.
inline constexpr uint32_t kCheckScale = 0x10000000;
inline constexpr uint32_t kCheck3d = 0x20000000;
inline constexpr uint32_t kCheckThreeStates = 0x40000000;
inline constexpr uint32_t kCheckLeftText = 0x80000000;
// Radio buttons.
inline constexpr uint32_t kRadioScale = 0x20000000;
inline constexpr uint32_t kRadio3d = 0x40000000;
inline constexpr uint32_t kRadioLeftText = 0x80000000;
// Edit mask.
inline constexpr uint32_t kMaskCodeTable = 0x08000000;
inline constexpr uint32_t kMaskDisplayOnly = 0x10000000;
inline constexpr uint32_t kMaskSpin = 0x20000000;
inline constexpr uint32_t kMaskAutoSkip = 0x40000000;
inline constexpr uint32_t kMaskRequired = 0x80000000;
// Edit.
inline constexpr uint32_t kEditRequired = 0x00080000;
inline constexpr uint32_t kEditEmptyIsNull = 0x00100000;
inline constexpr uint32_t kEditDisplayOnly = 0x00200000;
inline constexpr uint32_t kEditValidate = 0x00400000;
inline constexpr uint32_t kEditCodeTable = 0x00800000;
inline constexpr uint32_t kEditVScroll = 0x01000000;
inline constexpr uint32_t kEditHScroll = 0x02000000;
inline constexpr uint32_t kEditAutoVScroll = 0x04000000;
inline constexpr uint32_t kEditAutoHScroll = 0x08000000;
inline constexpr uint32_t kEditPassword = 0x10000000;
inline constexpr uint32_t kEditAutoSelect = 0x20000000;
inline constexpr uint32_t kEditLower = 0x40000000;
inline constexpr uint32_t kEditUpper = 0x80000000;
}  // namespace pb_edit

// The kind value in the low half of the head row's flag word; 0 for another code.
uint32_t PbEditKindValue(int kind);

// "Any", "lower" or "UPPER"; both bits read as "UPPER". Kinds without a case give "Any".
std::string_view PbEditCaseText(int kind, uint32_t options);
// Sets the case bits of the options from such a text, any other text clearing both.
uint32_t PbEditWithCase(int kind, uint32_t options, std::string_view text);

// What one style holds; each kind uses its own fields.
struct PbEditStyleFields {
  std::string name;
  int kind = kPbEditEdit;
  uint32_t options = 0;
  // Drop-down list and edit: the limit; DataWindow: its name; check box: the text of the box;
  // radio buttons: the columns across; edit mask: the mask.
  std::string text;
  std::string accelerator;
  // Drop-down DataWindow.
  std::string limit;
  std::string data_column;
  std::string display_column;
  std::string width;
  // Check box.
  std::string checked;
  std::string unchecked;
  std::string third_state;
  // Edit mask: the mask type as a type text of list_edits.h, empty when unknown; the spin.
  std::string mask_type;
  std::string increment;
  std::string minimum;
  std::string maximum;
  // Edit mask and edit.
  bool focus_rectangle = false;
  // Edit.
  std::string display_format;
  // Lines of a data value, a tab and a display value, for the kinds that have one.
  std::string code_table;
};

// The fields of the style whose head row it is.
PbEditStyleFields PbEditStyleRead(const PbLists& lists, const PbEditStyle& head);
// Appends the rows of a style, which must have no rows under its name. Returns the head row.
// An edit mask of type "String" without a code table loses its spin.
PbEditStyle& PbEditStyleWrite(PbLists& lists, const PbEditStyleFields& fields);

bool PbEditStyleIsUsed(const ModelRecord& model, std::string_view name);

// A row of the editor: `head` is the stored style that it shows, none for a new one; no fields for
// a deleted one.
struct PbEditStyleEdit {
  const PbEditStyle* head = nullptr;
  std::optional<PbEditStyleFields> fields;
};

// Deletes the deleted styles and empties them out of PB_EditCode; renames in PB_EditCode all at
// once; removes the rows of every changed style before writing any, so that no style takes the
// rows or the users of another; then writes the changed and new ones and brings "(PB_Edit)" up
// to date. Returns the head row written for each edit, in order, null for a deletion; nothing
// without lists.
std::optional<std::vector<PbEditStyle*>> PbEditStyleApplyEdits(
    const ModelRecord& model, const std::vector<PbEditStyleEdit>& edits);
