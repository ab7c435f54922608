/*
 * Carries the edits of the two list editors into a model's lists and into the attribute values of
 * its domains and columns, which hold entry names and copies of entry texts. Both apply functions
 * delete first, then change the attributes while the entries still hold their old names and texts,
 * and then overwrite or create the entries. That order matters, because the old values are what
 * the attribute values are matched against. The constant lists are synchronised last, from the
 * finished lists.
 */
#include "tools/pb/list_edits.h"

#include <array>
#include <unordered_map>

#include "foundation/text.h"
#include "model/exa_store.h"
#include "model/model.h"
#include "tools/pb/attr_values.h"
#include "tools/pb/default_entries.h"
#include "tools/type_class.h"

namespace {

constexpr ObjClass kOwnerKinds[] = {ObjClass::kDomain, ObjClass::kColumn};

struct TypeName {
  int code;
  std::string_view text;
};
// "String" must stay first: PbTypeText falls back on the first name for a code that is not in the
// table.
constexpr std::array<TypeName, 5> kTypeNames{{{kToolTypeCharacter, "String"},
                                              {kToolTypeNumeric, "Number"},
                                              {kToolTypeDate, "Date"},
                                              {kToolTypeTime, "Time"},
                                              {kToolTypeDateTime, "Datetime"}}};

using ChangeMap = std::unordered_map<std::string, std::string>;

// Where two changes share a `from`, the first one counts: A to B followed by A to C leaves A to B.
ChangeMap MapOf(const std::vector<PbValueChange>& changes) {
  ChangeMap map;
  for (const PbValueChange& change : changes) {
    if (!change.from.empty() && change.from != change.to) map.emplace(change.from, change.to);
  }
  return map;
}

// A text that was empty is shared by every object that has none, so only the users of the entry
// whose text it was take the new one. `changes` goes from entry names to new texts.
void FillEmptyValuesOfUsers(const ModelRecord& model, std::string_view code_attribute,
                            std::string_view attribute, const ChangeMap& changes) {
  if (changes.empty()) return;
  for (ObjClass kind : kOwnerKinds) {
    for (DictObject* object : ModelListOfClass(model, kind)) {
      const auto code = ExaGetValue(*object, code_attribute, ExaConstantNames::kLeave);
      if (!code) continue;
      const auto found = changes.find(*code);
      if (found == changes.end()) continue;
      // An object that already has a text of its own keeps it, even when it names the entry.
      if (!ExaGetValue(*object, attribute, ExaConstantNames::kLeave).value_or("").empty()) continue;
      ExaSetValue(*object, attribute, found->second, ExaConstantNames::kLeave);
    }
  }
}

// A text attribute's changes: those from empty texts go to the users of the entries.
struct TextChanges {
  // `changes` goes from old text to new text, whichever entry an object names; `of_users` is keyed
  // by entry name, and by the new name, since both apply functions pass that to Add.
  std::vector<PbValueChange> changes;
  ChangeMap of_users;

  void Add(std::string_view entry_name, const std::string& from, const std::string& to) {
    if (from == to) return;
    if (from.empty()) {
      of_users.emplace(entry_name, to);
    } else {
      changes.push_back({from, to});
    }
  }

  // The attributes must already hold the new entry names, or the users are not found. Renaming
  // comes before filling: if X's text goes from empty to "a" and Y's from "a" to "b", filling
  // first would give X's users "a" and the renaming would then turn it into "b".
  void Apply(const ModelRecord& model, std::string_view code_attribute,
             std::string_view attribute) const {
    PbAttrRenameValues(model, attribute, changes);
    FillEmptyValuesOfUsers(model, code_attribute, attribute, of_users);
  }
};

}  // namespace

std::string_view PbTypeText(int type) {
  for (const TypeName& name : kTypeNames) {
    if (name.code == type) return name.text;
  }
  return kTypeNames[0].text;
}

// Case is ignored, so "datetime" gives 84; an empty or unknown text gives 80.
int PbTypeCode(std::string_view text) {
  for (const TypeName& name : kTypeNames) {
    if (StrIEqual(name.text, text)) return name.code;
  }
  return kToolTypeCharacter;
}

void PbAttrRenameValues(const ModelRecord& model, std::string_view attribute,
                        const std::vector<PbValueChange>& changes) {
  ExaStore* store = ExaStoreOf(model);
  // Every value is looked up once, by the text it had before, so even a swap works: with A to B
  // and B to A, neither change picks up the other's result.
  const ChangeMap map = MapOf(changes);
  if (!store || map.empty()) return;
  bool changed = false;
  for (ObjClass kind : kOwnerKinds) {
    ExaDef* def = ExaDefFind(*store, kind, attribute);
    if (!def) continue;
    if (const auto found = map.find(def->default_value); found != map.end()) {
      def->default_value = StrTruncate(found->second, kMaxExaValueLength);
      def->flags.Set(ObjFlag::kModified);
      changed = true;
    }
    for (ExaValue* value : ExaValuesOf(*def)) {
      const auto found = map.find(value->text);
      if (found == map.end()) continue;
      value->text = StrTruncate(found->second, kMaxExaValueLength);
      value->flags.Set(ObjFlag::kModified);
      changed = true;
    }
  }
  if (changed) ExaStoreSetModified(*store);
}

