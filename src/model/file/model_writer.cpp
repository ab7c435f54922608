// Saving a model: the object sections, the file around them, and Save As.
#include <algorithm>
#include <utility>

#include "diagram/container.h"
#include "diagram/editor/editor.h"
#include "foundation/file_name.h"
#include "foundation/settings.h"
#include "foundation/switches.h"
#include "foundation/tab_file.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "model/file/graph_file.h"
#include "model/file/hooks.h"
#include "model/file/journal_section.h"
#include "model/file/model_file.h"
#include "model/file/object_layouts.h"
#include "model/file/sub_model_sections.h"
#include "model/file/trigger_section.h"
#include "model/marked_rows.h"
#include "platform/files.h"
#include "platform/mdi.h"
#include "platform/window.h"
#include "res/model/file/model_file.h"
#include "ui/file_dialog.h"
#include "ui/frame.h"
#include "ui/message_box.h"
#include "ui/recent_files.h"
#include "ui/window.h"

namespace {

// ModelFileWriteStream puts the name and the version into the header, ahead of every section.
constexpr char kFormatName[] = "Vormelband/PDM";
constexpr char kFormatVersion[] = "4.0.0";

// The order is that of ModelListWritten, and `only` takes objects out without moving the rest. The
// list is a local one, so filtering it leaves the model as it was.
PtrList<DictObject> ObjectsToWrite(const ModelRecord& model, ObjClass class_id,
                                   const ObjList* only) {
  PtrList<DictObject> objects = ModelListWritten(model, class_id);
  if (only) std::erase_if(objects, [only](DictObject* object) { return !only->Contains(*object); });
  return objects;
}

// One call writes one row. The column index that the writer passes also picks the entry of
// section.fields, so the fields must stand in the order of the layout's columns.
void WriteObject(SectionWriter& writer, const ObjectSection& section, const DictObject& object) {
  writer.WriteEach(ListCount(section.fields),
                   [&](TabFileRowWriter& row, DataTblType type, int column) {
                     const ObjectField& field = section.fields[column];
                     // A text that the object holds as it is written goes without a copy of it.
                     if (field.text && field.gets_text_as_is && TabFileIsText(type)) {
                       return row.Text(type, field.text(object));
                     }
                     row.Cell(type, field.get(object));
                   });
}

// Writes the owner's links of one class and makes their numbers rise strictly along the list. Gaps
// stay, and only a number that is too low is replaced: 2, 2, 5, 0 goes out as 2, 3, 5, 6.
void WriteLinksOf(SectionWriter& writer, const ObjectSection& section, const DictObject& owner) {
  int32_t least_number = 1;
  for (DictLink* link : owner.referrers) {
    // An owner's referrers may be links of several classes. One that is passed over here uses up
    // no number.
    if (link->Class() != section.class_id || !ObjIsWritten(link->flags)) continue;
    if (link->number < least_number) {
      // The new number is kept in the model as well as in the file, hence the modified mark.
      link->number = least_number;
      link->flags.Set(ObjFlag::kModified);
    }
    // Capped before the addition, so that a link numbered INT32_MAX does not overflow the bound.
    least_number = std::min(link->number, INT32_MAX - 1) + 1;
    WriteObject(writer, section, *link);
  }
}

void WriteSection(FileStream& stream, const ObjectSection& section, const ModelRecord& model,
                  const ObjList* only) {
  SectionWriter writer(stream, section.layout);
  if (section.class_id == ObjClass::kModel) return WriteObject(writer, section, model);
  if (section.order == RowOrder::kByOwner) {
    // Here `only` picks the owners, not the links: a link is written with the owner at its first
    // end, whether or not the list names the link itself.
    for (const DictObject* owner : ObjectsToWrite(model, section.ends.front().class_id, only)) {
      WriteLinksOf(writer, section, *owner);
    }
    return;
  }
  // Counts the rows written, from 1, and each object keeps its number in memory after the save.
  int32_t number = 0;
  for (DictObject* object : ObjectsToWrite(model, section.class_id, only)) {
    object->number = ++number;
    WriteObject(writer, section, *object);
  }
}

void ModelFileWriteSections(FileStream& stream, const ModelRecord& model, const ObjList* only) {
  for (const ObjectSection& section : ObjectSections()) {
    // The trigger rows have their place just before the procedures. A partial copy asks for none
    // of them.
    if (section.class_id == ObjClass::kProcedure) {
      ModelFileWriteTrgr(stream, model, only ? TriggerRows::kNone : TriggerRows::kAll);
    }
    WriteSection(stream, section, model, only);
  }
}

void RememberFile(Window owner, const ModelRecord& model, std::string_view path) {
  if (CfgGetQuietSave()) return;
  ProfWriteDir(path, dir_key::kModels);
  if (!FileHasExt(path, kArchiveExtension)) MruAddFile(model.window ? model.window : owner, path);
}

// Equal text settles it without asking the system; SysIsSameFile is left for paths that are
// spelled differently.
bool IsFileOf(const std::string& path, const std::string& other) {
  return path == other || SysIsSameFile(path, other);
}

// Expects `path` to be a full path already, as only the model's own is completed here. A sub-model
// counts as its root, which has the file path, and a model without a path matches nothing.
bool IsFileOfModel(const std::string& path, const ModelRecord* model) {
  if (!model) return false;
  const std::string& file = ModelGetRoot(*model).file_path;
  return !file.empty() && IsFileOf(FileFullPath(file), path);
}

}  // namespace

