// The base of the dialogs that define one model object. It works the name and code fields, their
// "=" buttons, Describe and Annotate.
#pragma once

#include <string>

#include "model/dialogs/object_buttons.h"
#include "model/object.h"
#include "ui/dialog.h"

struct ObjDlgSpec {
  int help_context = 0;
  int name_field = 0;
  int code_field = 0;
  // Which of the two, as typed, stands in the captions of the dialogs that this one opens.
  ObjText caption_text = ObjText::kCode;
};

// The texts that no other object of the class may have.
enum class UniqueTexts { kNone, kCode, kNameAndCode };

class ObjDlg : public DlgProc {
 public:
  ObjDlg(DictObject& object, ObjDlgSpec spec)
      : DlgProc(spec.help_context), object_(object), spec_(spec) {}

 protected:
  // Any button that the base does not know; %@OBJTNAME% has been set for its dialog's caption.
  virtual void OnOtherButton(int /*control*/) {}

  // Sets the limits too.
  void ShowNameAndCode();
  // Derives an empty one from the other and tidies both in their fields. False after a message.
  [[nodiscard]] bool CheckNameAndCode(UniqueTexts unique);
  // Leaves ObjSetModified to the caller.
  void StoreNameAndCode();

  void OnClicked(int control) final;

 private:
  bool CheckUnique(ObjText which, int field, const std::string& text);

  DictObject& object_;
  ObjDlgSpec spec_;
};
