/*
 * Keeps a model's display formats, validation rules and edit styles as lists attached to the
 * model's root, with shared templates doing the work for the three kinds. Entries are owned by the
 * lists, and callers get bare pointers to them. Deleting an entry that is not new only marks it,
 * and lookups by name pass over marked ones. An edit style spans several rows with the same name,
 * numbered by sequence, and its code table is turned into text and back here. The sync functions
 * bring the constants of the extended attributes into line with the names.
 */
#include "tools/pb/pb_lists.h"

#include <algorithm>
#include <unordered_set>

#include "foundation/text.h"
#include "model/exa_store.h"
#include "model/model.h"
#include "tools/exa_ensure.h"
#include "tools/tool_texts.h"

namespace {

// Shared by every model, as the files expect.
int32_t g_last_format_id = 0;
int32_t g_last_validation_id = 0;
int32_t g_last_edit_style_id = 0;

// The reference stays good while the list grows, since the list moves its pointers and not the
// entries. At INT32_MAX the counter stays where it is instead of overflowing.
template <typename T>
T& NewEntry(std::vector<std::unique_ptr<T>>& list, int32_t& last_id) {
  auto entry = std::make_unique<T>();
  if (last_id < INT32_MAX) ++last_id;
  entry->id = last_id;
  list.push_back(std::move(entry));
  return *list.back();
}

// Gives a separate list of pointers, so a caller may delete entries from the original while
// walking it.
template <typename T>
PtrList<T> Entries(const std::vector<std::unique_ptr<T>>& list, Deleted deleted) {
  PtrList<T> entries;
  for (const auto& entry : list) {
    if (deleted == Deleted::kInclude || !entry->flags.Has(ObjFlag::kDeleted)) {
      entries.push_back(entry.get());
    }
  }
  return entries;
}

template <typename T>
void DeleteEntry(std::vector<std::unique_ptr<T>>& list, const T& entry) {
  // An entry without the new flag stays in the list, marked as deleted, and can still be had with
  // Deleted::kInclude. A new one is destroyed at once, and references to it end here.
  if (!entry.flags.Has(ObjFlag::kNew)) {
    const_cast<T&>(entry).flags.Set(ObjFlag::kDeleted);
    return;
  }
  std::erase_if(list, [&entry](const auto& other) { return other.get() == &entry; });
}

template <typename T>
T* FindEntry(const std::vector<std::unique_ptr<T>>& list, std::string_view name) {
  // An empty name finds nothing, even if an unnamed entry exists. Names are compared with case.
  if (name.empty()) return nullptr;
  for (const auto& entry : list) {
    if (!entry->flags.Has(ObjFlag::kDeleted) && entry->name == name) return entry.get();
  }
  return nullptr;
}

void SetId(PbEntry& entry, int32_t id, int32_t& last_id) {
  // Gives back the number that the entry took when it was made, if it was the last: with the
  // counter at 5, entry 5 set to id 3 leaves the counter at 4, so the next new entry gets 5. Set
  // to 9 instead, it raises the counter to 9.
  if (entry.id == last_id) --last_id;
  last_id = std::max(last_id, id);
  entry.id = id;
}

// Drops the constants that name no entry, then adds one for each name that has none.
void SyncConstants(ExaStore& store, std::string_view list, const std::vector<std::string>& names) {
  const std::unordered_set<std::string> named(names.begin(), names.end());
  for (ExaConst* constant : ExaConstantsInList(store, list)) {
    if (!named.contains(constant->name)) ExaConstDelete(store, *constant);
  }
  // Collected anew after the deletions, so it holds the names that still have a constant.
  std::unordered_set<std::string> have;
  for (const ExaConst* constant : ExaConstantsInList(store, list)) have.insert(constant->name);
  for (const std::string& name : names) {
    // The insert also catches repeats: a name that occurs twice among the entries gets one
    // constant.
    if (have.insert(name).second) ToolGenConstEnsure(store, name, name, list);
  }
}

template <typename T>
std::vector<std::string> NamesOf(const PtrList<T>& entries) {
  std::vector<std::string> names;
  for (const T* entry : entries) {
    // Unnamed entries get no constant.
    if (!entry->name.empty()) names.push_back(entry->name);
  }
  return names;
}

// The sequence of the first row after the head rows; nothing for a kind without a code table.
int FirstCodeRow(int kind) {
  switch (kind) {
    case kPbEditRadioButtons:
    case kPbEditDropDownList:
      // One head row comes before the code table, so it starts at sequence 2.
      return 2;
    case kPbEditEdit:
    case kPbEditMask:
      // Two head rows come first here.
      return 3;
    default:
      return 0;
  }
}

}  // namespace

// Called for its effect alone: asking for the lists attaches them to the model.
void PbListsInit(const ModelRecord& model) { PbListsOf(model); }

void PbListsFree(const ModelRecord& model) { ModelDropAttachment<PbLists>(ModelGetRoot(model)); }

// Goes through the root, so all records under one root share the same lists. Null while the root
// has no store of extended attributes, which callers must check.
PbLists* PbListsOf(const ModelRecord& model) {
  const ModelRecord& root = ModelGetRoot(model);
  if (!ExaStoreOf(root)) return nullptr;
  return &ModelAttachment<PbLists>(root);
}

PbFormat& PbFormatNew(PbLists& lists) { return NewEntry(lists.formats, g_last_format_id); }

PbValidation& PbValidationNew(PbLists& lists) {
  return NewEntry(lists.validations, g_last_validation_id);
}

PbEditStyle& PbEditStyleNew(PbLists& lists) {
  return NewEntry(lists.edit_styles, g_last_edit_style_id);
}

