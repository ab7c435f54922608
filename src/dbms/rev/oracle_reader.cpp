// Oracle's data dictionary, which is read in place of the driver's catalogue.
#include <algorithm>

#include "dbms/def/dbms_traits.h"
#include "dbms/rev/odbc_readers.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "pdm/options/option_text.h"

namespace {

// Positions in the result, counted from 1 as ODBC does. The queries for version 6 and for later
// versions share them, so both must select their columns in this order.
enum ColumnsColumn {
  kColumnName = 1,
  kTypeName,
  kLength,
  kPrecision,
  kScale,
  kNullable,
  kDefault,
  kLowValue,
  kHighValue,
  kComment,
};

enum ReferencesColumn {
  kConstraint = 1,
  kOwner,
  kChildTable,
  kParentOwner,
  kParentConstraint,
  kDeleteRule,
};

constexpr RevErrors kCheckErrors{str::kRevSelectRules, str::kRevFetchRules};
constexpr RevErrors kTablespaceErrors{str::kRevSelectTablespaces, str::kRevFetchTablespaces};

bool IsVersion6(const RevRun& run) {
  return DbmsTraitsOf(run.def).catalogue == DbmsCatalogue::kOracle6;
}

// The precision wins over the length where it is not 0: NUMBER with precision 10 and scale 2 gives
// 10 and 2, while a VARCHAR2 of length 30 without a precision gives 30. The types listed here take
// no length from the catalogue, and FLOAT drops its precision too.
DataTypeParts TypeOf(const OdbcRow& row) {
  constexpr std::string_view kWithoutLength[] = {"NUMBER", "FLOAT", "LONG", "DATE", "LONG RAW"};
  const std::string name = row.Text(kTypeName);
  const int length = std::ranges::count(kWithoutLength, name) > 0 ? 0 : row.Long(kLength);
  const int precision = name == "FLOAT" ? 0 : row.Long(kPrecision);
  return {name, precision != 0 ? precision : length, row.Long(kScale)};
}

// Blanks go first, so that the quotes stand at the ends when they are taken off. The cut comes
// last and so counts the value without its quotes or outer blanks.
std::string ValueOf(const OdbcRow& row, int column, int max_length) {
  return StrTruncate(StrUnquote(StrTrim(row.Text(column))), max_length);
}

void RevOraColumns(RevRun& run, RevCatEntry& entry) {
  const LongStringId query = IsVersion6(run) ? long_str::kOra6Columns : long_str::kOraColumns;
  for (const OdbcRow& row : RevQuery(run, query, {entry.owner, entry.name}, kColumnErrors)) {
    if (row.Name(kColumnName).empty()) break;
    DictColumn& column = RevAddColumn(run, entry, row.Name(kColumnName));
    const DataTypeParts type = TypeOf(row);
    column.label = RevLabel(row.Text(kComment));
    // The cut shortens the written type; the length and precision below are taken from the parts
    // and are not touched by it.
    column.data_type = StrTruncate(DataTypeText(type), kMaxDataTypeLength);
    column.length = type.length;
    column.precision = type.precision;
    column.checks.default_value = ValueOf(row, kDefault, kMaxDefaultLength);
    column.checks.minimum = ValueOf(row, kLowValue, kMaxBoundLength);
    column.checks.maximum = ValueOf(row, kHighValue, kMaxBoundLength);
    column.mandatory = row.Text(kNullable) == "N";
  }
}

std::string RevOraTableRemarks(RevRun& run, const RevCatEntry& entry) {
  const RevRows rows =
      RevQuery(run, long_str::kOraTableComment, {entry.owner, entry.name}, kTableErrors);
  return rows.empty() ? "" : rows[0].Text(1);
}

OdbcStmt RevOraOpenPrimaryKeys(OdbcConn& conn, const OdbcTableName& table) {
  // Parameters are bound by position, so a value that the query needs in two places is passed
  // twice. Their number and order here must follow the markers in the resource text, as they must
  // in RevOraOpenStatistics.
  return OdbcPrepareExecute(conn, StrLoadLongRes(long_str::kOraPrimaryKey),
                            {table.owner, table.owner, table.name});
}

OdbcStmt RevOraOpenStatistics(OdbcConn& conn, const OdbcTableName& table) {
  return OdbcPrepareExecute(conn, StrLoadLongRes(long_str::kOraIndexes),
                            {table.owner, table.name, table.name, table.owner, table.owner});
}

const RevCatEntry* ChildOf(const RevRun& run, const OdbcRow& constraint) {
  return RevCatFind(run, {.owner = constraint.Name(kOwner), .name = constraint.Name(kChildTable)});
}

// Those whose child is to be read.
RevRows ReferentialConstraints(RevRun& run) {
  // The count and the reading both come through here, so that the steps announced by
  // RevOraCountReferences are filtered in the same way as those that RevOraReferences makes.
  const LongStringId query = IsVersion6(run) ? long_str::kOra6References : long_str::kOraReferences;
  RevRows rows = RevQuery(run, query, {}, kForeignKeyErrors);
  std::erase_if(rows, [&](const OdbcRow& row) { return !ChildOf(run, row); });
  return rows;
}

struct ConstraintColumns {
  RevCatEntry* entry = nullptr;  // null when the table was not read
  PtrList<DictColumn> columns;
};

// Collects the columns in the order of the rows, so the query decides the order in which a key's
// columns reach RevMakeReference. The rows of one constraint name one table, hence `entry` is
// simply set again by each of them.
ConstraintColumns RevOraConstraintColumns(RevRun& run, const std::string& owner,
                                          const std::string& constraint) {
  enum { kTable = 1, kColumn };
  ConstraintColumns found;
  for (const OdbcRow& row :
       RevQuery(run, long_str::kOraConstraintColumns, {owner, constraint}, kForeignKeyErrors)) {
    found.entry = RevCatFind(run, {.owner = owner, .name = row.Name(kTable)});
    if (found.entry) found.columns.push_back(RevFindColumn(run, *found.entry, row.Name(kColumn)));
  }
  return found;
}

void MakeReference(RevRun& run, const OdbcRow& row) {
  const auto parent =
      RevOraConstraintColumns(run, row.Name(kParentOwner), row.Name(kParentConstraint));
  const auto child = RevOraConstraintColumns(run, row.Name(kOwner), row.Name(kConstraint));
  // The filter in ReferentialConstraints looks at the child alone, so the parent may still be a
  // table that was not read. Such a constraint makes no reference, yet the caller counts it as a
  // step.
  if (!parent.entry || !child.entry) return;
  DictReference& reference = RevMakeReference(run, row.Name(kConstraint), *parent.entry,
                                              parent.columns, *child.entry, child.columns);
  // Other rules leave the reference with the delete rule that RevMakeReference gave it.
  if (row.Text(kDeleteRule) == "CASCADE") reference.delete_rule = RefRule::kCascade;
  if (row.Text(kDeleteRule) == "SET NULL") reference.delete_rule = RefRule::kSetNull;
}

}  // namespace

