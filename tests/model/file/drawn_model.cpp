/*
 * Builds models in memory, together with the diagram that draws them, and makes or alters the text
 * of model files for tests to read. Constructing a DrawnModel sets up global symbol classes and
 * hooks, then ties model and diagram to each other; after that it can be filled, drawn and saved.
 * An object must be drawn before a reference that ends at it, because links are made from symbols
 * that exist. The free functions work on text alone: some write sections by hand, others find a
 * cell or a declaration by its place among the lines.
 */
#include "model/file/drawn_model.h"

#include <optional>
#include <utility>

#include "dbms/def/model_dbms.h"
#include "dbms/def/trigger_store.h"
#include "diagram/pictures.h"
#include "diagram/symbol_class.h"
#include "diagram/synonyms.h"
#include "diagram/title.h"
#include "foundation/draw/color.h"
#include "foundation/file_stream.h"
#include "foundation/text.h"
#include "model/exa_store.h"
#include "model/file/hooks.h"
#include "model/file/model_file.h"
#include "model/file/sub_model_sections.h"
#include "model/journal.h"
#include "model/object_symbols.h"
#include "model/sub_model.h"
#include "pdm/query/sql/query_parser.h"
#include "support/files.h"

namespace {

// The class registry and the hooks are global, so they outlast the model that installs them, and a
// second DrawnModel installs the same again. The hooks capture nothing and therefore keep no
// pointer to a model.
void InstallPlainSymbols() {
  for (const SymClassId id : {kTableSymbolClass, kViewSymbolClass}) {
    SymClass box = SymInitClass(id, "Box");
    box.synonyms_allowed = true;
    SymRegisterClass(box);
  }
  SymClass link = SymInitClass(kReferenceSymbolClass, "Reference");
  SymCopyClassMethods(link, SymClassId::kLink);
  SymRegisterClass(link);

  const auto new_box = [](DictObject&, const SymbolRequest& request) {
    return std::make_unique<SymObject>(request.class_id, request.rect);
  };
  g_model_file_hooks.new_table_symbol = new_box;
  g_model_file_hooks.new_view_symbol = new_box;
  g_model_file_hooks.new_reference_symbol = [](DictReference&, const SymbolRequest& request) {
    return SymCreateLink(request.class_id, *request.from, *request.to, request.points);
  };
}

// The texts hold what a reader could take for its own syntax: letters beyond ASCII, lines that
// look like section marks, a backslash at the very end and a line of more than 300 characters. The
// code must be set before, since name and description are made from it.
void Describe(DictObject& object) {
  object.SetName("D\xE9j\xE0 " + object.Code());
  object.description = "About " + object.Code() + "\r\n/BEGIN_TABLE ORVTABL\r\nC:\\";
  object.annotation = "/END_TABLE " + std::string(300, 'x');
}

void FillModel(ModelRecord& model) {
  model.SetCode("SHOP");
  model.label = "label";
  model.options = "database options";
  model.begin_script = "begin";
  model.end_script = "end";
  model.project_id = 7;
  model.project_name = "Project";
  model.project_code = "PROJECT";
  model.author = "Author";
  model.version = "1.2";
  model.third_date = 99;
  model.access = 1;
}

void FillTables(DrawnModel& m) {
  const DictChecks checks{"kg", "0.0", "1",      "9",      "5",     true,
                          true, true,  "1\tone", "client", "server"};
  DictDomain& domain = m.Domain("KEY", "NUMERIC(8,2)");
  domain.checks = checks;
  domain.source_id = 3;

  DictTable& customer = m.Table("CUSTOMER", {"ID pk domain=KEY", "NAME VARCHAR(30)"});
  customer.label = "Who buys";
  customer.row_count = 70'000;
  customer.options = "table options";
  customer.primary_key_options = "key options";
  m.Table("ORDERS", {"NUM INTEGER pk", "CUST fk"});
  DictColumn& name = m.Column("CUSTOMER.NAME");
  name.checks = checks;
  name.displayed = false;
  name.label = "In full";

  DictReference& reference = m.Reference("CUSTOMER", "ORDERS", {"ID=CUST"});
  reference.update_rule = RefRule::kCascade;
  reference.delete_rule = RefRule::kSetNull;
  reference.change_parent_allowed = false;
  reference.mandatory = true;
  m.Column("ORDERS.CUST").mandatory = true;
  DictIndex& index = m.Index("CUSTOMER", "BY_NAME", {"NAME desc", "ID"});
  index.unique = index.cluster = true;
  index.options = "index options";
  m.AltKey("CUSTOMER", "AK", {"NAME"}).options = "alternate options";
  // Assigns only the DictOrigin part, which tables, references and columns share, and leaves the
  // rest of the object as it was filled above.
  for (DictOrigin* origin : std::initializer_list<DictOrigin*>{
           &customer, &m.Table("ORDERS"), &reference, &name, &m.Column("CUSTOMER.ID"),
           &m.Column("ORDERS.NUM"), &m.Column("ORDERS.CUST")}) {
    *origin = {5, ObjClass{2}, "OLD"};
  }
}

// Runs after FillTables, since the view, the rule, the trigger and the journal entry refer to
// CUSTOMER and ORDERS.
void FillOthers(DrawnModel& m) {
  DictView& view = m.View("NAMES", {"CUSTOMER"});
  view.query = QryParseSql("select NAME from CUSTOMER where ID > 1");
  view.updatable = view.generate = view.with_check_option = false;
  view.label = "Who is called what";
  DictRule& rule = m.Rule("POLITE", {&m.Table("CUSTOMER"), &m.Column("CUSTOMER.NAME"), &view});
  rule.server_expression = "1";
  rule.client_expression = "NAME <> ''";
  rule.type = RuleType::kValidation;
  rule.flag = 0x30;
  rule.label = "Be polite";
  DictProcedure& function = DictNewProcedure(m.model);
  function.text = "return 1";
  function.label = "Counts";
  function.is_function = true;
  DictTablespace& space = DictNewTablespace(m.model);
  space.options = "space";
  space.label = "Where";
  DictNewStorage(m.model).options = "storage";

  TrgTemplateStore& triggers = ModelTrgStore(m.model);
  TrgItemSetModelText(triggers.items.front(), "own template");
  triggers.items.front().state.Set(TrgState::kFromFile);
  TrgAddTableTrigger(triggers, "InsertTrigger", "TI", "own trigger", m.Table("ORDERS"), true);
  // Logs a removal without removing anything: the column stays, and the journal gets an entry to
  // save.
  RedoLogDeleteColn(m.Column("CUSTOMER.NAME"));

  ExaConst& constant = ExaConstNew(*ExaStoreOf(m.model));
  constant.name = "Red";
  constant.list = "Colours";
  constant.value = "255";
  // An attribute is defined for one class of object, so Owner is defined three times, for tables,
  // views and the model, before a value is set on one object of that class.
  for (DictObject* object :
       std::initializer_list<DictObject*>{&m.Table("CUSTOMER"), &view, &m.model}) {
    m.DefineAttribute(object->Class(), "Owner");
    ExaSetValue(*object, "Owner", "Ann", ExaConstantNames::kLeave);
  }
}

void FillDrawings(GobjContainer& diagram, SymObject& table) {
  const GeoRect rect{-9000, -9000, -3000, -5000};
  const std::vector<GeoPoint> points{{0, 0}, {-500, 70'000}, {900, 900}};
  SymSetPen(nullptr, GobjGroupAddMember(diagram, SymCreateLine({5, 1}, {-5, 900})),
            PenGet(LineType::kDot, 0xFF8000, 3));
  SymSetBrush(nullptr, GobjGroupAddMember(diagram, SymCreateEllipse(rect)),
              BrushGet(FillType::kHatched, 0x00FF00, Hatch::kCross));
  GobjGroupAddMember(diagram, SymCreateOval(rect)).text = "On an oval";
  GobjGroupAddMember(diagram,
                     GobjTextCreate(rect, "Two\r\nlines", FontGet({"Any", 14, FontStyle::kBold}),
                                    TextFlag::kRight));
  LinkSetMidDecor(GobjGroupAddMember(diagram, GobjPolylineCreate(points)), DecorKind::kCircle);
  GobjGroupAddMember(diagram, GobjPolygonCreate(points));
  GobjGroupAddMember(diagram, TitleCreate(diagram, rect));
  GobjGroupAddMember(diagram,
                     GobjBitmapCreate(rect, PictBitmapFromPixels({{2, 1}, {0xFF0000, 0x0000FF}})));
  GobjGroupAddMember(diagram,
                     GobjMetafileCreate(rect, DrawRecordMetafile(rect, [&](DrawContext& context) {
                                          DrawRect(context, rect);
                                        })));

  // The link lies in the group, and one of its ends outside it, later in the file.
  GobjGroup& group = GobjGroupAddMember(diagram, GobjGroupCreate());
  SymObject& inside = GobjGroupAddMember(group, SymCreateRectangle(rect));
  SymObject& outside = GobjGroupAddMember(diagram, SymCreateRectangle(rect));
  GobjGroupAddLink(group, LinkCreate(inside, outside, points));
  LinkSetEndDecor(GobjGroupAddLink(diagram, LinkCreate(outside, table, points)), DecorKind::kArrow);
}

}  // namespace

DrawnModel::DrawnModel() {
  InstallPlainSymbols();
  model.diagram = diagram.get();
  diagram->model = &model;
  ExaCreateModelSet(model);
}

SymObject& DrawnModel::Draw(DictObject& table_or_view, GeoPoint corner) {
  const SymClassId id = ObjCast<DictTable>(&table_or_view) ? kTableSymbolClass : kViewSymbolClass;
  const GeoRect rect{corner.x, corner.y, corner.x + 4000, corner.y + 3000};
  SymObject& symbol = GobjGroupAddMember(*diagram, std::make_unique<SymObject>(id, rect));
  ObjAttachSymbol(table_or_view, symbol, diagram.get());
  // Attaching comes first, because main_symbol is read here and must be set even for the first
  // symbol of an object. A later symbol is linked to that first one.
  SynonymLink(*table_or_view.main_symbol.Get(), symbol);
  return symbol;
}

// Joins the main symbols, not synonyms, and both must exist: draw parent and child before the
// reference.
LinkObject& DrawnModel::Draw(DictReference& reference) {
  LinkObject& link = GobjGroupAddLink(
      *diagram, SymCreateLink(kReferenceSymbolClass, *reference.Parent().main_symbol.Get(),
                              *reference.Child().main_symbol.Get(), {}));
  ObjAttachSymbol(reference, link, diagram.get());
  return link;
}

ModelRecord& DrawnModel::SubModel(std::string_view code,
                                  std::initializer_list<DictObject*> objects) {
  KeptSubModel& kept = SubModelKeep(model, DictNewPdmModel());
  ModelRecord& sub_model = *kept.model;
  sub_model.SetName(code);
  sub_model.SetCode(code);
  SubModelCreateDiagram(kept);
  GobjContainer& drawn = *kept.diagram;
  int32_t x = 0;
  for (DictObject* object : objects) {
    SubModelAddObject(sub_model, *object);
    if (auto* reference = ObjCast<DictReference>(object)) {
      // A reference takes the symbols that its ends have in this sub-model, as main_symbol may lie
      // in another diagram.
      LinkObject& link =
          GobjGroupAddLink(drawn, SymCreateLink(kReferenceSymbolClass,
                                                *ObjFindSymbol(reference->Parent(), sub_model),
                                                *ObjFindSymbol(reference->Child(), sub_model), {}));
      ObjAttachSymbol(*reference, link, &drawn);
      continue;
    }
    const SymClassId id = ObjCast<DictTable>(object) ? kTableSymbolClass : kViewSymbolClass;
    SymObject& symbol =
        GobjGroupAddMember(drawn, std::make_unique<SymObject>(id, GeoRect{x, 0, x + 4000, 3000}));
    ObjAttachSymbol(*object, symbol, &drawn);
    // Boxes are 4000 wide, so a step of 9000 leaves 5000 between them: the first spans 0 to 4000,
    // the second 9000 to 13000. References skip this step.
    x += 9000;
  }
  return sub_model;
}

void DrawnModel::DefineAttribute(ObjClass kind, std::string_view name) {
  ExaDef& def = ExaDefNew(*ExaStoreOf(model));
  def.kind = kind;
  def.name = name;
  def.type = "(String)";
}

// The order matters: objects must exist and have their codes before Describe builds texts from
// them, and tables and views must have symbols before the reference is drawn.
void DrawnModel::FillWithEverything() {
  FillModel(model);
  FillTables(*this);
  FillOthers(*this);
  Describe(model);
  for (DictObject* object : ModelListAll(model)) {
    // An index has no description in a file, so one given here would be lost on reading.
    if (object->Class() != ObjClass::kIndex) Describe(*object);
  }
  SymObject& customer = Draw(Table("CUSTOMER"));
  Draw(Table("ORDERS"), {9000, 0}).view.Set(SymView::kShadow);
  Draw(*ViewsOf(model).front(), {0, 9000});
  Draw(*ReferencesOf(model).front());
  // A synonym below the first symbol of its chain.
  GobjGroupInsertBefore(*diagram, &customer, GobjGroupTake(Draw(Table("CUSTOMER"), {9000, 9000})));
  FillDrawings(*diagram, customer);
}

std::string DrawnModel::Bytes() {
  FileStream stream;
  ModelFileWriteStream(stream, model);
  return stream.bytes;
}

std::string DrawnModel::SaveCopy(std::string_view name) { return WriteScratch(name, Bytes()); }

// Example: columns "CODE:A30 TABL:N8" give the lines "CODE A30" and "TABL N8", and values "T 1"
// give one row, a value to a line. Rows are not marked, so the number of values must be a multiple
// of the number of columns.
std::string SectionText(std::string_view name, std::string_view columns, std::string_view values) {
  std::string text = "/BEGIN_TABLE " + std::string(name) + '\n';
  for (const std::string& column : StrTokens(columns, " ")) {
    text += StrReplaceChars(column, ":", ' ') + '\n';
  }
  text += "/BEGIN_DATA\n";
  for (const std::string& value : StrTokens(values, " "))
    text += (value == "~" ? "" : value) + '\n';
  return text + "/END_TABLE\n";
}

std::string WriteModelText(std::string_view sections) {
  return WriteScratch("by_hand.pdm",
                      SectionText("ORVHEAD", "NAME:A30", "Anything") + std::string(sections));
}

namespace {

// Where the value of that cell lies, or nothing when the file has no such cell.
std::optional<std::pair<size_t, size_t>> CellPlace(std::string_view bytes, std::string_view section,
                                                   int row, std::string_view tag) {
  // The line break belongs to the pattern, so a section whose name merely starts with the wanted
  // one does not match.
  const std::string begin = "/BEGIN_TABLE " + std::string(section) + "\r\n";
  size_t at = bytes.find(begin);
  if (at == bytes.npos) return std::nullopt;
  at += begin.size();
  const size_t data = bytes.find("/BEGIN_DATA", at);
  int columns = 0;
  int column = -1;
  // A declaration starts with its tag, up to the first blank, so "CODE A30" counts as CODE. The
  // loop goes on after a match, because it must count the columns of a whole row.
  for (const std::string& line : StrLines(bytes.substr(at, data - at))) {
    if (line.substr(0, line.find(' ')) == tag) column = columns;
    ++columns;
  }
  if (column < 0) return std::nullopt;
  at = bytes.find('\n', data) + 1;
  // Each value is a line, or several when all but the last end in a backslash.
  for (int skip = row * columns + column; skip > 0; --skip) {
    // Lines end in \r\n, so the character two before the \n is the last of the line; a backslash
    // there means that the value goes on.
    size_t end = bytes.find('\n', at);
    while (end != bytes.npos && end >= 2 && bytes[end - 2] == '\\') end = bytes.find('\n', end + 1);
    at = end + 1;
  }
  return std::pair{at, bytes.find("\r\n", at)};
}

}  // namespace

std::string WithCell(std::string bytes, std::string_view section, int row, std::string_view tag,
                     std::string_view value) {
  const auto place = CellPlace(bytes, section, row, tag);
  return place ? bytes.replace(place->first, place->second - place->first, value) : bytes;
}

// An empty result may mean an empty value or a missing cell, so it proves nothing about the cell
// being there.
std::string CellOf(std::string_view bytes, std::string_view section, int row,
                   std::string_view tag) {
  const auto place = CellPlace(bytes, section, row, tag);
  return place ? std::string(bytes.substr(place->first, place->second - place->first)) : "";
}

std::string WithDeclaration(std::string bytes, std::string_view section, std::string_view tag,
                            std::string_view renamed) {
  const std::string begin = "/BEGIN_TABLE " + std::string(section) + "\r\n";
  const size_t at = bytes.find(begin);
  if (at == bytes.npos) return bytes;
  const size_t data = bytes.find("/BEGIN_DATA", at);
  // The search starts at the section's own header line, whose line break also precedes the first
  // declaration.
  const size_t line = bytes.find("\n" + std::string(tag) + ' ', at);
  // A tag found past the data mark belongs to the values or to a later section, and npos is
  // greater than a real position, so both leave the bytes alone. Only the tag is replaced: its
  // format and the values stay.
  return line < data ? bytes.replace(line + 1, tag.size(), renamed) : bytes;
}
