// The controls that edit a text of physical options, which four dialogs share: the list of what the
// DBMS offers, the current option's value, and free text for the rest.
#pragma once

#include <string>
#include <string_view>

#include "model/physical.h"
#include "pdm/options/option_table.h"
#include "platform/messages.h"

class PhysOptPanel {
 public:
  // `edited` is the class whose list the dialog is, and whose objects are therefore not offered.
  explicit PhysOptPanel(ModelRecord& model, ObjClass edited = ObjClass::kNone)
      : model_(model), edited_(edited) {}

  // Before anything else.
  void Attach(Window dialog);
  void Load(std::string_view definitions, std::string_view text);
  // Empties and disables the controls until the next Load.
  void Clear();
  // Takes in a value that was typed and not yet stored.
  std::string BuildText();
  // Stores the text, and marks the object, when the user has changed it.
  void StoreChanges(DictObject& object, std::string& options);

  // False for a command of any other control.
  bool OnCommand(const Command& command);

 private:
  PhysOptRow* Current();
  int ValueBox(const PhysOptRow& row) const;
  ObjClass ChosenClass(const PhysOptRow& row) const;

  void ShowCurrent();
  void FillChoices(const PhysOptRow& row);
  void UpdateControls();
  void StoreCurrent();
  void ApplyOptionsOfChosen(const PhysOptRow& row);
  void SwitchUse();
  void Browse();

  ModelRecord& model_;
  ObjClass edited_;
  Window dialog_;
  PhysOptTable rows_;
  int current_ = kNoIndex;
  std::string stored_text_;  // as it was built when last loaded or stored
};