// Changes at most one of the two. When both are empty or both are filled they stay as they are,
// and the result is false.
bool PbFormatCompleteRow(std::string& name, std::string& text) {
  if (name.empty() && !text.empty()) {
    name = StrTruncate(text, kMaxNameLength);
    return true;
  }
  if (text.empty() && !name.empty()) {
    text = name;
    return true;
  }
  return false;
}

bool PbFormatApplyEdits(const ModelRecord& model, const std::vector<PbFormatEdit>& edits) {
  PbLists* lists = PbListsOf(model);
  ExaStore* store = ExaStoreOf(model);
  if (!lists || !store) return false;

  // Deleting first keeps a freed name usable: if A is deleted and B renamed to A, clearing A
  // afterwards would strip B's users as well. The values are cleared before the entry goes, as its
  // name and text are needed for that. Later loops skip edits without fields and so do not touch a
  // deleted entry.
  for (const PbFormatEdit& edit : edits) {
    if (edit.fields || !edit.entry) continue;
    PbAttrClearValue(model, kPbFormatAttribute, edit.entry->name);
    PbAttrClearValue(model, kPbFormatTextAttribute, edit.entry->text);
    PbFormatDelete(*lists, *edit.entry);
  }

  std::vector<PbValueChange> names;
  TextChanges texts;
  for (const PbFormatEdit& edit : edits) {
    if (!edit.fields || !edit.entry) continue;
    names.push_back({edit.entry->name, edit.fields->name});
    PbFormatCheckOwner(model, *edit.entry);
    texts.Add(edit.fields->name, edit.entry->text, edit.fields->text);
  }
  // Names go before texts, because the users of an entry whose text was empty are looked up by its
  // new name.
  PbAttrRenameValues(model, kPbFormatAttribute, names);
  texts.Apply(model, kPbFormatAttribute, kPbFormatTextAttribute);

  // Not until here are names and texts overwritten, as the steps above needed the old ones. An
  // edit without an entry gets a new one, and names and texts are cut to the lengths that an entry
  // may have.
  for (const PbFormatEdit& edit : edits) {
    if (!edit.fields) continue;
    PbFormat& entry = edit.entry ? *edit.entry : PbFormatNew(*lists);
    entry.name = StrTruncate(edit.fields->name, kMaxNameLength);
    entry.type = edit.fields->type;
    entry.text = StrTruncate(edit.fields->text, kMaxPbText);
    entry.flags.Set(ObjFlag::kModified);
  }
  PbFormatSyncConstants(*store, *lists);
  if (!edits.empty()) ExaStoreSetModified(*store);
  return true;
}

bool PbValidationApplyEdits(const ModelRecord& model, const std::vector<PbValidationEdit>& edits) {
  PbLists* lists = PbListsOf(model);
  ExaStore* store = ExaStoreOf(model);
  if (!lists || !store) return false;

  for (const PbValidationEdit& edit : edits) {
    if (edit.fields || !edit.entry) continue;
    PbAttrClearValue(model, kPbValidAttribute, edit.entry->name);
    PbAttrClearValue(model, kPbValidTextAttribute, edit.entry->rule);
    PbAttrClearValue(model, kPbValidMsgAttribute, edit.entry->message);
    PbValidationDelete(*lists, *edit.entry);
  }

  std::vector<PbValueChange> names;
  TextChanges rules;
  for (const PbValidationEdit& edit : edits) {
    if (!edit.fields || !edit.entry) continue;
    names.push_back({edit.entry->name, edit.fields->name});
    // The rule is compared in its normalised form, so blanks that normalising removes do not count
    // as a change when the stored rule is already normalised.
    rules.Add(edit.fields->name, edit.entry->rule, StrNormalizeBlanks(edit.fields->rule));
  }
  PbAttrRenameValues(model, kPbValidAttribute, names);
  rules.Apply(model, kPbValidAttribute, kPbValidTextAttribute);

  TextChanges messages;
  for (const PbValidationEdit& edit : edits) {
    if (!edit.fields || !edit.entry) continue;
    // The new rule goes into the entry before its owner is checked, which is possible because the
    // pass above has already collected the old rule. The old message is still in place for the
    // comparison that follows.
    edit.entry->rule = StrTruncate(StrNormalizeBlanks(edit.fields->rule), kMaxPbText);
    PbValidationCheckOwner(model, *edit.entry);
    messages.Add(edit.fields->name, edit.entry->message, edit.fields->message);
  }
  messages.Apply(model, kPbValidAttribute, kPbValidMsgAttribute);

  for (const PbValidationEdit& edit : edits) {
    if (!edit.fields) continue;
    PbValidation& entry = edit.entry ? *edit.entry : PbValidationNew(*lists);
    entry.name = StrTruncate(edit.fields->name, kMaxNameLength);
    entry.type = edit.fields->type;
    // Existing entries received this same rule in the pass for the messages; new ones get it here
    // for the first time.
    entry.rule = StrTruncate(StrNormalizeBlanks(edit.fields->rule), kMaxPbText);
    entry.message = StrTruncate(edit.fields->message, kMaxPbText);
    entry.flags.Set(ObjFlag::kModified);
  }
  PbValidationSyncConstants(*store, *lists);
  if (!edits.empty()) ExaStoreSetModified(*store);
  return true;
}
