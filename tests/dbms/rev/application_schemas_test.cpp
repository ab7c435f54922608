// The schemas of applications as their servers' tools dump them: every index, default, key and type
// comes in, and the model makes the same database again on every server.
#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/gen/generation.h"
#include "dbms/rev/catalogue_fixture.h"
#include "dbms/rev/script_reading.h"
#include "dbms/rev/sql_fragments.h"
#include "dbms/sql/names.h"
#include "pdm/dbms/change_dbms.h"
#include "pdm/query/sql/query_text.h"

namespace {

using testing::Contains;
using testing::IsSupersetOf;

std::unique_ptr<ModelRecord> ReadFixture(std::string_view def_file, std::string_view file) {
  return ReadScript(def_file, ReadBytes(SourcePath("tests/fixtures/scripts/" + std::string(file))));
}

// "T.C<between>text" for each column whose checks hold that text.
std::vector<std::string> ColumnTexts(const ModelRecord& model, RareText DictChecks::*text,
                                     std::string_view between) {
  std::vector<std::string> lines;
  for (const DictTable* table : TablesOf(model)) {
    for (const DictColumn* column : ColumnsOf(*table)) {
      const std::string& held = (column->checks.*text).str();
      if (held.empty()) continue;
      lines.push_back(table->Code() + '.' + column->Code() + std::string(between) + held);
    }
  }
  return lines;
}

// "T.C = value" for each column with a default.
std::vector<std::string> DefaultsOf(const ModelRecord& model) {
  return ColumnTexts(model, &DictChecks::default_value, " = ");
}

// "index.column(n)" for each column that an index takes only in part.
std::vector<std::string> PrefixesOf(const ModelRecord& model) {
  std::vector<std::string> lines;
  for (const DictIndexColumn* member : ModelListOfClass<DictIndexColumn>(model)) {
    if (member->prefix_length == 0) continue;
    lines.push_back(member->Index().Code() + '.' + member->Column().Code() + '(' +
                    StrFromLong(member->prefix_length) + ')');
  }
  return lines;
}

TEST(ApplicationSchema, ReadsEveryIndexDefaultKeyAndNumberingOfADump) {
  CapturedMessages messages;
  const auto pg = ReadFixture("POSTGRES.DEF", "app_pg_dump.sql");
  EXPECT_EQ(OutlineOf(*pg),
            (std::vector<std::string>{
                "accounts(id bigserial! pk, email character varying(120)!, nick text, "
                "tags character varying[], levels integer[], score integer!, "
                "created_at timestamp without time zone!, "
                "refresh_token_of_the_resource_ character varying(64))",
                "regions(id smallserial! pk, name text!)",
                "payments(id serial! pk, account_id bigint!, state varchar(4)!, "
                "payment_status integer!, amount numeric(10,2), note character varying(40), "
                "region_id smallint)",
                "payments -> accounts id=account_id", "payments -> regions id=region_id",
                "accounts.accounts_email_key(email) unique",
                // Names that agree in their first 30 characters stay two indexes.
                "accounts.index_accounts_on_refresh_toke(refresh_token_of_the_resource_, id)",
                "accounts.index_accounts_on_refresh_tok2(refresh_token_of_the_resource_) unique",
                "payments.index_payments_open(account_id)", "payments.index_payments_unpaid(id)",
                "payments.index_payments_on_account(account_id)"}));
  EXPECT_EQ(DefaultsOf(*pg),
            (std::vector<std::string>{"accounts.levels = {}", "accounts.score = 0",
                                      "accounts.created_at = current_timestamp",
                                      "payments.state = open", "payments.payment_status = 1",
                                      "payments.amount = 0.00", "payments.note = it's new"}));
  const ModelBuilder m(*pg);
  const auto options_of = [&](std::string_view code) {
    for (const DictIndex* index : ModelListOfClass<DictIndex>(*pg)) {
      if (index->Code() == code) return index->options;
    }
    return std::string("(none)");
  };
  EXPECT_EQ(m.Table("accounts").options, "with (autovacuum_vacuum_scale_factor='0.005')");
  EXPECT_EQ(options_of("index_accounts_on_refresh_tok2"),
            "WHERE (refresh_token_of_the_resource_ IS NOT NULL)");
  EXPECT_EQ(options_of("index_payments_open"), "WHERE (payment_status <> 1)");
  // The enumeration is a domain of a text type, which no script makes a type of.
  EXPECT_EQ(options_of("index_payments_unpaid"), "WHERE (state <> 'paid')");
  EXPECT_EQ(options_of("index_payments_on_account"), "INCLUDE (amount)");
  EXPECT_EQ(m.Column("payments.state").domain->checks.values, "open\r\npaid\r\nvoid");
  EXPECT_THAT(messages.Lines(), Contains(R"(Statements "create index" not read: 1)"));

  const auto mariadb = ReadFixture("MARIADB.DEF", "app_mariadb_dump.sql");
  EXPECT_EQ(OutlineOf(*mariadb),
            (std::vector<std::string>{
                "users(id bigint auto_increment! pk, username varchar(40)!, host varchar(60)!, "
                "karma int(11)!, signed_up timestamp!, reply_to varchar(80))",
                // A narrower or unsigned integer stays numbered at its width and sign.
                "labels(id int2 unsigned auto_increment! pk, name varchar(30)!)",
                "posts(id int auto_increment! pk, author_id bigint(20)!, title varchar(200)!, "
                "slug varchar(100)!, status enum('draft','published')!, body text, "
                "label_id smallint(5) unsigned)",
                "posts -> users id=author_id cascade", "posts -> labels id=label_id",
                "users.users_username_host(username, host) unique", "users.idx_karma(karma)",
                "posts.posts_slug(slug) unique", "posts.posts_author(author_id, id)",
                "posts.posts_title_prefix(title)", "posts.posts_body(body)"}));
  EXPECT_EQ(DefaultsOf(*mariadb),
            (std::vector<std::string>{"users.host = %", "users.karma = 0",
                                      "users.signed_up = current_timestamp", "posts.title = ''",
                                      "posts.status = draft"}));
  EXPECT_EQ(PrefixesOf(*mariadb), std::vector<std::string>{"posts_title_prefix.title(50)"});
  // The name that the conventions refuse takes their form, and the window says so.
  EXPECT_EQ(ModelBuilder(*mariadb).Column("users.reply_to").Name(), "reply_to");
  EXPECT_THAT(messages.Lines(),
              Contains(testing::HasSubstr(
                  R"(Table 'users': "reply-to" has the name "reply_to" and the code "reply_to")")));
  for (const std::string& line : messages.Lines()) {
    EXPECT_EQ(line.find(R"(Clauses "index")"), line.npos) << line;
    EXPECT_EQ(line.find(R"(Clauses "default")"), line.npos) << line;
  }

  const auto sqlite = ReadFixture("SQLITE.DEF", "app_sqlite.sql");
  EXPECT_EQ(OutlineOf(*sqlite),
            (std::vector<std::string>{
                "notes(id integer autoincrement! pk, title text!, "
                "stamp datetime, rank integer)",
                "tags(code text! pk, note_id integer)", "tags -> notes id=note_id",
                "tags.tags_AK(note_id, code) unique", "tags.tags_by_note(note_id)"}));
  EXPECT_EQ(DefaultsOf(*sqlite),
            (std::vector<std::string>{"notes.title = untitled", "notes.stamp = current_timestamp",
                                      "notes.rank = -1"}));
}

// A numbered integer keeps its width and its sign, so that the foreign keys that refer to it match
// it, and its type fits in the model's 30 characters.
TEST(ApplicationSchema, NumberedIntegersKeepTheirWidthAndSign) {
  const struct {
    const char* def_file;
    const char* type;
    const char* numbered;
  } kCases[] = {
      {"MARIADB.DEF", "int(11)", "int auto_increment"},
      {"MARIADB.DEF", "bigint(20)", "bigint auto_increment"},
      {"MARIADB.DEF", "smallint(6)", "smallint auto_increment"},
      {"MARIADB.DEF", "tinyint(4)", "tinyint auto_increment"},
      {"MARIADB.DEF", "mediumint(9)", "mediumint auto_increment"},
      {"MARIADB.DEF", "smallint(5) unsigned", "int2 unsigned auto_increment"},
      {"MARIADB.DEF", "SMALLINT UNSIGNED", "int2 UNSIGNED auto_increment"},
      {"MARIADB.DEF", "mediumint(8) unsigned", "int3 unsigned auto_increment"},
      {"MARIADB.DEF", "int(10) unsigned", "int unsigned auto_increment"},
      {"MARIADB.DEF", "bigint(20) unsigned", "bigint unsigned auto_increment"},
      {"MARIADB.DEF", "varchar(20)", "varchar(20)"},
      {"POSTGRES.DEF", "smallint", "smallserial"},
      {"POSTGRES.DEF", "int2", "smallserial"},
      {"POSTGRES.DEF", "integer", "serial"},
      {"POSTGRES.DEF", "bigint", "bigserial"},
      {"SQLITE.DEF", "integer", "integer autoincrement"},
  };
  for (const auto& each : kCases) {
    const DbmsDef def = DbmsDefRead({}, DbmsDefPathOf(each.def_file)).value();
    EXPECT_EQ(SqlSerialType(def, each.type), each.numbered) << each.def_file << ' ' << each.type;
  }
}

// Identity, serial and autoincrement come through between the three, at their width.
TEST(ApplicationSchema, NumberedColumnsStayNumberedOnEveryTarget) {
  struct Case {
    const char* file;
    const char* def_file;
    const char* target;
    std::vector<std::string> types;       // "table.column type"
    std::vector<std::string> lines = {};  // of the Messages window
  };
  const Case kCases[] = {
      {"app_pg_dump.sql",
       "POSTGRES.DEF",
       "MARIADB.DEF",
       {"accounts.id bigint auto_increment", "payments.id int auto_increment",
        "regions.id smallint auto_increment", "payments.region_id smallint"}},
      {"app_pg_dump.sql",
       "POSTGRES.DEF",
       "SQLITE.DEF",
       {"accounts.id integer autoincrement", "payments.id integer autoincrement",
        "regions.id integer autoincrement"}},
      {"app_mariadb_dump.sql",
       "MARIADB.DEF",
       "POSTGRES.DEF",
       {"users.id bigserial", "posts.id serial", "labels.id serial", "posts.label_id integer"},
       // A target whose indexes take a column whole says so of the index that took a part of it.
       {"Warning\t: The Index \"posts.posts_title_prefix\" takes the whole Column \"title\" in "
        "the new database, not its first 50 characters."}},
      // A foreign key keeps its parent's type where the new DBMS makes two of "int unsigned".
      {"store_mariadb_dump.sql",
       "MARIADB.DEF",
       "POSTGRES.DEF",
       {"customer.customer_id bigserial", "orders.customer_id bigint", "orders.order_id bigserial",
        "order_line.order_id bigint", "order_line.line_no smallint", "product.stock integer",
        "customer.tier varchar(6)"},
       // An enumeration that the new DBMS has no type for keeps its values as a list.
       {"Warning\t: The data type enum('basic','silver','gold') of the Column \"customer.tier\" "
        "has "
        "no counterpart in the new database, and has become varchar(6)."}},
      {"app_sqlite.sql", "SQLITE.DEF", "POSTGRES.DEF", {"notes.id serial"}},
      {"app_sqlite.sql", "SQLITE.DEF", "MARIADB.DEF", {"notes.id int auto_increment"}},
  };
  CapturedMessages messages;
  for (const Case& each : kCases) {
    SCOPED_TRACE(std::string(each.file) + " for " + each.target);
    const auto model = ReadFixture(each.def_file, each.file);
    ASSERT_TRUE(PdmConvertToDbms(*model, DbmsDefRead({}, DbmsDefPathOf(each.target)).value()));
    const ModelBuilder m(*model);
    for (const std::string& line : each.types) {
      const size_t blank = line.find(' ');
      EXPECT_EQ(m.Column(line.substr(0, blank)).data_type, line.substr(blank + 1));
    }
    EXPECT_THAT(PrefixesOf(*model), testing::IsEmpty());
    EXPECT_THAT(messages.Lines(), IsSupersetOf(each.lines));
    if (std::string_view(each.file) == "store_mariadb_dump.sql") {
      EXPECT_EQ(m.Column("customer.tier").checks.values, "basic\r\nsilver\r\ngold");
    }
  }
}

// The query keeps PostgreSQL's own words, which the Messages window names for another target.
TEST(ApplicationSchema, TellsWhichViewAnotherTargetMayNotTake) {
  for (const char* target : {"MARIADB.DEF", "SQLITE.DEF"}) {
    SCOPED_TRACE(target);
    CapturedMessages messages;
    const auto model = ReadFixture("POSTGRES.DEF", "app_pg_dump.sql");
    ASSERT_TRUE(PdmConvertToDbms(*model, DbmsDefRead({}, DbmsDefPathOf(target)).value()));
    EXPECT_THAT(messages.Lines(),
                Contains(testing::HasSubstr(R"(The query of the View "account_levels" is kept)")));
  }
}

// "CHILD -> PARENT update cascade delete set null" for each reference.
std::vector<std::string> RulesOf(const ModelRecord& model) {
  constexpr const char* kRules[] = {"", "restrict", "cascade", "set null"};
  std::vector<std::string> lines;
  for (const DictReference* each : ReferencesOf(model)) {
    lines.push_back(each->Child().Code() + " -> " + each->Parent().Code() + " update " +
                    kRules[static_cast<int>(each->update_rule)] + " delete " +
                    kRules[static_cast<int>(each->delete_rule)]);
  }
  return lines;
}

// What a designer declares beside the columns: the rules of the references, in either order and
// after a column or in the table's list, and the comments of tables and columns.
TEST(ApplicationSchema, KeepsTheRulesOfItsReferencesAndTheCommentsOfItsTables) {
  const auto clinic = ReadFixture("POSTGRES.DEF", "clinic_pg_dump.sql");
  EXPECT_EQ(RulesOf(*clinic),
            (std::vector<std::string>{"room -> practice update restrict delete cascade",
                                      "staff -> practice update cascade delete cascade",
                                      "staff -> staff update restrict delete set null",
                                      "appointment -> room update restrict delete cascade",
                                      "appointment -> staff update restrict delete set null"}));
  const auto ledger = ReadFixture("POSTGRES.DEF", "ledger_postgres.sql");
  EXPECT_EQ(RulesOf(*ledger),
            (std::vector<std::string>{"account -> account update restrict delete set null",
                                      "entry -> account update cascade delete restrict"}));
  const auto store = ReadFixture("MARIADB.DEF", "store_mariadb_dump.sql");
  EXPECT_EQ(RulesOf(*store),
            (std::vector<std::string>{"orders -> customer update cascade delete set null",
                                      "order_line -> orders update restrict delete cascade",
                                      "order_line -> product update restrict delete restrict"}));

  EXPECT_EQ(LabelsOf(*clinic),
            (std::vector<std::string>{"practice: A practice that runs rooms and staff",
                                      "practice.settings: Free settings of the practice",
                                      "appointment.fee: Fee charged, in the practice's currency"}));
  // MariaDB says them in the table's options and after the column, where they are no option.
  EXPECT_EQ(LabelsOf(*store),
            (std::vector<std::string>{"customer: People who buy",
                                      "customer.full_name: As printed on invoices"}));
  EXPECT_EQ(ModelBuilder(*store).Table("customer").options,
            "ENGINE=InnoDB\r\nDEFAULT\r\nCHARSET=utf8mb4\r\nCOLLATE=utf8mb4_unicode_ci");

  // A comment of several lines is a label of one, whose words stay apart, as the catalogue gives
  // it; MariaDB's dump writes the line end as "\n".
  for (const auto& [def_file, script] :
       {std::pair{"POSTGRES.DEF",
                  "create table t (a int);\ncomment on table t is 'People who buy.\n  Second "
                  "''line''';\ncomment on column t.a is 'one\ntwo';\n"},
        std::pair{"MARIADB.DEF",
                  "create table t (a int comment 'one\\ntwo')\n"
                  "  comment='People who buy.\\n  Second \\'line\\'';\n"}}) {
    EXPECT_THAT(LabelsOf(*ReadScript(def_file, script)),
                testing::UnorderedElementsAre("t: People who buy. Second 'line'", "t.a: one two"))
        << script;
  }
}

// What the model has no place for is named as not read, and what follows it is read as before.
TEST(ApplicationSchema, NamesTheClausesThatTheModelHasNoPlaceFor) {
  const struct {
    const char* file;
    const char* def_file;
    std::vector<std::string> lines;
    std::vector<std::string> types;  // "table.column type"
  } kCases[] = {
      {"clinic_pg_dump.sql",
       "POSTGRES.DEF",
       {R"(Clauses "deferrable" not read: 1)",
        "Table 'appointment': the name appointment_window of the check (date_part('hour', "
        "starts_at) >= (7)) is left out: the model keeps no names of checks",
        "Table 'practice': the schema clinic is left out: the model keeps no schema of a table"},
       {"staff.salary numeric(12,2)"}},
      // An identity numbers its rows as the column's type does, which is all that the model keeps.
      {"app_pg_dump.sql",
       "POSTGRES.DEF",
       {"Column 'id' of Table 'regions': the identity is left out: the model numbers the column "
        "by its type, smallserial",
        "Column 'id' of Table 'payments': the identity is left out: the model numbers the column "
        "by its type, serial"},
       {"regions.id smallserial", "payments.id serial"}},
      {"store_mariadb_dump.sql",
       "MARIADB.DEF",
       {R"(Clauses "character set" not read: 1)", R"(Clauses "collate" not read: 2)",
        R"(Clauses "on update" not read: 1)",
        "Table 'customer': the name customer_credit of the check (credit >= 0) is left out: the "
        "model keeps no names of checks",
        "Table 'order_line': the name order_line_quantity of the check (quantity between 1 and "
        "999) is left out: the model keeps no names of checks"},
       {"customer.email varchar(190)", "customer.full_name varchar(120)",
        "customer.updated_at timestamp"}},
  };
  for (const auto& each : kCases) {
    SCOPED_TRACE(each.file);
    CapturedMessages messages;
    const auto model = ReadFixture(each.def_file, each.file);
    // A line of the script's may lead the line.
    std::vector<testing::Matcher<std::string>> lines;
    for (const std::string& line : each.lines) lines.push_back(testing::EndsWith(line));
    EXPECT_THAT(messages.Lines(), IsSupersetOf(lines));
    const ModelBuilder m(*model);
    for (const std::string& line : each.types) {
      const size_t blank = line.find(' ');
      EXPECT_EQ(m.Column(line.substr(0, blank)).data_type, line.substr(blank + 1));
    }
  }
  // A domain that takes no nulls makes its columns mandatory.
  EXPECT_TRUE(ModelBuilder(*ReadFixture("POSTGRES.DEF", "clinic_pg_dump.sql"))
                  .Column("staff.salary")
                  .mandatory);
  const auto store = ReadFixture("MARIADB.DEF", "store_mariadb_dump.sql");
  EXPECT_TRUE(ModelBuilder(*store).Column("customer.email").mandatory);
  EXPECT_EQ(ModelBuilder(*store).Column("customer.updated_at").checks.default_value,
            "current_timestamp");
}

// SQLite's own clauses of a column or a key: its short form of a generated column takes no part in
// the type, and what settles a conflict or orders by a collation is told as not read, the order of
// an index column that follows a collation kept.
TEST(ApplicationSchema, NamesTheClausesOfSqliteThatTheModelHasNoPlaceFor) {
  CapturedMessages messages;
  const auto model = ReadScript("SQLITE.DEF", R"(
CREATE TABLE product (
  sku TEXT PRIMARY KEY ON CONFLICT REPLACE,
  name TEXT NOT NULL ON CONFLICT IGNORE COLLATE NOCASE,
  price REAL NOT NULL ON CONFLICT FAIL DEFAULT 0,
  worth REAL AS (price * 2) STORED,
  label AS (upper(name)),
  code TEXT GENERATED ALWAYS AS (lower(sku)) VIRTUAL,
  UNIQUE (name, price) ON CONFLICT ABORT
);
CREATE TABLE tag (owner INTEGER, name TEXT, PRIMARY KEY (owner, name) ON CONFLICT ROLLBACK);
CREATE INDEX product_by_name ON product (name COLLATE NOCASE DESC, price);
)");
  EXPECT_EQ(OutlineOf(*model),
            (std::vector<std::string>{
                "product(sku text! pk, name text!, price real!, worth real, label , code text)",
                "tag(owner integer! pk, name text! pk)", "product.product_AK(name, price) unique",
                "product.product_by_name(name desc, price)"}));
  EXPECT_EQ(DefaultsOf(*model), std::vector<std::string>{"product.price = 0"});
  EXPECT_THAT(messages.Lines(), IsSupersetOf({R"(Clauses "collate" not read: 2)",
                                              R"(Clauses "generated" not read: 3)",
                                              R"(Clauses "on conflict" not read: 5)"}));
}

// "T.C: condition" for each column with a check of its own.
std::vector<std::string> ChecksOf(const ModelRecord& model) {
  return ColumnTexts(model, &DictChecks::server_rule, ": ");
}

// A check after a column, or of the table about one column, as pg_dump and mysqldump write them
// and as a designer does, is that column's; one about several is named as left out. Another DBMS
// is told of each, as it may not take the SQL of the first.
TEST(ApplicationSchema, KeepsTheChecksOfItsColumns) {
  CapturedMessages messages;
  const auto clinic = ReadFixture("POSTGRES.DEF", "clinic_pg_dump.sql");
  EXPECT_EQ(ChecksOf(*clinic),
            (std::vector<std::string>{"practice.name: length((name)) > 0",
                                      "room.room_no: (room_no >= 1) AND (room_no <= 999)",
                                      "staff.grade: grade IN ('nurse', 'doctor', 'admin')",
                                      // The domain's, which its column takes.
                                      "staff.salary: %COLUMN% >= (0)",
                                      "appointment.starts_at: date_part('hour', starts_at) >= (7)",
                                      "appointment.fee: fee >= (0)"}));
  const auto ledger = ReadFixture("POSTGRES.DEF", "ledger_postgres.sql");
  EXPECT_EQ(ChecksOf(*ledger),
            (std::vector<std::string>{
                "account.code: code ~ '^[0-9]{3,12}$'",
                "account.kind: kind in ('asset', 'liability', 'income', 'expense')",
                "account.balance: balance > -1000000", "entry.amount: amount <> 0"}));
  EXPECT_THAT(messages.Lines(),
              Contains("Line 4, Table 'account': the check (parent_id <> account_id) is left out: "
                       "the model keeps a check only with the one column that it is about"));
  // Named by their codes, without MariaDB's quotes.
  const auto store = ReadFixture("MARIADB.DEF", "store_mariadb_dump.sql");
  EXPECT_EQ(ChecksOf(*store),
            (std::vector<std::string>{"customer.credit: credit >= 0", "product.price: price > 0",
                                      "order_line.quantity: quantity between 1 and 999"}));

  ASSERT_TRUE(PdmConvertToDbms(*ledger, DbmsDefRead({}, DbmsDefPathOf("MARIADB.DEF")).value()));
  EXPECT_THAT(
      messages.Lines(),
      IsSupersetOf({"Warning\t: The check (code ~ '^[0-9]{3,12}$') of the Column "
                    "\"account.code\" is kept in the SQL of PostgreSQL, and may not run in "
                    "the new database.",
                    "Warning\t: The default gen_random_uuid() of the Column "
                    "\"entry.entry_id\" is a call of PostgreSQL, and may not run in the new "
                    "database."}));
  for (const std::string& line : messages.Lines()) {
    EXPECT_EQ(line.find("current_timestamp"), line.npos) << line;
  }
}

struct Application {
  const char* file;  // in tests/fixtures/scripts
  const char* def_file;
  // Rows that rely on the defaults and on the numbering, for every server.
  std::vector<std::string> rows;
  std::vector<std::string> counts;  // "select count(*) ...": "n"
};

const Application kApplications[] = {
    {"app_pg_dump.sql",
     "POSTGRES.DEF",
     {"insert into accounts (email) values ('a@x')", "insert into accounts (email) values ('b@x')",
      "insert into regions (name) values ('north')",
      "insert into payments (account_id, region_id) values (2, 1)"},
     {"select count(*) from accounts where id = 2 and score = 0", "1",
      "select count(*) from regions where id = 1", "1",
      "select count(*) from payments where id = 1 and payment_status = 1 and note = 'it''s new'",
      "1"}},
    {"app_mariadb_dump.sql",
     "MARIADB.DEF",
     {"insert into users (username) values ('a')", "insert into users (username) values ('b')",
      "insert into labels (name) values ('news')",
      "insert into posts (author_id, slug, label_id) values (2, 's', 1)"},
     {"select count(*) from users where id = 2 and host = '%' and karma = 0", "1",
      "select count(*) from labels where id = 1", "1",
      "select count(*) from posts where id = 1 and title = '' and status = 'draft'", "1"}},
    {"app_sqlite.sql",
     "SQLITE.DEF",
     {"insert into notes (rank) values (5)", "insert into notes (stamp) values (null)",
      "insert into tags (code, note_id) values ('a', 2)"},
     {"select count(*) from notes where id = 2 and title = 'untitled'", "1",
      "select count(*) from notes where id = 1 and rank = 5 and stamp is not null", "1"}},
    // Keys of several columns, a view over a view of another schema, comments and cascades.
    {"clinic_pg_dump.sql",
     "POSTGRES.DEF",
     {"insert into practice (practice_id, name) values "
      "('6f1c2d3e-0000-4000-8000-000000000001', 'North')",
      "insert into room (practice_id, room_no) values ('6f1c2d3e-0000-4000-8000-000000000001', 4)",
      "insert into staff (practice_id, grade, salary) values "
      "('6f1c2d3e-0000-4000-8000-000000000001', 'nurse', 100)",
      "insert into appointment (practice_id, room_no, starts_at, staff_id) values "
      "('6f1c2d3e-0000-4000-8000-000000000001', 4, '2026-01-05 09:00:00', 1)",
      // The salary takes the default of its domain.
      "insert into staff (practice_id, grade) values "
      "('6f1c2d3e-0000-4000-8000-000000000001', 'admin')"},
     {"select count(*) from room where floor = 0", "1",
      "select count(*) from appointment where fee = 0 and staff_id = 1", "1",
      "select count(*) from staff where salary = 0", "1"}},
    // Unsigned keys, an enumeration, a set and comments.
    {"store_mariadb_dump.sql",
     "MARIADB.DEF",
     {"insert into customer (email, full_name) values ('a@example.org', 'Ann')",
      "insert into product (sku, title, price) values ('P-1', 'Pen', 2.50)",
      "insert into orders (customer_id) values (1)",
      "insert into order_line (order_id, line_no, sku, unit_price) values (1, 1, 'P-1', 2.50)"},
     {"select count(*) from customer where customer_id = 1 and tier = 'basic' and credit = 0", "1",
      "select count(*) from orders where order_id = 1 and status = 'new'", "1",
      "select count(*) from order_line where quantity = 1", "1"}},
};

std::vector<std::string> ReadLines(const std::vector<std::string>& lines,
                                   const TestDatabase& database) {
  std::vector<std::string> answers;
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::vector<std::string> rows = database.Query(lines[i]);
    answers.push_back(lines[i]);
    answers.push_back(rows.empty() ? "" : rows[0]);
  }
  return answers;
}

