#include "dbms/odbc/connection.h"

#include <odbcinst.h>

#include "dbms/odbc/driver.h"
#include "foundation/text.h"
#include "platform/encoding.h"

struct OdbcPoolEntry {
  ~OdbcPoolEntry() { Close(); }

  void Close() {
    if (!handle) return;
    SQLDisconnect(handle);
    SQLFreeConnect(std::exchange(handle, nullptr));
  }

  SQLHDBC handle = nullptr;
  OdbcLogin login;
  OdbcServerInfo info;
};

namespace {

SQLHENV g_environment = nullptr;
std::vector<std::weak_ptr<OdbcPoolEntry>> g_pool;

// For the names and messages that the driver manager writes.
struct OutText {
  static constexpr SQLSMALLINT kSize = 2048;

  std::string Text() const { return TextFromOutside(reinterpret_cast<const char*>(bytes)); }

  SQLCHAR bytes[kSize + 1] = {};
  SQLSMALLINT length = 0;
};

// Every record that the driver left on the handle, the first one's state and number.
OdbcError PendingError(SQLHDBC connection, SQLHSTMT statement) {
  const SQLSMALLINT type = statement ? SQL_HANDLE_STMT : SQL_HANDLE_DBC;
  SQLHANDLE handle = statement ? statement : connection;
  OdbcError error;
  for (SQLSMALLINT record = 1;; ++record) {
    OutText state, text;
    SQLINTEGER native = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, record, state.bytes, &native, text.bytes,
                                     text.kSize, &text.length))) {
      break;
    }
    if (record == 1) error = {native, "", state.Text()};
    const std::string line = StrTrim(text.Text());
    if (!line.empty()) error.text += (error.text.empty() ? "" : "\n") + line;
  }
  error.text = TextWithCrLf(error.text);
  return error;
}

std::string InfoText(const OdbcConn& conn, SQLUSMALLINT item) {
  OutText text;
  SQLGetInfo(OdbcHandle(conn), item, text.bytes, text.kSize, &text.length);
  return text.Text();
}

SQLUSMALLINT InfoNumber(const OdbcConn& conn, SQLUSMALLINT item) {
  SQLUINTEGER number = 0;  // some drivers write all 32 bits
  SQLGetInfo(OdbcHandle(conn), item, &number, sizeof(SQLUSMALLINT), nullptr);
  return number;
}

OdbcServerInfo ReadServerInfo(const OdbcConn& conn) {
  const bool has_owners = InfoNumber(conn, SQL_MAX_OWNER_NAME_LEN) > 0;
  return {.owner = has_owners ? OdbcApplyIdentifierCase(conn, InfoText(conn, SQL_USER_NAME)) : "",
          .dbms_name = InfoText(conn, SQL_DBMS_NAME),
          .dbms_version = InfoText(conn, SQL_DBMS_VER),
          .server_name = InfoText(conn, SQL_SERVER_NAME),
          .database_name = InfoText(conn, SQL_DATABASE_NAME)};
}

std::string DataSourceSetting(const OdbcDataSource& source, const char* key) {
  char value[OutText::kSize] = {};
  SQLGetPrivateProfileString(TextToUtf8(source.name).c_str(), key, "", value, sizeof value,
                             "odbc.ini");
  return PathFromNative(value);
}

bool SameLogin(const OdbcLogin& a, const OdbcLogin& b) {
  return StrIEqual(a.source.name, b.source.name) && StrIEqual(a.source.driver, b.source.driver) &&
         a.user == b.user && a.password == b.password;
}

bool IsAlive(const OdbcPoolEntry& entry) {
  SQLULEN dead = SQL_CD_FALSE;
  SQLGetConnectAttr(entry.handle, SQL_ATTR_CONNECTION_DEAD, &dead, SQL_IS_UINTEGER, nullptr);
  return dead != SQL_CD_TRUE;
}

std::shared_ptr<OdbcPoolEntry> FindInPool(const OdbcLogin& login) {
  std::erase_if(g_pool, [](const auto& entry) { return entry.expired(); });
  for (const auto& pooled : g_pool) {
    const auto entry = pooled.lock();
    if (SameLogin(entry->login, login) && IsAlive(*entry)) return entry;
  }
  return nullptr;
}

bool OpenConnection(OdbcConn& conn) {
  SQLHDBC handle = nullptr;
  if (!OdbcStartup() || !SQL_SUCCEEDED(SQLAllocConnect(g_environment, &handle))) return false;
  // Left to itself, PostgreSQL's driver would log in under the name of the system's user.
  const OdbcLogin login = OdbcCompleteLogin(conn.login);
  OdbcText source(login.source.name), user(login.user), password(login.password);
  if (!SQL_SUCCEEDED(SQLConnect(handle, source.data(), source.length(), user.data(), user.length(),
                                password.data(), password.length()))) {
    conn.error = PendingError(handle, nullptr);
    SQLFreeConnect(handle);
    return false;
  }
  conn.link = std::make_shared<OdbcPoolEntry>();
  conn.link->handle = handle;
  conn.link->login = conn.login;
  conn.link->info = ReadServerInfo(conn);
  g_pool.push_back(conn.link);
  return true;
}

bool HasTransactions(const OdbcConn& conn) {
  const SQLUSMALLINT capability = InfoNumber(conn, SQL_TXN_CAPABLE);
  return capability == SQL_TC_DML || capability == SQL_TC_ALL || capability == SQL_TC_DDL_COMMIT;
}

bool SetAutoCommit(const OdbcConn& conn, SQLULEN mode) {
  return SQL_SUCCEEDED(SQLSetConnectOption(OdbcHandle(conn), SQL_AUTOCOMMIT, mode));
}

}  // namespace

