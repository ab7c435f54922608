// The steps of rules, domains, tables, references, columns, keys, indexes and physical options,
// through whole imports of the fixtures and of small changes to them.
#include <gmock/gmock.h>

#include "cdm/erx/import.h"
#include "cdm/erx/steps.h"
#include "foundation/text.h"
#include "model/business_rules.h"
#include "support/files.h"
#include "support/messages.h"
#include "support/model_builder.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

std::string Export(std::string_view fixture) {
  return ReadBytes(SourcePath("tests/cdm/erx/" + std::string(fixture)));
}

// The export with other rows in one section; `rows` has one row a line.
std::string WithRows(std::string bytes, std::string_view section, std::string_view rows) {
  const size_t head = bytes.find("CREATE TABLE " + std::string(section) + "\r\n");
  EXPECT_NE(head, std::string::npos) << section;
  const size_t first = bytes.find("*/\r\n", head) + 4;
  // The rows end at an empty line, which may follow the declarations at once.
  const size_t end = bytes.find("\r\n\r\n", first - 2);
  std::string crlf;
  for (char c : rows) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  bytes.replace(first, end == std::string::npos ? bytes.size() - first : end + 2 - first, crlf);
  return bytes;
}

class ErxImportSteps : public testing::Test {
 protected:
  ModelRecord& Import(std::string bytes) {
    imported_ = ErxImportBytes({}, std::move(bytes));
    EXPECT_TRUE(imported_.has_value()) << testing::PrintToString(messages_.TakeBoxes());
    if (!imported_) std::abort();
    return *imported_->model;
  }

  template <typename T>
  T& Find(std::string_view code) {
    T* found = ModelFindByCode<T>(*imported_->model, code);
    EXPECT_NE(found, nullptr) << code;
    if (!found) std::abort();
    return *found;
  }

  DictColumn& Column(std::string_view table, std::string_view code) {
    DictColumn* column = DictFindColumn(Find<DictTable>(table), code);
    EXPECT_NE(column, nullptr) << table << "." << code;
    if (!column) std::abort();
    return *column;
  }

  CapturedMessages messages_;
  std::optional<ErxImported> imported_;
};

TEST_F(ErxImportSteps, MakeReferencesWithTheirRulesJoinsAndSupertypes) {
  ModelRecord& model = Import(Export("rich.erx"));
  DictReference& places = Find<DictReference>("FK_CUST_ORDERS");
  EXPECT_EQ(places.Name(), "places");
  EXPECT_EQ(places.delete_rule, RefRule::kSetNull);
  EXPECT_EQ(places.update_rule, RefRule::kCascade);
  // A set-null update code keeps the default, and a reference without verb phrase gets its own.
  DictReference& product = *ReferencesToParents(Find<DictTable>("ORDER_LINE"))[1];
  EXPECT_EQ(&product.Parent(), &Find<DictTable>("PRODUCT"));
  EXPECT_EQ(product.update_rule, RefRule::kRestrict);
  EXPECT_TRUE(StrIStartsWith(product.Code(), "REF_"));
  // The code of another target is not taken.
  EXPECT_EQ(Find<DictReference>("HOLDS").Parent().Code(), "SHOP_ORDERS");

  // The role-named foreign key of a reference to its own table has one join.
  EXPECT_THAT(JoinTextsOf(Find<DictReference>("MANAGES")), ElementsAre("EMPLOYEE_ID=MANAGER_ID"));
  EXPECT_THAT(JoinTextsOf(places), ElementsAre("CUSTOMER_ID=CUSTOMER_ID"));
  // The subtypes hang on their supertype, and the category makes no reference.
  EXPECT_THAT(CodesOf(ReferencesToChildren(Find<DictTable>("PARTY"))).size(), 2u);
  for (DictReference* reference : ReferencesToChildren(Find<DictTable>("PARTY"))) {
    EXPECT_THAT(JoinTextsOf(*reference), ElementsAre("PARTY_ID=PARTY_ID"));
  }
  EXPECT_EQ(ReferencesOf(model).size(), 6u);
  // Every object has its own id back.
  for (DictObject* object : ModelListAll(model)) EXPECT_EQ(object->id, object->persistent_id);
}