// Generates the model for the server, runs the script and the application's rows, and gives what
// the counts find.
testing::AssertionResult TakesTheRows(ModelRecord& model, const Application& application,
                                      Server server) {
  const std::string def_file = DefinitionFileOf(server);
  if (ModelDbmsDef(model).dbms_alias != DbmsDefRead({}, DbmsDefPathOf(def_file))->dbms_alias &&
      !PdmConvertToDbms(model, DbmsDefRead({}, DbmsDefPathOf(def_file)).value())) {
    return testing::AssertionFailure() << "no conversion to " << def_file;
  }
  GenOptions& chosen = ModelGenOptions(model);
  chosen.primary_key = chosen.foreign_key = chosen.default_value = true;
  // A query and a check keep the words of their own DBMS.
  chosen.create_view = chosen.check = def_file == application.def_file;
  GenRun run({}, model);
  run.options.script_file = "crebas.sql";
  if (!GenCreationScript(run)) return testing::AssertionFailure() << "no script";
  const std::string script = run.script.bytes;
  const TestDatabase database(server);
  if (auto made = database.RunFile(ScratchPath("crebas.sql")); !made) return made << script;
  for (const std::string& row : application.rows) {
    if (auto taken = database.Run(row + ';'); !taken) return taken << script;
  }
  // Every index of the model, as the catalogue shows it.
  std::vector<std::string> indexes;
  for (const DictIndex* index : ModelListOfClass<DictIndex>(model)) {
    if (index->primary) continue;
    std::vector<std::string> columns;
    for (const DictIndexColumn* member : IndexColumnsOf(*index)) {
      columns.push_back(StrLower(member->Column().Code()) + (member->ascending ? "" : " desc"));
    }
    indexes.push_back(StrLower(index->Table().Code()) + '(' + StrJoin(columns, ",") + ')' +
                      (index->unique ? " unique" : ""));
  }
  const std::vector<std::string> made = database.ReadCatalogue().indexes;
  for (const std::string& index : indexes) {
    if (std::ranges::find(made, index) == made.end()) {
      return testing::AssertionFailure() << "no index " << index << script;
    }
  }
  // On a server that indexes a part of a column, the index takes as much of it as the model says.
  for (const DictIndexColumn* member : ModelListOfClass<DictIndexColumn>(model)) {
    if (member->prefix_length == 0 || server != Server::kMariaDb) continue;
    const std::vector<std::string> parts = database.Query(
        "select sub_part from information_schema.statistics where table_schema = database() and "
        "table_name = '" +
        StrLower(member->Index().Table().Code()) + "' and column_name = '" +
        StrLower(member->Column().Code()) + "' and sub_part is not null");
    if (parts != std::vector<std::string>{StrFromLong(member->prefix_length)}) {
      return testing::AssertionFailure() << "no prefix of " << member->Index().Code() << script;
    }
  }
  if (ReadLines(application.counts, database) != application.counts) {
    return testing::AssertionFailure()
           << testing::PrintToString(ReadLines(application.counts, database)) << script;
  }
  return testing::AssertionSuccess();
}

