/*
 * Builds a model in memory, writes reports of it with PdmReportWrite and checks the words that
 * come out. A test first sets the report's settings and options, which are shared state that the
 * writer reads by itself, then names the output with Use, writes, and reads the result back
 * through Pages. Use must come before the write, as it fixes both the mode and the file. For plain
 * text, Text and TextOf do all three steps.
 */
#include "report/pdm/report.h"

#include <fmt/core.h>

#include "dbms/def/model_dbms.h"
#include "diagram/container.h"
#include "diagram/links/link.h"
#include "diagram/shapes.h"
#include "diagram/view/view.h"
#include "foundation/switches.h"
#include "foundation/text.h"
#include "model/exa_store.h"
#include "model/sub_model.h"
#include "pdm/query/sql/query_parser.h"
#include "report/pdm/settings.h"
#include "report/report_fixture.h"
#include "support/files.h"
#include "support/model_builder.h"
#include "support/pdf.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using enum RptOutputMode;

// The order is that of the report. The test of the contents walks through this list and expects
// each item on a later page than the one before, so a new item has to be put in its place and
// spelled like its heading.
constexpr const char* kItems[] = {"Model Card",
                                  "List of Business Rules",
                                  "List of Domains",
                                  "List of Columns",
                                  "List of Tables",
                                  "List of Indexes",
                                  "List of Views",
                                  "List of Triggers",
                                  "List of Procedures",
                                  "Business Rule Card",
                                  "Domain Card",
                                  "Column Card",
                                  "Table Card",
                                  "Reference Card",
                                  "View Card",
                                  "Trigger Card",
                                  "Procedure Card",
                                  "Tablespace Card",
                                  "Storage Card",
                                  "Constants list",
                                  "Extended attributes card",
                                  "Extended attributes values card",
                                  "List of Annotations"};

// A model with an object of every kind.
class ModelReport : public ReportTest {
 protected:
  // The name holds a letter beyond ASCII, braces and a backslash, which RTF has to escape. The
  // percent signs in the script must reach the report unchanged. If the definition can't be
  // loaded, the assertion ends SetUp and gtest skips the test body.
  void SetUp() override {
    PdmRptLoadSettings();
    ASSERT_TRUE(ModelLoadDbmsDef({}, m.model, SourcePath("definitions/SYBASE10.DEF")));
    m.model.SetName("Caf\xE9 {a\\b}");
    m.model.description = "Who buys what.";
    m.model.begin_script = "select 1 where a like 'a%b%'";
    // Tables come first, because the rule, the view and the attribute value refer to ORDERS and
    // its column NUM.
    AddTables();
    AddOthers();
    AddAttributes();
    AddDiagram();
  }

  void AddTables() {
    DictDomain& status = m.Domain("STATUS", "char(1)");
    // A tab parts a value from its label, and an empty line lies between the two entries. The
    // report is expected to show them as "A Active C".
    status.checks = {.default_value = "A", .upper_case = true, .values = "A\tActive\r\n\r\nC"};
    m.Table("CUSTOMER", {"ID int pk", "STATE char(1) domain=STATUS"}).row_count = 500;
    m.Table("ORDERS", {"NUM int pk", "CUST int", "STATE char(1) domain=STATUS"});
    // Name and code now sort differently: by name this table follows ORDERS, by code it precedes
    // it. The tests of sorting rely on that.
    m.Table("CUSTOMER").SetName("Zealous buyer");
    m.Table("CUSTOMER").annotation = "Ask the sales office.";
    m.Reference("CUSTOMER", "ORDERS", {"ID=CUST"}).delete_rule = RefRule::kSetNull;
    m.Index("ORDERS", "BY_CUSTOMER", {"CUST", "NUM desc"}).unique = true;
    // Both marks are filled in by the report: %TABLE% turns the name into own_CUSTOMER, and
    // %TRIGGER% puts that name into the text.
    TrgAddTableTrigger(ModelTrgStore(m.model), "InsertTrigger", "own_%TABLE%",
                       "create trigger %TRIGGER% -- by hand", m.Table("CUSTOMER"), true);
  }

