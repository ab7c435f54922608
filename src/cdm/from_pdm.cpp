#include "cdm/from_pdm.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cdm/objects.h"
#include "cdm/symbols.h"
#include "cdm/window.h"
#include "diagram/arrange.h"
#include "diagram/builtin.h"
#include "diagram/container.h"
#include "diagram/links/labels.h"
#include "diagram/view/view.h"
#include "foundation/file_name.h"
#include "model/business_rules.h"
#include "model/model.h"
#include "model/object.h"
#include "model/object_symbols.h"
#include "pdm/types/conceptual_types.h"
#include "pdm/window/editor.h"
#include "platform/mdi.h"
#include "platform/window.h"

bool CdmFromPdmTableIsEntity(const DictTable& table) {
  if (table.source_class != ObjClass::kNone) return table.source_class == cdm_class::kEntity;
  const PtrList<DictColumn> columns = ColumnsOf(table);
  if (table.referrers.empty() || columns.empty()) return true;
  for (const DictColumn* column : columns) {
    if (column->foreign != column->primary) return true;
  }
  for (const DictReference* reference : ReferencesOf(table)) {
    if (&reference->Parent() == &table) return true;
  }
  return ReferencesToParents(table).size() < 2;
}

namespace {

// Lower case, as the program writes every extension that it adds.
constexpr char kCdmPathExtension[] = "mcd";

// A table's shadow; without one the symbol stays as new symbols of the window are.
void TakeShadow(SymObject& symbol, const SymObject& table) {
  if (SymHasShadow(table)) SymSetShadow(nullptr, symbol);
}

// An entity's symbol is smaller than its table's, whose path may begin beside it: that end moves
// well into the symbol, and the bend after it with it where the segment between them is level or
// upright, so that it stays so.
void KeepEndOn(std::vector<GeoPoint>& points, LinkEnd end, const SymObject& symbol) {
  if (points.empty()) return;
  const GeoRect rect = GeoRectNormalize(SymGetRect(symbol));
  const bool start = end == LinkEnd::kStart;
  GeoPoint& point = start ? points.front() : points.back();
  if (GeoRectHasPoint(rect, point)) return;
  const GeoPoint was = point;
  const GeoRect inner = GeoRectGrown(rect, -GeoRectWidth(rect) / 4, -GeoRectHeight(rect) / 4);
  point = {std::clamp(point.x, inner.x1, inner.x2), std::clamp(point.y, inner.y1, inner.y2)};
  if (points.size() < 3) return;
  GeoPoint& bend = start ? points[1] : points[points.size() - 2];
  if (bend.x == was.x) bend.x = point.x;
  if (bend.y == was.y) bend.y = point.y;
}

class FromPdm {
 public:
  FromPdm(const ModelRecord& pdm, ModelRecord& cdm) : pdm_(pdm), cdm_(cdm) {}

  void Run() {
    Rules();
    Domains();
    Tables();
    References();
    for (CdmEntity* entity : entities_) entity->paired = nullptr;
  }

 private:
  // The conceptual object joins the rules of the physical one.
  void CopyRuleLinks(DictObject& made, const DictObject& source) {
    if (rules_.empty()) return;
    for (DictRule* rule : RulesOf(source)) {
      if (const auto found = rules_.find(rule); found != rules_.end()) {
        CdmRuleAddObject(made, *found->second);
      }
    }
  }

  void Rules() {
    for (DictRule* rule : ModelListOfClass<DictRule>(pdm_)) {
      CdmRule& made = CdmNewRule(cdm_);
      CdmCopyRuleFields(made, *rule);
      rules_[rule] = &made;
    }
  }