// The creation script of the model for its own DBMS, with its views, checks and defaults.
std::string OwnCreationScript(ModelRecord& model) {
  GenOptions& chosen = ModelGenOptions(model);
  chosen.primary_key = chosen.foreign_key = chosen.default_value = true;
  chosen.create_view = chosen.check = true;
  GenRun run({}, model);
  run.options.script_file = "crebas.sql";
  EXPECT_TRUE(GenCreationScript(run));
  return run.script.bytes;
}

// A view reads a table whose name is a reserved word in its quotes, so that the script runs; a
// default that is an expression, which the script would write as a text, is left out, and the
// Messages window says so. MariaDB's names of the standard's functions are the standard's.
TEST(ApplicationSchema, KeepsTheQuotesOfAReservedNameInAViewAndNoExpressionForADefault) {
  const struct {
    const char* def_file;
    const char* script;
    std::vector<std::string> written;  // in the creation script
  } kCases[] = {
      {"POSTGRES.DEF",
       "create table \"Order\" (id int primary key, placed timestamp default (now() + '1 "
       "day'::interval),\n  who name default SESSION_USER, at timestamp default now());\n"
       "create view open_orders as select o.id from \"Order\" o where o.id > 0;\n",
       {"from \"Order\" o", "default SESSION_USER", "default current_timestamp"}},
      {"MARIADB.DEF",
       "create table `Order` (id int primary key, placed datetime default (current_timestamp() "
       "+ interval 1 day), at datetime default current_timestamp(),\n  day date default "
       "curdate(), hour time default curtime());\n"
       "create view open_orders as select `o`.`id` from `Order` `o` where `o`.`id` > 0;\n",
       {"from `Order` `o`", "default current_timestamp", "default current_date,",
        "default current_time,"}},
  };
  for (const auto& each : kCases) {
    SCOPED_TRACE(each.def_file);
    CapturedMessages messages;
    const auto model = ReadScript(each.def_file, each.script);
    EXPECT_EQ(ModelBuilder(*model).Column("Order.placed").checks.default_value.str(), "");
    EXPECT_THAT(messages.Lines(), Contains(R"(Clauses "default" not read: 1)"));
    const std::string script = OwnCreationScript(*model);
    for (const std::string& text : each.written) {
      EXPECT_NE(script.find(text), script.npos) << text << '\n' << script;
    }
  }
}

