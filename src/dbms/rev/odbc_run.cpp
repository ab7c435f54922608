/*
 * Holds what the catalogue readers share: running queries, finding tables and columns by the
 * server's names, making model objects and reporting progress. RevCatReadTables lists the tables,
 * and the lookups then work on the run's entries and their lower-case index, which RevReadAll
 * fills. RevAddColumn records each column under its full name in one list for all tables, where an
 * entry owns a contiguous block, and RevFindColumn searches that block. Errors pass through
 * RevOnError, which sets `run.aborted` when reading must stop; the loops here and in the readers
 * test that flag.
 */
#include "dbms/rev/odbc_run.h"

#include <algorithm>

#include "dbms/def/model_dbms.h"
#include "dbms/odbc/script_execute.h"
#include "dbms/rev/odbc_readers.h"
#include "dbms/rev/progress.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/naming.h"
#include "platform/encoding.h"
#include "platform/loop.h"
#include "ui/controls/status_bar.h"
#include "ui/messages_window.h"

namespace {

// Result columns count from 1. RevNameIn reads the qualifier, owner and name from columns 1 to 3.
enum TablesColumn { kQualifier = 1, kType = 4, kRemarks = 5 };

// Development tools keep their own catalogue in these.
constexpr std::string_view kToolTables[] = {"PBCATCOL", "PBCATEDT", "PBCATFMT", "PBCATVLD",
                                            "PBCATTBL"};

bool IsToolTable(std::string_view name) {
  return std::ranges::any_of(kToolTables, [&](auto tool) { return StrIEqual(tool, name); });
}

bool IsSqlite(const RevRun& run) { return run.dialect == DbmsDriverDialect::kSqlite; }

// True to go on. Without a server that would only make empty tables.
bool RevOnError(RevRun& run, StringId question) {
  TextVarSet("SQLSTAT", run.conn.error.state);
  // With the connection gone there is nothing to go on with, so the error is shown without a
  // question and the run ends.
  if (!OdbcIsAlive(run.conn)) {
    ScriptShowError(run.owner, run.conn);
    run.aborted = true;
  } else if (!ScriptAskOnError(run.owner, run.conn, question, run.ignore_all)) {
    run.aborted = true;
  }
  return !run.aborted;
}

// On one line, with '?' for the characters outside the code page.
std::string PlainName(std::string_view name) {
  return StrReplaceChars(TextFromUtf8(TextToUtf8(name)), "\t\r\n", ' ');
}

// Scripts do not quote a code, so a name must not bring into it what would change their statements.
std::string CodeOf(const DbmsDef& def, std::string_view name, bool as_it_is) {
  const std::string plain = StrTruncate(PlainName(name), kMaxNameLength);
  if (!as_it_is) return NameChkCopyCode(plain);
  if (def.add_quote) return plain;
  return StrReplaceChars(plain, def.illegal_chars, def.default_char);
}

// The text, numbered where one of the columns has it already.
std::string UniqueText(const PtrList<DictColumn>& columns, ObjText which, const std::string& text) {
  std::string unique = StrTruncate(text, kMaxNameLength);
  // Looks at `unique` by reference, so the loop tests each new candidate.
  const auto is_twin = [&](const DictColumn* other) { return other->Text(which) == unique; };
  for (int number = 2; std::ranges::any_of(columns, is_twin); ++number) {
    // Numbers the original text, not the last candidate, so that numbers do not pile up.
    unique = ObjNumberedText(text, number, kMaxNameLength);
  }
  return unique;
}

// A table is read whole before the next, so that its columns are at the end, where one more is
// added; if another's have come since, they are moved there.
void EntryColumnsAtEnd(std::vector<RevColumnName>& names, RevCatEntry& entry) {
  // An entry without columns goes on as well, to have its block start at the present end.
  if (entry.column_count != 0 && entry.first_column + entry.column_count == names.size()) return;
  const size_t first = names.size();
  // The copies come from the same block, which must not move under them.
  const size_t needed = first + entry.column_count + 1;
  // Leaves room for the column that RevAddColumn appends next, and at least doubles, so that many
  // small additions do not each move the whole list.
  if (needed > names.capacity()) names.reserve(std::max(needed, 2 * names.capacity()));
  for (size_t at = 0; at < entry.column_count; ++at) {
    names.push_back(names[entry.first_column + at]);
  }
  // With 15 names and a block of 3 at 10, the copies take 15 to 17 and the block now starts at 15.
  // The old places stay in the list, but no longer belong to this entry.
  entry.first_column = first;
}

}  // namespace

