// Which reader serves which DBMS, and the order of the reads.
#include "dbms/rev/odbc_readers.h"

#include "dbms/def/dbms_traits.h"
#include "dbms/rev/new_model.h"
#include "dbms/rev/progress.h"
#include "foundation/text.h"

namespace {

using Read = void (*)(RevRun&);

// Matches RevOdbcReferences, which counts one step for each entry, whether or not it has foreign
// keys.
int OneStepForEachTable(RevRun& run) { return ListCount(run.entries); }

// A null reader means that nothing of that kind is read from the DBMS, and RevReadAll passes over
// it. The members set here read tables and references through the driver, so a family names just
// what differs.
struct Readers {
  Read defaults = nullptr;
  Read rules = nullptr;
  Read user_types = nullptr;
  const RevTableSource* tables = &kRevOdbcSource;
  Read column_defaults = nullptr;
  Read checks = nullptr;
  // Has to give as many steps as `references` will count, or the percentage drifts. A result of 0
  // also skips the references.
  int (*reference_steps)(RevRun&) = OneStepForEachTable;
  Read references = RevOdbcReferences;
  Read triggers = nullptr;
  Read procedures = nullptr;
  Read views = nullptr;
  Read tablespaces = nullptr;
};

Readers SybaseReaders(Read user_types) {
  return {.defaults = RevSybDefaults,
          .rules = RevSybRules,
          .user_types = user_types,
          .column_defaults = RevSybColumnDefaults,
          .checks = RevSybColumnRules,
          .triggers = RevSybTriggers,
          .procedures = RevSybProcedures,
          .views = RevSybViews};
}

// The counting and the reading of references are replaced together, so that the steps expected
// still fit the steps done.
Readers OracleReaders(Read triggers, Read procedures) {
  return {.tables = &kRevOraSource,
          .checks = RevOraChecks,
          .reference_steps = RevOraCountReferences,
          .references = RevOraReferences,
          .triggers = triggers,
          .procedures = procedures,
          .views = RevOraViews,
          .tablespaces = RevOraTablespaces};
}

Readers ReadersOf(const DbmsDef& def) {
  switch (DbmsTraitsOf(def).catalogue) {
    case DbmsCatalogue::kOdbc:
      return {.checks = RevOdbcChecks};
    case DbmsCatalogue::kSybase:
      return SybaseReaders(RevSybUserTypes);
    case DbmsCatalogue::kSybase10:
      return SybaseReaders(RevSyb10UserTypes);
    case DbmsCatalogue::kOracle6:
      return OracleReaders(nullptr, nullptr);
    case DbmsCatalogue::kOracle7:
      return OracleReaders(RevOraTriggers, RevOraProcedures);
    case DbmsCatalogue::kWatcom:
      return {.column_defaults = RevWatColumnDefaults, .views = RevWatViews};
    case DbmsCatalogue::kWatcom4:
      return {.column_defaults = RevWatColumnDefaults,
              .checks = RevWatChecks,
              .triggers = RevWatTriggers,
              .procedures = RevWatProcedures,
              .views = RevWatViews};
  }
  // A catalogue without a case of its own gets the tables and references of the driver and nothing
  // more.
  return {};
}

}  // namespace

RevOdbcOptions RevOptAvailable(const RevRun& run) {
  const Readers readers = ReadersOf(run.def);
  // The driver's abilities count only where the tables come through it. With another source, such
  // as kRevOraSource, keys and indexes are on offer whatever the driver supports.
  const auto can_read = [&](OdbcCatalogue function) {
    return readers.tables != &kRevOdbcSource || OdbcHas(run.conn, function);
  };
  // Having a reader is enough for most kinds, but RevOdbcChecks serves several DBMSs, so
  // RevOdbcHasChecks decides about this connection.
  return {
      .indexes = can_read(OdbcCatalogue::kStatistics),
      .primary_keys = can_read(OdbcCatalogue::kPrimaryKeys),
      .foreign_keys = can_read(OdbcCatalogue::kForeignKeys),
      .physical_options = !run.def.sql_table_option.empty() || !run.def.sql_index_option.empty(),
      .checks = readers.checks == RevOdbcChecks ? RevOdbcHasChecks(run) : readers.checks != nullptr,
      .triggers = readers.triggers != nullptr,
      .procedures = readers.procedures != nullptr,
      .views = readers.views != nullptr};
}

// Only switches options off, so nothing is proposed that RevOptAvailable does not offer.
RevOdbcOptions RevOptDefaults(const RevRun& run) {
  RevOdbcOptions options = RevOptAvailable(run);
  options.triggers = options.procedures = options.views = false;
  if (DbmsTraitsOf(run.def).catalogue == DbmsCatalogue::kOracle6) {
    options.primary_keys = options.foreign_keys = options.checks = false;
  }
  return options;
}

bool RevReadAll(RevRun& run) {
  const Readers readers = ReadersOf(run.def);
  const RevOdbcOptions& options = run.options;
  // After an abort each later call falls through without a heading, so the calls below need no
  // tests of their own.
  const auto read = [&](bool wanted, Read reader, StringId heading = {}) {
    if (!wanted || !reader || run.aborted) return;
    if (heading != StringId{}) RevLogHeading(run, heading);
    reader(run);
  };
  // Comes before any reader, because RevCatFind and RevTableCode search this index. It points into
  // `run.entries`, which must not grow or be reordered from here on.
  for (RevCatEntry& entry : run.entries) run.entries_by_name.emplace(StrLower(entry.name), &entry);
  const bool has_tables = !run.entries.empty();
  const int reference_steps = has_tables && options.foreign_keys ? readers.reference_steps(run) : 0;
  // With 40 entries and the driver's references, 80 steps are expected, so 20 steps done show as
  // 25 percent.
  run.steps_expected = ListCount(run.entries) + reference_steps;

  read(has_tables, readers.defaults);
  read(has_tables && options.checks, readers.rules);
  read(true, readers.user_types, str::kRevReadingDomains);
  if (has_tables && !run.aborted) RevOdbcTables(run, *readers.tables);
  read(has_tables, readers.column_defaults);
  read(has_tables && options.checks, readers.checks);
  // Waits until all tables are read, since a foreign key may lead to an entry that comes later in
  // the list, and RevMakeReference needs the table of both ends.
  read(reference_steps > 0, readers.references, str::kRevReadingReferences);
  read(options.triggers, readers.triggers, str::kRevReadingTriggers);
  read(options.procedures, readers.procedures, str::kRevReadingProcedures);
  read(options.views, readers.views, str::kRevReadingViews);
  read(true, readers.tablespaces, str::kRevReadingTablespaces);
  if (!run.aborted) RevSqliteLeftOut(run);
  if (run.aborted) return false;

  if (ModelCountOfClass(run.model, ObjClass::kReference, 1) == 0) {
    RevPromoteUniqueIndexes(run.model);
  }
  // RevCountStep rounds down and shows 0 while no table is read, so the end is shown explicitly.
  RevProgressShow(run.tables_read, 100);
  return !run.aborted;
}
