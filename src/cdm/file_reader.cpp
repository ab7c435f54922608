// Reads conceptual model files. Rows refer to each other through the id maps, and a row whose ends
// were not read before it is dropped.
#include "cdm/file.h"
#include "cdm/file_layouts.h"
#include "cdm/objects.h"
#include "cdm/placement.h"
#include "cdm/symbols.h"
#include "diagram/container.h"
#include "foundation/file_name.h"
#include "foundation/file_stream.h"
#include "foundation/id_map.h"
#include "foundation/settings.h"
#include "foundation/switches.h"
#include "foundation/tab_file.h"
#include "foundation/text.h"
#include "model/classes.h"
#include "model/file/graph_file.h"
#include "model/file/graph_layouts.h"
#include "model/file/model_file.h"
#include "model/file/sub_model_sections.h"
#include "model/message_vars.h"
#include "platform/window.h"
#include "res/cdm/window.h"
#include "res/model/file/model_file.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "ui/messages_window.h"
#include "ui/recent_files.h"

namespace {

using namespace cdm_layout;

// Under this key CdmFileRead stores the directory of a file that it has read, and CdmFileChoose
// takes it back before showing the dialog.
inline constexpr char kDirectoryKey[] = "CdmPath";
inline constexpr char kHeaderTable[] = "ORVHEAD";

const SectionLayout kHeader{kHeaderTable,
                            {{"NAME", Chars(30)}, {"VERS", Chars(8)}, {"USER", Chars(30)}}};

// Every section that a conceptual model file may hold, in the order in which the writer puts them.
constexpr std::string_view kSectionOrder[] = {
    "ORVHEAD", "ORVMODL", "ORVDOMN", "ORVINFO", "ORVENTT", "ORVASSC", "ORVLINK", "ORVRLSH",
    "ORVPENT", "ORVPASS", "ORVINHR", "ORVLINH", "ORVRULE", "ORVSUBM", "ORVSUBO", "ORVFONT",
    "ORVPENS", "ORVBRSH", "ORVPROP", "ORVSYMB", "ORVSUBG", "ORVSUBS"};

// Built on the first call and kept. It holds pointers to the layouts, which is sound because they
// are objects of static duration.
const ModelFileShape& CdmFileShape() {
  static const ModelFileShape shape = [] {
    ModelFileShape made{kSectionOrder};
    // Just the object layouts go in at first, because the loop below makes an alias for whatever
    // the list holds at that moment.
    made.layouts = {&kDomain,      &kDataItem,        &kEntity,     &kAssociation,
                    &kLink,        &kRelationship,    &kEntityAttr, &kAssocAttr,
                    &kInheritance, &kInheritanceLink, &kRule};
    // A sub-model names its members by their persistent ids, whatever their section.
    for (const SectionLayout* layout : made.layouts) {
      // Ids puts the section's own id third, so columns[2] is DOMN for the domains and INFO for
      // the data items. A layout made without Ids must not be in the list here.
      made.aliases.push_back({layout->name, layout->columns[2].tag, kAnyObjectKind});
    }
    // Added after the loop, so that the graph sections get no alias as members of sub-models.
    for (const SectionLayout* layout : kGraphIdLayouts) made.layouts.push_back(layout);
    made.sub_model_layouts = SubModelIdLayouts();
    // The root link of an inheritance has no row; its symbols name it by the inheritance's id.
    made.aliases.push_back({kInheritance.name, kIdTag, kIdTag, kRootLinkIdOffset});
    return made;
  }();
  return shape;
}

// Looks among the own ids that TakeHeader has registered. An id of 0 means no reference and gives
// null without a lookup, so callers have to test the result.
template <typename T>
T* Find2(const SectionReader& row, std::string_view tag) {
  const int32_t id = row.Number(tag);
  return id ? IdMapFind2<T>(id) : nullptr;
}

// Turns an id outside 1 to kMaxStoredId into 0, which callers take as "keep the id that the object
// already has". So -5 gives 0, and kMaxStoredId itself is still accepted.
int32_t StoredId(int32_t id) { return id > 0 && id <= kMaxStoredId ? id : 0; }

// The state, the ids and the registration in the maps.
// The id maps in which later rows find the object: that of its id in the model, and that of
// its own tag.
enum class IdRegistration { kBoth, kOwnTagOnly, kNeither };

// Call it right after creating the object, before anything that needs its ids. The own tag must be
// the one that the section's layout was built with.
void TakeHeader(const SectionReader& row, DictObject& object, std::string_view own_tag,
                IdRegistration maps = IdRegistration::kBoth) {
  object.flags = row.FlagsAt<ObjFlag>(kStateTag);
  const int32_t id = StoredId(row.Number("OID"));
  if (id) ModelSetObjectIdLoad(object, id);
  object.persistent_id = row.Number(own_tag);
  // Registers object.id and not the number in the row, so the id has to be set first. When the
  // row's id was refused, the object is entered under the id it got at its creation.
  if (maps == IdRegistration::kBoth) IdMapAdd1(object.id, object);
  if (maps != IdRegistration::kNeither) IdMapAdd2(object.persistent_id, object);
}

// Name and code go through their setters, while the label is cut here; description and note are
// taken at full length. Pass null for an object without a label.
void TakeNames(const SectionReader& row, DictObject& object, std::string* label) {
  object.SetName(row.Text("NAME"));
  object.SetCode(row.Text("CODE"));
  if (label) *label = StrTruncate(row.Text("LABL"), kMaxLabelLength);
  object.description = row.Text("DESC");
  object.annotation = row.Text("NOTE");
}

// Short texts are cut to the lengths that the model allows, the value list and the two rules are
// not. Flags are numbers in the file, and a value other than 0 counts as yes.
void TakeType(const SectionReader& row, DictTypeFields& type) {
  type.data_type = StrTruncate(row.Text("DTTP"), kMaxDataTypeLength);
  type.length = row.Number("MLEN");
  type.precision = row.Number("PREC");
  type.checks.unit = StrTruncate(row.Text("UNIT"), kMaxUnitLength);
  type.checks.format = StrTruncate(row.Text("FRMT"), kMaxFormatLength);
  type.checks.minimum = StrTruncate(row.Text("LVAL"), kMaxBoundLength);
  type.checks.maximum = StrTruncate(row.Text("HVAL"), kMaxBoundLength);
  type.checks.default_value = StrTruncate(row.Text("DVAL"), kMaxDefaultLength);
  type.checks.upper_case = row.Number("UPPR") != 0;
  type.checks.lower_case = row.Number("LOWR") != 0;
  type.checks.cannot_modify = row.Number("NMDF") != 0;
  type.checks.values = row.Text("VALS");
  type.checks.client_rule = row.Text("CRUL");
  type.checks.server_rule = row.Text("SRUL");
}

// A cardinality is 1, or else what the end takes by default.
char CardinalityOf(const std::string& text, char usual) {
  // Looks at the first character alone. With 'n' as the usual value, "1" gives '1', while "N", "0"
  // and an empty cell give 'n'.
  return !text.empty() && text[0] == '1' ? '1' : usual;
}

// Each reader is called when the name of its section has been read.
void ReadModel(FileStream& stream, ModelRecord& model) {
  SectionReader row(stream, kModel);
  // A section without rows leaves the model as it was.
  if (!row.Next()) return;
  model.flags = row.FlagsAt<ObjFlag>(kStateTag);
  if (const int32_t id = StoredId(row.Number("OID"))) ModelSetModelIdLoad(model, id);
  model.persistent_id = row.Number("MODL");
  TakeNames(row, model, &model.label);
  model.project_id = row.Number("POID");
  model.project_name = StrTruncate(row.Text("PNAM"), kMaxNameLength);
  model.project_code = StrTruncate(row.Text("PCOD"), kMaxNameLength);
  model.author = StrTruncate(row.Text("USER"), kMaxNameLength);
  model.version = StrTruncate(row.Text("VERS"), kMaxVersionLength);
  // A date of 0 means none was stored, and the model keeps the one it has. The third date below is
  // different: there 0 is taken over.
  if (const int32_t date = row.Number("CDAT")) model.creation_date = static_cast<DateTime>(date);
  if (const int32_t date = row.Number("MDAT"))
    model.modification_date = static_cast<DateTime>(date);
  model.third_date = static_cast<DateTime>(row.Number("EDAT"));
  model.access = row.Number("ACCS");
  model.number = row.Number("NUMR");
}

void ReadDomains(FileStream& stream, ModelRecord& model) {
  SectionReader row(stream, kDomain);
  while (row.Next()) {
    // Discarded rows are passed over before the object is created, so that no empty object stays
    // in the model. The other readers of objects do the same.
    if (row.Discarded()) continue;
    CdmDomain& domain = CdmNewDomain(model);
    TakeHeader(row, domain, "DOMN");
    domain.SetName(row.Text("NAME"));
    domain.SetCode(row.Text("CODE"));
    TakeType(row, domain);
  }
}

void ReadDataItems(FileStream& stream, ModelRecord& model) {
  SectionReader row(stream, kDataItem);
  while (row.Next()) {
    if (row.Discarded()) continue;
    CdmDataItem& item = CdmNewDataItem(model);
    TakeHeader(row, item, "INFO");
    TakeNames(row, item, &item.label);
    // Null when the item has no domain or the domain was not read. The item is kept all the same,
    // unlike a link that lacks an end, because its type comes from its own columns.
    item.domain = Find2<CdmDomain>(row, "DOMN");
    TakeType(row, item);
    item.number = row.Number("NUMR");
  }
}

// Shared by entities and associations, which have the same columns but for the tag of their own
// id. The caller supplies the function that creates the object.
template <typename T>
void ReadBoxes(FileStream& stream, ModelRecord& model, const SectionLayout& layout,
               std::string_view tag, T& (*create)(ModelRecord&)) {
  SectionReader row(stream, layout);
  while (row.Next()) {
    if (row.Discarded()) continue;
    T& box = create(model);
    TakeHeader(row, box, tag);
    TakeNames(row, box, &box.label);
    box.occurrences = row.Number("NBRC");
    box.generate = row.Number("GENE") != 0;
    box.number = row.Number("NUMR");
  }
}

void ReadLinks(FileStream& stream, ModelRecord&) {
  SectionReader row(stream, kLink);
  while (row.Next()) {
    if (row.Discarded()) continue;
    auto* entity = Find2<CdmEntity>(row, "ENTT");
    auto* association = Find2<CdmAssociation>(row, "ASSC");
    // Tested before the creation, since CdmNewLink takes references to both ends.
    if (!entity || !association) continue;
    CdmLink& link = CdmNewLink(*entity, *association);
    TakeHeader(row, link, "LINK");
    link.SetName(row.Text("NAME"));
    // Uses the number in the row, so a link with OID 42 gets the prefix in upper case followed by
    // "_42". The prefix is asked of the link, which must therefore exist already.
    link.SetCode(StrUpper(ObjGetCodePrefix(link)) + "_" + StrFromLong(row.Number("OID")));
    // A minimum that is not 1 becomes '0' and a maximum that is not 1 becomes 'n'. The cells "1"
    // and "N" thus give 1,n.
    link.minimum = CardinalityOf(row.Text("CMIN"), '0');
    link.maximum = CardinalityOf(row.Text("CMAX"), 'n');
    link.relative = row.Number("RELT") != 0;
    link.number = row.Number("NUMR");
  }
}

void ReadRelationships(FileStream& stream, ModelRecord&) {
  SectionReader row(stream, kRelationship);
  while (row.Next()) {
    if (row.Discarded()) continue;
    auto* entity1 = Find2<CdmEntity>(row, "ENTT1");
    auto* entity2 = Find2<CdmEntity>(row, "ENTT2");
    // Both ends must have been found, but they may be the same entity: nothing here asks them to
    // differ.
    if (!entity1 || !entity2) continue;
    CdmRelationship& relationship = CdmNewRelationship(*entity1, *entity2);
    TakeHeader(row, relationship, "RLSH");
    TakeNames(row, relationship, &relationship.label);
    relationship.number = row.Number("NUMR");
    relationship.role1 = StrTruncate(row.Text("NAME1"), kMaxNameLength);
    relationship.many1 = row.Number("MANY1") != 0;
    relationship.mandatory1 = row.Number("MAND1") != 0;
    relationship.role2 = StrTruncate(row.Text("NAME2"), kMaxNameLength);
    relationship.many2 = row.Number("MANY2") != 0;
    relationship.mandatory2 = row.Number("MAND2") != 0;
    relationship.relative = row.Number("RELT") != 0;
  }
}

void ReadEntityAttrs(FileStream& stream, ModelRecord&) {
  SectionReader row(stream, kEntityAttr);
  while (row.Next()) {
    if (row.Discarded()) continue;
    auto* entity = Find2<CdmEntity>(row, "ENTT");
    auto* item = Find2<CdmDataItem>(row, "INFO");
    if (!entity || !item) continue;
    CdmEntityAttr& attribute = CdmNewEntityAttr(*entity, *item);
    // Attributes take their ids but enter neither map, so later rows cannot find one by id. In
    // this file, rules and links refer to other classes.
    TakeHeader(row, attribute, "PENT", IdRegistration::kNeither);
    attribute.identifier = row.Number("IDTF") != 0;
    attribute.mandatory = row.Number("MAND") != 0;
    attribute.displayed = row.Number("DISP") != 0;
    attribute.number = row.Number("NUMR");
    // Comes after the identifier flag has been taken from the row, because a new attribute does
    // not yet know whether it identifies its entity.
    CdmEntityAttrMoveIdentifier(*entity, attribute);
  }
}

void ReadAssocAttrs(FileStream& stream, ModelRecord&) {
  SectionReader row(stream, kAssocAttr);
  while (row.Next()) {
    if (row.Discarded()) continue;
    auto* association = Find2<CdmAssociation>(row, "ASSC");
    auto* item = Find2<CdmDataItem>(row, "INFO");
    if (!association || !item) continue;
    CdmAssocAttr& attribute = CdmNewAssocAttr(*association, *item);
    // Kept out of the maps like an entity's attributes. There is no identifier flag to read, as
    // the layout of this section lacks that column.
    TakeHeader(row, attribute, "PASS", IdRegistration::kNeither);
    attribute.mandatory = row.Number("MAND") != 0;
    attribute.displayed = row.Number("DISP") != 0;
    attribute.number = row.Number("NUMR");
  }
}

void ReadInheritances(FileStream& stream, ModelRecord&) {
  SectionReader row(stream, kInheritance);
  while (row.Next()) {
    if (row.Discarded()) continue;
    auto* parent = Find2<CdmEntity>(row, "ENTT");
    if (!parent) continue;
    CdmInheritance& inheritance = CdmNewInheritance(*parent);
    TakeHeader(row, inheritance, "INHR");
    // The root link comes with the new inheritance and has no row, so its state is copied from the
    // inheritance. This has to follow TakeHeader, which sets the flags and both ids used below.
    CdmInheritanceRoot& root = *inheritance.Root();
    root.flags = inheritance.flags;
    // With an inheritance of id 7 and own id 3, the root is entered as 7 and 3, each plus
    // kRootLinkIdOffset, which is how the symbols name it.
    IdMapAdd12(inheritance.id + kRootLinkIdOffset, inheritance.persistent_id + kRootLinkIdOffset,
               root);
    inheritance.SetName(row.Text("NAME"));
    // The section stores no code, so it is made from the name, which has to be set first.
    inheritance.SetCode(StrUpper(inheritance.Name()));
    inheritance.label = StrTruncate(row.Text("LABL"), kMaxLabelLength);
    inheritance.description = row.Text("DESC");
    inheritance.annotation = row.Text("NOTE");
    inheritance.exclusive = row.Number("EXCL") != 0;
    inheritance.inherit_all = row.Number("INHA") != 0;
    inheritance.attribute_name = StrTruncate(row.Text("SATN"), kMaxNameLength);
    inheritance.attribute_code = StrTruncate(row.Text("SATC"), kMaxNameLength);
    inheritance.attribute_type = StrTruncate(row.Text("DTTP"), kMaxDataTypeLength);
    inheritance.attribute_length = row.Number("MLEN");
  }
}

void ReadInheritanceLinks(FileStream& stream, ModelRecord&) {
  SectionReader row(stream, kInheritanceLink);
  while (row.Next()) {
    if (row.Discarded()) continue;
    auto* inheritance = Find2<CdmInheritance>(row, "INHR");
    auto* child = Find2<CdmEntity>(row, "ENTT");
    if (!inheritance || !child) continue;
    CdmInheritanceLink& link = CdmNewInheritanceLink(*inheritance, *child);
    TakeHeader(row, link, "LINH");
    // The row has neither name nor code. The defaults are given once the link has its ends and its
    // ids.
    ObjSetDefaultNameCode(link);
  }
}

void ReadRules(FileStream& stream, ModelRecord& model) {
  SectionReader row(stream, kRule);
  while (row.Next()) {
    if (row.Discarded()) continue;
    CdmRule& rule = CdmNewRule(model);
    // Rules are entered by their own tag only. The list of objects below is looked up by model id,
    // so a rule cannot be found there as the object of another rule.
    TakeHeader(row, rule, "RULE", IdRegistration::kOwnTagOnly);
    TakeNames(row, rule, &rule.label);
    const int32_t type = row.Number("TYPE");
    // The cast is made for 1 to 4 alone; 0 or 9, for example, gives a definition, so that the enum
    // does not receive a number from outside that range.
    rule.type = type >= 1 && type <= 4 ? static_cast<RuleType>(type) : RuleType::kDefinition;
    rule.flag = row.Number("FLAG");
    rule.client_expression = row.Text("CEXP");
    rule.server_expression = row.Text("SEXP");
    StrLineReader lines{row.Text("LOBJ")};
    while (const auto line = StrLineNext(lines)) {
      // An id that is not found, or that belongs to a deleted object, is passed over and the
      // remaining lines are still read. The objects must have been read before the rules, or the
      // rule would lose them.
      auto* object = IdMapFind1<DictObject>(StrToLong(*line));
      if (object && !object->IsDeleted()) rule.objects.Add(*object);
    }
    rule.number = row.Number("NUMR");
  }
}

using GroupReader = void (*)(FileStream&, ModelRecord&);

// Pairs a section name with the function that reads its rows. The function starts just behind the
// name, which ReadObjects has consumed.
struct Group {
  std::string_view name;
  GroupReader read;
};

// The order of the entries does not matter, since sections are looked up by name and come as the
// file has them. A new object section needs an entry here, or ReadObjects would stop at it. The
// lambdas fit ReadBoxes, which takes more parameters, to GroupReader.
const Group kGroups[] = {
    {"ORVMODL", ReadModel},
    {"ORVDOMN", ReadDomains},
    {"ORVINFO", ReadDataItems},
    {"ORVENTT",
     [](FileStream& stream, ModelRecord& model) {
       ReadBoxes<CdmEntity>(stream, model, kEntity, "ENTT", CdmNewEntity);
     }},
    {"ORVASSC",
     [](FileStream& stream, ModelRecord& model) {
       ReadBoxes<CdmAssociation>(stream, model, kAssociation, "ASSC", CdmNewAssociation);
     }},
    {"ORVLINK", ReadLinks},
    {"ORVRLSH", ReadRelationships},
    {"ORVPENT", ReadEntityAttrs},
    {"ORVPASS", ReadAssocAttrs},
    {"ORVINHR", ReadInheritances},
    {"ORVLINH", ReadInheritanceLinks},
    {"ORVRULE", ReadRules},
};

// Up to the first section that is not one of objects, which stays for the diagram's reader.
void ReadObjects(FileStream& stream, ModelRecord& model) {
  // Each turn consumes the name of one section, and the loop also ends when the file has no
  // further one.
  while (const std::optional<std::string> name = TabFileNextTable(stream)) {
    const auto group = std::ranges::find(kGroups, *name, &Group::name);
    if (group != std::end(kGroups)) {
      group->read(stream, model);
    } else if (*name == "ORVSUBM" || *name == "ORVSUBO") {
      // In a build without sub-models the rows are skipped, and the sections behind them are still
      // read.
      if (!CfgSubModels()) {
        TabFileSkipTable(stream);
        continue;
      }
      // The name has been consumed, so it is put back for SubModelReadSections to find. The same
      // is done below for the diagram's reader.
      TabFileUnreadLine(stream);
      SubModelReadSections(stream, model, Reading::kOpen, [] { return CdmNewModel(); });
    } else {
      TabFileUnreadLine(stream);
      return;
    }
  }
}

// The conversion has taken the model's path.
void SayConverted(Window owner, const ModelRecord& model, StringId message) {
  // The message refers to the model through a variable, which must be set before the text is
  // appended.
  ModelSetVarName(model);
  MsgWndAppendString(owner, message);
}

}  // namespace

