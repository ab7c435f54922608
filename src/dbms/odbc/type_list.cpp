/*
 * Reads the types that a data source offers and translates other type descriptions into them.
 * DataTypeLoadOdbc turns the rows of SQLGetTypeInfo into a list, which the other functions only
 * read. DataTypeAttributes looks up a conceptual code in kAbstractTypes and lets
 * DataTypePickFallback search the list for that SQL type, then for its alternatives in order of
 * preference. Within one SQL type Merit ranks the entries, and DataTypeFit drops the length or
 * precision that the winner does not take. DataTypeNormalize starts instead from a type text and
 * gives it the list's spelling.
 */
#include "dbms/odbc/type_list.h"

#include <fmt/core.h>

#include <algorithm>

#include "dbms/odbc/statement.h"
#include "foundation/text.h"

namespace {

using enum SqlType;

// Positions in the result of SQLGetTypeInfo, counted from 1 as OdbcRow does. The enum is unscoped
// so that they pass as an int.
enum TypeInfoColumn {
  kTypeName = 1,
  kDataType = 2,
  kCreateParams = 6,
  kIsMoney = 11,
  kIsAutoIncrement = 12
};

// A preference and no condition: when no entry has the flag, Merit still lets an ordinary one win.
enum class Wish { kPlain, kMoney, kAutoIncrement };

// A length or precision of 0 is not asked for.
struct Request {
  int length = 0;
  int precision = 0;
  Wish wish = Wish::kPlain;
};

// How much of a request is passed on. kWithPrecision is all of it, but only when it has one.
enum class Pass { kAll, kWithPrecision, kLength, kBare };

// The types are tried in this order, and the first with a usable entry wins, whatever merit a
// later one would have.
struct Step {
  std::vector<SqlType> types;
  Pass pass;
};

struct Alternatives {
  std::vector<SqlType> asked;
  std::vector<Step> steps;
};

// The order of the steps is the preference. Where numeric and decimal are missing, N(10,2) goes to
// a float type that keeps its decimals before an integer. N(10) has no precision, so it skips that
// step, tries the integers and comes to a float only at the end. A step may repeat the asked type
// without effect, because what ruled out its entries does not depend on the length or precision.
const std::vector<Alternatives>& AllAlternatives() {
  using enum Pass;
  static const std::vector<Alternatives> kAlternatives = {
      {{kChar}, {{{kVarChar, kLongVarChar}, kAll}}},
      {{kNumeric, kDecimal},
       {{{kNumeric, kDecimal}, kAll},
        {{kFloat, kReal, kDouble}, kWithPrecision},
        {{kInteger, kBigInt, kTinyInt, kSmallInt}, kBare},
        {{kFloat, kReal, kDouble}, kLength}}},
      {{kFloat, kReal, kDouble},
       {{{kFloat, kReal, kDouble}, kWithPrecision},
        {{kNumeric, kDecimal}, kAll},
        {{kInteger, kSmallInt, kBigInt, kTinyInt}, kBare}}},
      {{kDate, kTime, kTimestamp},
       {{{kTimestamp, kTime, kDate, kChar, kVarChar, kLongVarChar}, kAll}}},
      {{kVarChar, kLongVarChar},
       {{{kLongVarChar, kVarChar, kChar}, kAll}, {{kBinary, kVarBinary, kLongVarBinary}, kLength}}},
      {{kBinary, kVarBinary},
       {{{kVarBinary, kLongVarBinary, kBinary}, kLength}, {{kVarChar, kLongVarChar, kChar}, kAll}}},
      {{kLongVarBinary},
       {{{kVarBinary, kBinary}, kLength}, {{kLongVarChar, kVarChar, kChar}, kAll}}},
      {{kInteger, kSmallInt, kBigInt, kTinyInt, kBit},
       {{{kInteger, kSmallInt, kBigInt, kTinyInt, kNumeric, kDecimal, kFloat, kReal}, kBare},
        {{kDouble}, kLength}}},
  };
  return kAlternatives;
}

// `pass` is applied before the search, so a later step with kAll cannot bring back what was
// dropped here.
struct AbstractType {
  std::string_view code;
  SqlType sql_type;
  Pass pass;
  Wish wish = Wish::kPlain;
};

// Codes are compared whole and without case, so their order is free; of two equal codes the first
// would win.
constexpr AbstractType kAbstractTypes[] = {
    {"A", kChar, Pass::kLength},
    {"VA", kVarChar, Pass::kLength},
    {"LA", kLongVarChar, Pass::kLength},
    {"LVA", kLongVarChar, Pass::kLength},
    {"BT", kTinyInt, Pass::kLength},
    {"SI", kSmallInt, Pass::kBare},
    {"I", kInteger, Pass::kBare},
    {"N", kNumeric, Pass::kAll},
    {"DC", kDecimal, Pass::kAll},
    {"SF", kReal, Pass::kBare},
    {"F", kFloat, Pass::kLength},
    {"LF", kDouble, Pass::kBare},
    {"MN", kNumeric, Pass::kAll, Wish::kMoney},
    {"D", kDate, Pass::kBare},
    {"DT", kDate, Pass::kBare},
    {"T", kTime, Pass::kBare},
    {"TS", kTimestamp, Pass::kBare},
    {"BL", kBit, Pass::kBare},
    {"NO", kInteger, Pass::kLength, Wish::kAutoIncrement},
    {"BIN", kBinary, Pass::kLength},
    {"LBIN", kLongVarBinary, Pass::kLength},
    {"TXT", kLongVarBinary, Pass::kLength},
    {"PIC", kLongVarBinary, Pass::kLength},
    {"BMP", kLongVarBinary, Pass::kLength},
    {"OLE", kLongVarBinary, Pass::kLength},
};

// From a length of 10 and a precision of 2, kLength leaves 10 and 0, and kBare leaves 0 and 0. The
// other two change nothing, and the wish is kept in every case.
Request Reduced(Request request, Pass pass) {
  if (pass == Pass::kBare) request.length = 0;
  if (pass == Pass::kBare || pass == Pass::kLength) request.precision = 0;
  return request;
}

// The higher the better; 0 for an entry that will not do.
int Merit(const DataTypeEntry& entry, const Request& request) {
  if (request.wish == Wish::kMoney && entry.money) return 4;
  if (request.wish == Wish::kAutoIncrement && entry.auto_increment) return 4;
  // Keeps a plain request from getting a money or counting type merely because its SQL type
  // matches.
  if (entry.money || entry.auto_increment) return 0;
  // For (10,2), an entry that takes both numbers earns 3, one that takes a length only 2, and one
  // that takes neither 1. The last can still be picked when there is nothing better.
  if (request.length == 0 || !entry.takes_length) return 1;
  return request.precision > 0 && entry.takes_precision ? 3 : 2;
}

std::optional<std::string> DataTypePick(const DataTypeList& list, SqlType type,
                                        const Request& request) {
  const DataTypeEntry* best = nullptr;
  int best_merit = 0;
  for (const DataTypeEntry& entry : list) {
    // Only a higher merit replaces the best, so among equals the first stays. SQLGetTypeInfo lists
    // the closest match of an SQL type first.
    if (entry.sql_type != type || Merit(entry, request) <= best_merit) continue;
    best = &entry;
    best_merit = Merit(entry, request);
  }
  if (!best) return std::nullopt;
  return DataTypeText(DataTypeFit(*best, request.length, request.precision));
}

std::optional<std::string> DataTypePickFallback(const DataTypeList& list, SqlType type,
                                                const Request& request) {
  if (auto text = DataTypePick(list, type, request)) return text;
  for (const auto& [asked, steps] : AllAlternatives()) {
    if (std::ranges::find(asked, type) == asked.end()) continue;
    for (const auto& [others, pass] : steps) {
      if (pass == Pass::kWithPrecision && request.precision == 0) continue;
      for (SqlType other : others) {
        // DataTypePick and not this function again: numeric and float name each other as
        // alternatives, and the search would never end.
        if (auto text = DataTypePick(list, other, Reduced(request, pass))) return text;
      }
    }
  }
  return std::nullopt;
}

DataTypeEntry EntryOf(const OdbcRow& row, DbmsDriverDialect dialect) {
  // MariaDB sets the flag on every type that could count.
  const bool counts = row.Long(kIsAutoIncrement) != 0 && dialect != DbmsDriverDialect::kMariaDb;
  // The parameters are a list such as "precision,scale", where the comma shows that a second
  // number is taken; "max length" stands for a length alone.
  const std::string params = row.Text(kCreateParams);
  return {.name = row.Text(kTypeName),
          .sql_type = SqlTypeFromOdbc(row.Long(kDataType)),
          .takes_length = !params.empty(),
          .takes_precision = params.find(',') != params.npos,
          .money = row.Long(kIsMoney) != 0,
          .auto_increment = counts};
}

}  // namespace

