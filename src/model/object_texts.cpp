// Runs the text editor on an object's description or annotation.
#include "model/message_vars.h"
#include "ui/text_editor.h"

namespace {

// The class and name variables are filled before the editor opens, because the call that opens it
// returns only with its result. Without a given name they take the object's own. The object is
// marked modified only when the editor returns true.
void EditText(Window owner, DictObject& object, std::string& text, StringId caption,
              std::optional<std::string_view> name) {
  DictSetVarClassName(object.Class(), name.value_or(object.Name()));
  if (TextEdEditHandle(owner, text, caption)) ObjSetModified(object);
}

}  // namespace

void ObjEditDescription(Window owner, DictObject& object, StringId caption,
                        std::optional<std::string_view> name) {
  EditText(owner, object, object.description.Edit(), caption, name);
}

void ObjEditAnnotation(Window owner, DictObject& object, StringId caption,
                       std::optional<std::string_view> name) {
  EditText(owner, object, object.annotation.Edit(), caption, name);
}

// The text belongs to the caller and the object is const, so nothing is marked modified here.
bool ObjEditTextCopy(Window owner, const DictObject& object, std::string& text, StringId caption,
                     std::string_view name) {
  DictSetVarClassName(object.Class(), name);
  return TextEdEditHandle(owner, text, caption);
}
