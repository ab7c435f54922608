#include "dbms/def/def_keys.h"

#include <algorithm>

#include "dbms/def/dbms_def.h"
#include "platform/encoding.h"

namespace {

constexpr int kExtensionLength = 3;
constexpr std::string_view kAcceptedProducts[] = {"Halberquintz", "Vormelband", "Kelvatrombin"};

// The kinds of value.

bool YesNo(DefValue& value) { return StrIEqual(value.text, "YES"); }
int Number(DefValue& value) { return StrToLong(value.text); }
char Character(DefValue& value) { return value.text.empty() ? 0 : value.text[0]; }
char QuotedCharacter(DefValue& value) { return value.text.size() < 2 ? 0 : value.text[1]; }
std::string Extension(DefValue& value) { return StrTruncate(value.text, kExtensionLength); }
std::string Text(DefValue& value) { return OemToAnsi(value.text); }
std::string Template(DefValue& value) { return DefReadTemplate(value); }

std::string CharacterSet(DefValue& value) {
  const std::string text = Text(value);
  return text.size() < 2 ? "" : text.substr(1, text.size() - 2);
}

// Separated by blanks, commas or line breaks.
std::unordered_set<std::string> WordList(DefValue& value) {
  std::unordered_set<std::string> words;
  for (const std::string& word : StrTokens(Template(value), " \t,\r\n"))
    words.insert(StrUpper(word));
  return words;
}

DbmsTypeMap TypeList(DefValue& value) {
  DbmsTypeMap map;
  while (const auto line = StrLineNext(value.following)) {
    if (StrIsBlank(*line) || line->starts_with('#')) break;
    if (const auto pair = StrSplitKeyValue(*line)) DbmsTypeMapAdd(map, pair->first, pair->second);
  }
  return map;
}

// The places that a value goes to.

template <auto Field, auto Kind>
void Store(DbmsDef& def, DefValue& value) {
  def.*Field = Kind(value);
}

template <DbmsOptionTexts DbmsDef::*Options>
void StoreOptions(DbmsDef& def, DefValue& value) {
  (def.*Options).definitions = Template(value);
}

template <DbmsOptionTexts DbmsDef::*Options>
void StoreDefaultOptions(DbmsDef& def, DefValue& value) {
  (def.*Options).defaults = Template(value);
}

template <int Index>
void StoreCustomItem(DbmsDef& def, DefValue& value) {
  def.custom_items[Index] = Template(value);
}

void StoreProduct(DbmsDef& def, DefValue& value) {
  if (DefIsAcceptedProduct(value.text)) def.product = value.text;
}

struct DefKey {
  std::string_view name;
  void (*store)(DbmsDef& def, DefValue& value);
};

constexpr DefKey kKeys[] = {
    {"PRODUCT", StoreProduct},
    {"VERSION", Store<&DbmsDef::version, Text>},
    {"DBMSNAME", Store<&DbmsDef::dbms_name, Text>},
    {"DBMSALIAS", Store<&DbmsDef::dbms_alias, Text>},

    {"SQLSUPPORT", Store<&DbmsDef::sql_support, YesNo>},
    {"TERMINATOR", Store<&DbmsDef::terminator, Character>},
    {"BLOCKTERMINATOR", Store<&DbmsDef::block_terminator, Text>},
    {"USEBLOCKTERM", Store<&DbmsDef::use_block_terminator, YesNo>},
    {"DELIMITER", Store<&DbmsDef::delimiter, Character>},
    {"IDXDELIMITER", Store<&DbmsDef::index_delimiter, Character>},
    {"KEYDELIMITER", Store<&DbmsDef::key_delimiter, Character>},
    {"QUOTE", Store<&DbmsDef::quote, Character>},
    {"SQLCONTINUE", Store<&DbmsDef::sql_continue, Character>},

    {"ILLEGALCHAR", Store<&DbmsDef::illegal_chars, CharacterSet>},
    {"DEFAULTCHAR", Store<&DbmsDef::default_char, QuotedCharacter>},
    {"MAXTABLELEN", Store<&DbmsDef::max_table_length, Number>},
    {"MAXINDEXLEN", Store<&DbmsDef::max_index_length, Number>},
    {"MAXCOLUMNLEN", Store<&DbmsDef::max_column_length, Number>},
    {"MAXCONSTLEN", Store<&DbmsDef::max_constraint_length, Number>},
    {"MAXUSERTYPELEN", Store<&DbmsDef::max_user_type_length, Number>},
    {"MAXDEFAULTLEN", Store<&DbmsDef::max_default_length, Number>},
    {"MAXRULELEN", Store<&DbmsDef::max_rule_length, Number>},
    {"MAXTRIGGERLEN", Store<&DbmsDef::max_trigger_length, Number>},
    {"MAXPROCLEN", Store<&DbmsDef::max_proc_length, Number>},
    {"USETABLECODE", Store<&DbmsDef::use_table_code, YesNo>},
    {"USECOLUMNCODE", Store<&DbmsDef::use_column_code, YesNo>},
    {"ADDQUOTE", Store<&DbmsDef::add_quote, YesNo>},
    {"NAMEQUOTE", Store<&DbmsDef::name_quote, Character>},
    {"RESERVEDWORDS", Store<&DbmsDef::reserved_words, WordList>},
    {"QUOTEMIXEDCASE", Store<&DbmsDef::quote_mixed_case, YesNo>},
    {"UPPERCASEONLY", Store<&DbmsDef::uppercase_only, YesNo>},
    {"LOWERCASEONLY", Store<&DbmsDef::lowercase_only, YesNo>},

    {"HEADER", Store<&DbmsDef::header, Template>},
    {"FOOTER", Store<&DbmsDef::footer, Template>},
    {"REMARK", Store<&DbmsDef::remark, Template>},
    {"COMMIT", Store<&DbmsDef::commit, Template>},
    {"ENABLEMULTIFILE", Store<&DbmsDef::enable_multi_file, YesNo>},
    {"CONVERTTEXT", Store<&DbmsDef::convert_text, YesNo>},
    {"SCRIPTEXT", Store<&DbmsDef::script_ext, Extension>},
    {"TABLEEXT", Store<&DbmsDef::table_ext, Extension>},
    {"REVERSEEXT", Store<&DbmsDef::reverse_ext, Extension>},
    {"STARTCOMMAND", Store<&DbmsDef::start_command, Text>},
    {"USAGE1", Store<&DbmsDef::usage_one_file, Template>},
    {"USAGE2", Store<&DbmsDef::usage_many_files, Template>},
    {"CUSTOMITEM1", StoreCustomItem<0>},
    {"CUSTOMITEM2", StoreCustomItem<1>},
    {"CUSTOMITEM3", StoreCustomItem<2>},
    {"CUSTOMITEM4", StoreCustomItem<3>},
    {"CUSTOMITEM5", StoreCustomItem<4>},
    {"CUSTOMITEM6", StoreCustomItem<5>},
    {"CUSTOMITEM7", StoreCustomItem<6>},
    {"CUSTOMITEM8", StoreCustomItem<7>},

    {"CREATETABLESPACE", Store<&DbmsDef::create_tablespace, Template>},
    {"DROPTABLESPACE", Store<&DbmsDef::drop_tablespace, Template>},
    {"CREATESTORAGE", Store<&DbmsDef::create_storage, Template>},
    {"DROPSTORAGE", Store<&DbmsDef::drop_storage, Template>},
    {"CREATEDATABASE", Store<&DbmsDef::create_database, Template>},
    {"OPENDATABASE", Store<&DbmsDef::open_database, Template>},
    {"CLOSEDATABASE", Store<&DbmsDef::close_database, Template>},
    {"DROPDATABASE", Store<&DbmsDef::drop_database, Template>},

    {"ENABLETABPAR", Store<&DbmsDef::enable_table_parentheses, YesNo>},
    {"ENABLENOTNULL", Store<&DbmsDef::enable_not_null, YesNo>},
    {"ENABLENULL", Store<&DbmsDef::enable_null, YesNo>},
    {"TABIDXHEADER", Store<&DbmsDef::table_index_header, Template>},
    {"TABLEHEADER", Store<&DbmsDef::table_header, Template>},
    {"CREATETABLE", Store<&DbmsDef::create_table, Template>},
    {"ADDCOLTABLE", Store<&DbmsDef::add_table_column, Template>},
    {"TABLEFOOTER", Store<&DbmsDef::table_footer, Template>},
    {"TABIDXFOOTER", Store<&DbmsDef::table_index_footer, Template>},
    {"TABLECOMMENT", Store<&DbmsDef::table_comment, Template>},
    {"COLUMNCOMMENT", Store<&DbmsDef::column_comment, Template>},
    {"DROPTABLE", Store<&DbmsDef::drop_table, Template>},

    {"ENABLEINTEGRITY", Store<&DbmsDef::enable_integrity, YesNo>},
    {"ENABLEPRIMKEY", Store<&DbmsDef::enable_primary_key, YesNo>},
    {"PKINTABLE", Store<&DbmsDef::pk_in_table, YesNo>},
    {"PKAUTOINDEX", Store<&DbmsDef::pk_auto_index, YesNo>},
    {"ENABLEFORNKEY", Store<&DbmsDef::enable_foreign_key, YesNo>},
    {"ENABLEFKEYNAME", Store<&DbmsDef::enable_foreign_key_name, YesNo>},
    {"FKINTABLE", Store<&DbmsDef::fk_in_table, YesNo>},
    {"FKAUTOINDEX", Store<&DbmsDef::fk_auto_index, YesNo>},
    {"ENABLEREFRINTR", Store<&DbmsDef::enable_referential_integrity, YesNo>},
    {"ENABLEUNIQCONST", Store<&DbmsDef::enable_unique_constraint, YesNo>},
    {"ENABLECONSTNAME", Store<&DbmsDef::enable_constraint_name, YesNo>},
    {"CONSTNAMEATEND", Store<&DbmsDef::constraint_name_at_end, YesNo>},
    {"ALTERADDCONST", Store<&DbmsDef::alter_add_constraint, YesNo>},

    {"ENABLEUSERTYPE", Store<&DbmsDef::enable_user_type, YesNo>},
    {"USERTYPENAME", Store<&DbmsDef::user_type_name, Text>},
    {"ENABLEDEFAULT", Store<&DbmsDef::enable_default, YesNo>},
    {"DEFAULTATEND", Store<&DbmsDef::default_at_end, YesNo>},
    {"UDDTDEFAULTNAME", Store<&DbmsDef::user_type_default_name, Text>},
    {"COLNDEFAULTNAME", Store<&DbmsDef::column_default_name, Text>},
    {"RESERVEDDEFAULT", Store<&DbmsDef::reserved_defaults, Template>},
    {"ENABLECHECK", Store<&DbmsDef::enable_check, YesNo>},
    {"CHECKNULL", Store<&DbmsDef::check_null, YesNo>},
    {"UDDTRULENAME", Store<&DbmsDef::user_type_rule_name, Text>},
    {"COLNRULENAME", Store<&DbmsDef::column_rule_name, Text>},

    {"ENABLEINDEX", Store<&DbmsDef::enable_index, YesNo>},
    {"NONUNIQINDXNAME", Store<&DbmsDef::non_unique_index_name, YesNo>},
    {"ENABLEINDPAR", Store<&DbmsDef::enable_index_parentheses, YesNo>},
    {"ENABLEUNIQUE", Store<&DbmsDef::enable_unique, YesNo>},
    {"ENABLECLUSTER", Store<&DbmsDef::enable_cluster, YesNo>},
    {"ENABLEASCDESC", Store<&DbmsDef::enable_asc_desc, YesNo>},
    {"MAXCOLINDEX", Store<&DbmsDef::max_index_columns, Number>},
    {"CLUSTER", Store<&DbmsDef::cluster, Text>},
    {"INDEXHEADER", Store<&DbmsDef::index_header, Template>},
    {"CREATEINDEX", Store<&DbmsDef::create_index, Template>},
    {"ADDCOLINDEX", Store<&DbmsDef::add_index_column, Template>},
    {"INDEXFOOTER", Store<&DbmsDef::index_footer, Template>},
    {"DROPINDEX", Store<&DbmsDef::drop_index, Template>},

    {"CREATEVIEW", Store<&DbmsDef::create_view, Template>},
    {"DROPVIEW", Store<&DbmsDef::drop_view, Template>},
    {"VIEWCOMMENT", Store<&DbmsDef::view_comment, Template>},
    {"VIEWCHECK", Store<&DbmsDef::view_check, Template>},

    {"ENABLEOPTION", Store<&DbmsDef::enable_option, YesNo>},
    {"TABLESPACEOPTION", StoreOptions<&DbmsDef::tablespace_options>},
    {"DEFTABLESPACEOPTION", StoreDefaultOptions<&DbmsDef::tablespace_options>},
    {"STORAGEOPTION", StoreOptions<&DbmsDef::storage_options>},
    {"DEFSTORAGEOPTION", StoreDefaultOptions<&DbmsDef::storage_options>},
    {"DATABASEOPTION", StoreOptions<&DbmsDef::database_options>},
    {"DEFDATABASEOPTION", StoreDefaultOptions<&DbmsDef::database_options>},
    {"TABLEOPTION", StoreOptions<&DbmsDef::table_options>},
    {"DEFTABLEOPTION", StoreDefaultOptions<&DbmsDef::table_options>},
    {"PKEYOPTION", StoreOptions<&DbmsDef::primary_key_options>},
    {"DEFPKEYOPTION", StoreDefaultOptions<&DbmsDef::primary_key_options>},
    {"AKEYOPTION", StoreOptions<&DbmsDef::alt_key_options>},
    {"DEFAKEYOPTION", StoreDefaultOptions<&DbmsDef::alt_key_options>},
    {"INDEXOPTION", StoreOptions<&DbmsDef::index_options>},
    {"DEFINDEXOPTION", StoreDefaultOptions<&DbmsDef::index_options>},
    {"SQLTABLEOPTION", Store<&DbmsDef::sql_table_option, Template>},
    {"SQLINDEXOPTION", Store<&DbmsDef::sql_index_option, Template>},

    {"GROUPFUNC", Store<&DbmsDef::group_functions, Template>},
    {"NUMBERFUNC", Store<&DbmsDef::number_functions, Template>},
    {"CHARFUNC", Store<&DbmsDef::char_functions, Template>},
    {"DATEFUNC", Store<&DbmsDef::date_functions, Template>},
    {"CONVERTFUNC", Store<&DbmsDef::convert_functions, Template>},
    {"OTHERFUNC", Store<&DbmsDef::other_functions, Template>},
    {"LISTOPERATORS", Store<&DbmsDef::operators, Template>},

    {"ORVDDATATYPE", Store<&DbmsDef::types_to_physical, TypeList>},
    {"PHYSDATATYPE", Store<&DbmsDef::types_from_physical, TypeList>},
    {"HOSTDATATYPE", Store<&DbmsDef::host_types, TypeList>},

    {"ENABLETRIGGER", Store<&DbmsDef::enable_trigger, YesNo>},
    {"ENABLEPROC", Store<&DbmsDef::enable_proc, YesNo>},
    {"ENABLEFUNC", Store<&DbmsDef::enable_func, YesNo>},
    {"TRIGGEREXT", Store<&DbmsDef::trigger_ext, Extension>},
    {"DROPTRIGGER", Store<&DbmsDef::drop_trigger, Text>},
    {"DROPPROC", Store<&DbmsDef::drop_proc, Text>},
    {"DROPFUNC", Store<&DbmsDef::drop_func, Text>},
    {"TRGUSAGE1", Store<&DbmsDef::trigger_usage_one_file, Template>},
    {"TRGUSAGE2", Store<&DbmsDef::trigger_usage_many_files, Template>},

    {"ENABLEALTER", Store<&DbmsDef::enable_alter, YesNo>},
    {"RENAMETABLE", Store<&DbmsDef::rename_table, Template>},
    {"CONTINUESERIAL", Store<&DbmsDef::continue_serial, Template>},
    {"RENAMECOLUMN", Store<&DbmsDef::rename_column, Template>},
    {"ADDCOLUMN", Store<&DbmsDef::add_column, Template>},
    {"MODIFYCOLUMN", Store<&DbmsDef::modify_column, Template>},
    {"DROPCOLUMN", Store<&DbmsDef::drop_column, Template>},
    {"ALTERTABLEHEADER", Store<&DbmsDef::alter_table_header, Template>},
    {"ALTERTABLE", Store<&DbmsDef::alter_table, Template>},
    {"ALTERTABLEFOOTER", Store<&DbmsDef::alter_table_footer, Template>},
    {"ALTRENAMECOLUMN", Store<&DbmsDef::alter_rename_column, Template>},
    {"ALTADDCOLUMN", Store<&DbmsDef::alter_add_column, Template>},
    {"ALTMODIFYCOLUMN", Store<&DbmsDef::alter_modify_column, Template>},
    {"ALTDROPCOLUMN", Store<&DbmsDef::alter_drop_column, Template>},
};

}  // namespace

std::string_view DefTrimLine(std::string_view line) {
  while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.remove_suffix(1);
  return line;
}

std::string DefReadTemplate(DefValue& value) {
  if (!value.text.empty()) return Text(value);
  std::vector<std::string> lines;
  while (const auto line = StrLineNext(value.following)) {
    if (line->starts_with('#')) break;
    lines.push_back(OemToAnsi(DefTrimLine(*line)));
  }
  const std::string text = StrJoin(lines, kCrLf);
  return StrIsBlank(text) ? "" : text;
}

bool DefIsAcceptedProduct(std::string_view product) {
  return std::ranges::any_of(kAcceptedProducts,
                             [&](std::string_view name) { return StrIEqual(name, product); });
}

bool DefStoreValue(DbmsDef& def, std::string_view key, DefValue& value) {
  for (const DefKey& known : kKeys) {
    if (!StrIEqual(known.name, key)) continue;
    known.store(def, value);
    return true;
  }
  return false;
}
