/*
 * Runs imports from the bytes of an export to the finished model, and checks the model, the
 * placements, the message boxes and the lines of the Messages window. Most tests send a fixture,
 * or a copy changed by WithRows or Without, through Import, which sets up the editing rules and
 * captures the messages. Three tests build an ErxRun by hand: two of them run one step alone, and
 * one runs the whole import on a model that it can still look at after a failure. The test of
 * damaged exports calls ErxImportBytes itself, because one capture serves all its cases and the
 * window is cleared between them.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <random>

#include "cdm/erx/steps.h"
#include "foundation/text.h"
#include "pdm/rules/rules.h"
#include "support/files.h"
#include "support/large_export.h"
#include "support/messages.h"
#include "ui/messages_window.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

std::string Export(std::string_view name) {
  return ReadBytes(SourcePath("tests/cdm/erx/" + std::string(name)));
}

// "a\nb" becomes "a\r\nb". A text that already has CRLF would get a second CR, so callers pass
// rows with bare line feeds.
std::string Crlf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The export with the rows of one section replaced.
std::string WithRows(std::string bytes, std::string_view section, std::string_view rows) {
  // The section must be in the export, with its name right before the line end, so that a section
  // whose name merely begins the same way is not taken.
  const size_t head = bytes.find("CREATE TABLE " + std::string(section) + "\r\n");
  const size_t start = bytes.find("*/\r\n", head) + 4;
  const size_t end = bytes.find("\r\n\r\n", start - 2);
  // The range takes in the line end of the last old row but leaves the empty line's own CRLF,
  // which still has to end the section. The new rows must therefore finish with a line feed, or
  // the empty line is lost.
  return bytes.replace(start, end + 2 - start, Crlf(rows));
}

std::string Without(std::string bytes, std::string_view section) {
  // The heading is spoiled but the name, the declarations and the rows stay where they are, so the
  // import meets a section that it cannot find rather than a shorter file. The twelve characters
  // are "CREATE TABLE".
  const size_t head = bytes.find("CREATE TABLE " + std::string(section) + "\r\n");
  return bytes.replace(head, 12, "DROPPED");
}

// What one import left behind, copied out so that it outlives the capture of the messages. The
// result is empty when the import failed; boxes and lines are filled either way.
struct Imported {
  std::optional<ErxImported> result;
  std::vector<std::string> boxes;
  std::vector<std::string> lines;  // of the Messages window
};

// With the editing rules of the program, which give new objects the options of their DBMS.
Imported Import(std::string bytes) {
  PdmRulesInit();
  // The capture has to be there before the import begins, and ends with this function, which is
  // why its boxes and lines are copied before the return.
  CapturedMessages messages;
  Imported imported;
  imported.result = ErxImportBytes({}, std::move(bytes));
  imported.boxes = messages.TakeBoxes();
  imported.lines = messages.Lines();
  return imported;
}

// Gives one "CODE: options" text for each object of the class, in the order of the model's list.
// Options that begin with an indent keep it: "   default storage" of SHOP_DATA is expected as
// "SHOP_DATA:    default storage", with four blanks.
template <typename T>
std::vector<std::string> OptionsOf(const ModelRecord& model) {
  std::vector<std::string> options;
  for (const T* object : ModelListOfClass<T>(model)) {
    options.push_back(object->Code() + ": " + object->options);
  }
  return options;
}

