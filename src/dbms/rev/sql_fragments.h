// Checks, defaults, rules and views that a DBMS keeps as SQL text, read into the fields of their
// objects. What cannot be read is passed over without a message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct DictChecks;
struct DictView;

// Replaces the bounds and the list of values by those of a condition such as
// "check (qty between 1 and 99)". It stops at the first comparison of another kind.
void SqlCheckParse(DictChecks& checks, std::string_view text);
// The same for "create rule R as ...".
void SqlRuleParse(DictChecks& checks, std::string_view text);
// The value of "create default D as ...", without its quotes.
std::string SqlDefaultParse(std::string_view text);
// Gives a view its query, and the "with check option" that may end the text.
void SqlViewParse(DictView& view, std::string_view text);
// The name of a user-defined type without a leading T_, which marks the type of a domain.
std::string_view SqlDomainName(std::string_view type_name);

// A default or a rule of a catalogue, which a run keeps until something is bound to it.
struct SqlDefinition {
  std::string name;
  int32_t id = 0;
  std::string source;  // its creation statement, for SqlDefaultParse or SqlRuleParse
};

using SqlDefinitions = std::vector<SqlDefinition>;

const SqlDefinition* SqlDefinitionFind(const SqlDefinitions& list, int32_t id);
