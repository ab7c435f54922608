// Opening a model: every row becomes an object with the ids that the file has for it.
#include <algorithm>
#include <unordered_map>

#include "dbms/def/model_dbms.h"
#include "diagram/container.h"
#include "diagram/editor/editor.h"
#include "foundation/file_name.h"
#include "foundation/flat_table.h"
#include "foundation/id_map.h"
#include "foundation/settings.h"
#include "foundation/switches.h"
#include "foundation/tab_file.h"
#include "foundation/text.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "model/file/hooks.h"
#include "model/file/journal_section.h"
#include "model/file/model_file.h"
#include "model/file/object_reader.h"
#include "model/file/sub_model_sections.h"
#include "platform/window.h"
#include "res/model/file/model_file.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "ui/recent_files.h"

namespace {

enum class LoadDbms { kNo, kYes };

bool LoadDefinition(Window owner, ModelRecord& model) {
  if (g_model_file_hooks.ask_dbms) return g_model_file_hooks.ask_dbms(owner, model);
  const std::string path = ModelDbmsDefPath(model);
  return path.empty() || ModelLoadDbmsDef(owner, model, path);
}

class OpenReader final : public ObjectReader {
 public:
  OpenReader(Window owner, ModelRecord& target, LoadDbms load_dbms)
      : ObjectReader(target, Reading::kOpen), owner_(owner), load_dbms_(load_dbms) {}

 private:
  bool ReadModel(const ObjectRow& row) override {
    const int32_t fresh_id = model.id;
    Fill(model, row, Found::kCreated);
    ModelSetModelIdLoad(model, model.id != 0 ? model.id : fresh_id);
    model.flags.Clear(ObjFlag::kDeleted);
    model.def_file = FileNameOf(StrReplaceChars(model.def_file, "\\", '/'));
    return load_dbms_ == LoadDbms::kNo || LoadDefinition(owner_, model);
  }

  bool ReadObject(const ObjectRow& row) override {
    DictObject& object = Create(row);
    ObjDefaultDatabaseCode(object);
    if (row.Class() == ObjClass::kIndex) object.SetName(object.Code());
    return true;
  }

  Window owner_;
  LoadDbms load_dbms_;
};

// Goes through the object sections as opening does, and notes what opening would find wrong with
// them, without making the objects: it remembers of each row that opening would take the class
// and whether it is deleted, which is all that decides whether the rows after it have their ends.
class TrialReader final : public ObjectReader {
 public:
  explicit TrialReader(ModelRecord& target) : ObjectReader(target, Reading::kOpen, Ends::kOwn) {}

 private:
  struct Seen {
    ObjClass class_id;
    bool deleted;
  };

  bool ReadModel(const ObjectRow&) override { return true; }

  // As opening registers the objects that it makes, by their persistent ids: the first of each.
  bool ReadObject(const ObjectRow& row) override {
    const int32_t id = row.cells.NumberAt(kPersistentIdColumn);
    const bool deleted = row.cells.FlagsAt<ObjFlag>(kStateTag).Has(ObjFlag::kDeleted);
    if (id != 0) seen_.try_emplace(id, Seen{row.Class(), deleted});
    return true;
  }

  bool HasEnds(const ObjectRow& row) const override {
    return std::ranges::all_of(row.section.ends, [&](const LinkEndColumn& column) {
      const auto found = seen_.find(row.cells.NumberAt(column.place));
      if (found == seen_.end() || found->second.class_id != column.class_id) return false;
      return !found->second.deleted || (CfgKeepMarkedRows() && row.cells.Deleted());
    });
  }

  std::unordered_map<int32_t, Seen> seen_;
};

// The ids that objects have taken. A file's ids mostly run from 1 up, so a bit for each id up to
// the largest does; one whose ids lie far apart takes a table. A set of a node for each id had
// cost over 40 bytes an object, at the moment when the whole model is there.
class TakenIds {
 public:
  TakenIds(int32_t largest, size_t count)
      : bits_(static_cast<size_t>(largest) <= kBitsAnObject * (count + 1) ? largest + 1 : 0) {}

  // False when the id was taken already.
  bool Take(int32_t id) {
    if (bits_.empty()) return table_.Insert(static_cast<uint32_t>(id), {}).second;
    if (bits_[id]) return false;
    bits_[id] = true;
    return true;
  }

 private:
  static constexpr size_t kBitsAnObject = 64;
  struct Nothing {};

