#include "pdm/dbms/change_dbms.h"

#include <gtest/gtest.h>

#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/def/model_dbms.h"
#include "model/physical.h"

namespace {

DbmsDef Shipped(std::string_view file) { return DbmsDefRead({}, DbmsDefPathOf(file)).value(); }

struct ChangeDbms : testing::Test {
  ChangeDbms() {
    ModelSetDbmsDef(*model, Shipped("POSTGRES.DEF"));
    column.data_type = "character varying(99)";
    domain.data_type = "numeric(18,9)";
    table.options = "tablespace fast";
    ModelGenOptions(*model).drop_table = true;
    TrgItemSetModelText(*TrgItemFind(ModelTrgStore(*model), "CustomProc"), "mine");
    TrgAddTableTrigger(ModelTrgStore(*model), "InsertTrigger", "t", "body", table, true);
  }

  std::unique_ptr<ModelRecord> model = DictNewPdmModel();
  DictTable& table = DictNewTable(*model);
  DictColumn& column = DictNewColumn(table);
  DictDomain& domain = DictNewDomain(*model);
};

TEST_F(ChangeDbms, ConvertsTypesAndResetsOptions) {
  DbmsDef oracle = Shipped("ORACLE7.DEF");
  oracle.table_options.defaults = "pctfree 5";
  ASSERT_TRUE(PdmConvertToDbms(*model, oracle));

  EXPECT_EQ(model->dbms_name + " " + model->def_file, "Oracle 7 ORACLE7.DEF");
  EXPECT_EQ(column.data_type, "varchar2(99)");
  EXPECT_EQ(column.length, 99);
  EXPECT_EQ(domain.data_type, "number(18,9)");
  EXPECT_EQ(domain.precision, 9);
  EXPECT_EQ(table.options, "pctfree 5");
  EXPECT_FALSE(ModelGenOptions(*model).drop_table);
  EXPECT_EQ(TrgItemCurrentTextByName(ModelTrgStore(*model), "CustomProc"), "mine");
  EXPECT_TRUE(TrgTableTriggers(ModelTrgStore(*model)).empty());
}

TEST_F(ChangeDbms, TheSameDbmsLosesNothing) {
  EXPECT_FALSE(PdmConvertToDbms(*model, Shipped("POSTGRES.DEF")));
  EXPECT_EQ(column.data_type, "character varying(99)");
  EXPECT_EQ(table.options, "tablespace fast");
  EXPECT_TRUE(ModelGenOptions(*model).drop_table);
  EXPECT_EQ(TrgItemCurrentTextByName(ModelTrgStore(*model), "CustomProc"), "mine");
  EXPECT_TRUE(TrgTableTriggerFind(ModelTrgStore(*model), "InsertTrigger", table));
}

}  // namespace