OdbcText::OdbcText(std::string_view text) : utf8_(TextToUtf8(text)) {}

SQLHDBC OdbcHandle(const OdbcConn& conn) { return conn.link ? conn.link->handle : nullptr; }

void OdbcErrorFetch(OdbcConn& conn, SQLHSTMT statement) {
  conn.error = PendingError(OdbcHandle(conn), statement);
}

// This way of making the environment asks for the behaviour of ODBC 2.
bool OdbcStartup() { return g_environment || SQLAllocEnv(&g_environment) == SQL_SUCCESS; }

void OdbcShutdown() {
  for (const auto& pooled : std::exchange(g_pool, {})) {
    if (const auto entry = pooled.lock()) entry->Close();
  }
  if (g_environment) SQLFreeEnv(std::exchange(g_environment, nullptr));
}

bool OdbcConnect(OdbcConn& conn, const OdbcLogin& login) {
  conn.error = {};
  conn.login = login;
  conn.link = FindInPool(login);
  if (!conn.link && !OpenConnection(conn)) return false;
  static_cast<OdbcServerInfo&>(conn) = conn.link->info;
  return true;
}

void OdbcDisconnect(OdbcConn& conn) { conn = {}; }

bool OdbcIsConnected(const OdbcConn& conn) { return OdbcHandle(conn) != nullptr; }

bool OdbcIsAlive(const OdbcConn& conn) { return OdbcIsConnected(conn) && IsAlive(*conn.link); }

std::string OdbcApplyIdentifierCase(const OdbcConn& conn, std::string_view name) {
  const SQLUSMALLINT letter_case = InfoNumber(conn, SQL_IDENTIFIER_CASE);
  if (letter_case == SQL_IC_UPPER || letter_case == SQL_IC_MIXED) return StrUpper(name);
  return letter_case == SQL_IC_LOWER ? StrLower(name) : std::string(name);
}

char OdbcIdentifierQuote(const OdbcConn& conn) {
  const std::string quote = InfoText(conn, SQL_IDENTIFIER_QUOTE_CHAR);
  return quote.empty() ? ' ' : quote[0];
}

bool OdbcQuotedNamesAreCaseSensitive(const OdbcConn& conn) {
  return InfoNumber(conn, SQL_QUOTED_IDENTIFIER_CASE) == SQL_IC_SENSITIVE;
}

std::string OdbcQuoteName(char quote, std::string_view name) {
  if (quote == ' ') return std::string(name);
  std::string quoted(1, quote);
  for (const char c : name) {
    quoted += c;
    if (c == quote) quoted += c;
  }
  return quoted + quote;
}

bool OdbcRollsBackDefinitions(const OdbcConn& conn) {
  return InfoNumber(conn, SQL_TXN_CAPABLE) == SQL_TC_ALL;
}

const DbmsTraits& OdbcTraitsOf(const OdbcConn& conn) { return DbmsTraitsOfDriver(conn.dbms_name); }

OdbcTransaction::OdbcTransaction(OdbcConn& conn)
    : conn_(conn), active_(HasTransactions(conn) && SetAutoCommit(conn, SQL_AUTOCOMMIT_OFF)) {}

OdbcTransaction::~OdbcTransaction() {
  if (!active_) return;
  SQLTransact(g_environment, OdbcHandle(conn_), SQL_ROLLBACK);
  SetAutoCommit(conn_, SQL_AUTOCOMMIT_ON);
}

bool OdbcTransaction::Commit() {
  if (!active_ || SQL_SUCCEEDED(SQLTransact(g_environment, OdbcHandle(conn_), SQL_COMMIT))) {
    return true;
  }
  OdbcErrorFetch(conn_, nullptr);
  return false;
}

std::vector<OdbcDataSource> OdbcDataSources() {
  std::vector<OdbcDataSource> sources;
  if (!OdbcStartup()) return sources;
  OutText name, driver;
  while (SQL_SUCCEEDED(
      SQLDataSources(g_environment, sources.empty() ? SQL_FETCH_FIRST : SQL_FETCH_NEXT, name.bytes,
                     name.kSize, &name.length, driver.bytes, driver.kSize, &driver.length))) {
    sources.push_back({name.Text(), driver.Text()});
  }
  return sources;
}

OdbcLogin OdbcCompleteLogin(OdbcLogin login) {
  if (login.user.empty()) login.user = DataSourceSetting(login.source, "UID");
  if (login.password.empty()) login.password = DataSourceSetting(login.source, "PWD");
  return login;
}

std::string OdbcDataSourceText(const OdbcDataSource& source) {
  return source.name + " (" + source.driver + ")";
}

std::optional<OdbcDataSource> OdbcSplitDataSourceText(std::string_view text) {
  if (!text.ends_with(')')) return std::nullopt;
  text.remove_suffix(1);
  int depth = 1;
  for (size_t at = text.size(); at-- > 0;) {
    depth += (text[at] == ')') - (text[at] == '(');
    if (depth > 0) continue;
    return OdbcDataSource{std::string(text.substr(0, at > 0 ? at - 1 : 0)),
                          std::string(text.substr(at + 1))};
  }
  return std::nullopt;
}

std::optional<OdbcDataSource> OdbcFindDataSource(std::string_view text,
                                                 const std::vector<OdbcDataSource>& sources) {
  const std::string name = StrTrim(text);
  // A name may end in parentheses of its own, so the names are asked first.
  for (const bool exact : {true, false}) {
    for (const OdbcDataSource& source : sources) {
      if (exact ? source.name == name : StrIEqual(source.name, name)) return source;
    }
  }
  return OdbcSplitDataSourceText(name);
}
