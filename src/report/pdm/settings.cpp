/*
 * Holds the one set of physical model report settings and moves it to and from the stored report
 * types. PdmRptLoadSettings registers the load and save functions and then has the default type
 * loaded. Both functions go through the same list of keys, each tied to the switch it stands for,
 * so what is saved under a key is read back into the same place. The header, the footer and one
 * graphics switch live in the common report options but are loaded, saved and reset along with
 * these settings. The object selections are attached to each model and have no keys here.
 */
#include "report/pdm/settings.h"

#include <utility>

#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/model.h"
#include "report/options.h"
#include "report/report_types.h"
#include "res/report/pdm_items.h"

namespace {

constexpr char kHeaderKey[] = "PdmRptHeader";
constexpr char kFooterKey[] = "PdmRptFooter";

// Shared by the dialogs and the report, which hold references to it. Resets assign to it in place,
// so those references stay valid.
PdmRptSettings g_settings;
bool g_loaded_before = false;

// In the order of the file.
std::vector<std::pair<const char*, bool*>> SwitchKeys() {
  // The list holds pointers into g_settings and the common options, so the loader can write
  // through it and the saver read through it. A switch missing from the list is neither loaded nor
  // saved.
  PdmRptSettings& s = g_settings;
  return {
      {"PdmCardTitl", &s.title},
      {"PdmTablCont", &s.contents},
      {"PdmCardGrph", &s.graphics},
      {"PdmPageGrph", &RptGetOptions().graphics_one_page},
      {"PdmCardModl", &s.model_card},
      {"PdmListRule", &s.rule_list},
      {"PdmListDomn", &s.domain_list},
      {"PdmListColn", &s.column_list},
      {"PdmListTabl", &s.table_list},
      {"PdmListIndx", &s.index_list},
      {"PdmListView", &s.view_list},
      {"PdmListTrgr", &s.trigger_list},
      {"PdmListProc", &s.procedure_list},
      {"PdmCardRule", &s.rule.wanted},
      {"PdmCardDomn", &s.domain.wanted},
      {"PdmCardTabl", &s.table.wanted},
      {"PdmCardColn", &s.column.wanted},
      {"PdmCardRefr", &s.reference.wanted},
      {"PdmCardView", &s.view.wanted},
      {"PdmCardTrgr", &s.trigger.wanted},
      {"PdmCardProc", &s.procedure.wanted},
      {"PdmCardTspc", &s.tablespace.wanted},
      {"PdmCardStor", &s.storage.wanted},
      {"PdmListNote", &s.annotation_list},
      {"PdmRulePage", &s.rule.page},
      {"PdmRuleDesc", &s.rule.description},
      {"PdmRuleNote", &s.rule.annotation},
      {"PdmRuleCexp", &s.rule.client_expression},
      {"PdmRuleSexp", &s.rule.server_expression},
      {"PdmRuleExta", &s.rule.attributes},
      {"PdmRuleRefr", &s.rule.references},
      {"PdmDomnPage", &s.domain.page},
      {"PdmDomnRule", &s.domain.rules},
      {"PdmDomnChck", &s.domain.checks},
      {"PdmDomnExta", &s.domain.attributes},
      {"PdmDomnRefr", &s.domain.references},
      {"PdmColnPage", &s.column.page},
      {"PdmColnRule", &s.column.rules},
      {"PdmColnDesc", &s.column.description},
      {"PdmColnNote", &s.column.annotation},
      {"PdmColnChck", &s.column.checks},
      {"PdmColnExta", &s.column.attributes},
      {"PdmColnRefr", &s.column.references},
      {"PdmTablPage", &s.table.page},
      {"PdmTablRule", &s.table.rules},
      {"PdmTablDesc", &s.table.description},
      {"PdmTablNote", &s.table.annotation},
      {"PdmTablProp", &s.table.columns},
      {"PdmTablRcol", &s.table.column_rules},
      {"PdmTablDcol", &s.table.column_descriptions},
      {"PdmTablNcol", &s.table.column_annotations},
      {"PdmTablChck", &s.table.checks},
      {"PdmTablExta", &s.table.attributes},
      {"PdmTablIndx", &s.table.indexes},
      {"PdmTablRefr", &s.table.references},
      {"PdmRefrPage", &s.reference.page},
      {"PdmRefrRule", &s.reference.rules},
      {"PdmRefrDesc", &s.reference.description},
      {"PdmRefrNote", &s.reference.annotation},
      {"PdmRefrExta", &s.reference.attributes},
      {"PdmViewPage", &s.view.page},
      {"PdmViewRule", &s.view.rules},
      {"PdmViewDesc", &s.view.description},
      {"PdmViewNote", &s.view.annotation},
      {"PdmViewExta", &s.view.attributes},
      {"PdmTrgrPage", &s.trigger.page},
      {"PdmTrgrCust", &s.trigger.user_defined_only},
      {"PdmProcPage", &s.procedure.page},
      {"PdmProcDesc", &s.procedure.description},
      {"PdmProcNote", &s.procedure.annotation},
      {"PdmTspcPage", &s.tablespace.page},
      {"PdmTspcDesc", &s.tablespace.description},
      {"PdmTspcNote", &s.tablespace.annotation},
      {"PdmStorPage", &s.storage.page},
      {"PdmStorDesc", &s.storage.description},
      {"PdmStorNote", &s.storage.annotation},
      {"PdmEditExta", &s.attribute_items},
      {"PdmListCnst", &s.constant_list},
      {"PdmCardExta", &s.attribute_cards},
      {"PdmCardExtv", &s.value_cards},
  };
}

// An empty result leaves the text alone, which is then the default that PdmRptLoadKeys has just
// set. Anything longer than kRptMaxBandText is cut.
void LoadText(const ProfSection& type, const char* key, std::string& text) {
  const std::string stored = ProfReadString(type, key);
  if (!stored.empty()) text = StrTruncate(stored, kRptMaxBandText);
}

void PdmRptLoadKeys(const ProfSection& type) {
  // Must come first, because the values in place serve as the fallback for keys that are not
  // found, and a switch from the type loaded before would otherwise show through.
  PdmRptSetDefaults();
  // A type that does not mention these two goes without them.
  g_settings.table.indexes = g_settings.table.references = false;
  LoadText(type, kHeaderKey, RptGetOptions().header_text);
  LoadText(type, kFooterKey, RptGetOptions().footer_text);
  // Each switch passes its present value as the fallback. A type without "PdmTablIndx" thus gets
  // false, set just above, while one without "PdmCardRule" gets the ordinary default.
  for (const auto& [key, on] : SwitchKeys()) *on = ProfReadYesNo(type, key, *on);
}

void PdmRptSaveKeys(const ProfSection& type) {
  ProfWriteString(type, kHeaderKey, RptGetOptions().header_text);
  ProfWriteString(type, kFooterKey, RptGetOptions().footer_text);
  for (const auto& [key, on] : SwitchKeys()) ProfWriteYesNo(type, key, *on);
}

}  // namespace

