#include "dbms/rev/new_model.h"

#include "dbms/def/model_dbms.h"

namespace {

// An empty model takes on the properties of what is merged into it, so these have to be its own.
void CopyProperties(ModelRecord& model, const ModelRecord& target) {
  ObjCopyNameCodeTexts(model, target);
  for (auto text : {&ModelRecord::project_name, &ModelRecord::project_code, &ModelRecord::label,
                    &ModelRecord::author, &ModelRecord::version, &ModelRecord::options,
                    &ModelRecord::begin_script, &ModelRecord::end_script}) {
    model.*text = target.*text;
  }
  model.creation_date = target.creation_date;
}

}  // namespace

std::unique_ptr<ModelRecord> RevNewModel(const ModelRecord& target) {
  auto model = DictNewPdmModel();
  CopyProperties(*model, ModelGetRoot(target));
  DbmsDef def = ModelDbmsDef(target);
  def.triggers = {};
  ModelSetDbmsDef(*model, std::move(def));
  return model;
}

void RevPromoteUniqueIndexes(ModelRecord& model) {
  for (DictTable* table : TablesOf(model)) {
    PtrList<DictIndex> unique = IndexesOf(*table);
    std::erase_if(unique, [](const DictIndex* index) { return !index->unique; });
    if (unique.size() != 1 || !PrimaryKeyOf(*table).empty()) continue;
    unique[0]->primary = true;
    for (DictColumn* column : ColumnsOf(*unique[0])) column->primary = true;
  }
}
