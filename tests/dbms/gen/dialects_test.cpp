#include "dbms/def/def_list.h"
#include "dbms/gen/generation.h"
#include "platform/files.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

TEST_F(Generation, EveryShippedDefinitionWritesEveryTableAndLeavesNoVariable) {
  for (const DbmsDefEntry& entry : DbmsDefListBuild()) {
    ModelBuilder shop;
    BuildShop(shop, entry.path.substr(entry.path.rfind('/') + 1));
    GenRun run({}, shop.model);
    run.options.script_file = "script";
    run.options.add_titles = false;
    ASSERT_TRUE(GenCreationScript(run)) << entry.path;

    std::string text = run.script.bytes;
    for (const auto& [name, bytes] : run.other_files) text += bytes;
    EXPECT_THAT(text, AllOf(HasSubstr("DELIVERY"), HasSubstr("SPONSOR"), HasSubstr("PLACED"),
                            Not(testing::ContainsRegex("%[.?]|%COLUMN%|%DATATYPE%"))))
        << entry.path;
  }
}

TEST_F(Generation, EachDialectHasItsOwnForms) {
  const struct {
    const char* def_file;
    std::vector<const char*> expected;
    const char* absent = "no such text";
  } cases[] = {
      {"ORACLE7.DEF",
       {"constraint ck_line_qty check (QTY between 1 and 99)",
        "constraint pk_client primary key (ID), constraint ak1_client unique (MAIL)",
        "add constraint fk1_line foreign key (NUM) references ORDERS (NUM) on delete cascade;",
        "'%Hara%' with check option;"}},
      {"POSTGRES.DEF", {"'%Hara%' with check option;"}},
      {"MARIADB.DEF", {"'%Hara%' with check option;"}},
      {"ORACLE6.DEF",
       {"primary key (ID) constraint pk_client", "references ORDERS (NUM) constraint fk2_client;",
        "create unique index BY_MAIL on CLIENT (MAIL asc);"},
       "on delete"},
      {"DB2.DEF",
       {"alter table CLIENT foreign key fk1_clie (SPONSOR) references CLIENT on delete set null;"}},
      {"XDB.DEF",
       {"primary key (NUM, POS), foreign key fk1_line (NUM) "
        "references ORDERS on update restrict on delete cascade );"}},
      {"INFORMIX.DEF", {"add constraint foreign key (NUM, POS) references LINE (NUM, POS);"}},
      {"INTERBAS.DEF", {"foreign key (NUM, POS) references LINE;"}},
      {"WATCOM.DEF", {"add foreign key fk2_client (LATEST)"}},
      {"TERADATA.DEF", {"unique primary index (NUM, POS);"}, "LINE_PK"},
      {"SYBASE.DEF",
       {"execute sp_addtype T_AMOUNT, 'float' go", "create rule R_AMOUNT as @AMOUNT >= 0 go",
        "execute sp_bindefault D_AMOUNT, T_AMOUNT", "PRICE T_AMOUNT null )",
        "execute sp_primarykey LINE, NUM, POS go",
        "as (@MAIL like '%@%') go execute sp_bindrule R_CLIENT_MAIL, \"CLIENT.MAIL\"",
        "create default D_ORDERS_STATE as 'N' go",
        "execute sp_foreignkey DELIVERY, LINE, NUM, POS"},
       "_LINE_PRICE"},
      {"SYBASE10.DEF", {"PRICE T_AMOUNT", "constraint pk_line primary key"}, "sp_primarykey"},
      {"PARADOX.DEF", {R"("POS" : "S*" , "QTY" : "N" ,)"}},
      {"PDOXWIN.DEF", {R"(on "MAIL" endIndex)", R"(on "PLACED", "STATE" to "BY_DAY")"}},
      {"SUPERBAS.DEF", {"ADD \"ID;IXU REQ NML"}},
      {"CLIPPER.DEF",
       {R"({ "PRICE", "N", 8, 2 } ; }))",
        "USE ORDERS INDEX ON DESCEND(DTOS(PLACED))+STATE TO BY_DAY",
        "INDEX ON STR(NUM,11,0)+STR(POS,6,0) TO LINE_PK UNIQUE"},
       "CLOSE ALL ;"},
      {"FOXPRO.DEF", {"create table LINE ; ( ; NUM N(11), ;", "on DTOC(PLACED)+ STATE"}},
      {"MAGIC.DEF",
       {R"(TYP={DESC="AMOUNT",PIC="6.2CZ",ATTR=N,SIZ=4,WHLE=6,DECI=2,RNG="0-"})",
        R"(STRG=6,ATTR=N,SIZ=4,WHLE=6,DECI=2,TYP=1,RNG="0-"})",
        R"(FLD={DESC="STATE",PIC="1",STRG=1,ATTR=A,SIZ=1,RNG="N,P"} KEY={DESC="BY_DAY",MOD=N,)",
        "DIR=D}, SEG={FLD=4,SIZ=1,DIR=A} }}"},
       "check"},
      {"ACCESS.DEF",
       {R"(AccCreateIndex "LINE", "LINE_PK", "unique primarykey", "NUM;POS")",
        R"(AccCreateReference "CLIENT_ORDERS", "ORDERS", "CLIENT", "CLIENT", "ID")"}},
      {"ACCESS20.DEF",
       {R"(AccCreateReference "ORDERS_LINE", "ORDERS", "LINE", "", "cascade"
           AccAddRefrCol "ORDERS_LINE", "NUM", "NUM" AccEndReference "ORDERS_LINE")",
        R"(AccSetRequired "LINE", "QTY", "YES")",
        R"(AccViewAddText "where NAME like '%Hara%'" AccEndView "HARAS")"}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.def_file);
    ModelBuilder shop;
    BuildShop(shop, each.def_file);
    ModelGenOptions(shop.model).create_view = true;
    const std::string script = Generate(shop.model);
    for (const char* words : each.expected) EXPECT_THAT(script, Says(words));
    EXPECT_THAT(script, Not(Says(each.absent)));
  }
}

