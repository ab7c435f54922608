/*
 * Makes a creation script in which tables refer only to earlier ones, so that it can run from top
 * to bottom. One generator with the default seed serves all tables, so the order of the random
 * calls decides the script.
 */
#include "support/large_schema.h"

#include <fmt/core.h>

#include <algorithm>
#include <random>
#include <set>

#include "foundation/text.h"

namespace {

constexpr int kFarthestParent = 50;
constexpr const char* kTypes[] = {"integer", "smallint",      "varchar(40)", "varchar(200)",
                                  "char(3)", "numeric(12,2)", "date"};

std::string TableName(int number) { return fmt::format("t{:05}", number); }

std::string TableScript(int number, std::minstd_rand& random) {
  std::set<std::string> parents;
  for (int count = number == 0 ? 0 : 1 + random() % 2; count > 0; --count) {
    // Picks one of up to 50 tables before this one: for table 3 the remainder is 0 to 2, giving
    // t00002 to t00000. The set folds a parent drawn twice into one.
    parents.insert(TableName(number - 1 - random() % std::min(number, kFarthestParent)));
  }

  const std::string name = TableName(number);
  std::vector<std::string> items = {name + "_id integer not null"};
  for (const std::string& parent : parents) items.push_back(parent + "_id integer");
  // The id and at most two parents take the first columns, so c05 and c06, which the index needs,
  // are there in every table.
  while (items.size() < kLargeSchemaColumns) {
    const char* type = kTypes[random() % std::size(kTypes)];
    items.push_back(
        fmt::format("c{:02} {}{}", items.size(), type, random() % 3 ? "" : " not null"));
  }
  items.push_back(fmt::format("primary key ({}_id)", name));
  for (const std::string& parent : parents) {
    items.push_back(fmt::format("foreign key ({0}_id) references {0} ({0}_id)", parent));
  }
  return fmt::format(
      "create table {0}\n(\n    {1}\n);\n\ncreate index {0}_ix on {0} (c05, c06);\n\n", name,
      StrJoin(items, ",\n    "));
}

}  // namespace

std::string LargeSchemaScript(int tables) {
  std::minstd_rand random;
  std::string script;
  for (int number = 0; number < tables; ++number) script += TableScript(number, random);
  return script;
}