TEST_F(ErxImportSteps, MakeColumnsFromAttributesAndTheirDomains) {
  Import(Export("rich.erx"));
  EXPECT_THAT(CodesOf(ColumnsOf(Find<DictTable>("CUSTOMER"))),
              ElementsAre("CUSTOMER_ID", "NAME", "BIRTH_DATE", "STATUS", "SHORTNAME"));
  DictColumn& id = Column("CUSTOMER", "CUSTOMER_ID");
  EXPECT_TRUE(id.primary && id.mandatory && !id.foreign);
  EXPECT_TRUE(Column("ORDER_LINE", "ORDER_ID").primary && Column("ORDER_LINE", "ORDER_ID").foreign);

  DictColumn& name = Column("CUSTOMER", "NAME");
  EXPECT_EQ(name.data_type, "VARCHAR2(40)");
  EXPECT_EQ(name.length, 40);
  EXPECT_TRUE(name.mandatory);
  EXPECT_EQ(name.domain.Get(), &Find<DictDomain>("NAME_DOM"));
  // CD_NAM gives the code; the derived domain takes its parent's type and null rule.
  DictColumn& nick = Column("CUSTOMER", "SHORTNAME");
  EXPECT_EQ(nick.Name(), "NICK");
  EXPECT_EQ(nick.data_type, "VARCHAR2(40)");
  EXPECT_EQ(nick.domain.Get(), &Find<DictDomain>("SHORT_NAME"));
  DictColumn& status = Column("CUSTOMER", "STATUS");
  EXPECT_EQ(status.checks.default_value, "'N'");
  EXPECT_EQ(status.checks.values, "N\tNew\r\nO\tOpen  and active");
  EXPECT_EQ(Column("ORDER_LINE", "QUANTITY").data_type, "NUMBER(8,2)");
  EXPECT_EQ(Column("ORDER_LINE", "QUANTITY").precision, 2);
}

TEST_F(ErxImportSteps, MakeDomainsOnlyOfDerivedDomainsAndLeaveCyclesAlone) {
  std::string bytes = Export("rich.erx");
  const std::string kept = "1,1001,0,\"\",\"CUSTOMER_ID\",101,";
  bytes.insert(bytes.find(kept),
               "1,1006,0,\"\",\"HIDDEN\",101,\"ET_IE\",6,0,0,\"AT_NK\",\"\",6,9007\r\n"
               "1,1007,0,\"\",\"LOOPED\",101,\"ET_IE\",7,0,0,\"AT_NK\",\"\",7,9005\r\n");
  ModelRecord& model = Import(bytes);
  // The root, the domain of flags 0 and the two that derive from each other make none.
  EXPECT_THAT(CodesOf(DomainsOf(model)),
              UnorderedElementsAre("NAME_DOM", "STATUS_DOM", "QTY_DOM", "SHORT_NAME"));
  DictDomain& status = Find<DictDomain>("STATUS_DOM");
  EXPECT_EQ(status.data_type, "CHAR(1)");
  EXPECT_EQ(status.checks.default_value, "'N'");
  EXPECT_EQ(status.checks.values, "N\tNew\r\nO\tOpen  and active");
  DictRule& definition = Find<DictRule>("DR_QTY_DOM");
  EXPECT_EQ(definition.type, RuleType::kDefinition);
  EXPECT_EQ(definition.description, "How many of the product");
  EXPECT_THAT(CodesOf(ObjectsOf(definition)), ElementsAre("QTY_DOM"));
  // A column of a domain that makes none has its parent's; one of a cycle has none.
  EXPECT_EQ(Column("CUSTOMER", "HIDDEN").domain.Get(), &Find<DictDomain>("NAME_DOM"));
  EXPECT_EQ(Column("CUSTOMER", "LOOPED").domain.Get(), nullptr);
}

TEST_F(ErxImportSteps, ResolveALongChainOfDomains) {
  // Each derives from the one before; the first from the root.
  std::string rows = "1,1,\"CD_ROO\",\"<default>\",0,0,1\n";
  constexpr int kChain = 20000;
  for (int id = kChain + 1; id > 1; --id) {
    rows += "1," + std::to_string(id) + ",\"CD_USR\",\"D" + std::to_string(id) + "\"," +
            std::to_string(id - 1) + ",0,1\n";
  }
  ModelRecord& model = Import(WithRows(Export("sqlserver.erx"), "DOMAIN", rows));
  EXPECT_EQ(DomainsOf(model).size(), static_cast<size_t>(kChain));
}

