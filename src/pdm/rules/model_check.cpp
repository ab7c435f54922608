#include "pdm/rules/model_check.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "dbms/def/dbms_def.h"
#include "dbms/def/dbms_traits.h"
#include "dbms/def/gen_options.h"
#include "dbms/def/model_dbms.h"
#include "dbms/def/odbc_def.h"
#include "dbms/sql/check_expr.h"
#include "dbms/sql/clause_text.h"
#include "dbms/sql/literals.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/business_rules.h"
#include "model/message_vars.h"
#include "model/naming.h"
#include "model/sub_model.h"
#include "pdm/options/option_text.h"
#include "pdm/query/sql/query_text.h"
#include "pdm/rules/code_rules.h"
#include "pdm/rules/key_indexes.h"
#include "platform/encoding.h"
#include "platform/window.h"
#include "res/pdm/rules/rules.h"
#include "ui/messages_window.h"

namespace {

// Whatever a definition says, no identifier of an SQL script may hold these without quotes: they
// end it, the statement or a quoted text, or escape what follows. Other scripts have their own
// rules.
constexpr std::string_view kNeverUnquoted = " \"'`;\\";
constexpr char kNoBreakSpace = '\xA0';

using CharSet = std::bitset<256>;

size_t CodeOf(char c) { return static_cast<unsigned char>(c); }

bool IsControl(char c) { return CodeOf(c) < 0x20 || c == '\x7F'; }

// The statements that may write a name between the quotes of a text as well, as SQL Server's
// drops look an object up in its catalogue, and the variables of the names.
constexpr std::string DbmsDef::*kNamingStatements[] = {
    &DbmsDef::drop_table,   &DbmsDef::drop_index,    &DbmsDef::drop_view,
    &DbmsDef::rename_table, &DbmsDef::rename_column, &DbmsDef::alter_rename_column,
    &DbmsDef::drop_trigger, &DbmsDef::drop_proc,     &DbmsDef::drop_func};
constexpr std::string_view kNameVariables[] = {"TABLE",   "VIEW",    "INDEX",   "COLUMN",
                                               "OLDTABL", "NEWTABL", "OLDCOLN", "NEWCOLN",
                                               "TRIGGER", "PROC",    "FUNC"};

// Whether the reference to a variable that the text begins with, as %TABLE% or %.L:TABLE%, is
// one to a name's.
bool RefersToName(std::string_view text) {
  const size_t close = text.find('%', 1);
  if (close == std::string_view::npos) return false;
  std::string_view name = text.substr(1, close - 1);
  name.remove_prefix(std::min(name.rfind(':') + 1, name.size()));
  if (name.starts_with('?')) name.remove_prefix(1);
  return std::ranges::any_of(kNameVariables,
                             [&](std::string_view variable) { return StrIEqual(name, variable); });
}

// Whether one of those statements writes a name inside a literal in the DBMS's quotes.
bool WritesNamesInLiterals(const DbmsDef& def) {
  if (def.quote == 0) return false;
  for (const auto statement : kNamingStatements) {
    bool in_literal = false;
    const std::string& text = def.*statement;
    for (size_t at = 0; at < text.size(); ++at) {
      const char c = text[at];
      if (c == def.quote || c == '\n') {
        in_literal = c == def.quote && !in_literal;
      } else if (in_literal && c == '%' && RefersToName(std::string_view(text).substr(at))) {
        return true;
      }
    }
  }
  return false;
}

// What a script for the definition cannot hold in an identifier. Quotes hold anything on one line,
// but for the quote of a text where a statement writes the name in one. A script in the OEM code
// page writes each character as its code there.
CharSet RefusedChars(const DbmsDef& def, const GenOptions& options) {
  CharSet refused;
  for (size_t code = 0; code < refused.size(); ++code) {
    refused[code] = IsControl(static_cast<char>(code));
  }
  if (def.add_quote) {
    if (def.sql_support && WritesNamesInLiterals(def)) refused.set(CodeOf(def.quote));
    return refused;
  }
  for (const char c : def.illegal_chars) refused.set(CodeOf(c));
  if (def.sql_support) {
    for (const char c : kNeverUnquoted) refused.set(CodeOf(c));
  }
  // MariaDB takes what follows it on the line for a comment.
  if (DbmsTraitsOf(def).hash_comments) refused.set(CodeOf('#'));
  if (DbmsTraitsOf(def).no_break_space_blank) {
    const char blank = options.ansi ? kNoBreakSpace : OemToAnsi({&kNoBreakSpace, 1})[0];
    refused.set(CodeOf(blank));
  }
  return refused;
}

bool RefusedInScripts(const CharSet& refused, std::string_view text) {
  return text.empty() || std::ranges::any_of(text, [&](char c) { return refused[CodeOf(c)]; });
}

// A $$ or $tag$ in a name, as PostgreSQL reads a tag: the body of a trigger's function, which its
// script writes between dollar quotes, would end there, whether the name stands in quotes or not.
bool HoldsDollarTag(std::string_view text) {
  const auto in_tag = [](char c, bool first) {
    return CharIsAsciiLetter(c) || c == '_' || CodeOf(c) >= 0x80 || (!first && CharIsDigit(c));
  };
  for (size_t at = text.find('$'); at != std::string_view::npos; at = text.find('$', at + 1)) {
    size_t end = at + 1;
    while (end < text.size() && in_tag(text[end], end == at + 1)) ++end;
    if (end < text.size() && text[end] == '$') return true;
  }
  return false;
}

// No field that the user types in takes a line break or a tab.
bool ConventionsRefuse(const NameChkPrepared& conventions, const DictObject& object) {
  const std::string& text = object.Text(conventions.which);
  if (text.empty() || std::ranges::any_of(text, IsControl)) return true;
  return !NameChkAccepts(conventions, text);
}

// Which text of an object a script writes, and how much of it.
struct SqlText {
  ObjText which;
  int max_length;
  bool written = true;  // else no script has it
};

SqlText ByCode(int max_length) { return {ObjText::kCode, max_length}; }

SqlText ByTableText(const DbmsDef& def) {
  return {def.use_table_code ? ObjText::kCode : ObjText::kName, def.max_table_length};
}

SqlText ByColumnText(const DbmsDef& def, int max_length) {
  return {def.use_column_code ? ObjText::kCode : ObjText::kName, max_length};
}

enum class Conventions { kHold, kIgnore };

// The objects that a validation rule gives a server expression, found once for the whole check.
std::unordered_set<const DictObject*> RuledObjects(const ModelRecord& model) {
  std::unordered_set<const DictObject*> ruled;
  for (const DictRule* rule : ModelListOfClass<DictRule>(ModelGetRoot(model))) {
    if (rule->type != RuleType::kValidation || StrIsBlank(rule->server_expression)) continue;
    for (const DictObject* object : ObjectsOf(*rule)) ruled.insert(object);
  }
  return ruled;
}

struct Check {
  const ModelRecord& model;
  const DbmsDef& script;  // the definition as the script uses it
  const GenOptions& options;
  Conventions conventions;  // whether names and codes are held to them
  std::vector<PdmCheckFinding>& findings;
  CharSet refused = RefusedChars(script, options);  // in an identifier of the script
  const DbmsTraits& traits = DbmsTraitsOf(script);  // looked up once, not for each column
  bool dollar_quotes = traits.dollar_quotes;
  std::unordered_set<const DictObject*> ruled = RuledObjects(model);
  // Bounds, listed values and defaults are literals, in which the DBMS's quote is doubled.
  bool literals_hold = script.quote == '\'' || script.quote == '"';
  NameChkPrepared name_conventions = NameChkPrepare(ObjText::kName);
  NameChkPrepared code_conventions = NameChkPrepare(ObjText::kCode);
  // The object whose texts were checked last and found sound, and the object that the findings
  // which follow are about. The variables that name them are set only before anything else sets
  // or reads variables, as setting them for each of a model's many objects would cost more than
  // the check itself.
  mutable const DictObject* unnamed = nullptr;
  mutable const DictObject* next_named = nullptr;
  // The values that the variables of tables and columns take in the script, found when a text
  // first needs them.
  mutable std::optional<std::map<std::string, std::set<std::string>, std::less<>>> values_left;