// Their calls alone write the keys, however much a changed definition offers.
TEST_F(Generation, BasicProgramsHaveNoClausesOfKeysChecksOrDefaults) {
  for (const char* def_file : {"ACCESS.DEF", "ACCESS20.DEF", "VBPRO30.DEF"}) {
    SCOPED_TRACE(def_file);
    ModelBuilder shop;
    BuildShop(shop, def_file);
    DbmsDef& changed = ModelDbmsDef(shop.model);
    changed.enable_check = changed.enable_default = true;
    changed.enable_primary_key = changed.enable_foreign_key = true;
    changed.pk_in_table = changed.fk_in_table = true;
    const std::string script = Generate(shop.model);
    EXPECT_THAT(script, HasSubstr("AccCreateIndex \"LINE\", \"LINE_PK\""));
    EXPECT_THAT(script, AllOf(Not(HasSubstr(" default ")), Not(HasSubstr(" check (")),
                              Not(HasSubstr("primary key")), Not(HasSubstr("foreign key"))));
  }
}

// The query of a view must name the tables and columns that the same program has made.
TEST_F(Generation, AccessViewNamesWhatTheScriptCreates) {
  BuildShop(m, "ACCESS20.DEF");
  options.create_view = options.use_names = true;
  m.Table("CLIENT").SetName("Clients");
  m.Column("CLIENT.NAME").SetName("FullName");
  EXPECT_THAT(Generate(), AllOf(Says("AccCreateTable \"Clients\""),
                                Says("AccViewAddText \"select ID, FullName\""),
                                Says("AccViewAddText \"from Clients\""),
                                Says("AccViewAddText \"where FullName like '%Hara%'\"")));
}

TEST_F(Generation, MagicSizesEachFieldByTheLetterOfItsType) {
  UseDefinition(m.model, "MAGIC.DEF");
  options.add_titles = false;
  m.Table("T", {"LONG A300", "BARE A", "BIG N25", "BORN D", "SUM N12,2"});
  m.Column("T.BORN").checks.format = "DD.MM.YYYY";
  EXPECT_THAT(Generate(), HasSubstr(R"(FLD={DESC="LONG",PIC="255",STRG=1,ATTR=A,SIZ=255}
FLD={DESC="BARE",PIC="10",STRG=1,ATTR=A,SIZ=10}
FLD={DESC="BIG",PIC="18P0Z0",STRG=10,ATTR=N,SIZ=18,WHLE=18}
FLD={DESC="BORN",PIC="DD.MM.YYYY",STRG=17,ATTR=D,SIZ=4}
FLD={DESC="SUM",PIC="10.2CZ",STRG=6,ATTR=N,SIZ=8,WHLE=10,DECI=2}
}
)"));
}

TEST_F(Generation, OraclePutsATableWithAClusteredIndexInACluster) {
  UseDefinition(m.model, "ORACLE7.DEF");
  options.add_titles = false;
  m.Table("T", {"ID integer pk", "CODE char(2) pk", "X date"});
  m.Index("T", "BY_X", {"X"}).cluster = true;
  EXPECT_THAT(Generate(),
              AllOf(Says("drop cluster C_T including tables; "
                         "create cluster C_T ( ID integer , CODE char(2) ); create table T"),
                    Says(") cluster C_T (ID, CODE); create index BY_X on cluster C_T;")));
}