bool ModelFileMayWriteOver(Window owner, const ModelRecord& model) {
  const auto now = SysFileStampOf(model.file_path);
  // Without a stamp on either side there is nothing to compare, and the write goes ahead unasked.
  // ModelFileSaveAsKind relies on this when it clears the stamp.
  if (!model.file_stamp || !now || now == model.file_stamp) return true;
  TextVarSet("@FILENAME", model.file_path);
  return MsgAskYes(owner, str::kFileChangedSinceRead);
}

bool ModelFileIsOpen(std::string_view path, const ModelRecord* also) {
  const std::string full = FileFullPath(path);
  if (IsFileOfModel(full, also)) return true;
  // A child window without editor data or without a diagram shows no model and is passed over.
  for (const Window window : MdiChildren(MdiGetClient())) {
    const GedData* editor = WndGetData<GedData>(window);
    const GobjContainer* diagram = editor ? editor->diagram.Get() : nullptr;
    if (diagram && IsFileOfModel(full, diagram->model)) return true;
  }
  return false;
}

bool ModelFileNotOpen(Window owner, std::string_view path, const ModelRecord* also) {
  if (!ModelFileIsOpen(path, also)) return true;
  TextVarSet("@FILENAME", path);
  MsgError(owner, str::kFileOfOpenModel);
  return false;
}

bool ModelFileNotOpenElsewhere(Window owner, std::string_view path, const ModelRecord& model) {
  // The model's own file is tested first, since ModelFileNotOpen would refuse it as soon as a
  // window shows the model.
  return IsFileOfModel(FileFullPath(path), &ModelGetRoot(model)) || ModelFileNotOpen(owner, path);
}

// The parts follow in the order in which ReadWholeModel reads them, so a change of order here
// needs the same change there. Whichever model of the tree is passed, the sections are written
// from its root.
void ModelFileWriteStream(FileStream& stream, ModelRecord& model, const ObjList* only) {
  ModelRecord& root = ModelGetRoot(model);
  const bool with_sub_models = CfgSubModels() && !only;
  TabFileWriteHeader(stream, kFormatName, kFormatVersion, "");
  ModelFileWriteSections(stream, root, only);
  if (with_sub_models) SubModelWriteSections(stream, root);
  if (const ExaStore* store = ExaStoreOf(root); store && CfgExtAttributes()) {
    ExaWriteSections(stream, *store, only);
    const auto& write_pb = g_model_file_hooks.write_pb_sections;
    if (!only && CfgPbExtensions() && write_pb) write_pb(stream, root);
  }
  if (!only) RedoWriteSection(stream, root);
  // A partial copy takes the diagram of the model that was passed, where its symbols are selected;
  // a whole file takes the root's.
  if (GobjContainer* diagram = (only ? model : root).diagram.Get()) {
    GraphFileWrite(stream, *diagram, only ? SelectedOnly::kYes : SelectedOnly::kNo);
  }
  FileWriteEofMark(stream);
}

