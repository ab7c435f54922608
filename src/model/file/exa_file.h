// Extended attributes in files: three sections of a model file, of which the constants and the
// definitions alone make an attribute file.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

class ObjList;
struct ExaStore;
struct FileStream;
struct ModelRecord;

inline constexpr char kExaFileFilter[] = "Extended attributes (*.exa)|*.exa|All (*.*)|*.*|";

// Values belong to the objects of id map 2; those of an attribute file to the objects of the
// store's model.
enum class ExaValues { kLeave, kRead };
// What becomes of a constant, a definition or a value that the store has. No question is asked
// about values.
enum class ExaReplace { kNever, kAsk, kAlways };

// Importing never marks the model: the caller does, when there was a change.
struct ExaImportResult {
  bool complete = false;  // not after a failure, which was reported, or a cancelled question
  bool changed = false;
};

// ---- The sections ----

// With `only`, the values of those objects alone.
void ExaWriteSections(FileStream& stream, const ExaStore& store, const ObjList* only = nullptr);
// Replaces all that the store holds.
void ExaLoadSections(FileStream& stream, ExaStore& store);
// Adds to what it holds, matching by name.
ExaImportResult ExaReadSections(Window owner, FileStream& stream, ExaStore& store, ExaValues values,
                                ExaReplace replace);

// ---- Attribute files. Reading and writing remember the directory and set %@FILENAME%. ----

// Only a file that the user chose tells where attribute files are: not a temporary one, nor one
// that the program looks for itself.
enum class ExaRememberDir { kYes, kNo };

// Any file with the sections will do, a model file too.
ExaImportResult ExaLoadFile(Window owner, ExaStore& store, std::string_view path, ExaValues values,
                            ExaReplace replace, ExaRememberDir remember = ExaRememberDir::kYes);
[[nodiscard]] bool ExaWriteFile(Window owner, const ExaStore& store, std::string_view path);
// Says so when the file cannot be read or has none.
[[nodiscard]] bool ExaFileHasAttributes(Window owner, std::string_view path);

// ---- The file that new models start with: a setting for each kind of model ----

struct ExaDefaultFile {
  bool used = false;
  std::string path;
};

ExaDefaultFile ExaDefaultFileRead(const ExaStore& store);
void ExaDefaultFileWrite(const ExaStore& store, const ExaDefaultFile& file);
// Adds what the store lacks, when a default file is in use.
ExaImportResult ExaLoadDefaultFile(Window owner, ExaStore& store);
// For a new model that has a store. It stays unmodified.
void ExaLoadDefinitions(Window owner, ModelRecord& model);
// Adds what the model lacks from a file of the attribute directory, or else of the home directory,
// and marks it. False, without a message, when there is no such file.
bool ExaLoadNamedFile(Window owner, ModelRecord& model, std::string_view name);
