// The triggers and procedures of one table: in a script, and as texts for previews and reports.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbms/trg/trigger_needs.h"

class TrgNames;
struct ModelRecord;
struct Script;

// What stands in for the name template and the text of whatever is written.
struct TrgOverride {
  std::optional<std::string> name;
  std::optional<std::string> text;
};

// Writes those of `kinds` that the table gets. The names are those of the script's definition.
void TrgGenTableTriggers(Script& script, const DictTable& table, Flags<TrgScope> kinds,
                         const TrgNames& names, const TrgOverride& given = {});
// Drops the procedures and then the triggers, whether or not the table gets them.
void TrgDropTableTriggers(Script& script, const DictTable& table, const TrgNames& names);

// With a table, what a script would hold if every constraint were switched on. Without one, the
// given text with the items that it refers to in their places. Empty for a DBMS without triggers.
// A caller that asks for many tables passes the names of the model's definition.
std::string TrgGenerateText(ModelRecord& model, const DictTable* table, Flags<TrgScope> kinds,
                            const TrgOverride& given = {}, const TrgNames* names = nullptr);

struct TrgSummary {
  const TrgKind* kind;
  std::string name;  // as in a script
  bool user_defined = false;
};

// The triggers, without procedures, that the table gets under its model's options. The code of one
// is TrgGenerateText(model, &table, kind->flag). The names are those of the model's definition.
std::vector<TrgSummary> TrgTriggersOf(const DictTable& table, const TrgNames& names);
