// The triggers and procedures that a table can have, and which of them its references call for.
#pragma once

#include <string>
#include <string_view>

#include "dbms/def/trigger_store.h"

struct DbmsDef;
struct GenOptions;

// The templates are those of the definition's store.
struct TrgContext {
  const DbmsDef& def;
  const GenOptions& options;
};

// The definition and options of the table's model.
TrgContext TrgContextOf(const DictTable& table);

// These look at the options and the templates, but not at the table's own triggers.
bool TrgNeedsInsertTrigger(TrgContext context, const DictTable& table);
bool TrgNeedsUpdateTrigger(TrgContext context, const DictTable& table);
bool TrgNeedsDeleteTrigger(TrgContext context, const DictTable& table);

struct TrgKind {
  std::string_view item;
  std::string_view name_item;
  TrgScope flag;
  std::string_view event;  // the value of TRGTYPE
  bool (*needed)(TrgContext, const DictTable&);
  bool is_procedure = false;
};

// In the order of scripts and lists. Each trigger follows the procedure that it may call.
inline constexpr TrgKind kTrgKinds[] = {
    {"InsertProc", "InsertProcName", TrgScope::kInsertProc, "insert", TrgNeedsInsertTrigger, true},
    {"InsertTrigger", "InsertTriggerName", TrgScope::kInsertTrigger, "insert",
     TrgNeedsInsertTrigger},
    {"UpdateProc", "UpdateProcName", TrgScope::kUpdateProc, "update", TrgNeedsUpdateTrigger, true},
    {"UpdateTrigger", "UpdateTriggerName", TrgScope::kUpdateTrigger, "update",
     TrgNeedsUpdateTrigger},
    {"DeleteProc", "DeleteProcName", TrgScope::kDeleteProc, "delete", TrgNeedsDeleteTrigger, true},
    {"DeleteTrigger", "DeleteTriggerName", TrgScope::kDeleteTrigger, "delete",
     TrgNeedsDeleteTrigger},
};

// `item` is that of one of the kinds.
const TrgKind& TrgKindOf(std::string_view item);
// Whether dialogs list it: a procedure only for a DBMS that has procedures and that template.
bool TrgKindIsOffered(const DbmsDef& def, const TrgKind& kind);
// The table needs it, or has its own that is to be implemented always.
bool TrgIsGenerated(TrgContext context, const DictTable& table, const TrgKind& kind);

// False for the code or the declarations of a constraint that is switched off or has no code.
bool TrgItemIsSwitchedOn(TrgContext context, std::string_view item_name);
// For Insert, For Update, For Delete and every constraint.
void TrgSwitchAllOn(GenOptions& options);
// Whether the table of user-defined error messages and both its columns are named.
bool TrgHasMessageTable(const GenOptions& options);
