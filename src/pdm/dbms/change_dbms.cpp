#include "pdm/dbms/change_dbms.h"

#include "dbms/def/model_dbms.h"
#include "model/physical.h"
#include "pdm/types/conceptual_types.h"

namespace {

void ConvertType(DictTypeFields& typed, const DbmsDef& from, const DbmsDef& to) {
  const DataTypeParts old_type{typed.data_type, typed.length, typed.precision};
  const DataTypeParts conceptual = CdmTypeFromPhysical(from.types_from_physical, old_type);
  DataTypeParts type = CdmTypeToPhysical(to.types_to_physical, conceptual);
  typed.data_type = std::move(type.name);
  typed.length = type.length;
  typed.precision = type.precision;
}

void ConvertTypes(ModelRecord& model, const DbmsDef& from, const DbmsDef& to) {
  for (DictDomain* domain : DomainsOf(model)) ConvertType(*domain, from, to);
  for (DictColumn* column : ModelListOfClass<DictColumn>(model)) ConvertType(*column, from, to);
}

template <typename T>
void SetOptions(ModelRecord& model, const DbmsOptionTexts& texts) {
  for (T* object : ModelListOfClass<T>(model)) object->options = texts.defaults;
}

void ResetOptions(ModelRecord& model, const DbmsDef& def) {
  model.options.clear();
  SetOptions<DictTablespace>(model, def.tablespace_options);
  SetOptions<DictStorage>(model, def.storage_options);
  SetOptions<DictTable>(model, def.table_options);
  SetOptions<DictIndex>(model, def.index_options);
  SetOptions<DictAltKey>(model, def.alt_key_options);
  for (DictTable* table : TablesOf(model)) {
    table->primary_key_options = def.primary_key_options.defaults;
  }
}

}  // namespace

bool PdmConvertToDbms(ModelRecord& model, DbmsDef target) {
  ModelRecord& root = ModelGetRoot(model);
  if (DbmsDefIsSameDbms(ModelDbmsDef(root), target)) {
    const std::string def_file = root.def_file;
    ModelSetDbmsDef(root, std::move(target));
    root.def_file = def_file;
    return false;
  }
  ConvertTypes(root, ModelDbmsDef(root), target);
  ResetOptions(root, target);
  ModelSetDbmsDef(root, std::move(target));
  return true;
}