PdmRptSettings& PdmRptGetSettings() { return g_settings; }

// Each model has its own selections, so picking objects in one does not affect the report of
// another.
PdmRptSelections& PdmRptGetSelections(const ModelRecord& model) {
  return ModelAttachment<PdmRptSelections>(model);
}

// Clears the flag as well, so that the next PdmRptLoadSettings sets the defaults again before it
// loads a type.
void PdmRptForgetSettings() {
  g_loaded_before = false;
  g_settings = {};
}

void PdmRptLoadSettings() {
  // The exchange sets the flag and returns its old value, so defaults are set here on the first
  // call only, or on the first after PdmRptForgetSettings.
  if (!std::exchange(g_loaded_before, true)) PdmRptSetDefaults();
  // The context has to be set before the default type is loaded, since it supplies the prefix and
  // the functions for these settings.
  RptIniSetContext({.prefix = "pdm", .load = PdmRptLoadKeys, .save = PdmRptSaveKeys});
  RptIniLoadDefaultType();
}

// Starts from a freshly built PdmRptSettings, so a switch's default is the one given in its type.
// Of the common options it resets just the header, the footer and the one-page graphics switch.
void PdmRptSetDefaults() {
  g_settings = {};
  RptOptions& options = RptGetOptions();
  options.header_text = StrLoadRes(str::kRptPdmHeader);
  options.footer_text = StrLoadRes(str::kRptPdmFooter);
  options.graphics_one_page = true;
}
