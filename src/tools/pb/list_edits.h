// What the display-format and validation-rule editors do to a model's lists on OK: the entries
// that their grids deleted, renamed, changed and added, and the values of the columns and domains
// that name them or copy their texts. Nothing here speaks to the user.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pb/pb_lists.h"

struct ModelRecord;

inline constexpr char kPbFormatTextAttribute[] = "PB_FormatText";
inline constexpr char kPbValidTextAttribute[] = "PB_ValidText";
inline constexpr char kPbValidMsgAttribute[] = "PB_ValidMsg";

// "String", "Number", "Date", "Time", "Datetime" for the type codes 80 to 84; "String" for any
// other code. The other way, any text but the last four, in any case, is 80.
std::string_view PbTypeText(int type);
int PbTypeCode(std::string_view text);

struct PbValueChange {
  std::string from;
  std::string to;
};

// Changes every value of the attribute of domains and columns, and its default, that equals one
// `from` into its `to`, all at once: A to B and B to C give A's users B. Empty `from`s, and changes
// that change nothing, are passed over.
void PbAttrRenameValues(const ModelRecord& model, std::string_view attribute,
                        const std::vector<PbValueChange>& changes);

// ---- The rows of the editors ----

struct PbFormatFields {
  std::string name;
  int type = 0;
  std::string text;
};

struct PbValidationFields {
  std::string name;
  int type = 0;
  std::string rule;
  std::string message;
};

// A row that names no entry is new; one without fields was deleted.
template <typename Entry, typename Fields>
struct PbListEdit {
  Entry* entry = nullptr;
  std::optional<Fields> fields;
};
using PbFormatEdit = PbListEdit<PbFormat, PbFormatFields>;
using PbValidationEdit = PbListEdit<PbValidation, PbValidationFields>;

// A row with a name and no format takes the name as its format, and one with a format and no name
// the format's first 30 characters as its name. True when either was filled in.
bool PbFormatCompleteRow(std::string& name, std::string& text);

// Deletes first, and empties the deleted entries out of the attributes; then carries every change
// of a name or a text into the attributes at once; then stores the rows and adds the new ones, and
// brings the constant lists up to date. A rule has its blanks normalised. The model is marked
// modified when an entry was stored or deleted. False without lists.
bool PbFormatApplyEdits(const ModelRecord& model, const std::vector<PbFormatEdit>& edits);
bool PbValidationApplyEdits(const ModelRecord& model, const std::vector<PbValidationEdit>& edits);