std::optional<DataTypeList> DataTypeLoadOdbc(Window owner, OdbcConn& conn) {
  if (OdbcStmt statement = OdbcCatTypeInfo(conn)) {
    DataTypeList list;
    const DbmsDriverDialect dialect = OdbcTraitsOf(conn).driver;
    const bool read = OdbcFetchEach(
        statement, [&](const OdbcRow& row) { list.push_back(EntryOf(row, dialect)); });
    // A list cut short by a failed fetch is not returned, as types missing from it would seem not
    // to exist.
    if (read) return list;
  }
  OdbcErrorShowSaved(owner, conn);
  return std::nullopt;
}

SqlType SqlTypeFromOdbc(int code) {
  // Their date, time and timestamp are 91 to 93.
  constexpr int kNewerDateTime = 91;
  const bool newer = code >= kNewerDateTime && code <= kNewerDateTime + 2;
  // 91, 92 and 93 become 9, 10 and 11. A code without an enumerator is kept as it is: no search by
  // SQL type picks it, but it can still be found by name.
  return static_cast<SqlType>(newer ? code - kNewerDateTime + static_cast<int>(kDate) : code);
}

// The result points into the list and holds only while the list is unchanged.
const DataTypeEntry* DataTypeFind(const DataTypeList& list, std::string_view name) {
  const auto found =
      std::ranges::find_if(list, [&](const auto& entry) { return StrIEqual(entry.name, name); });
  return found == list.end() ? nullptr : &*found;
}

