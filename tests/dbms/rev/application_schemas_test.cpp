// The schemas of applications as their servers' tools dump them: every index, default, key and type
// comes in, and the model makes the same database again on every server.
#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/sql/names.h"
#include "dbms/gen/generation.h"
#include "dbms/rev/script_reading.h"
#include "pdm/dbms/change_dbms.h"
#include "pdm/query/sql/query_text.h"

namespace {

using testing::Contains;
using testing::IsSupersetOf;

std::unique_ptr<ModelRecord> ReadFixture(std::string_view def_file, std::string_view file) {
  return ReadScript(def_file, ReadBytes(SourcePath("tests/fixtures/scripts/" + std::string(file))));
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
      "insert into payments (account_id) values (2)"},
     {"select count(*) from accounts where id = 2 and score = 0", "1",
      "select count(*) from payments where id = 1 and payment_status = 1 and note = 'it''s new'",
      "1"}},
    {"app_mariadb_dump.sql",
     "MARIADB.DEF",
     {"insert into users (username) values ('a')", "insert into users (username) values ('b')",
      "insert into posts (author_id, slug) values (2, 's')"},
     {"select count(*) from users where id = 2 and host = '%' and karma = 0", "1",
      "select count(*) from posts where id = 1 and title = '' and status = 'draft'", "1"}},
    {"app_sqlite.sql",
     "SQLITE.DEF",
     {"insert into notes (rank) values (5)", "insert into notes (stamp) values (null)",
      "insert into tags (code, note_id) values ('a', 2)"},
     {"select count(*) from notes where id = 2 and title = 'untitled'", "1",
      "select count(*) from notes where id = 1 and rank = 5 and stamp is not null", "1"}},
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

class ApplicationOnServer : public Generation, public testing::WithParamInterface<Server> {};

ON_EACH_SERVER(ApplicationOnServer);

// Read from its script, for its own DBMS or another, each takes the rows that its application
// writes, with the values that its defaults and its numbering give them.
TEST_P(ApplicationOnServer, TakesTheRowsOfItsApplication) {
  const std::string def_file = DefinitionFileOf(GetParam());
  for (const Application& application : kApplications) {
    SCOPED_TRACE(application.file);
    const auto model = ReadFixture(application.def_file, application.file);
    if (def_file != application.def_file) {
      ASSERT_TRUE(PdmConvertToDbms(*model, DbmsDefRead({}, DbmsDefPathOf(def_file)).value()));
    }
    GenOptions& chosen = ModelGenOptions(*model);
    chosen.primary_key = chosen.foreign_key = chosen.default_value = true;
    // A query keeps the words of its own DBMS.
    chosen.create_view = def_file == application.def_file;
    const std::string script = Generate(*model);
    const TestDatabase database(GetParam());
    ASSERT_TRUE(database.RunFile(ScratchPath("crebas.sql"))) << script;
    for (const std::string& row : application.rows) {
      ASSERT_TRUE(database.Run(row + ';')) << script;
    }
    std::vector<std::string> expected = application.counts;
    EXPECT_EQ(ReadLines(application.counts, database), expected) << script;
  }
}

}  // namespace
