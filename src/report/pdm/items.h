// The items of a physical model's report. Each writes into the open report, from a root model.
#pragma once

#include "model/physical.h"

void PdmRptTitle();
void PdmRptModelCard(ModelRecord& model);

void PdmRptRuleList(ModelRecord& model);
void PdmRptDomainList(ModelRecord& model);
void PdmRptColumnList(ModelRecord& model);
void PdmRptTableList(ModelRecord& model);
void PdmRptIndexList(ModelRecord& model);
void PdmRptViewList(ModelRecord& model);
void PdmRptAnnotationList(ModelRecord& model);

void PdmRptRuleCards(ModelRecord& model);
void PdmRptDomainCards(ModelRecord& model);
// One for all the columns of the same name, code, type, label and domain.
void PdmRptColumnCards(ModelRecord& model);
void PdmRptTableCards(ModelRecord& model);
void PdmRptReferenceCards(ModelRecord& model);
void PdmRptViewCards(ModelRecord& model);
void PdmRptTablespaceCards(ModelRecord& model);
void PdmRptStorageCards(ModelRecord& model);

// These four write nothing for a DBMS that has no triggers, or no procedures.
void PdmRptTriggerList(ModelRecord& model);
void PdmRptProcedureList(ModelRecord& model);
void PdmRptTriggerCards(ModelRecord& model);
void PdmRptProcedureCards(ModelRecord& model);

void RptExaConstantList(ModelRecord& model);
void RptExaAttributeCards(ModelRecord& model);
void RptExaValueCards(ModelRecord& model);
// As a section of the object's own card. Nothing when it has no values.
void RptExaValueCard(const DictObject& object);
