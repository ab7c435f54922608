// Procedures, triggers and views, made of the source texts that a catalogue holds.
#include <algorithm>

#include "dbms/def/dbms_def.h"
#include "dbms/def/model_dbms.h"
#include "dbms/gen/script.h"
#include "dbms/rev/odbc_readers.h"
#include "foundation/text.h"
#include "pdm/rules/view_query.h"
#include "platform/encoding.h"

namespace {

// Only the first letter of the catalogue's event is compared, in upper case: "INSERT" gives
// InsertTrigger, while "insert" would match no item.
constexpr std::pair<char, std::string_view> kTriggerItems[] = {
    {'I', "InsertTrigger"}, {'U', "UpdateTrigger"}, {'D', "DeleteTrigger"}};

std::string CleanSource(std::string_view source) { return StrTrim(TextWithCrLf(source)); }

// The terminator goes on a line of its own after the source. The block terminator comes first, and
// the statement end stands in when the definition has none; if both are empty, the source ends
// without an extra line break.
std::string WithStatementEnd(const DbmsDef& def, std::string_view source) {
  const std::string end =
      def.block_terminator.empty() ? ScriptStatementEndText(def) : def.block_terminator;
  return CleanSource(source) + (end.empty() ? "" : kCrLf) + end;
}

// The source holds the name, so the naming conventions must not change the code.
void SetNameAsRead(DictObject& object, std::string_view name) {
  object.SetName(name);
  object.SetCode(name);
  // Must follow both setters, as it may change what they set: two routines of one name cannot both
  // keep it in the model.
  ModelMakeUnique(object, Unique::kCodeAndName);
}

// The tables of the run and their columns, under the names that the catalogue gives them.
QryNameLookup CatalogueNames(const RevRun& run) {
  // No owner is given, so a table of any schema can match. The pointer stays null until that table
  // has been read.
  const auto table = [&run](std::string_view name) -> DictTable* {
    const RevCatEntry* entry = RevCatFind(run, {.name = std::string(name)});
    return entry ? entry->table : nullptr;
  };
  const auto column = [&run](const DictTable& table, std::string_view name) -> DictColumn* {
    // The entry is found by the table's address, as the name in the model may differ from the one
    // in the catalogue.
    const auto entry = std::ranges::find(run.entries, &table, &RevCatEntry::table);
    return entry == run.entries.end() ? nullptr : RevFindColumn(run, *entry, name);
  };
  // A view's code is its name as the catalogue gives it.
  const auto view = [&run](std::string_view name) -> std::optional<std::string> {
    const RevCatEntry* entry = RevCatFind(run, {.name = std::string(name)});
    if (!entry || !RevIsView(*entry)) return std::nullopt;
    return entry->name;
  };
  const auto reserved = [&run](std::string_view word) { return DbmsIsReservedWord(run.def, word); };
  return {table, column, run.def.name_quote == '"', view, reserved};
}

}  // namespace

DictProcedure& RevMakeProcedure(RevRun& run, std::string_view name, RevRoutine kind,
                                std::string_view source) {
  DictProcedure& procedure = DictNewProcedure(run.model);
  SetNameAsRead(procedure, name);
  procedure.is_function = kind == RevRoutine::kFunction;
  procedure.text = WithStatementEnd(run.def, source);
  if (procedure.is_function) {
    RevLogObject(run, str::kRevReadFunction, "FUNC", name);
  } else {
    RevLogObject(run, str::kRevReadProcedure, "PROC", name);
  }
  RevCountStep(run);
  return procedure;
}

// Needs the tables to have been read, since the trigger is attached to its entry's table. Only
// tables of the connection's owner are considered.
void RevMakeTrigger(RevRun& run, std::string_view name, std::string table, std::string_view event,
                    std::string_view source) {
  const RevCatEntry* entry = RevCatFind(run, {.owner = run.conn.owner, .name = std::move(table)});
  for (const auto& [letter, item] : kTriggerItems) {
    if (!entry || !event.starts_with(letter)) continue;
    TrgAddTableTrigger(ModelTrgStore(run.model), item, name, WithStatementEnd(run.def, source),
                       *entry->table, /*always=*/true);
    RevLogObject(run, str::kRevReadTrigger, "TRIG", name);
  }
  // Counted even when no table or event matched, so that the progress still reaches the expected
  // steps.
  RevCountStep(run);
}

DictView& RevMakeView(RevRun& run, std::string_view name, std::string_view source) {
  DictView& view = DictNewView(run.model);
  SetNameAsRead(view, name);
  SqlViewParse(view, CleanSource(source));
  // The order matters: the parse fills the query, whose names are then resolved against the
  // catalogue before the view's tables are brought in line with it.
  QryNameByCodes(view.query, CatalogueNames(run));
  QryViewSyncTables(view);
  RevLogObject(run, str::kRevReadView, "VIEW", name);
  RevCountStep(run);
  return view;
}
