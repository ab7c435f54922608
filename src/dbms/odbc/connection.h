// The ODBC environment and the connections to data sources. Records that log in alike share one
// connection, and with it their transaction.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbms/def/dbms_traits.h"

struct OdbcDataSource {
  std::string name;
  std::string driver;
};

// An empty user or password leaves the data source's own in force.
struct OdbcLogin {
  OdbcDataSource source;
  std::string user;
  std::string password;
};

// What the driver tells about a connection.
struct OdbcServerInfo {
  std::string owner;  // whose objects the catalogue is asked for; at first the user
  std::string dbms_name;
  std::string dbms_version;
  std::string server_name;
  std::string database_name;
};

struct OdbcError {
  int native = 0;
  std::string text;  // empty when there is none
  std::string state;
};

struct OdbcPoolEntry;

// Dropping the record disconnects it.
struct OdbcConn : OdbcServerInfo {
  OdbcLogin login;
  OdbcError error;  // of the last operation that failed
  std::shared_ptr<OdbcPoolEntry> link;
};

// The environment also starts by itself at its first use. Shutting down ends every connection.
[[nodiscard]] bool OdbcStartup();
void OdbcShutdown();

// A record that is connected otherwise is disconnected first. A failure is saved in the record.
[[nodiscard]] bool OdbcConnect(OdbcConn& conn, const OdbcLogin& login);
void OdbcDisconnect(OdbcConn& conn);
bool OdbcIsConnected(const OdbcConn& conn);
// Also false once the driver has noticed that the server is gone.
bool OdbcIsAlive(const OdbcConn& conn);

// The name in the letter case in which the data source keeps its identifiers.
std::string OdbcApplyIdentifierCase(const OdbcConn& conn, std::string_view name);

// The character that stands around a quoted identifier, a blank when the data source has none.
char OdbcIdentifierQuote(const OdbcConn& conn);
// Whether a quoted identifier keeps its letter case, so that "a" and "A" are two names.
bool OdbcQuotedNamesAreCaseSensitive(const OdbcConn& conn);
// The name between quote characters, each one inside doubled; as it stands for a blank quote.
std::string OdbcQuoteName(char quote, std::string_view name);

// The traits of the DBMS that the driver names.
const DbmsTraits& OdbcTraitsOf(const OdbcConn& conn);

// Whether a rollback takes back the creation, change and drop of tables as well, which otherwise
// commit at once.
bool OdbcRollsBackDefinitions(const OdbcConn& conn);

// Outside its scope every statement is committed by itself. What is not committed when it ends is
// rolled back. On a data source without transactions it does nothing.
class OdbcTransaction {
 public:
  explicit OdbcTransaction(OdbcConn& conn);
  OdbcTransaction(const OdbcTransaction&) = delete;
  ~OdbcTransaction();

  // A failure is saved in the record.
  [[nodiscard]] bool Commit();

 private:
  OdbcConn& conn_;
  bool active_;
};

std::vector<OdbcDataSource> OdbcDataSources();
// Takes a user or password that is empty from the data source's settings.
OdbcLogin OdbcCompleteLogin(OdbcLogin login);
// "Name (driver)", and back. The driver may hold parentheses of its own.
std::string OdbcDataSourceText(const OdbcDataSource& source);
std::optional<OdbcDataSource> OdbcSplitDataSourceText(std::string_view text);
// The data source that a user typed: its name alone, or "Name (driver)" as the lists show it.
std::optional<OdbcDataSource> OdbcFindDataSource(std::string_view text,
                                                 const std::vector<OdbcDataSource>& sources);