  // The message as it reads now, with the variables just set.
  void Add(PdmCheckSeverity severity, StringId message) const {
    NameChecked();
    findings.push_back({severity, {StrLoadResExpanded(message)}});
  }
  void Error(StringId message) const { Add(PdmCheckSeverity::kError, message); }
  void Warning(StringId message) const { Add(PdmCheckSeverity::kWarning, message); }

  // ObjSetVarName(next) replaces all that Name sets but the code and the description; only
  // these are set of the object checked last when it is followed.
  void NameChecked() const {
    const DictObject* object = std::exchange(unnamed, nullptr);
    const DictObject* next = std::exchange(next_named, nullptr);
    if (object && next) {
      TextVarSet("@OBJTCODE", object->Code());
      TextVarSet("OBJECT", ObjDescribe(*object, Context::kWith));
    } else if (object) {
      Name(*object);
    }
    if (next) ObjSetVarName(*next);
  }
  // NameChecked followed by ObjSetVarName(next), when it comes to that.
  void NameCheckedThenName(const DictObject& next) const { next_named = &next; }
  // The object is to be named next, or none; its variables replace all that the others set.
  void Checked(const DictObject* object) const {
    unnamed = object;
    next_named = nullptr;
  }
  const NameChkPrepared& ConventionsOf(ObjText which) const {
    return which == ObjText::kName ? name_conventions : code_conventions;
  }
  // Sets the variables of the object whose texts are checked.
  static void Name(const DictObject& object) {
    ObjSetVarNameCode(object);
    TextVarSet("OBJECT", ObjDescribe(object, Context::kWith));
  }
};

// Finds each text of the object that its script or the naming conventions refuse, at most once,
// and answers the number of errors.
int CheckTexts(const Check& check, const DictObject& object, SqlText sql) {
  const DbmsDef& def = check.script;
  const std::string_view identifier = std::string_view(object.Text(sql.which))
                                          .substr(0, std::clamp(sql.max_length, 1, kMaxNameLength));
  const bool refused = sql.written && (RefusedInScripts(check.refused, identifier) ||
                                       (check.dollar_quotes && HoldsDollarTag(identifier)));
  std::vector<StringId> errors;
  if (refused) errors.push_back(str::kIdentifierRefused);
  for (const ObjText which : {ObjText::kName, ObjText::kCode}) {
    if (check.conventions == Conventions::kIgnore) continue;
    if (!errors.empty() && which == sql.which) continue;
    if (ConventionsRefuse(check.ConventionsOf(which), object)) {
      errors.push_back(which == ObjText::kName ? str::kNameRefused : str::kCodeRefused);
    }
  }
  if (errors.empty()) {
    check.Checked(&object);
    return 0;
  }
  check.Checked(nullptr);
  Check::Name(object);
  if (refused) {
    TextVarSet("IDENTIFIER", identifier);
    TextVarSet("DBMS", def.dbms_name);
  }
  for (const StringId error : errors) check.Error(error);
  return static_cast<int>(errors.size());
}

template <typename T>
int CheckAllTexts(const Check& check, const PtrList<T>& objects, SqlText sql) {
  int errors = 0;
  for (const T* object : objects) errors += CheckTexts(check, *object, sql);
  return errors;
}

// The identifiers as the script writes them: by name or by code, in quotes or not. A definition
// that the options change is made in `changed`, as a copy of a whole one costs more than a check.
const DbmsDef& ScriptDef(const DbmsDef& def, const GenOptions& options,
                         std::optional<DbmsDef>& changed) {
  if (!options.use_names && !options.odbc_syntax && !options.execute) return def;
  DbmsDef& script_def = changed.emplace(def);
  if (options.use_names) script_def.use_table_code = script_def.use_column_code = false;
  if (options.odbc_syntax || options.execute) {
    GenOptions script_options = options;
    GenOptionsForOdbc(script_def, script_options);
  }
  return script_def;
}

// Each of these adds what it finds to the check's findings, and answers the number of errors.

// A type that was cut inside a literal, as older versions did to long enumerations, would leave a
// quote open and take the rest of the script with it.
int CheckTypeQuotes(const Check& check, const PtrList<DictColumn>& columns) {
  int errors = 0;
  for (const DictColumn* column : columns) {
    if (std::ranges::count(column->data_type.str(), '\'') % 2 == 0) continue;
    check.NameChecked();
    TextVarSet("COLUMN", column->Name());
    TextVarSet("DATATYPE", column->data_type);
    check.Error(str::kTypeWithOpenQuote);
    ++errors;
  }
  return errors;
}

StringId EscapeText(SqlEscape escape) {
  switch (escape) {
    case SqlEscape::kSeparator:
      return str::kEscapeSeparator;
    case SqlEscape::kUnopenedBracket:
      return str::kEscapeUnopenedBracket;
    case SqlEscape::kUnclosedBracket:
      return str::kEscapeUnclosedBracket;
    case SqlEscape::kOpenQuote:
      return str::kEscapeOpenQuote;
    case SqlEscape::kOpenComment:
      return str::kEscapeOpenComment;
    case SqlEscape::kClientCommand:
      return str::kEscapeClientCommand;
    case SqlEscape::kClientVariable:
      return str::kEscapeClientVariable;
    case SqlEscape::kNullCharacter:
      return str::kEscapeNullCharacter;
    case SqlEscape::kListSeparator:
      return str::kEscapeListSeparator;
  }
  return str::kEscapeSeparator;
}

// A text as the script writes it, with the values of its variables or, without them, with the
// references as they stand.
using BuildText = std::function<std::string(const TextVars& vars)>;

// The variables that a text refers to, as in %CLABL% or %.20U:TLABL%.
std::vector<std::string> ReferencedVars(std::string_view text) {
  std::vector<std::string> names;
  for (size_t open = text.find('%'); open != std::string_view::npos;) {
    const size_t close = text.find('%', open + 1);
    if (close == std::string_view::npos) break;
    std::string_view name = text.substr(open + 1, close - open - 1);
    name.remove_prefix(std::min(name.rfind(':') + 1, name.size()));
    if (name.starts_with('?')) name.remove_prefix(1);
    const bool is_name = !name.empty() && std::ranges::all_of(name, [](char c) {
      return CharIsAsciiLetter(c) || CharIsDigit(c) || c == '_' || c == '@';
    });
    if (is_name && std::ranges::find(names, name) == names.end()) names.emplace_back(name);
    open = is_name ? text.find('%', close + 1) : close;
  }
  return names;
}

// The variable whose value alone takes the text out of its clause, if one does.
std::optional<std::string> EscapingVariable(const BuildText& build, const TextVars& vars,
                                            SqlTextPlace place) {
  for (const std::string& name : ReferencedVars(build(TextVars()))) {
    const std::optional<std::string> value = vars.Format(name);
    if (!value) continue;
    TextVars alone;
    alone.Set(name, *value);
    if (SqlTextEscape(build(alone), place)) return name;
  }
  return std::nullopt;
}

void SetTableVars(TextVars& vars, SqlStyle style, const DictTable& table);
void SetColumnVars(TextVars& vars, SqlStyle style, const DictColumn& column);

// The script sets these as it writes each table and column, and leaves them set: a text whose own
// object sets none of them, such as a table's options or a view's query, finds the values of
// whichever table or column was written before it.
constexpr std::array kTableVars = {"TABLE", "TNAME", "TCODE", "TLABL"};
constexpr std::array kColumnVars = {"COLUMN", "CNAME", "CCODE",  "CLABL", "LVAL",
                                    "HVAL",   "DVAL",  "FORMAT", "UNIT"};

const std::map<std::string, std::set<std::string>, std::less<>>& ValuesLeft(const Check& check) {
  if (check.values_left) return *check.values_left;
  auto& values = check.values_left.emplace();
  const SqlStyle style{check.script, check.options};
  const auto take = [&](const TextVars& vars, const auto& names) {
    for (const char* name : names) {
      if (std::optional<std::string> value = vars.Format(name); value && !value->empty()) {
        values[name].insert(std::move(*value));
      }
    }
  };
  for (const DictTable* table : ModelListOfClass<DictTable>(check.model)) {
    TextVars table_vars;
    SetTableVars(table_vars, style, *table);
    take(table_vars, kTableVars);
    for (const DictColumn* column : ColumnsOf(*table)) {
      TextVars column_vars;
      SetColumnVars(column_vars, style, *column);
      take(column_vars, kColumnVars);
    }
  }
  return values;
}

// The variable that its object leaves unset, and whose value left by another takes the text out
// of its clause, if one does.
std::optional<std::pair<std::string, SqlEscape>> EscapingLeftVariable(const Check& check,
                                                                      std::string_view bare,
                                                                      const BuildText& build,
                                                                      const TextVars& vars,
                                                                      SqlTextPlace place) {
  for (const std::string& name : ReferencedVars(bare)) {
    if (vars.Format(name)) continue;
    const auto& left = ValuesLeft(check);
    const auto values = left.find(name);
    if (values == left.end()) continue;
    for (const std::string& value : values->second) {
      TextVars alone(&vars);
      alone.Set(name, value);
      if (const std::optional<SqlEscape> escape = SqlTextEscape(build(alone), place)) {
        return std::pair(name, *escape);
      }
    }
  }
  return std::nullopt;
}

int ClauseError(const Check& check, const DictObject& object, StringId what, StringId escape,
                std::optional<std::string> variable = std::nullopt) {
  check.NameChecked();
  Check::Name(object);
  TextVarSet("CLAUSETEXT", StrLoadRes(what));
  TextVarSet("ESCAPE", StrLoadRes(escape));
  if (variable) TextVarSet("VARIABLE", '%' + *variable + '%');
  check.Error(variable ? str::kClauseVariableEscapes : str::kClauseTextEscapes);
  return 1;
}

// No type is written on more than one line. Programs in the languages of lines, as those of xBase,
// end a command at the end of its line, inside quotes too, and read the next one as a command.
bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != text.npos; }

