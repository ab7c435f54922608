// A coverage-guided fuzzer of the program's readers, run by hand: tools/fuzz MODE [libFuzzer
// flags]. Each mode hands the input to one reader the way the program does, and plays or uses what
// came back, so that a fault shows under the sanitizers. docs/fuzzing.md tells how to run it.
#include <fmt/core.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cdm/check.h"
#include "cdm/erx/conceptual.h"
#include "cdm/erx/import.h"
#include "cdm/file.h"
#include "cdm/objects.h"
#include "cdm/placement.h"
#include "cdm/symbols.h"
#include "cdm/to_pdm.h"
#include "dbms/def/def_file.h"
#include "dbms/def/model_dbms.h"
#include "dbms/def/trigger_store.h"
#include "dbms/gen/gen_database.h"
#include "dbms/gen/gen_run.h"
#include "dbms/rev/new_model.h"
#include "dbms/rev/script_parser.h"
#include "dbms/trg/interpreter.h"
#include "diagram/container.h"
#include "diagram/group.h"
#include "foundation/draw/bitmap.h"
#include "foundation/draw/color.h"
#include "foundation/draw/dc.h"
#include "foundation/draw/draw_context.h"
#include "foundation/draw/metafile.h"
#include "foundation/file_name.h"
#include "foundation/file_stream.h"
#include "foundation/switches.h"
#include "model/exa_store.h"
#include "model/file/drawn_model.h"
#include "model/file/exa_file.h"
#include "model/file/hooks.h"
#include "model/file/merge.h"
#include "model/file/model_file.h"
#include "model/file/object_clipboard.h"
#include "model/file/regenerate.h"
#include "model/physical.h"
#include "pdm/options/option_table.h"
#include "pdm/options/option_text.h"
#include "pdm/query/sql/query_parser.h"
#include "pdm/query/sql/query_text.h"
#include "pdm/symbols/symbols.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "support/files.h"
#include "support/messages.h"
#include "support/shop_model.h"
#include "support/stage.h"
#include "tools/pb/pb_hooks.h"
#include "tools/pb/pb_lists.h"
#include "tools/sibling_settings.h"
#include "ui/controls/register.h"
#include "ui/messages_window.h"

