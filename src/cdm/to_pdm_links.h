// The passes of a physical-model generation that turn associations, relationships and
// inheritances into tables and references, and carry key columns from parents to the tables that
// depend on them or inherit from them. Every entity has its paired table before they run.
#pragma once

#include <unordered_set>

#include "cdm/check.h"
#include "cdm/to_pdm_symbols.h"
#include "model/physical.h"
#include "pdm/rules/code_rules.h"

struct CdmDataItem;

// The type of a conceptual data item or domain in the model's DBMS; none for one without a type.
void CdmToPdmType(DictTypeFields& target, const DictTypeFields& conceptual, const DbmsDef& def);
// A column of the table made from the data item, with the physical domain paired with its own.
DictColumn& CdmToPdmColumn(DictTable& table, const CdmDataItem& item);

// An association becomes a table when it has two or more many sides, more than two links, or
// attributes that no single reference can carry; otherwise one reference, or two for one to one.
void CdmToPdmAssociations(const ModelRecord& cdm, ModelRecord& pdm, PdmDrawing& drawing);
// As the association of two links that each stands for; the conceptual model is left as it is.
void CdmToPdmRelationships(const ModelRecord& cdm, ModelRecord& pdm, PdmDrawing& drawing);
// One identifying reference from the parent's table to each child's.
void CdmToPdmInheritances(const ModelRecord& cdm, PdmDrawing& drawing);

enum class KeyPass {
  kPrimary,  // before the ordinary migration
  kOthers,   // after it: the other columns of parents whose children inherit all
};

// Along the dependency graph, parents first.
class KeyPasses {
 public:
  KeyPasses(ModelRecord& pdm, const RenameLog& log) : pdm_(pdm), log_(log) {}

  void Propagate(const CdmDepGraph& graph, KeyPass pass);
  // After the ordinary migration: the key columns that a parent took from its identifying
  // relationships reach the children that inherit from it. True when one did.
  bool CompleteInheritedKeys(const CdmDepGraph& graph);
  // The references of a parent that is not generated go to its children.
  void CopyParentRefs(const CdmDepGraph& graph);
  // A child that is not generated goes into its parent: columns, references and the attribute
  // that tells the children apart.
  void MergeChildren(const CdmDepGraph& graph);

 private:
  ModelRecord& pdm_;
  RenameLog log_;
  std::unordered_set<const DictReference*> done_;
};
