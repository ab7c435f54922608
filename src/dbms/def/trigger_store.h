// The templates from which triggers and procedures are generated, and what tables override of them.
//
// A template item may have a text at three levels: the definition file's, a customised one for all
// models, and the model's own. The most specific one present wins.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/pool.h"
#include "platform/flags.h"
#include "platform/ids.h"

struct DictTable;

inline constexpr int kMaxTriggerNameLength = 30;

enum class TrgLevel { kDefinition, kCustom, kModel };

// Where an item may be used.
enum class TrgScope {
  kInsertTrigger = 0x0001,
  kUpdateTrigger = 0x0002,
  kDeleteTrigger = 0x0004,
  kInsertProc = 0x0010,
  kUpdateProc = 0x0020,
  kDeleteProc = 0x0040,
  kCustomProc = 0x0080,
  kFunction = 0x0100,
  kMainTemplate = 0x1000,  // the name or the text of a trigger or procedure itself
  kBeingEdited = 0x4000,
};

// Kept in model files.
enum class TrgState {
  kNew = 0x01,
  kModified = 0x02,
  kDeleted = 0x04,
  kFromFile = 0x10,
};

// An empty text overrides the levels below it; a missing one does not.
using TrgText = std::optional<std::string>;

struct TrgItem {
  std::string_view name;
  StringId description;
  Flags<TrgScope> scope;
  Flags<TrgState> state;
  TrgText def_text;
  TrgText custom_text;
  TrgText model_text;
  bool customised = false;  // the customised text was edited, so its file has to be written
};

// A table's own text and name for one of its triggers or procedures.
struct TrgTableTrigger {
  std::string item_name;  // such as "InsertTrigger" or "DeleteProc"
  std::string name;
  std::string text;
  Handle<DictTable> table;
  bool always = false;  // generated even when no reference of the table asks for it
  Flags<TrgState> state;
  int sequence = 0;  // the order of adding
};

// The built-in items without texts, in the order in which lists show them.
std::vector<TrgItem> TrgBuiltInItems();

struct TrgTemplateStore {
  std::vector<TrgItem> items = TrgBuiltInItems();
  // By the number of the table's handle, and the item name.
  std::map<std::pair<uint32_t, std::string>, TrgTableTrigger> table_triggers;
  int next_sequence = 0;
};

// Ignores case and the amount of white space. A blank text equals a missing one.
bool TrgTextsEqual(const TrgText& a, const TrgText& b);

// Item names are compared exactly.
TrgItem* TrgItemFind(TrgTemplateStore& store, std::string_view name);
const TrgItem* TrgItemFind(const TrgTemplateStore& store, std::string_view name);

// The level of the most specific text, which is kDefinition when there is none at all.
TrgLevel TrgItemCurrentLevel(const TrgItem& item);
// The text at `level`, or else the next less specific one. Empty when there is none.
std::string TrgItemLevelText(const TrgItem& item, TrgLevel level);
std::string TrgItemCurrentText(const TrgItem& item);
std::string TrgItemCurrentTextByName(const TrgTemplateStore& store, std::string_view name);

void TrgItemSetModelText(TrgItem& item, TrgText text);
// Stores an edited text, then drops the overrides that change nothing.
void TrgItemSetText(TrgItem& item, std::string text, TrgLevel level);
// Drops the overrides that change nothing. True when a real one is left.
bool TrgItemDropRedundant(TrgItem& item);
// Whether the customised text, or either of the two, really overrides something.
bool TrgItemIsCustomised(const TrgItem& item);
bool TrgItemIsOverridden(const TrgItem& item);
// Gives the items of `target` the texts that `source` has at one level.
void TrgItemsCopyLevels(TrgTemplateStore& target, const TrgTemplateStore& source, TrgLevel level);

// Replaces the table's earlier override of that item.
TrgTableTrigger& TrgAddTableTrigger(TrgTemplateStore& store, std::string_view item_name,
                                    std::string_view trigger_name, std::string text,
                                    DictTable& table, bool always);
const TrgTableTrigger* TrgTableTriggerFind(const TrgTemplateStore& store,
                                           std::string_view item_name, const DictTable& table);
void TrgTableTriggerDelete(TrgTemplateStore& store, std::string_view item_name,
                           const DictTable& table);
void TrgTableTriggersDelete(TrgTemplateStore& store, const DictTable& table);
// In the order of adding, without those marked deleted or whose table is gone.
std::vector<const TrgTableTrigger*> TrgTableTriggers(const TrgTemplateStore& store);
