/*
 * Turns the links between conceptual entities into references between their paired tables, adds a
 * table where references cannot do, and then carries columns along the dependency graph.
 * Associations and relationships are both reduced to a Shape with its Sides, from which Generate
 * chooses a table or references; inheritances become references directly. These steps mark some
 * references with from_dependency or from_inheritance, and KeyPasses searches for those marks to
 * decide which reference joins the columns it copies. The references must therefore exist before
 * Propagate runs. MergeChildren walks the graph backwards, the other passes forwards.
 */
#include "cdm/to_pdm_links.h"

#include <string>
#include <vector>

#include "cdm/objects.h"
#include "dbms/def/model_dbms.h"
#include "foundation/text.h"
#include "model/naming.h"
#include "model/sub_model.h"
#include "pdm/rules/column_rules.h"
#include "pdm/rules/migration.h"
#include "pdm/rules/reference_copies.h"

namespace {

// A link of an association, or an end of a relationship seen as one.
struct Side {
  const CdmEntity* entity = nullptr;
  // Both are characters compared only with '1': a minimum of '1' makes the reference of
  // AsReferences mandatory, and any maximum other than '1' makes a many side.
  char minimum = '0';
  char maximum = 'n';
  bool relative = false;
  std::string name;
  std::string code;
  int32_t source_id = 0;
  ObjClass source_class = ObjClass::kNone;
  const CdmLink* link = nullptr;  // none for an end of a relationship

  // Null when the entity is absent or deleted, or when its paired object is no live table. AsTable
  // then skips that side, and AsReferences makes nothing at all.
  DictTable* Table() const {
    if (!entity || entity->IsDeleted()) return nullptr;
    auto* table = ObjCast<DictTable>(entity->paired.Get());
    return table && !table->IsDeleted() ? table : nullptr;
  }
};

// What the rules need to know of an association or a relationship, so that both go through the
// same code. The order of the sides matters in a one to one, where the first becomes the child.
struct Shape {
  const DictObject* source;
  std::string label;
  int32_t occurrences = 0;
  PtrList<CdmAssocAttr> attributes;
  std::vector<Side> sides;

