#include "bench/rows.h"

#include <fmt/core.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "cdm/file.h"
#include "cdm/objects.h"
#include "cdm/window.h"
#include "dbms/odbc/statement.h"
#include "diagram/builtin.h"
#include "diagram/editor/editor.h"
#include "diagram/editor/gestures.h"
#include "model/object_symbols.h"
#include "pdm/window/editor.h"
#include "platform/encoding.h"
#include "res/dbms/def/dbms_choice.h"
#include "res/dbms/rev/command.h"
#include "res/report/pdm_dialogs.h"
#include "support/large_export.h"
#include "support/model_builder.h"
#include "support/servers.h"
#include "ui/frame.h"
#include "ui/messages_window.h"

namespace {

constexpr int kSteps = 20;

bool Holds(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

std::string InOneTransaction(const Workload& workload) {
  return "begin;\n" + ReadBytes(workload.script) + "commit;\n";
}

void ExpectAllTables(const Trial& t) {
  t.Expect(t.TableCount() == t.workload.tables, "all tables");
}

// A block at a time, so that the program's peak of memory is not the benchmark's.
bool FileHolds(const std::string& path, std::string_view part) {
  std::FILE* file = std::fopen(PathToNative(path).c_str(), "rb");
  if (!file) return false;
  std::string window;
  std::vector<char> block(1 << 20);
  bool found = false;
  while (!found) {
    const size_t count = std::fread(block.data(), 1, block.size(), file);
    if (count == 0) break;
    window.append(block.data(), count);
    found = Holds(window, part);
    window.erase(0, window.size() - std::min(window.size(), part.size()));
  }
  std::fclose(file);
  return found;
}

void ExpectLastTableIn(const Trial& t, std::string_view file) {
  const std::string& code = TablesOf(t.Model()).back()->Code();
  t.Expect(FileHolds(ScratchPath(file), code), "the last table in the output");
}

void ChooseDbms(Trial& t, std::string_view name) {
  t.app.Dialog().Control(id::target_dbms::kDbms).Choose(name);
  t.Time([&] { t.app.Dialog().Press("OK"); });
}

void TimeKeys(Trial& t, std::string_view keys) {
  t.Time([&] { t.app.Keys(keys); });
}

// ---- Files ----

void Open(Trial& t) {
  t.app.Start();
  t.app.Menu("File", "Open PDM");
  t.Time([&] { t.app.ChooseFile(t.workload.model); });
  ExpectAllTables(t);
}

void Save(Trial& t) {
  t.OpenModel();
  // A code that the file does not hold yet, so that only the save can have written it. Emptying
  // the file instead would make Save ask whether to write over another program's file.
  TablesOf(t.Model()).back()->SetCode("SAVED_BY_THE_BENCHMARK");
  TimeKeys(t, "Ctrl+S");
  ExpectLastTableIn(t, "large.pdm");
}

void Close(Trial& t) {
  t.OpenModel();
  TimeKeys(t, "Ctrl+F4");
  t.Expect(!MdiGetActive(), "an empty frame");
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

void PeakMemory(Trial& t) {
  t.OpenModel();
  ExpectAllTables(t);
  t.figure = PeakMegabytes();
}

// Every table is there already, and is merged with its like.
void Merge(Trial& t) {
  t.OpenModel();
  t.app.Menu("File", "Utilities", "Merge");
  t.Time([&] {
    t.app.ChooseFile(t.workload.model);
    while (t.app.HasDialog()) t.app.Dialog().Press("Yes To All");
    if (t.app.HasMessageBox()) t.app.TakeMessageBox("No");
  });
  ExpectAllTables(t);
}

// ---- Scripts and reports ----

void GenerateScript(Trial& t, const WindowDriver& dialog) {
  dialog.Control("Directory").Fill(ScratchPath(""));
  t.Time([&] { dialog.Press("Generate Script"); });
  t.Expect(Holds(t.app.TakeMessageBox("No"), "view the generated"), "a script");
}

void CheckAndGenerate(Trial& t) {
  t.OpenModel();
  TimeKeys(t, "F4");
  t.Expect(Holds(MsgWndGetText(), "Model correct"), "a correct model");
  t.Time([&] { t.app.Menu("Interface", "Generate Database"); });
  GenerateScript(t, t.app.Dialog());
  ExpectLastTableIn(t, "crebas.sql");
}

void GenerateTriggers(Trial& t) {
  t.OpenModel();
  t.Time([&] { t.app.Menu("Interface", "Generate Triggers and Procedures"); });
  GenerateScript(t, t.app.Dialog());
}

// Every tenth table has gained a column, the last among them.
void Alter(Trial& t) {
  t.OpenModel();
  t.app.Menu("Interface", "Archive Model").ChooseFile(ScratchPath("large.apm"));
  const auto tables = TablesOf(t.Model());
  for (int i = t.workload.tables - 1; i >= 0; i -= 10) {
    ModelBuilder(t.Model()).AddColumn(tables[i]->Code(), "ADDED integer");
  }
  t.Time([&] { t.app.Menu("Interface", "Modify Database"); });
  GenerateScript(t, t.app.Dialog());
  ExpectLastTableIn(t, "alter.sql");
}

// The report's usual contents are lists and table cards.
void Report(Trial& t) {
  t.OpenModel();
  t.Time([&] {
    t.app.Keys("Ctrl+E").Dialog().Press(id::pdm_report::kEdit);
    t.app.Dialog().Press("OK");
    t.app.ChooseFile(ScratchPath("report.rtf"));
  });
  t.Expect(Holds(t.app.TakeMessageBox(), "generated in the file"), "a report");
  ExpectLastTableIn(t, "report.rtf");
}

// ---- Reverse engineering ----

void BeginReverse(Trial& t, int source, std::string_view dbms = "SQLite") {
  t.app.Start();
  const WindowDriver options = t.app.Menu("File", "Reverse Engineering").Dialog();
  options.Control("Database Name").Choose(dbms);
  options.Press(source);
  options.Press("OK");
}

void ExpectPlacedTables(const Trial& t) {
  ExpectAllTables(t);
  t.Expect(ObjFindSymbol(*TablesOf(t.Model()).back(), t.Model()), "a diagram");
}

void ReverseScript(Trial& t) {
  BeginReverse(t, id::rev_options::kScript);
  t.Time([&] { t.app.ChooseFile(t.workload.script); });
  ExpectPlacedTables(t);
}

void ReverseScriptMemory(Trial& t) {
  ReverseScript(t);
  t.figure = PeakMegabytes();
}

constexpr int kInsertedMegabytes = 300;

// The workload's script followed by rows for its first table, a line of ten rows for each
// insert, as dumps write them. Written a line at a time, so that writing it takes no memory.
std::string WriteScriptWithRows(const Trial& t) {
  const std::string path = ScratchPath("with_rows.sql");
  std::FILE* file = std::fopen(PathToNative(path).c_str(), "wb");
  std::FILE* schema = std::fopen(PathToNative(t.workload.script).c_str(), "rb");
  t.Expect(file && schema, "a script to write");
  char block[1 << 16];
  while (const size_t count = std::fread(block, 1, sizeof block, schema)) {
    std::fwrite(block, 1, count, file);
  }
  std::fclose(schema);
  constexpr long kMost = long{kInsertedMegabytes} << 20;
  for (long row = 0, written = 0; written < kMost;) {
    std::string line = "insert into t00000 values ";
    for (int i = 0; i < 10; ++i, ++row) {
      line += fmt::format("{}({}, 'Row {} of O''Brien; with a semicolon', 12.50, '2024-01-02')",
                          i == 0 ? "" : ", ", row, row);
    }
    line += ";\n";
    written += static_cast<long>(std::fwrite(line.data(), 1, line.size(), file));
  }
  t.Expect(std::fclose(file) == 0, "a script with rows");
  return path;
}

// The rows are not read, and take no more memory than their script would without them.
void ReverseScriptWithRowsMemory(Trial& t) {
  const std::string path = WriteScriptWithRows(t);
  BeginReverse(t, id::rev_options::kScript);
  t.app.ChooseFile(path);
  ExpectPlacedTables(t);
  t.Expect(Holds(MsgWndGetText(), "not read"), "rows not read");
  t.figure = PeakMegabytes();
}

// An export of as many entities as the workload has tables, into a new model.
void ImportErwin(Trial& t) {
  const std::string path = WriteScratch("large.erx", LargeErwinExport(t.workload.tables));
  t.app.Start();
  t.app.Menu("File", "New PDM");
  t.app.Dialog().Control(id::target_dbms::kDbms).Choose("SQLite");
  t.app.Dialog().Press("OK");
  t.app.Menu("File", "Import ...");
  t.Time([&] { t.app.ChooseFile(path); });
  ExpectPlacedTables(t);
}

// ---- Conversions between conceptual and physical models ----

int EntityCount(const Trial& t);
int AttributeCount(const Trial& t);
void OpenConceptualModel(Trial& t);

// From the conceptual model, into a new window.
void GeneratePhysicalModel(Trial& t, bool timed) {
  t.app.Menu("Dictionary", "Generate Physical Model ...");
  // Opening converted its associations.
  if (t.app.HasMessageBox()) t.app.TakeMessageBox("No");
  const WindowDriver dialog = t.app.Dialog(" Generating Physical Data Model ");
  dialog.Control(id::generate_pdm::kDbms).Choose("SQLite");
  if (timed) {
    t.Time([&] { dialog.Press("OK"); });
  } else {
    dialog.Press("OK");
  }
  // The associations between neighbours are many to many.
  t.Expect(t.TableCount() == 2 * t.workload.tables - 1, "a table for each entity and association");
}

// Back from the physical model of the conceptual one, whose tables have as many columns of their
// own besides their foreign keys.
void GenerateCdm(Trial& t) {
  OpenConceptualModel(t);
  GeneratePhysicalModel(t, /*timed=*/false);
  t.Time([&] { t.app.Menu("Dictionary", "Generate Conceptual Data Model ..."); });
  t.Expect(EntityCount(t) == t.workload.tables, "an entity for each table");
  t.Expect(AttributeCount(t) == t.workload.tables * kConceptualAttributes, "all attributes");
}

void GeneratePdm(Trial& t) {
  OpenConceptualModel(t);
  GeneratePhysicalModel(t, /*timed=*/true);
}

// The DBMS's name as the definitions give it, and the owner of the workload's tables.
struct Source {
  Server server;
  const char* dbms;
  const char* owner;
};

constexpr Source kSqlite{Server::kSqlite, "SQLite", ""};
constexpr Source kPostgres{Server::kPostgres, "PostgreSQL", "public"};

// SQLite takes longer to make the database of a large workload than anything measured on it, as
// it searches its schema again for each table that it makes: over half an hour for 50,000 tables.
// The file is kept in the build's folder for the next run on the same workload.
//
// A PostgreSQL database in use has had its catalogues vacuumed and analysed. A new one gets that
// from the server's own vacuuming a minute or so after the schema is made, often in the middle of
// a timed run, whose catalogue queries then change their plans partway; it is settled here, so that
// the program and the bare calls meet it in the same state.
bool MakeDatabase(const Trial& t, const TestDatabase& database) {
  const std::string script = InOneTransaction(t.workload);
  if (database.server == Server::kPostgres) return database.Run(script + "vacuum analyze;\n");
  if (database.server != Server::kSqlite) return database.Run(script);
  namespace fs = std::filesystem;
  const fs::path kept =
      PathToNative(SourcePath(fmt::format("build/bench-databases/{}-{:016x}.sqlite",
                                          t.workload.tables, std::hash<std::string>{}(script))));
  std::error_code failed;
  if (fs::copy_file(kept, database.File(), fs::copy_options::overwrite_existing, failed)) {
    return true;
  }
  if (!database.Run(script)) return false;
  fs::create_directories(kept.parent_path(), failed);
  fs::copy_file(database.File(), kept, fs::copy_options::overwrite_existing, failed);
  return true;
}

void ReverseOdbc(Trial& t, const Source& source) {
  const TestDatabase database(source.server);
  t.Expect(MakeDatabase(t, database), "a database");
  BeginReverse(t, id::rev_options::kOdbc, source.dbms);
  t.app.Dialog().Control("Data Source Name").Choose(OdbcDataSourceText(database.Login().source));
  t.Time([&] {
    t.app.Dialog().Press("Connect");
    t.app.Dialog().Press("OK");
  });
  ExpectPlacedTables(t);
}

std::vector<OdbcRow> RowsOf(OdbcStmt statement) {
  std::vector<OdbcRow> rows;
  for (OdbcRow row; OdbcFetch(statement, row) == OdbcFetched::kRow;) rows.push_back(row);
  return rows;
}

void BareCatalogueCalls(Trial& t, const Source& source) {
  constexpr int kTableName = 3;
  const TestDatabase database(source.server);
  t.Expect(MakeDatabase(t, database), "a database");
  t.Time([&] {
    OdbcConn conn;
    t.Expect(OdbcConnect(conn, database.Login()), "a connection");
    for (const OdbcRow& table : RowsOf(OdbcCatTables(conn, {.owner = source.owner}))) {
      for (auto call :
           {OdbcCatColumns, OdbcCatStatistics, OdbcCatPrimaryKeys, OdbcCatForeignKeys}) {
        RowsOf(call(conn, {.owner = source.owner, .name = table.Name(kTableName)}));
      }
    }
  });
}

// ---- The memory of the roads of a large model ----

void PeakMemoryAfter(Trial& t, TrialBody road) {
  road(t);
  t.figure = PeakMegabytes();
}

// ---- Lists ----

void OpenList(Trial& t, const char* title) {
  t.OpenModel();
  t.app.Menu("Dictionary");
  t.Time([&] { t.app.Menu(title).Dialog(); });
}

void ListTables(Trial& t) { OpenList(t, "List of Tables"); }

void ListAndAccept(Trial& t, const char* title) {
  OpenList(t, title);
  t.Time([&] { t.app.Dialog().Press("OK"); });
  t.Expect(!t.app.HasDialog(), "a closed list");
}

// The list of all columns from which a table takes copies.
void ListAllColumns(Trial& t) {
  t.OpenModel();
  t.app.Menu("Dictionary", "List of Tables").Dialog().Press("Column");
  t.Time([&] {
    t.app.Dialog().Press("Add");
    t.app.Keys("End");
  });
}

// ---- The diagram ----

// At its true size. Returns a point on the table.
Point ShowMiddleTable(Trial& t) {
  t.OpenModel();
  const SymObject& symbol = *ObjFindSymbol(*TablesOf(t.Model())[t.workload.tables / 2], t.Model());
  t.app.Run([&] { ViewSetZoom(*t.Editor().view, kTrueSizeZoom, SymCenter(symbol)); });
  return DrawToDevice(GedContext(t.Editor()), SymCenter(symbol));
}

void GlobalView(Trial& t) {
  ShowMiddleTable(t);
  TimeKeys(t, "F8");
  const GeoRect bounds = GobjGroupBounds(GedDiagram(t.Editor()));
  t.Expect(GeoRectContains(DrawDisplayedRect(GedContext(t.Editor())), bounds), "the whole diagram");
}

void Scroll(Trial& t) {
  ShowMiddleTable(t);
  const GeoPoint before = t.Editor().view->center;
  for (int step = 0; step < kSteps; ++step) {
    t.Time([&] { t.Diagram().Wheel(step % 2 == 0 ? 1 : -1); }, kSteps);
  }
  t.Diagram().Wheel(1);
  t.Expect(t.Editor().view->center != before, "a scrolled view");
}

// The press and the release count as steps.
void DragFrom(Trial& t, Point from, int steps) {
  const Point to{from.x + 3 * kSteps, from.y + 2 * kSteps};
  t.Time(
      [&] {
        t.Diagram().Mouse(MouseAction::kDown, from);
        for (int step = 1; step <= kSteps; ++step) {
          t.Diagram().Mouse(MouseAction::kMove, {from.x + 3 * step, from.y + 2 * step});
        }
        t.Diagram().Mouse(MouseAction::kUp, to);
      },
      steps);
  t.Expect(GobjIsChanged(GedDiagram(t.Editor())), "a changed diagram");
}

void DragTable(Trial& t) { DragFrom(t, ShowMiddleTable(t), kSteps + 2); }

// From a free place above and to the left of the middle table to beyond its lower right corner.
void SelectByBand(Trial& t) {
  ShowMiddleTable(t);
  PdmEditor& editor = t.Editor();
  const SymObject& table = *ObjFindSymbol(*TablesOf(t.Model())[t.workload.tables / 2], t.Model());
  const Rect place = DrawToDevice(GedContext(editor), SymGetRect(table));
  const Point corner{place.left, place.top};
  const auto is_free = [&](Point pixel) {
    return !GedHitTest(editor, DrawToModel(GedContext(editor), pixel), WithHandles::kYes).symbol;
  };
  Point from = corner;
  for (int step = 0; step < 100 && !is_free(from); ++step) from = {from.x - 1, from.y - 1};
  t.Expect(is_free(from), "a free place");
  const Point to{place.right + 2, place.bottom + 2};
  t.Time(
      [&] {
        t.Diagram().Mouse(MouseAction::kDown, from);
        for (int step = 1; step <= kSteps; ++step) {
          t.Diagram().Mouse(MouseAction::kMove, {from.x + (to.x - from.x) * step / kSteps,
                                                 from.y + (to.y - from.y) * step / kSteps});
        }
        t.Diagram().Mouse(MouseAction::kUp, to);
      },
      kSteps + 2);
  t.Expect(table.Selected(), "a selected table");
}

// ---- The whole model at once ----

void SelectAll(Trial& t) {
  t.OpenModel();
  TimeKeys(t, "Ctrl+T");
}

void MoveAll(Trial& t) {
  const Point table = ShowMiddleTable(t);
  t.app.Keys("Ctrl+T");
  DragFrom(t, table, 1);
}

void GroupAll(Trial& t) {
  t.OpenModel();
  t.app.Keys("Ctrl+T");
  t.Time([&] { t.app.Menu("Arrange", "Group").Menu("Arrange", "Ungroup"); });
}

// The second deletion is made final by the next command.
void DeleteAll(Trial& t) {
  t.OpenModel();
  t.Time([&] { t.app.Keys("Ctrl+T, Del").TakeMessageBox("Yes"); });
  TimeKeys(t, "Ctrl+Z");
  ExpectAllTables(t);
  t.Time([&] { t.app.Keys("Ctrl+T, Del").TakeMessageBox("Yes"); });
  t.Time([&] { t.app.Menu("Options", "Add Title"); });
  t.Expect(t.TableCount() == 0, "no tables");
}

void DoubleAll(Trial& t, std::string_view keys) {
  t.OpenModel();
  t.app.Keys("Ctrl+T");
  TimeKeys(t, keys);
  t.Expect(t.TableCount() == 2 * t.workload.tables, "twice the tables");
}

void Rebuild(Trial& t, const char* item) {
  t.OpenModel();
  t.app.Menu("Dictionary", item);
  t.Time([&] { t.app.TakeMessageBox("Yes"); });
  if (t.app.HasMessageBox()) t.app.TakeMessageBox();
  t.Expect(ModelIsModified(t.Model()), "a changed model");
}

void ChangeDbms(Trial& t) {
  t.OpenModel();
  t.app.Menu("Interface", "Change Target Database").TakeMessageBox("Yes");
  ChooseDbms(t, "Oracle 7");
  t.Expect(Holds(t.app.TakeMessageBox(), "has been changed"), "another DBMS");
}

void SwitchDisplay(Trial& t) {
  t.OpenModel();
  t.Time([&] { t.app.Menu("Options", "Display", "Table Data Types"); });
}

// ---- Conceptual models ----

// An entity for each table, with 20 attributes of their own, each joined to the next by an
// association; no symbols, so that opening places them all.
std::string WriteConceptualModel(const Trial& t) {
  const std::unique_ptr<ModelRecord> model = CdmNewModel();
  CdmEntity* previous = nullptr;
  for (int i = 0; i < t.workload.tables; ++i) {
    CdmEntity& entity = CdmNewEntity(*model);
    for (int a = 0; a < kConceptualAttributes; ++a) {
      CdmDataItem& item = CdmNewDataItem(*model);
      item.data_type = "VA40";
      CdmNewEntityAttr(entity, item).identifier = a == 0;
    }
    if (previous) {
      CdmAssociation& association = CdmNewAssociation(*model);
      CdmNewLink(*previous, association);
      CdmNewLink(entity, association).relative = i % 2 == 0;
    }
    previous = &entity;
  }
  model->file_path = ScratchPath("large.mcd");
  t.Expect(CdmFileWrite({}, *model), "a conceptual model");
  return model->file_path;
}

CdmEditor* ConceptualEditor(const Trial& t) { return CdmWindowData(t.app.Document().window()); }

int EntityCount(const Trial& t) {
  const CdmEditor* editor = ConceptualEditor(t);
  return editor ? static_cast<int>(CdmEntitiesOf(*editor->model).size()) : 0;
}

int AttributeCount(const Trial& t) {
  const CdmEditor* editor = ConceptualEditor(t);
  return editor ? static_cast<int>(ModelListOfClass<CdmEntityAttr>(*editor->model).size()) : 0;
}

void OpenConceptualModel(Trial& t) {
  const std::string path = WriteConceptualModel(t);
  t.app.Start();
  t.app.Menu("File", "Open CDM").ChooseFile(path);
}

void OpenConceptual(Trial& t) {
  const std::string path = WriteConceptualModel(t);
  t.app.Start();
  t.app.Menu("File", "Open CDM");
  t.Time([&] { t.app.ChooseFile(path); });
  t.Expect(EntityCount(t) == t.workload.tables, "all entities");
}

void CheckConceptual(Trial& t) {
  OpenConceptualModel(t);
  TimeKeys(t, "F4");
  t.Expect(Holds(MsgWndGetText(), "has no error"), "a correct conceptual model");
}

constexpr double kOneStep = 1.0 / 40;

constexpr Row kRows[] = {
    {"open the model and paint it", Open, 1},
    {"save", Save, 0.5},
    {"check the model and generate its script", CheckAndGenerate, 1},
    {"reverse-engineer the script", ReverseScript, 0.3},
    {"reverse-engineer through ODBC", [](Trial& t) { ReverseOdbc(t, kSqlite); }, 2, Unit::kSeconds,
     [](Trial& t) { BareCatalogueCalls(t, kSqlite); }},
    {"reverse-engineer PostgreSQL through ODBC", [](Trial& t) { ReverseOdbc(t, kPostgres); }, 2,
     Unit::kSeconds, [](Trial& t) { BareCatalogueCalls(t, kPostgres); }, 1.5},
    {"import an ERwin export of 20 attributes an entity", ImportErwin, 0.3},
    {"compare with an archive, write the alter script", Alter, 2},
    {"generate a conceptual model of {attributes} attributes", GenerateCdm, 0.3},
    {"generate a physical model from a conceptual one of {attributes} attributes", GeneratePdm, 2},
    {"RTF report with lists and table cards", Report, 0.3},
    {"open a conceptual model of {attributes} attributes and place it", OpenConceptual, 1},
    {"check that conceptual model", CheckConceptual, 1},
    {"open List of Tables", ListTables, 0.5},
    {"Global View", GlobalView, 0.5},
    {"one step of scrolling", Scroll, kOneStep},
    {"one step of dragging", DragTable, kOneStep},
    {"one step of band selection", SelectByBand, kOneStep},
    {"peak memory with the model open", PeakMemory, 200, Unit::kMegabytes},
    {"peak memory reverse-engineering the script", ReverseScriptMemory, 200, Unit::kMegabytes},
    {"peak memory reverse-engineering the script and 300 MB of inserts after it",
     ReverseScriptWithRowsMemory, 200, Unit::kMegabytes},
    {"peak memory checking the model and generating its script",
     [](Trial& t) { PeakMemoryAfter(t, CheckAndGenerate); }, 200, Unit::kMegabytes},
    {"peak memory reverse-engineering through ODBC",
     [](Trial& t) { PeakMemoryAfter(t, [](Trial& t) { ReverseOdbc(t, kSqlite); }); }, 200,
     Unit::kMegabytes},
    {"peak memory comparing with an archive", [](Trial& t) { PeakMemoryAfter(t, Alter); }, 200,
     Unit::kMegabytes},

    {"close the model", Close},
    {"merge the model into itself", Merge},
    {"generate the triggers", GenerateTriggers},
    {"List of Tables, then OK", [](Trial& t) { ListAndAccept(t, "List of Tables"); }},
    {"List of Indexes, then OK", [](Trial& t) { ListAndAccept(t, "List of Indexes"); }},
    {"List of References, then OK", [](Trial& t) { ListAndAccept(t, "List of References"); }},
    {"list all columns, go to the last", ListAllColumns},
    {"select all", SelectAll},
    {"drag all, in 20 steps", MoveAll},
    {"group and ungroup all", GroupAll},
    {"delete all, undo, delete for good", DeleteAll},
    {"copy and paste all", [](Trial& t) { DoubleAll(t, "Ctrl+C, Ctrl+V"); }, 0.3},
    {"duplicate all", [](Trial& t) { DoubleAll(t, "Ctrl+U"); }},
    {"Rebuild References", [](Trial& t) { Rebuild(t, "Rebuild References"); }},
    {"Rebuild Indexes", [](Trial& t) { Rebuild(t, "Rebuild Indexes"); }},
    {"Change Target Database", ChangeDbms},
    {"hide the data types", SwitchDisplay},
};

}  // namespace

std::span<const Row> Rows() { return kRows; }

void Yardstick(Trial& t) {
  const std::string script = WriteScratch("yardstick.sql", InOneTransaction(t.workload));
  const std::string command = fmt::format("sqlite3 -bail :memory: <'{}'", PathToNative(script));
  t.Time([&] { t.Expect(std::system(command.c_str()) == 0, "sqlite3 to run the script"); });
}

void MakeModel(Trial& t) {
  ReverseScript(t);
  t.app.Dialog("Reverse Engineering a Database Creation Script").Press("OK");
  t.app.Menu("File", "Save As").ChooseFile(t.workload.model);
}
