/*
 * Handles the name, code, description and annotation in dialogs about one model object. Edits wait
 * in the two fields and in optional copies of the texts, and StoreNameAndCode writes them to the
 * object. It checks nothing itself, so CheckNameAndCode has to succeed first.
 */
#include "model/dialogs/object_dialog.h"

#include "model/message_vars.h"
#include "model/model.h"
#include "model/name_fields.h"
#include "model/naming.h"
#include "res/model/dialogs/objects.h"
#include "res/model/dialogs/row_names.h"
#include "ui/message_box.h"

void ObjDialog::ShowNameAndCode() {
  DlgSetLimit(window, spec_.name_field, kMaxNameLength);
  DlgSetLimit(window, spec_.code_field, kMaxNameLength);
  DlgSetText(window, spec_.name_field, object_.Name());
  DlgSetText(window, spec_.code_field, object_.Code());
}

bool ObjDialog::CheckNameAndCode(UniqueTexts unique) {
  // Runs before the fields are read, so that one left empty can be filled from the other.
  NameChkFillEmptyItems(window, spec_.name_field, spec_.code_field);
  std::optional<std::string> name = DlgGetText(window, spec_.name_field);
  // A name that NameChkKeepsName accepts is taken as typed; any other must come through
  // DictGetValidName, and no result from that ends the check. The code is treated alike below.
  if (!NameChkKeepsName(&object_, *name)) name = DictGetValidName(window, spec_.name_field);
  if (!name) return false;
  if (unique == UniqueTexts::kNameAndCode &&
      !CheckUnique(ObjText::kName, spec_.name_field, *name)) {
    return false;
  }
  std::optional<std::string> code = DlgGetText(window, spec_.code_field);
  if (!NameChkKeepsCode(&object_, *code)) code = DictGetValidCode(window, spec_.code_field);
  if (!code) return false;
  // kNone looks for no duplicates and kNameAndCode for both kinds; any other value tests only the
  // code.
  return unique == UniqueTexts::kNone || CheckUnique(ObjText::kCode, spec_.code_field, *code);
}

bool ObjDialog::CheckUnique(ObjText which, int field, const std::string& text) {
  if (!ModelFind(object_.Model(), object_.Class(), which, text, &object_)) return true;
  // The text goes into both variables, so either message can quote it.
  DictSetVarClassName(object_.Class(), text);
  DictSetVarClassCode(object_.Class(), text);
  MsgFieldError(window, field, which == ObjText::kName ? str::kNameExists : str::kCodeExists);
  return false;
}

void ObjDialog::StoreNameAndCode() {
  object_.SetName(DlgGetText(window, spec_.name_field));
  object_.SetCode(DlgGetText(window, spec_.code_field));
  // A copy without a value means that no edit was accepted, and the object's text stays untouched.
  if (description_) object_.description = *description_;
  if (annotation_) object_.annotation = *annotation_;
}

void ObjDialog::EditText(std::optional<std::string>& edited, const std::string& stored,
                         StringId caption, std::string_view name) {
  // A second edit goes on from the first: if "a" was changed to "b", the editor opens with "b"
  // although the object still has "a". Cancelling keeps the earlier copy.
  std::string text = edited.value_or(stored);
  if (ObjEditTextCopy(window, object_, text, caption, name)) edited = std::move(text);
}

void ObjDialog::OnClicked(int control) {
  const bool by_name = spec_.caption_text == ObjText::kName;
  // The text in the field, not the stored one, names the object in captions and messages, so they
  // follow a name not yet saved.
  const std::string typed = DlgGetText(window, by_name ? spec_.name_field : spec_.code_field);
  switch (control) {
    case id::kNameFromCode:
      return NameChkCodeToNameItem(window, spec_.name_field, spec_.code_field);
    case id::kCodeFromName:
      return NameChkNameToCodeItem(window, spec_.code_field, spec_.name_field);
    case id::kDescribe:
      return EditText(description_, object_.description, str::kDescriptionOf, typed);
    case id::kAnnotate:
      return EditText(annotation_, object_.annotation, str::kAnnotationOf, typed);
    default:
      DictSetVarClassName(object_.Class(), typed);
      OnOtherButton(control);
  }
}