  void AddOthers() {
    DictRule& rule = m.Rule("POSITIVE", {&m.Table("ORDERS"), &m.Column("ORDERS.NUM")});
    rule.client_expression = "client > 0";
    rule.server_expression = "code like 'a%b%'";
    m.View("RECENT", {"ORDERS"}).query = QryParseSql("select NUM from ORDERS");
    DictNewProcedure(m.model).text = "create procedure tidy as\r\n\tdelete from ORDERS";
    DictNewTablespace(m.model).options = "size 10";
    DictNewStorage(m.model).description = "On the fast disk.";
  }

  void AddAttributes() {
    ExaStore& store = ExaCreateModelSet(m.model);
    ExaConstNew(store).name = "Red";
    ExaDef& def = ExaDefNew(store);
    def.kind = ObjClass::kColumn;
    def.name = "Caption";
    def.type = "(String)";
    def.default_value = "%COLNNAME%";
    ExaValueNew(def, m.Column("ORDERS.NUM")).text = "Order number";
  }

  // x is the centre, and the box reaches 7000 to either side. West at -15000 covers -22000 to
  // -8000 and East covers 8000 to 22000, which leaves a gap of 16000 for the link.
  TextSymbol& AddBox(const char* text, int32_t x) {
    auto& box = GobjGroupAddMember(diagram, SymCreateRectangle({x - 7000, -4000, x + 7000, 4000}));
    box.text = text;
    return box;
  }

  void AddDiagram() {
    GobjGroupAddLink(diagram, LinkCreate(AddBox("West", -15000), AddBox("East", 15000), {}));
    m.model.diagram = &diagram;
  }

  // Switches on what is off after loading. The title, the contents, the model card, the domain
  // card and the lists of rules, domains, tables and indexes are left alone here, since they are
  // on already; WantOnly has to clear them for that reason.
  void WantEverything() {
    s.graphics = s.column_list = s.view_list = s.trigger_list = s.procedure_list = true;
    s.annotation_list = s.attribute_items = true;
    for (PdmRptCardOptions* card : {&s.rule, &s.column, &s.table, &s.reference, &s.view, &s.trigger,
                                    &s.procedure, &s.tablespace, &s.storage}) {
      card->wanted = card->checks = card->attributes = card->column_rules = true;
    }
  }

  // The card is a part of s, and it may be one of those cleared here, as in WantOnly(s.table). Its
  // flag must therefore be set last.
  void WantOnly(PdmRptCardOptions& card) {
    s.title = s.contents = s.model_card = false;
    s.rule_list = s.domain_list = s.table_list = s.index_list = false;
    s.domain.wanted = s.table.wanted = false;
    card.wanted = true;
  }

  std::string Text() { return TextOf(m.model); }

  // Takes the model as a parameter so that a sub-model can be reported too. The pages are joined
  // by a blank, so an expected phrase may run across a page end. Mode and path stay set, and Pages
  // can be called afterwards for the same report.
  std::string TextOf(ModelRecord& model) {
    Use(kText, "report.txt");
    EXPECT_TRUE(PdmReportWrite({}, model));
    return StrJoin(Pages(), " ");
  }

  ModelBuilder m;
  GobjContainer diagram;
  // Refers to the program's own settings, not to a copy, so a change made by a test takes effect
  // in the next report without being passed on.
  PdmRptSettings& s = PdmRptGetSettings();
};