  // Each comparison adds 0 or 1, so the maxima '1', 'n', 'n' give 2.
  int ManySides() const {
    int many = 0;
    for (const Side& side : sides) many += side.maximum != '1';
    return many;
  }
};

Side SideOf(const CdmLink& link) {
  return {link.Entity(), link.minimum, link.maximum,     link.relative, link.Name(),
          link.Code(),   link.id,      cdm_class::kLink, &link};
}

// What is empty keeps the name or code that a new object has, which the naming rules accept: a
// file may hold associations without either.
void TakeNames(DictObject& made, const std::string& name, const std::string& code) {
  if (!name.empty()) made.SetName(name);
  if (!code.empty()) made.SetCode(code);
}

// Without a name at the side, the fallback's; without a fallback, the side's code, else the
// defaults.
void NameFrom(DictReference& reference, const Side& side, const DictObject* fallback) {
  if (!side.name.empty()) {
    TakeNames(reference, side.name, NameChkCopyCode(side.name));
  } else if (!fallback && !side.code.empty()) {
    // A side with only the code WORKS_IN gives the name works_in and keeps WORKS_IN as the code.
    TakeNames(reference, StrLower(side.code), side.code);
  } else if (fallback) {
    TakeNames(reference, fallback->Name(), fallback->Code());
  }
}

// These two fields tie the reference to its link or relationship afterwards: CdmToPdmFindReference
// and the filling of the sub-models look it up by them.
void Origin(DictReference& reference, const Side& side) {
  reference.source_id = side.source_id;
  reference.source_class = side.source_class;
}

void MakeMandatory(DictReference& reference) {
  reference.mandatory = true;
  reference.change_parent_allowed = false;
}

// Its attributes, mandatory as the reference when it carries them.
void AssocColumns(const Shape& shape, DictTable& table, const DictReference* reference) {
  for (CdmAssocAttr* attribute : shape.attributes) {
    const CdmDataItem* item = attribute->DataItem();
    if (!item) return;
    DictColumn& column = CdmToPdmColumn(table, *item);
    column.source_id = attribute->id;
    column.source_class = cdm_class::kAssocAttr;
    // In a table of its own the attribute decides. On a child table the reference does: where it
    // is optional, a row may take no part in the association and has no value to give, even for a
    // mandatory attribute.
    column.mandatory = reference ? reference->mandatory : attribute->mandatory;
    column.displayed = attribute->displayed;
  }
}

// The reference drawn through the association's symbol, or along the relationship's line.
void DrawThrough(const Shape& shape, DictReference& reference, const Side& parent,
                 const Side& child, PdmDrawing& drawing) {
  if (const auto* relationship = ObjCast<CdmRelationship>(shape.source)) {
    drawing.AlongRelationship(reference, *relationship);
  } else if (parent.link && child.link) {
    // Only SideOf sets Side::link, and only from the link of an association, so with both links
    // present this cast cannot give null.
    drawing.ThroughAssociation(reference, *ObjCast<CdmAssociation>(shape.source), *parent.link,
                               *child.link);
  }
}

void AsTable(const Shape& shape, ModelRecord& pdm, PdmDrawing& drawing) {
  DictTable& table = DictNewTable(pdm);
  TakeNames(table, shape.source->Name(), shape.source->Code());
  table.label = shape.label;
  table.description = shape.source->description;
  table.row_count = shape.occurrences;
  table.source_id = shape.source->id;
  table.source_class = cdm_class::kAssociation;
  AssocColumns(shape, table, nullptr);
  if (const auto* association = ObjCast<CdmAssociation>(shape.source)) {
    drawing.AssociationTable(table, *association);
  } else if (const auto* relationship = ObjCast<CdmRelationship>(shape.source)) {
    drawing.RelationshipTable(table, *relationship);
  }
  const int many = shape.ManySides();
  const auto links = static_cast<int>(shape.sides.size());
  for (const Side& side : shape.sides) {
    DictTable* parent = side.Table();
    // The other sides still get their references, and the skipped one still counts in `many` and
    // `links`.
    if (!parent) continue;
    DictReference& reference = DictNewReference(*parent, table);
    NameFrom(reference, side, nullptr);
    // With more than two links, a side of maximum '1' is enough to identify a row, so the many
    // sides stay out of the key. Maxima n, n, 1 make only the third reference identifying (many is
    // 2, links is 3); n, n, n make all three identifying.
    reference.identifying = links <= 2 || side.maximum == '1' || many == links;
    MakeMandatory(reference);
    Origin(reference, side);
    if (side.link) drawing.AlongLink(reference, *side.link);
  }
}

void AsReferences(const Shape& shape, PdmDrawing& drawing) {
  const Side* child = nullptr;
  const Side* parent = nullptr;
  for (const Side& side : shape.sides) {
    // The first side with maximum '1' is the child and holds the foreign key. In a one to one the
    // second such side falls through to the parent.
    if (!child && side.maximum == '1') {
      child = &side;
    } else {
      parent = &side;
    }
  }
  const int many = shape.ManySides();
  const int single = static_cast<int>(shape.sides.size()) - many;
  const bool one_to_one = single == 2 && many == 0;
  // Only 1-n and 1-1 pass. An association with a single link has a child or a parent but not both,
  // and so gets no reference.
  if (!child || !parent || !((single == 1 && many == 1) || one_to_one)) return;
  DictTable* child_table = child->Table();
  DictTable* parent_table = parent->Table();
  if (!child_table || !parent_table) return;

  DictReference& reference = DictNewReference(*parent_table, *child_table);
  NameFrom(reference, *child, shape.source);
  // Propagate finds this mark and copies the parent's key itself, which is why the reference is
  // not made identifying as well.
  reference.from_dependency = child->relative && shape.source->Class() == cdm_class::kAssociation;
  // A relationship is in no dependency graph: the ordinary migration makes its key.
  reference.identifying = child->relative && !reference.from_dependency;
  // Has to come before AssocColumns, which reads the mandatory flag of the reference for the
  // columns it adds.
  if (child->minimum == '1' || reference.identifying) MakeMandatory(reference);
  Origin(reference, *child);
  AssocColumns(shape, *child_table, &reference);
  DrawThrough(shape, reference, *parent, *child, drawing);
  if (!one_to_one) return;
  // The opposite reference of a one to one, named after the parent side and traced to it. It takes
  // no attributes, since Generate makes a table of a one to one that has some, and it is not
  // marked as a dependency even when the parent side is relative.
  DictReference& back = DictNewReference(*child_table, *parent_table);
  NameFrom(back, *parent, shape.source);
  if (parent->minimum == '1') MakeMandatory(back);
  Origin(back, *parent);
  DrawThrough(shape, back, *child, *parent, drawing);
}

void Generate(const Shape& shape, ModelRecord& pdm, PdmDrawing& drawing) {
  const int many = shape.ManySides();
  const auto links = static_cast<int>(shape.sides.size());
  const bool carried = links == 2 && many == 1;
  // Maxima n, n give a table. Maxima 1, n give one reference even with attributes, because the
  // child's table can hold them. Maxima 1, 1 give two references, but a table as soon as there is
  // an attribute, since `carried` asks for exactly one many side.
  if (many >= 2 || links > 2 || (!shape.attributes.empty() && !carried)) {
    AsTable(shape, pdm, drawing);
  } else {
    AsReferences(shape, drawing);
  }
}

DictTable* PairedTable(const CdmEntity* entity) {
  return entity ? ObjCast<DictTable>(entity->paired.Get()) : nullptr;
}

}  // namespace