// A check names a column whose name is a reserved word in the quotes that the name needs, in
// whichever quotes the script gave it, and the creation script gives the check back so.
TEST(ApplicationSchema, KeepsTheQuotesOfAReservedNameInACheck) {
  const auto model = ReadScript("SQLITE.DEF", R"(
CREATE TABLE "order" (
  id INTEGER PRIMARY KEY,
  "group" INT CHECK ("group" > 0),
  [select] TEXT CHECK (length([select]) < 9),
  `limit` INT,
  amount INT CHECK ("amount" > 0),
  CHECK (`limit` >= 0)
);
)");
  EXPECT_EQ(ChecksOf(*model),
            (std::vector<std::string>{R"(order.group: "group" > 0)",
                                      R"(order.select: length("select") < 9)",
                                      R"(order.limit: "limit" >= 0)", "order.amount: amount > 0"}));
  const std::string script = OwnCreationScript(*model);
  EXPECT_NE(script.find(R"(check ("group" > 0))"), script.npos) << script;
}

// SQLite takes the options of a table only between commas, whichever order the model keeps them in.
TEST(ApplicationSchema, WritesTheOptionsOfASqliteTableBetweenCommas) {
  const auto model = ReadScript("SQLITE.DEF", R"(
CREATE TABLE kv (k TEXT PRIMARY KEY, v ANY) STRICT, WITHOUT ROWID;
CREATE TABLE one (k TEXT PRIMARY KEY) WITHOUT ROWID;
)");
  const std::string script = OwnCreationScript(*model);
  EXPECT_NE(script.find(")\r\nwithout rowid,\r\nSTRICT;\r\n"), script.npos) << script;
  EXPECT_NE(script.find(")\r\nwithout rowid;\r\n"), script.npos) << script;
}

// A dump gives a string of bits as a text cast to bit, which the model would keep as a number: the
// script would write it as one, which no bit string takes. It is left out, as from MariaDB.
TEST(ApplicationSchema, LeavesOutTheDefaultOfAStringOfBits) {
  CapturedMessages messages;
  const auto model = ReadScript(
      "POSTGRES.DEF",
      "create table t (a bit(4) default '0101'::\"bit\", b integer default '7'::integer);\n");
  const ModelBuilder m(*model);
  EXPECT_EQ(m.Column("t.a").checks.default_value.str(), "");
  EXPECT_EQ(m.Column("t.b").checks.default_value.str(), "7");
  EXPECT_THAT(messages.Lines(), Contains(R"(Clauses "default" not read: 1)"));
}

// Tables that share a sequence are each numbered by their own type, and the Messages window names
// the sequence; a column's own sequence, as a dump gives a serial, is no loss.
TEST(ApplicationSchema, NamesASequenceThatTablesShare) {
  CapturedMessages messages;
  const auto model = ReadScript("POSTGRES.DEF", R"(
CREATE SEQUENCE public.shared_ids START WITH 1000;
CREATE TABLE public.customer (id integer DEFAULT nextval('public.shared_ids'::regclass) NOT NULL);
CREATE TABLE public.note (id integer NOT NULL);
ALTER TABLE ONLY public.note ALTER COLUMN id SET DEFAULT nextval('public.note_id_seq'::regclass);
)");
  const ModelBuilder m(*model);
  EXPECT_EQ(m.Column("customer.id").data_type, "serial");
  EXPECT_EQ(m.Column("note.id").data_type, "serial");
  std::vector<std::string> told;
  for (const std::string& line : messages.Lines()) {
    if (line.find("the sequence") != line.npos) told.push_back(line);
  }
  EXPECT_THAT(told, testing::ElementsAre(testing::EndsWith(
                        "Column 'id' of Table 'customer': the sequence shared_ids is left out: the "
                        "model numbers the column by its type, serial")));
}

