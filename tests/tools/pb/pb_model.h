// The model that the PowerBuilder tools' tests start from: the tools' hooks in place, a DBMS, and
// PowerBuilder's extended attributes loaded.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/def/model_dbms.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "support/model_builder.h"
#include "tools/pb/pb_hooks.h"

inline testing::AssertionResult PbTestModel(ModelBuilder& m,
                                            std::string_view definition = "SQLITE.DEF") {
  ToolsInit();
  ModelSetDbmsDef(m.model, DbmsDefRead({}, DbmsDefPathOf(definition)).value());
  ExaCreateModelSet(m.model);
  if (!ExaLoadNamedFile({}, m.model, "powerbld.exa")) {
    return testing::AssertionFailure() << "powerbld.exa was not loaded";
  }
  return testing::AssertionSuccess();
}