// A text that the script writes into a statement must end where the script means it to, as it
// is written and once its variables have their values, or a rule read from a file could run as a
// statement of its own.
int CheckClause(const Check& check, const DictObject& object, StringId what, const BuildText& built,
                const TextVars& vars, SqlTextPlace place = SqlTextPlace::kClause) {
  // Read as the script holds it: in the case that the options choose, which leaves literals, and
  // so a comment's label, as they stand; then in its code page. One in the OEM code page writes an
  // "\xE1", which the Lowercase option makes of an "\xC1", as the byte that MariaDB's client, in
  // Latin-1, takes for a no-break space, and so "--" before it for a comment.
  const bool change_case =
      (check.options.lowercase || check.options.uppercase) && what != str::kClauseComment;
  std::optional<BuildText> in_script;
  if (change_case || !check.options.ansi) {
    in_script.emplace([&](const TextVars& values) {
      std::string text = built(values);
      if (change_case) text = GenWithChosenCase(check.options, check.script.quote, text);
      return check.options.ansi ? text : AnsiToOem(text);
    });
  }
  const BuildText& build = in_script ? *in_script : built;
  std::optional<std::string> variable;
  const std::string bare = build(TextVars());
  std::optional<SqlEscape> escape = SqlTextEscape(bare, place);
  if (!escape) {
    escape = SqlTextEscape(build(vars), place);
    if (escape) {
      variable = EscapingVariable(build, vars, place);
    } else if (bare.find('%') != std::string::npos) {
      if (auto left = EscapingLeftVariable(check, bare, build, vars, place)) {
        std::tie(variable, escape) = std::move(*left);
      }
    }
    if (!escape) return 0;
  }
  return ClauseError(check, object, what, EscapeText(*escape), std::move(variable));
}