namespace {

using Input = std::string_view;

// The readers that take a file are given one.
std::string AsFile(Input bytes, std::string_view name) { return WriteScratch(name, bytes); }

// The first byte chooses how the questions of a reader are answered; the rest is the input.
SeriesAnswer AnswerFor(uint8_t choice) {
  // Only the lowest bit counts, so a caller picks its bit by shifting. For a first byte of 2,
  // ReadModelFile answers no to all while opening (2 % 2 is 0) and yes to all while merging (2 >>
  // 1 is 1).
  return choice % 2 ? SeriesAnswer::kYesToAll : SeriesAnswer::kNoToAll;
}

// Its third bit builds the PowerBuilder extensions in, whose sections the reader then reads.
void ReadModelFile(Input bytes) {
  // An empty input has no choice byte, and indexing an empty view is undefined.
  if (bytes.empty()) return;
  // The switch is global and outlives the call, so it is set from every input, off as well as on.
  // Otherwise one input's setting would leak into the next and a fault could not be repeated from
  // its input alone.
  CfgSwitches().pb_extensions = bytes[0] & 4;
  CapturedMessages messages;
  const std::string path = AsFile(bytes.substr(1), "fuzz.pdm");
  DrawnModel target;
  messages.Answer(AnswerFor(bytes[0]));
  // A refused file is an ordinary outcome and ends only this step; the merges below still get the
  // same bytes.
  if (ModelFileOpen({}, target.model, path)) std::ignore = target.SaveCopy();
  DrawnModel merged;
  // The merges go into a model that already holds objects, not into an empty one. All three work
  // on this same model in turn, so the later ones also meet what the earlier ones left, even after
  // a failure.
  merged.FillWithEverything();
  messages.Answer(AnswerFor(bytes[0] >> 1));
  std::ignore = MergeFileRead({}, merged.model, path, PlaceAll::kYes);
  std::ignore = MergeRegeneratedFile({}, merged.model, path, Preserve::kGraphicsToo);
  std::ignore = ObjClipUnpack({}, merged.model, std::string(bytes.substr(1)));
  std::ignore = merged.Bytes();
}

// The third bit of the first byte reads the values too, as the sibling program's answer is read.
void ReadAttributeFile(Input bytes) {
  if (bytes.empty()) return;
  CapturedMessages messages;
  DrawnModel target;
  target.FillWithEverything();
  // Three bits of the first byte are used here: 1 for the answer, 2 for replacing without asking,
  // 4 for reading the values. The seed that starts with 6 thus answers no to all, replaces always
  // and reads values; the one that starts with 1 answers yes to all, asks, and leaves values
  // alone.
  messages.Answer(AnswerFor(bytes[0]));
  const auto replace = bytes[0] & 2 ? ExaReplace::kAlways : ExaReplace::kAsk;
  const auto values = bytes[0] & 4 ? ExaValues::kRead : ExaValues::kLeave;
  std::ignore = ExaLoadFile({}, *ExaStoreOf(target.model), AsFile(bytes.substr(1), "fuzz.exa"),
                            values, replace);
  std::ignore = target.Bytes();
}

// What the outside tools read from the sibling program's settings file, by section and key.
using SiblingValues = std::map<std::pair<std::string, std::string>, std::string>;

// Takes a snapshot of the settings under (section, key) pairs, so that two readings can be
// compared as a whole. Flags are kept as "yes" or "no" to fit the same map as the strings, and the
// home directory, which is read through its own function, gets an empty section name.
SiblingValues ReadSiblingValues() {
  SiblingValues values = {{{"", "Home"}, ToolGenSiblingHome()}};
  for (const char* section : {kToolSectionPowerBuilder, kToolSectionTeamWindows}) {
    for (const char* key :
         {"CatalogOwner", "PBLib", "DefaultLib", "RepositoryOwner", "WorkingDatabase"}) {
      values[{section, key}] = ToolGenProfileGetString(section, key);
    }
    for (const char* key : {"TblExport", "EdtExport", "AtrImport", "UsrImport", "LOVImport"}) {
      values[{section, key}] = ToolGenProfileGetFlag(section, key, true) ? "yes" : "no";
    }
  }
  return values;
}

// The sibling program writes the file. A value that the program writes into it reads back as
// written and changes nothing else.
void ReadSiblingSettings(Input bytes) {
  static const std::string path = FilePathJoin(SysSettingsDirectory(), "RAVAR.INI");
  // Aborting is how a failure reaches libFuzzer, which then keeps the input that caused it.
  if (!SysWriteFile(path, bytes)) std::abort();
  // The file was just replaced without going through the settings functions, so what they remember
  // from the previous input has to be dropped before reading.
  IniForgetAll();
  SiblingValues expected = ReadSiblingValues();
  const std::string value = ToolGenProfileGetString(kToolSectionPowerBuilder, "PBLib");
  if (value.find('\r') != value.npos) return;  // a line end cannot be kept in a value
  // A value from one section is written under a key of another. With PBLib=a.pbl, WorkingDatabase
  // must read back as a.pbl, while PBLib and all the other values in the snapshot stay as they
  // were.
  ToolGenProfileSetString(kToolSectionTeamWindows, "WorkingDatabase", value);
  expected[{kToolSectionTeamWindows, "WorkingDatabase"}] = value;
  // Forgetting again makes the comparison read the file itself and not the value just handed over.
  IniForgetAll();
  if (ReadSiblingValues() != expected) std::abort();
}

// The whole input is the definition, with no choice byte in front. A definition that can be read
// is then put to use: it replaces the model's own, and a small fixed script is parsed under it.
void ReadDefinitionFile(Input bytes) {
  CapturedMessages messages;
  auto model = DictNewPdmModel();
  std::optional<DbmsDef> def = DbmsDefRead({}, AsFile(bytes, "FUZZ.DEF"));
  if (!def) return;
  // The definition is moved into the model, so def must not be used after this line.
  ModelDbmsDef(*model) = std::move(*def);
  SqlParseScript(*model, "create table T (A integer not null, B varchar(10), primary key (A));");
}

// The first byte chooses the dialect whose script it is.
void ReadScript(Input bytes) {
  // The order matters: ScriptSeeds writes the index into this table as the first byte of a seed,
  // so its four names must stay the first four here, in the same order. Names added at the end do
  // not disturb existing inputs' seeds 0 to 3, but they do change the remainder for larger bytes.
  static constexpr const char* kDialects[] = {"SQLITE.DEF",  "POSTGRES.DEF", "MARIADB.DEF",
                                              "ORACLE7.DEF", "SYBASE.DEF",   "WATCOM.DEF"};
  if (bytes.empty()) return;
  CapturedMessages messages;
  auto model = DictNewPdmModel();
  // The cast keeps the index in range where char is signed: byte 0xFF counts as 255, and 255 % 6
  // is 3, which gives ORACLE7.DEF.
  UseDefinition(*model, kDialects[uint8_t(bytes[0]) % std::size(kDialects)]);
  SqlParseScript(*model, bytes.substr(1));
  RevPromoteUniqueIndexes(*model);
}

// Parses the input, builds the text again in both forms, and then parses the whole text that was
// built. The second round feeds the builder's own output to the parser, which random input would
// seldom resemble. The texts are not compared; only a crash or a sanitizer report counts.
void ReadSelect(Input bytes) {
  const QryBuf query = QryParseSql(bytes);
  const std::string whole = QryBuildSql(query, QrySqlText::kWhole);
  std::ignore = QryBuildSql(query, QrySqlText::kStatement);
  std::ignore = QryBuildSql(QryParseSql(whole), QrySqlText::kWhole);
}

// The input is the text of a template, expanded for the table LINE of a small fixed model that is
// built anew for each input.
void ExpandTemplate(Input bytes) {
  CapturedMessages messages;
  ModelBuilder m;
  UseDefinition(m.model, "POSTGRES.DEF");
  m.Table("ORDERS", {"NUM serial pk"});
  m.Table("LINE", {"NUM integer pk fk", "POS integer pk", "PRICE money", "NOTE text"});
  m.Reference("ORDERS", "LINE", {"NUM"}).mandatory = true;
  // LINE now refers to ORDERS and also to itself, with NUM joined to POS, so a template that walks
  // references meets a self-reference and a key column that is foreign too.
  m.Reference("LINE", "LINE", {"NUM=POS"});
  for (const auto unknown : {UnknownVars::kDrop, UnknownVars::kKeep}) {
    // Each pass gets its own script, so the output of the first is not in the way of the second.
    Script script{ModelDbmsDef(m.model), ModelGenOptions(m.model)};
    TrgExpandTemplate(script, m.model, &m.Table("LINE"), bytes, unknown);
    TrgInlineTemplate(script, bytes);
  }
}

// The input is the options that a DBMS offers, a line of "%%", then an object's option text.
void ReadOptions(Input bytes) {
  // Only the first separator splits. For "A\n%%\nB" it is found at 1, the definitions are "A", and
  // the text starts at 1 + 4, past the four characters of the separator. Without a separator the
  // whole input is definitions and the text is empty.
  const size_t split = bytes.find("\n%%\n");
  const Input definitions = bytes.substr(0, split);
  const Input text = split == bytes.npos ? Input() : bytes.substr(split + 4);
  PhysOptTable table = PhysOptLoadList(definitions);
  // Parsing stores the text's values in the table, and the next call builds text from that same
  // table, so the order matters.
  std::ignore = PhysOptParseText(table, text);
  std::ignore = PhysOptBuildText(table);
  for (const auto force : {PhysOptForce::kYes, PhysOptForce::kNo})
    std::ignore = PhysOptNormalize(definitions, text, force);
}

// Pictures and bitmaps are drawn on a canvas of this small size, whatever size they claim, which
// keeps each run short.
constexpr Size kCanvas{64, 48};

void PlayMetafile(Input bytes) {
  const PictMetafile picture = PictMetafileFromPlaceable(bytes);
  // The picture is empty when the bytes are not a readable metafile; everything below dereferences
  // it.
  if (!picture) return;
  const ImageCanvas image(kCanvas);
  PictPlayMetafile(DcOpenImage(image), *picture, Rect::At({}, kCanvas));
  // A picture that could be read is also written back, which runs the writer on data that came
  // from the input.
  std::ignore = PictMetafileToPlaceable(*picture);
}

// A conceptual model and its diagram, as a window has them.
struct DrawnCdm {
  // By the time this body runs, both members exist. It links them in both directions by plain
  // pointers, while the unique_ptr members keep the ownership.
  DrawnCdm() {
    CdmSymbolClassesRegister();
    model->diagram = diagram.get();
    diagram->model = model.get();
  }