  std::vector<bool> bits_;
  FlatTable<Nothing> table_;
};

bool IsStorable(int32_t id) { return id > 0 && id <= kMaxStoredId; }

// A file written by hand may leave ids out or give one twice, which the next save would turn into
// wrong cross-references. Such objects get fresh ones.
void SettleIds(ModelRecord& model) {
  std::vector<int32_t*> unsettled;
  int32_t last_id = 0;
  const PtrList<DictObject> objects = ModelListAll(model);
  for (const auto member : {&DictObject::id, &DictObject::persistent_id}) {
    int32_t largest = 0;
    for (const DictObject* object : objects) {
      if (IsStorable(object->*member)) largest = std::max(largest, object->*member);
    }
    TakenIds taken(largest, objects.size());
    for (DictObject* object : objects) {
      int32_t& id = object->*member;
      if (IsStorable(id) && taken.Take(id)) {
        last_id = std::max(last_id, id);
      } else {
        unsettled.push_back(&id);
      }
    }
  }
  for (int32_t* id : unsettled) *id = ++last_id;
  model.last_object_id = last_id;
}

bool ModelFileReadSections(Window owner, FileStream& stream, ModelRecord& model, LoadDbms load) {
  const bool read = OpenReader(owner, model, load).ReadSections(stream);
  SettleIds(model);
  return read;
}

// The lists of an outside tool, which only a build with its extensions keeps.
void ReadPbSections(Window owner, FileStream& stream, ModelRecord& model) {
  const auto& read = g_model_file_hooks.read_pb_sections;
  if (CfgPbExtensions() && CfgExtAttributes() && read && ExaStoreOf(model)) {
    return read(owner, stream, model);
  }
  SectionSkipAll(stream, {"PBEDTS", "PBFRMT", "PBVALD"});
}

// What the symbols show may have changed since the file was saved, with the display options.
void ReadDiagram(FileStream& stream, ModelRecord& model, GobjContainer& diagram) {
  GraphFileReadSections(stream, diagram, GraphReading::kOpen, PdmSymFactory);
  if (!CfgSubModels() || !GobjTreeHasChildren(diagram)) {
    g_model_file_hooks.place_missing_symbols(model);
  }
  if (!diagram.editor || !diagram.editor->options.auto_adjust) return;
  for (GobjContainer* each : GobjTree(diagram)) {
    GobjGroupForEach(*each, each->context, GobjFilter::kAll, GobjAction::kAutoSizeIfCut);
  }
}

bool ReadWholeModel(Window owner, FileStream& stream, ModelRecord& model) {
  const IdMapScope id_maps;
  const ObjLoadingScope loading;
  if (!ModelFileReadSections(owner, stream, model, LoadDbms::kYes)) return false;
  if (CfgSubModels())
    SubModelReadSections(stream, model, Reading::kOpen, [] { return DictNewPdmModel(); });
  SubModelSkipSections(stream);
  if (CfgExtAttributes()) ExaLoadSections(stream, ExaCreateModelSet(model));
  ReadPbSections(owner, stream, model);
  ExaSyncColumnDomainDefs(model);
  RedoReadSection(stream, model);
  if (model.diagram) ReadDiagram(stream, model, *model.diagram.Get());
  return true;
}

void AdoptFile(Window owner, ModelRecord& model, std::string_view path) {
  ModelUpdateTitle(model);
  model.file_path = FileFullPath(path);
  model.file_stamp = SysFileStampOf(model.file_path);
  model.damaged_path.clear();
  ProfWriteDir(model.file_path, dir_key::kModels);
  MruAddFile(model.window ? model.window : owner, model.file_path);
  ModelSetModifiedAll(model, false);
  if (model.diagram) GobjTreeSetFlag(*model.diagram.Get(), false);
}

template <typename T, typename Hook>
std::unique_ptr<SymObject> NewSymbol(const Hook& hook, DictObject& object,
                                     const SymbolRequest& request) {
  T* shown = ObjCast<T>(&object);
  return shown && hook ? hook(*shown, request) : nullptr;
}

bool ShowsLink(const SymbolRequest& request, const DictLink* link) {
  return link && request.from && request.to && request.points.size() >= 2 &&
         request.from->object == link->First() && request.to->object == link->Second();
}

}  // namespace

std::unique_ptr<SymObject> PdmSymFactory(DictObject& object, const SymbolRequest& request) {
  const ModelFileHooks& hooks = g_model_file_hooks;
  if (request.class_id == kTableSymbolClass) {
    return NewSymbol<DictTable>(hooks.new_table_symbol, object, request);
  }
  if (request.class_id == kViewSymbolClass) {
    return NewSymbol<DictView>(hooks.new_view_symbol, object, request);
  }
  if (request.class_id == kReferenceSymbolClass && ShowsLink(request, object.AsLink())) {
    return NewSymbol<DictReference>(hooks.new_reference_symbol, object, request);
  }
  return nullptr;
}

std::optional<std::string> ModelFileChoose(Window owner, StringId title) {
  ProfReadDir(dir_key::kModels);
  return FileDlgChooseOpen(
      owner, {.title = title, .filter = kModelFileFilter, .help_context = help::kModelFiles});
}

bool ModelFileOpen(Window owner, ModelRecord& model, std::string_view path) {
  const auto chosen = path.empty() ? ModelFileChoose(owner) : std::string(path);
  if (!chosen) return false;
  const WaitCursor wait;
  const auto stream = ModelFileOpenStream(owner, *chosen);
  if (!stream || !ReadWholeModel(owner, *stream, model)) return false;
  if (!ModelFileCheckWhole(owner, *stream, &model)) {
    model.damaged_path = FileFullPath(*chosen);
    ModelUpdateTitle(model);
    return false;
  }
  AdoptFile(owner, model, *chosen);
  return true;
}

void ModelFileTryObjects(FileStream& stream, KeptSections& kept) {
  if (stream.fault) return;
  FileStream copy{stream.bytes, stream.position};
  copy.own_format = stream.own_format;
  const auto model = DictNewPdmModel();
  {
    const IdMapScope id_maps;
    std::ignore = TrialReader(*model).ReadSections(copy, kept, KeptRows::kKeep);
  }
  stream.fault = copy.fault;
}

std::unique_ptr<ModelRecord> ModelFileReadObjects(Window owner, std::string_view path) {
  const WaitCursor wait;
  const auto stream = ModelFileOpenStream(owner, path);
  if (!stream || ModelFileRefuseDamaged(owner, *stream)) return nullptr;
  auto model = DictNewPdmModel();
  const ObjLoadingScope loading;
  // The model is all that is kept of the file: what has been read of it goes back to the system as
  // the reading passes it, and its ids and the rest of it before the model's own ids are settled.
  stream->read_once = true;
  bool read = false;
  {
    const IdMapScope id_maps;
    read = OpenReader(owner, *model, LoadDbms::kNo).ReadSections(*stream);
  }
  std::string().swap(stream->bytes);
  SettleIds(*model);
  return read && ModelFileCheckWhole(owner, *stream) ? std::move(model) : nullptr;
}
