// The TeamWindows repository tables over the model's connection. Names from the model and the
// user reach the server as bound values, and the owner as a quoted name. A failed statement is
// reported, sets the session's stop flag and ends its read; nothing here commits or rolls back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/tw/session.h"

// A row of sqlwin_properties.
struct TwProperty {
  std::string name;
  std::optional<int> it_index;
  std::string it_name;
  std::string validation_type;
  std::string default_allowed;
  std::string description;
};

// A row of column_x_property.
struct TwColumnProperty {
  std::optional<int> database_no;
  std::string table;
  std::string column;
  std::string property;
  std::string value;
};

// The keys of a column property, cut to the repository's limits.
struct TwColumnKey {
  std::string table;
  std::string column;
  std::string property;
};
TwColumnKey TwRepColumnKey(std::string_view table, std::string_view column,
                           std::string_view property);

void TwRepProbeQuote(TwSession& session);
// "owner.table", the owner quoted when the data source quotes names.
std::string TwRepTableName(const TwSession& session, std::string_view table);

// The owners of tables named database_details, each once. Nothing after a failure.
std::optional<std::vector<std::string>> TwRepListOwners(TwSession& session);
// Says 15500 when the owner has no repository.
bool TwRepCheckTables(TwSession& session);
// The working databases, without the one numbered 0.
std::optional<std::vector<std::string>> TwRepListDatabases(TwSession& session);
// Takes the working database's number and user into the session.
bool TwRepFindDatabase(TwSession& session);

// The lists below are nothing when their statement fails, which stops the run. A row that cannot
// be fetched is reported and left out.

std::optional<TwProperty> TwRepSelectProperty(TwSession& session, std::string_view name);
// Those of property_it_index 0, which stand for attributes of their own.
std::optional<std::vector<TwProperty>> TwRepUserProperties(TwSession& session);
std::optional<std::vector<std::string>> TwRepValidValues(TwSession& session,
                                                         std::string_view property);
bool TwRepValueIsValid(TwSession& session, std::string_view property, std::string_view value);

std::optional<TwColumnProperty> TwRepSelectColumnProperty(TwSession& session,
                                                          const TwColumnKey& key);
bool TwRepDeleteColumnProperty(TwSession& session, const TwColumnKey& key);
// The value is cut to the repository's limit. An insert that cannot be prepared does not stop the
// run.
bool TwRepInsertColumnProperty(TwSession& session, const TwColumnKey& key, std::string_view value);
