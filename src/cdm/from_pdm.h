// The generation of a conceptual model from a physical one: business rules, domains, entities and
// associations with their data items and attributes, and the links that references become, each
// drawn where the physical symbol was. The physical model is only read.
#pragma once

struct CdmEditor;
struct DictTable;
struct ModelRecord;
struct PdmEditor;

// A table that was generated from a conceptual model is what it came from. Any other is an
// association when it is the parent of no reference, the child of two or more, and its primary key
// is exactly its foreign-key columns.
bool CdmFromPdmTableIsEntity(const DictTable& table);

// Fills the empty conceptual model, which has a diagram, from the physical one.
void CdmFromPdmFill(const ModelRecord& pdm, ModelRecord& cdm);

// Dictionary > Generate Conceptual Data Model: into a new conceptual window.
CdmEditor* CdmGenerateFromPdm(PdmEditor& editor);
