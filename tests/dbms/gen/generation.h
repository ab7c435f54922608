// What the tests of creation scripts share.
#pragma once

#include <gmock/gmock.h>

#include "dbms/def/model_dbms.h"
#include "dbms/gen/gen_database.h"
#include "dbms/gen/gen_run.h"
#include "foundation/text.h"
#include "support/files.h"
#include "support/messages.h"
#include "support/shop_model.h"

class Generation : public testing::Test {
 protected:
  // The main script, which is also left in crebas.sql. Its lines are trimmed at the end.
  std::string Generate() { return Generate(m.model); }
  std::string Generate(ModelRecord& scope) {
    GenRun run({}, scope);
    run.options.script_file = "crebas.sql";
    EXPECT_TRUE(GenCreationScript(run));
    return Read("crebas.sql");
  }

  static std::string Read(std::string_view file) {
    std::string text;
    for (const std::string& line : StrLines(ReadBytes(file))) text += StrTrimRight(line) + '\n';
    return text;
  }

  void ChooseViewsAndComments() {
    options.create_view = options.view_comment = true;
    options.table_comment = options.column_comment = true;
  }

  void ChooseDrops() { options.drop_table = options.drop_index = options.drop_view = true; }

  CapturedMessages messages;
  ModelBuilder m;
  DbmsDef& def = ModelDbmsDef(m.model);
  GenOptions& options = ModelGenOptions(m.model);
};

// Any run of blanks and line breaks equals any other.
MATCHER_P(Says, words, "") {
  return StrNormalizeBlanks(arg).find(StrNormalizeBlanks(words)) != std::string::npos;
}
