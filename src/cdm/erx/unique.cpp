/*
 * Gives an imported object a free code, and on request a free name, by numbering its text until
 * ModelFind meets no other object of the class with it.
 */
#include "cdm/erx/unique.h"

#include "foundation/text.h"

bool ErxUniqueTexts::MakeUnique(DictObject& object, Unique what) {
  // Two separate statements, so a changed code does not keep the name from being checked.
  const bool code_changed = MakeTextUnique(object, ObjText::kCode);
  const bool name_changed = what == Unique::kCodeAndName && MakeTextUnique(object, ObjText::kName);
  return code_changed || name_changed;
}

bool ErxUniqueTexts::MakeTextUnique(DictObject& object, ObjText which) {
  const std::string text = object.Text(which);
  const ModelRecord& model = object.Model();
  if (!ModelFind(model, object.Class(), which, text, &object)) return false;
  // Names are compared ignoring case and accents, codes exactly.
  const std::string key = StrFromLong(static_cast<int>(object.Class())) +
                          (which == ObjText::kName ? "N" + StrUpper(text) : "C" + text);
  int& number = last_numbers_[key];
  std::string candidate;
  do {
    // A new entry holds 0, so the first number tried is max(0, 1) + 1 = 2, then 3.
    number = std::max(number, 1) + 1;
    candidate = ObjNumberedText(text, number, kMaxNameLength);
  } while (ModelFind(model, object.Class(), which, candidate, &object));
  object.SetText(which, candidate);
  return true;
}
