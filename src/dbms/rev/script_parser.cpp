#include "dbms/rev/script_parser.h"

#include <algorithm>

#include "dbms/def/dbms_traits.h"
#include "dbms/def/model_dbms.h"
#include "dbms/rev/script/readers.h"
#include "foundation/text.h"
#include "pdm/rules/code_rules.h"
#include "platform/encoding.h"

namespace {

constexpr size_t kSequenceStart = 72;
constexpr size_t kSequenceEnd = 80;

using ReadScript = void (*)(ScriptModel&, std::string_view);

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

std::string RevCutSequenceColumns(std::string_view script) {
  std::string cut;
  StrLineReader reader{script};
  while (const auto read = StrLineNext(reader)) {
    std::string line = StrTrimRight(*read);
    const bool has_room = line.size() > kSequenceStart && line.size() <= kSequenceEnd;
    const std::string number = has_room ? StrTrim(line.substr(kSequenceStart)) : "";
    if (StrIsNumber(number) && number.find_first_of(".,") == number.npos) {
      line.resize(kSequenceStart);
    }
    cut += line + kCrLf;
  }
  return cut;
}

std::string TextOf(const DbmsDef& def, std::string_view bytes) {
  const bool is_oem = def.convert_text && !TextIsValidUtf8(bytes);
  const std::string text = TextWithCrLf(is_oem ? OemToAnsi(bytes) : TextFromOutside(bytes));
  return DbmsTraitsOf(def).sequence_numbers ? RevCutSequenceColumns(text) : text;
}

}  // namespace

void SqlParseScript(ModelRecord& model, std::string_view bytes) {
  const std::string script = TextOf(ModelDbmsDef(model), bytes);
  ScriptModel out(model, script.size());
  const DbmsScriptLanguage language = DbmsTraitsOf(out.def).script;
  ReaderOf(language)(out, script);
  if (language != DbmsScriptLanguage::kSql) PdmIndexCodesUnique(out.def, model);
  if (out.Cancelled()) return;
  out.Finish();
  out.ShowProgress(StrLineCount(script), script.size());
}