int CheckClause(const Check& check, const DictObject& object, StringId what,
                std::string_view written, SqlTextPlace place = SqlTextPlace::kClause) {
  return CheckClause(
      check, object, what, [&](const TextVars&) { return std::string(written); }, TextVars(),
      place);
}

// A comment's literal holds a label as it stands, its quotes doubled: only a null character, at
// which the clients stop reading, takes it out.
int CheckComment(const Check& check, const DictObject& object, bool written,
                 std::string_view label) {
  if (!written || label.find('\0') == std::string_view::npos) return 0;
  return CheckClause(check, object, str::kClauseComment, label);
}

// The options of a key are those of the index that the DBMS makes for it, and written only then.
enum class OptionsOf { kObject, kKey };

// The script expands the variables of physical options, as of a template.
int CheckOptions(const Check& check, const DictObject& object, const std::string& options,
                 const TextVars& vars, OptionsOf of = OptionsOf::kObject) {
  if (!check.options.physical_options || options.empty()) return 0;
  if (of == OptionsOf::kKey && !check.script.pk_auto_index) return 0;
  const std::string text = PhysOptStripMarkers(options);
  return CheckClause(
      check, object, str::kClauseOptions,
      [&](const TextVars& values) { return StrExpandVars(text, values, UnknownVars::kKeep); },
      vars);
}

