/*
 * Gives a test a database of its own on SQLite, PostgreSQL or MariaDB and runs SQL on it through
 * that server's command-line client. The constructor picks an unused name, creates the database on
 * the two servers and adds an ODBC data source; the destructor drops it there again. Scripts,
 * queries and dumps all go through RunCommand, whose input, output and error files have fixed
 * names, so commands must run one after another.
 */
#include "support/servers.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/encoding.h"
#include "support/files.h"

namespace {

struct ServerTraits {
  const char* name;
  const char* definition_file;
  const char* driver;
};

// The rows must stand in the order of Server's enumerators, whose value is the index.
const ServerTraits& TraitsOf(Server server) {
  static constexpr ServerTraits kTraits[] = {{"Sqlite", "SQLITE.DEF", "SQLite3"},
                                             {"Postgres", "POSTGRES.DEF", "PostgreSQL Unicode"},
                                             {"MariaDb", "MARIADB.DEF", "MariaDB Unicode"}};
  return kTraits[static_cast<int>(server)];
}

// A file of SQLite's lies in the scratch directory of the process. The servers outlive processes,
// whose ids come round again, so their databases are numbered in a file of their own directory,
// which starts afresh with them.
std::string NewDatabaseName(Server server) {
  static int count = 0;
  // The process id keeps parallel processes apart, the count the databases within one.
  if (server == Server::kSqlite) return fmt::format("db{}_{}", getpid(), ++count);
  const int file = open(KELVA_SERVERS "/databases", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  char text[16] = {};
  // The lock is held from the read until the file is closed, so two processes cannot take the same
  // number.
  if (file < 0 || flock(file, LOCK_EX) != 0 || read(file, text, sizeof text - 1) < 0) {
    std::fputs("No servers: run the test through ctest, with OnServer in its name.\n", stderr);
    std::_Exit(EXIT_FAILURE);
  }
  // A new file reads as empty, which atoi takes for 0, so the first name is db1; "41" leads to
  // db42. Numbers never get shorter, so the write covers the old digits.
  const std::string number = std::to_string(std::atoi(text) + 1);
  const bool written = pwrite(file, number.data(), number.size(), 0) == std::ssize(number);
  close(file);
  if (!written) std::abort();
  return "db" + number;
}

std::string NativeScratchPath(std::string_view name) { return PathToNative(ScratchPath(name)); }

struct Outcome {
  bool succeeded;
  std::string output, errors;
};

// The input is written as given. The output is converted from UTF-8, while the errors stay as the
// client wrote them.
Outcome RunCommand(std::string_view command, std::string_view input) {
  WriteScratch("../client.in", input);
  const std::string line =
      fmt::format("{0} <'{1}.in' >'{1}.out' 2>'{1}.err'", command, NativeScratchPath("../client"));
  const bool succeeded = std::system(line.c_str()) == 0;
  return {succeeded, TextFromUtf8(ReadBytes(ScratchPath("../client.out"))),
          ReadBytes(ScratchPath("../client.err"))};
}

}  // namespace

void PrintTo(Server server, std::ostream* out) { *out << TraitsOf(server).name; }

std::string DefinitionFileOf(Server server) { return TraitsOf(server).definition_file; }

TestDatabase::TestDatabase(Server server)
    : server(server), name(NewDatabaseName(server)), driver(TraitsOf(server).driver) {
  if (server != Server::kSqlite) {
    std::string postgres_port, mariadb_port;
    if (!(std::ifstream(KELVA_SERVERS "/access") >> postgres_port >> mariadb_port >> password)) {
      std::fputs("No servers: run the test through ctest, with OnServer in its name.\n", stderr);
      std::_Exit(EXIT_FAILURE);
    }
    user = "kelva";
    port_ = server == Server::kPostgres ? postgres_port : mariadb_port;
    // The clients take the password from these variables, which keeps it off their command lines.
    setenv("PGPASSWORD", password.c_str(), /*overwrite=*/1);
    setenv("MYSQL_PWD", password.c_str(), /*overwrite=*/1);
    // The new database cannot be connected to yet, so the client enters one that the server has
    // from the start. SQLite needs no such step, as sqlite3 creates the file itself.
    const Outcome made =
        RunCommand(ClientCommand(server == Server::kPostgres ? "postgres" : "mysql"),
                   "create database " + name);
    EXPECT_TRUE(made.succeeded) << made.errors;
  }
  // Comes last because it writes out the port, user and password set above.
  AddDataSource();
}

// None is left behind to fill the servers and slow down the tests that follow, even where the test
// has left a connection open.
TestDatabase::~TestDatabase() {
  // A database cannot be dropped over a connection to itself on PostgreSQL, and "force" ends the
  // others. On MariaDB a lock still held would block the drop, so the wait is limited to one
  // second.
  if (server == Server::kPostgres) {
    RunCommand(ClientCommand("postgres"), fmt::format("drop database {} with (force)", name));
  } else if (server == Server::kMariaDb) {
    RunCommand(ClientCommand("mysql"), "set lock_wait_timeout = 1; drop database " + name);
  }
}

void TestDatabase::AddDataSource() const {
  const std::string file = NativeScratchPath("../odbc.ini");
  setenv("ODBCINI", file.c_str(), /*overwrite=*/1);
  std::ofstream out(file, std::ios::app);
  // An earlier test may have edited the file and left its last line without an end.
  out << fmt::format("\n[{}]\nDriver={}\n", name, driver);
  if (server == Server::kSqlite) {
    out << fmt::format("Database={}\n", File());
  } else {
    // The two drivers name the host key differently. For PostgreSQL the first placeholder fills
    // two lines, CommLog and Servername.
    out << fmt::format("{}=127.0.0.1\nPort={}\nDatabase={}\nUID={}\nPWD={}\n",
                       server == Server::kPostgres ? "CommLog=0\nServername" : "Server", port_,
                       name, user, password);
  }
}

std::string TestDatabase::File() const { return NativeScratchPath("../" + name); }

std::string TestDatabase::AccessArguments(Encoding encoding) const {
  // The encoding is not used here; for psql, ClientCommand sets it through PGCLIENTENCODING.
  if (server == Server::kPostgres) return fmt::format("-h 127.0.0.1 -p {} -U {}", port_, user);
  // --no-defaults has to be the first option. MariaDB's latin1 is in fact Windows-1252.
  return fmt::format("--no-defaults -h 127.0.0.1 -P {} -u {} --default-character-set={}", port_,
                     user, encoding == Encoding::kUtf8 ? "utf8mb4" : "latin1");
}

std::string TestDatabase::ClientCommand(std::string_view database, Encoding encoding) const {
  if (server == Server::kSqlite) {
    return fmt::format(
        "sqlite3 -bail -cmd 'pragma foreign_keys=on' -cmd 'pragma synchronous=off' '{}'",
        NativeScratchPath(fmt::format("../{}", database)));
  }
  if (server == Server::kPostgres) {
    return fmt::format("PGCLIENTENCODING={} psql {} -XqAt -v ON_ERROR_STOP=1 {}",
                       encoding == Encoding::kUtf8 ? "UTF8" : "WIN1252", AccessArguments(),
                       database);
  }
  return fmt::format("mariadb {} --batch --raw --skip-column-names {}", AccessArguments(encoding),
                     database);
}

testing::AssertionResult TestDatabase::Run(std::string_view script) const {
  return RunFile(WriteScratch("../script.sql", TextToUtf8(script)));
}

testing::AssertionResult TestDatabase::RunFile(std::string_view path) const {
  return RunFileIn(path, Encoding::kUtf8);
}

testing::AssertionResult TestDatabase::RunFileAsUsageSays(std::string_view path) const {
  return RunFileIn(path, server == Server::kSqlite ? Encoding::kUtf8 : Encoding::kWindows1252);
}

testing::AssertionResult TestDatabase::RunFileIn(std::string_view path, Encoding encoding) const {
  if (access(PathToNative(path).c_str(), R_OK) != 0) {
    return testing::AssertionFailure() << "no file " << path;
  }
  const std::string bytes = ReadBytes(path);
  // On a UTF-8 connection, bytes that are not valid UTF-8 are converted first. With Windows-1252
  // they go out untouched, and the conversion is left to the server.
  const bool as_it_is = encoding == Encoding::kWindows1252 || TextIsValidUtf8(bytes);
  const Outcome outcome =
      RunCommand(ClientCommand(name, encoding), as_it_is ? bytes : TextToUtf8(bytes));
  if (outcome.succeeded) return testing::AssertionSuccess();
  return testing::AssertionFailure() << outcome.errors;
}

std::vector<std::string> TestDatabase::Query(std::string_view sql) const {
  const Outcome outcome = RunCommand(ClientCommand(name), TextToUtf8(sql));
  EXPECT_TRUE(outcome.succeeded) << sql << "\n" << outcome.errors;
  std::vector<std::string> rows;
  std::istringstream lines(outcome.output);
  for (std::string row; std::getline(lines, row);) {
    if (server == Server::kMariaDb) {
      // Brings MariaDB's rows into the form of the others: values parted by tabs become "1||x" for
      // 1, NULL and x. The added tab makes an empty last value count, and the bar after the last
      // value is taken off below.
      std::istringstream values(row + '\t');
      row.clear();
      for (std::string value; std::getline(values, value, '\t');) {
        row += (value == "NULL" ? "" : value) + '|';
      }
      row.pop_back();
    }
    rows.push_back(row);
  }
  return rows;
}

std::string TestDatabase::Dump() const {
  const char* tool = server == Server::kPostgres ? "pg_dump" : "mariadb-dump";
  // Both options leave out the rows, so the dump holds the schema alone, as .schema does for
  // SQLite.
  const char* no_data = server == Server::kPostgres ? "-s" : "-d";
  const Outcome outcome =
      server == Server::kSqlite
          ? RunCommand(ClientCommand(name), ".schema")
          : RunCommand(fmt::format("{} {} {} {}", tool, AccessArguments(), no_data, name), "");
  EXPECT_TRUE(outcome.succeeded) << outcome.errors;
  return outcome.output;
}