TEST_F(ModelReport, TheContentsLeadToEveryItemInOrder) {
  WantEverything();
  for (const auto& [mode, name] : {std::pair{kPrinter, "whole.pdf"}, {kText, "whole.txt"}}) {
    SCOPED_TRACE(name);
    Use(mode, name);
    ASSERT_TRUE(PdmReportWrite({}, m.model));
    KeepForViewing(path);
    const std::vector<std::string> pages = Pages();
    const std::string all = StrJoin(pages, " ");
    // The contents come after the items, so the search is cut down to the text from their heading
    // on. Otherwise the heading of an item would be found before its entry.
    const std::string contents = all.substr(all.find("Table of contents"));
    EXPECT_THAT(pages.at(0), HasSubstr("Documentation of Physical Data Model Caf\xE9 {a\\b}"));
    // The diagram comes right after the title page, but only on the printer. The text output goes
    // straight on to the Model Card.
    EXPECT_THAT(pages.at(1), HasSubstr(mode == kPrinter ? "West East" : "Model Card"));
    int previous = 0;
    for (const char* item : kItems) {
      const size_t entry = contents.find(fmt::format(". {} ", item));
      ASSERT_NE(entry, contents.npos) << item;
      // The match starts at the dot. For ". Table Card 14", 2 skips the dot and the blank, 10 more
      // skip the name, and the number that follows is 14.
      const int page = StrToLong(contents.substr(entry + 2 + strlen(item)));
      // The exchange hands back the last item's page for the comparison and stores this one for
      // the next round, so two items on the same page fail as well.
      EXPECT_GT(page, std::exchange(previous, page)) << item;
      // Page numbers start at 1 and the vector at 0, so page - 1 is the page named by the contents
      // and page - 2 the one before it. The item's name must be missing there, which proves that
      // the item begins on the page given.
      EXPECT_THAT(pages.at(page - 1), HasSubstr(item));
      EXPECT_THAT(pages.at(page - 2), Not(HasSubstr(item)));
    }
  }
}

TEST_F(ModelReport, SaysWhatTheModelHolds) {
  WantEverything();
  // No update sets a key to null: a file that says so shows no rule.
  ReferencesToChildren(m.Table("CUSTOMER")).front()->update_rule = RefRule::kSetNull;
  const std::string text = Text();
  // Pages turns column borders and runs of blanks into single blanks, so a table row reads as its
  // cells in order, and one phrase can cover the end of a row and the start of the next.
  for (const char* expected : {
           "Begin Script: select 1 where a like 'a%b%'",
           "POSITIVE POSITIVE Definition Y Y",
           "ORDERS ORDERS Zealous buyer CUSTOMER 500",
           "ORDERS BY_CUSTOMER Y",
           "Server Expression: code like 'a%b%'",
           "Default value : A Upper case : Yes Lower case : No Can't modify : No",
           "List values : A Active C",
           "CUSTOMER STATE STATE ORDERS STATE STATE",
           "BY_CUSTOMER Y CUST ASC",
           "NUM DESC",
           "Business Rules of : Column NUM (NUM)",
           "Check parameters: STATE / STATE Domain : STATUS",
           "CUSTOMER ID CUST",
           "ORDERS CUST ID",
           "Join : CUSTOMER <-- ORDERS ID = CUST",
           "Modification rule for parent Table : Deletion rule for parent Table : Set null",
           "SQL Query of the View: select NUM from ORDERS",
           "Type : InsertTrigger, User-Defined Trigger",
           "create trigger own_CUSTOMER -- by hand",
           "Procedure Code: create procedure tidy as delete from ORDERS",
           "Options: size 10",
           "Default value : %COLNNAME% Objects list : ORDERS.NUM",
           "Value : Order number",
           "Annotation of: Table Zealous buyer (CUSTOMER) Ask the sales office.",
       }) {
    // A plain find keeps the failure message to the missing phrase; a matcher would print the
    // whole report.
    EXPECT_TRUE(text.find(expected) != text.npos) << expected;
  }
}

