/*
 * Writes and reads the trigger section, whose rows are of two kinds: texts that the model sets for
 * template items, and triggers attached to tables. Both kinds live in the model's
 * TrgTemplateStore. Writing puts the items first and then the table triggers; reading tells them
 * apart by the table's number and reports whether anything in the store changed.
 */
#include "model/file/trigger_section.h"

#include <algorithm>

#include "dbms/def/model_dbms.h"
#include "dbms/def/trigger_store.h"
#include "foundation/id_map.h"
#include "foundation/switches.h"
#include "model/file/section.h"
#include "model/physical.h"

namespace {

// A row without a table is that of a template item.
const SectionLayout kLayout{kTriggerSection,
                            {{kStateTag, kShortCell},
                             {"TEMP", Chars(kMaxTriggerNameLength)},
                             {"TEXT", kTextCell},
                             {"NAME", Chars(kMaxTriggerNameLength)},
                             {"TABL", kLongCell, IdUse::kNames, "ORVTABL"},
                             {"ALWS", kYesNoCell}}};

// The states that an item's row carries. Others, such as the kFromFile that ReadItem adds, stay
// out of the file.
constexpr Flags<TrgState> kItemStates{TrgState::kNew, TrgState::kModified, TrgState::kDeleted};

bool IsKeptAsDeleted(const TrgItem& item) {
  return CfgKeepMarkedRows() && item.state.Has(TrgState::kDeleted) &&
         !item.state.Has(TrgState::kNew);
}

// Tests that there is a text, not that it has characters: an item with an empty text is written.
bool IsWritten(const TrgItem& item) { return item.model_text || IsKeptAsDeleted(item); }
bool IsWritten(const TrgTableTrigger& trigger) { return !trigger.table->IsDeleted(); }

// An empty text is a text too: it overrides the definition's.
bool ReadItem(const SectionReader& row, TrgTemplateStore& store) {
  TrgItem* item = TrgItemFind(store, row.Text("TEMP"));
  if (!item) return false;
  const std::string& text = row.Text("TEXT");
  // A deleted row without a text leaves the item's text alone. A live row with an empty text sets
  // it, and counts as a change if the item had none before.
  const bool changes = (!text.empty() || !row.Deleted()) && item->model_text != text;
  if (changes) TrgItemSetModelText(*item, text);
  item->state = row.FlagsAt<TrgState>(kStateTag) | TrgState::kFromFile;
  return changes;
}

bool ReadTableTrigger(const SectionReader& row, TrgTemplateStore& store) {
  // The table is looked up by its number, so tables must be read before this section; a trigger
  // whose table is not found is passed over.
  auto* table = IdMapFind2<DictTable>(row.Number("TABL"));
  if (!table) return false;
  const std::string& name = row.Text("NAME");
  const std::string& text = row.Text("TEXT");
  const bool always = row.Number("ALWS");
  const TrgTableTrigger* old = TrgTableTriggerFind(store, row.Text("TEMP"), *table);
  // An equal trigger stays as it is, so reading the same rows twice reports no change the second
  // time.
  if (old && old->name == name && old->text == text && old->always == always) return false;
  TrgAddTableTrigger(store, row.Text("TEMP"), name, text, *table, always).state =
      row.FlagsAt<TrgState>(kStateTag);
  return true;
}

}  // namespace

const SectionLayout& ModelFileTriggerLayout() { return kLayout; }

void ModelFileWriteTrgr(FileStream& stream, const ModelRecord& model, TriggerRows rows) {
  SectionWriter section(stream, kLayout);
  if (rows == TriggerRows::kNone) return;
  const TrgTemplateStore& store = ModelTrgStore(model);
  for (const TrgItem& item : store.items) {
    if (!IsWritten(item)) continue;
    section.Set(kStateTag, item.state & kItemStates);
    section.Set("TEMP", std::string(item.name));
    // An item that is not deleted got past IsWritten by having a text, so the dereference holds.
    // One kept as deleted may have none.
    if (!item.state.Has(TrgState::kDeleted)) section.Set("TEXT", *item.model_text);
    section.EndRow();
  }
  for (const TrgTableTrigger* trigger : TrgTableTriggers(store)) {
    if (!IsWritten(*trigger)) continue;
    // The values follow the order of the columns in kLayout.
    section.Write({trigger->state, trigger->item_name, trigger->text, trigger->name,
                   trigger->table->persistent_id, trigger->always});
  }
}

// Applies the same IsWritten tests as the writer, so the two agree on which rows there are.
bool ModelFileHasTrgrRows(const ModelRecord& model) {
  const TrgTemplateStore& store = ModelTrgStore(model);
  const auto triggers = TrgTableTriggers(store);
  return std::ranges::any_of(store.items, [](const TrgItem& item) { return IsWritten(item); }) ||
         std::ranges::any_of(triggers,
                             [](const TrgTableTrigger* each) { return IsWritten(*each); });
}

bool ModelFileReadTrgr(FileStream& stream, ModelRecord& model) {
  TrgTemplateStore& store = ModelTrgStore(model);
  bool changed = false;
  for (SectionReader row(stream, kLayout); row.Next();) {
    // The |= calls the reader for each row; with || the rows after the first change would be
    // skipped.
    changed |= row.Number("TABL") == 0 ? ReadItem(row, store) : ReadTableTrigger(row, store);
  }
  return changed;
}