  // Thousands of columns share a few types, and each translation searches the DBMS's pairs. The
  // columns of a table mostly have the type of the one before.
  void TakeType(DictTypeFields& made, const DictTypeFields& physical) {
    const TypeKey key{physical.data_type.Key(), physical.length, physical.precision};
    if (!last_type_ || last_type_->first != key) {
      const auto [found, is_new] = conceptual_types_.try_emplace(key);
      if (is_new) {
        const DataTypeParts type = CdmModelTypeFromPhysical(
            pdm_, {physical.data_type, physical.length, physical.precision});
        found->second = {type.name, type.length, type.precision};
      }
      last_type_ = &*found;
    }
    const DictTypeFields& type = last_type_->second;
    made.data_type = type.data_type;
    made.length = type.length;
    made.precision = type.precision;
    made.checks = physical.checks;
  }

  void Domains() {
    for (DictDomain* domain : DomainsOf(pdm_)) {
      CdmDomain& made = CdmNewDomain(cdm_);
      made.SetName(domain->Name());
      made.SetCode(domain->Code());
      made.description = domain->description;
      TakeType(made, *domain);
      CopyRuleLinks(made, *domain);
      domains_[domain] = &made;
    }
  }

  // Two columns of one code and one type share a data item: the first made of that code, which
  // a search of the model by code would find.
  CdmDataItem& ItemFor(const DictColumn& column) {
    DictTypeFields type;
    TakeType(type, column);
    CdmDataItem*& first = FirstOfCode(column.CodeText());
    if (first && first->data_type == type.data_type && first->length == type.length &&
        first->precision == type.precision) {
      return *first;
    }
    auto& item = ObjCreateNamedAs<CdmDataItem>(cdm_, column);
    if (!first) first = &item;
    item.label = column.label;
    item.description = column.description;
    static_cast<DictTypeFields&>(item) = std::move(type);
    if (const DictDomain* domain = column.domain.Get()) {
      if (const auto found = domains_.find(domain); found != domains_.end()) {
        item.domain = found->second;
      }
    }
    CopyRuleLinks(item, column);
    return item;
  }

  // An item holds the code of its column, whose key finds it without hashing the text again.
  CdmDataItem*& FirstOfCode(const SharedText& code) {
    const size_t key = code.Key();
    if (key >= items_.size()) items_.resize(std::max(key + 1, 2 * items_.size()));
    return items_[key];
  }

  void Tables() {
    PtrList<DictTable> associations;
    for (DictTable* table : TablesOf(pdm_)) {
      if (!CdmFromPdmTableIsEntity(*table)) {
        associations.push_back(table);
        continue;
      }
      auto& entity = Identity<CdmEntity>(*table);
      entity.label = table->label;
      entity.occurrences = table->row_count;
      entity.paired = table;
      entities_.push_back(&entity);
      for (DictColumn* column : ColumnsOf(*table)) {
        if (column->foreign) continue;
        // An attribute's name and code are never shown or saved, and one read from a file has
        // none: these go without the default ones.
        auto& attribute = ObjCreateLink<CdmEntityAttr>({}, entity, &ItemFor(*column));
        attribute.identifier = column->primary;
        attribute.mandatory = column->mandatory;
        attribute.displayed = column->displayed;
        if (attribute.identifier) CdmEntityAttrMoveIdentifier(entity, attribute);
      }
      if (const SymObject* shown = table->main_symbol.Get(); shown && diagram()) {
        std::unique_ptr<SymObject> symbol = CdmNewEntitySymbol(*diagram(), SymCenter(*shown));
        symbol->rect = shown->rect;
        TakeShadow(*symbol, *shown);
        symbol->pen = shown->pen;
        symbol->brush = shown->brush;
        symbol->text_color = shown->text_color;
        CdmAddSymbol(*diagram(), entity, std::move(symbol));
      }
    }
    for (DictTable* table : associations) {
      auto& association = Identity<CdmAssociation>(*table);
      association.label = table->label;
      association.occurrences = table->row_count;
      for (DictColumn* column : ColumnsOf(*table)) {
        if (column->foreign) continue;
        auto& attribute = ObjCreateLink<CdmAssocAttr>({}, association, &ItemFor(*column));
        attribute.mandatory = column->mandatory;
        attribute.displayed = column->displayed;
      }
      if (const SymObject* shown = table->main_symbol.Get(); shown && diagram()) {
        std::unique_ptr<SymObject> symbol = CdmNewAssociationSymbol(*diagram(), SymCenter(*shown));
        TakeShadow(*symbol, *shown);
        CdmAddSymbol(*diagram(), association, std::move(symbol));
      }
    }
  }