TEST_F(ModelReport, EveryDialectOfRtfCarriesTheDiagram) {
  WantEverything();
  for (const auto& [mode, name] : {std::pair{kRtfWord, "word.rtf"},
                                   {kRtfWordPerfect, "perfect.rtf"},
                                   {kRtfReduced, "reduced.rtf"},
                                   {kRtfAmiPro, "ami.rtf"}}) {
    Use(mode, name);
    ASSERT_TRUE(PdmReportWrite({}, m.model));
    KeepForViewing(path);
    const std::string rtf = ReadBytes(path);
    // The picture's data are hex digits that start at the line end after the \wmetafile8 line and
    // run up to the closing brace. They are broken into lines, and the breaks have to go before
    // the digits can be turned into bytes. The label West then shows up as text inside the
    // metafile.
    const size_t start = rtf.find(kCrLf, rtf.find(R"(\wmetafile8)"));
    const std::string hex =
        StrReplaceAll(rtf.substr(start, rtf.find('}', start) - start), kCrLf, "");
    EXPECT_THAT(StrHexToBytes(hex), HasSubstr("West")) << name;
    EXPECT_THAT(rtf, HasSubstr(R"(Caf\'e9 \{a\\b\})")) << name;
  }
}

TEST_F(ModelReport, PageByPageShowsASymbolThatLiesOnTwoPages) {
  WantOnly(s.storage);
  // WantOnly cleared the rest, and this takes away the one card it left, so that the diagram is
  // all that is printed. The same statement turns off fitting it on one page.
  s.storage.wanted = options.graphics_one_page = false;
  // Without header and footer a page holds the words of the diagram alone, which lets the last
  // page be compared with exactly "Far".
  options.with_header = options.with_footer = false;
  s.graphics = true;
  const GeoRect page = ViewPrintedPage(1);
  // The centre lies 4000 past the page's right edge and the box reaches 7000 to each side, so it
  // runs from 3000 before the edge to 11000 behind it and belongs to both pages.
  AddBox("Across", page.x2 + 4000);
  AddBox("Far", 3 * (page.x2 - page.x1));
  Use(kPrinter, "pages.pdf");
  ASSERT_TRUE(PdmReportWrite({}, m.model));
  EXPECT_THAT(Pages(), ElementsAre(HasSubstr("West East"), HasSubstr("Across"), "Far"));
}

TEST_F(ModelReport, EqualColumnsShareOneCard) {
  WantOnly(s.column);
  // It sorts between the two that are equal.
  m.Table("LATER", {"STATE char(1) domain=STATUS"});
  // Three tables have a column STATE, and this label sets one apart, which leaves two cards. By
  // name the tables run LATER, ORDERS, Zealous buyer, so the odd one stands between the equal
  // ones, and comparing neighbours alone would not bring those together.
  m.Column("ORDERS.STATE").label = "Different";
  const std::string text = Text();
  EXPECT_EQ(Occurrences(text, "Code : STATE"), 2);
  EXPECT_THAT(text, HasSubstr("Zealous buyer CUSTOMER LATER LATER"));
}

TEST_F(ModelReport, CardsFollowTheSelectionWhichForgetsDeletedObjects) {
  WantOnly(s.table);
  s.procedure.wanted = true;
  DictTable& doomed = m.Table("DOOMED", {"A int"});
  DictProcedure& procedure = DictNewProcedure(m.model);
  PdmRptGetSelections(m.model).tables = ObjList(std::vector{&doomed, &m.Table("ORDERS")});
  PdmRptGetSelections(m.model).procedures = ObjList(std::vector{&procedure});
  // Destroying a chosen object must also take it out of the selection. That leaves ORDERS among
  // the tables and an empty choice of procedures. The empty choice prints no procedure card at
  // all, although the model still has a procedure; it does not mean the same as having no
  // selection.
  ObjDestroy(doomed);
  ObjDestroy(procedure);
  Text();
  EXPECT_THAT(Pages(), ElementsAre(HasSubstr("Code : ORDERS")));

  // Procedures come in the order in which they were chosen.
  s.table.wanted = false;
  PtrList<DictProcedure> chosen;
  for (const char* code : {"ZETA", "ALPHA"}) {
    chosen.push_back(&DictNewProcedure(m.model));
    chosen.back()->SetName(code);
    chosen.back()->SetCode(code);
  }
  PdmRptGetSelections(m.model).procedures = ObjList(chosen);
  const std::string text = Text();
  EXPECT_LT(text.find("Code : ZETA"), text.find("Code : ALPHA"));
}