void CdmToPdmAssociations(const ModelRecord& cdm, ModelRecord& pdm, PdmDrawing& drawing) {
  for (CdmAssociation* association : CdmAssociationsOf(cdm)) {
    Shape shape{association,
                association->label,
                association->occurrences,
                CdmAttributesOf(*association),
                {}};
    // The order of the links is kept, and it decides which entity is the child in a one to one.
    for (CdmLink* link : CdmLinksOf(*association)) shape.sides.push_back(SideOf(*link));
    Generate(shape, pdm, drawing);
  }
}

void CdmToPdmRelationships(const ModelRecord& cdm, ModelRecord& pdm, PdmDrawing& drawing) {
  for (CdmRelationship* relationship : ModelListOfClassOwn<CdmRelationship>(cdm)) {
    // With no attributes and just two sides, a relationship becomes a table only when both ends
    // are many.
    Shape shape{relationship, relationship->label, 0, {}, {}};
    const int32_t id = relationship->id;
    const ObjClass source = cdm_class::kRelationship;
    // The flags of an end become the cardinalities of a link: mandatory1 set and many1 clear give
    // '1' and '1', which can make the table of Entity1 the child. The first end is never relative,
    // as the relationship's flag belongs to the second. The code is left empty, so a single
    // reference without a role takes the name of the relationship.
    const Side first{relationship->Entity1(),
                     relationship->mandatory1 ? '1' : '0',
                     relationship->many1 ? 'n' : '1',
                     false,
                     relationship->role1,
                     "",
                     id,
                     source};
    const Side second{relationship->Entity2(),
                      relationship->mandatory2 ? '1' : '0',
                      relationship->many2 ? 'n' : '1',
                      relationship->relative,
                      relationship->role2,
                      "",
                      id,
                      source};
    // In a one to one, the entity identified through the other is the child.
    if (relationship->relative) {
      shape.sides = {second, first};
    } else {
      shape.sides = {first, second};
    }
    Generate(shape, pdm, drawing);
  }
}

void CdmToPdmInheritances(const ModelRecord& cdm, PdmDrawing& drawing) {
  for (CdmInheritance* inheritance : ModelListOfClassOwn<CdmInheritance>(cdm)) {
    const CdmEntity* parent = inheritance->Parent();
    DictTable* parent_table = PairedTable(parent);
    // Without a live parent, its table and a root, the children have nothing to refer to, and the
    // whole inheritance is passed over.
    if (!parent || parent->IsDeleted() || !inheritance->Root() || !parent_table ||
        parent_table->IsDeleted()) {
      continue;
    }
    for (CdmInheritanceLink* link : CdmChildLinksOf(*inheritance)) {
      const CdmEntity* child = link->Child();
      DictTable* child_table = PairedTable(child);
      if (!child || child->IsDeleted() || !child_table) continue;
      DictReference& reference = DictNewReference(*parent_table, *child_table);
      TakeNames(reference, inheritance->Name(), NameChkCopyCode(inheritance->Name()));
      reference.identifying = true;
      // The mark by which the key passes tell this reference from others between the same two
      // tables.
      reference.from_inheritance = true;
      MakeMandatory(reference);
      // The link and not the inheritance is the source: one inheritance can give several
      // references, and each needs a source of its own to be found by.
      reference.source_id = link->id;
      reference.source_class = cdm_class::kInheritanceLink;
      drawing.AlongInheritance(reference, *inheritance, *link);
    }
  }
}

