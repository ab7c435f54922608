// The cards of domains and of columns, with the places where each is used.
#include <fmt/core.h>

#include <map>
#include <tuple>
#include <unordered_map>

#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "report/pdm/card.h"
#include "report/pdm/items.h"

namespace {

using Columns = std::vector<const DictColumn*>;

std::string TypeLine(const DictTypeFields& type) {
  // The type is padded to 8 characters: INT gets five more blanks before the gap and the length.
  // The whole is cut to kMaxLabelLength.
  return StrTruncate(fmt::format("{:<8}    {} : {:<8}    {} : {}", type.data_type,
                                 StrLoadRes(str::kRptLength), RptCountText(type.length),
                                 StrLoadRes(str::kRptPrecision), RptCountText(type.precision)),
                     kMaxLabelLength);
}

void WriteColumnsOfDomain(const Columns& users) {
  if (users.empty()) return;
  std::vector<RptColumn> columns = RptListingColumns(
      {}, {str::kRptColumnName, str::kRptColumnCode, str::kRptColumnCode}, RptPad::kBefore);
  // The table code is put in front of the listing's own columns, and the rows below must do the
  // same to stay in step.
  columns.insert(columns.begin(),
                 RptColumnOf(str::kRptTableCode, kMaxNameLength, 30, RptPad::kBefore));
  RptBlankLines(1);
  RptTableBegin(std::move(columns), {.count = 3});
  for (const DictColumn* column : users) {
    RptRow row = RptListingRow(*column, column->label);
    row.insert(row.begin(), column->Table().Code());
    RptTableAddRow(std::move(row));
  }
  RptTableEnd();
}

void PdmRptDomainCard(PdmRptCards& card, const DictDomain& domain, const Columns& users) {
  card.Open(domain.Name());
  card.BeginFields(domain);
  card.Field(str::kRptType, TypeLine(domain));
  card.EndFields();
  card.Rules(domain);
  if (card.options.checks) RptCheckParams(domain.checks);
  card.Attributes(domain);
  if (card.options.references) WriteColumnsOfDomain(users);
  card.Close(2);
}

void WriteTablesOf(const Columns& alike) {
  RptBlankLines(1);
  RptTableBegin(
      RptListingColumns({}, {str::kRptTableName, str::kRptTableCode, str::kRptTableCode}));
  // One row for the table of each column with this definition, the card's own column included.
  for (const DictColumn* column : alike) {
    RptTableAddRow(RptListingRow(column->Table(), column->Table().label));
  }
  RptTableEnd();
}

void PdmRptColumnCard(PdmRptCards& card, const DictColumn& column, const Columns& alike) {
  card.Open(column.Code());
  card.BeginFields(column);
  card.Field(str::kRptLabel, column.label);
  if (column.domain) card.Field(str::kRptDomain, column.domain->Code());
  card.Field(str::kRptType, TypeLine(column));
  card.EndFields();
  card.Rules(column);
  card.Description(column);
  card.Annotation(column);
  if (card.options.checks) RptCheckParams(column.checks);
  card.Attributes(column);
  if (card.options.references) WriteTablesOf(alike);
  card.Close();
}

using Definition = std::tuple<std::string_view, std::string_view, std::string_view,
                              std::string_view, const DictDomain*>;

Definition DefinitionOf(const DictColumn& column) {
  // These are views and an address, so the columns must stay unchanged as long as a map holds
  // them. Columns without a domain share the null address and can still be alike.
  return {column.Code(), column.Name(), column.data_type, column.label, column.domain.Get()};
}

}  // namespace

void PdmRptDomainCards(ModelRecord& model) {
  std::unordered_map<const DictDomain*, Columns> users;
  for (const DictColumn* column : ModelListOfClass<DictColumn>(model)) {
    // One pass groups the columns for all the cards. Those without a domain gather under null,
    // which no card asks for.
    users[column->domain.Get()].push_back(column);
  }
  PdmRptWriteCards({str::kRptDomainCard, PdmRptGetSettings().domain},
                   PdmRptObjects<DictDomain>(model, PdmRptGetSelections(model).domains),
                   [&](PdmRptCards& card, const DictDomain& domain) {
                     // For a domain that no column uses this makes an empty list, and
                     // WriteColumnsOfDomain then writes nothing.
                     PdmRptDomainCard(card, domain, users[&domain]);
                   });
}

void PdmRptColumnCards(ModelRecord& model) {
  // Sorted by code whatever order the report has, and not narrowed to chosen objects as the
  // domains are.
  const PtrList<DictColumn> columns = ModelListOfClassSorted<DictColumn>(model, ObjText::kCode);
  std::map<Definition, Columns> by_definition;
  for (const DictColumn* column : columns) by_definition[DefinitionOf(*column)].push_back(column);
  PdmRptWriteCards({str::kRptColumnCard, PdmRptGetSettings().column}, columns,
                   [&](PdmRptCards& card, const DictColumn& column) {
                     const Columns& alike = by_definition[DefinitionOf(column)];
                     // Groups keep the sorted order, so the first column met writes the card and
                     // the others are passed over. An ID column defined alike in three tables
                     // gives one card with three table rows.
                     if (alike.front() == &column) PdmRptColumnCard(card, column, alike);
                   });
}
