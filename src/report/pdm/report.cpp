/*
 * Runs the report of a physical model from dialog to finished document. PdmReportRun loads the
 * settings, shows the dialog and asks for an output file if one is needed, then hands over to
 * PdmReportWrite. That function opens the document, sets the model's text variables, writes the
 * wanted items in a fixed order and closes the document. Both work out the model to report through
 * Reported, so the suggested document name and the content belong to the same model.
 */
#include "report/pdm/report.h"

#include "diagram/container.h"
#include "foundation/switches.h"
#include "foundation/text_vars.h"
#include "model/sub_model.h"
#include "platform/window.h"
#include "report/document.h"
#include "report/items.h"
#include "report/options.h"
#include "report/pdm/items.h"
#include "report/pdm/report_dialog.h"
#include "report/pdm/settings.h"
#include "report/report_types.h"

namespace {

void WriteGraphics(ModelRecord& model) {
  // A model without a diagram passes over this item silently.
  if (model.diagram) RptWriteGraphics(*model.diagram.Get());
}

// Its extended attributes are those of the whole model.
template <void (*Write)(ModelRecord&)>
void OfRoot(ModelRecord& model) {
  Write(ModelGetRoot(model));
}

void WriteItems(ModelRecord& model, const PdmRptSettings& s) {
  // The order of this table is the order of the report, with the contents written last. The
  // extended attribute items need both the common switch and their own.
  const std::pair<bool, void (*)(ModelRecord&)> items[] = {
      {s.title, [](ModelRecord&) { PdmRptTitle(); }},
      {s.graphics, WriteGraphics},
      {s.model_card, PdmRptModelCard},
      {s.rule_list, PdmRptRuleList},
      {s.domain_list, PdmRptDomainList},
      {s.column_list, PdmRptColumnList},
      {s.table_list, PdmRptTableList},
      {s.index_list, PdmRptIndexList},
      {s.view_list, PdmRptViewList},
      {s.trigger_list, PdmRptTriggerList},
      {s.procedure_list, PdmRptProcedureList},
      {s.rule.wanted, PdmRptRuleCards},
      {s.domain.wanted, PdmRptDomainCards},
      {s.column.wanted, PdmRptColumnCards},
      {s.table.wanted, PdmRptTableCards},
      {s.reference.wanted, PdmRptReferenceCards},
      {s.view.wanted, PdmRptViewCards},
      {s.trigger.wanted, PdmRptTriggerCards},
      {s.procedure.wanted, PdmRptProcedureCards},
      {s.tablespace.wanted, PdmRptTablespaceCards},
      {s.storage.wanted, PdmRptStorageCards},
      {s.attribute_items && s.constant_list, OfRoot<RptExaConstantList>},
      {s.attribute_items && s.attribute_cards, OfRoot<RptExaAttributeCards>},
      {s.attribute_items && s.value_cards, OfRoot<RptExaValueCards>},
      {s.annotation_list, PdmRptAnnotationList},
      {s.contents, [](ModelRecord&) { RptWriteToc(); }},
  };
  const WaitCursor wait;
  for (const auto& [wanted, write] : items) {
    // Tested before every item: once one has failed, the remaining ones are skipped, and control
    // still returns to PdmReportWrite, which ends the document.
    if (wanted && !RptGetFailed()) write(model);
  }
}

ModelRecord& Reported(ModelRecord& model) {
  // A sub-model is reported by itself only when sub-models are switched on; in every other case
  // the root stands in for it.
  return CfgSubModels() && ModelIsSubModel(model) ? model : ModelGetRoot(model);
}

}  // namespace

bool PdmReportRun(Window owner, ModelRecord& model) {
  PdmRptLoadSettings();
  if (!PdmRptDialog(owner, model)) return false;
  // Saved before the file is asked for, so the choices made in the dialog are kept even if that
  // question is cancelled.
  RptIniSaveCurrentType();
  const std::string& document = Reported(model).Name();
  // A printer needs no file, so only the other modes ask for one.
  if (RptGetOptions().mode != RptOutputMode::kPrinter && !RptAskOutputFile(owner, document)) {
    return false;
  }
  return PdmReportWrite(owner, model);
}

bool PdmReportWrite(Window owner, ModelRecord& model) {
  ModelRecord& reported = Reported(model);
  if (!RptDocBegin(owner, reported.Name())) return false;
  // Set before any item is written, so that report texts using these two variables show the
  // reported model.
  RptGetVars().Set("MODLNAME", reported.Name());
  RptGetVars().Set("MODLCODE", reported.Code());
  WriteItems(reported, PdmRptGetSettings());
  return RptDocEnd();
}
