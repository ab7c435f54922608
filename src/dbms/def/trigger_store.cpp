/*
 * Keeps the template items, with their texts at three levels, and the triggers that single tables
 * override. Reading falls from the model's text to the customised one and then to the
 * definition's; TrgItemSetText writes one level and then drops overrides that change nothing. An
 * item's state follows its model text alone. Table overrides lie in a map ordered by table number
 * and item name, so those of one table are neighbours. Dead entries may remain there, and the
 * readers skip them.
 */
#include "dbms/def/trigger_store.h"

#include <algorithm>

#include "foundation/text.h"
#include "model/physical.h"

namespace {

// A pointer to member lets TrgItemsCopyLevels read and write the same level of two items.
constexpr TrgText TrgItem::*TextAt(TrgLevel level) {
  if (level == TrgLevel::kModel) return &TrgItem::model_text;
  return level == TrgLevel::kCustom ? &TrgItem::custom_text : &TrgItem::def_text;
}

std::string Comparable(const TrgText& text) {
  return !text || StrIsBlank(*text) ? "" : StrNormalizeBlanks(*text);
}

// Compares with what would show if the model's text were gone: the customised text or, without
// one, the definition's. An empty model text over a definition that is not blank therefore differs
// and is kept.
bool ModelTextDiffers(const TrgItem& item) {
  return item.model_text &&
         !TrgTextsEqual(item.model_text, TrgItemLevelText(item, TrgLevel::kCustom));
}

std::pair<uint32_t, std::string> KeyOf(const DictTable& table, std::string_view item_name) {
  return {table.handle().number, std::string(item_name)};
}

bool IsLive(const TrgTableTrigger& trigger) {
  return trigger.table && !trigger.state.Has(TrgState::kDeleted);
}

}  // namespace

bool TrgTextsEqual(const TrgText& a, const TrgText& b) {
  return StrIEqual(Comparable(a), Comparable(b));
}

TrgItem* TrgItemFind(TrgTemplateStore& store, std::string_view name) {
  const auto found = std::ranges::find(store.items, name, &TrgItem::name);
  return found == store.items.end() ? nullptr : &*found;
}

const TrgItem* TrgItemFind(const TrgTemplateStore& store, std::string_view name) {
  const auto found = std::ranges::find(store.items, name, &TrgItem::name);
  return found == store.items.end() ? nullptr : &*found;
}

TrgLevel TrgItemCurrentLevel(const TrgItem& item) {
  if (item.model_text) return TrgLevel::kModel;
  return item.custom_text ? TrgLevel::kCustom : TrgLevel::kDefinition;
}

// The tests fall through: kModel without a model text goes on to the customised one, kCustom
// passes over the model's, and kDefinition passes over both.
std::string TrgItemLevelText(const TrgItem& item, TrgLevel level) {
  if (level == TrgLevel::kModel && item.model_text) return *item.model_text;
  if (level != TrgLevel::kDefinition && item.custom_text) return *item.custom_text;
  return item.def_text.value_or("");
}

std::string TrgItemCurrentText(const TrgItem& item) {
  return TrgItemLevelText(item, TrgLevel::kModel);
}

std::string TrgItemCurrentTextByName(const TrgTemplateStore& store, std::string_view name) {
  const TrgItem* item = TrgItemFind(store, name);
  return item ? TrgItemCurrentText(*item) : "";
}

void TrgItemSetModelText(TrgItem& item, TrgText text) {
  if (!item.model_text) {
    // Has to precede the test for an empty state. An item marked just kDeleted that gets a text
    // again then becomes kNew and kModified, while one with other marks left, such as kFromFile,
    // becomes kModified without kNew.
    item.state.Clear(TrgState::kDeleted);
    if (text && item.state.Empty()) item.state.Set(TrgState::kNew);
  }
  item.state.Set(text ? TrgState::kModified : TrgState::kDeleted);
  item.model_text = std::move(text);
}