// A key whose clause lists its columns in another order than its table's keeps that order in a
// unique index of its own, named as the catalogue's reading names it, and the creation script gives
// the index back in that order. A key in the table's order has none.
TEST(ApplicationSchema, KeepsTheOrderOfAKeyInAnotherOrderThanItsTable) {
  const struct {
    const char* def_file;
    const char* script;
    const char* index;  // as IndexLine gives it
    const char* written;
  } kCases[] = {
      {"POSTGRES.DEF",
       "create table tag (id int primary key);\n"
       "create table order_tag (order_id int not null, tag_id int not null references tag);\n"
       "alter table only public.order_tag add constraint order_tag_pkey primary key (tag_id, "
       "order_id);\n"
       "create table pair (a int, b int, primary key (a, b));\n",
       "order_tag.order_tag_pk(tag_id, order_id) unique",
       "create unique index order_tag_pk on order_tag (tag_id asc, order_id asc)"},
      {"MARIADB.DEF",
       "create table tag (id int primary key);\n"
       "create table order_tag (order_id int not null, tag_id int not null,\n"
       "  primary key (tag_id, order_id), foreign key (tag_id) references tag (id));\n"
       "create table pair (a int, b int, primary key (a, b));\n",
       "order_tag.order_tag_PK(tag_id, order_id) unique",
       "create unique index order_tag_PK on order_tag (tag_id asc, order_id asc)"},
  };
  for (const auto& each : kCases) {
    SCOPED_TRACE(each.def_file);
    CapturedMessages messages;
    const auto model = ReadScript(each.def_file, each.script);
    std::vector<std::string> indexes;
    for (const DictIndex* index : ModelListOfClass<DictIndex>(*model)) {
      indexes.push_back(IndexLine(*index));
    }
    EXPECT_THAT(indexes, testing::ElementsAre(each.index));
    EXPECT_THAT(CodesOf(PrimaryKeyOf(ModelBuilder(*model).Table("order_tag"))),
                testing::ElementsAre("order_id", "tag_id"));
    const std::string script = OwnCreationScript(*model);
    EXPECT_NE(script.find(each.written), script.npos) << script;
  }
}

// A MariaDB dump writes its views in comments that the server runs, first as stand-ins that give
// their columns, then as they are; they come in once each, with their own queries and check
// options, which it writes in a comment of their own, and the rest of such a comment is read as
// any statement, a trigger told by its kind.
TEST(ApplicationSchema, ReadsTheViewsOfAMariaDbDump) {
  CapturedMessages messages;
  const auto model = ReadScript("MARIADB.DEF", R"(/*!40101 SET NAMES utf8mb4 */;
CREATE TABLE `orders` (
  `id` int(11) NOT NULL,
  `placed` date DEFAULT NULL,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB;
/*!50001 DROP VIEW IF EXISTS `open_orders`*/;
/*!50001 CREATE VIEW `open_orders` AS SELECT
 1 AS `id`,
 1 AS `placed` */;
/*!50001 CREATE VIEW `recent` AS SELECT
 1 AS `id`*/;
/*!40000 ALTER TABLE `orders` DISABLE KEYS */;
DELIMITER ;;
/*!50003 CREATE*/ /*!50017 DEFINER=`kelva`@`localhost`*/ /*!50003 trigger orders_bi before insert on orders for each row begin set new.placed = coalesce(new.placed, current_date); end */;;
DELIMITER ;
/*!50001 DROP VIEW IF EXISTS `open_orders`*/;
/*!50001 CREATE ALGORITHM=UNDEFINED */
/*!50013 DEFINER=`kelva`@`localhost` SQL SECURITY DEFINER */
/*!50001 VIEW `open_orders` AS select `orders`.`id` AS `id`,`orders`.`placed` AS `placed` from `orders` where `orders`.`placed` is not null */;
/*!50001 CREATE ALGORITHM=UNDEFINED */
/*!50013 DEFINER=`kelva`@`localhost` SQL SECURITY DEFINER */
/*!50001 VIEW `recent` AS select `o`.`id` AS `id` from `open_orders` `o` where `o`.`placed` > '2020-01-01' */
/*!50002 WITH CASCADED CHECK OPTION */;
)");
  EXPECT_THAT(CodesOf(ViewsOf(*model)), testing::ElementsAre("open_orders", "recent"));
  EXPECT_THAT(messages.Lines(), IsSupersetOf({R"(Statements "drop view" not read: 2)",
                                              R"(Clauses "alter table disable keys" not read: 1)",
                                              R"(Statements "create trigger" not read: 1)"}));
  const std::string script = OwnCreationScript(*model);
  for (const char* text : {"from orders\r\nwhere orders.placed is not null;",
                           "from open_orders `o`\r\nwhere `o`.`placed` > '2020-01-01'\r\nwith "
                           "check option;"}) {
    EXPECT_NE(script.find(text), script.npos) << text << '\n' << script;
  }
  EXPECT_EQ(script.find("1 AS"), script.npos) << script;
}

// A check that holds only for new rows or for its own table and not those that inherit from it
// keeps its condition, and the clause that the model cannot say is told as not read, as are those
// of unique keys and indexes. A view that names its columns calls its query's items so, one with
// options comes in without them, and a view's comment is its label; a view whose columns cannot
// be named is told as not read.
TEST(ApplicationSchema, ReadsTheClausesOfChecksAndTheColumnsOptionsAndCommentsOfViews) {
  CapturedMessages messages;
  const auto model = ReadScript("POSTGRES.DEF", R"(
CREATE TABLE public.document (doc_id integer NOT NULL, amount numeric,
    CONSTRAINT document_amount_check CHECK ((amount >= (0)::numeric)) NO INHERIT);
CREATE TABLE public.audit (score double precision, who text);
ALTER TABLE ONLY public.audit
    ADD CONSTRAINT audit_score_check CHECK ((score >= (0)::double precision)) NOT VALID;
create view open_doc (doc, amount) as select doc_id, amount from document where amount > 0;
CREATE VIEW public.high_score WITH (security_barrier='true') AS
 SELECT audit.score FROM public.audit WHERE (audit.score > (10)::double precision);
COMMENT ON VIEW public.open_doc IS 'Documents still open';
create view everything (a, b) as select * from audit;
CREATE TABLE public.tag (label text, colour text,
    CONSTRAINT tag_uq UNIQUE NULLS NOT DISTINCT (label, colour));
ALTER TABLE ONLY public.document
    ADD CONSTRAINT document_uq UNIQUE (doc_id) DEFERRABLE INITIALLY DEFERRED;
CREATE INDEX tag_label ON public.tag USING gin (label);
CREATE INDEX tag_colour ON public.tag USING btree (colour);
CREATE TABLE public.invoice_doc (extra integer) INHERITS (public.document);
)");
  EXPECT_THAT(OutlineOf(*model),
              Contains("invoice_doc(doc_id integer!, amount numeric, extra integer)"));
  std::vector<std::string> indexes;
  for (const DictIndex* index : ModelListOfClass<DictIndex>(*model)) {
    indexes.push_back(IndexLine(*index));
  }
  EXPECT_THAT(indexes,
              testing::UnorderedElementsAre("document.document_uq(doc_id) unique",
                                            "tag.tag_uq(label, colour) unique",
                                            "tag.tag_label(label)", "tag.tag_colour(colour)"));
  EXPECT_EQ(ChecksOf(*model), (std::vector<std::string>{"document.amount: amount >= (0)",
                                                        "audit.score: score >= (0)"}));
  EXPECT_THAT(CodesOf(ViewsOf(*model)), testing::ElementsAre("open_doc", "high_score"));
  EXPECT_EQ(ViewsOf(*model)[0]->label, "Documents still open");
  EXPECT_THAT(
      messages.Lines(),
      IsSupersetOf(
          {R"(Clauses "no inherit" not read: 1)", R"(Clauses "not valid" not read: 1)",
           R"(Clauses "security_barrier" not read: 1)", R"(Statements "create view" not read: 1)",
           R"(Clauses "nulls not distinct" not read: 1)", R"(Clauses "deferrable" not read: 1)",
           R"(Clauses "using gin" not read: 1)", R"(Clauses "inherits" not read: 1)"}));
  const std::string script = OwnCreationScript(*model);
  for (const char* text :
       {"check (amount >= (0))", "check (score >= (0))",
        "select doc_id AS doc, amount\r\nfrom document", "select audit.score\r\nfrom audit"}) {
    EXPECT_NE(script.find(text), script.npos) << text << '\n' << script;
  }
}

// Tables of the same name in two schemas are two tables, and what a dump says of "audit.entry"
// after them, its key, the references to it and its comment, is that table's, not the first's.
TEST(ApplicationSchema, KeepsApartTablesOfTheSameNameInTwoSchemas) {
  const auto model = ReadScript("POSTGRES.DEF", R"(
CREATE TABLE public.entry (id integer NOT NULL, note text);
CREATE TABLE audit.entry (id integer NOT NULL, who text);
CREATE TABLE audit.change (id integer NOT NULL, entry_id integer REFERENCES audit.entry);
CREATE TABLE public.remark (id integer NOT NULL, entry_id integer);
ALTER TABLE ONLY audit.entry ADD CONSTRAINT entry_pkey PRIMARY KEY (id);
ALTER TABLE ONLY public.remark
    ADD CONSTRAINT remark_entry_fk FOREIGN KEY (entry_id) REFERENCES public.entry(id);
ALTER TABLE ONLY public.entry ADD CONSTRAINT entry_pkey PRIMARY KEY (id);
COMMENT ON TABLE audit.entry IS 'Who did what';
COMMENT ON COLUMN audit.entry.who IS 'The user';
)");
  EXPECT_EQ(OutlineOf(*model),
            (std::vector<std::string>{
                "entry(id integer! pk, note text)", "entry2(id integer! pk, who text)",
                "change(id integer!, entry_id integer)", "remark(id integer!, entry_id integer)",
                "remark -> entry id=entry_id", "change -> entry2 id=entry_id"}));
  const ModelBuilder m(*model);
  EXPECT_EQ(m.Table("entry2").label, "Who did what");
  EXPECT_EQ(m.Column("entry2.who").label.str(), "The user");
  EXPECT_EQ(m.Table("entry").label, "");
}

// MariaDB's "zerofill" stays with its type where the model can hold the whole, and is left out,
// with a word in the Messages window, where the type would otherwise be too long. An invisible
// column and a full-text index come in as ordinary ones, and the Messages window says so.
TEST(ApplicationSchema, KeepsTheZerofillOfATypeThatFits) {
  CapturedMessages messages;
  const auto model = ReadScript("MARIADB.DEF", R"(CREATE TABLE `coupon` (
  `code` char(12) NOT NULL,
  `percent` tinyint(3) unsigned zerofill NOT NULL,
  `credit` decimal(10,2) unsigned zerofill NOT NULL DEFAULT 00000000.00,
  `secret` int(11) INVISIBLE DEFAULT NULL,
  PRIMARY KEY (`code`),
  FULLTEXT KEY `coupon_code` (`code`)
) ENGINE=MyISAM;
)");
  const ModelBuilder m(*model);
  EXPECT_EQ(m.Column("coupon.percent").data_type, "tinyint(3) unsigned zerofill");
  EXPECT_EQ(m.Column("coupon.credit").data_type, "decimal(10,2) unsigned");
  EXPECT_EQ(m.Column("coupon.credit").precision, 2);
  EXPECT_THAT(CodesOf(IndexesOf(m.Table("coupon"))), testing::Contains("coupon_code"));
  EXPECT_THAT(
      messages.Lines(),
      IsSupersetOf({"Line 1, Column 'credit' of Table 'coupon': the data type "
                    "decimal(10,2) unsigned zerofill is longer than 30 characters and has "
                    "been replaced by decimal(10,2) unsigned",
                    R"(Clauses "invisible" not read: 1)", R"(Clauses "fulltext" not read: 1)"}));
}

