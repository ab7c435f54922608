// Statements on a connection, their rows, the catalogue and the showing of errors.
// Whatever fails saves its error in the connection's record; OdbcErrorShowSaved shows it.
#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dbms/odbc/connection.h"
#include "platform/ids.h"
#include "platform/types.h"

// False when it could not be made. It must not outlive its connection's record.
struct OdbcStmt {
  struct Free {
    void operator()(void* handle) const;
  };

  explicit operator bool() const { return handle != nullptr; }

  OdbcConn* conn = nullptr;
  std::unique_ptr<void, Free> handle;
};

// The values of one row, of any length. Columns count from 1; one that is missing reads as null,
// and a null as an empty text or 0.
struct OdbcRow {
  bool IsNull(int column) const;
  std::string Text(int column) const;
  // The same without losing characters from outside the code page, for a name to be sent back.
  std::string Name(int column) const;
  int Long(int column) const;

  std::vector<std::optional<std::string>> values;  // as the driver gave them
};

// A value for each "?" of a statement; std::nullopt for a null, which an empty text is not.
using OdbcParam = std::variant<std::string, int, std::nullopt_t>;
using OdbcParams = std::vector<OdbcParam>;

// A text that may be missing.
inline OdbcParam OdbcTextOrNull(const std::optional<std::string>& text) {
  if (text) return *text;
  return std::nullopt;
}

[[nodiscard]] bool OdbcExecDirect(OdbcConn& conn, std::string_view sql);
OdbcStmt OdbcPrepare(OdbcConn& conn, std::string_view sql);
// Has the data source check a query without running it.
[[nodiscard]] bool OdbcVerifyQuery(OdbcConn& conn, std::string_view sql);
// May be repeated with other values.
[[nodiscard]] bool OdbcExecute(OdbcStmt& statement, const OdbcParams& params = {});
OdbcStmt OdbcPrepareExecute(OdbcConn& conn, std::string_view sql, const OdbcParams& params = {});

enum class OdbcFetched { kRow, kEnd, kError };

OdbcFetched OdbcFetch(OdbcStmt& statement, OdbcRow& row);
// Calls `take` for each row, at most `most` times. False when a fetch fails.
template <typename Take>
[[nodiscard]] bool OdbcFetchEach(OdbcStmt& statement, Take&& take,
                                 std::size_t most = std::numeric_limits<std::size_t>::max()) {
  OdbcRow row;
  for (std::size_t count = 0; count < most; ++count) {
    switch (OdbcFetch(statement, row)) {
      case OdbcFetched::kRow:
        take(row);
        break;
      case OdbcFetched::kEnd:
        return true;
      case OdbcFetched::kError:
        return false;
    }
  }
  return true;
}

// What a driver or a script holds, as a text. If it is UTF-8, the characters outside the code page
// travel as they do in paths, and reach the database unharmed.
std::string OdbcTextFromBytes(std::string_view bytes);

// ---- The catalogue ----

// An empty part imposes nothing. For tables and columns the owner and the name are patterns.
struct OdbcTableName {
  std::string qualifier;
  std::string owner;
  std::string name;
};

enum class OdbcCatalogue { kTables, kColumns, kStatistics, kPrimaryKeys, kForeignKeys };

bool OdbcHas(const OdbcConn& conn, OdbcCatalogue function);
OdbcStmt OdbcCatTables(OdbcConn& conn, const OdbcTableName& table = {});
OdbcStmt OdbcCatColumns(OdbcConn& conn, const OdbcTableName& table);
// The name with the driver's wildcards and its escape marked as standing for themselves, for the
// drivers that read the names given to SQLColumns as patterns.
std::string OdbcEscapePattern(const OdbcConn& conn, std::string_view name);
OdbcStmt OdbcCatStatistics(OdbcConn& conn, const OdbcTableName& table);
OdbcStmt OdbcCatPrimaryKeys(OdbcConn& conn, const OdbcTableName& table);
// The keys in which the table is the child.
OdbcStmt OdbcCatForeignKeys(OdbcConn& conn, const OdbcTableName& table);
OdbcStmt OdbcCatTypeInfo(OdbcConn& conn);
// Whether the catalogue lists a table of that name; an empty type takes any kind. A failure to ask
// is saved in the record, and is false.
bool OdbcTableExists(OdbcConn& conn, const OdbcTableName& table, std::string_view type = {});

// Shows the saved error, if there is one, and then the program's own message. Sets SQLERR and
// SQLSTAT for it.
void OdbcErrorShowSaved(Window owner, const OdbcConn& conn, StringId message = {});
