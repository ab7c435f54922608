#include "dbms/def/model_dbms.h"

#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "foundation/file_name.h"
#include "foundation/text.h"
#include "model/model.h"

DbmsDef& ModelDbmsDef(ModelRecord& model) { return ModelAttachment<DbmsDef>(model); }
const DbmsDef& ModelDbmsDef(const ModelRecord& model) { return ModelAttachment<DbmsDef>(model); }
GenOptions& ModelGenOptions(ModelRecord& model) { return ModelAttachment<GenOptions>(model); }
TrgTemplateStore& ModelTrgStore(ModelRecord& model) { return ModelDbmsDef(model).triggers; }

const TrgTemplateStore& ModelTrgStore(const ModelRecord& model) {
  return ModelDbmsDef(model).triggers;
}

bool ModelHasDbmsDef(const ModelRecord& model) { return !ModelDbmsDef(model).product.empty(); }

void ModelSetDbmsDef(ModelRecord& model, DbmsDef def) {
  ModelRecord& root = ModelGetRoot(model);
  DbmsDef& current = ModelDbmsDef(root);
  const std::string dbms_name = StrTruncate(def.dbms_name, kMaxDbmsNameLength);
  const bool reloaded = ModelHasDbmsDef(root) && DbmsDefIsSameDbms(current, def);

  TrgItemsCopyLevels(def.triggers, current.triggers, TrgLevel::kModel);
  // A model file's triggers may have been read before the definition that it names.
  if (reloaded || !ModelHasDbmsDef(root) || root.dbms_name == dbms_name) {
    def.triggers.table_triggers = std::move(current.triggers.table_triggers);
    def.triggers.next_sequence = current.triggers.next_sequence;
  }
  if (!reloaded) GenOptionsInit(ModelGenOptions(root), def);

  root.dbms_name = dbms_name;
  root.def_file = FileNameOf(def.path);
  current = std::move(def);
}

bool ModelLoadDbmsDef(Window owner, ModelRecord& model, std::string_view path) {
  std::optional<DbmsDef> def = DbmsDefRead(owner, path);
  if (def) ModelSetDbmsDef(model, std::move(*def));
  return def.has_value();
}

std::string ModelDbmsDefPath(const ModelRecord& model) {
  const ModelRecord& root = ModelGetRoot(model);
  return root.dbms_name.empty() || root.def_file.empty() ? "" : DbmsDefPathOf(root.def_file);
}
