/*
 * Checks the template language of triggers by expanding short texts for one table, LINE, and
 * comparing the whole result. The fixture builds a small model whose columns and references differ
 * enough for a condition to pick some and leave others. Expand writes into a fresh script at each
 * call, while the templates and options that a test sets stay in force for its later calls, so the
 * order of steps within a test matters.
 */
#include "dbms/trg/interpreter.h"

#include <gmock/gmock.h>

#include "dbms/def/model_dbms.h"
#include "foundation/text.h"
#include "support/model_builder.h"

namespace {

struct Case {
  const char* text;
  const char* expansion;
};

class TriggerLanguage : public testing::Test {
 protected:
  TriggerLanguage() {
    options.ansi = true;
    m.Table("ORDERS", {"NUM serial pk"}).SetName("Client's orders");
    m.Table("ITEM", {"REF char(8) pk"});
    m.Table("LINE",
            {"NUM integer pk fk", "POS integer pk", "REF char(8) fk", "PRICE money", "NOTE text"});
    m.Table("PART", {"N integer", "P integer"});
    m.Column("LINE.PRICE").checks.cannot_modify = true;
    m.Reference("ORDERS", "LINE", {"NUM"}).mandatory = true;
    m.Reference("ITEM", "LINE", {"REF"}).change_parent_allowed = false;
    m.Reference("LINE", "PART", {"NUM=N", "POS=P"}).delete_rule = RefRule::kCascade;
    // This reference joins no columns, so the loops pass over it: DELETE CASCADE below finds PART
    // and not ITEM.
    m.Reference("LINE", "ITEM", {}).delete_rule = RefRule::kCascade;
    DbmsTypeMapAdd(def.host_types, "serial", "integer");
  }

  void SetItem(std::string_view name, std::string text) {
    TrgItemFind(def.triggers, name)->def_text = std::move(text);
  }

  // Lines end with '|'.
  std::string Expand(std::string_view text, UnknownVars unknown = UnknownVars::kDrop) {
    Script script{def, options};
    TrgExpandTemplate(script, m.model, &m.Table("LINE"), text, unknown);
    return StrReplaceAll(script.bytes, kCrLf, "|");
  }

  void ExpectCases(std::initializer_list<Case> cases) {
    for (const Case& each : cases) EXPECT_EQ(Expand(each.text), each.expansion) << each.text;
  }

  // The builder stays first, because the two references below are taken from its model and members
  // are initialised in the order of declaration.
  ModelBuilder m;
  DbmsDef& def = ModelDbmsDef(m.model);
  GenOptions& options = ModelGenOptions(m.model);
};

TEST_F(TriggerLanguage, RepeatsAStatementForColumns) {
  // Later lines are indented to keep the repeated statement aligned, less the width of the prefix:
  // "f(" is 2 wide and the comma 1, which leaves one blank before ",g(REF, 1)". Text after the
  // call is lost, and a line whose macro yields nothing goes entirely.
  ExpectCases({
      {R"(if .PKCOLN("%COLUMN% is null", "", " or", " then") ignored)",
       "if NUM is null or|   POS is null then|"},
      {R"-(f(.fkcoln("g(%COLUMN%, 1)", ",", "", ")"))-", "f(g(NUM, 1)| ,g(REF, 1))|"},
      {R"(.NMFCOL('"%COLUMN%" %COLTYPE%'))", "\"PRICE\" money|"},
      {".INCOLN(%COLUMN%)", "NUM|POS|REF|PRICE|"},
      {R"(x .PKCOLN("%COLUMN% %?NOPE%", "", ",", ";"))", "x NUM ,|  POS ;|"},
      {R"(gone .ALLCOL(""))", ""},
      {R"(gone .JOIN("%PK%"))", ""},
      {".FOREACH_COLUMN(fkcoln)\n%COLUMN%\n\n.endfor\nend", "NUM|REF|end|"},
      {".FOREACH_COLUMN(OTHER)\n%COLUMN%\n.ENDFOR\nend", "end|"},
  });
}

TEST_F(TriggerLanguage, LoopsOverTheJoinedReferencesThatMeetACondition) {
  SetItem("CustomProc", ".FOREACH_CHILD()\n%CHILD%\n.ENDFOR");
  // A loop without .ENDFOR runs to the end of the text. %REFNO% counts the matches, so ITEM is 2
  // among all parents but 1 under FKNULL. In the last case a child loop runs inside the parent
  // loop, and %CHILD% is LINE again after it.
  ExpectCases({
      {".FOREACH_PARENT()\n%REFNO% %REFR% %PTABNAME%\n.JOIN(%COLTYPE%)",
       "1 ORDERS_LINE Client''s orders|integer|2 ITEM_LINE ITEM|char(8)|"},
      {".FOREACH_PARENT(FKNOTNULL)\n%PARENT%", "ORDERS|"},
      {".FOREACH_PARENT(FKNULL)\n%REFNO% %PARENT%", "1 ITEM|"},
      {".FOREACH_PARENT(fkcantchg)\n%PARENT%", "ITEM|"},
      {".FOREACH_PARENT(UPDATE RESTRICT)\n%PARENT%", ""},
      {".FOREACH_CHILD(DELETE RESTRICT)\n%CHILD%", ""},
      {".FOREACH_CHILD(SOMETIMES)\n%CHILD%\n.ENDFOR\nend", "end|"},
      {".FOREACH_CHILD(\"DELETE CASCADE\")\n  where .JOIN(\"%FK% = %PK%\", \"and \", \"\", \";\")",
       "  where N = NUM|    and P = POS;|"},
      {".FOREACH_PARENT(FKNULL)\n .CustomProc\n%CHILD%\n .ENDFOR\nstill", " PART|LINE|still|"},
  });
}

