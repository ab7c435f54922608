/*
 * Builds the fixed list of template items with which a new TrgTemplateStore starts. An entry gives
 * the name, the description and the scope, while state and texts keep their defaults, so an item
 * stays without text until the store's functions give it one. The list is returned by value, so
 * stores share no items.
 */
#include "dbms/def/trigger_store.h"
#include "res/dbms/def/definitions.h"

// The names view string literals and stay valid in copies of an item. TrgItemFind compares them
// exactly, so a changed spelling here is no longer found under the old name.
std::vector<TrgItem> TrgBuiltInItems() {
  using enum TrgScope;
  // An item for an event may be used in the trigger and in the procedure of that event: insert is
  // 0x0001 | 0x0010 = 0x0011, update 0x0022 and delete 0x0044.
  constexpr Flags kOnInsert = {kInsertTrigger, kInsertProc};
  constexpr Flags kOnUpdate = {kUpdateTrigger, kUpdateProc};
  constexpr Flags kOnDelete = {kDeleteTrigger, kDeleteProc};
  constexpr Flags kAnyProc = {kInsertProc, kUpdateProc, kDeleteProc, kCustomProc};
  // Comes to 0x01F7. It leaves out kMainTemplate and kBeingEdited, which are no places of use.
  constexpr Flags kAnywhere = kOnInsert | kOnUpdate | kOnDelete | kAnyProc | kFunction;
  // The main templates come in pairs, one item for the name and one for the text, with a single
  // kind beside kMainTemplate. A "Decl" item has the same scope as the item whose name follows
  // that prefix, so the two have to change together.
  return {
      {"InsertTriggerName", str::kTrgItemInsertTriggerName, {kMainTemplate, kInsertTrigger}},
      {"InsertTrigger", str::kTrgItemInsertTrigger, {kMainTemplate, kInsertTrigger}},
      {"UpdateTriggerName", str::kTrgItemUpdateTriggerName, {kMainTemplate, kUpdateTrigger}},
      {"UpdateTrigger", str::kTrgItemUpdateTrigger, {kMainTemplate, kUpdateTrigger}},
      {"DeleteTriggerName", str::kTrgItemDeleteTriggerName, {kMainTemplate, kDeleteTrigger}},
      {"DeleteTrigger", str::kTrgItemDeleteTrigger, {kMainTemplate, kDeleteTrigger}},
      {"InsertProcName", str::kTrgItemInsertProcName, {kMainTemplate, kInsertProc}},
      {"InsertProc", str::kTrgItemInsertProc, {kMainTemplate, kInsertProc}},
      {"UpdateProcName", str::kTrgItemUpdateProcName, {kMainTemplate, kUpdateProc}},
      {"UpdateProc", str::kTrgItemUpdateProc, {kMainTemplate, kUpdateProc}},
      {"DeleteProcName", str::kTrgItemDeleteProcName, {kMainTemplate, kDeleteProc}},
      {"DeleteProc", str::kTrgItemDeleteProc, {kMainTemplate, kDeleteProc}},
      {"CustomProc", str::kTrgItemCustomProc, kAnyProc},
      {"CustomFunc", str::kTrgItemCustomFunc, kFunction},
      {"InsertChildParentExist", str::kTrgItemInsertChildParentExist, kOnInsert},
      {"UpdateChildParentExist", str::kTrgItemUpdateChildParentExist, kOnUpdate},
      {"UpdateChildChangeParent", str::kTrgItemUpdateChildChangeParent, kOnUpdate},
      {"UpdateParentRestrict", str::kTrgItemUpdateParentRestrict, kOnUpdate},
      {"UpdateParentCascade", str::kTrgItemUpdateParentCascade, kOnUpdate},
      {"DeleteParentRestrict", str::kTrgItemDeleteParentRestrict, kOnDelete},
      {"DeleteParentCascade", str::kTrgItemDeleteParentCascade, kOnDelete},
      {"DeleteParentSetNull", str::kTrgItemDeleteParentSetNull, kOnDelete},
      {"UpdateChangeColumn", str::kTrgItemUpdateChangeColumn, kOnUpdate},
      {"DeclInsertChildParentExist", str::kTrgItemDeclInsertChildParentExist, kOnInsert},
      {"DeclUpdateChildParentExist", str::kTrgItemDeclUpdateChildParentExist, kOnUpdate},
      {"DeclUpdateChildChangeParent", str::kTrgItemDeclUpdateChildChangeParent, kOnUpdate},
      {"DeclUpdateParentRestrict", str::kTrgItemDeclUpdateParentRestrict, kOnUpdate},
      {"DeclUpdateParentCascade", str::kTrgItemDeclUpdateParentCascade, kOnUpdate},
      {"DeclDeleteParentRestrict", str::kTrgItemDeclDeleteParentRestrict, kOnDelete},
      {"DeclDeleteParentCascade", str::kTrgItemDeclDeleteParentCascade, kOnDelete},
      {"DeclDeleteParentSetNull", str::kTrgItemDeclDeleteParentSetNull, kOnDelete},
      {"DeclUpdateChangeColumn", str::kTrgItemDeclUpdateChangeColumn, kOnUpdate},
      {"UseErrorMsgText", str::kTrgItemUseErrorMsgText, kAnywhere},
      {"UseErrorMsgTable", str::kTrgItemUseErrorMsgTable, kAnywhere},
  };
}
