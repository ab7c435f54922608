/*
 * Holds the definition files that ship with the program against the code that reads them.
 * ShippedDefinitions reads them all through the normal listing, and the tests then go through the
 * results to check the keys, the type conversions in both directions and the physical options.
 */
#include <gmock/gmock.h>

#include "dbms/def/def_file.h"
#include "dbms/def/def_keys.h"
#include "dbms/def/def_list.h"
#include "pdm/options/option_text.h"
#include "pdm/types/conceptual_types.h"
#include "platform/files.h"
#include "support/files.h"

namespace {

std::vector<DbmsDef> ShippedDefinitions() {
  std::vector<DbmsDef> defs;
  for (const DbmsDefEntry& entry : DbmsDefListBuild()) {
    defs.push_back(DbmsDefRead({}, entry.path).value());
  }
  // A listing keeps one entry for each DBMS name, so a file with a duplicate name or without a
  // readable head would drop out unnoticed. Comparing the counts catches that.
  EXPECT_EQ(defs.size(), SysListDirectory(SourcePath("definitions")).size());
  return defs;
}

// The reader passes over a misspelt key without a word.
TEST(ShippedDefinitions, HoldNothingButKnownKeys) {
  for (DbmsDef& def : ShippedDefinitions()) {
    const std::string bytes = ReadBytes(def.path);
    StrLineReader lines{bytes};
    while (const auto line = StrLineNext(lines)) {
      if (line->empty() || line->starts_with('#')) continue;
      const auto entry = StrSplitKeyValue(*line);
      ASSERT_TRUE(entry) << def.path << ": " << *line;
      // The value shares the line reader, so reading a block also consumes its lines and the loop
      // goes on behind it. Otherwise the lines of a block would be taken for keys.
      DefValue value{entry->second, lines};
      if (TrgItemFind(def.triggers, entry->first)) {
        EXPECT_FALSE(DefReadTemplate(value).ends_with(kCrLf)) << def.path << ": " << *line;
      } else {
        EXPECT_TRUE(DefStoreValue(def, entry->first, value)) << def.path << ": " << *line;
      }
    }
  }
}

TEST(ShippedDefinitions, ConvertEveryTypeBothWays) {
  for (const DbmsDef& def : ShippedDefinitions()) {
    SCOPED_TRACE(def.path);
    // A type that takes a length and a precision is tried in three forms, such as its code alone,
    // with "12" and with "12,3".
    std::vector<std::string> forms = {kDefaultTypeKey};
    for (const CdmTypeEntry& type : CdmTypeTable()) {
      const std::string code(type.code);
      forms.push_back(code);
      if (type.TakesLength()) forms.push_back(code + "12");
      if (type.TakesPrecision()) forms.push_back(code + "12,3");
    }
    for (const std::string& form : forms) {
      const std::string physical = DbmsTypeMapTranslate(def.types_to_physical, form).value_or("");
      const auto back = DbmsTypeMapTranslate(def.types_from_physical, physical);
      // The way back has to end at some known conceptual type, not necessarily at the first one,
      // since several may share a physical type.
      EXPECT_TRUE(back && CdmTypeFind(DataTypeSplit(*back).name)) << form << " -> " << physical;
    }
    EXPECT_TRUE(DbmsTypeMapLookup(def.types_from_physical, kDefaultTypeKey));
  }
}

TEST(ShippedDefinitions, EveryPhysicalOptionSurvivesBeingStored) {
  for (const DbmsDef& def : ShippedDefinitions()) {
    for (const DbmsOptionTexts& texts :
         {def.database_options, def.tablespace_options, def.storage_options, def.table_options,
          def.primary_key_options, def.alt_key_options, def.index_options}) {
      PhysOptTable chosen = PhysOptLoadList(texts.definitions);
      // The copy is taken before the rows are ticked, so whatever it holds in the end came from
      // parsing the stored text.
      PhysOptTable read = chosen;
      for (PhysOptRow& row : chosen) {
        row.used = true;
        row.value = "7";
      }
      const std::string stored = PhysOptBuildText(chosen);
      EXPECT_EQ(PhysOptParseText(read, stored), "") << def.path;
      EXPECT_EQ(PhysOptBuildText(read), stored) << def.path;
    }
  }
}

}  // namespace