RevRun::RevRun(Window owner, OdbcConn& conn, ModelRecord& model)
    : owner(owner),
      conn(conn),
      model(model),
      def(ModelDbmsDef(model)),
      dialect(OdbcTraitsOf(conn).driver) {}

// The entries, their index and the column names go together, since the index points into the
// entries and these give positions in the column names. Objects already made in the model stay.
void RevForgetCatalogue(RevRun& run) {
  // Assigning an empty list would keep the room that each had.
  const auto release = [](auto& held) { std::remove_reference_t<decltype(held)>().swap(held); };
  release(run.entries);
  release(run.column_names);
  release(run.entries_by_name);
  release(run.domains);
  release(run.sqlite_statements);
  release(run.own_queries_asked);
  release(run.own_rows);
  release(run.entries_asked);
}

// `complete` tells a list read to its end from one cut short by an error, whose rows are still
// returned. After an abort the rows read so far are dropped.
RevRows RevReadRows(RevRun& run, OdbcStmt statement, const RevErrors& errors) {
  RevRows rows;
  if (!statement && !run.aborted) RevOnError(run, errors.select);
  bool failed_before = false;
  while (statement && !run.aborted) {
    OdbcRow row;
    const OdbcFetched fetched = OdbcFetch(statement, row);
    rows.complete = fetched == OdbcFetched::kEnd;
    if (rows.complete) break;
    // A failed fetch is tried again if the user goes on, unless the caller's errors end the read.
    // Once all errors are ignored, a second failure in a row stops it too, as nobody would be
    // asked and the loop might never end.
    if (fetched == OdbcFetched::kRow) {
      rows.push_back(std::move(row));
    } else if (!RevOnError(run, errors.fetch) || errors.fetch_ends_read ||
               (failed_before && run.ignore_all)) {
      break;
    }
    failed_before = fetched == OdbcFetched::kError;
    RevProgressPump();
  }
  // Inside a conditional expression `rows` would be copied without the explicit move.
  return run.aborted ? RevRows{} : std::move(rows);
}

RevRows RevQuery(RevRun& run, LongStringId query, const OdbcParams& params,
                 const RevErrors& errors) {
  return RevReadRows(run, OdbcPrepareExecute(run.conn, StrLoadLongRes(query), params), errors);
}

// No value means that the driver cannot list tables or that reading failed before the first row. A
// database without tables gives an empty catalogue instead.
std::optional<RevCatalogue> RevCatReadTables(RevRun& run) {
  if (!OdbcHas(run.conn, OdbcCatalogue::kTables)) return std::nullopt;
  const WaitCursor wait;
  StatusBarSetTextRes(StatusBarGetWindow(), str::kRevSelectingTables);
  const RevRows rows = RevReadRows(run, OdbcCatTables(run.conn), kTableErrors);
  StatusBarSetText(StatusBarGetWindow(), "");
  if (!rows.complete && rows.empty()) return std::nullopt;

  RevCatalogue catalogue;
  for (const OdbcRow& row : rows) {
    RevCatEntry entry{RevNameIn(row, kQualifier), row.Text(kType), row.Text(kRemarks)};
    if (entry.name.empty()) break;
    // These tables stay in the catalogue, but under a type that sets them apart from the user's
    // own.
    if (IsSqlite(run) && entry.name.starts_with("sqlite_")) entry.type = "SYSTEM TABLE";
    // Holding Ctrl while the list is built lets the tool tables through.
    if (!IsToolTable(entry.name) || KeyIsDown(Key::kCtrl)) catalogue.push_back(std::move(entry));
  }
  return catalogue;
}

// "Orders" and "ORDERS" share the key "orders", so each candidate is compared again by
// RevCatMatches. Gives null if none agrees.
RevCatEntry* RevCatFind(const RevRun& run, const OdbcTableName& name) {
  const auto [first, last] = run.entries_by_name.equal_range(StrLower(name.name));
  const auto found = std::find_if(
      first, last, [&](const auto& one) { return RevCatMatches(run, *one.second, name); });
  return found == last ? nullptr : found->second;
}

// An empty qualifier or owner agrees with any: owner "dbo" matches an empty one, but not "sales".
bool RevCatMatches(const RevRun& run, const RevCatEntry& entry, const OdbcTableName& name) {
  const auto agree = [](const std::string& a, const std::string& b) {
    return a.empty() || b.empty() || a == b;
  };
  // SQLite gives a name in the case in which a statement wrote it.
  return (IsSqlite(run) ? StrIEqual(entry.name, name.name) : entry.name == name.name) &&
         agree(entry.qualifier, name.qualifier) && agree(entry.owner, name.owner);
}

OdbcTableName RevNameIn(const OdbcRow& row, int first_column) {
  return {row.Name(first_column), row.Name(first_column + 1), row.Name(first_column + 2)};
}

