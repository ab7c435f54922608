// TeamWindows: the column attributes named "SW_" and a property, written into the repository of
// one working database and read back. Reverse engineering can also make the attributes from the
// repository's properties and the constants of their lists.
#pragma once

#include <string_view>

#include "platform/types.h"
#include "tools/tw/session.h"

struct DictColumn;
struct ModelRecord;

inline constexpr char kTwAttributePrefix[] = "SW_";

// The dialogs of the two commands, after connecting. False when there is no connection.
bool TwGenAttributes(Window owner, ModelRecord& model);
bool TwRevAttributes(Window owner, ModelRecord& model);

// "String", "Number", "Date/Time" or empty, by the data type's first letters.
std::string_view TwTypeClass(std::string_view data_type);

// For the chosen owner and working database. False after any failure, which has been reported.
bool TwGenRun(TwSession& session);
bool TwRevRun(TwSession& session);
// False when the value was refused, after saying why, or a statement failed.
bool TwGenColumnValue(TwSession& session, std::string_view table, std::string_view column,
                      std::string_view property, std::string_view value);
