/*
 * Checks the text that a column's check gets from its bounds, listed values, validation rules and
 * own expression, in a server and a client form. The fixture holds one table T with one integer
 * column X. A test changes the column, the definition or the options in place and asks for the
 * text again, so the settings of one step carry over into the next.
 */
#include "dbms/sql/check_expr.h"

#include <gtest/gtest.h>

#include "dbms/def/model_dbms.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/business_rules.h"
#include "support/model_builder.h"

namespace {

class CheckExpr : public testing::Test {
 protected:
  CheckExpr() { options.check = true; }

  void AddRule(const std::string& name) {
    DictRule& rule = m.Rule(name, {&column});
    rule.type = RuleType::kValidation;
    rule.server_expression = "s" + name;
    rule.client_expression = "c" + name;
  }

  // With "|" for a line break.
  std::string Text(CheckForm form = CheckForm::kServer, OwnExpression own = OwnExpression::kWith) {
    return StrReplaceAll(GenCheckExpr(column, form, own), kCrLf, "|");
  }

  // Declared first because the three references below are bound to what it holds, and members are
  // initialised in order of declaration.
  ModelBuilder m;
  DictColumn& column = *ColumnsOf(m.Table("T", {"X integer"})).front();
  DbmsDef& def = ModelDbmsDef(m.model);
  GenOptions& options = ModelGenOptions(m.model);
};

TEST_F(CheckExpr, TestsBoundsAndListedValues) {
  // With "cut" added it is 33 characters long and comes out as the first 30. The three equal
  // literals that result all stay in the list.
  const std::string long_value(30, 'v');
  const std::string literal = "'" + long_value + "'";
  const std::pair<DictChecks, std::string> cases[] = {
      {{}, ""},
      {{.minimum = "0", .maximum = "100"}, "X between 0 and 100"},
      {{.maximum = "Z"}, "X <= 'Z'"},
      {{.minimum = "1", .values = "A\tActive\r\n\r\nit's"}, "X >= 1 and |X in ('A','it''s')"},
      {{.values = long_value + "cut\r\n" + long_value + kCrLf + long_value},
       "X in (" + literal + "," + literal + ",|" + literal + ")"},
  };
  for (const auto& [checks, expected] : cases) {
    column.checks = checks;
    EXPECT_EQ(Text(), expected);
  }
}

TEST_F(CheckExpr, JoinsTheRangeTheRulesAndTheOwnExpression) {
  def.check_null = true;
  AddRule("1");
  EXPECT_EQ(Text(), "(s1)");
  AddRule("2");
  // Its type is not set to validation, so its expression must not turn up in the texts below.
  m.Rule("FACT", {&column}).server_expression = "no validation";
  column.checks = {.minimum = "0", .client_rule = "c", .server_rule = "s"};
  EXPECT_EQ(Text(), "(X is null or (X >= 0)) and |((s1) and |(s2)) and |(s)");
  EXPECT_EQ(Text(CheckForm::kClient), "c1|c2|c");
  EXPECT_EQ(Text(CheckForm::kClient, OwnExpression::kWithout), "c1|c2");
}

TEST_F(CheckExpr, LeavesToAUserDefinedTypeWhatItTestsItself) {
  column.domain = &m.Domain("D", "integer");
  column.domain->checks = {.minimum = "0", .maximum = "9", .values = "a\r\nb"};
  // The same values as the domain's in another order and case, which still counts as equal.
  column.checks = {.minimum = "0", .maximum = "9", .values = "B\r\nA"};
  options.user_type = true;
  EXPECT_EQ(Text(), "");
  // One differing bound brings back the whole range, 0 included, while the matching list stays
  // out.
  column.checks.maximum = "5";
  EXPECT_EQ(Text(), "X between 0 and 5");
}

TEST_F(CheckExpr, InAScriptExpandsVariablesOnlyInWhatTheUserWrote) {
  TextVars script;
  script.Set("COLUMN", "    X      ");
  script.Set("TABLE", "T");
  column.checks = {.server_rule = "%COLUMN% like '%abc%' and %TABLE%"};
  EXPECT_EQ(GenColumnCheckExpr({def, options}, script, column, "@X"), "@X like '%abc%' and T");
  EXPECT_EQ(StrExpandVars("[%COLUMN%]", script), "[    X      ]");
  // A bound is a value and not an expression, so the variable's name stays as it is inside the
  // quotes.
  column.checks = {.maximum = "%COLUMN%"};
  EXPECT_EQ(GenColumnCheckExpr({def, options}, script, column, "X"), "X <= '%COLUMN%'");
}

}  // namespace