TEST_F(ErxImportSteps, MakeBusinessRulesOfServerRulesAndTableProperties) {
  Import(Export("rich.erx"));
  DictRule& quantity = Find<DictRule>("QTY_CHECK");
  EXPECT_EQ(quantity.type, RuleType::kValidation);
  EXPECT_EQ(quantity.server_expression, "%Column% > 0 AND %Column% < 1000");
  EXPECT_THAT(CodesOf(ObjectsOf(quantity)), UnorderedElementsAre("QTY_DOM", "QUANTITY"));
  // A client rule makes none; a table constraint of another target server is passed over.
  EXPECT_EQ(ModelFindByCode<DictRule>(*imported_->model, "CLIENT_ONLY"), nullptr);
  EXPECT_THAT(CodesOf(ObjectsOf(Find<DictRule>("LINE_RULE"))), ElementsAre("ORDER_LINE"));
  DictRule& query = Find<DictRule>("QRY_PRODUCT");
  EXPECT_EQ(query.type, RuleType::kFormula);
  EXPECT_EQ(query.server_expression, "select count(*) from PRODUCT");
  EXPECT_THAT(CodesOf(ObjectsOf(query)), ElementsAre("PRODUCT"));
  // EP_TBN renames the table.
  EXPECT_EQ(Find<DictTable>("SHOP_ORDERS").Name(), "ORDERS");
}

TEST_F(ErxImportSteps, MakeKeysAndIndexesWithTheirColumns) {
  Import(Export("rich.erx"));
  DictTable& orders = Find<DictTable>("SHOP_ORDERS");
  const PtrList<DictIndex> indexes = IndexesOf(orders);
  ASSERT_EQ(indexes.size(), 3u);
  EXPECT_TRUE(indexes[0]->primary && indexes[0]->unique);
  EXPECT_TRUE(indexes[1]->foreign && !indexes[1]->primary);
  // A nameless index takes the name of its properties; IP_UNQ NO leaves it not unique.
  EXPECT_EQ(indexes[2]->Code(), "XIE1ORDER_DATE");
  EXPECT_FALSE(indexes[2]->unique);
  // The member with another base name adds nothing.
  EXPECT_THAT(CodesOf(ColumnsOf(*indexes[0])), ElementsAre("ORDER_ID"));
  ASSERT_EQ(IndexColumnsOf(*indexes[2]).size(), 1u);
  EXPECT_FALSE(IndexColumnsOf(*indexes[2])[0]->ascending);
  EXPECT_TRUE(IndexColumnsOf(*indexes[0])[0]->ascending);
  EXPECT_THAT(CodesOf(ColumnsOf(*IndexesOf(Find<DictTable>("ORDER_LINE"))[0])),
              ElementsAre("ORDER_ID", "PRODUCT_ID"));
  const PtrList<DictAltKey> keys = AltKeysOf(Find<DictTable>("CUSTOMER"));
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0]->Code(), "XAK1CUSTOMER");
  EXPECT_THAT(CodesOf(ColumnsOf(*keys[0])), ElementsAre("NAME"));
}

TEST_F(ErxImportSteps, WriteTheOracleOptionsOfTablesIndexesAndKeys) {
  Import(Export("rich.erx"));
  EXPECT_EQ(Find<DictTable>("CUSTOMER").options,
            "tablespace SHOP_DATA\r\n   pctfree 10\r\n   storage\r\n(\r\n   initial 64K\r\n)");
  // A tablespace alone ends with an empty storage clause.
  EXPECT_EQ(Find<DictTable>("ORDER_LINE").options, "tablespace SHOP_DATA\r\n   storage\r\n(\r\n)");
  EXPECT_EQ(IndexesOf(Find<DictTable>("SHOP_ORDERS"))[2]->options,
            "tablespace SHOP_INDEX\r\n   storage\r\n(\r\n)\r\n}");
  EXPECT_EQ(
      AltKeysOf(Find<DictTable>("CUSTOMER"))[0]->options,
      "using index\r\n{\r\ntablespace SHOP_INDEX\r\n   storage\r\n(\r\n   initial 64K\r\n)\r\n}");
}

TEST_F(ErxImportSteps, WriteFreeListsFromOracle7On) {
  constexpr char kRows[] =
      "101,\"ET_IE\",1,0,\"TD_OR\",\"PP_TSP\",7101\n"
      "101,\"ET_IE\",1,0,\"TD_OR\",\"PP_FRL\",4\n";
  Import(WithRows(Export("oracle6.erx"), "ENT_PHYSICAL_PV", kRows));
  EXPECT_EQ(Find<DictTable>("CUSTOMER").options, "tablespace SHOP_DATA\r\n   storage\r\n(\r\n)");
  Import(WithRows(Export("oracle7.erx"), "ENT_PHYSICAL_PV", kRows));
  EXPECT_EQ(Find<DictTable>("CUSTOMER").options,
            "tablespace SHOP_DATA\r\n   storage\r\n(\r\n   freelists 10\r\n)");
}