TEST_F(TriggerLanguage, DefinesVariablesAndLeavesOutWhatItCannotRead) {
  // An unset variable gives nothing, but with the question mark it takes its whole line along.
  ExpectCases({
      {".DEFINE \"A\" \"1\"\n.define 'A' ''\n%A%\n\n%?B% gone", "1||"},
      {".DEFINE 'A' '1'\n.DEFINEIF \"%A%\" \"C\" \"%A%%A%\"\n.DEFINEIF \"%B%\" \"C\" \"no\"\n%C%",
       "11|"},
      {".DEFINE 'A' '1'\n.DEFINE \"A\" \"f(x)\"\n%A%", "1|"},
      {"[%A%%C%]", "[]|"},
      {"x = .5 * (y)\nx = 0.5 * (y)\nx = .5\n.Unknown", "x = 0.5 * (y)|x = .5|"},
  });
}

TEST_F(TriggerLanguage, ExpandsTheItemsThatAreSwitchedOnSixteenLevelsDeep) {
  SetItem("DeclDeleteParentCascade", "declare");
  const char* text = "  .DeclDeleteParentCascade\n .DeleteParentCascade\n.deleteparentcascade\nend";
  EXPECT_EQ(Expand(text), "end|");
  // The declaring item stays out until the item it declares for has a text too.
  SetItem("DeleteParentCascade", "delete");
  EXPECT_EQ(Expand(text), "  declare| delete|end|");
  options.delete_cascade = false;
  EXPECT_EQ(Expand(text), "end|");

  SetItem("CustomFunc", "x\n.CustomFunc");
  // An item that calls itself must come to an end: 16 lines of "x" and a line end make 32
  // characters.
  EXPECT_EQ(Expand("x\n.CustomFunc").size(), 16u * 2);
}

TEST_F(TriggerLanguage, TakesErrorsFromAMessageTableOnlyWhenThatIsFullyNamed) {
  SetItem("UseErrorMsgText", "raise %ERRNO% '%ERRMSG%'");
  SetItem("UseErrorMsgTable", "%MSGTAB%.%MSGTXT% where %MSGNO% = %ERRNO%");
  const char* text = "then .ERROR(-12x, \"It's (quite), wrong\")\n.error(1, \"no\")";
  options.standard_errors = false;
  options.error_table = "MSG";
  options.error_number_column = "NO";
  // The number is read as far as its digits go, and five blanks stand in for "then ". Without a
  // text column the message itself is still used.
  EXPECT_EQ(Expand(text), "     raise -12 'It''s (quite), wrong'|");
  options.error_text_column = "TXT";
  EXPECT_EQ(Expand(text), "     MSG.TXT where NO = -12|");
}

TEST_F(TriggerLanguage, KeepsThePercentSignsOfWhatUsersWrite) {
  DictRule& rule = m.Rule("CHEAP", {});
  rule.server_expression = "NOTE like '%sale%'\n.ALLCOL(%COLUMN%)";
  SetItem("CustomProc", "t%%rowtype");
  EXPECT_EQ(Expand("  .ServerExpression(cheap)\n.ClientExpression(CHEAP)"),
            "  NOTE like '%sale%'|");
  EXPECT_EQ(Expand("like '%a%'\n%?UNSET% gone\n.CustomProc", UnknownVars::kKeep),
            "like '%a%'|t%rowtype|");
}

TEST_F(TriggerLanguage, InlinesItemsAndNothingElse) {
  options.delete_cascade = false;
  SetItem("DeleteParentCascade",
          ".FOREACH_CHILD()\n .CustomProc\n\n.ENDFOR\n.FOREACH_CHILD()\n.ENDFOR");
  SetItem("CustomProc", ".JOIN(%PK%)");
  Script script{def, options};
  // Inlining ignores the option that is off, adds up the indents (2 + 1 = 3 before .JOIN) and
  // drops the loop that has no body.
  TrgInlineTemplate(script, "%TABLE%\n  .DeleteParentCascade\n.CustomFunc\n.DEFINE \"A\" \"1\"");
  EXPECT_EQ(StrReplaceAll(script.bytes, kCrLf, "|"),
            "%TABLE%|  .FOREACH_CHILD()|   .JOIN(%PK%)|  .ENDFOR|.DEFINE \"A\" \"1\"|");
}

}  // namespace
