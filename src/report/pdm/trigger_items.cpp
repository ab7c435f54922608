// The lists and cards of triggers and procedures.
#include "dbms/def/model_dbms.h"
#include "dbms/trg/trigger_names.h"
#include "dbms/trg/trigger_text.h"
#include "foundation/text_vars.h"
#include "report/items.h"
#include "report/pdm/card.h"
#include "report/pdm/items.h"

namespace {

// Both the list and the cards get their triggers here, so the switch for user-defined ones holds
// for both alike.
std::vector<TrgSummary> ReportedTriggers(const DictTable& table, const TrgNames& names) {
  std::vector<TrgSummary> triggers = TrgTriggersOf(table, names);
  if (PdmRptGetSettings().trigger.user_defined_only) {
    std::erase_if(triggers, [](const TrgSummary& trigger) { return !trigger.user_defined; });
  }
  return triggers;
}

void PdmRptTriggerCard(PdmRptCards& card, const DictTable& table, const TrgSummary& trigger,
                       const TrgNames& names) {
  // The flag of the trigger's kind limits the generated text to this one trigger of the table, and
  // `names` is the same object that the summary was made with, so the code and the name field draw
  // on one set of names.
  const std::string code = TrgGenerateText(table.Model(), &table, trigger.kind->flag, {}, &names);
  const StringId origin = trigger.user_defined ? str::kRptOwnTrigger : str::kRptDefaultTrigger;
  card.Open("");
  RptFieldsBegin({4, 14, 16});
  card.Field(str::kRptTableName, table.Name());
  RptFieldLine(str::kRptTableCode, table.Code());
  RptFieldLine(str::kRptTrigger, trigger.name);
  RptFieldLine(str::kRptType, std::string(trigger.kind->item) + ", " + StrLoadRes(origin));
  card.EndFields();
  RptTextSection(str::kRptTriggerCode, code);
  card.Close();
}

// One table can give several cards or none: three reported triggers open and close the card three
// times, and a table whose triggers are all filtered out writes nothing.
void WriteTriggerCardsOf(PdmRptCards& card, const DictTable& table, const TrgNames& names) {
  for (const TrgSummary& trigger : ReportedTriggers(table, names)) {
    PdmRptTriggerCard(card, table, trigger, names);
  }
}

// The one flag decides both the type that is shown and the heading above the code, so the two
// cannot disagree.
void PdmRptProcedureCard(PdmRptCards& card, const DictProcedure& procedure) {
  const bool function = procedure.is_function;
  card.Open(procedure.Name());
  card.BeginFields(procedure);
  card.Field(str::kRptLabel, procedure.label);
  card.Field(str::kRptType, StrLoadRes(function ? str::kRptFunction : str::kRptProcedure));
  card.EndFields();
  card.Description(procedure);
  RptTextSection(function ? str::kRptFunctionCode : str::kRptProcedureCode, procedure.text);
  card.Annotation(procedure);
  card.Close();
}

}  // namespace

void PdmRptTriggerList(ModelRecord& model) {
  // This leaves before the item is opened, so a DBMS without triggers gets no heading for an empty
  // list.
  if (!ModelDbmsDef(model).enable_trigger) return;
  // The mode is given outright and not taken from the options, because this list shows codes and
  // names of its own choice instead of the usual listing columns.
  const int code_width = RptListColumnWidth(RptListMode::kNameAndCode, 1);
  RptItemOpen(str::kRptTriggerList);
  RptTableBegin({{StrLoadRes(str::kRptTable), kMaxNameLength, code_width},
                 {StrLoadRes(str::kRptTrigger), kMaxNameLength, code_width},
                 RptColumnOf(str::kRptType, 16, 16, RptPad::kNone),
                 RptMarkColumn(str::kRptUserDefined)});
  // Built once for the whole list and passed down, since each table needs the same DBMS and model
  // behind its trigger names.
  const TrgNames names(ModelDbmsDef(model), model);
  // The first column shows the code of the table, so the tables are sorted by code and do not go
  // through RptSorted as the procedures do.
  for (const DictTable* table : ModelListOfClassSorted<DictTable>(model, ObjText::kCode)) {
    for (const TrgSummary& trigger : ReportedTriggers(*table, names)) {
      RptTableAddRow({table->Code(), trigger.name, std::string(trigger.kind->item),
                      RptMark(trigger.user_defined)});
    }
  }
  RptTableEnd();
  RptItemClose();
}

void PdmRptProcedureList(ModelRecord& model) {
  if (!ModelDbmsDef(model).enable_proc) return;
  RptItemOpen(str::kRptProcedureList);
  RptTableBegin(RptListingColumns({RptMarkColumn(str::kRptFunc)}));
  for (const DictProcedure* procedure : RptSorted<DictProcedure>(model)) {
    RptTableAddRow(RptListingRow(*procedure, procedure->label, {RptMark(procedure->is_function)}));
  }
  RptTableEnd();
  RptItemClose();
}

// The selection holds tables, not triggers, so the cards are written table by table. The lambda
// adds `names` to what PdmRptWriteCards passes; it holds a reference, so `names` has to live until
// that call is over.
void PdmRptTriggerCards(ModelRecord& model) {
  if (!ModelDbmsDef(model).enable_trigger) return;
  const PdmRptSelection& selection = PdmRptGetSelections(model).triggers;
  const TrgNames names(ModelDbmsDef(model), model);
  PdmRptWriteCards({str::kRptTriggerCard, PdmRptGetSettings().trigger},
                   selection ? PdmRptObjects<DictTable>(model, selection)
                             : ModelListOfClassSorted<DictTable>(model, ObjText::kCode),
                   [&names](PdmRptCards& card, const DictTable& table) {
                     WriteTriggerCardsOf(card, table, names);
                   });
}

// As with the triggers, the DBMS is asked first, and a selection left over from another DBMS has
// no effect while procedures are disabled.
void PdmRptProcedureCards(ModelRecord& model) {
  if (!ModelDbmsDef(model).enable_proc) return;
  const PdmRptSelection& selection = PdmRptGetSelections(model).procedures;
  PdmRptWriteCards({str::kRptProcedureCard, PdmRptGetSettings().procedure},
                   selection ? selection->Of<DictProcedure>() : RptSorted<DictProcedure>(model),
                   PdmRptProcedureCard);
}