  // Members are destroyed in reverse order, so the diagram goes first, while the model it points
  // to still exists.
  std::unique_ptr<ModelRecord> model = CdmNewModel();
  std::unique_ptr<GobjContainer> diagram = GobjContainerCreate();
};

// The first byte chooses whether warnings are reported too.
void ReadCdmFile(Input bytes) {
  if (bytes.empty()) return;
  // The check writes to the Messages window.
  static const bool registered = [] {
    // A static initialiser runs once per process, so the window classes are registered at the
    // first input and not again for the thousands that follow.
    CtlRegisterClasses();
    MsgTextRegisterClass();
    return true;
  }();
  static_cast<void>(registered);
  CapturedMessages messages;
  DrawnCdm target;
  if (!CdmFileRead({}, *target.model, AsFile(bytes.substr(1), "fuzz.mcd"))) return;
  // An odd first byte reports warnings as well, an even one hides them. The check comes before the
  // save, so the model is written in the state the check leaves it in.
  std::ignore =
      CdmCheckModel({}, *target.model, bytes[0] % 2 ? Warnings::kReport : Warnings::kHide);
  FileStream stream;
  CdmFileWriteStream(stream, *target.model);
}

// Draws the bitmap both stretched and centred, since the two fits place it differently on the
// canvas, then writes it back as a BMP.
void DrawBitmapFile(Input bytes) {
  const PictBitmap bitmap = PictBitmapFromBmp(bytes);
  if (!bitmap) return;
  const ImageCanvas image(kCanvas);
  for (const auto fit : {PictFit::kStretch, PictFit::kCenter})
    DcDrawBitmap(DcOpenImage(image), *bitmap, Rect::At({}, kCanvas), fit);
  std::ignore = PictBitmapToBmp(*bitmap);
}

void ImportErwinExport(Input bytes) {
  CapturedMessages messages;
  PdmSymRegisterClasses();
  std::optional<ErxImported> imported = ErxImportBytes({}, std::string(bytes));
  if (!imported) return;
  // The model stays owned by the imported value, which therefore has to outlive this reference and
  // the diagram declared below.
  ModelRecord& model = *imported->model;
  const std::unique_ptr<GobjContainer> diagram = GobjContainerCreate();
  model.diagram = diagram.get();
  diagram->model = &model;
  // Placing symbols needs the model and its diagram linked to each other, which the two lines
  // above do.
  ErxPlaceSymbols(model, imported->placements);
  FileStream stream;
  ModelFileWriteStream(stream, model);
  // The symbols are freed by hand while both the diagram and the model still exist.
  GobjGroupFreeMembers(*diagram);
}

// Into a conceptual model with a diagram, whose physical model is then generated, drawn with its
// synonyms and saved.
void ImportErwinExportIntoConceptual(Input bytes) {
  static const bool registered = [] {
    CtlRegisterClasses();
    MsgTextRegisterClass();
    PdmSymRegisterClasses();
    return true;
  }();
  static_cast<void>(registered);
  // Read once and copied into no input's reach: it is const and shared by all runs, so that an
  // input costs no extra file read. The dereference relies on the definition being readable.
  static const DbmsDef kSqlite = *DbmsDefRead({}, SourcePath("definitions/SQLITE.DEF"));
  CapturedMessages messages;
  DrawnCdm source;
  if (!ErxImportCdmBytes({}, std::string(bytes), *source.model)) return;
  std::unique_ptr<ModelRecord> pdm = DictNewPdmModel();
  const std::unique_ptr<GobjContainer> diagram = GobjContainerCreate();
  pdm->diagram = diagram.get();
  diagram->model = pdm.get();
  // The target gets its DBMS before the generation, which works for that DBMS.
  ModelSetDbmsDef(*pdm, kSqlite);
  if (CdmToPdmGenerate({}, *source.model, *pdm, {.preserve_synonyms = true})) {
    FileStream stream;
    ModelFileWriteStream(stream, *pdm);
  }
  // This stands outside the condition so that symbols are freed after a failed generation too.
  GobjGroupFreeMembers(*diagram);
}

// The same with the PowerBuilder extensions built in, which read the export's display formats, edit
// styles, client rules and column properties, and save the model's lists.
void ImportErwinExportForPowerBuilder(Input bytes) {
  static const bool turned = [] {
    // The switch is turned on before ToolsInit, which LLVMFuzzerInitialize has already called once
    // without this line. It stays on for the rest of the process, which is harmless to other modes
    // because a process runs just one.
    CfgSwitches().pb_extensions = true;
    ToolsInit();
    return true;
  }();
  std::ignore = turned;
  ImportErwinExport(bytes);
}

// ---- Seeds: inputs written by the program itself, for a corpus to start from ----

using Seeds = std::vector<std::string>;

// The exports that the import's tests read.
Seeds ErwinSeeds() {
  Seeds seeds;
  for (const char* name : {"oracle7.erx", "oracle6.erx", "sqlserver.erx", "sybase.erx", "db2.erx",
                           "rich.erx", "powerbuilder.erx"}) {
    seeds.push_back(ReadBytes(SourcePath(std::string("tests/cdm/erx/") + name)));
  }
  return seeds;
}

// The third seed carries the PowerBuilder lists, which only a build with their extensions writes.
Seeds ModelSeeds() {
  DrawnModel m;
  m.FillWithEverything();
  // The first bytes follow ReadModelFile: 1 answers yes while opening and no while merging, 0
  // answers no to both. The zero needs the length argument, since a plain "\0" literal would
  // convert to an empty string.
  Seeds seeds = {"\1" + m.Bytes(), std::string("\0", 1) + m.Bytes()};
  PbLists& lists = *PbListsOf(m.model);
  PbFormatNew(lists) = {{.name = "cf_CUSTOMER_NAME", .type = 80}, "!@@@", 12};
  PbValidationNew(lists) = {{.name = "positive", .type = 81}, "@col > 0", "Must be positive"};
  // The three rows share one name and type and differ in their sequence and text, so together they
  // make up one list.
  for (const auto& [sequence, edit] : {std::pair{1, "1"}, {2, "Yes"}, {3, "Y"}}) {
    PbEditStyle& row = PbEditStyleNew(lists);
    row.name = "yes_no";
    row.type = kPbEditDropDownList;
    row.sequence = sequence;
    row.edit = edit;
  }
  // The switch has to be on while the bytes are made, or the lists would be left out. The leading
  // 4 sets the bit that makes ReadModelFile turn it on as well, and afterwards it is put back.
  CfgSwitches().pb_extensions = true;
  seeds.push_back("\4" + m.Bytes());
  CfgSwitches().pb_extensions = false;
  return seeds;
}

// One seed gathers several forms of line: a quoted value with blanks at both ends, flags spelt
// "no" and "Yes", a comment, an empty line, a byte outside ASCII, and keys left out so that
// defaults apply.
Seeds SiblingSettingsSeeds() {
  return {
      "[Vormelband/MUV]\r\nHome=/opt/sibling/\r\n\r\n[PowerBuilder]\r\nCatalogOwner=dbo\r\n"
      "PBLib=\" my lib.pbl \"\r\nTblExport=no\r\n; note\r\n[TeamWindows]\r\n"
      "RepositoryOwner=sysadm\r\nWorkingDatabase=Entwicklung \xE9t\xE9\r\nLOVImport=Yes\r\n"};
}

Seeds CdmSeeds() {
  DrawnCdm m;
  ModelRecord& model = *m.model;
  CdmEntity& customer = CdmNewEntity(model);
  CdmEntity& order = CdmNewEntity(model);
  CdmDataItem& item = CdmNewDataItem(model);
  item.domain = &CdmNewDomain(model);
  CdmNewEntityAttr(customer, item).identifier = true;
  CdmNewEntityAttr(order, CdmNewDataItem(model));
  CdmAssociation& places = CdmNewAssociation(model);
  // The same data item serves as the customer's identifier and as an attribute of the association,
  // so the file holds an item that is used twice.
  CdmNewAssocAttr(places, item);
  CdmNewLink(customer, places).relative = true;
  CdmNewLink(order, places);
  CdmNewRelationship(order, customer);
  CdmInheritance& kinds = CdmNewInheritance(customer);
  CdmNewInheritanceLink(kinds, order);
  CdmRuleAddObject(customer, CdmNewRule(model));
  // Symbols are placed last, once all objects exist, so that none is left without one.
  CdmPlaceMissingSymbols(model);
  FileStream stream;
  CdmFileWriteStream(stream, model);
  std::string other = stream.bytes;
  // The second seed is the same file under the other format name. Only the first occurrence is
  // replaced, and it must be there: replace throws when given the npos of a failed find.
  other.replace(other.find(kCdmFormatName), std::string_view(kCdmFormatName).size(),
                kCdmOtherFormatName);
  return {"\1" + stream.bytes, std::string("\0", 1) + other};
}

// The second is a model file, whose values name the objects of the same model.
Seeds AttributeSeeds() {
  DrawnModel m;
  m.FillWithEverything();
  const std::string path = ScratchPath("seed.exa");
  if (!ExaWriteFile({}, *ExaStoreOf(m.model), path)) return {};
  return {"\1" + ReadBytes(path), "\6" + m.Bytes()};
}

Seeds DefinitionSeeds() {
  Seeds seeds;
  for (const char* name : {"SQLITE.DEF", "POSTGRES.DEF", "MARIADB.DEF", "ORACLE7.DEF"})
    seeds.push_back(ReadBytes(SourcePath(std::string("definitions/") + name)));
  return seeds;
}

Seeds ScriptSeeds() {
  Seeds seeds;
  for (const char* name : {"SQLITE.DEF", "POSTGRES.DEF", "MARIADB.DEF", "ORACLE7.DEF"}) {
    CapturedMessages messages;
    ModelBuilder shop;
    BuildShop(shop, name);
    GenRun run({}, shop.model);
    run.options.script_file = "script";
    if (!GenCreationScript(run)) continue;
    // The byte in front is the number of seeds so far, which is the dialect's index in ReadScript
    // as long as each script before it was generated: 0 for SQLITE.DEF, 1 for POSTGRES.DEF.
    seeds.push_back(char(seeds.size()) + run.script.bytes);
  }
  return seeds;
}

// The quoted text in the first query contains a double blank and the word "and", which must not be
// taken for a separator. The others bring in a union, a negation, a subquery as a column and a
// bracketed sum.
Seeds SelectSeeds() {
  return {
      "select O.NUM, sum(L.QTY * L.PRICE) TOTAL from ORDERS O, LINE L where O.NUM = L.NUM "
      "and L.NOTE like 'x  and %y%' group by O.NUM having count(*) > 1 order by 2 desc",
      "select A from T where A = B + 1 and not C = 1 union select D from U",
      "select (select max(X) from Y where Y.Z = T.A) M, 'a,b' from T where (A + B) > 3"};
}

Seeds TemplateSeeds() {
  CapturedMessages messages;
  auto model = DictNewPdmModel();
  UseDefinition(*model, "POSTGRES.DEF");
  Seeds seeds;
  for (const TrgItem& item : ModelDbmsDef(*model).triggers.items)
    if (item.def_text && !item.def_text->empty()) seeds.push_back(*item.def_text);
  return seeds;
}

Seeds OptionSeeds() {
  CapturedMessages messages;
  auto model = DictNewPdmModel();
  UseDefinition(*model, "POSTGRES.DEF");
  const DbmsDef& def = ModelDbmsDef(*model);
  Seeds seeds;
  for (const DbmsOptionTexts* texts :
       {&def.table_options, &def.index_options, &def.database_options, &def.tablespace_options}) {
    // The same separator that ReadOptions looks for joins the two halves, so the defaults become
    // the object's option text.
    seeds.push_back(texts->definitions + "\n%%\n" + texts->defaults);
  }
  return seeds;
}

Seeds MetafileSeeds() {
  // The number of colours has to match the size: 3 by 2 makes six.
  const PictBitmap bitmap = PictBitmapFromPixels({{3, 2}, {0xFF0000, 0, 0xFF, 0xFFFFFF, 0, 0}});
  // One picture records a pen, a hatched brush, lines, shapes, text and a bitmap, so that
  // mutations start from many kinds of record.
  const PictMetafile picture = DrawRecordMetafile({0, 0, 8000, 5000}, [&](DrawContext& context) {
    DrawSelectPen(context, PenGet(LineType{2}, 0x0000FF, 2));
    DrawLine(context, {0, 0}, {8000, 5000});
    DrawSelectBrush(context, BrushGet(FillType::kHatched, 0xFF0000, Hatch{3}));
    DrawRect(context, {500, 500, 3000, 2000});
    DrawEllipse(context, {3500, 500, 6000, 2000});
    const GeoPoint triangle[] = {{0, 3000}, {2000, 3000}, {1000, 4500}};
    DrawPolygon(context, triangle);
    DrawTextInRect(context, {3000, 3000, 8000, 4000}, "Customer", {});
    DrawBitmap(context, *bitmap, {6000, 3000, 8000, 5000}, PictFit::kStretch);
  });
  return {PictMetafileToPlaceable(*picture)};
}

Seeds BitmapSeeds() {
  const PictBitmap bitmap = PictBitmapFromPixels({{5, 3}, std::vector<Color>(15, 0x336699)});
  return {PictBitmapToBmp(*bitmap)};
}

struct Mode {
  std::function<void(Input)> read;
  std::function<Seeds()> seeds;
};

// The keys are the values that KELVA_FUZZ_MODE accepts. They are views of string literals, which
// end in a zero, and the usage message relies on that when it prints data() with %s.
const std::map<std::string_view, Mode> kModes = {
    {"model", {ReadModelFile, ModelSeeds}},
    {"mcd", {ReadCdmFile, CdmSeeds}},
    {"attributes", {ReadAttributeFile, AttributeSeeds}},
    {"definition", {ReadDefinitionFile, DefinitionSeeds}},
    {"script", {ReadScript, ScriptSeeds}},
    {"select", {ReadSelect, SelectSeeds}},
    {"template", {ExpandTemplate, TemplateSeeds}},
    {"options", {ReadOptions, OptionSeeds}},
    {"metafile", {PlayMetafile, MetafileSeeds}},
    {"bitmap", {DrawBitmapFile, BitmapSeeds}},
    {"erx", {ImportErwinExport, ErwinSeeds}},
    {"erx-pb", {ImportErwinExportForPowerBuilder, ErwinSeeds}},
    {"erx-cdm", {ImportErwinExportIntoConceptual, ErwinSeeds}},
    {"settings", {ReadSiblingSettings, SiblingSettingsSeeds}},
};

// Set once in LLVMFuzzerInitialize, before the first input, and only read after that.
const Mode* g_mode = nullptr;

void WriteSeeds(const Mode& mode, const char* directory) {
  int count = 0;
  for (const std::string& seed : mode.seeds()) {
    const std::string path = fmt::format("{}/seed{}", directory, ++count);
    if (!SysWriteFile(path, seed)) fprintf(stderr, "cannot write %s\n", path.c_str());
  }
  fprintf(stderr, "%d seeds in %s\n", count, directory);
}

}  // namespace

