// The base of the dialogs that define one model object. It works the name and code fields, their
// "=" buttons, Describe and Annotate. What Describe and Annotate edit is stored with the name and
// code, so that Cancel leaves the object's texts as they were.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/dialogs/object_buttons.h"
#include "model/object.h"
#include "ui/dialog.h"

struct ObjDialogSpec {
  int help_context = 0;
  int name_field = 0;
  int code_field = 0;
  // Which of the two, as typed, stands in the captions of the dialogs that this one opens.
  ObjText caption_text = ObjText::kCode;
};

// The texts that no other object of the class may have.
enum class UniqueTexts { kNone, kCode, kNameAndCode };

class ObjDialog : public DlgProc {
 public:
  ObjDialog(DictObject& object, ObjDialogSpec spec)
      : DlgProc(spec.help_context), object_(object), spec_(spec) {}

 protected:
  // Any button that the base does not know; %@OBJTNAME% has been set for its dialog's caption.
  virtual void OnOtherButton(int /*control*/) {}

  // Sets the limits too.
  void ShowNameAndCode();
  // Derives an empty one from the other and tidies both in their fields. False after a message.
  [[nodiscard]] bool CheckNameAndCode(UniqueTexts unique);
  // With the description and annotation as edited. Leaves ObjSetModified to the caller.
  void StoreNameAndCode();

  void OnClicked(int control) final;

 private:
  bool CheckUnique(ObjText which, int field, const std::string& text);

  void EditText(std::optional<std::string>& edited, const std::string& stored, StringId caption,
                std::string_view name);

  DictObject& object_;
  ObjDialogSpec spec_;
  std::optional<std::string> description_;
  std::optional<std::string> annotation_;
};
