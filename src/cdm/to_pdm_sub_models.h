// The physical sub-models of a generated physical model: one for each sub-model of the conceptual
// model, with the tables and references made from its own objects, drawn where its symbols are.
#pragma once

#include "model/physical.h"

struct ModelRecord;

// The first table or reference of the root model made from that conceptual object.
DictTable* CdmToPdmFindTable(const ModelRecord& pdm, ObjClass source_class, int32_t source_id);
DictReference* CdmToPdmFindReference(const ModelRecord& pdm, ObjClass source_class,
                                     int32_t source_id);

// Runs once the whole of `pdm` is generated from `cdm`; does nothing when `cdm` has no sub-model.
void CdmToPdmSubModels(const ModelRecord& cdm, ModelRecord& pdm, bool synonyms);