TEST(ErxImport, ChoosesTheDefinitionAndThePhysicalObjectsOfEachTarget) {
  struct Case {
    std::string_view file;
    std::string_view def_file;
    std::vector<std::string> tablespaces;
    std::vector<std::string> storages;
  };
  // The two Oracle exports differ in the freelists line, which version 6 leaves out. The "<device>
  // master" of the segments comes with the editing rules that Import sets up; without them the
  // options of SHOPSEG stay empty.
  const Case cases[] = {
      {"oracle7.erx",
       "ORACLE7.DEF",
       {"SHOP_DATA:    default storage\r\n(\r\n   initial 20K\r\n   freelists 10\r\n)"},
       {}},
      {"oracle6.erx",
       "ORACLE6.DEF",
       {"SHOP_DATA:    default storage\r\n(\r\n   initial 20K\r\n)"},
       {}},
      {"sqlserver.erx", "SQLSERV.DEF", {}, {"SHOPSEG: <device> master"}},
      {"sybase.erx", "SYBASE.DEF", {}, {"SYBSEG: <device> master"}},
      {"db2.erx", "DB2.DEF", {}, {}},
  };
  for (const Case& c : cases) {
    const Imported imported = Import(Export(c.file));
    // ASSERT and not EXPECT, because the model is read through the result just below.
    ASSERT_TRUE(imported.result) << c.file;
    EXPECT_THAT(imported.boxes, IsEmpty()) << c.file;
    const ModelRecord& model = *imported.result->model;
    EXPECT_EQ(model.def_file, c.def_file);
    // Whole lists are compared, so an empty list in a case also checks that the target makes no
    // object of that class.
    EXPECT_EQ(OptionsOf<DictTablespace>(model), c.tablespaces) << c.file;
    EXPECT_EQ(OptionsOf<DictStorage>(model), c.storages) << c.file;
  }
}

TEST(ErxImport, AColumnWithoutDomainOrTypeTakesTheDefaultTypeOfTheDbmsAndSaysSo) {
  // Its attributes have no domain.
  const Imported imported = Import(Export("oracle7.erx"));
  ASSERT_TRUE(imported.result);
  const ModelRecord& model = *imported.result->model;
  std::vector<std::string> untyped;
  for (const DictColumn* column : ModelListOfClass<DictColumn>(model)) {
    EXPECT_NE(column->data_type, "") << column->Code();
    // The expected warning quotes the type that the column ended with. The test thus holds for
    // whatever default the definition file gives, as long as it is not empty and the message names
    // the same one.
    untyped.push_back("Warning\t: The Column \"" + column->Table().Code() + "." + column->Code() +
                      "\" has no data type, and has become " + column->data_type.str() + ".");
  }
  // Equality of the lists asks for one warning a column, in the order of the model's columns, and
  // for no other line in the window.
  EXPECT_EQ(imported.lines, untyped);
}