// The values of the variables that name the model, a table and a column, as the script has them.
void SetModelVars(TextVars& vars, const Check& check) {
  const ModelRecord& root = ModelGetRoot(check.model);
  vars.Set("DATABASE", root.Code());
  vars.Set("DBMSNAME", check.script.dbms_name);
}

void SetTableVars(TextVars& vars, SqlStyle style, const DictTable& table) {
  vars.Set("TABLE", GenFormatTableName(style, table));
  vars.Set("TNAME", table.Name());
  vars.Set("TCODE", table.Code());
  vars.Set("TLABL", table.label);
}

void SetColumnVars(TextVars& vars, SqlStyle style, const DictColumn& column) {
  vars.Set("COLUMN", GenFormatColumnName(style, column));
  vars.Set("CNAME", column.Name());
  vars.Set("CCODE", column.Code());
  vars.Set("CLABL", column.label);
  const DictChecks& checks = column.checks;
  vars.Set("LVAL", checks.minimum);
  vars.Set("HVAL", checks.maximum);
  vars.Set("DVAL", checks.default_value);
  vars.Set("FORMAT", checks.format);
  vars.Set("UNIT", checks.unit);
}

// What a column or a domain brings to the statements that make it: its type, its default and the
// whole check expression, bounds and rules with it.
// Most have none but literals, which need not be built to be known sound.
template <typename T>
int CheckTypeTexts(const Check& check, const T& object, bool has_default,
                   const BuildText& check_expression, const TextVars& vars) {
  // A column's type that leaves a quote open has been told of already.
  const bool told =
      std::is_same_v<T, DictColumn> && std::ranges::count(object.data_type.str(), '\'') % 2;
  // A type that a script writes in quotes as it stands ends the text at its own quote, whatever
  // the quotes of the language.
  const char quote = check.traits.type_quote;
  const char separator = check.traits.type_separator;
  // In SQL a comma ends the definition of a column; the programs of desktop databases have
  // types of their own, such as N,8,2.
  const SqlTextPlace place =
      check.script.sql_support ? SqlTextPlace::kListItem : SqlTextPlace::kClause;
  int errors = 0;
  if (!told && HoldsLineBreak(object.data_type)) {
    errors += ClauseError(check, object, str::kClauseDataType, str::kEscapeLineBreak);
  } else if (!told && quote != 0 && object.data_type.str().find(quote) != std::string::npos) {
    errors += ClauseError(check, object, str::kClauseDataType, str::kEscapeOpenQuote);
  } else if (!told && separator != 0 &&
             object.data_type.str().find(separator) != std::string::npos) {
    errors += ClauseError(check, object, str::kClauseDataType, str::kEscapeFieldSeparator);
  } else if (!told) {
    errors += CheckClause(check, object, str::kClauseDataType, object.data_type, place);
  }
  // A call, as now(), is written as it stands, and a literal in quotes in which the quote is
  // doubled stays. Both end where the definition of a column does, at a comma.
  if (has_default) {
    const std::string text = GenDefaultText(check.script, object.checks.default_value);
    if (!check.literals_hold || !text.starts_with(check.script.quote)) {
      errors += CheckClause(check, object, str::kClauseDefaultValue, text, place);
    }
  }
  if (!check.literals_hold || !object.checks.server_rule.empty() || check.ruled.contains(&object)) {
    errors += CheckClause(check, object, str::kClauseCheckExpression, check_expression, vars);
  }
  return errors;
}

