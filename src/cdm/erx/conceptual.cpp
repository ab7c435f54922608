/*
 * Builds a conceptual model from an ERX export: rules, entities, inheritances, relationships and
 * data items first, then the symbols and lines that show them. The work is a fixed table of steps
 * over one shared run, and a step that returns false ends the import. Earlier steps fill maps
 * keyed by the export's ids, and later ones resolve their references through these, so the steps
 * cannot be reordered freely. The diagram step comes last and reads its rows in several passes,
 * because a line needs the symbols at both its ends. Around this, the menu command picks the
 * target window, clears up after a failure and arranges the result.
 */
#include "cdm/erx/conceptual.h"

#include <optional>
#include <unordered_map>

#include "cdm/erx/import.h"
#include "cdm/erx/steps.h"
#include "cdm/objects.h"
#include "cdm/placement.h"
#include "cdm/symbols.h"
#include "cdm/window.h"
#include "diagram/arrange.h"
#include "diagram/builtin.h"
#include "diagram/container.h"
#include "diagram/editor/editor.h"
#include "diagram/group.h"
#include "diagram/links/labels.h"
#include "diagram/links/polyline.h"
#include "diagram/shapes.h"
#include "diagram/view/view.h"
#include "foundation/draw/color.h"
#include "foundation/draw/dc.h"
#include "foundation/file_stream.h"
#include "foundation/scope.h"
#include "model/file/sub_model_sections.h"
#include "model/naming.h"
#include "model/object_symbols.h"
#include "model/sub_model.h"
#include "pdm/types/conceptual_types.h"
#include "platform/mdi.h"
#include "platform/window.h"
#include "res/cdm/erx/import.h"
#include "ui/message_box.h"

namespace {

constexpr int kMaxAttributeName = 255;

// The same two codes mark a category wherever it turns up: as the child of a relationship row, as
// its parent, or as an object drawn in a diagram.
bool IsSubtypeCategory(std::string_view type) { return type == "ST_CS" || type == "ST_IS"; }

// What the conceptual steps made, by the ids of the export.
struct CdmMade {
  // The maps point at objects made in the run's model and do not own them. They are keyed by the
  // export's ids, so lookups still work after the objects themselves have lost those ids.
  std::unordered_map<uint32_t, CdmEntity*> entities;
  std::unordered_map<uint32_t, CdmRelationship*> relationships;
  std::unordered_map<uint32_t, CdmInheritance*> inheritances;  // by the category's SUBTYPE_ID
  std::unordered_map<uint32_t, DictLink*> inheritance_links;   // root links and links
  std::unordered_map<uint32_t, CdmRule*> rules;

