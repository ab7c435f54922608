// The names of tables and columns in the text of a query, as every DBMS writes them: words, and
// names in double quotes, backquotes or brackets, joined by dots, as in sales."Order Line".qty.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdm/query/sql/query_buffer.h"

struct QryNamePiece {
  std::string text;  // without its quotes
  char quote = 0;    // '"', '`' or '[', or none

  bool operator==(const QryNamePiece&) const = default;
};

using QryWrittenName = std::vector<QryNamePiece>;

// The first name at the front of the text. Empty when the text does not begin with one.
QryWrittenName QryReadName(std::string_view text);
// The name that the whole text is, if it is one.
std::optional<QryWrittenName> QryWholeName(std::string_view text);
// Whether it needs no quotes in any DBMS: a letter or "_", then letters, digits and "_".
bool QryIsPlainName(std::string_view text);
// The piece in its own quotes, doubled where it holds them.
std::string QryWriteNamePiece(const QryNamePiece& piece);
std::string QryWriteName(const QryWrittenName& name);

// What a name becomes, or nothing to leave it as it is written.
using QryRenamer = std::function<std::optional<std::string>(const QryWrittenName&)>;

// Offers every name of the text to `rename`, except the names of functions and of types after
// "::". Literals and comments are left as they are.
std::string QryRenameText(std::string_view text, const QryRenamer& rename);
// A table of the from clause. An item may join several, as in "a x join b y on x.k = y.k".
struct QryJoinedTable {
  QryWrittenName name;
  std::string alias;  // without its quotes
};

std::vector<QryJoinedTable> QryTablesOf(const QryFromItem& item);

enum class QryAliases { kKeep, kRename };
// In every clause but the header, which names the view itself: the tables of the from clause
// through `tables`, all other names through `others`.
void QryRenameNames(QryBuf& query, const QryRenamer& tables, const QryRenamer& others,
                    QryAliases aliases);
