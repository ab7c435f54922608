#include "tools/pb/pb_hooks.h"

#include "dbms/sql/check_expr.h"
#include "foundation/switches.h"
#include "model/dialogs/exa_dialogs.h"
#include "model/exa_store.h"
#include "pdm/dialogs/pb_hooks.h"
#include "tools/pb/default_entries.h"
#include "tools/pb/object_attribute_dialogs.h"
#include "tools/pb/pb_lists.h"

void ToolsInit() {
  g_exa_store_hooks = {.created = PbListsInit, .freeing = PbListsFree};
  g_check_expr_hooks.client_range = PbBuildMinMaxRule;
  g_pdm_pb_hooks = {.refresh_defaults = [](DictObject& object) { PbRefreshDefaults(object); },
                    .refresh_rule_defaults = PbRefreshRuleDefaultsOfList};
  ExaSetObjectDialog(ObjClass::kTable, [](Window owner, DictObject& table) {
    return CfgPbExtensions() ? PbTableAttrDialog(owner, table)
                             : ExaObjectValuesDialog(owner, table);
  });
  ExaSetObjectDialog(ObjClass::kColumn, [](Window owner, DictObject& column) {
    return CfgPbExtensions() ? PbColumnAttrDialog(owner, column)
                             : ExaObjectValuesDialog(owner, column);
  });
  ExaSetObjectDialog(ObjClass::kDomain, [](Window owner, DictObject& domain) {
    return CfgPbExtensions() ? PbDomainAttrDialog(owner, domain)
                             : ExaObjectValuesDialog(owner, domain);
  });
}