  // Gives null for an id that no entity row had. Callers have to test for it, since rows may refer
  // to entities the export does not contain.
  CdmEntity* Entity(int32_t id) const {
    const auto found = entities.find(ErxId(id));
    return found == entities.end() ? nullptr : found->second;
  }
};

// The steps of a run share it; one import runs at a time.
CdmMade* g_made = nullptr;

DataTypeParts ConceptualType(const ErxRun& run, const ErxDomainEntry& entry) {
  return CdmTypeFromPhysical(run.conceptual_types,
                             {entry.data_type, entry.length, entry.precision});
}

// The new rule is stored in its entry, which is where RuleOf finds it later for table constraints,
// domains and attributes.
bool ValidationRules(ErxRun& run) {
  return ErxReadValidationRules(run, [&run](const ErxServerRule& server, ErxRuleEntry& entry) {
    CdmRule& rule = CdmNewRule(run.model);
    ErxSetServerRule(run, rule, server);
    entry.conceptual_rule = &rule;
  });
}

// Null comes back when there is no entry or when the entry holds no conceptual rule, so callers
// test the result before attaching it.
CdmRule* RuleOf(const ErxRuleEntry* entry) {
  return entry ? ObjCast<CdmRule>(entry->conceptual_rule.Get()) : nullptr;
}

bool Entities(ErxRun& run) {
  using L = ErxLayoutEntity;
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  while (rows.Next()) {
    CdmEntity& entity = CdmNewEntity(run.model);
    // Label and name come from the same cell but are cut to different lengths.
    entity.label = rows.Text(L::kEntityName, kMaxLabelLength);
    ErxSetNameAndCode(entity, rows.Text(L::kEntityName, kMaxNameLength));
    entity.description = rows.CellTextHandle(L::kEntityDefinition);
    entity.annotation = rows.CellTextHandle(L::kEntityNote);
    run.unique.MakeUnique(entity, Unique::kCodeAndName);
    // The object carries the export's id for part of the run; ErxRestoreIds takes it away again.
    entity.id = rows.Long(L::kEntityId);
    // With a repeated id the first entity keeps the entry, and later rows that name this id go to
    // it.
    g_made->entities.try_emplace(ErxId(entity.id), &entity);
  }
  return true;
}

// Replaces the code that Entities derived from the name with the value of the entity's EP_TBN row.
// Other properties are passed over, and an entity without such a row keeps its first code.
bool EntityPhysProps(ErxRun& run) {
  using L = ErxLayoutEntPhysicalPv;
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  while (rows.Next()) {
    CdmEntity* entity = g_made->Entity(rows.Long(L::kEntityId));
    if (rows.Text(L::kPropId) != "EP_TBN" || !entity) continue;
    entity->SetCode(NameChkCopyCode(rows.CellText(L::kPropValue, kMaxNameLength)));
    // The new code may collide with that of another entity, so uniqueness is settled a second
    // time.
    run.unique.MakeUnique(*entity, Unique::kCodeAndName);
  }
  return true;
}

bool TableConstraints(ErxRun& run) {
  return ErxReadTableConstraints(run, [](const ErxRuleEntry* entry, int32_t entity_id) {
    // Both lookups may fail, for a rule that was not made or an entity that is unknown; the pair
    // is then passed over without being counted as a skip.
    CdmRule* rule = RuleOf(entry);
    CdmEntity* entity = g_made->Entity(entity_id);
    if (rule && entity) CdmRuleAddObject(*entity, *rule);
  });
}

bool Subtypes(ErxRun& run) { return ErxImportSubtypes(run); }

// The result points into run.subtypes, so it holds only as long as that list is not changed. Null
// means that no entry has the id.
ErxSubtypeEntry* SubtypeOf(ErxRun& run, int32_t subtype_id) {
  for (ErxSubtypeEntry& entry : run.subtypes) {
    if (entry.subtype_id == subtype_id) return &entry;
  }
  return nullptr;
}

// An empty verb leaves an existing name and code alone, and the default is given only to an object
// that still has no code. An inheritance can therefore be named from its discriminator first and
// renamed by a verb phrase later.
void NameFromVerb(DictObject& object, std::string_view verb) {
  if (!verb.empty()) {
    ErxSetNameAndCode(object, verb);
  }
  if (object.Code().empty()) ObjSetDefaultNameCode(object);
}

// End 1 is the parent and end 2 the child. An RT_NI row with NR_NN and CT_ZM, for example, gives
// many1 true, mandatory1 false, mandatory2 true and relative false. An RT_ID row with CT_PR sets
// many1, mandatory1, mandatory2 and relative all to true.
void SetEnds(CdmRelationship& relationship, const ErxTable<ErxLayoutRelationship>& row) {
  using L = ErxLayoutRelationship;
  const std::string& type = row.Text(L::kRelationshipType);
  relationship.many1 = false;
  relationship.mandatory1 = false;
  // RT_MM takes this branch as well; the last block of the method overrules what is set here.
  if (type != "RT_NI") {
    relationship.mandatory2 = true;
    relationship.relative = true;
  } else {
    relationship.mandatory2 = row.Text(L::kNullRule) == "NR_NN";
    relationship.relative = false;
  }
  // Any cardinality other than these two leaves end 1 as set above, neither many nor mandatory.
  const std::string& cardinality = row.Text(L::kCardinality);
  if (cardinality == "CT_PR") {
    relationship.many1 = relationship.mandatory1 = true;
  } else if (cardinality == "CT_ZM") {
    relationship.many1 = true;
  }
  // Has to stay last, because it overrules the type and cardinality above: both ends become many
  // and optional, whatever the cardinality said. Other types leave many2 as the relationship was
  // created.
  if (type == "RT_MM") {
    relationship.many1 = relationship.many2 = true;
    relationship.mandatory1 = relationship.mandatory2 = false;
    relationship.relative = false;
  }
}

bool Relationships(ErxRun& run) {
  using L = ErxLayoutRelationship;
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  // The categories first, so that the rows to their subtypes find their inheritance.
  while (rows.Next()) {
    if (rows.Text(L::kRelationshipType) != "RT_SC" || !IsSubtypeCategory(rows.Text(L::kChildType)))
      continue;
    CdmEntity* parent = g_made->Entity(rows.Long(L::kParentEntity));
    ErxSubtypeEntry* subtype = SubtypeOf(run, rows.Long(L::kChildEntity));
    // The first usable row of a category makes its inheritance. Further rows for the same category
    // are passed over, so there is one root link for each inheritance.
    if (!parent || !subtype || g_made->inheritances.contains(ErxId(subtype->subtype_id))) continue;
    CdmInheritance& inheritance = CdmNewInheritance(*parent);
    NameFromVerb(inheritance, subtype->discriminator);
    CdmInheritanceRoot& root = *inheritance.Root();
    ObjSetDefaultNameCode(root);
    // Two ids are in play: the root link takes that of the relationship row, the inheritance that
    // of the category. PlaceLines looks up the first and PlaceInheritances the second.
    root.id = rows.Long(L::kRelationshipId);
    inheritance.id = rows.Long(L::kChildEntity);
    run.unique.MakeUnique(inheritance, Unique::kCode);
    run.unique.MakeUnique(root, Unique::kCode);
    g_made->inheritances[ErxId(subtype->subtype_id)] = &inheritance;
    g_made->inheritance_links[ErxId(root.id)] = &root;
  }
  // The second pass needs the complete map of inheritances, since a row to a subtype may stand
  // before the row that leads to its category.
  rows.Rewind();
  while (rows.Next()) {
    const int32_t relationship_id = rows.Long(L::kRelationshipId);
    if (IsSubtypeCategory(rows.Text(L::kParentType))) {
      const auto inheritance = g_made->inheritances.find(ErxId(rows.Long(L::kParentEntity)));
      CdmEntity* child = g_made->Entity(rows.Long(L::kChildEntity));
      if (inheritance == g_made->inheritances.end() || !child) continue;
      CdmInheritance& made = *inheritance->second;
      CdmInheritanceLink& link = CdmNewInheritanceLink(made, *child);
      // The text goes to the inheritance, not to the link, so where a category has several
      // subtypes the last row's definition remains. The same goes for the last verb phrase that is
      // not empty.
      made.description = rows.CellTextHandle(L::kRelationshipDefinition);
      const std::string verb = rows.Text(L::kVerbPhrase, kMaxNameLength);
      if (!verb.empty()) NameFromVerb(made, verb);
      ObjSetDefaultNameCode(link);
      link.id = relationship_id;
      run.unique.MakeUnique(link, Unique::kCode);
      g_made->inheritance_links[ErxId(relationship_id)] = &link;
      continue;
    }
    CdmEntity* parent = g_made->Entity(rows.Long(L::kParentEntity));
    CdmEntity* child = g_made->Entity(rows.Long(L::kChildEntity));
    if (!parent || !child) {
      // A relationship with an unknown end is counted under its section, and the count is reported
      // to the user by ErxShowSkips after a successful run.
      run.skips.Add(L::kSection, ErxSkip::kNamesNothing);
      continue;
    }
    CdmRelationship& relationship = CdmNewRelationship(*parent, *child);
    SetEnds(relationship, rows);
    relationship.description = rows.CellTextHandle(L::kRelationshipDefinition);
    NameFromVerb(relationship, rows.Text(L::kVerbPhrase, kMaxNameLength));
    run.unique.MakeUnique(relationship, Unique::kCode);
    // Keyed by the export's id because PlaceLines runs after the objects have lost theirs.
    g_made->relationships.try_emplace(ErxId(relationship_id), &relationship);
  }
  return true;
}

void TakeDomain(const ErxRun& run, const ErxDomainEntry& entry, CdmDataItem& item,
                CdmEntityAttr& attribute) {
  // A domain without a data type leaves the item with the type it was created with.
  if (!entry.data_type.empty()) {
    const DataTypeParts type = ConceptualType(run, entry);
    item.data_type = type.name;
    item.length = type.length;
    item.precision = type.precision;
  }
  attribute.mandatory = entry.mandatory;
  // Set only where ErxCdmApplyDomain made a domain. Without one the item still gets the type,
  // default and values below, just no reference to a domain.
  if (auto* domain = ObjCast<CdmDomain>(entry.conceptual_domain.Get())) item.domain = domain;
  if (entry.default_entry) item.checks.default_value = entry.default_entry->server_value;
  // The list of values is copied into the item even if the entry has no conceptual rule; the rule
  // itself is attached only when there is one.
  if (entry.rule) {
    item.checks.values = entry.rule->values;
    if (CdmRule* rule = RuleOf(entry.rule)) CdmRuleAddObject(item, *rule);
  }
}

bool Attributes(ErxRun& run) {
  using L = ErxLayoutEau;
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  // The data item of each attribute name in each entity.
  std::unordered_map<uint32_t, std::unordered_map<std::string, Handle<CdmDataItem>>> named;
  while (rows.Next()) {
    // An attribute that a relationship carried into the entity makes nothing here.
    const std::string& carried_by = rows.Text(L::kRelationshipType);
    // RT_OA and an empty type mark the attributes that belong to the entity itself.
    if (carried_by != "RT_OA" && !carried_by.empty()) continue;
    const int32_t entity_id = rows.Long(L::kEntityId);
    CdmEntity* entity = g_made->Entity(entity_id);
    if (!entity) {
      run.skips.Add(L::kSection, ErxSkip::kNamesNothing);
      continue;
    }
    std::string name = rows.Text(L::kRoleName, kMaxAttributeName);
    // The role name has precedence; the base name serves only where no role name is given.
    if (name.empty()) name = rows.Text(L::kBaseName, kMaxAttributeName);
    // Looking up a new name adds an empty handle, so the test below tells a first appearance from
    // a repeat. Two rows named Code in one entity make one data item, while a Code in another
    // entity makes an item of its own.
    Handle<CdmDataItem>& known = named[ErxId(entity_id)][name];
    if (known) continue;
    CdmDataItem& item = CdmNewDataItem(run.model);
    CdmEntityAttr& attribute = CdmNewEntityAttr(*entity, item);
    known = &item;
    item.id = rows.Long(L::kAttributeId);
    item.description = rows.CellTextHandle(L::kDefinition);
    item.annotation = rows.CellTextHandle(L::kNote);
    // The key above uses up to 255 characters, while label and name are each cut to their own
    // limit here.
    item.label = name.substr(0, kMaxLabelLength);
    item.SetName(NameChkCopyName(name.substr(0, kMaxNameLength)));
    // Depends on ErxImportDomains having run, as an unknown id yields no entry and the attribute
    // then goes without a domain's type and checks.
    const ErxDomainEntry* domain = run.maps.domains.Find(ErxId(rows.Long(L::kDomainId)));
    // The column name of the domain entry wins as the code; failing that, the code is made from
    // the name, which must already be set.
    if (domain && !domain->column_name.empty()) {
      item.SetCode(NameChkCopyCode(domain->column_name.substr(0, kMaxNameLength)));
    } else {
      item.SetCode(NameChkCopyCode(item.Name()));
    }
    run.unique.MakeUnique(item, Unique::kCode);
    if (rows.Text(L::kAttributeType) == "AT_PK") {
      attribute.identifier = attribute.mandatory = true;
      CdmEntityAttrMoveIdentifier(*entity, attribute);
    }
    if (domain) TakeDomain(run, *domain, item, attribute);
  }
  return true;
}

// From here on the objects' own ids no longer match the export, so the diagram step has to go
// through the maps of CdmMade.
bool FinishIds(ErxRun& run) {
  ErxRestoreIds(run.model);
  return true;
}

// ---- The diagram ----

std::optional<Color> FindColor(const ErxRun& run, int32_t id) {
  const Color* color = run.maps.colors.Find(ErxId(id));
  return color ? std::optional<Color>(*color) : std::nullopt;
}

void TakeColors(SymObject& symbol, std::optional<Color> pen, std::optional<Color> brush,
                std::optional<Color> text) {
  if (pen) symbol.pen = PenGet(LineType::kSolid, *pen, 1);
  if (brush) symbol.brush = BrushGet(FillType::kSolid, *brush);
  // Through the class, which gives the labels of a line the colour too.
  if (text) SymSetTextColor(nullptr, symbol, *text);
}

// The model of a display and the diagram that shows it.
struct Display {
  ModelRecord* model = nullptr;
  GobjContainer* diagram = nullptr;

