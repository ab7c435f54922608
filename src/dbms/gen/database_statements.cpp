/*
 * Writes the parts of a script that are common to many DBMSs: titles, header and footer,
 * tablespaces, storages, the database, comments and views. The functions take a template from the
 * DBMS definition, expand it with the variables of the script, and end the result as a statement.
 * Those variables must therefore be set before a template or a title is expanded. Text from the
 * user goes through GenUserTemplate, which leaves unknown variables as they stand.
 */
#include "dbms/gen/script_template.h"
#include "dbms/gen/statements.h"
#include "dbms/sql/names.h"
#include "foundation/scope.h"
#include "foundation/text.h"
#include "model/message_vars.h"
#include "pdm/options/option_text.h"
#include "pdm/query/sql/query_text.h"
#include "res/dbms/gen/generation.h"

namespace {

// How tablespaces, or storages, are written.
struct OptionSetSection {
  const char* variable;
  StringId title;
  bool drop;
  bool create;
  // Views into the definition of the run, valid while that definition is unchanged. A section
  // lives just for the call of WriteSection.
  std::string_view drop_template;
  std::string_view create_template;
};

// Titles are remarks, so a DBMS without a remark sign gets none even when the option is on.
bool TitlesAreOn(const GenRun& run) { return run.options.add_titles && !run.def.remark.empty(); }

void CreateWithOptions(GenRun& run, std::string_view create_template, std::string_view options) {
  // Options alone would be no statement.
  if (create_template.empty()) return;
  ScriptLineBuffer line;
  ScriptExpandTemplate(run.script, create_template, line);
  GenPhysicalOptions(run, options, line);
  // An expansion that leaves the line empty must not produce a lone statement terminator.
  if (!line.empty()) ScriptEndStatement(run.script, line);
}

template <typename T>
void WriteSection(GenRun& run, const OptionSetSection& section) {
  if (!section.drop && !section.create) return;
  for (const DictOptionSet* object : ModelListOfClass<T>(run.model)) {
    // Set before the title, whose text is expanded with the same variables and can then name the
    // object. The title is repeated for each object.
    run.script.vars.Set(section.variable, object->Code());
    GenTitle(run, section.title);
    if (section.drop) ScriptExpandTemplateEnd(run.script, section.drop_template);
    if (section.create) CreateWithOptions(run, section.create_template, object->options);
  }
}

}  // namespace

void GenScriptTitle(GenRun& run) {
  if (!TitlesAreOn(run)) return;
  ScriptWriteRemarkRule(run.script);
  for (const StringId title : {str::kDatabaseTitle, str::kDbmsTitle, str::kDateTitle}) {
    ScriptWriteRemark(run.script, StrLoadResExpanded(title, run.script.vars));
  }
  ScriptWriteRemarkRule(run.script);
  ScriptWriteEmptyLine(run.script);
}

void GenTitle(GenRun& run, StringId title) {
  if (TitlesAreOn(run)) ScriptWriteTitle(run.script, StrLoadResExpanded(title, run.script.vars));
}

void GenScriptBegin(GenRun& run) {
  GenScriptTitle(run);
  // Returning here also avoids a stray empty line when there is no header.
  if (run.def.header.empty()) return;
  ScriptWriteTemplate(run.script, run.def.header);
  ScriptWriteEmptyLine(run.script);
}

void GenScriptEnd(GenRun& run) {
  if (run.def.footer.empty()) return;
  ScriptWriteEmptyLine(run.script);
  ScriptWriteTemplate(run.script, run.def.footer);
}

void GenUserTemplate(GenRun& run, std::string_view text, ScriptLineBuffer& line) {
  // Percent signs in the user's text, as in LIKE 'A%', are not taken for faulty variables. The
  // former setting returns at the end of the call.
  const ScopedValue keep_percent_signs(run.script.unknown_vars, UnknownVars::kKeep);
  ScriptExpandTemplate(run.script, StrTrimRight(text), line);
}

void GenPhysicalOptions(GenRun& run, std::string_view options, ScriptLineBuffer& line) {
  if (run.options.physical_options) GenUserTemplate(run, PhysOptStripMarkers(options), line);
}

void GenComment(GenRun& run, std::string_view comment_template, const DictObject& object,
                std::string_view label) {
  // Messages during the expansion refer to this object. The caller's subject comes back
  // afterwards, so a comment can be written in the middle of a table.
  const ScopedValue subject(run.script.subject, ObjDescribe(object, Context::kWith));
  // An object without a label is described by its name, so the comment is not empty for want of a
  // label.
  run.script.vars.Set("COMMENT",
                      ScriptDoubleQuotes(run.def, label.empty() ? object.Name() : label));
  ScriptExpandTemplateEnd(run.script, comment_template);
}

void GenTablespaces(GenRun& run) {
  WriteSection<DictTablespace>(
      run, {"TABLESPACE", str::kTablespaceTitle, run.options.drop_tablespace,
            run.options.create_tablespace, run.def.drop_tablespace, run.def.create_tablespace});
}

void GenStorages(GenRun& run) {
  WriteSection<DictStorage>(
      run, {"STORAGE", str::kStorageTitle, run.options.drop_storage, run.options.create_storage,
            run.def.drop_storage, run.def.create_storage});
}

void GenDatabase(GenRun& run) {
  const GenOptions& options = run.options;
  // One title covers all three statements, and is left out when none of them is wanted.
  if (options.drop_database || options.create_database || options.open_database) {
    GenTitle(run, str::kDatabaseTitle);
  }
  if (options.drop_database) ScriptExpandTemplateEnd(run.script, run.def.drop_database);
  if (options.create_database) CreateWithOptions(run, run.def.create_database, run.model.options);
  if (options.open_database) GenOpenDatabase(run);
}

// A template such as "\connect db" starts with a backslash and is followed by the header again.
// One such as "use db" stays in the same session, so the header is not repeated.
void GenOpenDatabase(GenRun& run) {
  ScriptExpandTemplateEnd(run.script, run.def.open_database);
  // A client's command connects anew, and the new session takes the settings of the head again.
  if (!StrTrimLeft(run.def.open_database).starts_with('\\') || run.def.header.empty()) return;
  ScriptWriteTemplate(run.script, run.def.header);
  ScriptWriteEmptyLine(run.script);
}
void GenCloseDatabase(GenRun& run) { ScriptExpandTemplateEnd(run.script, run.def.close_database); }

void GenCreateView(GenRun& run, const DictView& view) {
  // The query is built before anything is written, because a blank one must leave neither a title
  // nor half a statement. The caller has already set the VIEW variable that the template uses.
  const std::string query = QryBuildSql(GenViewQuery(run, view), QrySqlText::kStatement);
  if (run.def.create_view.empty() || StrIsBlank(query)) return;
  GenTitle(run, str::kViewTitle);

  ScriptLineBuffer line;
  ScriptExpandTemplate(run.script, run.def.create_view, line);
  line += " as";
  GenUserTemplate(run, query, line);
  // The check clause applies to the whole query, so it must follow it and come before the
  // statement is ended.
  if (view.with_check_option) ScriptExpandTemplate(run.script, run.def.view_check, line);
  ScriptEndStatement(run.script, line);
}