// libFuzzer calls this once before any input. The arguments are left alone, so its own flags still
// reach it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* name = getenv("KELVA_FUZZ_MODE");
  // An unset variable is looked up as an empty name, which is no mode, and so ends in the usage
  // message.
  const auto mode = kModes.find(name ? name : "");
  if (mode == kModes.end()) {
    fprintf(stderr, "KELVA_FUZZ_MODE is one of:");
    for (const auto& each : kModes) fprintf(stderr, " %s", each.first.data());
    fprintf(stderr, "\n");
    exit(2);
  }
  g_mode = &mode->second;
  MakeScratchDirectory();
  // Registered right after the directory is made, so the exits below clean up as well. An abort
  // does not run it.
  atexit(RemoveScratchDirectory);
  StageUseOffscreenDesktop();
  ToolsInit();
  // Stands in for the question about the DBMS and answers as if it had been accepted, since nobody
  // is there to reply.
  g_model_file_hooks.ask_dbms = [](Window, ModelRecord&) { return true; };
  if (const char* directory = getenv("KELVA_FUZZ_SEEDS")) {
    // Seeds are written only after the set-up above, which making them needs as much as reading
    // does; the process then ends without fuzzing.
    WriteSeeds(*g_mode, directory);
    exit(0);
  }
  // Runaway sizes are faults too: libFuzzer's -rss_limit_mb catches memory, this a huge file.
  std::signal(SIGXFSZ, SIG_IGN);
  // 64 << 20 is 67,108,864 bytes. With the signal ignored, a write past this limit fails with an
  // error instead of ending the process.
  const rlimit files{64 << 20, 64 << 20};
  setrlimit(RLIMIT_FSIZE, &files);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The view covers libFuzzer's own buffer, which has no terminating zero and is valid only during
  // this call, so a reader must not keep it.
  g_mode->read(Input(reinterpret_cast<const char*>(data), size));
  return 0;
}
