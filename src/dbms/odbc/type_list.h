// The data types that an ODBC data source offers, and the choice among them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdm/types/type_text.h"
#include "platform/types.h"

struct OdbcConn;

// The codes of ODBC 2.
enum class SqlType {
  kWideLongVarChar = -10,
  kWideVarChar = -9,
  kWideChar = -8,
  kBit = -7,
  kTinyInt = -6,
  kBigInt = -5,
  kLongVarBinary = -4,
  kVarBinary = -3,
  kBinary = -2,
  kLongVarChar = -1,
  kChar = 1,
  kNumeric = 2,
  kDecimal = 3,
  kInteger = 4,
  kSmallInt = 5,
  kFloat = 6,
  kReal = 7,
  kDouble = 8,
  kDate = 9,
  kTime = 10,
  kTimestamp = 11,
  kVarChar = 12,
};

struct DataTypeEntry {
  std::string name;
  SqlType sql_type;
  bool takes_length = false;
  bool takes_precision = false;
  bool money = false;
  bool auto_increment = false;
};

// In the data source's order.
using DataTypeList = std::vector<DataTypeEntry>;

// A failure is reported.
std::optional<DataTypeList> DataTypeLoadOdbc(Window owner, OdbcConn& conn);
// The type of a catalogue's code; newer drivers give their own codes of dates and times.
SqlType SqlTypeFromOdbc(int code);

// The first of that name, ignoring case.
const DataTypeEntry* DataTypeFind(const DataTypeList& list, std::string_view name);
// NAME, NAME(10) or NAME(10,2).
std::string DataTypeText(const DataTypeParts& type);
// The entry's name, with as much of the length and the precision as it takes.
DataTypeParts DataTypeFit(const DataTypeEntry& entry, int length, int precision);

// A type text in the list's form. Nothing when its name is not in the list.
std::optional<std::string> DataTypeNormalize(const DataTypeList& list, std::string_view text);
// The list's best type for one of the program's own (VA, MN, ...). Nothing when there is none.
std::optional<std::string> DataTypeAttributes(const DataTypeList& list,
                                              const DataTypeParts& conceptual);
