// The items about the model as a whole: its title page, its card and the lists of its objects.
#include <algorithm>
#include <utility>

#include "foundation/text_vars.h"
#include "model/business_rules.h"
#include "report/items.h"
#include "report/pdm/items.h"
#include "report/pdm/parts.h"

namespace {

constexpr char kGap[] = "        ";

void WriteModelFields(const ModelRecord& model) {
  // A line of a text file has no room for two dates and the whole gap.
  const char* date_gap = RptGetOptions().mode == RptOutputMode::kText ? "   " : kGap;
  const std::pair<StringId, std::string> fields[] = {
      {str::kRptProjectName, model.project_name},
      {str::kRptProjectCode, model.project_code},
      {str::kRptDatabase, model.dbms_name},
      {str::kRptName, model.Name()},
      {str::kRptCode, model.Code()},
      {str::kRptLabel, model.label},
      {str::kRptAuthor, model.author + kGap + StrLoadRes(str::kRptVersion) + " : " + model.version},
      {str::kRptCreatedOn, DateStampText(model.creation_date) + date_gap +
                               StrLoadRes(str::kRptModifiedOn) + " : " +
                               DateStampText(model.modification_date)}};
  RptFieldsBegin({4, 18, 20});
  // With this break and the one after each field, an empty line lies above, between and below the
  // fields.
  RptLineBreak();
  for (const auto& [label, value] : fields) {
    RptFieldLine(label, value);
    RptLineBreak();
  }
  RptBlockEnd();
}

void WriteScript(StringId title, const std::string& script) {
  // The leading line end sets the script off from its title; an empty script gets no section at
  // all.
  if (!script.empty()) RptTextSection(title, "\n" + script);
}

void AddIndexRows(const DictTable& table) {
  std::string table_code = table.Code();
  for (const DictIndex* index : IndexesOf(table)) {
    // The exchange hands out the table's code once and leaves it empty, so when T1 has the indexes
    // I1 and I2, the second row shows I2 without T1.
    RptTableAddRow({std::exchange(table_code, ""), index->Code(), RptMark(index->primary),
                    RptMark(index->foreign), RptMark(index->unique), RptMark(index->cluster)});
  }
}

// The shared end of the lists that are one table. The table has to be ended before its item is
// closed.
void EndList() {
  RptTableEnd();
  RptItemClose();
}

}  // namespace

void PdmRptTitle() {
  RptItemOpen({}, RptInContents::kNo);
  RptWriteTitle(10, str::kRptPdmTitle);
  RptBlankLines(1);
  RptItemClose(0);
}

void PdmRptModelCard(ModelRecord& model) {
  RptItemOpen(str::kRptModelCard);
  WriteModelFields(model);
  RptOptionsSection(model.options);
  RptDescription(model);
  RptAnnotation(model);
  // Writes nothing when the model has no values of extended attributes, or when these are switched
  // off.
  RptExaValueCard(model);
  WriteScript(str::kRptBeginScript, model.begin_script);
  WriteScript(str::kRptEndScript, model.end_script);
  RptItemClose(0);
}

void PdmRptRuleList(ModelRecord& model) {
  RptItemOpen(str::kRptRuleList);
  std::vector<RptColumn> columns = RptRuleColumns();
  // This column and the mark pushed onto each row below have to stay in the same place, the last.
  columns.push_back(RptMarkColumn(str::kRptUsed));
  RptTableBegin(std::move(columns));
  for (const DictRule* rule : RptSorted<DictRule>(model)) {
    RptRow row = RptRuleRow(*rule);
    // A rule is marked as used when ObjectsOf finds at least one object for it.
    row.push_back(RptMark(!ObjectsOf(*rule).empty()));
    RptTableAddRow(std::move(row));
  }
  EndList();
}