// A DDS source writes each keyword, as TEXT or DFT with its text in quotes, in fixed columns of
// its lines, continued on the next: a line break in the text would end a line in the middle.
// Names and codes hold none.
int CheckDdsText(const Check& check, const DictObject& object, StringId what,
                 std::string_view text) {
  if (!HoldsLineBreak(text)) return 0;
  return ClauseError(check, object, what, str::kEscapeFixedColumns);
}

int CheckDdsTexts(const Check& check, const DictTable& table, const PtrList<DictColumn>& columns) {
  if (check.traits.script != DbmsScriptLanguage::kDds) return 0;
  int errors = CheckDdsText(check, table, str::kClauseLabel, table.label);
  for (const DictColumn* column : columns) {
    errors += CheckDdsText(check, *column, str::kClauseLabel, column->label);
    errors += CheckDdsText(check, *column, str::kClauseDefaultValue, column->checks.default_value);
  }
  return errors;
}

int CheckColumnTexts(const Check& check, const DictTable& table,
                     const PtrList<DictColumn>& columns) {
  const SqlStyle style{check.script, check.options};
  TextVars table_vars;
  SetModelVars(table_vars, check);
  SetTableVars(table_vars, style, table);
  int errors = CheckOptions(check, table, table.options, table_vars);
  const DbmsDef& def = check.script;
  errors += CheckComment(check, table, check.options.table_comment && !def.table_comment.empty(),
                         table.label);
  if (check.options.primary_key) {
    errors += CheckOptions(check, table, table.primary_key_options, table_vars, OptionsOf::kKey);
  }
  for (const DictColumn* column : columns) {
    TextVars vars(&table_vars);
    SetColumnVars(vars, style, *column);
    errors += CheckComment(
        check, *column, check.options.column_comment && !def.column_comment.empty(), column->label);
    const std::string name = GenFormatColumnName(style, *column);
    errors += CheckTypeTexts(
        check, *column, GenColumnHasDefault(style, *column),
        [&](const TextVars& values) { return GenColumnCheckExpr(style, values, *column, name); },
        vars);
  }
  return errors;
}

template <typename T>
int CheckOptionSets(const Check& check, const ModelRecord& root) {
  TextVars vars;
  SetModelVars(vars, check);
  int errors = 0;
  for (const T* set : ModelListOfClass<T>(root)) {
    errors += CheckOptions(check, *set, set->options, vars);
  }
  return errors;
}

int CheckDomainTexts(const Check& check) {
  const SqlStyle style{check.script, check.options};
  TextVars vars;
  SetModelVars(vars, check);
  int errors = 0;
  for (const DictDomain* domain : ModelListOfClassOwn<DictDomain>(check.model)) {
    const bool has_default = check.options.default_value && !domain->checks.default_value.empty();
    const std::string name = GenFormatTypeName(style, *domain);
    errors += CheckTypeTexts(
        check, *domain, has_default,
        [&](const TextVars& values) { return GenDomainCheckExpr(style, values, *domain, name); },
        vars);
  }
  return errors;
}

// A view that selects nothing is left out of scripts, which is no error.
// A view's query is one query.
// The script expands the variables of a query, as of a template.
int CheckViews(const Check& check) {
  const SqlStyle style{check.script, check.options};
  TextVars model_vars;
  SetModelVars(model_vars, check);
  int errors = 0;
  for (const DictView* view : ModelListOfClassOwn<DictView>(check.model)) {
    if (!view->generate) continue;
    if (!QryIsEmpty(view->query)) {
      // Modify Database writes the comment of each view that it makes again, whatever the option.
      errors += CheckComment(check, *view, !check.script.view_comment.empty(), view->label);
      TextVars vars(&model_vars);
      vars.Set("VIEW", GenFormatViewName(style, *view));
      const std::string query = QryBuildSql(view->query, QrySqlText::kStatement);
      errors += CheckClause(
          check, *view, str::kClauseQuery,
          [&](const TextVars& values) { return StrExpandVars(query, values, UnknownVars::kKeep); },
          vars);
      continue;
    }
    check.NameChecked();
    ObjSetVarName(*view);
    check.Warning(str::kViewWithoutQuery);
  }
  return errors;
}

int CheckTables(const Check& check) {
  const DbmsDef& script = check.script;
  int errors = 0;
  for (const DictTable* table : ModelListOfClassOwn<DictTable>(check.model)) {
    const PtrList<DictColumn> columns = ColumnsOf(*table);
    errors += CheckTexts(check, *table, ByTableText(script));
    errors += CheckAllTexts(check, columns, ByColumnText(script, script.max_column_length));
    check.NameCheckedThenName(*table);
    if (columns.empty()) {
      check.Error(str::kTableWithoutColumn);
      ++errors;
      continue;
    }
    errors += CheckTypeQuotes(check, columns) + CheckDdsTexts(check, *table, columns);
    if (std::ranges::none_of(columns, &DictColumn::primary)) {
      check.Warning(str::kTableWithoutPrimaryKey);
    }
    if (IndexesOf(*table).empty()) check.Warning(str::kTableWithoutIndex);
    errors += CheckColumnTexts(check, *table, columns);
  }
  errors += CheckAllTexts(check, ModelListOfClassOwn<DictView>(check.model), ByTableText(script));
  return errors + CheckViews(check);
}

