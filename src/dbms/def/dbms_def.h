// All that the program knows about one DBMS, as read from its definition file.
//
// docs/definitions.md explains the fields under the names of their keys, and def_keys.cpp pairs
// the two. An empty text or template means that there is none, and so does the character 0.
// A run that has to change a switch works on a copy.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_set>

#include "dbms/def/trigger_store.h"
#include "dbms/def/type_map.h"

// No name is longer than this, whatever a definition file says.
inline constexpr int kMaxSqlNameLength = 30;
inline constexpr int kMaxDbmsNameLength = 30;

// The physical options of one kind of object.
struct DbmsOptionTexts {
  std::string definitions;  // what the DBMS offers
  std::string defaults;     // what a new object gets
};

struct DbmsDef {
  std::string path;
  // Set only while a physical model is generated from a conceptual one.
  std::string table_prefix;
  int index_threshold = 0;

  // Identity
  std::string product;
  std::string version;
  std::string dbms_name;
  std::string dbms_alias;

  // Syntax
  bool sql_support = true;
  char terminator = ';';
  std::string block_terminator;
  bool use_block_terminator = false;
  char delimiter = ',';
  char index_delimiter = ' ';
  char key_delimiter = ' ';
  char quote = '\'';
  char sql_continue = 0;

  // Names
  std::string illegal_chars;
  char default_char = '_';
  int max_table_length = kMaxSqlNameLength;
  int max_index_length = kMaxSqlNameLength;
  int max_column_length = kMaxSqlNameLength;
  int max_constraint_length = kMaxSqlNameLength;
  int max_user_type_length = kMaxSqlNameLength;
  int max_default_length = kMaxSqlNameLength;
  int max_rule_length = kMaxSqlNameLength;
  int max_trigger_length = kMaxSqlNameLength;
  int max_proc_length = kMaxSqlNameLength;
  bool use_table_code = true;
  bool use_column_code = true;
  bool add_quote = false;
  char name_quote = '"';
  // Names that are written between quotes all the same, in upper case.
  std::unordered_set<std::string> reserved_words;
  bool quote_mixed_case = false;  // for a DBMS that takes unquoted names in one case
  bool uppercase_only = false;
  bool lowercase_only = false;

  // Scripts
  std::string header;
  std::string footer;
  std::string remark;
  std::string commit;
  bool enable_multi_file = false;
  bool convert_text = true;
  std::string script_ext = "sql";
  std::string table_ext = "tab";
  std::string reverse_ext;
  std::string start_command;
  std::string usage_one_file;
  std::string usage_many_files;
  std::array<std::string, 8> custom_items;  // CUSTOMITEM1 is the first

  // Tablespaces, storages and the database
  std::string create_tablespace;
  std::string drop_tablespace;
  std::string create_storage;
  std::string drop_storage;
  std::string create_database;
  std::string open_database;
  std::string close_database;
  std::string drop_database;

  // Tables
  bool enable_table_parentheses = true;
  bool enable_not_null = true;
  bool enable_null = false;
  bool with_default = true;  // has no key
  std::string table_index_header;
  std::string table_header;
  std::string create_table;
  std::string add_table_column;
  std::string table_footer;
  std::string table_index_footer;
  std::string table_comment;
  std::string column_comment;
  std::string drop_table;

  // Keys and constraints
  bool enable_integrity = true;
  bool enable_primary_key = false;
  bool pk_in_table = true;
  bool pk_auto_index = false;
  bool enable_foreign_key = false;
  bool enable_foreign_key_name = false;
  bool fk_in_table = false;
  bool fk_auto_index = false;
  bool enable_referential_integrity = true;
  bool enable_unique_constraint = false;
  bool enable_constraint_name = false;
  bool constraint_name_at_end = true;
  bool alter_add_constraint = false;
  bool alter_add = true;  // has no key: a key clause in ALTER TABLE begins with "add"

  // User-defined types, defaults and checks
  bool enable_user_type = false;
  std::string user_type_name;
  bool enable_default = false;
  bool default_at_end = true;
  std::string user_type_default_name;
  std::string column_default_name;
  std::string reserved_defaults;
  bool enable_check = false;
  bool check_null = false;
  std::string user_type_rule_name;
  std::string column_rule_name;

  // Indexes
  bool enable_index = true;
  bool non_unique_index_name = false;
  bool enable_index_parentheses = true;
  bool enable_unique = true;
  bool enable_cluster = true;
  bool enable_asc_desc = true;
  int max_index_columns = 16;
  std::string cluster;
  std::string index_header;
  std::string create_index;
  std::string add_index_column;
  std::string index_footer;
  std::string drop_index;

  // Views
  std::string create_view;
  std::string drop_view;
  std::string view_comment;
  std::string view_check;

  // Physical options
  bool enable_option = false;
  DbmsOptionTexts tablespace_options;
  DbmsOptionTexts storage_options;
  DbmsOptionTexts database_options;
  DbmsOptionTexts table_options;
  DbmsOptionTexts primary_key_options;
  DbmsOptionTexts alt_key_options;
  DbmsOptionTexts index_options;
  std::string sql_table_option;
  std::string sql_index_option;

  // What the query editor offers, one to a line
  std::string group_functions;
  std::string number_functions;
  std::string char_functions;
  std::string date_functions;
  std::string convert_functions;
  std::string other_functions;
  std::string operators;

  // Data types
  DbmsTypeMap types_to_physical;    // ORVDDATATYPE
  DbmsTypeMap types_from_physical;  // PHYSDATATYPE
  DbmsTypeMap host_types;

  // Triggers and procedures
  bool enable_trigger = false;
  bool enable_proc = false;
  bool enable_func = false;
  std::string trigger_ext;
  std::string drop_trigger;
  std::string drop_proc;
  std::string drop_func;
  std::string trigger_usage_one_file;
  std::string trigger_usage_many_files;
  TrgTemplateStore triggers;

  // Alter scripts
  bool enable_alter = true;
  std::string rename_table;
  std::string continue_serial;
  std::string rename_column;
  std::string add_column;
  std::string modify_column;
  std::string drop_column;
  std::string alter_table_header;
  std::string alter_table;
  std::string alter_table_footer;
  std::string alter_rename_column;
  std::string alter_add_column;
  std::string alter_modify_column;
  std::string alter_drop_column;
};

// Settles the fields that depend on others, once a file has been read.
void DbmsDefFixup(DbmsDef& def);
bool DbmsDefIsSameDbms(const DbmsDef& a, const DbmsDef& b);
// Whether a name is one of the DBMS's reserved words, ignoring case.
bool DbmsIsReservedWord(const DbmsDef& def, std::string_view name);