// The entries go by position. The last two have the same signature, so the compiler would not
// notice if they changed places.
const RevTableSource kRevOraSource{RevOraColumns, RevOraTableRemarks, RevOraOpenPrimaryKeys,
                                   RevOraOpenStatistics};

void RevOraChecks(RevRun& run) {
  enum { kTable = 1, kColumn, kCondition };
  const OdbcParams params{run.conn.owner, run.conn.owner};
  for (const OdbcRow& row : RevQuery(run, long_str::kOraChecks, params, kCheckErrors)) {
    DictColumn* column = RevFindColumn(run, row.Name(kTable), row.Name(kColumn));
    if (!column) continue;
    const std::string condition = row.Text(kCondition);
    // Oracle keeps NOT NULL as a check as well. "ID" IS NOT NULL loses its quotes and then equals
    // the column's name followed by IS NOT NULL, so it makes the column mandatory instead of being
    // parsed as a condition.
    if (StrReplaceAll(condition, "\"", "") == row.Text(kColumn) + " IS NOT NULL") {
      column->mandatory = true;
    } else {
      SqlCheckParse(column->checks, condition);
    }
  }
}

int RevOraCountReferences(RevRun& run) { return ListCount(ReferentialConstraints(run)); }

void RevOraReferences(RevRun& run) {
  for (const OdbcRow& row : ReferentialConstraints(run)) {
    MakeReference(run, row);
    // Tested before the step is counted, so that an aborted reference does not move the progress
    // on.
    if (run.aborted) return;
    RevCountStep(run);
  }
}