class ApplicationOnServer : public Generation, public testing::WithParamInterface<Server> {};

ON_EACH_SERVER(ApplicationOnServer);

// Read from its script, for its own DBMS or another, each takes the rows that its application
// writes, with the values that its defaults and its numbering give them.
TEST_P(ApplicationOnServer, TakesTheRowsOfItsApplication) {
  for (const Application& application : kApplications) {
    SCOPED_TRACE(application.file);
    const auto model = ReadFixture(application.def_file, application.file);
    EXPECT_TRUE(TakesTheRows(*model, application, GetParam()));
  }
}

class ApplicationCatalogueOnServer : public testing::TestWithParam<Server>,
                                     protected CatalogueFixture {
 protected:
  ApplicationCatalogueOnServer() : CatalogueFixture(GetParam()) {}
};
ON_EACH_SERVER(ApplicationCatalogueOnServer);

// Live, with the table type "View" ticked, the schema comes in as from its script, and makes the
// same database again on every server.
TEST_P(ApplicationCatalogueOnServer, ReadsTheSchemaAsItsScriptDoes) {
  const Application& application = kApplications[GetParam() == Server::kPostgres  ? 0
                                                 : GetParam() == Server::kMariaDb ? 1
                                                                                  : 2];
  // SQLite lists its own table, which only it may make.
  ASSERT_TRUE(database.Run(StrReplaceAll(
      ReadBytes(SourcePath("tests/fixtures/scripts/" + std::string(application.file))),
      "CREATE TABLE sqlite_sequence(name,seq);\n", "")));
  ASSERT_TRUE(OdbcConnect(conn, database.Login()));
  with_views = true;
  const auto own = [this](const RevCatEntry& entry) {
    return entry.qualifier.empty() || entry.qualifier == database.name;
  };
  Read(DefinitionFileOf(GetParam()), own);

  struct Expected {
    std::vector<std::string> types;  // "table.column type"
    std::vector<std::string> defaults;
    std::vector<std::string> lines;  // of the Messages window
  };
  const Expected kExpected[] = {
      {{"notes.id integer autoincrement", "notes.title TEXT"},
       {"notes.title = untitled", "notes.stamp = current_timestamp", "notes.rank = -1"},
       {}},
      {{"accounts.id bigserial", "payments.id serial", "regions.id smallserial",
        "payments.state varchar(4)", "accounts.tags varchar[]", "accounts.levels int4[]"},
       {"accounts.levels = {}", "accounts.score = 0", "accounts.created_at = current_timestamp",
        "payments.state = open", "payments.payment_status = 1", "payments.amount = 0.00",
        "payments.note = it's new"},
       {"View 'account_levels'",
        "\tIndex 'index_payments_on_lower_note' is left out: it indexes an expression"}},
      {{"users.id bigint auto_increment", "posts.id int auto_increment",
        "labels.id int2 UNSIGNED auto_increment"},
       {"posts.title = ''", "posts.status = draft", "users.host = %", "users.karma = 0",
        "users.signed_up = current_timestamp"},
       {R"(Table 'users': "reply-to" has the name "reply_to" and the code "reply_to", which the )"
        "naming conventions take"}},
  };
  const Expected& expected = kExpected[static_cast<int>(GetParam())];
  for (const std::string& line : expected.types) {
    const size_t blank = line.find(' ');
    EXPECT_EQ(m.Column(line.substr(0, blank)).data_type, line.substr(blank + 1));
  }
  EXPECT_THAT(DefaultsOf(m.model), testing::UnorderedElementsAreArray(expected.defaults));
  EXPECT_THAT(messages.Lines(), IsSupersetOf(expected.lines));
  // Only the key of a partial index, none of the columns that it carries.
  std::vector<std::string> indexes;
  for (const DictIndex* index : ModelListOfClass<DictIndex>(m.model)) {
    indexes.push_back(IndexLine(*index));
  }
  if (GetParam() == Server::kPostgres) {
    EXPECT_THAT(indexes, Contains("payments.index_payments_on_account(account_id)"));
    EXPECT_EQ(m.Column("payments.state").domain->checks.values, "open\r\npaid\r\nvoid");
    ASSERT_EQ(ViewsOf(m.model).size(), 2u);
    // The conditions of partial indexes and the columns that an index carries, as from the
    // script, by the columns' codes.
    std::vector<std::string> conditions;
    for (const DictIndex* index : ModelListOfClass<DictIndex>(m.model)) {
      if (!index->options.empty()) conditions.push_back(index->Code() + ' ' + index->options);
    }
    EXPECT_THAT(conditions,
                testing::UnorderedElementsAre(
                    "index_accounts_on_refresh_tok2 WHERE (refresh_token_of_the_resource_ IS NOT "
                    "NULL)",
                    "index_payments_open WHERE (payment_status <> 1)",
                    "index_payments_unpaid WHERE (state <> 'paid')",
                    "index_payments_on_account INCLUDE (amount)"));
  }
  if (GetParam() == Server::kMariaDb) {
    EXPECT_TRUE(m.Column("users.signed_up").mandatory);
    EXPECT_EQ(PrefixesOf(m.model), std::vector<std::string>{"posts_title_prefix.title(50)"});
  }

  for (const Server target : {Server::kSqlite, Server::kPostgres, Server::kMariaDb}) {
    SCOPED_TRACE(DefinitionFileOf(target));
    const auto again = DictNewPdmModel();
    ReadInto(*again, DefinitionFileOf(GetParam()), own);
    EXPECT_TRUE(TakesTheRows(*again, application, target));
  }
}

