// The triggers and procedures of one table: in a script, and as texts for previews and reports.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbms/trg/trigger_needs.h"

struct ModelRecord;
struct Script;

// What stands in for the name template and the text of whatever is written.
struct TrgOverride {
  std::optional<std::string> name;
  std::optional<std::string> text;
};

// Writes those of `kinds` that the table gets.
void TrgGenTableTriggers(Script& script, const DictTable& table, Flags<TrgScope> kinds,
                         const TrgOverride& given = {});
// Drops the procedures and then the triggers, whether or not the table gets them.
void TrgDropTableTriggers(Script& script, const DictTable& table);

// With a table, what a script would hold if every constraint were switched on. Without one, the
// given text with the items that it refers to in their places. Empty for a DBMS without triggers.
std::string TrgGenerateText(ModelRecord& model, const DictTable* table, Flags<TrgScope> kinds,
                            const TrgOverride& given = {});

struct TrgSummary {
  const TrgKind* kind;
  std::string name;  // as in a script
  bool user_defined = false;
};

// The triggers, without procedures, that the table gets under its model's options. The code of one
// is TrgGenerateText(model, &table, kind->flag).
std::vector<TrgSummary> TrgTriggersOf(const DictTable& table);