  // Accepts null, so a parent or child that may be missing can be passed straight in. Null comes
  // back when this display's model has no symbol for the object.
  SymObject* SymbolOf(const DictObject* object) const {
    return object ? ObjFindSymbol(*object, *model) : nullptr;
  }
};

// Finds the diagram a row belongs to by its pair of subject and display ids. It has to be built
// before the first pass over the rows, as building it also creates the diagrams of kept
// sub-models.
class Displays {
 public:
  explicit Displays(ErxRun& run) {
    for (const ErxDisplayEntry& entry : run.displays) {
      ModelRecord& model = *entry.model;
      // The diagram must exist before the test below; a display whose model still has none is left
      // out, and its rows then draw nothing.
      if (KeptSubModel* kept = SubModelKept(model)) SubModelCreateDiagram(*kept);
      if (!model.diagram) continue;
      all_.push_back({&model, model.diagram.Get()});
      // The map holds a copy, so growth of the vector does not disturb it. If a pair of ids
      // repeats, the first display gets the rows.
      by_id_.try_emplace(Key(entry.subject_id, entry.display_id), all_.back());
    }
    // An export without displays shows everything in one diagram.
    if (run.displays.empty() && run.model.diagram) {
      // In this case All() stays empty, so the extra pass over sub-models has nothing to do.
      everything_ = Display{&run.model, run.model.diagram.Get()};
    }
  }

