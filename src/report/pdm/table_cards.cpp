// The cards of tables, with their columns, indexes and references.
#include <utility>

#include "foundation/switches.h"
#include "foundation/text_vars.h"
#include "model/classes.h"
#include "report/pdm/card.h"
#include "report/pdm/items.h"

namespace {

// Every title passed here heads a column of codes, so kMaxNameLength is the limit for them all and
// only the width differs.
RptColumn CodeColumn(StringId title, int width) {
  return RptColumnOf(title, kMaxNameLength, width, RptPad::kBefore);
}

// The source of the table is printed only while CfgRptTableSource() is on; the label and the row
// count do not depend on it.
void WriteFields(const PdmRptCards& card, const DictTable& table) {
  card.BeginFields(table);
  card.Field(str::kRptLabel, table.label);
  card.Field(str::kRptNumber, RptCountText(table.row_count));
  if (CfgRptTableSource()) card.Field(str::kRptSource, DictGetClassName(table.source_class));
  card.EndFields();
}

// A table without columns leaves neither the blank line nor a heading behind.
void WriteColumnList(const PtrList<DictColumn>& columns) {
  if (columns.empty()) return;
  RptBlankLines(1);
  RptTableBegin(
      RptListingColumns({RptColumnOf(str::kRptType, kMaxDataTypeLength, 15, RptPad::kBefore),
                         RptMarkColumn(str::kRptPrimary), RptMarkColumn(str::kRptMandatory)},
                        {.name = str::kRptColumnName, .first_code = str::kRptColumnCode}));
  for (const DictColumn* column : columns) {
    RptTableAddRow(
        RptListingRow(*column, column->label,
                      {column->data_type, RptMark(column->primary), RptMark(column->mandatory)}));
  }
  RptTableEnd();
}

// Goes through the columns once for each wanted section, not column by column. With rules and
// descriptions on, columns A and B come out as rules of A, rules of B, description of A,
// description of B.
void WriteColumns(const PdmRptCardOptions& options, const PtrList<DictColumn>& columns) {
  if (options.columns) WriteColumnList(columns);
  // The order here is the order in the report. The lambdas capture nothing, which lets them
  // convert to the plain function pointers of the array. Attribute values need `columns` as well
  // as `attributes`.
  const std::pair<bool, void (*)(const DictColumn&)> sections[] = {
      {options.column_rules, [](const DictColumn& c) { PdmRptObjectRules(c, RptNamed::kYes); }},
      {options.column_descriptions, [](const DictColumn& c) { RptDescription(c, RptNamed::kYes); }},
      {options.column_annotations, [](const DictColumn& c) { RptAnnotation(c, RptNamed::kYes); }},
      {options.checks, [](const DictColumn& c) { RptCheckParams(c.checks, &c); }},
      {options.attributes && options.columns, [](const DictColumn& c) { RptExaValueCard(c); }}};
  for (const auto& [wanted, write] : sections) {
    if (!wanted) continue;
    for (const DictColumn* column : columns) write(*column);
  }
}

// Writes one row for each column entry of the index. An index without entries adds no row, so its
// code does not show.
void AddIndexRows(const DictIndex& index) {
  RptRow head{index.Code(), RptMark(index.primary), RptMark(index.foreign), RptMark(index.unique),
              RptMark(index.cluster)};
  for (const DictIndexColumn* entry : IndexColumnsOf(index)) {
    // Only the first row carries the code and the four marks; the exchange leaves five empty cells
    // in `head` for the rows after it. An index on A and B gives {code, marks, A, ASC}, then {five
    // blanks, B, ASC}, so later columns stay under their headings.
    RptRow row = std::exchange(head, RptRow(head.size()));
    row.push_back(entry->Column().Code());
    row.push_back(entry->ascending ? "ASC" : "DESC");
    RptTableAddRow(std::move(row));
  }
}

void WriteIndexes(const PdmRptCards& card, const PtrList<DictIndex>& indexes) {
  if (indexes.empty()) return;
  RptBlankLines(1);
  RptTableBegin({CodeColumn(str::kRptIndexCode, 28), RptMarkColumn(str::kRptPrimary),
                 RptMarkColumn(str::kRptForeign), RptMarkColumn(str::kRptUnique),
                 RptMarkColumn(str::kRptCluster), CodeColumn(str::kRptColumnCode, 28),
                 RptColumnOf(str::kRptSort, 4, 4, RptPad::kNone)},
                {.count = 1});
  for (const DictIndex* index : indexes) {
    if (index != indexes.front()) RptTableAddEmptyRow();
    AddIndexRows(*index);
  }
  RptTableEnd();
  // The attributes come in a second pass after RptTableEnd, so that they do not break up the rows.
  for (const DictIndex* index : indexes) card.Attributes(*index);
}

enum class Toward { kParents, kChildren };

// The other table's key stands before this one's.
void WriteReferences(const PtrList<DictReference>& references, Toward toward) {
  const bool parents = toward == Toward::kParents;
  std::vector<RptColumn> columns{
      CodeColumn(parents ? str::kRptReferenceTo : str::kRptReferencedBy, 30),
      CodeColumn(str::kRptPrimaryKey, 30), CodeColumn(str::kRptForeignKey, 30)};
  // The cells of each row are swapped below in the same way, and the two swaps must stay together.
  // A parent holds the primary key, which stays first; a child holds the foreign key, which moves
  // first.
  if (!parents) std::swap(columns[1], columns[2]);
  // A direction without references leaves just this blank line, because RptTableEnd places no
  // table that has no rows.
  RptBlankLines(1);
  RptTableBegin(std::move(columns), {.count = 3});
  for (const DictReference* reference : references) {
    if (reference != references.front()) RptTableAddEmptyRow();
    std::string other = (parents ? reference->Parent() : reference->Child()).Code();
    for (const DictJoin* join : JoinsOf(*reference)) {
      // The other table is named in the first row only. A key of two columns gives {ORDERS, ID,
      // ORDER_ID}, then {blank, YEAR, ORDER_YEAR}; a reference without joins gives no row.
      RptRow row{std::exchange(other, ""), join->ParentColumn().Code(), join->ChildColumn().Code()};
      if (!parents) std::swap(row[1], row[2]);
      RptTableAddRow(std::move(row));
    }
  }
  RptTableEnd();
}

void PdmRptTableCard(PdmRptCards& card, const DictTable& table) {
  card.Open(table.Code());
  WriteFields(card, table);
  RptOptionsSection(table.options);
  card.Rules(table);
  card.Description(table);
  card.Annotation(table);
  card.Attributes(table);
  WriteColumns(card.options, ColumnsOf(table));
  if (card.options.indexes) WriteIndexes(card, IndexesOf(table));
  if (card.options.references && !ReferencesOf(table).empty()) {
    WriteReferences(ReferencesToParents(table), Toward::kParents);
    WriteReferences(ReferencesToChildren(table), Toward::kChildren);
  }
  card.Close();
}

}  // namespace

// A selection that exists but holds nothing still counts as a choice: the test asks whether there
// is a list, not whether it has members.
void PdmRptTableCards(ModelRecord& model) {
  const PdmRptSelection& selection = PdmRptGetSelections(model).tables;
  PdmRptWriteCards(
      {str::kRptTableCard, PdmRptGetSettings().table},
      selection ? PdmRptObjects<DictTable>(model, selection) : RptSortedOwn<DictTable>(model),
      PdmRptTableCard);
}
