/*
 * Builds the sample shop in a fixed order: the DBMS definition first, then tables and references,
 * then the checks that refer to their columns, then the view. Types are written in conceptual
 * codes such as "DC8,2" and turned into those of the chosen DBMS at the very end, so one
 * description serves each definition file.
 */
#include "support/shop_model.h"

#include <gtest/gtest.h>

#include "dbms/def/model_dbms.h"
#include "pdm/query/sql/query_parser.h"
#include "pdm/types/conceptual_types.h"
#include "support/files.h"

namespace {

// A reference names the parent table first. "ID=CLIENT" joins the parent's ID to the child's
// CLIENT, and a lone "NUM" joins columns of that name on both sides.
void AddTables(ModelBuilder& m) {
  m.Table("LINE", {"NUM I pk", "POS SI pk", "QTY I mandatory", "PRICE DC8,2"});
  m.Table("DELIVERY", {"ID I pk", "NUM I mandatory", "POS SI mandatory"});
  m.Table("ORDERS", {"NUM I pk", "CLIENT I mandatory", "PLACED D", "STATE A1 mandatory"});
  m.Table("CLIENT", {"ID I pk", "NAME VA30 mandatory", "MAIL VA40", "SPONSOR I", "LATEST I"});
  m.Reference("CLIENT", "ORDERS", {"ID=CLIENT"});
  m.Reference("ORDERS", "LINE", {"NUM"}).delete_rule = RefRule::kCascade;
  m.Reference("LINE", "DELIVERY", {"NUM", "POS"});
  m.Reference("CLIENT", "CLIENT", {"ID=SPONSOR"}).delete_rule = RefRule::kSetNull;
  // Closes the cycle: ORDERS already refers to CLIENT, so neither table can be created after
  // everything it refers to.
  m.Reference("ORDERS", "CLIENT", {"NUM=LATEST"});

  m.AltKey("CLIENT", "BY_MAIL", {"MAIL"});
  m.Index("LINE", "LINE_PK", {"NUM", "POS"}).unique = true;
  m.Index("ORDERS", "BY_DAY", {"PLACED desc", "STATE"});
  // Both kinds of quote, and the percent sign below, are there to test how a script writes a
  // label.
  m.Table("CLIENT").label = "The shop's \"clients\"";
  m.Column("CLIENT.NAME").label = "100% of the name";
}

void AddChecks(ModelBuilder& m) {
  DictDomain& amount = m.Domain("AMOUNT", "DC8,2");
  amount.checks = {.minimum = "0", .default_value = "0"};
  // The column gets the domain's checks as well as the pointer, so the two agree.
  m.Column("LINE.PRICE").domain = &amount;
  m.Column("LINE.PRICE").checks = amount.checks;

  m.Column("LINE.QTY").checks = {.minimum = "1", .maximum = "99", .default_value = "1"};
  // Each line holds a value, a tab and its label: N is "New" and P is "Paid".
  m.Column("ORDERS.STATE").checks = {.default_value = "N", .values = "N\tNew\r\nP\tPaid"};
  m.Column("CLIENT.NAME").checks.default_value = "O'Hara %TABLE%";
  DictRule& rule = m.Rule("IS_MAIL", {&m.Column("CLIENT.MAIL")});
  rule.type = RuleType::kValidation;
  rule.server_expression = "%COLUMN% like '%@%'";
}

// Splits a conceptual type into name, length and precision of the physical one. A code that does
// not parse makes value() throw.
void ConvertType(const DbmsDef& def, DictTypeFields& typed) {
  const DataTypeParts type =
      CdmTypeToPhysical(def.types_to_physical, CdmTypeParse(typed.data_type).value());
  typed.data_type = type.name;
  typed.length = type.length;
  typed.precision = type.precision;
}

}  // namespace

// ASSERT_TRUE leaves a function by a plain return, so this one has to return void.
void UseDefinition(ModelRecord& model, std::string_view def_file) {
  ASSERT_TRUE(ModelLoadDbmsDef({}, model, SourcePath("definitions/" + std::string(def_file))));
}

void BuildShop(ModelBuilder& m, std::string_view def_file) {
  UseDefinition(m.model, def_file);
  m.model.SetCode("SHOP");
  AddTables(m);
  AddChecks(m);
  m.View("HARAS", {"CLIENT"}).query =
      QryParseSql("select ID, NAME from CLIENT where NAME like '%Hara%'");

  const DbmsDef& def = ModelDbmsDef(m.model);
  // LINE.PRICE and its domain AMOUNT both start from "DC8,2" and each is converted, which keeps
  // them alike.
  for (DictDomain* domain : DomainsOf(m.model)) ConvertType(def, *domain);
  for (DictColumn* column : ModelListOfClass<DictColumn>(m.model)) ConvertType(def, *column);
}
