#include "tools/pb/pb_hooks.h"

#include "dbms/sql/check_expr.h"
#include "model/exa_store.h"
#include "pdm/dialogs/pb_hooks.h"
#include "tools/pb/default_entries.h"
#include "tools/pb/pb_lists.h"

void ToolsInit() {
  g_exa_store_hooks = {.created = PbListsInit, .freeing = PbListsFree};
  g_check_expr_hooks.client_range = PbBuildMinMaxRule;
  g_pdm_pb_hooks = {.refresh_defaults = [](DictObject& object) { PbRefreshDefaults(object); },
                    .refresh_rule_defaults = PbRefreshRuleDefaultsOfList};
}
