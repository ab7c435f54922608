/*
 * Chooses a reader by the script language of the model's DBMS, lets it fill a ScriptModel from the
 * text, and finishes the model only if the reading was neither cancelled nor failed.
 */
#include "dbms/rev/script_parser.h"

#include "dbms/def/dbms_traits.h"
#include "dbms/def/model_dbms.h"
#include "dbms/rev/script/readers.h"
#include "dbms/rev/script/script_text.h"
#include "pdm/rules/code_rules.h"

namespace {

using ReadScript = void (*)(ScriptModel&, ScriptText&);

ReadScript ReaderOf(DbmsScriptLanguage language) {
  switch (language) {
    case DbmsScriptLanguage::kSql:
      return SqlReadScript;
    case DbmsScriptLanguage::kParadox:
      return ParadoxReadScript;
    case DbmsScriptLanguage::kMagic:
      return MagicReadScript;
    case DbmsScriptLanguage::kDds:
      return DdsReadScript;
    case DbmsScriptLanguage::kFoxpro:
      return FoxReadScript;
    case DbmsScriptLanguage::kClipper:
      return ClipperReadScript;
  }
  return SqlReadScript;
}

}  // namespace

void SqlParseScript(ModelRecord& model, std::string_view bytes) {
  ScriptText script(ModelDbmsDef(model), bytes);
  SqlParseScript(model, script);
}

void SqlParseScript(ModelRecord& model, ScriptText& script) {
  ScriptModel out(model, script);
  const DbmsScriptLanguage language = DbmsTraitsOf(out.def).script;
  ReaderOf(language)(out, script);
  // This runs before the test below, so even an interrupted reading in these languages gets it.
  if (language != DbmsScriptLanguage::kSql) PdmIndexCodesUnique(out.def, model);
  // What was read so far is not taken back; only the finishing is left out.
  if (out.Cancelled() || script.Failed()) return;
  out.Finish();
  out.ShowProgress(script.LineCount(), script.Text().size());
}
