// What Watcom's system tables hold beyond the driver's catalogue. Each source comes in one row.
#include "dbms/rev/odbc_readers.h"
#include "foundation/text.h"

namespace {

// Of procedures and views.
enum SourceColumn { kName = 1, kSource, kRemarks };

}  // namespace

void RevWatColumnDefaults(RevRun& run) {
  enum { kTable = 1, kColumn, kDefault };
  for (const OdbcRow& row :
       RevQuery(run, long_str::kWatDefaults, {run.conn.owner}, kDefaultErrors)) {
    if (DictColumn* column = RevFindColumn(run, row.Name(kTable), row.Name(kColumn))) {
      const std::string value = StrUnquote(StrTrim(row.Text(kDefault)));
      column->checks.default_value = StrTruncate(value, kMaxDefaultLength);
    }
  }
}

// These checks are a table's, for which a model has no place: nothing is made of the rows.
void RevWatChecks(RevRun& run) {
  RevQuery(run, long_str::kWatChecks, {run.conn.owner}, kRuleErrors);
}

void RevWatTriggers(RevRun& run) {
  enum { kTrigger = 1, kTable, kEvent, kText };
  for (const OdbcRow& row :
       RevQuery(run, long_str::kWatTriggers, {run.conn.owner}, kTriggerErrors)) {
    // C is an update of listed columns.
    const std::string event = row.Text(kEvent).starts_with('C') ? "U" : row.Text(kEvent);
    RevMakeTrigger(run, row.Text(kTrigger), row.Name(kTable), event, row.Text(kText));
  }
}

void RevWatProcedures(RevRun& run) {
  for (const OdbcRow& row :
       RevQuery(run, long_str::kWatProcedures, {run.conn.owner}, kProcedureErrors)) {
    RevMakeProcedure(run, row.Text(kName), RevRoutine::kProcedure, row.Text(kSource)).label =
        RevLabel(row.Text(kRemarks));
  }
}

void RevWatViews(RevRun& run) {
  for (const OdbcRow& row : RevQuery(run, long_str::kWatViews, {run.conn.owner}, kViewErrors)) {
    RevMakeView(run, row.Text(kName), row.Text(kSource)).label = RevLabel(row.Text(kRemarks));
  }
}