TEST(ErxImport, ChoosesTheDefinitionOfEveryTargetAndItsVersion) {
  struct Case {
    std::string_view options;
    std::string_view def_file;
    std::string_view target_code;
    int version;  // kept only for the targets that have versions
  };
  // The version picks the file for some targets: 174 with 6 gives ORACLE6.DEF and with 8
  // ORACLE7.DEF, while 174 without a version is kept as -1 and falls to ORACLE6.DEF. Target 173
  // drops its version 9 to 0. From 185 on the targets share the code TD_UN, so the definition file
  // alone tells them apart.
  const Case cases[] = {
      {"DO_TD 170", "DB2.DEF", "TD_DB", 0},
      {"DO_TD 172", "SQLSERV.DEF", "TD_SS", 0},
      {"DO_TD 173 DO_TV 9", "SYBASE.DEF", "TD_SY", 0},
      {"DO_TD 174 DO_TV 6", "ORACLE6.DEF", "TD_OR", 6},
      {"DO_TD 174", "ORACLE6.DEF", "TD_OR", -1},
      {"DO_TD 174 DO_TV 8", "ORACLE7.DEF", "TD_OR", 8},
      {"DO_TD 175", "INGRES6.DEF", "TD_IN", 0},
      {"DO_TD 176", "SQLBASE.DEF", "TD_SB", 0},
      {"DO_TD 177", "DBASE4.DEF", "TD_D4", 0},
      {"DO_TD 178", "ODBC.DEF", "TD_NW", 0},
      {"DO_TD 179", "INFORMIX.DEF", "TD_IX", 0},
      {"DO_TD 180", "FOXPRO.DEF", "TD_D3", 0},
      {"DO_TD 181", "FOXPRO.DEF", "TD_FP", 0},
      {"DO_TD 182", "CLIPPER.DEF", "TD_CL", 0},
      {"DO_TD 183", "RDB.DEF", "TD_RD", 0},
      {"DO_TD 185 DO_TV 3", "WATCOM.DEF", "TD_UN", 3},
      {"DO_TD 185 DO_TV 4", "WATCOM4.DEF", "TD_UN", 4},
      {"DO_TD 186 DO_TV 1", "ACCESS.DEF", "TD_UN", 1},
      {"DO_TD 186 DO_TV 2", "ACCESS20.DEF", "TD_UN", 2},
      {"DO_TD 187", "PARADOX.DEF", "TD_UN", 0},
      {"DO_TD 188", "PROGRESS.DEF", "TD_UN", 0},
      {"DO_TD 189", "AS400.DEF", "TD_UN", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    std::string rows;
    const std::vector<std::string> words = StrTokens(c.options, " ");
    // The words are taken in pairs of option and value: "DO_TD 174 DO_TV 6" makes the rows
    // 1,"DO_TD","174" and 1,"DO_TV","6".
    for (size_t i = 0; i + 1 < words.size(); i += 2) {
      rows += "1,\"" + words[i] + "\",\"" + words[i + 1] + "\"\n";
    }
    // DB2's export serves as the carrier for every target, since its diagram options are replaced
    // and no other step is run on it.
    const ErxFile file(WithRows(Export("db2.erx"), "DIAGRAM_OPTION", rows));
    std::unique_ptr<ModelRecord> model = DictNewPdmModel();
    ErxRun run({}, file, *model);
    // The step is called without the import around it, so the keywords are loaded here before it
    // runs.
    run.keywords = ErxKeywordsLoad().value();
    CapturedMessages messages;
    ASSERT_TRUE(ErxImportDiagramOptions(run));
    EXPECT_EQ(model->def_file, c.def_file);
    EXPECT_EQ(run.settings.target_code, c.target_code);
    EXPECT_EQ(run.settings.target_version, c.version);
  }
}

TEST(ErxImport, AnUnknownTargetOrAMissingSectionImportsNothing) {
  const std::string oracle = Export("oracle7.erx");
  const std::string failed = "An error occurred during the import";
  // A box is the general sentence, then, where a reason is given, a line break and the reason.
  const std::string not_export =
      failed + "\nthe file is not an export: it holds none of the sections of one";
  // The fixed seed makes the same 65536 bytes in every run, so a failure on the noise can be
  // repeated.
  std::mt19937 random(40);
  std::string noise(1 << 16, '\0');
  for (char& byte : noise) byte = static_cast<char>(random());
  // An unknown target, or a version without a target, gives the general sentence alone; the other
  // inputs add their reason. The boxes are compared whole, so an extra reason fails the test as a
  // lacking one does.
  const std::pair<std::string, std::string> bad[] = {
      {WithRows(oracle, "DIAGRAM_OPTION", "1,\"DO_TD\",\"171\"\n"), failed},
      {WithRows(oracle, "DIAGRAM_OPTION", "1,\"DO_TV\",\"7\"\n"), failed},
      {Without(oracle, "ERWIN_EAU"), failed + "\nthe export has no section ERWIN_EAU"},
      {Without(oracle, "COLOR"), failed + "\nthe export has no section COLOR"},
      {"This is not an export at all.\r\n", not_export},
      {"", not_export},
      {noise, not_export},
  };
  for (const auto& [bytes, box] : bad) {
    const Imported imported = Import(bytes);
    // Eighty bytes are enough to tell which input failed without printing a whole export.
    EXPECT_FALSE(imported.result) << bytes.substr(0, 80);
    EXPECT_THAT(imported.boxes, ElementsAre(box));
  }
  // Half an export breaks off wherever the middle of the fixture happens to be, so just the
  // beginning of the box is fixed and not the reason.
  EXPECT_THAT(Import(oracle.substr(0, oracle.size() / 2)).boxes, ElementsAre(StartsWith(failed)));
  // SUBJECT and DISPLAY alone may be missing.
  EXPECT_TRUE(Import(Without(Without(oracle, "SUBJECT"), "DISPLAY")).result);
}

// The bytes with the first `from` after `after` replaced.
std::string Edited(std::string bytes, std::string_view after, std::string_view from,
                   std::string_view to) {
  // If either text is not found the bytes come back unchanged: a missing `after` gives npos, and a
  // search from there finds nothing. Callers have to check that the edit took place.
  const size_t at = bytes.find(from, bytes.find(after));
  return at == bytes.npos ? bytes : bytes.replace(at, from.size(), to);
}

// A damaged export that would import as another model stops the import with the line and section
// of the damage; what the import passes over of an export is counted in the Messages window.
TEST(ErxImport, TellsWhatMakesAnExportImportAsAnotherModel) {
  const std::string rich = Export("rich.erx");
  const std::string eau = "CREATE TABLE ERWIN_EAU";
  const std::string entities = "CREATE TABLE ERWIN_ENTITY";
  const std::string symbols = "CREATE TABLE ERWIN_DIAG_VIEW_OBJ";
  const std::string product_symbol = "1,1,105,\"ET_IE\",";
  // The row carries its CRLF, so that writing it twice gives two complete lines.
  const std::string member = "1,5102,\"IT_IE\",2002,102,\"ET_DE\",\"ORDER_DATE\",1,0\r\n";
  // Builds the line that counts rows pointing at something absent. The count covers the section as
  // a whole, including rows that the untouched fixture already has.
  const auto names_nothing = [](std::string_view section, int count) {
    return fmt::format(
        "{}, rows passed over that named an object, a display or a text that the export does not "
        "have: {}",
        section, count);
  };
  struct Case {
    std::string_view how;
    std::string bytes;
    bool fails;
    std::string told;  // a line of the failure's box, or of the Messages window
  };
  // Damage that leaves a row short or shifts its values must fail; a surplus at the end of a row,
  // an unclosed quote or a dangling id is counted and the rest imported. ERWIN_EAU expects 2
  // because the untouched fixture already has one such row and the edit adds another. The line
  // numbers are those of the edited export, so adding or removing a line of rich.erx above one of
  // these sections moves them.
  const Case cases[] = {
      {"a field's declaration deleted", Edited(rich, eau, " ENTITY_TYPE VARCHAR(6),\r\n", ""), true,
       "Line 350, ERWIN_EAU: the row holds more values than the section declares"},
      {"the line that closes the declarations deleted",
       Edited(rich, entities, " OWNER_CODE CHAR(10)\r\n)\r\n", " OWNER_CODE CHAR(10)\r\n"), true,
       "ERWIN_ENTITY: the row holds more values"},
      {"a row with a value too few", Edited(rich, entities, ",\"ANN\"\r\n", "\r\n"), true,
       "Line 197, ERWIN_ENTITY: the row has fewer values than the section declares"},
      {"a row cut short", Edited(rich, eau, "1,1003,0,\"\",\"BIRTH_DATE\",101,", "1,1003,0,"), true,
       "ERWIN_EAU: the row has fewer values"},
      {"a row with a value too many", Edited(rich, entities, ",\"BOB\"\r\n", ",\"BOB\",7\r\n"),
       false,
       "ERWIN_ENTITY, rows that held more values than the section declares, the rest of each "
       "passed over: 1"},
      {"a value without its closing quote", Edited(rich, entities, "2,2,\"ANN\"", "2,2,\"ANN"),
       false,
       "ERWIN_ENTITY, values without their closing quote, each left empty with the rest of its "
       "row: 1"},
      {"an entity's id given twice", Edited(rich, entities, "\"PRODUCT\",103,", "\"PRODUCT\",102,"),
       false,
       "ERWIN_ENTITY, rows that gave the id of an earlier row, by which nothing finds them: 1"},
      {"an attribute's domain that is not there",
       Edited(rich, eau, "\"AT_NK\",\"\",2,9001", "\"AT_NK\",\"\",2,9999"), false,
       names_nothing("ERWIN_EAU", 2)},
      {"an attribute's entity that is not there",
       Edited(rich, eau, "\"NICK\",101,", "\"NICK\",109,"), false, names_nothing("ERWIN_EAU", 2)},
      {"a field's name with a wrong letter",
       Edited(rich, eau, " ENTITY_ID INTEGER,", " QNTITY_ID INTEGER,"), true,
       "Line 340, ERWIN_EAU: the field ENTITY_ID is missing"},
      {"the end mark of a section's fields lost",
       Edited(rich, "CREATE TABLE SUBJECT", ")\r\n*/\r\n", ")\r\n"), true,
       "Line 53, SUBJECT: the list of fields has no end and runs on into the next section"},
      {"a display's id given twice", Edited(rich, "CREATE TABLE DISPLAY", "1,1,2,0,", "1,1,1,0,"),
       true, "Line 79, DISPLAY: the id 1 is given twice"},
      {"a symbol's display that is not there",
       Edited(rich, symbols, product_symbol, "1,7,105,\"ET_IE\","), false,
       names_nothing("ERWIN_DIAG_VIEW_OBJ", 1)},
      {"a symbol's object that is not there",
       Edited(rich, symbols, product_symbol, "1,1,155,\"ET_IE\","), false,
       names_nothing("ERWIN_DIAG_VIEW_OBJ", 1)},
      {"a symbol of a type that the import does not know",
       Edited(rich, symbols, product_symbol, "1,1,105,\"ET_QE\","), false,
       "ERWIN_DIAG_VIEW_OBJ, rows passed over of a type that the import does not know: 1"},
      {"a rule whose text is not there",
       Edited(rich, "CREATE TABLE CS_VALIDATION_RULE", "\"QTY_CHECK\",0,3,", "\"QTY_CHECK\",0,93,"),
       false, names_nothing("CS_VALIDATION_RULE", 1)},
      {"an index member's order naming no member",
       Edited(rich, "CREATE TABLE IDX_MBR_PHYS_PV", "1,5102,", "1,5103,"), false,
       names_nothing("IDX_MBR_PHYS_PV", 1)},
      {"an index's name naming no index",
       Edited(rich, "CREATE TABLE INDEX_PHYSICAL_PV", "1,5102,\"IT_IE\",102,",
              "1,5103,\"IT_IE\",102,"),
       false, names_nothing("INDEX_PHYSICAL_PV", 1)},
      {"a row given twice", Edited(rich, "CREATE TABLE INDEX_MEMBER", member, member + member),
       false, "INDEX_MEMBER, rows passed over that repeated the row before them word for word: 1"},
  };
  PdmRulesInit();
  CapturedMessages messages;
  // The lines that count what was passed over, among the others of the import.
  const auto passed_over = [&messages] {
    std::vector<std::string> lines = messages.Lines();
    std::erase_if(lines, [](const std::string& line) {
      return line.find(", rows ") == line.npos && line.find(", values ") == line.npos;
    });
    return lines;
  };
  // The rows that the export names on purpose and that its import passes over.
  ASSERT_TRUE(ErxImportBytes({}, rich));
  // This is the ground level for the cases below: three counts that appear without any damage.
  EXPECT_THAT(passed_over(),
              ElementsAre(names_nothing("ERWIN_RELATIONSHIP", 1), names_nothing("ERWIN_EAU", 1),
                          names_nothing("INDEX_MEMBER", 1)));
  for (const Case& c : cases) {
    // Edited gives the export back unchanged when its search text is gone, for instance after a
    // change of the fixture. The case would then test nothing, so it stops here.
    ASSERT_NE(c.bytes, rich) << c.how;
    // The capture spans all the cases. Without clearing, a line left by an earlier case could
    // satisfy the check of a later one.
    MsgWndClear();
    const std::optional<ErxImported> imported = ErxImportBytes({}, c.bytes);
    const std::vector<std::string> boxes = messages.TakeBoxes();
    EXPECT_EQ(!imported, c.fails) << c.how;
    if (c.fails) {
      // There must be exactly one box, and it must hold both the general sentence and the reason
      // of the case.
      EXPECT_THAT(boxes, ElementsAre(AllOf(HasSubstr("An error occurred during the import"),
                                           HasSubstr(c.told))))
          << c.how;
    } else {
      EXPECT_THAT(boxes, IsEmpty()) << c.how;
      // Contains and not ElementsAre, since the counts of the undamaged fixture stand beside the
      // one that the case adds.
      EXPECT_THAT(passed_over(), Contains(c.told)) << c.how;
    }
  }
}

TEST(ErxImport, GivesEveryObjectItsOwnIdBackOnEitherPath) {
  const std::string bytes = Export("rich.erx");
  // The last section's declarations are not closed, so the run fails in its last step.
  const std::string cut = bytes.substr(0, bytes.find("CREATE TABLE ERWIN_DIAG_VIEW_OBJ") + 60);
  // The loop goes over addresses so that the expectation below can tell the whole export from the
  // cut one by comparing pointers.
  for (const std::string* text : {&bytes, &cut}) {
    const ErxFile file(*text);
    // The test owns the model and hands it to the run. ErxImportBytes gives no result on failure,
    // so the ids could not be looked at through it.
    std::unique_ptr<ModelRecord> model = DictNewPdmModel();
    ErxRun run({}, file, *model);
    run.keywords = ErxKeywordsLoad().value();
    EXPECT_EQ(ErxImportRun(run), text == &bytes);
    // With no objects the loop below would pass without checking anything.
    ASSERT_FALSE(ModelListAll(*model).empty());
    for (const DictObject* object : ModelListAll(*model)) {
      EXPECT_EQ(object->id, object->persistent_id) << object->Code();
    }
  }
}

TEST(ErxImport, TakesTheModelsPropertiesFromTheFirstDisplay) {
  const Imported imported = Import(Export("rich.erx"));
  ASSERT_TRUE(imported.result);
  const ModelRecord& model = *imported.result->model;
  EXPECT_EQ(model.Name(), "Shop Main");
  EXPECT_EQ(model.label, "Shop Main");
  EXPECT_EQ(model.author, "Ann Smith");
  EXPECT_EQ(model.creation_date, 851212800u);
  EXPECT_EQ(model.modification_date, 851299200u);
  EXPECT_EQ(model.description, "Orders are kept for ten years.");
  EXPECT_EQ(model.annotation, "A person or a firm");
  EXPECT_EQ(model.begin_script, "-- Shop schema, made from its ERwin export\r\n\r\n");
  EXPECT_EQ(model.end_script, "-- End of the shop schema\r\n\r\n");
  EXPECT_THAT(
      OptionsOf<DictTablespace>(model),
      ElementsAre("SHOP_DATA: datafile /u01/oradata/shop01.dbf\r\n   default storage\r\n(\r\n"
                  "   initial 64K\r\n)\r\n<online> offline",
                  "SHOP_INDEX:    default storage\r\n(\r\n   next 64K\r\n   freelists 40\r\n)"));
}

TEST(ErxImport, GivesALongTextToEveryObjectThatNamesIt) {
  const Imported imported = Import(Export("rich.erx"));
  ASSERT_TRUE(imported.result);
  const auto* orders = ModelFindByCode<DictTable>(*imported.result->model, "SHOP_ORDERS");
  ASSERT_NE(orders, nullptr);
  EXPECT_EQ(orders->description,
            "Everything that the shop sells goes out on an order; an order belongs to one customer "
            "and lists its lines.\r\nSee the \"terms\" of sale, in the C:\\SHOP folder.");
  // Both fields of the table name the same long text, and the second must get it as fully as the
  // first. The text has a line break, quotes and a backslash, which must stand in the model as
  // plain characters.
  EXPECT_EQ(orders->annotation, orders->description);
}

TEST(ErxImport, TakesALargeExportWhole) {
  const Imported imported = Import(LargeErwinExport(50));
  ASSERT_TRUE(imported.result);
  const ModelRecord& model = *imported.result->model;
  const PtrList<DictTable> tables = TablesOf(model);
  ASSERT_EQ(tables.size(), 50u);
  for (const DictTable* table : tables) {
    EXPECT_EQ(ColumnsOf(*table).size(), size_t{kLargeExportAttributes}) << table->Code();
    EXPECT_EQ(PrimaryKeyOf(*table).size(), 1u) << table->Code();
    // The root domains give every column its type, and the model no domain.
    for (const DictColumn* column : ColumnsOf(*table)) {
      EXPECT_EQ(column->data_type,
                column->primary || column->foreign ? "NUMBER(10)" : "VARCHAR2(40)")
          << column->Code();
    }
  }
  EXPECT_TRUE(DomainsOf(model).empty());
  const PtrList<DictReference> references = ReferencesOf(model);
  // One reference fewer than there are tables. The ASSERT also covers the next check, which needs
  // a last reference to exist.
  ASSERT_EQ(references.size(), 49u);
  EXPECT_EQ(JoinsOf(*references.back()).size(), 1u);
  // The 50 tables and 49 references add up to 99 placements, which leaves no room for a text or a
  // second symbol.
  EXPECT_EQ(imported.result->placements.size(), 50u + 49u);
}

TEST(ErxImport, JoinsOrCutsTheNamesOfSubjectAndDisplay) {
  struct Case {
    std::string subject;
    std::string display;
    std::string label;
    std::string name;
  };
  // In the first case 24 + 1 + 4 = 29 characters fit both fields. In the second the subject of 30
  // is cut to 16, in the label as well as the name, and the display stays whole. In the third the
  // label keeps all 24 + 1 + 15 = 40 characters, while the name cuts the display to four and has
  // 29.
  const Case cases[] = {
      {std::string(24, 'S'), "DDDD", std::string(24, 'S') + " DDDD",
       std::string(24, 'S') + " DDDD"},
      {std::string(30, 'S'), "DDDD", std::string(16, 'S') + " DDDD",
       std::string(16, 'S') + " DDDD"},
      {std::string(24, 'S'), std::string(15, 'D'),
       std::string(24, 'S') + " " + std::string(15, 'D'), std::string(24, 'S') + " DDDD"},
  };
  for (const Case& c : cases) {
    // Both sections are reduced to one row, so the fixture's own subjects and displays cannot
    // supply the names.
    std::string bytes =
        WithRows(Export("oracle7.erx"), "SUBJECT", "1,1,\"" + c.subject + "\",0,\"\",0,0\n");
    bytes = WithRows(bytes, "DISPLAY",
                     "1,1,1,0,\"" + c.display + "\",0,\"\",0,0,0,0,0,0,0,0,0,0,0,\"\",\"\"\n");
    const Imported imported = Import(bytes);
    ASSERT_TRUE(imported.result);
    EXPECT_EQ(imported.result->model->label, c.label);
    EXPECT_EQ(imported.result->model->Name(), c.name);
  }
}

TEST(ErxImport, PlacesTheTablesAndReferencesOfTheFirstDisplay) {
  const Imported imported = Import(Export("rich.erx"));
  ASSERT_TRUE(imported.result);
  std::vector<std::string> tables;
  std::vector<std::string> references;
  for (const ErxPlacement& placement : imported.result->placements) {
    // Placements of every kind share one list. A text matches neither test and is left out here.
    if (placement.kind == ErxPlacement::Kind::kTable) tables.push_back(placement.object->Code());
    if (placement.kind == ErxPlacement::Kind::kReference) {
      references.push_back(placement.object->Code() + (placement.parent_look ? " as parent" : ""));
    }
  }
  // PRODUCT is shown in the second display too, which is not taken.
  EXPECT_THAT(tables, ElementsAre("CUSTOMER", "SHOP_ORDERS", "PRODUCT", "ORDER_LINE", "EMPLOYEE",
                                  "PARTY", "PERSON", "COMPANY"));
  EXPECT_EQ(references.size(), 6u);
  EXPECT_EQ(references.at(0), "FK_CUST_ORDERS as parent");
  // The checks above do not stop the test, so the placements are reached with at(), which throws
  // on a list that is too short instead of reading past its end.
  const ErxPlacement& customer = imported.result->placements.at(0);
  EXPECT_EQ(customer.rect, (GeoRect{1700, -850, 5100, -2550}));
  EXPECT_TRUE(customer.shadow);
  EXPECT_EQ(customer.pen, Color{0xFF0000});
  EXPECT_EQ(customer.brush, Color{0x0000FF});
  EXPECT_EQ(customer.text_color, Color{0x008000});
  const ErxPlacement& orders = imported.result->placements.at(1);
  // The pen is optional: having none is something other than having a colour whose value is zero.
  EXPECT_EQ(orders.pen, std::nullopt);
  // The index counts placements of every kind and not references alone, so a placement added
  // before this one moves it.
  const ErxPlacement& holds = imported.result->placements.at(9);
  EXPECT_FALSE(holds.parent_look);
  EXPECT_EQ(holds.pen, Color{0xFF0000});
  EXPECT_EQ(holds.text_color, Color{0xFF0000});
}

TEST(ErxImport, PlacesTheTextsOfKnownBlocksWithTheirColourAndFont) {
  const Imported imported = Import(Export("rich.erx"));
  ASSERT_TRUE(imported.result);
  // The pointers lead into the placements of `imported`, which must stay alive and unchanged while
  // they are used.
  std::vector<const ErxPlacement*> texts;
  for (const ErxPlacement& placement : imported.result->placements) {
    if (placement.kind == ErxPlacement::Kind::kText) texts.push_back(&placement);
  }
  // Exactly one text is expected, and the ASSERT keeps the reads of texts[0] from an empty list.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "Orders are kept for ten years.");
  EXPECT_EQ(texts[0]->rect, (GeoRect{1700, -15300, 11900, -17000}));
  EXPECT_EQ(texts[0]->text_color, Color{0x008000});
  EXPECT_EQ(texts[0]->font, (FontSpec{"Times New Roman", 12, FontStyle::kItalic}));
}

TEST(ErxImport, ReadsFontsAtNinetySixPixelsPerInch) {
  struct Case {
    std::string_view row;
    FontSpec font;
  };
  // At 96 pixels and 72 points to the inch a height of 13 pixels is 13 * 72 / 96 = 9.75 points,
  // which is cut to 9 and not rounded to 10; 16 pixels are exactly 12. The minus sign of the
  // height does not reach the size. The second row has the weight 700 and three flags set, and
  // comes out with all four styles.
  const Case cases[] = {
      {"1,\"FT\",1,0,-13,0,0,0,400,0,0,0,0,0,0,0,0,\"Arial\",0", {"Arial", 9, FontStyle::kNormal}},
      {"1,\"FT\",1,0,-16,0,0,0,700,1,1,1,0,0,0,0,0,\"Arial\",0",
       {"Arial",
        12,
        {FontStyle::kBold, FontStyle::kItalic, FontStyle::kUnderline, FontStyle::kStrikeout}}},
  };
  for (const Case& c : cases) {
    const ErxFile file(WithRows(Export("oracle7.erx"), "FONT", std::string(c.row) + "\n"));
    std::unique_ptr<ModelRecord> model = DictNewPdmModel();
    ErxRun run({}, file, *model);
    // The fonts are read without loading the keywords first, unlike in the tests above that build
    // a run.
    ASSERT_TRUE(ErxImportFonts(run));
    // Both rows give the font the id 1. Find returns null for an id that was not read, so this has
    // to hold before the font is compared.
    ASSERT_NE(run.maps.fonts.Find(1), nullptr);
    EXPECT_EQ(*run.maps.fonts.Find(1), c.font) << c.row;
  }
}

}  // namespace