// Copies the wanted columns of each parent to its children and joins the key columns through the
// reference that stands for the edge. It relies on the graph listing parents first: with A above B
// above C, B already holds the key of A when its own turn as a parent comes, so C receives both.
// An edge without a matching reference copies nothing.
void KeyPasses::Propagate(const CdmDepGraph& graph, KeyPass pass) {
  const DbmsDef& def = ModelDbmsDef(pdm_);
  for (const CdmDepNode& node : graph) {
    DictTable* parent = PairedTable(node.parent);
    if (!parent) continue;
    for (const CdmDepChild& entry : node.children) {
      DictTable* child = PairedTable(entry.child);
      if (!child) continue;
      const bool inherits = !entry.dependency;
      // In the first pass only, so that the second does not copy the same references again.
      if (pass == KeyPass::kPrimary && inherits && !parent->generate) {
        PdmRefsCopyToTable(*parent, *child);
      }
      int key_position = 0;
      if (inherits) {
        // Finds where the leading key and foreign columns end, for the inherited columns of the
        // second pass. Child columns a (primary), b (foreign), c give 2, so the first copy goes
        // between b and c and the next one after it.
        for (const DictColumn* column : ColumnsOf(*child)) {
          if (!column->primary && !column->foreign) break;
          ++key_position;
        }
      }
      DictReference* joining = nullptr;
      for (DictReference* reference : ReferencesToChildren(*parent)) {
        // A child may depend on the same parent through several associations. Each edge then takes
        // the next reference that is not in done_, so that no reference gets the key twice.
        if (done_.contains(reference) || &reference->Child() != child) continue;
        if (entry.dependency ? reference->from_dependency : reference->from_inheritance) {
          joining = reference;
          break;
        }
      }
      if (!joining) continue;
      // False for a dependency, so the second pass copies nothing along such an edge.
      const bool all = inherits && entry.inheritance && entry.inheritance->inherit_all;
      int copied = 0;
      for (DictColumn* column : ColumnsOf(*parent)) {
        const bool wanted = pass == KeyPass::kPrimary ? column->primary : !column->primary && all;
        if (!wanted) continue;
        DictColumn& copy = DictNewColumn(*child);
        PdmColumnCopy(copy, *column, {.with_origin = true});
        // A child inheriting from a parent that is not generated keeps the data type of the
        // parent's column; in the other cases the copy gets the type meant for a foreign key
        // column.
        if (entry.dependency || node.parent->generate) {
          copy.data_type = PdmColumnFkType(def, copy.data_type);
        }
        copy.source_table = parent;
        if (column->primary) {
          copy.primary = copy.foreign = copy.mandatory = true;
          // The keys go to the front in the parent's order: parent keys a, b and child columns x,
          // y give a, b, x, y.
          PdmColumnMoveTo(copy, copied);
        } else {
          copy.foreign = false;
          PdmColumnMoveTo(copy, key_position);
        }
        PdmColumnCodeUnique(copy, log_);
        ++key_position;
        ++copied;
        // Plain inherited columns are copies only; the reference joins nothing but the key.
        if (column->primary) DictNewJoin(*joining, *column, copy);
      }
      // Inheritance references stay out of this set because the second pass has to find them
      // again.
      if (entry.dependency) done_.insert(joining);
    }
  }
}

