/*
 * Holds one set of feature switches for the whole process, worked out from KELVA_TURN at the first
 * call and changeable afterwards through the returned reference, beside a separate quiet-save
 * flag.
 */
#include "foundation/switches.h"

#include <algorithm>

#include "foundation/text.h"

namespace {

bool g_quiet_save = false;

bool Built(std::string_view name, bool usual) {
  const auto turned = StrTokens(KELVA_TURN, ",");
  // Being listed flips the usual value: "sub_models" gives false != true, so true, and "synonyms"
  // true != true, so false. A listed name that matches no switch changes nothing.
  return usual != (std::find(turned.begin(), turned.end(), name) != turned.end());
}

}  // namespace

BuildSwitches& CfgSwitches() {
  static BuildSwitches switches = {
      .english = Built("english", true),
      .keep_marked_rows = Built("keep_marked_rows", false),
      .sub_models = Built("sub_models", false),
      .synonyms = Built("synonyms", true),
      .ext_attributes = Built("ext_attributes", true),
      .pref_options = Built("pref_options", true),
      .full_dialogs = Built("full_dialogs", true),
      .phys_opt_fallback = Built("phys_opt_fallback", true),
      .rpt_table_source = Built("rpt_table_source", false),
      .pb_extensions = Built("pb_extensions", false),
  };
  return switches;
}

bool CfgGetQuietSave() { return g_quiet_save; }
void CfgSetQuietSave(bool quiet) { g_quiet_save = quiet; }
