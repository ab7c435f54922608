// Saving and opening physical models. A model's diagram, when it has one, goes with it; no window
// is needed. Every failure has been reported when a function here answers false.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ids.h"
#include "platform/types.h"

class KeptSections;
class ObjList;
struct FileStream;
struct ModelRecord;
struct SectionLayout;

inline constexpr char kModelExtension[] = "PDM";
inline constexpr char kArchiveExtension[] = "APM";
inline constexpr char kModelFileFilter[] =
    "PDM Model (*.pdm)|*.pdm|Archived PDM (*.apm)|*.apm|All (*.*)|*.*|";

// ---- Writing. The old file stays whole until the new one is. ----

// Asks for a name when the model has none. False also when the user cancels.
[[nodiscard]] bool ModelFileSave(Window owner, ModelRecord& model);
[[nodiscard]] bool ModelFileSaveAs(Window owner, ModelRecord& model);
// What Save As asks of a kind of model file.
struct ModelFileKind {
  std::string_view directory_key;  // of the settings, where the dialog starts
  std::string_view filter;
  std::string proposed_path;
  bool (*write)(Window owner, ModelRecord& model) = nullptr;
  int help_context = 0;
};
// The current directory follows the dialog only when the model has been saved there.
[[nodiscard]] bool ModelFileSaveAsKind(Window owner, ModelRecord& model, const ModelFileKind& kind);
// Writes to the model's own path and clears its modified marks.
[[nodiscard]] bool ModelFileWrite(Window owner, ModelRecord& model);
// For archives and temporary files: the model keeps its path and its marks. Unless saving is
// quiet, the directory is remembered, and so is a file that is no archive.
[[nodiscard]] bool ModelFileWriteCopy(Window owner, ModelRecord& model, std::string_view path);
// Another program may have written the model's file since this one read or wrote it: true when it
// has not, or when the user agrees to write over what it wrote.
[[nodiscard]] bool ModelFileMayWriteOver(Window owner, const ModelRecord& model);
// Whether `path` is the file of a model that a window shows, or of `also`, which may be shown in
// none.
[[nodiscard]] bool ModelFileIsOpen(std::string_view path, const ModelRecord* also = nullptr);
// False, after saying so, when it is: a script or a report never takes the place of such a file,
// whatever the user answers to the question whether to replace it.
[[nodiscard]] bool ModelFileNotOpen(Window owner, std::string_view path,
                                    const ModelRecord* also = nullptr);
// The same, but the file of `model` itself may be written: it is saved or archived in its own file.
[[nodiscard]] bool ModelFileNotOpenElsewhere(Window owner, std::string_view path,
                                             const ModelRecord& model);
// The model's path, or else its whole code with `extension` in lower case.
std::string ModelFileProposeName(const ModelRecord& model, std::string_view extension);

// The whole file. With `only`, just those objects and the selected symbols.
void ModelFileWriteStream(FileStream& stream, ModelRecord& model, const ObjList* only = nullptr);

// ---- Reading ----

// Lets the user choose a model file, starting in the directory of the last one.
std::optional<std::string> ModelFileChoose(Window owner, StringId title = {});

// Reads the file into an empty model and its diagram; without a path, asks for one. After a
// failure what was read stays, and the model does not take the file's path.
[[nodiscard]] bool ModelFileOpen(Window owner, ModelRecord& model, std::string_view path = {});
// A new model of the file's objects alone, without its DBMS definition: for reading an archive.
std::unique_ptr<ModelRecord> ModelFileReadObjects(Window owner, std::string_view path);

// A model file is read whole or not taken. Its tables end at their end lines, its number cells
// hold numbers, its sections are known, come in the writer's order and each once, and nothing
// follows the last; a file of this program's own ends with its end mark.

// A copy of some objects may name what it left behind, which pasting passes over.
enum class FileHolds { kWhole, kPart };

// Whether the stream begins as a model file does. What is wrong further on stays with the stream,
// for the two functions below.
[[nodiscard]] bool ModelFileCheckHead(Window owner, FileStream& stream,
                                      FileHolds holds = FileHolds::kWhole);
// The head alone, for a stream that this program has just written from a model of its own: its
// writer gives the sections in order, each once, and every id once, so they are not walked twice.
[[nodiscard]] bool ModelFileReadHead(Window owner, FileStream& stream);
// Opens a file for reading and checks its head.
std::unique_ptr<FileStream> ModelFileOpenStream(Window owner, std::string_view path);
// For the end of a reading: false, after saying what is wrong, unless the file was whole. With
// `kept`, says how much of it that model has kept.
[[nodiscard]] bool ModelFileCheckWhole(Window owner, const FileStream& stream,
                                       const ModelRecord* kept = nullptr);
// Reads the object sections that follow as opening would and comes back, for a reading that would
// take some of their objects before it found what is wrong. The rows stay in `kept`, for that
// reading to take (ObjectReader).
void ModelFileTryObjects(FileStream& stream, KeptSections& kept);
// For a reading that takes nothing of a damaged file: true after saying what is wrong.
[[nodiscard]] bool ModelFileRefuseDamaged(Window owner, const FileStream& stream);
bool ModelFileKnowsSection(std::string_view name);

// What a kind of model file holds, for the check of its sections.
struct ModelFileShape {
  // An id that a column gives stands for a further object as well, raised by the offset.
  struct Alias {
    std::string_view section;
    std::string_view tag;
    std::string_view kind;
    int32_t offset = 0;
  };

  std::span<const std::string_view> sections;  // every one that the file may hold, in order
  std::vector<const SectionLayout*> layouts;   // of those whose columns hold ids
  // And of the sub-model sections, which a build without sub-models passes over.
  std::vector<const SectionLayout*> sub_model_layouts;
  std::vector<Alias> aliases;
  // Whether an object that the file gives no id is known by its persistent one.
  bool known_by_persistent_id = false;
};

// Walks the sections that follow the head and comes back. Notes on the stream the first section
// that is not known, comes twice or out of its place, and of a file of this program's own the
// first id given twice or that names nothing of the file, and the end mark that it lacks.
void ModelFileCheckSections(FileStream& stream, const ModelFileShape& shape,
                            FileHolds holds = FileHolds::kWhole);
