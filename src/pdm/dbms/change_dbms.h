// Carries a model over to another target DBMS.
#pragma once

#include "dbms/def/dbms_def.h"

struct ModelRecord;

// Makes `target` the model's definition, converts the types of its domains and columns and resets
// its physical options. False when `target` is the DBMS that the model has already: then only the
// definition is renewed.
bool PdmConvertToDbms(ModelRecord& model, DbmsDef target);