void PdmRptDomainList(ModelRecord& model) {
  RptItemOpen(str::kRptDomainList);
  RptTableBegin({RptColumnOf(str::kRptName, kMaxNameLength, 30),
                 RptColumnOf(str::kRptCode, kMaxNameLength, 30),
                 RptColumnOf(str::kRptType, kMaxDataTypeLength, 15)});
  for (const DictDomain* domain : RptSorted<DictDomain>(model)) {
    RptTableAddRow({domain->Name(), domain->Code(), domain->data_type});
  }
  EndList();
}

void PdmRptColumnList(ModelRecord& model) {
  RptItemOpen(str::kRptColumnList);
  RptTableBegin({RptColumnOf(str::kRptColumnCode, kMaxNameLength, 28),
                 RptColumnOf(str::kRptType, kMaxDataTypeLength, 15),
                 RptColumnOf(str::kRptTableCode, kMaxNameLength, 30)},
                {.first = 2, .count = 1});
  for (const DictColumn* column : RptSorted<DictColumn>(model)) {
    RptTableAddRow({column->Code(), column->data_type, column->Table().Code()});
  }
  EndList();
}

void PdmRptTableList(ModelRecord& model) {
  RptItemOpen(str::kRptTableList);
  RptBlankLines(1);
  // Fetched once, since it is walked twice: to size the number column, then to write the rows.
  const PtrList<DictTable> tables = RptSortedOwn<DictTable>(model);
  int digits = 8;
  for (const DictTable* table : tables) {
    // The column has at least 8 characters and grows with the longest count: texts of 3, 8 and 11
    // characters give 11.
    digits = std::max(digits, static_cast<int>(RptCountText(table->row_count).size()));
  }
  RptTableBegin(RptListingColumns({RptColumnOf(str::kRptNumber, digits, digits)}));
  for (const DictTable* table : tables) {
    RptTableAddRow(RptListingRow(*table, table->label, {RptCountText(table->row_count)}));
  }
  EndList();
}

void PdmRptIndexList(ModelRecord& model) {
  RptItemOpen(str::kRptIndexList);
  RptBlankLines(1);
  RptTableBegin({RptColumnOf(str::kRptTableCode, kMaxNameLength, 30),
                 RptColumnOf(str::kRptIndexCode, kMaxNameLength, 30),
                 RptMarkColumn(str::kRptPrimary, RptPad::kBoth),
                 RptMarkColumn(str::kRptForeign, RptPad::kBoth),
                 RptMarkColumn(str::kRptUnique, RptPad::kBoth),
                 RptMarkColumn(str::kRptCluster, RptPad::kBoth)});
  bool first = true;
  for (const DictTable* table : RptSorted<DictTable>(model)) {
    // Tested before the gap, so a table passed over adds no empty row. Where A and C have
    // referrers and B has none, a single empty row is added between A and C.
    if (table->referrers.empty()) continue;
    if (!std::exchange(first, false)) RptTableAddEmptyRow();
    AddIndexRows(*table);
  }
  EndList();
}

void PdmRptViewList(ModelRecord& model) {
  RptItemOpen(str::kRptViewList);
  RptTableBegin(RptListingColumns({RptMarkColumn(str::kRptUpd), RptMarkColumn(str::kRptGen)}));
  for (const DictView* view : RptSorted<DictView>(model)) {
    // The two marks are in the order of the columns given above: updatable under kRptUpd, generate
    // under kRptGen.
    RptTableAddRow(
        RptListingRow(*view, view->label, {RptMark(view->updatable), RptMark(view->generate)}));
  }
  EndList();
}

void PdmRptAnnotationList(ModelRecord& model) {
  RptItemOpen(str::kRptAnnotationList);
  // The classes come in this fixed order and each is sorted by itself, so tables, references and
  // columns are not mixed.
  for (ObjClass class_id : {ObjClass::kTable, ObjClass::kReference, ObjClass::kColumn}) {
    PtrList<DictObject> objects = ModelListOfClass(model, class_id);
    ObjListSort(objects, RptSortText());
    // Here the annotations stand apart from the cards of their objects, so they are asked for with
    // the name.
    for (const DictObject* object : objects) RptAnnotation(*object, RptNamed::kYes);
  }
  RptItemClose(0);
}