TEST_F(ErxImportSteps, GiveSegmentsToTheTablesOfSqlServer) {
  Import(Export("sqlserver.erx"));
  EXPECT_EQ(Find<DictTable>("CUSTOMER").options, "on SHOPSEG");
  EXPECT_EQ(Find<DictStorage>("SHOPSEG").options, "");
  EXPECT_EQ(Find<DictReference>("PLACES").delete_rule, RefRule::kSetNull);
}

TEST_F(ErxImportSteps, WriteNoOptionsForOtherTargetsButTakeTheirTableCodes) {
  Import(WithRows(Export("db2.erx"), "ENT_PHYSICAL_PV",
                  "101,\"ET_IE\",1,0,\"TD_DB\",\"PP_PCF\",4\n"
                  "102,\"ET_DE\",1,0,\"TD_DB\",\"EP_TBN\",3\n"
                  "101,\"ET_IE\",1,0,\"TD_DB\",\"EP_TBN\",0\n"));
  EXPECT_EQ(Find<DictTable>("CUSTOMER").options, "");
  EXPECT_EQ(Find<DictTable>("20K").Name(), "ORDERS");
}

TEST_F(ErxImportSteps, MakeCodesAndNamesUniqueWithANumber) {
  const std::string bytes = WithRows(
      WithRows(Export("sqlserver.erx"), "ERWIN_ENTITY",
               "1,101,\"ET_IE\",\"CUSTOMER\",0,0\n1,102,\"ET_DE\",\"Customer\",0,0\n"),
      "ERWIN_EAU",
      "1,1,0,\"\",\"ABCDEFGHIJKLMNOPQRSTUVWXYZ_ABCD\",101,\"ET_IE\",1,0,0,\"AT_NK\",\"\",1,0\n"
      "1,2,0,\"\",\"ABCDEFGHIJKLMNOPQRSTUVWXYZ_ABCE\",101,\"ET_IE\",2,0,0,\"AT_NK\",\"\",2,0\n"
      "1,3,0,\"\",\"X\",102,\"ET_DE\",1,0,0,\"AT_NK\",\"ONE\",1,0\n"
      "1,4,0,\"\",\"X\",102,\"ET_DE\",2,0,0,\"AT_NK\",\"ONE\",2,0\n");
  Import(bytes);
  EXPECT_EQ(Find<DictTable>("CUSTOMER2").Name(), "Customer2");
  // Both names cut to thirty characters are one, and the first column that meets the other is
  // numbered. An attribute that comes twice under one name gives one column.
  EXPECT_THAT(CodesOf(ColumnsOf(Find<DictTable>("CUSTOMER"))),
              ElementsAre("ABCDEFGHIJKLMNOPQRSTUVWXYZ_AB2", "ABCDEFGHIJKLMNOPQRSTUVWXYZ_ABC"));
  EXPECT_THAT(CodesOf(ColumnsOf(Find<DictTable>("CUSTOMER2"))), ElementsAre("ONE"));
}

TEST_F(ErxImportSteps, NumberTheReferencesOfOneVerbPhrase) {
  std::string rows;
  for (int id = 301; id <= 303; ++id) {
    rows += "1," + std::to_string(id) +
            ",\"RT_NI\",101,\"ET_IE\",102,\"ET_DE\",0,\"places\",\"\",\"\",\"\",\"\"\n";
  }
  ModelRecord& model = Import(WithRows(Export("sqlserver.erx"), "ERWIN_RELATIONSHIP", rows));
  EXPECT_THAT(CodesOf(ReferencesOf(model)), ElementsAre("PLACES", "PLACES2", "PLACES3"));
}

TEST_F(ErxImportSteps, FailWithoutASectionOfTheirOwn) {
  for (std::string_view section :
       {"CS_VALIDATION_RULE", "ERWIN_ENTITY", "DOMAIN_PROP_VALUE", "ERWIN_EAU", "INDEX_MEMBER",
        "INDEX_PHYSICAL_PV", "ENT_PHYSICAL_PV"}) {
    std::string bytes = Export("rich.erx");
    const size_t head = bytes.find("CREATE TABLE " + std::string(section) + "\r\n");
    ASSERT_NE(head, std::string::npos);
    bytes.replace(head, 13, "CREATE TABLE X");
    EXPECT_FALSE(ErxImportBytes({}, bytes)) << section;
    EXPECT_THAT(messages_.TakeBoxes(), ElementsAre(HasSubstr("error occurred during the import")));
  }
}

}  // namespace