  // The display of a row; none for a row that no display took.
  std::optional<Display> Of(const ErxTable<ErxLayoutDiagViewObj>& row) const {
    using L = ErxLayoutDiagViewObj;
    if (everything_) return everything_;
    const auto found = by_id_.find(Key(row.Long(L::kSubjectId), row.Long(L::kDisplayId)));
    return found == by_id_.end() ? std::nullopt : std::optional<Display>(found->second);
  }

  const std::vector<Display>& All() const { return all_; }

 private:
  // The subject fills the upper 32 bits and the display the lower ones, so different pairs of
  // 32-bit ids cannot share a key. Values of 2 and 5 from ErxId give 2 * 4294967296 + 5 =
  // 8589934597.
  static uint64_t Key(int32_t subject, int32_t display) {
    return uint64_t{ErxId(subject)} << 32 | ErxId(display);
  }

  std::vector<Display> all_;
  std::unordered_map<uint64_t, Display> by_id_;
  std::optional<Display> everything_;
};

// Lines go in front of every other member, the last placed first.
LinkObject& AddInFront(const Display& display, DictObject& object,
                       std::unique_ptr<LinkObject> created) {
  // The reference is taken before the pointer is moved into the diagram, which owns the line from
  // then on.
  LinkObject& line = *created;
  GobjGroupInsertMember(*display.diagram, 0, std::move(created));
  ObjAttachSymbol(object, line, display.diagram);
  return line;
}

// The pen and text colour of the row's name colour, or of the line's first symbol.
void TakeLineColors(const ErxRun& run, LinkObject& line, int32_t color_id) {
  // An id of -1 borrows from the symbol the line starts at, which must therefore have its colours
  // already. Any other id that is not in the colour map leaves the pen unchanged.
  if (color_id == -1) {
    line.pen = line.from->pen;
    SymSetTextColor(nullptr, line, line.from->text_color);
  } else {
    TakeColors(line, FindColor(run, color_id), std::nullopt,
               FindColor(run, run.settings.text_color_option));
  }
}

void PlaceEntities(ErxRun& run, const Displays& displays, ErxTable<ErxLayoutDiagViewObj>& rows) {
  using L = ErxLayoutDiagViewObj;
  while (rows.Next()) {
    const std::string& type = rows.Text(L::kObjectType);
    CdmEntity* entity = g_made->Entity(rows.Long(L::kObjectId));
    const std::optional<Display> display = displays.Of(rows);
    // A row needs a known entity and a known display; anything else is left to the other passes or
    // draws nothing.
    if ((type != "ET_IE" && type != "ET_DE") || !entity || !display) continue;
    // The entity joins the display's model as well as its diagram.
    SubModelAddObject(*display->model, *entity);
    // The corners may come in any order; normalizing puts them in the order the symbol's rectangle
    // needs.
    const GeoRect rect = GeoRectNormalize(ErxDiagramRect(rows));
    std::unique_ptr<SymObject> symbol = CdmNewEntitySymbol(*display->diagram, GeoRectCenter(rect));
    symbol->rect = rect;
    if (run.settings.shadow_option != 0) symbol->view.Set(SymView::kShadow);
    TakeColors(*symbol, FindColor(run, rows.Long(L::kLineColorId)),
               FindColor(run, rows.Long(L::kFillColorId)),
               FindColor(run, run.settings.text_color_option));
    CdmAddSymbol(*display->diagram, *entity, std::move(symbol));
  }
}

void PlaceInheritances(ErxRun& run, const Displays& displays,
                       ErxTable<ErxLayoutDiagViewObj>& rows) {
  using L = ErxLayoutDiagViewObj;
  while (rows.Next()) {
    const std::optional<Display> display = displays.Of(rows);
    if (!display || !IsSubtypeCategory(rows.Text(L::kObjectType))) continue;
    const auto inheritance = g_made->inheritances.find(ErxId(rows.Long(L::kObjectId)));
    if (inheritance == g_made->inheritances.end()) continue;
    SubModelAddObject(*display->model, *inheritance->second);
    const GeoRect at = ErxDiagramRect(rows);
    std::unique_ptr<SymObject> symbol = CdmNewInheritanceSymbol(*display->diagram, {});
    // Only the position comes from the export; the size is the one the new symbol was created
    // with. For a corner at (100, 500) and a size of 40 by 20 the rectangle becomes {100, 500,
    // 140, 480}.
    const GeoRect size = GeoRectNormalize(symbol->rect);
    // y grows upwards: the top-left corner has the largest y.
    symbol->rect = {at.x1, at.y1, at.x1 + (size.x2 - size.x1), at.y1 - (size.y2 - size.y1)};
    if (run.settings.shadow_option != 0) symbol->view.Set(SymView::kShadow);
    TakeColors(*symbol, FindColor(run, rows.Long(L::kNameColorId)),
               FindColor(run, rows.Long(L::kLineColorId)),
               FindColor(run, run.settings.text_color_option));
    CdmAddSymbol(*display->diagram, *inheritance->second, std::move(symbol));
  }
}

// A new line starts as two points, from the middle of one symbol to the middle of the other.
std::vector<GeoPoint> Centres(const SymObject& from, const SymObject& to) {
  return {GeoRectCenter(SymGetRect(from)), GeoRectCenter(SymGetRect(to))};
}

// The root link between the parent's symbol and the inheritance's, when both are shown. Such a
// line keeps its own route, whatever the window's routing.
LinkObject* PlaceRootLink(const Display& display, CdmInheritanceRoot& root) {
  CdmInheritance* inheritance = CdmInheritanceOfRoot(root);
  SymObject* from = display.SymbolOf(root.Parent());
  SymObject* to = display.SymbolOf(inheritance);
  // A missing symbol is no error: the display shows just one of the two, and null tells the caller
  // that there is no line to colour.
  if (!from || !to) return nullptr;
  LinkObject& line =
      AddInFront(display, root, CdmNewRootLinkSymbol(root, *from, *to, Centres(*from, *to)));
  line.routing = Routing::kFree;
  return &line;
}

void PlaceLines(ErxRun& run, const Displays& displays, ErxTable<ErxLayoutDiagViewObj>& rows) {
  using L = ErxLayoutDiagViewObj;
  while (rows.Next()) {
    const std::optional<Display> display = displays.Of(rows);
    if (!display) continue;
    const std::string& type = rows.Text(L::kObjectType);
    const uint32_t id = ErxId(rows.Long(L::kObjectId));
    const int32_t color_id = rows.Long(L::kNameColorId);
    // This type covers the root links as well as the links to subtypes. Both share one map, and
    // the casts below tell them apart.
    if (type == "RT_SC") {
      const auto found = g_made->inheritance_links.find(id);
      if (found == g_made->inheritance_links.end()) continue;
      DictLink& link = *found->second;
      // The link joins the model even if no line can be drawn because one of its ends has no
      // symbol here.
      SubModelAddObject(*display->model, link);
      LinkObject* line = nullptr;
      if (auto* root = ObjCast<CdmInheritanceRoot>(&link)) {
        line = PlaceRootLink(*display, *root);
      } else if (auto* child_link = ObjCast<CdmInheritanceLink>(&link)) {
        SymObject* from = display->SymbolOf(&child_link->Inheritance());
        SymObject* to = display->SymbolOf(child_link->Child());
        if (!from || !to) continue;
        line =
            &AddInFront(*display, link,
                        CdmNewInheritanceLinkSymbol(*child_link, *from, *to, Centres(*from, *to)));
        line->routing = Routing::kFree;
      }
      if (line) TakeLineColors(run, *line, color_id);
    } else if (type == "RT_ID" || type == "RT_NI" || type == "RT_MM") {
      const auto found = g_made->relationships.find(id);
      if (found == g_made->relationships.end()) continue;
      CdmRelationship& relationship = *found->second;
      SubModelAddObject(*display->model, relationship);
      SymObject* from = display->SymbolOf(relationship.First());
      SymObject* to = display->SymbolOf(relationship.Second());
      if (!from || !to) continue;
      LinkObject& line =
          AddInFront(*display, relationship,
                     CdmNewRelationshipSymbol(relationship, *from, *to, Centres(*from, *to)));
      TakeLineColors(run, line, color_id);
      const GedData* window = GobjRoot(*display->diagram).editor;
      // The routing style belongs to an open editor window, so without one the straight line
      // stays. A relationship from an entity to itself is not rerouted here either.
      if (window && from != to) {
        line.routing = window->options.line_style;
        LinkReroute(line);
      }
    }
  }
}

// A sub-model that shows an inheritance and its parent shows the line between them. Root links are
// no members of their own, so a line that the rows drew already counts.
void PlaceRootLinksOfSubModels(const Displays& displays) {
  for (const Display& display : displays.All()) {
    if (!SubModelKept(*display.model)) continue;
    for (const auto& [category, inheritance] : g_made->inheritances) {
      CdmInheritanceRoot* root = inheritance->Root();
      const CdmEntity* parent = inheritance->Parent();
      // Both ends must belong to this sub-model, and the root link must be neither a member nor
      // drawn yet; otherwise a second line would be laid over the first.
      if (!root || !parent || !ModelHasObject(*display.model, *inheritance) ||
          !ModelHasObject(*display.model, *parent) || ModelHasObject(*display.model, *root) ||
          display.SymbolOf(root)) {
        continue;
      }
      SubModelAddObject(*display.model, *root);
      PlaceRootLink(display, *root);
    }
  }
}

void PlaceTexts(ErxRun& run, const Displays& displays, ErxTable<ErxLayoutDiagViewObj>& rows) {
  using L = ErxLayoutDiagViewObj;
  // Indexes the blocks once rather than searching them for each row. The pointers reach into
  // run.text_blocks, which DiagramObjects clears only after this pass.
  std::unordered_map<int32_t, const ErxTextBlockEntry*> blocks;
  for (const ErxTextBlockEntry& entry : run.text_blocks) {
    blocks.try_emplace(entry.text_block_id, &entry);
  }
  while (rows.Next()) {
    if (rows.Text(L::kObjectType) != "TT_TB") continue;
    const std::optional<Display> display = displays.Of(rows);
    const auto found = blocks.find(rows.Long(L::kObjectId));
    if (!display || found == blocks.end()) continue;
    const FontSpec* font = run.maps.fonts.Find(ErxId(rows.Long(L::kDefFontId)));
    std::unique_ptr<TextSymbol> text =
        GobjTextCreate(GeoRectNormalize(ErxDiagramRect(rows)), found->second->text,
                       font ? FontGet(*font) : Font(), kErxTextFormat);
    if (const std::optional<Color> color = FindColor(run, rows.Long(L::kDefColorId))) {
      text->text_color = *color;
    }
    GobjGroupAddMember(*display->diagram, std::move(text));
  }
}

bool DiagramObjects(ErxRun& run) {
  ErxTable<ErxLayoutDiagViewObj> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  const Displays displays(run);
  // Lines are attached to symbols, so entities and inheritances go first. Each pass reads the rows
  // to their end, hence the rewinds. The root links of sub-models wait until the rows have drawn
  // theirs, so as to add just the ones still missing.
  PlaceEntities(run, displays, rows);
  rows.Rewind();
  PlaceInheritances(run, displays, rows);
  rows.Rewind();
  PlaceLines(run, displays, rows);
  PlaceRootLinksOfSubModels(displays);
  rows.Rewind();
  PlaceTexts(run, displays, rows);
  run.displays.clear();
  run.subtypes.clear();
  run.text_blocks.clear();
  return true;
}

using Step = bool (*)(ErxRun& run);

// Some of the dependencies: Entities comes before the steps that look up entities, ValidationRules
// before TableConstraints, and Subtypes before Relationships, which searches the list of subtypes.
// Attributes needs the domains, and DiagramObjects needs the objects, colours, fonts and text
// blocks.
constexpr Step kSteps[] = {
    ErxImportDiagramOptions,
    ErxImportTexts,
    ErxImportSubjects,
    ValidationRules,
    ErxImportValidValues,
    ErxImportDefaults,
    Entities,
    EntityPhysProps,
    TableConstraints,
    Subtypes,
    Relationships,
    ErxImportDomains,
    Attributes,
    FinishIds,
    ErxImportColors,
    ErxImportFonts,
    ErxImportTextBlocks,
    DiagramObjects,
};

bool Run(ErxRun& run) {
  run.settings.into_physical = false;
  // Whatever happens, no object keeps an id of the export, which a save would take for its own.
  const ScopeExit restore([&] { ErxRestoreIds(run.model); });
  CdmMade made;
  g_made = &made;
  // Guards are undone in reverse order, so the global pointer is cleared before the maps it points
  // to are destroyed, on failure as well as on success.
  const ScopeExit forget([] { g_made = nullptr; });
  if (!ErxCheckRun(run)) return false;
  for (Step step : kSteps) {
    if (!step(run)) return false;
  }
  return true;
}

}  // namespace