TEST_F(ModelReport, ASubModelsWindowReportsTheTablesThatItShows) {
  WantOnly(s.table);
  s.table_list = s.reference.wanted = true;
  // The card of ORDERS would otherwise name its parent table, and the checks below that "Zealous
  // buyer" is missing could not hold.
  s.table.references = false;
  const auto sales = DictNewPdmModel();
  sales->SetName("Sales");
  SubModelAttach(m.model, *sales);
  SubModelAddObject(*sales, m.Table("ORDERS"));
  // The selection belongs to the main model and includes CUSTOMER, which the sub-model does not
  // show. The report of the sub-model must print only what is in both.
  PdmRptGetSelections(m.model).tables =
      ObjList(std::vector{&m.Table("CUSTOMER"), &m.Table("ORDERS")});

  CfgSwitches().sub_models = true;
  std::string text = TextOf(*sales);
  EXPECT_THAT(text, HasSubstr("List of Tables Sales"));
  EXPECT_THAT(text, HasSubstr("Code : ORDERS"));
  EXPECT_THAT(text, Not(HasSubstr("Zealous buyer")));

  // Without a selection the sub-model is still limited to its own tables.
  PdmRptGetSelections(m.model).tables.reset();
  EXPECT_THAT(TextOf(*sales), Not(HasSubstr("Zealous buyer")));

  // With the switch off the same sub-model reports the whole model, so CUSTOMER and the reference
  // between the tables appear.
  CfgSwitches().sub_models = false;
  text = TextOf(*sales);
  EXPECT_THAT(text, HasSubstr("Code : CUSTOMER"));
  EXPECT_THAT(text, HasSubstr("Reference Card"));
}

TEST_F(ModelReport, HeedsTheOptionsOfRulesListsAndTriggers) {
  WantOnly(s.rule);
  s.rule.client_expression = false;
  s.table_list = s.trigger_list = true;
  options.list_mode = RptListMode::kCodeAndLabel;
  // Sorted by code, CUSTOMER comes before ORDERS; by name it would follow as Zealous buyer. It has
  // no label, so its row is just "CUSTOMER 500".
  options.sort_by_name = false;
  m.Table("ORDERS").label = "What was bought";
  std::string text = Text();
  EXPECT_THAT(text, Not(HasSubstr("Client Expression")));
  EXPECT_THAT(text, HasSubstr("CUSTOMER 500 ORDERS What was bought"));
  EXPECT_THAT(text, HasSubstr("CUSTOMER own_CUSTOMER InsertTrigger Y"));

  // A database without triggers drops them from the report although the list is still wanted; even
  // the word must not occur.
  ModelDbmsDef(m.model).enable_trigger = false;
  EXPECT_THAT(Text(), Not(HasSubstr("Trigger")));
}

TEST_F(ModelReport, WithoutPageBreaksTheContentsAreStillRight) {
  options.page_break = s.table.page = false;
  // Each round makes the description one line longer and pushes the rest down, so that over the
  // twelve rounds headings and lists meet the foot of a page in different places.
  for (int extra = 0; extra < 12; ++extra) {
    m.model.description += "\r\nMore.";
    Text();
    const std::vector<std::string> pages = Pages();
    const std::string& contents = pages.back();
    for (const auto& [item, first_words] : {std::pair{"List of Tables", "Name Code Number"},
                                            {"List of Indexes", "Table Code Index Code"},
                                            {"Domain Card", "Name : STATUS"}}) {
      // Here the contents fit on the last page. The number found there is checked against the
      // first words below the heading, not the heading itself, so a heading left alone at the foot
      // of a page fails.
      const int page = StrToLong(contents.substr(contents.find(item) + strlen(item)));
      EXPECT_THAT(pages.at(page - 1), HasSubstr(first_words)) << extra;
    }
  }
}

}  // namespace