  template <typename T>
  T& Identity(const DictTable& table) {
    auto& made = ObjCreateNamedAs<T>(cdm_, table);
    made.description = table.description;
    made_[&table] = &made;
    CopyRuleLinks(made, table);
    return made;
  }

  static bool IsIdentifying(const DictReference& reference) {
    if (reference.identifying) return true;
    const PtrList<DictJoin> joins = JoinsOf(reference);
    if (joins.empty()) return false;
    return std::ranges::all_of(joins,
                               [](const DictJoin* join) { return join->ChildColumn().primary; });
  }

  // The one other reference of the parent, when it runs back from the child.
  static DictReference* Reverse(const DictReference& reference) {
    DictReference* reverse = nullptr;
    int others = 0;
    for (DictReference* other : ReferencesOf(reference.Parent())) {
      if (other == &reference) continue;
      ++others;
      if (&other->Parent() == &reference.Child() && &other->Child() == &reference.Parent()) {
        reverse = other;
      }
    }
    return others == 1 ? reverse : nullptr;
  }

  void References() {
    for (DictReference* reference : ReferencesOf(pdm_)) {
      if (!done_.insert(reference).second) continue;
      DictObject* parent = Made(reference->Parent());
      DictObject* child = Made(reference->Child());
      const auto* line = SymAs<LinkObject>(reference->main_symbol.Get());
      if (!parent || !child || !line || line->points.empty() || !diagram()) continue;
      auto* parent_entity = ObjCast<CdmEntity>(parent);
      auto* child_entity = ObjCast<CdmEntity>(child);
      if (parent_entity && child_entity) {
        BetweenEntities(*reference, *parent_entity, *child_entity, line->points);
      } else if (parent_entity || child_entity) {
        std::vector<GeoPoint> points = line->points;
        if (!parent_entity) std::ranges::reverse(points);
        ToAssociation(*reference, parent_entity ? *parent_entity : *child_entity,
                      *ObjCast<CdmAssociation>(parent_entity ? child : parent), std::move(points));
      }
    }
  }

  void BetweenEntities(const DictReference& reference, CdmEntity& parent, CdmEntity& child,
                       std::vector<GeoPoint> points) {
    SymObject* parent_symbol = parent.main_symbol.Get();
    SymObject* child_symbol = child.main_symbol.Get();
    if (!parent_symbol || !child_symbol) return;
    KeepEndOn(points, LinkEnd::kStart, *parent_symbol);
    KeepEndOn(points, LinkEnd::kEnd, *child_symbol);
    const size_t count = points.size();
    const GeoPoint middle = count <= 2 ? GeoPoint{(points.front().x + points.back().x) >> 1,
                                                  (points.front().y + points.back().y) >> 1}
                                       : points[count / 2];
    auto& association = ObjCreateNamedAs<CdmAssociation>(cdm_, reference);
    SymObject& shown =
        CdmAddSymbol(*diagram(), association, CdmNewAssociationSymbol(*diagram(), middle));
    CopyRuleLinks(association, reference);

    CdmLink& first = CdmNewLink(parent, association);
    if (DictReference* reverse = Reverse(reference)) {
      first.maximum = '1';
      if (reverse->mandatory) first.minimum = '1';
      done_.insert(reverse);
    }
    std::vector<GeoPoint> first_points =
        count <= 2 ? std::vector{points.front(), middle}
                   : std::vector(points.begin(), points.begin() + count / 2 + 1);
    CdmAddLinkSymbol(*diagram(), first,
                     CdmNewLinkSymbol(first, *parent_symbol, shown, std::move(first_points)));

    CdmLink& second = CdmNewLink(child, association);
    second.maximum = '1';
    if (IsIdentifying(reference)) {
      second.minimum = '1';
      second.relative = true;
    } else if (reference.mandatory) {
      second.minimum = '1';
    }
    std::vector<GeoPoint> second_points =
        count <= 2 ? std::vector{points.back(), middle}
                   : std::vector(points.rbegin(), points.rbegin() + (count - count / 2));
    CdmAddLinkSymbol(*diagram(), second,
                     CdmNewLinkSymbol(second, *child_symbol, shown, std::move(second_points)));
  }