void ErxCdmApplyDomain(ErxRun& run, ErxDomainEntry& entry) {
  // No domain is made in this case and conceptual_domain stays unset; attributes that use the
  // entry still take its type and checks through TakeDomain.
  if (entry.flags == 0 || entry.name.empty()) return;
  CdmDomain& domain = CdmNewDomain(run.model);
  if (!entry.definition.empty()) {
    CdmRule& rule = CdmNewRule(run.model);
    // The definition becomes a rule of its own attached to the domain: for a domain named Amount
    // the rule is called DR_Amount, and its code is derived from that name.
    rule.SetName("DR_" + entry.name);
    rule.SetCode(NameChkCopyCode(rule.Name()));
    rule.type = RuleType::kDefinition;
    rule.description = entry.definition;
    CdmRuleAddObject(domain, rule);
    run.unique.MakeUnique(rule, Unique::kCode);
  }
  domain.SetName(entry.name);
  domain.SetCode(entry.code);
  const DataTypeParts type = ConceptualType(run, entry);
  domain.data_type = type.name;
  domain.length = type.length;
  domain.precision = type.precision;
  // TakeDomain reads this to point data items at the domain.
  entry.conceptual_domain = &domain;
  if (entry.default_entry) domain.checks.default_value = entry.default_entry->server_value;
  if (entry.rule) {
    domain.checks.values = entry.rule->values;
    if (CdmRule* rule = RuleOf(entry.rule)) CdmRuleAddObject(domain, *rule);
  }
  run.unique.MakeUnique(domain, Unique::kCode);
}