// Live, a designer's domains, comments, rules and enumerations come in as from the script, and the
// model makes the same database again with its rows.
TEST_P(ApplicationCatalogueOnServer, KeepsTheDomainsCommentsRulesAndValuesOfItsScript) {
  if (GetParam() == Server::kSqlite) GTEST_SKIP() << "the schemas are of PostgreSQL and MariaDB";
  const bool pg = GetParam() == Server::kPostgres;
  const Application& application = kApplications[pg ? 3 : 4];
  ASSERT_TRUE(database.Run(
      ReadBytes(SourcePath("tests/fixtures/scripts/" + std::string(application.file)))));
  ASSERT_TRUE(OdbcConnect(conn, database.Login()));
  with_views = true;
  const auto own = [this](const RevCatEntry& entry) {
    return entry.qualifier.empty() || entry.qualifier == database.name;
  };
  Read(DefinitionFileOf(GetParam()), own);
  const auto script = ReadFixture(application.def_file, application.file);
  EXPECT_THAT(LabelsOf(m.model), testing::UnorderedElementsAreArray(LabelsOf(*script)));
  EXPECT_THAT(RulesOf(m.model), testing::UnorderedElementsAreArray(RulesOf(*script)));
  EXPECT_THAT(DefaultsOf(m.model), testing::UnorderedElementsAreArray(DefaultsOf(*script)));
  // The same columns have checks; the server writes them in its own way.
  const auto checked = [](const ModelRecord& model) {
    std::vector<std::string> columns;
    for (const std::string& line : ChecksOf(model))
      columns.push_back(line.substr(0, line.find(':')));
    return columns;
  };
  EXPECT_THAT(checked(m.model), testing::UnorderedElementsAreArray(checked(*script)));
  EXPECT_THAT(ChecksOf(m.model), Contains(pg ? "room.room_no: room_no >= 1 AND room_no <= 999"
                                             : "order_line.quantity: quantity between 1 and 999"));
  if (pg) {
    ASSERT_TRUE(m.Column("staff.salary").domain);
    EXPECT_EQ(m.Column("staff.salary").domain->data_type, "numeric(12,2)");
    EXPECT_EQ(m.Column("staff.salary").data_type, "numeric(12,2)");
    EXPECT_TRUE(m.Column("staff.salary").mandatory);
    // The domain's check is the domain's and its column's.
    EXPECT_EQ(m.Column("staff.salary").domain->checks.server_rule, "%COLUMN% >= 0");
    EXPECT_EQ(m.Column("staff.salary").checks.server_rule, "%COLUMN% >= 0");
    EXPECT_EQ(m.Column("staff.salary").domain->checks.default_value, "0");
  } else {
    // An enumeration keeps its type, as from the script, where the type can hold it.
    EXPECT_EQ(m.Column("customer.tier").data_type, "enum('basic','silver','gold')");
    EXPECT_EQ(m.Column("orders.status").checks.values, "new\r\npaid\r\nshipped\r\ncancelled");
    // The table's own collation, which a new one would not take from the database.
    EXPECT_EQ(m.Table("customer").options,
              "engine = InnoDB\r\ndefault character set utf8mb4\r\ncollate utf8mb4_unicode_ci");
  }
  // What the model has no place for is told: the names of checks that the server would not give
  // them again, a column's own collation, the value that an update gives and a deferred check.
  const std::vector<std::string> told =
      pg ? std::vector<std::string>{"\tThe name appointment_window of the check "
                                    "(date_part('hour', starts_at) >= 7) of Table 'appointment' "
                                    "is left out: the model keeps no names of checks",
                                    "\tThe deferred check of Reference 'appointment_room_fkey' is "
                                    "left out: the model checks its references at once"}
         : std::vector<std::string>{
               "\tThe collation ascii_general_ci of Column 'email' is left out: the model keeps "
               "no collation of a column",
               "\tThe value current_timestamp() that an update gives Column 'updated_at' is left "
               "out: the model keeps no value that an update gives",
               "\tThe data type set('newsletter','sms','partner') of Column 'flags' is longer than "
               "30 characters and has been replaced by VARCHAR(22)",
               "\tThe data type enum('new','paid','shipped','cancelled') of Column 'status' is "
               "longer than 30 characters and has been replaced by VARCHAR(9)",
               "\tThe name customer_credit of the check (credit >= 0) of Table 'customer' is left "
               "out: the model keeps no names of checks",
               "\tThe name order_line_quantity of the check (quantity between 1 and 999) of Table "
               "'order_line' is left out: the model keeps no names of checks"};
  EXPECT_THAT(messages.Lines(), IsSupersetOf(told));
  for (const std::string& line : messages.Lines()) {
    EXPECT_EQ(line.find("_check of"), line.npos) << line;  // PostgreSQL's own names
    EXPECT_EQ(line.find("full_name"), line.npos) << line;  // in its table's collation
  }
  const auto again = DictNewPdmModel();
  ReadInto(*again, DefinitionFileOf(GetParam()), own);
  EXPECT_TRUE(TakesTheRows(*again, application, GetParam()));
}

// A rule that the model's references cannot hold restricts, and the Messages window names it, from
// the script as live.
TEST_P(ApplicationCatalogueOnServer, NamesTheRulesOfReferencesThatTheModelHasNoPlaceFor) {
  if (GetParam() == Server::kSqlite) GTEST_SKIP() << "SQLite's driver gives no rules";
  const bool pg = GetParam() == Server::kPostgres;
  const std::string script =
      std::string(
          "create table parent (id int primary key);\n"
          "create table child (id int primary key, a int references parent (id) on update "
          "set null") +
      (pg ? " on delete set default" : "") +
      ",\n  b int references parent (id) on update cascade on delete set null);\n";
  ASSERT_TRUE(database.Run(script));
  ASSERT_TRUE(OdbcConnect(conn, database.Login()));
  const auto own = [this](const RevCatEntry& entry) {
    return entry.qualifier.empty() || entry.qualifier == database.name;
  };
  Read(DefinitionFileOf(GetParam()), own);
  const auto read = ReadScript(DefinitionFileOf(GetParam()), script);
  const std::vector<std::string> rules = {"child -> parent update restrict delete restrict",
                                          "child -> parent update cascade delete set null"};
  EXPECT_THAT(RulesOf(m.model), testing::UnorderedElementsAreArray(rules));
  EXPECT_THAT(RulesOf(*read), testing::UnorderedElementsAreArray(rules));
  std::vector<std::string> told = {R"(Clauses "on update set null" not read: 1)"};
  if (pg) told.push_back(R"(Clauses "on delete set default" not read: 1)");
  for (const char* rule : {"on update set null", "on delete set default"}) {
    if (!pg && std::string_view(rule) == "on delete set default") continue;
    told.push_back(std::string("\tThe rule ") + rule + " of Reference '" +
                   ReferencesOf(m.model)[0]->Name() +
                   "' is left out: the reference restricts in its place");
  }
  EXPECT_THAT(messages.Lines(), IsSupersetOf(told));
}

// Live, a check on a column whose name is a reserved word keeps the quotes that its code needs, as
// the check read from the script does, so that the script made of the model runs.
TEST_P(ApplicationCatalogueOnServer, KeepsTheQuotesOfAReservedNameInACheck) {
  if (GetParam() == Server::kSqlite) GTEST_SKIP() << "SQLite's driver gives no checks";
  const std::string quote = GetParam() == Server::kPostgres ? "\"" : "`";
  const std::string group = quote + "group" + quote;
  ASSERT_TRUE(database.Run("create table t (id int primary key, " + group + " int check (" + group +
                           " > 0), amount int check (amount > 0));"));
  ASSERT_TRUE(OdbcConnect(conn, database.Login()));
  const auto own = [this](const RevCatEntry& entry) {
    return entry.qualifier.empty() || entry.qualifier == database.name;
  };
  Read(DefinitionFileOf(GetParam()), own);
  EXPECT_THAT(ChecksOf(m.model),
              testing::UnorderedElementsAre("t.group: " + group + " > 0", "t.amount: amount > 0"));
}

// Live, a view of a table whose name is a reserved word, a key whose columns come in another order
// than the table's, a default that is an expression or a string of bits, fractions of a second, the
// width of a bit, an identity and a shared sequence make a script that runs, and the Messages
// window names what the model does not keep.
TEST_P(ApplicationCatalogueOnServer, MakesItsDatabaseAgainFromWhatTheModelKeeps) {
  if (GetParam() == Server::kSqlite) GTEST_SKIP() << "the schemas are of PostgreSQL and MariaDB";
  const bool pg = GetParam() == Server::kPostgres;
  ASSERT_TRUE(database.Run(pg ? R"(create table "Order" (id int primary key,
                placed timestamp default (now() + interval '1 day'), who name default session_user,
                flags bit(4) default B'0101', stamped timestamptz(3),
                no bigint generated by default as identity);
              create sequence shared_ids;
              create table tag (id int primary key default nextval('shared_ids'));
              create table order_tag (order_id int references "Order", tag_id int references tag,
                                      primary key (tag_id, order_id));
              create view open_orders as select o.id from "Order" o
                join order_tag t on t.order_id = o.id where o.id > 0;)"
                              : R"(create table `Order` (id int primary key,
                placed datetime default (current_timestamp() + interval 1 day),
                at datetime(6) default current_timestamp(6), flags bit(4));
              create table tag (id int primary key);
              create table order_tag (order_id int, tag_id int, primary key (tag_id, order_id),
                foreign key (order_id) references `Order` (id), foreign key (tag_id) references tag (id));
              create view open_orders as select o.id from `Order` o
                join order_tag t on t.order_id = o.id where o.id > 0;)"));
  ASSERT_TRUE(OdbcConnect(conn, database.Login()));
  with_views = true;
  Read(DefinitionFileOf(GetParam()), [this](const RevCatEntry& entry) {
    return entry.qualifier.empty() || entry.qualifier == database.name;
  });
  EXPECT_EQ(m.Column("Order.placed").checks.default_value.str(), "");
  EXPECT_THAT(messages.Lines(),
              Contains(testing::HasSubstr("of Column 'placed' is left out: the model keeps a "
                                          "default only as a value, a reserved word or a call")));
  if (pg) {
    EXPECT_EQ(m.Column("Order.who").checks.default_value.str(), "SESSION_USER");
    // The bits would come back as a number, which no bit string takes.
    EXPECT_EQ(m.Column("Order.flags").checks.default_value.str(), "");
    EXPECT_EQ(m.Column("Order.stamped").data_type, "timestamp(3) with time zone");
    // Each is numbered by its type alone.
    EXPECT_THAT(messages.Lines(),
                IsSupersetOf({"\tThe identity of Column 'no' is left out: the model numbers the "
                              "column by its type, bigserial",
                              "\tThe sequence shared_ids of Column 'id' is left out: the model "
                              "numbers the column by its type, serial"}));
  } else {
    EXPECT_EQ(m.Column("Order.at").data_type, "datetime(6)");
    EXPECT_EQ(m.Column("Order.flags").data_type, "bit(4)");
  }
  const TestDatabase again(GetParam());
  EXPECT_TRUE(again.Run(OwnCreationScript(m.model)));
  EXPECT_EQ(again.Query("select count(*) from open_orders"), std::vector<std::string>{"0"});
}