// The span is valid only until the next RevAddColumn, which may move the list.
std::span<const RevColumnName> RevColumnsOf(const RevRun& run, const RevCatEntry& entry) {
  return std::span(run.column_names).subspan(entry.first_column, entry.column_count);
}

// An exact match wins. With "Id" and then "ID" in the table, "ID" finds the second by its exact
// name, while "id" gets the last that differs only in case, again "ID".
DictColumn* RevFindColumn(const RevRun& run, const RevCatEntry& entry, std::string_view name) {
  DictColumn* in_other_case = nullptr;
  for (const auto& [full_name, column] : RevColumnsOf(run, entry)) {
    if (full_name == name) return column;
    if (StrIEqual(full_name, name)) in_other_case = column;
  }
  return in_other_case;
}

// Looks under the connection's owner, though an entry without an owner matches too.
DictColumn* RevFindColumn(const RevRun& run, std::string table, std::string_view column) {
  const RevCatEntry* entry = RevCatFind(run, {.owner = run.conn.owner, .name = std::move(table)});
  return entry ? RevFindColumn(run, *entry, column) : nullptr;
}

std::string RevTableCode(const RevRun& run, std::string_view name) {
  const std::string stem = CodeOf(run.def, name, run.def.use_table_code);
  // With the name of another table for its code, an alter script would change that one.
  std::string code = stem;
  // The table's own name is in the index as well, so a code equal to it is accepted at once. If
  // "order item" gets the stem "order_item" and another table has that name, numbering starts at
  // 2.
  for (int number = 2; !StrIEqual(code, name) && run.entries_by_name.contains(StrLower(code));
       ++number) {
    code = ObjNumberedText(stem, number, kMaxNameLength);
  }
  return code;
}

void RevSetName(const RevRun& run, DictObject& object, std::string_view name) {
  object.SetName(RevAcceptedName(PlainName(name)));
  object.SetCode(RevTableCode(run, name));
  ModelMakeUnique(object, Unique::kCodeAndName);
}

DictTable& RevNewTable(const RevRun& run, std::string_view name) {
  DictTable& table =
      DictNewTable(run.model, {RevAcceptedName(PlainName(name)), RevTableCode(run, name)});
  ModelMakeUnique(table, Unique::kCodeAndName);
  // Comes after ModelMakeUnique, so that the name compared with the server's is the final one.
  RevMsgRenamed(RevWhere::kDatabase, table.Code(), name, table);
  return table;
}

DictColumn& RevAddColumn(RevRun& run, RevCatEntry& entry, const std::string& name) {
  // Taken before the new column exists, so that it is not its own twin.
  const PtrList<DictColumn> columns = ColumnsOf(*entry.table);
  DictColumn& column = DictNewColumn(
      *entry.table,
      {UniqueText(columns, ObjText::kName, RevAcceptedName(PlainName(name))),
       UniqueText(columns, ObjText::kCode, CodeOf(run.def, name, run.def.use_column_code))});
  EntryColumnsAtEnd(run.column_names, entry);
  // Keeps the name as the server gave it, since the model's name may be cut or numbered and later
  // catalogue rows could not be matched to it.
  run.column_names.emplace_back(name, &column);
  ++entry.column_count;
  RevMsgRenamed(RevWhere::kDatabase, entry.table->Code(), name, column);
  return column;
}

ObjNamedByCaller RevLeftUnnamed() { return ObjNamedByCaller(true); }

// A primary key takes no nulls, so the two flags are set together.
void RevMakePrimary(DictColumn& column) {
  column.primary = true;
  column.mandatory = true;
}

// Cuts before the blanks are normalized, so a label may end up shorter than the limit.
std::string RevLabel(std::string_view remarks) {
  return StrNormalizeBlanks(remarks.substr(0, kMaxLabelLength));
}

// RevReadAll must have set `steps_expected`, the divisor here. Whole numbers round down: 1 step of
// 3 shows 33.
void RevCountStep(RevRun& run) {
  ++run.steps_done;
  const int percent = run.tables_read > 0 ? run.steps_done * 100 / run.steps_expected : 0;
  RevProgressShow(run.tables_read, percent);
}

void RevLogHeading(const RevRun& run, StringId heading) {
  MsgWndAppendText(run.owner, "");
  MsgWndAppendString(run.owner, heading);
}

// Sets one variable of the line. A caller whose line has more sets them beforehand, as
// RevMakeReference does with PKTAB and FKTAB.
void RevLogObject(const RevRun& run, StringId line, std::string_view variable,
                  std::string_view name) {
  TextVarSet(variable, name);
  MsgWndAppendString(run.owner, line);
}
