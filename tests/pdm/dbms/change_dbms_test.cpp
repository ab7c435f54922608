/*
 * Converts models from one shipped DBMS definition to another and checks what is translated,
 * reset, kept or reported. Most tests start from the fixture's PostgreSQL model, change a column
 * or add views, and compare the lines that the conversion writes to the messages window. One test
 * instead runs the types of each definition against every definition of a different DBMS.
 * CapturedMessages has to exist before the conversion whose lines are to be read.
 */
#include "pdm/dbms/change_dbms.h"

#include <gmock/gmock.h>

#include <map>

#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/def/model_dbms.h"
#include "foundation/file_name.h"
#include "foundation/text.h"
#include "model/physical.h"
#include "pdm/query/sql/query_parser.h"
#include "pdm/rules/view_query.h"
#include "pdm/types/conceptual_types.h"
#include "support/messages.h"
#include "ui/messages_window.h"

namespace {

// Reads the file anew for each call and returns it by value, so a test may alter its definition
// without touching another's.
DbmsDef Shipped(std::string_view file) { return DbmsDefRead({}, DbmsDefPathOf(file)).value(); }

struct ChangeDbms : testing::Test {
  // Gives the model values that a conversion treats differently: types to translate, options to
  // reset, a trigger text to keep and a table trigger to drop.
  ChangeDbms() {
    ModelSetDbmsDef(*model, Shipped("POSTGRES.DEF"));
    column.data_type = "character varying(99)";
    domain.data_type = "numeric(18,9)";
    table.options = "tablespace fast";
    ModelGenOptions(*model).drop_table = true;
    TrgItemSetModelText(*TrgItemFind(ModelTrgStore(*model), "CustomProc"), "mine");
    TrgAddTableTrigger(ModelTrgStore(*model), "InsertTrigger", "t", "body", table, true);
  }

