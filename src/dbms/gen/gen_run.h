// One run of a generator, be it of creation, trigger or alter scripts, and the steps that they all
// take. A run works on copies of the model's definition and options, which it may change at will.
// Its files grow in memory until GenRunSave, so that no generator has a failure to deal with.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dbms/gen/distinct_names.h"
#include "dbms/gen/gen_table.h"
#include "dbms/gen/script.h"
#include "model/physical.h"
#include "ui/generated_files.h"

struct GenRun {
  // A sub-model limits the run to its members.
  GenRun(Window owner, ModelRecord& scope);
  GenRun(const GenRun&) = delete;
  GenRun& operator=(const GenRun&) = delete;

  operator SqlStyle() const { return script; }

  Window owner;
  ModelRecord& scope;
  ModelRecord& model;  // the root
  DbmsDef def;
  GenOptions options;
  GenCallbackTable slots;
  // The data source's form of a type, where it differs from the model's. Empty without a source.
  std::function<std::optional<std::string>(const DictTypeFields&)> source_type;

  Script script{def, options};  // what is being written: the main script, but see GenFileScope
  std::string main_file;
  std::map<std::string, std::string> other_files;  // their bytes, by name
  std::map<std::string, ScriptLayout> other_layouts;
  FileDlgList written_files;  // those that are offered for viewing
  bool copies_rows = false;   // from tables that it then drops
  bool drops_data = false;    // tables or columns with their values
  // Where the rows of a table wait, by its name, while it is made anew or makes way for another.
  std::vector<std::pair<std::string, std::string>> temporary_tables;
  // What the dialect names of objects' names otherwise than it makes them, so that no two are alike
  // (Oracle's clusters, Sybase's rules and defaults). Found when the first is named.
  std::optional<GenRenamed> distinct_names;
  // The same for the names of indexes, by the root model that the indexes belong to: an alter
  // script drops those of the archive by the names that its own script gave them.
  std::map<const ModelRecord*, GenRenamed> index_names;
  // And for the names of constraints, where the definition writes them.
  std::optional<GenRenamed> constraint_names;
};

// Sends what is written during its scope to the end of another of the run's files.
class [[nodiscard]] GenFileScope {
 public:
  GenFileScope(GenRun& run, const std::string& file_name);
  GenFileScope(const GenFileScope&) = delete;
  GenFileScope& operator=(const GenFileScope&) = delete;
  ~GenFileScope();

 private:
  std::string& current_;
  std::string& other_;
  ScriptLayout& current_layout_;
  ScriptLayout& other_layout_;
};

// Checks the run's scope and, if it has no errors, says in the Messages window what begins now.
[[nodiscard]] bool GenRunCheckModel(const GenRun& run, StringId heading);

// Names the main script, and sets DATE, DBMSNAME, DATABASE, NAMESCRIPT, PATHSCRIPT and STARTCMD.
void GenRunBegin(GenRun& run, std::string_view main_file);
// Where the main script is written.
std::string GenRunMainPath(const GenRun& run);

// The name of a file for one table, which joins the written files. Without `extension`, "sql".
std::string GenRunAddTableFile(GenRun& run, std::string_view table_name, std::string_view extension,
                               MakeUnique unique);
// Has the main script start that file, if the DBMS has a command for that.
void GenWriteStartLine(GenRun& run, std::string_view file_name);

// Writes the files into the options' directory, and puts them in place only when all are whole:
// after a failure, which is reported, every old file is as it was. Nothing is written of a script
// that its client would read otherwise than it was written (GenRunCheckScripts), nor over the
// file of an open model (ModelFileNotOpen).
[[nodiscard]] bool GenRunSave(const GenRun& run);

// Executes the saved script, or else tells of it and of its use in the Messages window, and offers
// its files for viewing.
void GenRunDeliver(const GenRun& run, StringId written, std::string_view usage_template);

// Takes the objects that no longer exist out of a selection.
template <typename T>
void ModelDropDeleted(GenSelection<T>& selection) {
  if (!selection) return;
  std::erase_if(*selection, [](const Handle<T>& object) { return !object || object->IsDeleted(); });
}