int CheckReferences(const Check& check) {
  const DbmsDef& script = check.script;
  int errors = 0;
  for (const DictReference* reference : ModelListOfClassOwn<DictReference>(check.model)) {
    errors += CheckTexts(check, *reference, ByTableText(script));
    if (!JoinsOf(*reference).empty()) continue;
    check.NameChecked();
    ObjSetVarCode(*reference);
    TextVarSet("OBJNAME1", reference->Parent().Name());
    TextVarSet("OBJNAME2", reference->Child().Name());
    check.findings.push_back({PdmCheckSeverity::kError,
                              {StrLoadResExpanded(str::kReferenceWithoutColumn),
                               StrLoadResExpanded(str::kReferenceWithoutColumnEnd)}});
    ++errors;
  }
  return errors;
}

// Indexes and alternate keys alike.
template <typename T>
int CheckKeys(const Check& check, const PtrList<T>& objects, StringId message, OptionsOf of) {
  const SqlText sql = ByCode(check.script.max_index_length);
  const SqlStyle style{check.script, check.options};
  TextVars model_vars;
  SetModelVars(model_vars, check);
  int errors = 0;
  for (const T* object : objects) {
    errors += CheckTexts(check, *object, sql);
    if (!object->options.empty()) {
      TextVars vars(&model_vars);
      SetTableVars(vars, style, object->Table());
      vars.Set("INDEX", GenFormatIndexName(style, object->Code()));
      errors += CheckOptions(check, *object, object->options, vars, of);
    }
    if (!ColumnsOf(*object).empty()) continue;
    check.NameChecked();
    ObjSetVarCode(*object);
    TextVarSet("TABLE", object->Table().Name());
    check.Error(message);
    ++errors;
  }
  return errors;
}

int CheckIndexes(const Check& check) {
  return CheckKeys(check, ModelListOfClassOwn<DictIndex>(check.model), str::kIndexWithoutColumn,
                   OptionsOf::kObject);
}

int CheckAltKeys(const Check& check) {
  return CheckKeys(check, ModelListOfClassOwn<DictAltKey>(check.model), str::kAltKeyWithoutColumn,
                   OptionsOf::kKey);
}

// What else a script names: the database, its types, procedures, tablespaces and storages. Business
// rules are named only in the model.
int CheckOtherNames(const Check& check) {
  const ModelRecord& model = check.model;
  const DbmsDef& script = check.script;
  const ModelRecord& root = ModelGetRoot(model);
  int errors = CheckTexts(check, root, ByCode(kMaxNameLength));
  errors += CheckAllTexts(check, ModelListOfClassOwn<DictDomain>(model),
                          ByColumnText(script, script.max_user_type_length));
  errors += CheckAllTexts(check, ModelListOfClassOwn<DictProcedure>(model),
                          ByCode(script.max_proc_length));
  errors += CheckAllTexts(check, ModelListOfClassOwn<DictRule>(model),
                          {ObjText::kCode, kMaxNameLength, /*written=*/false});
  errors += CheckAllTexts(check, ModelListOfClass<DictTablespace>(root), ByCode(kMaxNameLength));
  errors += CheckAllTexts(check, ModelListOfClass<DictStorage>(root), ByCode(kMaxNameLength));
  return errors + CheckDomainTexts(check) + CheckOptionSets<DictTablespace>(check, root) +
         CheckOptionSets<DictStorage>(check, root);
}

// A list finds a domain or a rule by its code, so a second one of the same code cannot be chosen.
template <typename T>
int CheckCodesOnce(const Check& check) {
  std::unordered_set<std::string_view> codes;
  int errors = 0;
  for (const T* object : ModelListOfClass<T>(ModelGetRoot(check.model))) {
    if (codes.insert(object->Code()).second) continue;
    check.Checked(object);
    check.Error(str::kCodeGivenTwice);
    ++errors;
  }
  return errors;
}

int CheckDictionaryCodes(const Check& check) {
  return CheckCodesOnce<DictDomain>(check) + CheckCodesOnce<DictRule>(check);
}

// Every identifier of the model, and nothing else.
int CheckIdentifiers(const Check& check) {
  const DbmsDef& script = check.script;
  const SqlText key = ByCode(script.max_index_length);
  int errors = 0;
  for (const DictTable* table : ModelListOfClass<DictTable>(check.model)) {
    errors += CheckTexts(check, *table, ByTableText(script));
    errors +=
        CheckAllTexts(check, ColumnsOf(*table), ByColumnText(script, script.max_column_length));
    errors += CheckAllTexts(check, IndexesOf(*table), key);
    errors += CheckAllTexts(check, AltKeysOf(*table), key);
  }
  errors += CheckAllTexts(check, ModelListOfClass<DictView>(check.model), ByTableText(script));
  errors += CheckAllTexts(check, ModelListOfClass<DictReference>(check.model), ByTableText(script));
  return errors + CheckOtherNames(check);
}