// Cut to the length of a name, the two would share a cluster, whose drop before the second table
// would take the first one with it.
TEST_F(Generation, OracleGivesEachTableAClusterOfItsOwn) {
  UseDefinition(m.model, "ORACLE7.DEF");
  options.add_titles = false;
  for (const char* code : {"CUSTOMER_ORDER_LINE_ITEM_A2026", "CUSTOMER_ORDER_LINE_ITEM_A2025"}) {
    m.Table(code, {"ID integer pk", "X date"});
    m.Index(code, std::string("BY_") + (code + 26), {"X"}).cluster = true;
  }
  const std::string script = Generate();
  EXPECT_THAT(script,
              AllOf(Says("drop cluster C_CUSTOMER_ORDER_LINE_ITEM_A20 including tables;"),
                    Says(") cluster C_CUSTOMER_ORDER_LINE_ITEM_A20 (ID); "
                         "create index BY_2025 on cluster C_CUSTOMER_ORDER_LINE_ITEM_A20;"),
                    Says("drop cluster C_CUSTOMER_ORDER_LINE_ITEM_A22 including tables;"),
                    Says(") cluster C_CUSTOMER_ORDER_LINE_ITEM_A22 (ID); "
                         "create index BY_2026 on cluster C_CUSTOMER_ORDER_LINE_ITEM_A22;")));
}

// Their rules and defaults are named after the first 13 characters of the table's code. Shared,
// the second table's drops would fail on the first one's, and its columns be bound to them.
TEST_F(Generation, SybaseGivesEachColumnARuleAndADefaultOfItsOwn) {
  UseDefinition(m.model, "SYBASE.DEF");
  options.add_titles = false;
  for (const auto& [code, least] : {std::pair{"CUSTOMER_ORDER", "1"}, {"CUSTOMER_ORDERS", "5"}}) {
    m.Table(code, {"ID integer pk", "QTY integer"});
    m.Column(std::string(code) + ".QTY").checks.minimum = least;
    m.Column(std::string(code) + ".QTY").checks.default_value = "7";
  }
  const std::string script = Generate();
  EXPECT_THAT(script,
              AllOf(Says("create rule R_CUSTOMER_ORDE_QTY as @QTY >= 1 go execute "
                         "sp_bindrule R_CUSTOMER_ORDE_QTY, \"CUSTOMER_ORDER.QTY\""),
                    Says("execute sp_bindefault D_CUSTOMER_ORDE_QTY, \"CUSTOMER_ORDER.QTY\""),
                    Says("drop rule R_CUSTOMER_ORDE_QTY2 go create rule R_CUSTOMER_ORDE_QTY2 "
                         "as @QTY >= 5 go execute sp_bindrule R_CUSTOMER_ORDE_QTY2, "
                         "\"CUSTOMER_ORDERS.QTY\""),
                    Says("drop default D_CUSTOMER_ORDE_QTY2 go create default "
                         "D_CUSTOMER_ORDE_QTY2 as 7 go execute sp_bindefault "
                         "D_CUSTOMER_ORDE_QTY2, \"CUSTOMER_ORDERS.QTY\"")));
}

TEST_F(Generation, As400WritesEachTableInTheFixedColumnsOfAFileOfItsOwn) {
  BuildShop(m, "AS400.DEF");
  m.Column("LINE.POS").label = "The line's place among those of its order";
  EXPECT_THAT(Generate(), Says("put client.dds put orders.dds put line.dds put delivery.dds"));
  EXPECT_THAT(Read("line.dds"), HasSubstr(R"(     A*
     A                                      UNIQUE
     A*
     A          R F_LINE                    TEXT('LINE')
     A*
     A            NUM           10P  B      COLHDG('NUM')
     A            POS            4B  B      COLHDG('POS')
     A                                      TEXT('The line''s place among those-
     A                                       of its order')
     A            QTY           10P  B      COLHDG('QTY')
     A                                      RANGE(1 99)
     A                                      DFT(1)
     A            PRICE          8P 2B      COLHDG('PRICE')
     A                                      COMP(GE 0)
     A                                      DFT(0)
     A*
     A          K NUM
     A          K POS
)"));
  EXPECT_THAT(Read("orders.dds"), AllOf(HasSubstr("VALUES('N' 'P')"), HasSubstr("DATFMT(*MDY)")));
  EXPECT_TRUE(options.one_file_only);
}

TEST_F(Generation, VisualBasicGetsItsProjectFilesAndQuotesInNamesAreDoubled) {
  BuildShop(m, "VBPRO30.DEF");
  options.use_names = true;
  m.Table("LINE").SetName("12\" line");
  EXPECT_THAT(Generate(), AllOf(HasSubstr("\n    AccCreateTable \"12\"\" line\"\n"),
                                HasSubstr(R"("NUM;POS", "12"" line", "NUM;POS")")));
  EXPECT_THAT(Read("crebas.mak"), HasSubstr("crebas.sql"));
  EXPECT_THAT(Read("crebas.frm"), HasSubstr("Create SHOP"));
  EXPECT_TRUE(SysFileExists("help.frm"));
}

}  // namespace