bool ModelFileWriteCopy(Window owner, ModelRecord& model, std::string_view path) {
  const WaitCursor wait;
  const auto stream = FileOpenStream(owner, path, FileMode::kReplace);
  if (!stream) return false;
  ModelFileWriteStream(*stream, model);
  // A write can still fail while closing, so the path is remembered only after that has succeeded.
  if (!FileStreamClose(*stream)) return false;
  RememberFile(owner, ModelGetRoot(model), path);
  return true;
}

bool ModelFileWrite(Window owner, ModelRecord& model) {
  ModelRecord& root = ModelGetRoot(model);
  if (!ModelFileMayWriteOver(owner, root)) return false;
  if (!ModelFileWriteCopy(owner, root, root.file_path)) return false;
  // Taken anew after the write. With the old stamp the next save would take this one for a change
  // by another program and ask.
  root.file_stamp = SysFileStampOf(root.file_path);
  // Cleared only after the write, which may itself mark links that it renumbers, and not at all
  // when it fails.
  ModelSetModifiedAll(root, false);
  if (root.diagram) GobjTreeSetFlag(*root.diagram.Get(), false);
  return true;
}

std::string ModelFileProposeName(const ModelRecord& model, std::string_view extension) {
  const ModelRecord& root = ModelGetRoot(model);
  // A model with a path keeps it whatever the extension, and one with neither path nor code gets
  // an empty proposal. Otherwise the code A/B with the extension PDM gives A_B.pdm.
  if (!root.file_path.empty() || root.Code().empty()) return root.file_path;
  return StrReplaceChars(root.Code(), "/", '_') + '.' + StrLower(extension);
}

bool ModelFileSaveAsKind(Window owner, ModelRecord& model, const ModelFileKind& kind) {
  // Kept for the way out at the end, where cancelling or a failed write puts the directory back.
  const std::string directory = SysCurrentDirectory();
  ProfReadDir(kind.directory_key);
  std::optional<std::string> path = kind.proposed_path;
  // What was read of a damaged file is no model to put in its place.
  const std::string& damaged = ModelGetRoot(model).damaged_path;
  if (!damaged.empty() && IsFileOf(FileFullPath(*path), damaged)) path->clear();
  const ReplaceDefault replace = damaged.empty() ? ReplaceDefault::kYes : ReplaceDefault::kNo;
  do {
    path = FileDlgChooseSave(
        owner,
        {.filter = std::string(kind.filter), .path = *path, .help_context = kind.help_context});
    // Cancelling leaves `path` empty, so the loop must end before its condition reads it. After a
    // refusal the dialog comes again with the name just chosen.
    if (!path) break;
  } while (!ModelFileNotOpenElsewhere(owner, *path, model) ||
           !FileDlgConfirmOverwrite(owner, *path, replace));
  if (path) {
    std::string& file_path = ModelGetRoot(model).file_path;
    // kind.write finds its target in the model, so the new path has to be there before the call.
    // The former path and stamp come back together if it fails.
    std::string former_path = std::exchange(file_path, *path);
    // The user has agreed to replace what the new name holds.
    auto former_stamp = std::exchange(ModelGetRoot(model).file_stamp, std::nullopt);
    if (kind.write(owner, model)) return true;
    file_path = std::move(former_path);
    ModelGetRoot(model).file_stamp = former_stamp;
  }
  SysSetCurrentDirectory(directory);
  return false;
}

bool ModelFileSaveAs(Window owner, ModelRecord& model) {
  return ModelFileSaveAsKind(owner, model,
                             {.directory_key = dir_key::kModels,
                              .filter = kModelFileFilter,
                              .proposed_path = ModelFileProposeName(model, kModelExtension),
                              .write = ModelFileWrite,
                              .help_context = help::kModelFiles});
}

bool ModelFileSave(Window owner, ModelRecord& model) {
  // The root's path decides, so saving from a sub-model saves the whole file.
  return ModelGetRoot(model).file_path.empty() ? ModelFileSaveAs(owner, model)
                                               : ModelFileWrite(owner, model);
}
