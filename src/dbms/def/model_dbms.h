// A model's target DBMS: its definition, its generation options and its trigger templates. They
// hang on the root model, so sub-models share them and no window is needed.
#pragma once

#include <string>
#include <string_view>

#include "dbms/def/dbms_def.h"
#include "dbms/def/gen_options.h"
#include "platform/types.h"

struct ModelRecord;

// Until a definition is loaded these hold the defaults.
DbmsDef& ModelDbmsDef(ModelRecord& model);
const DbmsDef& ModelDbmsDef(const ModelRecord& model);
GenOptions& ModelGenOptions(ModelRecord& model);
TrgTemplateStore& ModelTrgStore(ModelRecord& model);
const TrgTemplateStore& ModelTrgStore(const ModelRecord& model);
bool ModelHasDbmsDef(const ModelRecord& model);

// Makes `def` the model's definition and notes its name and file in the model. The model's own
// template texts are carried over. The generation options and the table triggers stay unless the
// DBMS becomes another one. Data types are not converted.
void ModelSetDbmsDef(ModelRecord& model, DbmsDef def);
// The same from a file. A failure is reported and changes nothing.
[[nodiscard]] bool ModelLoadDbmsDef(Window owner, ModelRecord& model, std::string_view path);
// The path of the definition file that the model names; empty when it names none.
std::string ModelDbmsDefPath(const ModelRecord& model);