// What a server's own catalogue adds is asked once for all the tables to read, with their names:
// a table whose name takes quotes, a comma or a backslash gets it, read alone or with others.
TEST_P(ApplicationCatalogueOnServer, AddsWhatItsOwnCatalogueSaysOfATableReadAloneOrWithOthers) {
  if (GetParam() == Server::kSqlite) GTEST_SKIP() << "SqliteCatalogue reads a choice of its tables";
  const bool pg = GetParam() == Server::kPostgres;
  const std::string name = R"(we"i,rd\x)";
  ASSERT_TRUE(database.Run(
      pg ? R"(create table "we""i,rd\x" (id int generated always as identity, b text not null, c text);
              create index "odd ix" on "we""i,rd\x" (b) include (c) where c is not null;
              create domain code as text collate "POSIX";
              create table plain (id int generated by default as identity, v text collate "C",
                                  w code);
              create index plain_part on plain (v) where id > 3;)"
         : R"(create table `we"i,rd\x` (id int auto_increment primary key,
                                      b varchar(100) not null, key k (b(10)));
              create table plain (id int auto_increment primary key,
                                  v text collate utf8mb4_bin, key kv (v(20)),
                                  flag tinyint(1) not null default 1);)"));
  ASSERT_TRUE(OdbcConnect(conn, database.Login()));
  const std::vector<std::string> odd =
      pg ? std::vector<std::string>{"we_i_rd_x(id serial!, b text!, c text)", "we_i_rd_x.odd_ix(b)",
                                    "odd_ix INCLUDE (c) WHERE (c IS NOT NULL)"}
         : std::vector<std::string>{"we_i_rd_x(id int auto_increment! pk, b VARCHAR(100)!)",
                                    "we_i_rd_x.we_i_rd_x_PK(id) unique", "we_i_rd_x.k(b)",
                                    "k.b(10)"};
  const std::vector<std::string> plain =
      pg ? std::vector<std::string>{"plain(id serial!, v text, w text)", "plain.plain_part(v)",
                                    "plain_part WHERE (id > 3)"}
         // A tinyint(1), which the model takes for a boolean, keeps its width.
         : std::vector<std::string>{"plain(id int auto_increment! pk, v TEXT, flag tinyint(1)!)",
                                    "plain.plain_PK(id) unique", "plain.kv(v)", "kv.v(20)"};
  for (const bool alone : {true, false}) {
    SCOPED_TRACE(alone ? "alone" : "with another");
    const auto model = DictNewPdmModel();
    ReadInto(*model, DefinitionFileOf(GetParam()), [&](const RevCatEntry& entry) {
      const bool own = entry.qualifier.empty() || entry.qualifier == database.name;
      return own && (!alone || entry.name == name);
    });
    std::vector<std::string> lines = OutlineOf(*model);
    for (const DictIndex* index : ModelListOfClass<DictIndex>(*model)) {
      if (!index->options.empty()) lines.push_back(index->Code() + ' ' + index->options);
    }
    std::ranges::copy(PrefixesOf(*model), std::back_inserter(lines));
    std::vector<std::string> expected = odd;
    if (!alone) expected.insert(expected.end(), plain.begin(), plain.end());
    EXPECT_THAT(lines, testing::UnorderedElementsAreArray(expected));
  }
  // The model keeps no collation of a column or a domain, and says so.
  EXPECT_THAT(messages.Lines(),
              Contains(std::string("\tThe collation ") + (pg ? "C" : "utf8mb4_bin") +
                       " of Column 'v' is left out: the model keeps no collation of a column"));
  if (pg) {
    EXPECT_THAT(messages.Lines(), Contains("\tThe collation POSIX of Domain 'code' is left out: "
                                           "the model keeps no collation of a domain"));
  }
}

// Live, a check that holds only for new rows or for its own table, the columns that an index
// carries, the comment of a view and a type too long for the model make a script that runs on
// their server, and the Messages window names what the model does not keep: those clauses, the
// options of a view, a generated column's expression, an invisible column, an index's method,
// exclusion, operator classes, nulls and deferred check, partitions, inheritance and schemas.
TEST_P(ApplicationCatalogueOnServer, MakesItsDatabaseAgainWithTheClausesThatItCannotKeep) {
  if (GetParam() == Server::kSqlite) GTEST_SKIP() << "the schemas are of PostgreSQL and MariaDB";
  const bool pg = GetParam() == Server::kPostgres;
  ASSERT_TRUE(database.Run(pg ? R"(create table document (doc_id int primary key, amount numeric,
                constraint document_amount check (amount >= 0) no inherit);
              create table audit (id int primary key, score float8, who text);
              insert into audit values (1, -1, 'x');
              alter table audit add constraint audit_score check (score >= 0) not valid;
              create index audit_who on audit (id) include (who, score) where who is not null;
              create view open_doc as select doc_id from document where amount > 0;
              comment on view open_doc is 'Documents still open';
              create view low_score with (security_barrier) as select id from audit;
              create table line (qty int, price numeric, code text,
                total numeric generated always as (qty * price) stored,
                lower_code text generated always as (lower(code)) stored);
              create table booking (room int, during tstzrange, tags text[],
                exclude using gist (during with &&));
              create index booking_tags on booking using gin (tags);
              create index booking_room on booking (room int4_ops);
              create index booking_code on line (code text_pattern_ops);
              create table plog (id int, at date) partition by range (at);
              create table plog_2026 partition of plog for values from ('2026-01-01')
                to ('2027-01-01');
              create table doc2 (extra int) inherits (document);
              create table pair (a int, b int,
                constraint pair_uq unique nulls not distinct (a, b) deferrable);
              create schema billing;
              create table billing.bill (id int primary key);)"
                              : R"(create table coupon (code char(12) primary key,
                credit decimal(10,2) unsigned zerofill not null,
                percent tinyint(3) unsigned zerofill not null,
                gross decimal(12,2) as (credit * 2) virtual, secret int invisible)
                row_format = compact;
              create table price (id int primary key) with system versioning;)"));
  ASSERT_TRUE(OdbcConnect(conn, database.Login()));
  with_views = true;
  Read(DefinitionFileOf(GetParam()), [this](const RevCatEntry& entry) {
    return entry.qualifier.empty() || entry.qualifier == database.name;
  });
  if (pg) {
    EXPECT_THAT(ChecksOf(m.model), testing::UnorderedElementsAre("document.amount: amount >= 0",
                                                                 "audit.score: score >= 0"));
    std::vector<std::string> options;
    for (const DictIndex* index : ModelListOfClass<DictIndex>(m.model)) {
      if (!index->options.empty()) options.push_back(index->Code() + ' ' + index->options);
    }
    EXPECT_THAT(options,
                testing::ElementsAre("audit_who INCLUDE (who, score) WHERE (who IS NOT NULL)"));
    std::vector<std::string> labels;
    for (const DictView* view : ViewsOf(m.model))
      labels.push_back(view->Code() + ": " + view->label);
    EXPECT_THAT(labels,
                testing::UnorderedElementsAre("open_doc: Documents still open", "low_score: "));
    EXPECT_THAT(messages.Lines(),
                IsSupersetOf({"\tThe clause no inherit of the check (amount >= 0) of Table "
                              "'document' is left out: the model's check holds for every row of "
                              "its table",
                              "\tThe clause not valid of the check (score >= 0) of Table 'audit' "
                              "is left out: the model's check holds for every row of its table",
                              "\tThe options security_barrier=true of View 'low_score' are left "
                              "out: the model keeps no options of a view",
                              "\tThe expression lower(code) that gives Column 'lower_code' its "
                              "values is left out: the model keeps a column that rows give their "
                              "values to"}));
    EXPECT_EQ(m.Column("line.lower_code").checks.default_value.str(), "");
    EXPECT_THAT(
        messages.Lines(),
        IsSupersetOf({"\tIndex 'booking_during_excl' is kept without the method gist and "
                      "its exclusion: the model's index has no place for them",
                      "\tIndex 'booking_tags' is kept without the method gin: the model's "
                      "index has no place for them",
                      "\tIndex 'booking_code' is kept without its operator classes: the "
                      "model's index has no place for them",
                      "\tIndex 'pair_uq' is kept without nulls not distinct and its "
                      "deferred check: the model's index has no place for them",
                      "\tThe schema billing of Table 'bill' is left out: the model keeps no "
                      "schema of a table",
                      "\tThe clause partition by RANGE (at) of Table 'plog' is left out: "
                      "the model keeps each table with rows of its own",
                      "\tThe clause partition of plog of Table 'plog_2026' is left out: "
                      "the model keeps each table with rows of its own",
                      "\tThe clause inherits document of Table 'doc2' is left out: the "
                      "model keeps each table with rows of its own"}));
    for (const std::string& line : messages.Lines()) {
      EXPECT_EQ(line.find("booking_room' is kept"), line.npos) << line;  // its type's own class
    }
  } else {
    EXPECT_EQ(m.Column("coupon.credit").data_type, "DECIMAL(10,2) UNSIGNED");
    EXPECT_EQ(m.Column("coupon.percent").data_type, "TINYINT UNSIGNED ZEROFILL");
    // The table's options that a script gives are read from the catalogue too, in the same form.
    EXPECT_THAT(m.Table("coupon").options, testing::EndsWith("\r\nrow_format = compact"));
    EXPECT_THAT(m.Table("price").options, testing::EndsWith("\r\nwith\r\nsystem\r\nversioning"));
    EXPECT_THAT(messages.Lines(),
                IsSupersetOf({"\tThe data type DECIMAL(10,2) UNSIGNED ZEROFILL of Column 'credit' "
                              "is longer than 30 characters and has been replaced by "
                              "DECIMAL(10,2) UNSIGNED",
                              "\tThe expression `credit` * 2 that gives Column 'gross' its values "
                              "is left out: the model keeps a column that rows give their values "
                              "to",
                              "\tThe invisibility of Column 'secret' is left out: the model keeps "
                              "every column visible"}));
  }
  const TestDatabase again(GetParam());
  EXPECT_TRUE(again.Run(OwnCreationScript(m.model)));
}

}  // namespace