std::string DataTypeText(const DataTypeParts& type) {
  // Without a length the precision is left out too, as it cannot stand alone in the brackets.
  if (type.length == 0) return type.name;
  if (type.precision == 0) return fmt::format("{}({})", type.name, type.length);
  return fmt::format("{}({},{})", type.name, type.length, type.precision);
}

DataTypeParts DataTypeFit(const DataTypeEntry& entry, int length, int precision) {
  return {entry.name, entry.takes_length ? length : 0, entry.takes_precision ? precision : 0};
}

std::optional<std::string> DataTypeNormalize(const DataTypeList& list, std::string_view text) {
  // The digit of int4 or float8 is no length.
  if (const DataTypeEntry* whole = DataTypeFind(list, text)) return whole->name;
  // "varchar(20)" is not a name as a whole, so it is split; an entry VARCHAR that takes a length
  // then gives VARCHAR(20).
  const DataTypeParts parts = DataTypeSplit(text);
  const DataTypeEntry* entry = DataTypeFind(list, parts.name);
  if (!entry) return std::nullopt;
  return DataTypeText(DataTypeFit(*entry, parts.length, parts.precision));
}

std::optional<std::string> DataTypeAttributes(const DataTypeList& list,
                                              const DataTypeParts& conceptual) {
  for (const AbstractType& type : kAbstractTypes) {
    if (!StrIEqual(type.code, conceptual.name)) continue;
    // A negative length or precision counts as not asked for.
    const Request request{std::max(conceptual.length, 0), std::max(conceptual.precision, 0),
                          type.wish};
    return DataTypePickFallback(list, type.sql_type, Reduced(request, type.pass));
  }
  return std::nullopt;
}
