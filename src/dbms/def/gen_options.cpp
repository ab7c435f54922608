#include "dbms/def/gen_options.h"

#include "dbms/def/dbms_def.h"
#include "foundation/settings.h"
#include "foundation/text.h"

void GenOptionsInit(GenOptions& options, const DbmsDef& def) {
  options = {
      .no_accent = ProfAppReadYesNo(kNoAccentKey, false),
      .ansi = !def.convert_text,
      .physical_options = def.enable_option,
      .odbc_syntax = options.odbc_syntax,
      .primary_key = def.enable_primary_key,
      .foreign_key = def.enable_foreign_key,
      .alternate_key = def.enable_unique_constraint,
      .check = def.enable_check,
      .default_value = def.enable_default,
      .user_type = def.enable_user_type,
      .primary_key_index = !def.pk_auto_index,
      .foreign_key_index = !def.fk_auto_index,
      .alternate_key_index = !def.enable_unique_constraint,
  };
}

std::string GenWithChosenCase(const GenOptions& options, char quote, std::string_view text) {
  if (!options.lowercase && !options.uppercase) return std::string(text);
  std::string converted;
  for (bool in_literal = false; !text.empty(); in_literal = !in_literal) {
    const size_t end = text.find(quote);
    const std::string_view piece = text.substr(0, end == text.npos ? end : end + 1);
    if (in_literal) {
      converted += piece;
    } else {
      converted += options.lowercase ? StrLower(piece) : StrUpper(piece);
    }
    text.remove_prefix(piece.size());
  }
  return converted;
}
