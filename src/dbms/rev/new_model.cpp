#include "dbms/rev/new_model.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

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
  // From the list of indexes rather than from each table's links: at 10,000 tables a walk over
  // all their columns leaves the processor's cache.
  std::vector<std::pair<const DictTable*, DictIndex*>> unique;
  for (DictIndex* index : ModelListOfClass<DictIndex>(model)) {
    if (index->unique && !index->Table().IsDeleted()) unique.emplace_back(&index->Table(), index);
  }
  std::ranges::stable_sort(unique, std::less<>(), [](const auto& each) { return each.first; });
  for (auto each = unique.begin(); each != unique.end();) {
    const auto next = std::find_if(each, unique.end(),
                                   [&](const auto& other) { return other.first != each->first; });
    DictIndex& index = *each->second;
    if (next - each == 1 && PrimaryKeyOf(*each->first).empty()) {
      index.primary = true;
      for (DictColumn* column : ColumnsOf(index)) column->primary = true;
    }
    each = next;
  }
}
