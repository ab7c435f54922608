#include "pdm/rules/model_check.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "dbms/def/gen_options.h"
#include "dbms/def/model_dbms.h"
#include "foundation/scope.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/business_rules.h"
#include "model/naming.h"
#include "pdm/query/sql/query_parser.h"
#include "pdm/rules/code_rules.h"
#include "pdm/rules/key_indexes.h"
#include "pdm/rules/size_estimate.h"
#include "support/messages.h"
#include "support/model_builder.h"
#include "support/shop_model.h"

namespace {

using testing::ElementsAre;

// The lines of a check that refuse a text for leaving its clause.
std::vector<std::string> RefusedIn(const CapturedMessages& messages) {
  std::vector<std::string> refused;
  for (const std::string& line : messages.Lines()) {
    if (line.find("inside its clause") != line.npos) refused.push_back(line);
  }
  return refused;
}

// That the check refuses each of the texts, as "label of Table \"T\"", and no other, for leaving
// its clause for the one reason.
void ExpectRefused(const CapturedMessages& messages, std::string_view reason,
                   std::initializer_list<std::string_view> texts) {
  std::vector<std::string> lines;
  for (const std::string_view text : texts) {
    lines.push_back(
        fmt::format("Error  \t: The {} does not stay inside its clause: {}.", text, reason));
  }
  EXPECT_THAT(RefusedIn(messages), testing::ElementsAreArray(lines));
}

class ModelCheck : public testing::Test {
 protected:
  ModelCheck() { m.model.SetName("Shop"); }

  ModelBuilder m;
  DbmsDef& def = ModelDbmsDef(m.model);
  GenOptions& options = ModelGenOptions(m.model);
  CapturedMessages messages;