PtrList<PbFormat> PbFormats(const PbLists& lists, Deleted deleted) {
  return Entries(lists.formats, deleted);
}

PtrList<PbValidation> PbValidations(const PbLists& lists, Deleted deleted) {
  return Entries(lists.validations, deleted);
}

PtrList<PbEditStyle> PbEditStyles(const PbLists& lists, Deleted deleted) {
  return Entries(lists.edit_styles, deleted);
}

// The row with sequence 1 stands for its style, so each style is counted once rather than once a
// row.
PtrList<PbEditStyle> PbEditStyleHeads(const PbLists& lists) {
  PtrList<PbEditStyle> heads = PbEditStyles(lists);
  std::erase_if(heads, [](const PbEditStyle* row) { return row->sequence != 1; });
  return heads;
}

void PbFormatDelete(PbLists& lists, const PbFormat& format) { DeleteEntry(lists.formats, format); }

void PbValidationDelete(PbLists& lists, const PbValidation& validation) {
  DeleteEntry(lists.validations, validation);
}

void PbEditStyleDelete(PbLists& lists, const PbEditStyle& row) {
  DeleteEntry(lists.edit_styles, row);
}

void PbEditStyleDeleteByName(PbLists& lists, std::string_view name) {
  // Walks a copy, because deleting a new row shrinks the list itself.
  for (PbEditStyle* row : PbEditStyles(lists)) {
    if (row->name == name) PbEditStyleDelete(lists, *row);
  }
}

// The next entry of each kind gets id 1 again, in whichever model it is made.
void PbListsForgetIds() { g_last_format_id = g_last_validation_id = g_last_edit_style_id = 0; }

void PbFormatSetId(PbFormat& format, int32_t id) { SetId(format, id, g_last_format_id); }

void PbValidationSetId(PbValidation& validation, int32_t id) {
  SetId(validation, id, g_last_validation_id);
}

void PbEditStyleSetId(PbEditStyle& row, int32_t id) { SetId(row, id, g_last_edit_style_id); }

PbFormat* PbFormatFind(const PbLists& lists, std::string_view name) {
  return FindEntry(lists.formats, name);
}

PbValidation* PbValidationFind(const PbLists& lists, std::string_view name) {
  return FindEntry(lists.validations, name);
}

PbEditStyle* PbEditStyleFind(const PbLists& lists, std::string_view name) {
  return FindEntry(lists.edit_styles, name);
}

PbEditStyle* PbEditStyleFindRow(const PbLists& lists, std::string_view name, int sequence) {
  // Sequence 0 never matches, so it can stand for no row.
  if (sequence == 0 || name.empty()) return nullptr;
  for (PbEditStyle* row : PbEditStyles(lists)) {
    if (row->name == name && row->sequence == sequence) return row;
  }
  return nullptr;
}

void PbFormatSyncConstants(ExaStore& store, const PbLists& lists) {
  SyncConstants(store, kPbFormatList, NamesOf(PbFormats(lists)));
}

void PbValidationSyncConstants(ExaStore& store, const PbLists& lists) {
  SyncConstants(store, kPbValidList, NamesOf(PbValidations(lists)));
}

void PbEditStyleSyncConstants(ExaStore& store, const PbLists& lists) {
  SyncConstants(store, kPbEditList, NamesOf(PbEditStyleHeads(lists)));
}

// Rows come in pairs, the shown text before its value, but the text puts the value first. A
// drop-down list with "Red" in row 2 and "1" in row 3 gives a line break, then 1, a tab and Red.
std::string PbEditStyleCodeTableText(const PbLists& lists, std::string_view name) {
  const PbEditStyle* first = PbEditStyleFind(lists, name);
  if (!first) return "";
  std::string text;
  // A kind without a code table starts at 0 and skips the loop; otherwise the first gap in the
  // sequence ends it.
  for (int k = FirstCodeRow(first->type); k != 0; k += 2) {
    const PbEditStyle* shown = PbEditStyleFindRow(lists, name, k);
    if (!shown) break;
    const PbEditStyle* value = PbEditStyleFindRow(lists, name, k + 1);
    text += kCrLf;
    // A last shown text without a value row stands alone on its line.
    if (!value) {
      text += StrTruncate(shown->edit, kMaxPbText);
      break;
    }
    text += StrTruncate(value->edit, kMaxPbText) + '\t' + StrTruncate(shown->edit, kMaxPbText);
  }
  return text;
}

// Reverses PbEditStyleCodeTableText. Numbering goes on from the sequence of head, so pass the last
// row before the code table. The reference to head stays valid while rows are added.
int PbEditStyleRowsFromCodeTable(PbLists& lists, const PbEditStyle& head, std::string_view text) {
  const std::vector<ToolTabLine> lines = ToolGenSplitTabLines(text);
  int sequence = head.sequence;
  for (const ToolTabLine& line : lines) {
    if (!line.first || (line.first->empty() && !line.second)) continue;
    // The shown text is made into a row before the value. After a head with sequence 1, the line
    // "1", tab, "Red" gives row 2 "Red" and row 3 "1". A line without a tab still takes two rows,
    // the shown one left empty, to keep the pairs in step.
    for (const std::string* value : {line.second ? &*line.second : nullptr, &*line.first}) {
      PbEditStyle& row = PbEditStyleNew(lists);
      row.name = head.name;
      row.type = head.type;
      row.sequence = ++sequence;
      if (value) row.edit = StrTruncate(*value, kMaxPbText);
    }
  }
  return static_cast<int>(lines.size());
}