std::optional<CdmHeader> CdmFileCheckHeader(FileStream& stream) {
  // An empty optional also differs from the name, so a stream without a table ends here too. On
  // success the header has been consumed, and the caller goes on with the next section.
  if (TabFileNextTable(stream) != kHeaderTable) return std::nullopt;
  SectionReader header(stream, kHeader);
  // A header table without a row still counts as a header, but of an unknown format.
  if (!header.Next()) return CdmHeader::kOther;
  const std::string& name = header.Text("NAME");
  if (name == kCdmFormatName) return CdmHeader::kOwn;
  if (name == kCdmOtherFormatName) return CdmHeader::kOtherNotation;
  return CdmHeader::kOther;
}

std::optional<std::string> CdmFileChoose(Window owner) {
  ProfReadDir(kDirectoryKey);
  return FileDlgChooseOpen(owner, {.filter = CdmFileFilter(), .help_context = help::kCdmWindow});
}

// Works in a fixed order: header, objects, diagram, check that the file is whole, path,
// conversion, missing symbols. Each step relies on the ones before it, and the modified marks are
// cleared at the very end.
bool CdmFileRead(Window owner, ModelRecord& model, std::string_view path) {
  const auto stream = FileOpenStream(owner, path, FileMode::kRead);
  if (!stream) return false;
  const WaitCursor wait;
  const std::optional<CdmHeader> header = CdmFileCheckHeader(*stream);
  // Only the lack of a header table is refused here. A header with some other name goes on as
  // kOther, with own_format false and neither conversion.
  if (!header) {
    MsgError(owner, str::kUnknownFileFormat);
    return false;
  }
  stream->own_format = header == CdmHeader::kOwn;
  ModelFileCheckSections(*stream, CdmFileShape());
  {
    // The maps have to be open before the first object is read and stay open for the diagram,
    // whose symbols refer to objects by id. Both scopes end at the closing brace, after the
    // conversion and the placing of symbols.
    const IdMapScope id_maps;
    const ObjLoadingScope loading;
    ReadObjects(*stream, model);
    if (GobjContainer* diagram = model.diagram.Get()) {
      GraphFileReadSections(*stream, *diagram, GraphReading::kOpen, CdmSymbolFactory);
    }
    // Comes before the path is set, so a file found incomplete leaves the model without it.
    if (!ModelFileCheckWhole(owner, *stream)) return false;
    model.file_path = FileFullPath(path);
    model.file_stamp = SysFileStampOf(model.file_path);
    // Runs for the build's foreign case alone: an English build turns associations into
    // relationships, and the branch below does the reverse in the other build. The conversion
    // stands last in the condition because it changes the model, and the message follows only if
    // it answered true.
    if (CfgIsEnglish() && header == CdmHeader::kOwn && CdmConvertAssociations(model)) {
      SayConverted(owner, model, str::kCdmConvertedToRelationships);
    }
    if (!CfgIsEnglish() && header == CdmHeader::kOtherNotation && CdmConvertRelationships(model)) {
      SayConverted(owner, model, str::kCdmConvertedToAssociations);
    }
    // The symbols of a file with sub-model diagrams were all placed by hand.
    if (!CfgSubModels() || !model.diagram || !GobjTreeHasChildren(*model.diagram.Get())) {
      // Follows the conversion, so that objects without symbols which it leaves are covered as
      // well.
      CdmPlaceMissingSymbols(model);
    }
  }
  ModelUpdateTitle(model);
  // Reached after a successful read only, so a failed one changes neither the remembered directory
  // nor the list of recent files.
  ProfWriteDir(FileFullPath(path), kDirectoryKey);
  MruAddFile(model.window ? model.window : owner, FileFullPath(path));
  // Reading, converting and placing symbols all alter the model, so the marks are cleared after
  // them. Done earlier, a file just opened could count as modified.
  ModelSetModifiedAll(model, false);
  if (model.diagram) GobjTreeSetFlag(*model.diagram.Get(), false);
  return true;
}
