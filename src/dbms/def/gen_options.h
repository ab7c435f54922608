// What the user chose in the dialogs that generate scripts. It lasts as long as the model is open.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/pool.h"

struct DbmsDef;
struct DictProcedure;
struct DictTable;

// Without a list every object is chosen.
template <typename T>
using GenSelection = std::optional<std::vector<Handle<T>>>;

// The setting that remembers the choice `no_accent`.
inline constexpr char kNoAccentKey[] = "PdmNoAccent";

struct GenOptions {
  // Every script
  std::string directory;
  bool one_file_only = true;
  bool all_tables = true;
  GenSelection<DictTable> table_selection;
  bool add_titles = true;
  bool use_names = false;
  bool uppercase = false;
  bool lowercase = false;
  bool no_accent = false;
  bool ansi = false;  // else the script is in the OEM code page
  bool physical_options = false;
  bool odbc_syntax = false;
  bool execute = false;  // run through the model's connection once it is written

  // Creation scripts
  std::string script_file;
  bool create_tablespace = false;
  bool create_storage = false;
  bool create_database = false;
  bool open_database = false;
  bool close_database = false;
  bool create_table = true;
  bool primary_key = false;
  bool foreign_key = false;
  bool alternate_key = false;
  bool check = false;
  bool default_value = false;
  bool user_type = false;
  bool create_view = false;
  bool table_comment = false;
  bool column_comment = false;
  bool view_comment = false;
  bool primary_key_index = true;
  bool foreign_key_index = true;
  bool alternate_key_index = true;
  bool other_indexes = true;
  bool drop_tablespace = false;
  bool drop_storage = false;
  bool drop_database = false;
  bool drop_table = false;
  bool drop_index = false;
  bool drop_view = false;

  // Triggers and procedures
  std::string trigger_file;
  bool all_procedures = true;
  GenSelection<DictProcedure> procedure_selection;
  bool drop_procedure = false;
  bool create_procedure = true;
  bool drop_trigger = false;
  bool create_trigger = true;
  bool for_insert = true;
  bool for_update = true;
  bool column_not_modifiable = true;
  bool parent_must_exist = true;
  bool cannot_change_parent = true;
  bool update_restrict = true;
  bool update_cascade = true;
  bool for_delete = true;
  bool delete_restrict = true;
  bool delete_cascade = true;
  bool delete_set_null = true;
  bool standard_errors = true;  // else the messages come from the table below
  std::string error_table;
  std::string error_number_column;
  std::string error_text_column;

  // Alter scripts
  std::string archived_model;
  std::string alter_file;
  bool table_modification = true;
  bool index_modification = true;
};

// Goes back to the choices that suit a DBMS. Only `odbc_syntax` is kept.
void GenOptionsInit(GenOptions& options, const DbmsDef& def);

// The text in the letter case that the options choose, if any, but for the literals between
// `quote` characters, which keep theirs.
std::string GenWithChosenCase(const GenOptions& options, char quote, std::string_view text);