  // Declared first, because the table, the column and the domain are made in it and are held here
  // by reference.
  std::unique_ptr<ModelRecord> model = DictNewPdmModel();
  DictTable& table = DictNewTable(*model);
  DictColumn& column = DictNewColumn(table);
  DictDomain& domain = DictNewDomain(*model);
};

TEST_F(ChangeDbms, ConvertsTypesAndResetsOptions) {
  DbmsDef oracle = Shipped("ORACLE7.DEF");
  // A default that the table does not have yet shows that its options are replaced by those of the
  // new DBMS and not just emptied.
  oracle.table_options.defaults = "pctfree 5";
  ASSERT_TRUE(PdmConvertToDbms(*model, oracle));

  EXPECT_EQ(model->dbms_name + " " + model->def_file, "Oracle 7 ORACLE7.DEF");
  EXPECT_EQ(column.data_type, "varchar2(99)");
  // Length and precision follow from the converted text: 99 here, and 9 from number(18,9) below.
  EXPECT_EQ(column.length, 99);
  EXPECT_EQ(domain.data_type, "number(18,9)");
  EXPECT_EQ(domain.precision, 9);
  EXPECT_EQ(table.options, "pctfree 5");
  EXPECT_FALSE(ModelGenOptions(*model).drop_table);
  // The text of the model's own item survives, while the trigger made for one table does not.
  EXPECT_EQ(TrgItemCurrentTextByName(ModelTrgStore(*model), "CustomProc"), "mine");
  EXPECT_TRUE(TrgTableTriggers(ModelTrgStore(*model)).empty());
}

TEST_F(ChangeDbms, TheSameDbmsLosesNothing) {
  // False means that nothing was converted, so even the options and triggers that a real
  // conversion drops are still there.
  EXPECT_FALSE(PdmConvertToDbms(*model, Shipped("POSTGRES.DEF")));
  EXPECT_EQ(column.data_type, "character varying(99)");
  EXPECT_EQ(table.options, "tablespace fast");
  EXPECT_TRUE(ModelGenOptions(*model).drop_table);
  EXPECT_EQ(TrgItemCurrentTextByName(ModelTrgStore(*model), "CustomProc"), "mine");
  EXPECT_TRUE(TrgTableTriggerFind(ModelTrgStore(*model), "InsertTrigger", table));
}

// The ways in which a type can be written. One that takes a length and a precision but does not
// need them gives three forms: bare, with 12, and with 12 and 3. One that needs a length has no
// bare form.
std::vector<DataTypeParts> FormsOf(const CdmTypeEntry& entry) {
  const std::string code(entry.code);
  std::vector<DataTypeParts> forms;
  if (!entry.NeedsLength()) forms.push_back({code});
  if (entry.TakesLength()) forms.push_back({code, 12});
  if (entry.TakesPrecision()) forms.push_back({code, 12, 3});
  return forms;
}

// Types that their DBMSs have, which the definitions once lacked.
const std::map<std::string, std::vector<std::string>> kTypesOnceLacking = {
    {"SQLSERV.DEF", {"nvarchar(12)", "nchar(12)", "numeric(12,3)", "decimal(12,3)"}},
    {"ORACLE7.DEF", {"int", "clob", "blob"}},
    {"DB2.DEF", {"clob", "blob"}},
    {"MARIADB.DEF", {"nvarchar(12)"}},
};

// What a definition writes for each of the program's own types, and what it reads.
std::vector<std::string> TypesOf(const std::string& file, const DbmsDef& def) {
  std::vector<std::string> types;
  // Asked first because at() throws for a file that the map does not have.
  if (kTypesOnceLacking.contains(file)) types = kTypesOnceLacking.at(file);
  for (const CdmTypeEntry& entry : CdmTypeTable()) {
    for (const DataTypeParts& form : FormsOf(entry)) {
      types.push_back(CdmTypeToPhysical(def.types_to_physical, form).name);
    }
  }
  for (const DbmsTypePair& pair : def.types_from_physical) {
    // The key of the default entry is no type that a column could have.
    if (pair.left != kDefaultTypeKey) {
      // Fills the placeholders with the same numbers that FormsOf uses, so numeric(%n,%p) becomes
      // numeric(12,3).
      types.push_back(StrReplaceAll(StrReplaceAll(pair.left, "%n", "12"), "%p", "3"));
    }
  }
  return types;
}

TEST(ChangeDbmsTypes, EveryTypeOfEveryDefinitionHasACounterpartInEveryOther) {
  CapturedMessages messages;
  std::vector<std::pair<std::string, DbmsDef>> defs;
  for (const DbmsDefEntry& entry : DbmsDefListBuild()) {
    defs.emplace_back(FileNameOf(entry.path), Shipped(FileNameOf(entry.path)));
  }
  // Gathers the gaps of all pairs, so that a single failure at the end shows them together.
  std::vector<std::string> lacking;
  for (const auto& [from_file, from] : defs) {
    const std::vector<std::string> types = TypesOf(from_file, from);
    for (const auto& [to_file, to] : defs) {
      // Such a conversion returns false, which would fail the assertion below.
      if (DbmsDefIsSameDbms(from, to)) continue;
      // Each pair needs a new model, since a conversion rewrites the types in place.
      const auto model = DictNewPdmModel();
      ModelSetDbmsDef(*model, from);
      DictTable& table = DictNewTable(*model);
      for (const std::string& type : types) {
        DictColumn& column = DictNewColumn(table);
        // With its type as its code, the column that a message names tells which type was at
        // fault.
        column.SetCode(type);
        column.data_type = type;
      }
      // Drops the lines of the pair before, or they would be counted for this one too.
      MsgWndClear();
      ASSERT_TRUE(PdmConvertToDbms(*model, to));
      for (const std::string& line : messages.Lines()) {
        lacking.push_back(from_file + " -> " + to_file + ": " + line);
      }
    }
  }
  EXPECT_THAT(lacking, testing::IsEmpty()) << lacking.size();
}

TEST_F(ChangeDbms, NamesAColumnWithoutATypeThatGetsTheDefault) {
  CapturedMessages messages;
  table.SetCode("T");
  column.SetCode("C");
  column.data_type.clear();
  ASSERT_TRUE(PdmConvertToDbms(*model, Shipped("MARIADB.DEF")));
  // The expected message repeats whatever default the column got, so an empty one has to fail here
  // first.
  ASSERT_FALSE(column.data_type.empty());
  EXPECT_THAT(
      messages.Lines(),
      testing::ElementsAre("Warning\t: The Column \"T.C\" has no data type, and has become " +
                           column.data_type.str() + "."));
}

TEST_F(ChangeDbms, NamesAColumnWhoseTypeFallsToTheDefault) {
  CapturedMessages messages;
  table.SetCode("T");
  column.SetCode("C");
  // A type without a counterpart is not left as it is: the column gets varchar(255), and the
  // message tells the old type.
  column.data_type = "geometry";
  ASSERT_TRUE(PdmConvertToDbms(*model, Shipped("MARIADB.DEF")));
  EXPECT_THAT(
      messages.Lines(),
      testing::ElementsAre("Warning\t: The data type geometry of the Column \"T.C\" has no "
                           "counterpart in the new database, and has become varchar(255)."));
}

TEST_F(ChangeDbms, BoundsTheKeyColumnsOfTypesThatTheNewDbmsCannotIndex) {
  CapturedMessages messages;
  table.SetCode("T");
  // The return type is spelled out because the lambda would otherwise return a copy of the column,
  // and changes to the model's own would not be seen through it.
  const auto add = [&](const char* code, const char* type) -> DictColumn& {
    DictColumn& added = DictNewColumn(table);
    added.SetCode(code);
    added.data_type = type;
    return added;
  };
  column.SetCode("K");
  column.data_type = "text";
  column.primary = true;
  DictColumn& indexed = add("I", "bytea");
  DictNewIndexColumn(DictNewIndex(table), indexed);
  // Types are matched whatever their case; the message below gives this one as text.
  DictColumn& alternate = add("A", "TEXT");
  DictNewAltKeyColumn(DictNewAltKey(table), alternate);
  // In no key or index, so it keeps its unbounded type and causes no message.
  const DictColumn& plain = add("P", "text");

  ASSERT_TRUE(PdmConvertToDbms(*model, Shipped("MARIADB.DEF")));
  EXPECT_EQ(column.data_type, "varchar(255)");
  EXPECT_EQ(column.length, 255);
  // Its index takes a part of it.
  EXPECT_EQ(indexed.data_type, "longblob");
  EXPECT_EQ(alternate.data_type, "varchar(255)");
  EXPECT_EQ(plain.data_type, "text");
  const auto line = [](std::string old_type, std::string code, std::string type) {
    return "Warning\t: The data type " + old_type + " of the Column \"T." + code +
           "\" cannot be indexed in the new database, and has become " + type + ".";
  };
  EXPECT_THAT(messages.Lines(), testing::ElementsAre(line("text", "K", "varchar(255)"),
                                                     line("text", "A", "varchar(255)")));
}

TEST_F(ChangeDbms, NamesTheViewsWhoseQueryIsKeptAsText) {
  CapturedMessages messages;
  table.SetCode("T");
  const auto add_view = [&](const char* code, const char* sql) {
    DictView& view = DictNewView(*model);
    view.SetCode(code);
    view.query = QryParseSql(sql);
    // Runs once the view has its code and its query, and ties it to what the query selects from.
    QryViewSyncTables(view);
  };
  add_view("CLAUSES", "select a from T where a > 1");
  add_view("UNION", "select a from T union select a from T");
  add_view("JOINED", "select a from T join T u on T.a = u.a");
  add_view("NESTED", "select a from (select a from T) s");
  // Selecting from another view, with its code in a different case, is no reason for a warning; of
  // the five, the union and the nested select are.
  add_view("OVER", "select a from Clauses");
  ASSERT_TRUE(PdmConvertToDbms(*model, Shipped("MARIADB.DEF")));
  const auto line = [](std::string view) {
    return "Warning\t: The query of the View \"" + view +
           "\" is kept as text in the SQL of PostgreSQL, and may not run in the new database.";
  };
  EXPECT_THAT(messages.Lines(), testing::ElementsAre(line("UNION"), line("NESTED")));
}

// The walk that converts the columns' types finds their own SQL too, which is told of last.
TEST_F(ChangeDbms, TellsOfTheTypesAndViewsBeforeTheColumnsOwnSql) {
  CapturedMessages messages;
  table.SetCode("T");
  column.SetCode("C");
  column.data_type = "geometry";
  column.checks.server_rule = "C <> ''";
  DictColumn& keyed = DictNewColumn(table);
  keyed.SetCode("K");
  // This type has a counterpart, so for K the default value alone is reported.
  keyed.data_type = "uuid";
  keyed.checks.default_value = "gen_random_uuid()";
  DictView& view = DictNewView(*model);
  view.SetCode("BOTH");
  view.query = QryParseSql("select C from T union select C from T");
  QryViewSyncTables(view);

  ASSERT_TRUE(PdmConvertToDbms(*model, Shipped("MARIADB.DEF")));
  using testing::HasSubstr;
  // The check and the default come after the view, though they belong to columns that were visited
  // before it.
  EXPECT_THAT(messages.Lines(),
              testing::ElementsAre(HasSubstr("data type geometry of the Column \"T.C\""),
                                   HasSubstr("query of the View \"BOTH\""),
                                   HasSubstr("check (C <> '') of the Column \"T.C\""),
                                   HasSubstr("default gen_random_uuid() of the Column \"T.K\"")));
}

}  // namespace