void TrgItemSetText(TrgItem& item, std::string text, TrgLevel level) {
  if (level == TrgLevel::kModel) {
    TrgItemSetModelText(item, std::move(text));
  } else if (level == TrgLevel::kDefinition) {
    item.def_text = std::move(text);
  } else if (!TrgTextsEqual(text, TrgItemLevelText(item, TrgLevel::kCustom))) {
    item.custom_text = std::move(text);
    item.customised = true;
  }
  // Needed after a change at the definition level too, as the new text may now equal an override
  // above it.
  TrgItemDropRedundant(item);
}

bool TrgItemDropRedundant(TrgItem& item) {
  // With a real model text the customised one is left alone, even if it is redundant itself.
  if (ModelTextDiffers(item)) return true;
  // Goes through the setter so that the removal is recorded as kDeleted. The test keeps items that
  // had no model text from being marked.
  if (item.model_text) TrgItemSetModelText(item, std::nullopt);
  if (!TrgItemIsCustomised(item)) item.custom_text.reset();
  return item.custom_text.has_value();
}

bool TrgItemIsCustomised(const TrgItem& item) {
  return item.custom_text && !TrgTextsEqual(item.custom_text, item.def_text);
}

bool TrgItemIsOverridden(const TrgItem& item) {
  return ModelTextDiffers(item) || TrgItemIsCustomised(item);
}

void TrgItemsCopyLevels(TrgTemplateStore& target, const TrgTemplateStore& source, TrgLevel level) {
  for (const TrgItem& from : source.items) {
    const TrgText& text = from.*TextAt(level);
    TrgItem* to = TrgItemFind(target, from.name);
    // A text missing in the source never clears the target's, and items unknown to the target are
    // not added.
    if (!text || !to) continue;
    to->*TextAt(level) = text;
    // Copied as it is; TrgItemSetModelText would mark the text as modified.
    if (level == TrgLevel::kModel) to->state = from.state;
  }
}

TrgTableTrigger& TrgAddTableTrigger(TrgTemplateStore& store, std::string_view item_name,
                                    std::string_view trigger_name, std::string text,
                                    DictTable& table, bool always) {
  // Creates an empty entry when there is none. That entry has no table, so it is not live and is
  // filled in below.
  TrgTableTrigger& trigger = store.table_triggers[KeyOf(table, item_name)];
  // A live override keeps its sequence and so its place in the list. One that was deleted, or
  // whose table is gone, starts anew at the end.
  if (IsLive(trigger)) {
    trigger.state.Set(TrgState::kModified);
  } else {
    trigger = {.item_name = std::string(item_name),
               .table = &table,
               .state = TrgState::kNew,
               .sequence = store.next_sequence++};
  }
  trigger.name = StrTruncate(trigger_name, kMaxTriggerNameLength);
  trigger.text = std::move(text);
  trigger.always = always;
  return trigger;
}

const TrgTableTrigger* TrgTableTriggerFind(const TrgTemplateStore& store,
                                           std::string_view item_name, const DictTable& table) {
  const auto found = store.table_triggers.find(KeyOf(table, item_name));
  return found != store.table_triggers.end() && IsLive(found->second) ? &found->second : nullptr;
}

void TrgTableTriggerDelete(TrgTemplateStore& store, std::string_view item_name,
                           const DictTable& table) {
  store.table_triggers.erase(KeyOf(table, item_name));
}

void TrgTableTriggersDelete(TrgTemplateStore& store, const DictTable& table) {
  auto& triggers = store.table_triggers;
  if (triggers.empty()) return;  // as for each table of a model that is closed without any
  // The empty name sorts before all others, so this is the first entry of the table. With entries
  // of tables 3, 7, 7 and 9, deleting for 7 starts at the second and stops at 9.
  auto at = triggers.lower_bound(KeyOf(table, ""));
  while (at != triggers.end() && at->first.first == table.handle().number) at = triggers.erase(at);
}

std::vector<const TrgTableTrigger*> TrgTableTriggers(const TrgTemplateStore& store) {
  std::vector<const TrgTableTrigger*> triggers;
  for (const auto& [key, trigger] : store.table_triggers) {
    if (IsLive(trigger)) triggers.push_back(&trigger);
  }
  // The map's order is by table number and name, so the order of adding has to be restored. The
  // pointers lead into the map and hold until their entry is erased.
  std::ranges::sort(triggers, {}, &TrgTableTrigger::sequence);
  return triggers;
}