  void ToAssociation(const DictReference& reference, CdmEntity& entity, CdmAssociation& association,
                     std::vector<GeoPoint> points) {
    CdmLink& link = CdmNewLink(entity, association);
    CopyRuleLinks(link, reference);
    SymObject* entity_symbol = entity.main_symbol.Get();
    SymObject* association_symbol = association.main_symbol.Get();
    if (!entity_symbol || !association_symbol) return;
    KeepEndOn(points, LinkEnd::kStart, *entity_symbol);
    // Where a click finds the symbol, not its rectangle: a reduced association is smaller than
    // it, and a full one is found a little beyond it.
    if (!SymHitTest(nullptr, *association_symbol, points.back(), WithHandles::kNo)) {
      points.back() = GeoRectCenter(GeoRectNormalize(SymGetRect(*association_symbol)));
    }
    CdmAddLinkSymbol(
        *diagram(), link,
        CdmNewLinkSymbol(link, *entity_symbol, *association_symbol, std::move(points)));
  }

  DictObject* Made(const DictTable& table) const {
    const auto found = made_.find(&table);
    return found == made_.end() ? nullptr : found->second;
  }

  GobjContainer* diagram() const { return cdm_.diagram.Get(); }

  const ModelRecord& pdm_;
  ModelRecord& cdm_;
  std::unordered_map<const DictRule*, CdmRule*> rules_;
  std::unordered_map<const DictDomain*, CdmDomain*> domains_;
  // The first data item made of each code, by the code's key: all that the model has, as it began
  // empty. The columns of a table took their codes in turn, whose keys then mostly follow each
  // other, so that the walk of the columns goes along the table and not all over it.
  std::vector<CdmDataItem*> items_;
  // The conceptual types of the physical ones, by the keys of their names, which the columns hold.
  using TypeKey = std::tuple<uint32_t, int32_t, int>;
  std::map<TypeKey, DictTypeFields> conceptual_types_;
  const std::pair<const TypeKey, DictTypeFields>* last_type_ = nullptr;
  std::unordered_map<const DictTable*, DictObject*> made_;
  // Each paired with its table until the end.
  PtrList<CdmEntity> entities_;
  std::unordered_set<const DictReference*> done_;
};

}  // namespace

void CdmFromPdmFill(const ModelRecord& pdm, ModelRecord& cdm) {
  ModelTakeIdentity(cdm, pdm);
  // Which the physical model generated from this one takes back.
  cdm.version = pdm.version;
  FromPdm(pdm, cdm).Run();
  // Never saved, it asks for its name, which may be taken already.
  if (!pdm.file_path.empty()) cdm.proposed_path = FileSetExt(pdm.file_path, kCdmPathExtension);
}

CdmEditor* CdmGenerateFromPdm(PdmEditor& editor) {
  const WaitCursor wait;
  CdmEditor& target = CdmCreateEditorWindow();
  ModelRecord& cdm = *target.model;
  CdmFromPdmFill(*editor.model, cdm);
  ModelSetModified(cdm);
  ModelUpdateTitle(cdm);
  MdiActivate(target.window);
  // Each symbol was sized as it was added, before the links were drawn to it. Entities in the
  // places of their tables, and associations in the middle of their references, may overlap.
  if (GobjContainer* diagram = cdm.diagram.Get()) {
    GobjMoveApart(nullptr, *diagram, target.view->page, CdmStandsBetween);
    LinkSpreadLabels(*diagram, LinkMembersOf(*diagram), target.view->page);
  }
  GedRefreshView(target, AutoSize::kNo);
  if (GobjContainer* diagram = cdm.diagram.Get()) ViewZoomToGroup(*target.view, *diagram);
  return &target;
}