// Adds only those key columns of the parent that the inheritance reference does not join yet, so
// running it again without a change to the keys adds nothing and returns false. A column added
// here is primary in the child, and with parents first it goes on to the grandchildren in the same
// run.
bool KeyPasses::CompleteInheritedKeys(const CdmDepGraph& graph) {
  const DbmsDef& def = ModelDbmsDef(pdm_);
  bool grew = false;
  for (const CdmDepNode& node : graph) {
    DictTable* parent = PairedTable(node.parent);
    if (!parent) continue;
    for (const CdmDepChild& entry : node.children) {
      DictTable* child = PairedTable(entry.child);
      if (!child || entry.dependency) continue;
      DictReference* joining = nullptr;
      for (DictReference* reference : ReferencesToChildren(*parent)) {
        if (&reference->Child() == child && reference->from_inheritance) {
          joining = reference;
          break;
        }
      }
      if (!joining) continue;
      // The inherited key columns lead the child's columns, in the parent's order.
      auto place = static_cast<int>(JoinsOf(*joining).size());
      for (DictColumn* column : PrimaryKeyOf(*parent)) {
        if (PdmRefFindJoin(*column, *joining)) continue;
        DictColumn& copy = DictNewColumn(*child);
        PdmColumnCopy(copy, *column, {.with_origin = true});
        if (node.parent->generate) copy.data_type = PdmColumnFkType(def, copy.data_type);
        copy.source_table = parent;
        copy.primary = copy.foreign = copy.mandatory = true;
        // With the parent key a, b, c, of which a and b are already joined, place starts at 2 and
        // c becomes the third column of the child.
        PdmColumnMoveTo(copy, place++);
        PdmColumnCodeUnique(copy, log_);
        DictNewJoin(*joining, *column, copy);
        grew = true;
      }
    }
  }
  return grew;
}

// Gives the children of a parent that is not generated the references they would otherwise lose
// with its table.
void KeyPasses::CopyParentRefs(const CdmDepGraph& graph) {
  for (const CdmDepNode& node : graph) {
    DictTable* parent = PairedTable(node.parent);
    if (!parent || parent->generate) continue;
    for (const CdmDepChild& entry : node.children) {
      DictTable* child = PairedTable(entry.child);
      if (!child || entry.dependency) continue;
      for (DictReference* reference : ReferencesOf(*parent)) {
        // The reference between the two tables themselves would become one from the child to
        // itself.
        if (&reference->Parent() == child || &reference->Child() == child) continue;
        // Dependencies are copied whichever end the parent is at, but inheritance references only
        // where the parent is itself the child, that is, those to its own ancestors.
        if (reference->from_dependency ||
            (reference->from_inheritance && &reference->Child() == parent)) {
          PdmRefCopyForTable(*reference, *parent, *child);
        }
      }
    }
  }
}

namespace {

void Discriminator(DictTable& table, const CdmInheritance& inheritance) {
  // Without both a name and a code there is no column.
  if (inheritance.attribute_name.empty() || inheritance.attribute_code.empty()) return;
  DictColumn& column = DictNewColumn(table);
  column.SetName(inheritance.attribute_name);
  column.SetCode(inheritance.attribute_code);
  // The attribute's type is a conceptual one, so it goes through a temporary to be translated for
  // the DBMS of the table's model.
  DictTypeFields conceptual;
  conceptual.data_type = inheritance.attribute_type;
  conceptual.length = inheritance.attribute_length;
  CdmToPdmType(column, conceptual, ModelDbmsDef(table.Model()));
  column.source_id = inheritance.id;
  column.source_class = cdm_class::kInheritance;
}

}  // namespace

// Runs from the last node to the first, so that a child has taken in its own children before it
// goes into its parent. With C under B under A and neither B nor C generated, C goes into B, then
// B with the columns of C into A.
void KeyPasses::MergeChildren(const CdmDepGraph& graph) {
  for (auto node = graph.rbegin(); node != graph.rend(); ++node) {
    DictTable* parent = PairedTable(node->parent);
    if (!parent) continue;
    const CdmInheritance* previous = nullptr;
    for (const CdmDepChild& entry : node->children) {
      DictTable* child = PairedTable(entry.child);
      if (!child || entry.dependency || child->generate) continue;
      // One column for each inheritance, not for each child. Only the inheritance of the last
      // merged child is remembered, so this counts on the children of one inheritance following
      // each other in the node.
      if (entry.inheritance && entry.inheritance != previous) {
        Discriminator(*parent, *entry.inheritance);
        previous = entry.inheritance;
      }
      PdmColumnsCopyToTable(*parent, *child, CopiedColumns::kAsPlainColumns);
      for (DictReference* reference : ReferencesOf(*child)) {
        // Neither the reference between the two tables nor one by which the child inherits is
        // carried over to the parent.
        if (&reference->Parent() == parent || &reference->Child() == parent) continue;
        if (reference->from_inheritance && &reference->Child() == child) continue;
        PdmRefCopyForTable(*reference, *child, *parent);
      }
    }
  }
}
