#include "dbms/rev/script_parser.h"

#include <algorithm>

#include "dbms/def/model_dbms.h"
#include "dbms/rev/script/readers.h"
#include "foundation/text.h"
#include "pdm/rules/code_rules.h"
#include "platform/encoding.h"

namespace {

// A line of DB2 may end in a number that is no part of it.
constexpr char kSequenceAlias[] = "DB2";
constexpr size_t kSequenceStart = 72;
constexpr size_t kSequenceEnd = 80;

struct Language {
  std::string_view alias;
  void (*read)(ScriptModel&, std::string_view);
};

constexpr Language kOtherLanguages[] = {
    {"PARADOX", ParadoxReadScript}, {"MAGIC", MagicReadScript},     {"AS/400", DdsReadScript},
    {"FOXPRO", FoxReadScript},      {"CLIPPER", ClipperReadScript},
};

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
  return def.dbms_alias == kSequenceAlias ? RevCutSequenceColumns(text) : text;
}

}  // namespace

void SqlParseScript(ModelRecord& model, std::string_view bytes) {
  const std::string script = TextOf(ModelDbmsDef(model), bytes);
  ScriptModel out(model, script.size());
  const auto other = std::ranges::find(kOtherLanguages, out.def.dbms_alias, &Language::alias);
  if (other == std::end(kOtherLanguages)) {
    SqlReadScript(out, script);
  } else {
    other->read(out, script);
    PdmIndexCodesUnique(out.def, model);
  }
  if (out.Cancelled()) return;
  out.Finish();
  out.ShowProgress(StrLineCount(script), script.size());
}