void FitTables(ModelRecord& model, const RenameLog& log) {
  PdmTableCodesUnique(ModelDbmsDef(model), model, log);
}

void FitReferences(ModelRecord& model, const RenameLog& log) {
  PdmRefCodesUnique(ModelDbmsDef(model), model, log);
}

void FitIndexes(ModelRecord& model, const RenameLog& log) {
  PdmIndexCodesUnique(ModelDbmsDef(model), model, log);
  PdmIndexKeyFlagsAll(model);
}

// The check goes by kinds of object. Each kind's identifiers are fitted just before it is checked,
// so that the Messages window tells of the renames under the kind's heading.
struct Section {
  std::optional<StringId> heading;
  void (*fit)(ModelRecord&, const RenameLog&);
  int (*check)(const Check&);
  bool (*shows_heading)(const ModelRecord&) = [](const ModelRecord&) { return true; };
};

const Section kSections[] = {
    {str::kCheckingTables, FitTables, CheckTables},
    {str::kCheckingReferences, FitReferences, CheckReferences},
    {str::kCheckingIndexes, FitIndexes, CheckIndexes},
    {str::kCheckingAltKeys, nullptr, CheckAltKeys,
     [](const ModelRecord& model) { return !ModelListOfClassOwn<DictAltKey>(model).empty(); }},
    {std::nullopt, nullptr, CheckOtherNames},
    {std::nullopt, nullptr, CheckDictionaryCodes},
};

// Runs one part of the check, which leaves the variables naming the last object that it checked.
int Run(int (*part)(const Check&), const Check& check) {
  const int errors = part(check);
  check.NameChecked();
  return errors;
}

int ErrorCount(const std::vector<PdmCheckFinding>& findings) {
  return static_cast<int>(
      std::ranges::count(findings, PdmCheckSeverity::kError, &PdmCheckFinding::severity));
}

void Show(Window owner, const std::vector<PdmCheckFinding>& findings) {
  for (const PdmCheckFinding& finding : findings) {
    for (const std::string& line : finding.lines) MsgWndAppendText(owner, line);
  }
}

}  // namespace

bool PdmCheckArchive(Window owner, ModelRecord& archive, const DbmsDef& def,
                     const GenOptions& options) {
  std::optional<DbmsDef> changed;
  const DbmsDef& script = ScriptDef(def, options, changed);
  ModelSetVarName(archive);
  MsgWndAppendText(owner, "");
  MsgWndAppendString(owner, str::kCheckingArchive);
  std::vector<PdmCheckFinding> findings;
  const int errors =
      Run(CheckIdentifiers, {archive, script, options, Conventions::kIgnore, findings});
  Show(owner, findings);
  if (errors == 0) return true;
  TextVarSet("@NBERR", errors);
  MsgWndAppendString(owner, str::kModelIncorrect);
  return false;
}

bool PdmCheckModel(Window owner, ModelRecord& model) {
  return PdmCheckModel(owner, model, ModelDbmsDef(model), ModelGenOptions(model));
}

void PdmFitIdentifiers(ModelRecord& model, const RenameLog& log) {
  for (const Section& section : kSections) {
    if (section.fit) section.fit(model, log);
  }
}

std::vector<PdmCheckFinding> PdmCheckFindings(const ModelRecord& model, const DbmsDef& def,
                                              const GenOptions& options) {
  std::optional<DbmsDef> changed;
  const DbmsDef& script = ScriptDef(def, options, changed);
  std::vector<PdmCheckFinding> findings;
  for (const Section& section : kSections) {
    Run(section.check, {model, script, options, Conventions::kHold, findings});
  }
  return findings;
}

bool PdmCheckModel(Window owner, ModelRecord& model, const DbmsDef& def,
                   const GenOptions& options) {
  const WaitCursor wait;
  ModelSetVarName(model);
  MsgWndClear();
  MsgWndAppendString(owner, str::kCheckingModel);
  MsgWndAppendText(owner, "");

  std::optional<DbmsDef> changed;
  const DbmsDef& script = ScriptDef(def, options, changed);
  int errors = 0;
  for (const Section& section : kSections) {
    if (section.heading && section.shows_heading(model)) {
      MsgWndAppendString(owner, *section.heading);
    }
    if (section.fit) section.fit(model, RenameLog::To(owner));
    std::vector<PdmCheckFinding> findings;
    Run(section.check, {model, script, options, Conventions::kHold, findings});
    Show(owner, findings);
    errors += ErrorCount(findings);
  }

  MsgWndAppendText(owner, "");
  TextVarSet("@NBERR", errors);
  MsgWndAppendString(owner, errors == 0 ? str::kModelCorrect : str::kModelIncorrect);
  return errors == 0;
}
