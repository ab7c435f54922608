// The readers of the script languages, and the statements that they share.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "dbms/rev/script/script_model.h"
#include "dbms/rev/script/script_text.h"

struct DbmsOptionTexts;

void SqlReadScript(ScriptModel& out, ScriptText& script);
void ParadoxReadScript(ScriptModel& out, ScriptText& script);
void FoxReadScript(ScriptModel& out, ScriptText& script);
void ClipperReadScript(ScriptModel& out, ScriptText& script);
void MagicReadScript(ScriptModel& out, ScriptText& script);
void DdsReadScript(ScriptModel& out, ScriptText& script);

// Offers `read` the start of each line. It says whether it took a statement, which may run on.
template <typename Read>
void SqlForEachLine(ScriptModel& out, ScriptText& script, Read read) {
  const SqlSyntax syntax = SqlSyntaxOf(out.def);
  SqlScanner in(script, syntax);
  while (in.Peek().kind != SqlTokenKind::kScriptEnd) {
    in.Forget();
    out.ShowProgress(in.Peek().line, in.Offset());
    if (out.Cancelled()) return;
    if (in.Peek().IsEnd() || !read(in) || !in.Peek().starts_line) in.SkipLine();
  }
}

// These begin after the statement's keywords.
void SqlCreateTable(ScriptModel& out, SqlScanner& in);
void SqlAlterTable(ScriptModel& out, SqlScanner& in);
void SqlAlterIndex(ScriptModel& out, SqlScanner& in);
// A type of the script's own, which its columns then stand for: "create domain d as numeric(8,2)"
// and "create type t as enum ('a', 'b')", which becomes a varchar of the longest value.
void SqlCreateDomain(ScriptModel& out, SqlScanner& in);
void SqlCreateType(ScriptModel& out, SqlScanner& in);

// The rest of the statement, if there is any, replaces the object's physical options. A comment
// among them goes to the label, where there is one.
void SqlCollectOptions(const DbmsDef& def, SqlScanner& in, const DbmsOptionTexts& offered,
                       std::string& options, std::string* label = nullptr);
// "is 'text'" or "'text'": the label of a table or column.
void SqlReadCommentText(SqlScanner& in, std::string& label);

// The defaults and rules of the Sybase family, between their creation and their binding.
struct SqlBindables {
  using Sources = std::unordered_map<std::string, std::string>;  // by the name in lower case

  Sources defaults;
  Sources rules;
};

// Reads a default, a rule or the call of a system procedure. False for any other statement.
bool SqlSybaseStatement(ScriptModel& out, SqlScanner& in, SqlBindables& bindables);