void RevOraTriggers(RevRun& run) {
  enum { kName = 1, kEvent, kTable, kDescription, kBody };
  for (const OdbcRow& row :
       RevQuery(run, long_str::kOraTriggers, {run.conn.owner}, kTriggerErrors)) {
    // Oracle's description holds what follows "create trigger" in the source: the name, the time,
    // the event and the table. Its blanks are normalized, and the body starts on a line of its
    // own.
    RevMakeTrigger(run, row.Text(kName), row.Name(kTable), row.Text(kEvent),
                   "create trigger " + StrNormalizeBlanks(row.Text(kDescription)) + kCrLf +
                       RevOraFormatText(row.Text(kBody)));
  }
}

// Each row is one line of source, and the line number starts again at 1 with the next routine. The
// query must therefore return the lines of a routine together and in order.
void RevOraProcedures(RevRun& run) {
  enum { kName = 1, kType, kLine, kText };
  if (run.conn.owner.empty()) return;
  const RevRows rows = RevQuery(run, long_str::kOraSource, {run.conn.owner}, kProcedureErrors);
  std::string source;
  for (auto row = rows.begin(); row != rows.end(); ++row) {
    source += row->Text(kText);
    const auto next = row + 1;
    // With line numbers 1, 2, 3, 1, 2 a routine is made after the third row and another after the
    // fifth. At the last row this holds only if the rows are complete; otherwise the routine may
    // be cut short, and it is left out.
    if (next == rows.end() ? !rows.complete : next->Long(kLine) != 1) continue;
    const bool is_function = StrIEqual(row->Text(kType), "FUNCTION");
    RevMakeProcedure(run, row->Text(kName),
                     is_function ? RevRoutine::kFunction : RevRoutine::kProcedure,
                     "create " + std::exchange(source, {}));
  }
}

void RevOraViews(RevRun& run) {
  enum { kName = 1, kText };
  for (const OdbcRow& row : RevQuery(run, long_str::kOraViews, {run.conn.owner}, kViewErrors)) {
    DictView& view = RevMakeView(run, row.Text(kName), RevOraFormatText(row.Text(kText)));
    RevSetName(run, view, row.Text(kName));
  }
}

void RevOraTablespaces(RevRun& run) {
  enum { kName = 1, kOptions, kStatus };
  for (const OdbcRow& row : RevQuery(run, long_str::kOraTablespaces, {}, kTablespaceErrors)) {
    // Tested before DictNewTablespace, which would already have put a new object in the model.
    if (row.Text(kStatus) == "INVALID") continue;
    DictTablespace& tablespace = DictNewTablespace(run.model);
    RevSetName(run, tablespace, row.Text(kName));
    tablespace.options = PhysOptNormalize(run.def.tablespace_options.definitions,
                                          row.Text(kOptions), PhysOptForce::kYes);
    // Comes after RevSetName, so that the log shows the name that the object really has in the
    // model.
    RevLogObject(run, str::kRevReadTablespace, "TABLESPACE", tablespace.Name());
  }
}
