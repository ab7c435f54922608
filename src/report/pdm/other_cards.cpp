// The cards of business rules, views, tablespaces and storages.
#include "foundation/text_vars.h"
#include "model/business_rules.h"
#include "model/classes.h"
#include "pdm/query/sql/query_text.h"
#include "report/pdm/card.h"
#include "report/pdm/items.h"

namespace {

// Returns before the blank line and the table are begun, so a rule that no object uses leaves no
// empty heading on its card.
void WriteObjectsOfRule(const DictRule& rule) {
  const PtrList<DictObject> objects = ObjectsOf(rule);
  if (objects.empty()) return;
  RptBlankLines(1);
  RptTableBegin(
      {RptColumnOf(str::kRptReference, 20, 20), RptColumnOf(str::kRptName, kMaxNameLength, 30),
       RptColumnOf(str::kRptCode, kMaxNameLength, 30)},
      {.first = 1});
  for (const DictObject* object : objects) {
    RptTableAddRow({ObjGetClassName(*object), object->Name(), object->Code()});
  }
  RptTableEnd();
}

// Writes one rule's card from Open to Close; fields go between BeginFields and EndFields, sections
// after them. The two expressions depend on their options here, and RptTextSection also drops a
// blank text, so a wanted but blank expression prints no title.
void PdmRptRuleCard(PdmRptCards& card, const DictRule& rule) {
  const PdmRptCardOptions& options = card.options;
  card.Open(rule.Name());
  card.BeginFields(rule);
  card.Field(str::kRptLabel, rule.label);
  card.Field(str::kRptType, DictGetRuleTypeName(rule.type));
  card.EndFields();
  card.Description(rule);
  if (options.client_expression) RptTextSection(str::kRptClientExpression, rule.client_expression);
  if (options.server_expression) RptTextSection(str::kRptServerExpression, rule.server_expression);
  card.Annotation(rule);
  card.Attributes(rule);
  if (options.references) WriteObjectsOfRule(rule);
  card.Close();
}

// Adds a further line to the field above it. The three tabs are as many as RptFieldStart puts
// before a label, its colon and its value, so the text lands in the value position with no label.
void AddUsageLine(StringId usage) { RptAddValue("\t\t\t" + StrLoadRes(usage), RptText::kBreak); }

void PdmRptViewCard(PdmRptCards& card, const DictView& view) {
  card.Open(view.Name());
  card.BeginFields(view);
  card.Field(str::kRptLabel, view.label);
  card.Field(str::kRptUsage, StrLoadRes(view.updatable ? str::kRptUpdatable : str::kRptSelectOnly));
  // These lines have no label of their own, so they must come straight after the usage field and
  // before EndFields closes the block.
  AddUsageLine(view.generate ? str::kRptGenerateView : str::kRptDoNotGenerateView);
  if (view.with_check_option) AddUsageLine(str::kRptWithCheckOption);
  card.EndFields();
  card.Rules(view);
  card.Description(view);
  // The SQL is built from the stored query each time the card is written, and the section has no
  // switch of its own in this function.
  RptTextSection(str::kRptViewQuery, QryBuildSql(view.query, QrySqlText::kWhole));
  card.Annotation(view);
  card.Attributes(view);
  card.Close();
}

// Serves both tablespaces and storages, which are passed here as DictOptionSet, so a change shows
// on both kinds of card. Rules and extended attributes are not written for them.
void WriteOptionSetCard(PdmRptCards& card, const DictOptionSet& set) {
  card.Open(set.Name());
  card.BeginFields(set);
  card.Field(str::kRptLabel, set.label);
  card.EndFields();
  RptOptionsSection(set.options);
  card.Description(set);
  card.Annotation(set);
  card.Close();
}

}  // namespace

// Pairs the rule settings with the rule selection of this model. The settings, the selection and
// the card function must all belong to the same kind of object, as in the three functions below.
void PdmRptRuleCards(ModelRecord& model) {
  PdmRptWriteCards({str::kRptRuleCard, PdmRptGetSettings().rule},
                   PdmRptObjects<DictRule>(model, PdmRptGetSelections(model).rules),
                   PdmRptRuleCard);
}

void PdmRptViewCards(ModelRecord& model) {
  PdmRptWriteCards({str::kRptViewCard, PdmRptGetSettings().view},
                   PdmRptObjects<DictView>(model, PdmRptGetSelections(model).views),
                   PdmRptViewCard);
}

void PdmRptTablespaceCards(ModelRecord& model) {
  PdmRptWriteCards({str::kRptTablespaceCard, PdmRptGetSettings().tablespace},
                   PdmRptObjects<DictTablespace>(model, PdmRptGetSelections(model).tablespaces),
                   WriteOptionSetCard);
}

void PdmRptStorageCards(ModelRecord& model) {
  PdmRptWriteCards({str::kRptStorageCard, PdmRptGetSettings().storage},
                   PdmRptObjects<DictStorage>(model, PdmRptGetSelections(model).storages),
                   WriteOptionSetCard);
}