  std::vector<std::string> RefusedTexts() const { return RefusedIn(messages); }
};

TEST_F(ModelCheck, ListsWhatCannotBeGenerated) {
  m.Table("EMPTY", {});
  m.Table("T", {"A"});
  m.Column("T.A").data_type = "enum('G','PG','NC-";
  m.Reference("EMPTY", "T", {});
  m.Index("EMPTY", "I", {});
  m.AltKey("T", "K", {});
  m.View("V", {});
  // A file may bring two domains or two rules of one code, which no list can then tell apart.
  for (const char* code : {"DAY", "DAY", "MONEY"}) {
    DictDomain& domain = DictNewDomain(m.model);
    domain.SetName(code);
    domain.SetCode(code);
  }
  for (const char* name : {"Paid", "Paid once"}) {
    DictRule& rule = DictNewRule(m.model);
    rule.SetName(name);
    rule.SetCode("PAID");
  }
  EXPECT_FALSE(PdmCheckModel({}, m.model));
  EXPECT_THAT(messages.Lines(), testing::ElementsAreArray({
                                    "Checking model \"Shop\" ... ",
                                    "Checking Tables ... ",
                                    "Error  \t: Table \"EMPTY\" has no Column.",
                                    "Error  \t: The data type enum('G','PG','NC- of the Column "
                                    "\"T.A\" leaves a quote open.",
                                    "Warning\t: Table \"T\" has no Primary key.",
                                    "Warning\t: Table \"T\" has no Index.",
                                    "Warning\t: View \"V\" has no query and is not generated.",
                                    "Checking References ... ",
                                    "Error  \t: Reference \"EMPTY_T\" between the table \"EMPTY\"",
                                    "\t  and the table \"T\" has no Column.",
                                    "Checking Indexes ... ",
                                    "Error  \t: Index \"I\" of Table \"EMPTY\" has no Column.",
                                    "Checking Alternate Keys ... ",
                                    "Error  \t: Alternate Key \"K\" of Table \"T\" has no Column.",
                                    "Error  \t: The code \"DAY\" of Domain \"DAY\" is that of "
                                    "another one too.",
                                    "Error  \t: The code \"PAID\" of Business Rule \"Paid once\" "
                                    "is that of another one too.",
                                    "Model incorrect, there are 7 error(s).",
                                }));
}

// Texts of a file that a script would write into a clause, where they would end it.
TEST_F(ModelCheck, RefusesATextThatWouldLeaveItsClause) {
  options.check = options.physical_options = options.default_value = true;
  m.Table("T", {"A pk", "B", "C", "D", "E"});
  m.Column("T.A").checks.server_rule = "A > 0); drop table victim; create table zz (i int";
  m.Column("T.B").data_type = "int default 1; drop table victim";
  m.Column("T.C").checks.server_rule = "C like 'a;b%' and ((C <> \"T\".\"x;\")) -- why\r\n";
  // A comma ends the column, and what follows defines another; inside brackets or quotes it stays.
  m.Column("T.C").data_type = "numeric(8,2)";
  m.Column("T.C").checks.default_value = "round(1.5, 0)";
  m.Column("T.D").data_type = "int, zz int";
  m.Column("T.E").checks.default_value = "now(), zz int default (1)";
  m.Column("T.E").data_type = "enum('a,b', 'c')";
  m.Table("T").options = "tablespace main /* ;";
  DictRule& rule = m.Rule("R", {&m.Domain("D", "integer")});
  rule.type = RuleType::kValidation;
  rule.server_expression = "%COLUMN% > 0 or 'open";
  m.View("V", {"T"}).query = QryParseSql("select A from T where B > 0; drop table victim");
  m.View("W", {"T"}).query = QryParseSql("select A from T where C like '%;%'");

  EXPECT_FALSE(PdmCheckModel({}, m.model));
  const std::vector<std::string> refused = RefusedTexts();
  EXPECT_THAT(
      refused,
      ElementsAre("Error  \t: The text of the physical options of Table \"T\" does not "
                  "stay inside its clause: it has a comment that runs past it, or that a "
                  "DBMS reads otherwise.",
                  "Error  \t: The check expression of Column \"T\".\"A\" does not stay "
                  "inside its clause: it closes a bracket that it does not open.",
                  "Error  \t: The data type of Column \"T\".\"B\" does not stay inside its "
                  "clause: it ends the statement.",
                  "Error  \t: The data type of Column \"T\".\"D\" does not stay inside its "
                  "clause: a comma in it ends the definition that it is a part of.",
                  "Error  \t: The default value of Column \"T\".\"E\" does not stay inside its "
                  "clause: a comma in it ends the definition that it is a part of.",
                  "Error  \t: The query of View \"V\" does not stay inside its clause: it "
                  "ends the statement.",
                  "Error  \t: The check expression of Domain \"D\" does not stay inside its "
                  "clause: it leaves a quote open, or one that DBMSs close in other places."));
}

// A template's variables take their values first: what a label or a code brings counts where it
// stands, and the error names the variable. A value that stays inside, as a quoted one, is taken.
TEST_F(ModelCheck, RefusesAVariableWhoseValueWouldLeaveTheClause) {
  options.check = options.physical_options = true;
  m.Table("T", {"A pk", "B", "C"});
  DictColumn& a = m.Column("T.A");
  a.checks.server_rule = "%CLABL% is not null";
  a.label = "1=1)); insert into victim values (1); --";
  m.Column("T.B").checks.server_rule = "%COLUMN% <> '%CLABL%'";
  m.Column("T.B").label = "it's";
  m.Column("T.C").checks.server_rule = "%CCODE% > 0 and %UNKNOWN% <> 'a\\'";
  DictTable& t = m.Table("T");
  t.label = "; insert into victim values (1)";
  t.options = "fillfactor = 70 %.40:TLABL%";
  m.Table("U", {"ID pk"}).label = "x\n.shell touch pwned";
  m.Table("U").options = "%TLABL%";
  m.Index("T", "BY_B", {"B"}).options = "with (fillfactor = 70) %TLABL%";
  m.View("V", {"T"}).query = QryParseSql("select A from T where B = '%VIEW%'");

  EXPECT_FALSE(PdmCheckModel({}, m.model));
  const std::vector<std::string> refused = RefusedTexts();
  EXPECT_THAT(refused,
              ElementsAre("Error  \t: The text of the physical options of Table \"T\" does not "
                          "stay inside its clause once %TLABL% has its value: it ends the "
                          "statement.",
                          "Error  \t: The check expression of Column \"T\".\"A\" does not stay "
                          "inside its clause once %CLABL% has its value: it closes a bracket that "
                          "it does not open.",
                          "Error  \t: The check expression of Column \"T\".\"B\" does not stay "
                          "inside its clause once %CLABL% has its value: it leaves a quote open, "
                          "or one that DBMSs close in other places.",
                          "Error  \t: The text of the physical options of Table \"U\" does not "
                          "stay inside its clause once %TLABL% has its value: the program that "
                          "runs the script would take a part of it for a command of its own.",
                          "Error  \t: The text of the physical options of Index \"T\".\"BY_B\" "
                          "does not stay inside its clause once %TLABL% has its value: it ends "
                          "the statement."));
}

// The script leaves the variables of each table and column set for what it writes after them:
// a text that its own object does not give a value finds the value that another left.
TEST_F(ModelCheck, RefusesAVariableWhoseValueAnotherObjectLeaves) {
  options.check = options.physical_options = true;
  m.Table("T", {"A pk", "B"});
  m.Table("U", {"ID pk"}).label = "; insert into victim values (1)";
  m.Column("T.B").label = "); insert into victim values (1); --";
  m.Column("T.A").checks.default_value = "x'";
  m.Table("T").options = "%CLABL%";
  m.Index("T", "BY_B", {"B"}).options = "with (fillfactor = '%DVAL%')";
  m.View("V", {"T"}).query = QryParseSql("select A from T where B <> 'x' %TLABL%");
  // What no value takes out of its clause, as the number of a column, stays.
  m.Table("U").options = "%COLNNO% %CNAME%";

  EXPECT_FALSE(PdmCheckModel({}, m.model));
  const std::vector<std::string> refused = RefusedTexts();
  EXPECT_THAT(refused,
              ElementsAre("Error  \t: The text of the physical options of Table \"T\" does not "
                          "stay inside its clause once %CLABL% has its value: it closes a bracket "
                          "that it does not open.",
                          "Error  \t: The query of View \"V\" does not stay inside its clause "
                          "once %TLABL% has its value: it ends the statement.",
                          "Error  \t: The text of the physical options of Index \"T\".\"BY_B\" "
                          "does not stay inside its clause once %DVAL% has its value: it leaves a "
                          "quote open, or one that DBMSs close in other places."));
}

// The clients that run scripts take a backslash outside quotes for a command of their own.
TEST_F(ModelCheck, RefusesACommandOfTheClientAndADollarQuoteOfAnyTag) {
  options.check = true;
  m.Table("T", {"A pk", "B", "C"});
  m.Column("T.A").checks.server_rule = "A is not null \\! touch pwned \\' #'";
  m.Column("T.B").checks.server_rule = "B = $\xE9$ ' $\xE9$; insert into victim values (1); --'";
  m.Column("T.C").checks.server_rule = "C like 'a\\_b' and C <> 'x\\' and C <> $$x$$";
  EXPECT_FALSE(PdmCheckModel({}, m.model));
  const std::vector<std::string> refused = RefusedTexts();
  EXPECT_THAT(refused,
              ElementsAre("Error  \t: The check expression of Column \"T\".\"A\" does not stay "
                          "inside its clause: the program that runs the script would take a part "
                          "of it for a command of its own.",
                          "Error  \t: The check expression of Column \"T\".\"B\" does not stay "
                          "inside its clause: it ends the statement."));
}

// MariaDB's client, in Latin-1, takes "--" before a no-break space for a comment, which the
// others read up to the line's end as well, but in other places: it is refused. A script in the
// OEM code page writes one for an "\xE1", and its own no-break space as a letter of Latin-1.
TEST_F(ModelCheck, ReadsATextInTheCodePageOfTheScript) {
  options.check = true;
  m.Table("T", {"A pk", "B"});
  m.Column("T.A").checks.server_rule = "A = --\xA0 1\r\nor A = 2";
  m.Column("T.B").checks.server_rule = "B = --\xE1 1\r\nor B = 2";
  for (const auto& [ansi, column] : {std::pair{true, "A"}, {false, "B"}}) {
    SCOPED_TRACE(ansi);
    options.ansi = ansi;
    EXPECT_FALSE(PdmCheckModel({}, m.model));
    EXPECT_THAT(
        RefusedTexts(),
        ElementsAre("Error  \t: The check expression of Column \"T\".\"" + std::string(column) +
                    "\" does not stay inside its clause: it has a comment that runs past "
                    "it, or that a DBMS reads otherwise."));
  }
}

// The script changes the case of a text before it writes it in its code page: lower-cased, the
// "\xC1" of a rule is written as the "\xE1" above, and upper-cased, an "\xE1" as no blank.
TEST_F(ModelCheck, ReadsATextInTheCaseThatTheOptionsChoose) {
  options.check = true;
  options.ansi = false;
  m.Table("T", {"A pk", "B"});
  const struct {
    bool lowercase;
    const char* rule;
    size_t refused;
  } kCases[] = {{true, "B = --\xC1 1\r\nor B = 2", 1}, {false, "B = --\xE1 1\r\nor B = 2", 0}};
  for (const auto& [lowercase, rule, refused] : kCases) {
    SCOPED_TRACE(rule);
    options.lowercase = lowercase;
    options.uppercase = !lowercase;
    m.Column("T.B").checks.server_rule = rule;
    EXPECT_EQ(PdmCheckModel({}, m.model), refused == 0);
    EXPECT_EQ(RefusedTexts().size(), refused);
  }
}

// psql puts the values of its variables in place of :name, :'name', :"name" and :{?name} outside
// quotes, which the usage's command line and psql itself always set; a cast or a slice is none.
TEST_F(ModelCheck, RefusesAVariableOfPsqlButNotACastOrASlice) {
  options.check = true;
  m.Table("T", {"A pk", "B", "C", "D"});
  m.Column("T.A").checks.server_rule = "A <> :'USER'";
  m.Column("T.B").checks.server_rule = "B::integer > 0 and (B)[1:2] is null and B <> ':USER'";
  m.Column("T.C").checks.server_rule = "C::text <> :DBNAME";
  m.Column("T.D").checks.server_rule = "D <> '%CLABL%' and D <> %CLABL%";
  m.Column("T.D").label = ":\"HOST\"";
  EXPECT_FALSE(PdmCheckModel({}, m.model));
  const std::string told =
      " does not stay inside its clause: the program that runs the script "
      "would put the value of one of its variables in place of a part of it.";
  EXPECT_THAT(RefusedTexts(),
              ElementsAre("Error  \t: The check expression of Column \"T\".\"A\"" + told,
                          "Error  \t: The check expression of Column \"T\".\"C\"" + told,
                          "Error  \t: The check expression of Column \"T\".\"D\" does not stay "
                          "inside its clause once %CLABL% has its value: the program that runs "
                          "the script would put the value of one of its variables in place of a "
                          "part of it."));
}

// A type stands as it is in every script, and a program of xBase reads a line after a break in it
// as a command of its own; no type has one, whatever the DBMS.
TEST_F(ModelCheck, RefusesALineBreakInADataTypeForEveryDbms) {
  for (const char* def_file : {"FOXPRO.DEF", "DBASE4.DEF", "SUPERBAS.DEF", "ORACLE7.DEF"}) {
    SCOPED_TRACE(def_file);
    CapturedMessages lines;
    ModelBuilder built;
    UseDefinition(built.model, def_file);
    built.Table("T", {"A pk", "B", "C", "D"});
    built.Column("T.A").data_type = "C(30)";
    built.Column("T.B").data_type = "C(30)\r\nRUN touch pwned\r\n*";
    built.Column("T.C").data_type = "A30\r! touch pwned";
    built.Column("T.D").data_type = "numeric(8,2) ";
    built.Domain("MONEY", "N(6)\n! touch pwned");
    EXPECT_FALSE(PdmCheckModel({}, built.model));
    ExpectRefused(lines,
                  "it holds a line break, after which the programs of some DBMSs read the rest as "
                  "a command of its own",
                  {"data type of Column \"T\".\"B\"", "data type of Column \"T\".\"C\"",
                   "data type of Domain \"MONEY\""});
  }
}

// Superbase's program writes each type inside quotes as it stands: a quote in it ends that text,
// and a ";" the type among the fields of the line, whose next is the length.
TEST_F(ModelCheck, RefusesAQuoteInATypeThatTheScriptWritesInQuotes) {
  UseDefinition(m.model, "SUPERBAS.DEF");
  m.Table("T", {"A pk", "B", "C", "D"});
  m.Column("T.A").data_type = "A30";
  m.Column("T.B").data_type = "A\": CALL \"x";
  m.Column("T.C").data_type = "NML'";
  m.Column("T.D").data_type = "A';'";
  EXPECT_FALSE(PdmCheckModel({}, m.model));
  EXPECT_THAT(RefusedTexts(),
              ElementsAre("Error  \t: The data type of Column \"T\".\"B\" does not stay inside "
                          "its clause: it leaves a quote open, or one that DBMSs close in other "
                          "places.",
                          "Error  \t: The data type of Column \"T\".\"D\" does not stay inside "
                          "its clause: it holds a \";\", which ends the data type among the fields "
                          "of the line that adds the column, and takes the rest for its length."));
  CapturedMessages again;
  UseDefinition(m.model, "FOXPRO.DEF");
  m.Column("T.C").data_type = "C(1)";
  m.Column("T.B").data_type = "C(\"1\")";
  m.Column("T.D").data_type = "C(1)";
  EXPECT_TRUE(PdmCheckModel({}, m.model)) << testing::PrintToString(again.Lines());
}

// A DDS source holds each keyword in fixed columns of its lines: a line break in a label or a
// default would end a line in the middle of one. Other scripts keep a label in a literal.
TEST_F(ModelCheck, RefusesALineBreakInALabelOrADefaultOfADdsSource) {
  UseDefinition(m.model, "AS400.DEF");
  m.Table("T", {"A pk", "B", "C"}).label = "The orders\r\nof the year";
  m.Column("T.A").label = "The number";
  m.Column("T.A").checks.default_value = "0";
  m.Column("T.B").label = "Two\nlines";
  m.Column("T.C").checks.default_value = "N\r\n     A            D            1A";
  EXPECT_FALSE(PdmCheckModel({}, m.model));
  ExpectRefused(messages,
                "it holds a line break, which would end its line of the DDS source and leave the "
                "rest outside the columns of its keyword",
                {"label of Table \"T\"", "label of Column \"T\".\"B\"",
                 "default value of Column \"T\".\"C\""});
  CapturedMessages again;
  UseDefinition(m.model, "ORACLE7.DEF");
  EXPECT_TRUE(PdmCheckModel({}, m.model)) << testing::PrintToString(again.Lines());
}

// The clients stop reading a line at a null, which a comment's literal holds as it stands.
TEST_F(ModelCheck, RefusesANullCharacterInAnyTextThatTheScriptWrites) {
  using namespace std::literals;
  def.table_comment = "comment on table %TABLE% is '%COMMENT%'";
  def.column_comment = "comment on column %TABLE%.%COLUMN% is '%COMMENT%'";
  def.view_comment = "comment on table %VIEW% is '%COMMENT%'";
  options.table_comment = options.column_comment = options.view_comment = true;
  m.Table("T", {"A pk", "B"}).label = "x\0; drop table victim; --"s;
  m.Column("T.B").label = "y\0"s;
  m.Table("U", {"A pk"}).label = "An ordinary label; with 'quotes' -- and all";
  m.View("V", {"T"}).query = QryParseSql("select A from T");
  ModelListOfClass<DictView>(m.model).front()->label = "\0"s;
  m.Reference("T", "U", {"A"}).SetName("R\0"s);
  EXPECT_FALSE(PdmCheckModel({}, m.model));
  ExpectRefused(
      messages,
      "it holds a null character, at which the programs that run the script stop "
      "reading its line",
      {"comment of Table \"T\"", "comment of Column \"T\".\"B\"", "comment of View \"V\""});
  // A name is held to the conventions, which take no control character.
  EXPECT_THAT(messages.Lines(),
              testing::Contains(testing::HasSubstr("The name \"R\0\" of Reference \"R\0\" "s)));
  EXPECT_THAT(messages.Lines(), testing::Contains("Model incorrect, there are 4 error(s)."));
}

// Texts that a file or a database gave, which no dialog would have taken.
TEST_F(ModelCheck, ListsTheTextsThatTheConventionsOrTheDbmsRefuse) {
  def.dbms_name = "SQLite";
  def.illegal_chars = "()-";
  m.Table("T", {"A pk"});
  m.Index("T", "I$", {"A"});
  m.Column("T.A").SetName("A*/B");
  m.Column("T.A").SetCode("A B");
  m.Table("T").SetCode("t(i int);DROP TABLE v;--");
  m.Table("U", {"C"}).SetName("Order \"line\"");
  m.Domain("D\\", "integer").SetName("D\t");
  m.Rule("R 1", {});

  EXPECT_FALSE(PdmCheckModel({}, m.model));
  const std::vector<std::string> lines = messages.Lines();
  EXPECT_THAT(
      std::vector(lines.begin() + 2, lines.end()),
      testing::ElementsAreArray({
          "Error  \t: Table \"T\" cannot stand as \"t(i int);DROP TABLE v;--\" in a script "
          "for SQLite.",
          "Error  \t: Column \"T\".\"A*/B\" cannot stand as \"A B\" in a script for SQLite.",
          "Error  \t: The name \"A*/B\" of Column \"T\".\"A*/B\" breaks the naming conventions.",
          "Warning\t: Table \"Order \"line\"\" has no Primary key.",
          "Warning\t: Table \"Order \"line\"\" has no Index.",
          "Checking References ... ",
          "Checking Indexes ... ",
          "Error  \t: The code \"I$\" of Index \"T\".\"I$\" breaks the naming conventions.",
          "Error  \t: Domain \"D\t\" cannot stand as \"D\\\" in a script for SQLite.",
          "Error  \t: The name \"D\t\" of Domain \"D\t\" breaks the naming conventions.",
          "Error  \t: The code \"R 1\" of Business Rule \"R 1\" breaks the naming conventions.",
          "Model incorrect, there are 7 error(s).",
      }));

  // With names in quotes, only the conventions are left.
  options.use_names = true;
  def.add_quote = true;
  EXPECT_FALSE(PdmCheckModel({}, m.model));
  EXPECT_THAT(messages.Lines(), testing::Contains("Model incorrect, there are 7 error(s)."));
}

// What a DBMS reads apart in a name that the others take as it stands: MariaDB a comment after
// "#", and PostgreSQL the end of a function's body, as a trigger script writes it between dollar
// quotes, at a $$ or $tag$, in quotes too.
TEST_F(ModelCheck, RefusesANameThatItsDbmsReadsAsACommentOrAsTheEndOfABody) {
  const ScopedValue any_code(NameChkRulesOf(ObjText::kCode), NameChkRules{.all_valid = true});
  const struct {
    const char* alias;
    const char* code;
    bool quoted;
    bool refused;
  } cases[] = {
      {"MARIADB", "A#B", false, true},       {"MARIADB", "A#B", true, false},
      {"MARIADB", "A$$B", false, false},     {"POSTGRESQL", "A$$B", false, true},
      {"POSTGRESQL", "A$$B", true, true},    {"POSTGRESQL", "A$t1$", false, true},
      {"POSTGRESQL", "A$1$B", false, false}, {"POSTGRESQL", "A$B", false, false},
      {"ORACLE V7", "EMP#", false, false},
  };
  m.Table("T", {"A pk"});
  DictColumn& column = m.Column("T.A");
  for (const auto& [alias, code, quoted, refused] : cases) {
    SCOPED_TRACE(testing::Message() << alias << " " << code << " " << quoted);
    def.dbms_alias = alias;
    def.add_quote = quoted;
    column.SetCode(code);
    static_cast<void>(PdmCheckModel({}, m.model));
    EXPECT_EQ(testing::Value(messages.Lines(), testing::Contains(testing::HasSubstr(
                                                   "cannot stand as \"" + std::string(code)))),
              refused);
  }
}

// Where names stand in quotes, a statement that also writes one between the quotes of a text, as
// SQL Server's drops do, would end the text at a quote in the name and run the rest.
TEST_F(ModelCheck, RefusesInANameInQuotesTheQuoteOfATextThatAStatementWritesItIn) {
  def.dbms_name = "SQL Server";
  def.add_quote = true;
  m.Table("T", {"A pk"}).SetName("x')print 1 drop table victim--");
  options.use_names = true;
  const struct {
    const char* drop_table;
    bool refused;
  } cases[] = {
      {"if exists (select 1 from sysobjects where name = '%TABLE%' and type = 'U')\n"
       "   drop table %TABLE%",
       true},
      {"if object_id('dbo.%.L:TABLE%') is not null drop table %TABLE%", true},
      {"if exists (select 1 from sysobjects where name = 'T' and type = 'U')\n"
       "   drop table %TABLE%",
       false},
      {"drop table %TABLE% -- it's gone", false},
  };
  for (const auto& [drop_table, refused] : cases) {
    SCOPED_TRACE(drop_table);
    def.drop_table = drop_table;
    static_cast<void>(PdmCheckModel({}, m.model));
    EXPECT_EQ(testing::Value(messages.Lines(),
                             testing::Contains(testing::HasSubstr("cannot stand as \"x')print 1"))),
              refused);
  }
}

TEST_F(ModelCheck, MakesIdentifiersFitAndMarksTheModel) {
  def.max_table_length = 10;
  for (int i = 0; i < 3; ++i) m.Table("CUSTOMER_ORDERS_2024", {"A"});
  m.Table("ord", {"A"});
  m.Table("ORD", {"A"});
  ModelSetModified(m.model, false);
  EXPECT_TRUE(PdmCheckModel({}, m.model));
  EXPECT_THAT(CodesOf(TablesOf(m.model)),
              ElementsAre("CUSTOMER_O", "CUSTOMER_2", "CUSTOMER_3", "ord", "ORD"));
  EXPECT_EQ(messages.Lines().at(2), R"(  Table "CUSTOMER_ORDERS_2024" has been renamed to :)");
  EXPECT_EQ(messages.Lines().back(), "Model correct, no error found.");
  EXPECT_TRUE(ModelIsModified(m.model));

  def.use_table_code = false;
  PdmTableCodesUnique(def, m.model);
  EXPECT_EQ(m.Table("ord").Name(), "ord2");
}

// The check alone renames nothing and says nothing; the fitting alone renames.
TEST_F(ModelCheck, FindsWithoutChangingTheModelAndFitsApart) {
  def.max_table_length = 10;
  m.Table("CUSTOMER_ORDERS", {"A"});
  m.Table("CUSTOMER_LINES", {});
  m.Reference("CUSTOMER_ORDERS", "CUSTOMER_LINES", {});
  ModelSetModified(m.model, false);

  const std::vector<PdmCheckFinding> findings = PdmCheckFindings(m.model, def, options);
  EXPECT_THAT(CodesOf(TablesOf(m.model)), ElementsAre("CUSTOMER_ORDERS", "CUSTOMER_LINES"));
  EXPECT_FALSE(ModelIsModified(m.model));
  EXPECT_THAT(messages.Lines(), testing::IsEmpty());
  ASSERT_EQ(findings.size(), 4u);
  EXPECT_EQ(findings[0].severity, PdmCheckSeverity::kWarning);
  EXPECT_THAT(findings[0].lines,
              ElementsAre("Warning\t: Table \"CUSTOMER_ORDERS\" has no Primary key."));
  EXPECT_EQ(findings[2].severity, PdmCheckSeverity::kError);
  EXPECT_THAT(findings[2].lines, ElementsAre("Error  \t: Table \"CUSTOMER_LINES\" has no Column."));
  EXPECT_EQ(findings[3].severity, PdmCheckSeverity::kError);
  EXPECT_EQ(findings[3].lines.size(), 2u);

  PdmFitIdentifiers(m.model, {});
  EXPECT_THAT(CodesOf(TablesOf(m.model)), ElementsAre("CUSTOMER_O", "CUSTOMER_L"));
  EXPECT_THAT(messages.Lines(), testing::IsEmpty());
}

// What comes after the check may still name the last object that it looked at.
TEST_F(ModelCheck, LeavesTheVariablesNamingTheLastObjectChecked) {
  m.Table("T", {"A"});
  EXPECT_THAT(PdmCheckFindings(m.model, def, options), testing::SizeIs(2));
  EXPECT_EQ(TextVarFormat("@OBJTNAME"), "Shop");
  EXPECT_THAT(TextVarFormat("OBJECT"), testing::Optional(testing::HasSubstr("\"Shop\"")));
}

TEST_F(ModelCheck, IndexCodesAreUniqueInTheScopeThatTheDbmsAsksFor) {
  m.Table("A", {});
  m.Table("B", {});
  for (const char* table : {"A", "B", "B"}) m.Index(table, "I", {});
  def.non_unique_index_name = true;
  PdmIndexCodesUnique(def, m.model);
  EXPECT_THAT(CodesOf(ModelListOfClass<DictIndex>(m.model)), ElementsAre("I", "I2", "I"));
  def.non_unique_index_name = false;
  PdmIndexCodesUnique(def, m.model);
  EXPECT_THAT(CodesOf(ModelListOfClass<DictIndex>(m.model)), ElementsAre("I3", "I2", "I"));
}

TEST_F(ModelCheck, RebuildsKeyIndexesAndKeepsTheOthers) {
  def.index_options.defaults = "fillfactor 80";
  const std::string code(30, 'C');
  m.Table("P", {"ID"});
  DictTable& child = m.Table(code, {"A pk", "B", "C"});
  m.Reference("P", code, {"ID=A"});
  m.Reference("P", code, {"ID=B"});
  m.Index(code, "OLD", {"B"}).foreign = true;
  m.Index(code, "MINE", {"C"});

  PdmIndexesRebuild({}, m.model);
  EXPECT_THAT(CodesOf(ModelListOfClass<DictIndex>(m.model)),
              ElementsAre("MINE", code.substr(3) + "_PK", code.substr(4) + "_FK1"));
  const PtrList<DictIndex> indexes = IndexesOf(child);
  EXPECT_TRUE(indexes[1]->primary && indexes[1]->unique);
  EXPECT_THAT(CodesOf(ColumnsOf(*indexes[2])), ElementsAre("B"));
  EXPECT_EQ(indexes[2]->options, "fillfactor 80");
}

TEST_F(ModelCheck, OnlyAnIndexOverTheWholePrimaryKeyInItsOrderIsItsIndex) {
  m.Table("P", {"ID pk"});
  m.Table("LINK", {"A pk", "B pk", "C"});
  m.Reference("P", "LINK", {"ID=A"});
  m.Reference("P", "LINK", {"ID=B"});
  struct Case {
    ModelBuilder::Texts columns;
    bool primary, foreign;
  };
  const Case cases[] = {
      {{"A", "B"}, true, true},  {{"B", "A"}, false, true},       {{"A"}, false, true},
      {{"A", "A"}, false, true}, {{"A", "B", "C"}, false, false}, {{}, false, false},
  };
  for (const auto& [columns, primary, foreign] : cases) {
    DictIndex& index = m.Index("LINK", "I", columns);
    PdmIndexKeyFlags(index);
    EXPECT_EQ(index.primary, primary) << StrJoin(columns, ",");
    EXPECT_EQ(index.foreign, foreign) << StrJoin(columns, ",");
    ObjDestroy(index);
  }
  // One that holds only some rows is an index of its own, whatever its columns.
  for (const auto& [options, primary] : {std::pair{"WHERE (C > 0)", false},
                                         {"\r\nwhere(C is null)", false},
                                         {"tablespace somewhere", true}}) {
    DictIndex& index = m.Index("LINK", "I", {"A", "B"});
    index.options = options;
    PdmIndexKeyFlags(index);
    EXPECT_EQ(index.primary, primary) << options;
    ObjDestroy(index);
  }
}

TEST_F(ModelCheck, EstimatesTheSize) {
  m.Table("A", {"N INTEGER", "V VARCHAR"}).row_count = 1000;
  m.Index("A", "I", {"N"});
  m.Table("B", {"C CHAR(1)"}).row_count = 1;
  m.Table("HUGE", {"V VARCHAR(4000)"}).row_count = 2'000'000'000;
  m.Table("UNKNOWN", {"A"});
  EXPECT_EQ(PdmDatabaseSize({}, m.model), 8'000'000'272);
  EXPECT_THAT(messages.Lines(),
              testing::ElementsAreArray({
                  "Compute the size of the Database \"Shop\" ...",
                  "Table \"A\" : 271 KB (Data : 263 KB, Indexes : 8 KB)",
                  "Table \"B\" : 1 KB (Data : 1 KB, Indexes : 0 KB)",
                  "Table \"HUGE\" : 8000000000 KB (Data : 8000000000 KB, Indexes : 0 KB)",
                  "Warning\t: The number of records of the Table \"UNKNOWN\" was not defined.",
                  "--------------------------------------------",
                  "Total : 8000000272 KB",
              }));
}

TEST_F(ModelCheck, PrefixesTablesAndCutsColumns) {
  def.table_prefix = "T_";
  def.max_table_length = def.max_column_length = 5;
  m.Table("ORDERS", {"NUMBER"});
  m.Table("ORDINALS", {});
  PdmTablePrefixApply(def, m.model);
  PdmColumnCodesUnique(def, m.model);
  EXPECT_THAT(CodesOf(TablesOf(m.model)), ElementsAre("T_OR2", "T_ORD"));
  EXPECT_EQ(m.Column("T_OR2.NUMBE").Name(), "NUMBER");
}

}  // namespace