bool ErxImportCdmBytes(Window owner, std::string bytes, ModelRecord& model) {
  // Declared before the run, which reads its tables from it, so that the file outlives the run.
  const ErxFile file(std::move(bytes));
  ErxRun run(owner, file, model);
  // On failure the model may be left partly filled. Clearing it is up to the caller, as
  // ErxImportCdmCommand does.
  if (!Run(run)) {
    ErxShowFailure(run);
    return false;
  }
  ErxShowSkips(run);
  return true;
}

bool ErxImportCdmCommand(CdmEditor& editor) {
  std::optional<ErxChosenExport> chosen = ErxChooseExport(editor.window);
  if (!chosen) return false;
  const WaitCursor wait;
  GedUndoClear(editor);
  CdmEditor* target = &editor;
  // The window is settled before the import, because the steps write straight into the model of
  // the target editor.
  if (ErxModelIsEmpty(*editor.model)) {
    WinRaise(editor.window);
  } else {
    target = &CdmCreateEditorWindow();
    MdiActivate(target->window);
  }
  ModelRecord& model = *target->model;
  if (!ErxImportCdmBytes(target->window, std::move(chosen->bytes), model)) {
    // Nothing of a failed import stays: a new window goes, an empty one is emptied again.
    if (target != &editor) {
      WinDestroy(target->window);
    } else {
      // Symbols go before the objects they show. With the modified mark taken off as well, the
      // window can count as empty for the next import.
      GobjGroupFreeMembers(*target->own_diagram);
      ModelDelete(model);
      ModelSetModified(model, false);
    }
    return false;
  }
  // What the export does not draw, as when a file is opened.
  CdmPlaceMissingSymbols(model);
  ModelSetModified(model);
  ModelUpdateTitle(model);
  ErxRememberExportDir(chosen->path);
  // This first refresh may fit the symbols, depending on the editor's setting, so it comes before
  // they are moved apart by their sizes.
  GedRefreshView(*target, GedAutoSize(*target));
  if (GobjContainer* diagram = model.diagram.Get()) {
    // The export's places hold where its symbols, once fitted, leave each other room and keep
    // off the borders of the pages.
    for (GobjContainer* shown : GobjTree(*diagram)) {
      GobjMoveApart(shown->context, *shown, target->view->page, CdmStandsBetween);
      LinkSpreadLabels(*shown, LinkMembersOf(*shown), target->view->page);
    }
    // Shows the moved symbols without fitting them again, which could undo the room just made
    // between them.
    GedRefreshView(*target, AutoSize::kNo);
    ViewFillWithGroup(*target->view, *diagram);
  }
  return true;
}
