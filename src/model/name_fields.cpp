/*
 * Moves names and codes between dialog fields and the naming rules. The two validating functions
 * differ only in the check and the messages they hand to GetValidText, which writes the checked
 * text back. The others fill one field from another through the repairing functions, which replace
 * bad characters instead of reporting them.
 */
#include "model/name_fields.h"

#include "foundation/text.h"
#include "model/naming.h"
#include "res/model/naming.h"
#include "ui/dialog.h"
#include "ui/message_box.h"

namespace {

std::string ItemText(Window dialog, int item) {
  return StrTruncate(DlgGetText(dialog, item), kMaxNameLength);
}

std::optional<std::string> GetValidText(Window dialog, int item, bool (*is_valid)(std::string&),
                                        StringId missing, StringId invalid) {
  std::string text = StrNormalizeBlanks(ItemText(dialog, item));
  // The check cuts and recases `text` itself, so what is written back below can differ from what
  // was typed.
  if (text.empty() || !is_valid(text)) {
    MsgFieldError(dialog, item, text.empty() ? missing : invalid);
    return std::nullopt;
  }
  DlgSetText(dialog, item, text);
  return text;
}

}  // namespace

std::optional<std::string> DictGetValidName(Window dialog, int item) {
  return GetValidText(dialog, item, NameChkValidName, str::kNameMustBeEntered, str::kInvalidName);
}

std::optional<std::string> DictGetValidCode(Window dialog, int item) {
  return GetValidText(dialog, item, NameChkValidCode, str::kCodeMustBeEntered, str::kInvalidCode);
}

void NameChkCodeToNameItem(Window dialog, int name_item, int code_item) {
  DlgSetText(dialog, name_item, NameChkCopyName(StrLower(ItemText(dialog, code_item))));
}

void NameChkNameToCodeItem(Window dialog, int code_item, int name_item) {
  DlgSetText(dialog, code_item, NameChkCopyCode(ItemText(dialog, name_item)));
}

// When both are empty they stay empty, since an empty text is repaired to an empty one.
void NameChkFillEmptyItems(Window dialog, int name_item, int code_item) {
  if (ItemText(dialog, name_item).empty()) NameChkCodeToNameItem(dialog, name_item, code_item);
  if (ItemText(dialog, code_item).empty()) NameChkNameToCodeItem(dialog, code_item, name_item);
}
