// The maps through which the steps of an import find what earlier steps made: by the ids of the
// export, the tables, references, rules, domains, colours and fonts.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cdm/erx/reader.h"
#include "foundation/draw/font.h"
#include "foundation/flat_table.h"
#include "foundation/pool.h"
#include "model/physical.h"
#include "platform/types.h"

// The key in a map of an id as the export stores it.
inline uint32_t ErxId(int32_t id) { return static_cast<uint32_t>(id); }

// Entries by a 32-bit id, in the order that they were added. The first entry of an id keeps it;
// a later one with the same id is dropped.
template <typename T>
class ErxIdMap {
 public:
  // Null when the id had an entry already.
  T* Add(uint32_t id, T entry) {
    if (!Claim(id)) return nullptr;
    entries_.push_back({id, std::move(entry)});
    return &entries_.back().value;
  }
  T* Find(uint32_t id) {
    const size_t* place = id == 0 ? (zero_ ? &*zero_ : nullptr) : index_.Find(id);
    return place ? &entries_[*place].value : nullptr;
  }
  const T* Find(uint32_t id) const { return const_cast<ErxIdMap*>(this)->Find(id); }

  struct Entry {
    uint32_t id;
    T value;
  };
  // In the order of addition. Adding during a walk is not allowed.
  std::vector<Entry>& Entries() { return entries_; }
  const std::vector<Entry>& Entries() const { return entries_; }
  size_t Size() const { return entries_.size(); }

 private:
  // Whether the id has no entry yet; it then has the place of the next.
  bool Claim(uint32_t id) {
    if (id != 0) return index_.Insert(id, entries_.size()).second;
    if (zero_) return false;
    zero_ = entries_.size();
    return true;
  }

  std::vector<Entry> entries_;
  // The places of the entries by their ids, in one block: an export has an id for every entity,
  // relationship and domain.
  FlatTable<size_t> index_;  // which keeps no 0
  std::optional<size_t> zero_;
};

struct PbEditStyle;
struct PbFormat;
struct PbValidation;

// A server validation rule.
struct ErxRuleEntry {
  int32_t client_type = 0;
  std::string values;  // lines of a value, a tab and its description, between CR LF
  Handle<DictRule> rule;
  Handle<DictObject> conceptual_rule;  // of an import into a conceptual model
  PbValidation* pb_rule = nullptr;     // its client form, with the PowerBuilder extensions
};

// An edit style of the export: its head row and its further rows by their sequence, once made.
// They are its own, also when another style of the export has the same name.
struct ErxPbEditStyleEntry {
  PbEditStyle* head = nullptr;
  std::map<int, PbEditStyle*> rows;
};

// What a domain says of its columns for PowerBuilder. A number is -1 and a text empty until the
// export sets it.
struct ErxPbDomainFields {
  int32_t edit_style = -1;     // the id of an edit style of the export
  int32_t format = -1;         // the id of a display format of the export
  int32_t initial_value = -1;  // the id of a default
  int32_t height = -1;         // in PowerBuilder units
  int32_t width = -1;
  int32_t data_justify = -1;
  int32_t label_justify = -1;
  int32_t header_justify = -1;
  int32_t bitmap = -1;
  int32_t letter_case = -1;
  std::string comment;  // at most 80 characters each
  std::string header;
  std::string label;
};

struct ErxDefaultEntry {
  std::string server_value;  // at most 30 characters
  std::string client_value;  // at most 80
};

// One usage of an attribute in an entity, and the column that it went to.
struct ErxAttrEntry {
  int32_t entity_id = 0;
  int32_t attribute_id = 0;
  int32_t relationship_id = 0;
  std::string column_name;  // the role name, or else the base name
  std::string base_name;
  Handle<DictColumn> column;
};

struct ErxEntityEntry {
  Handle<DictTable> table;
  std::vector<ErxAttrEntry> attributes;  // in the order of the export's rows
};

struct ErxDomainEntry {
  int32_t domain_id = 0;
  int32_t parent_id = 0;
  int32_t flags = 0;
  std::string name;
  std::string code;
  std::string domain_type;
  std::string column_name;  // CD_NAM
  std::string definition;
  std::string data_type;  // CD_TYP
  int32_t length = 0;
  int precision = 0;
  bool mandatory = false;
  bool null_rule_given = false;
  bool resolved = false;      // from the start when it has no parent
  bool in_progress = false;   // while its parents are being resolved; a cycle stays unresolved
  Handle<DictDomain> domain;  // made from it, or taken from its parent
  Handle<DictObject> conceptual_domain;  // likewise, in an import into a conceptual model
  const ErxDefaultEntry* default_entry = nullptr;
  const ErxRuleEntry* rule = nullptr;
  ErxPbDomainFields pb;
};

struct ErxSubtypeEntry {
  int32_t subtype_id = 0;
  Handle<DictTable> supertype;  // none until the relationships say
  std::string discriminator;    // at most 30 characters
};

// A display of the export that the import took, and the model that shows it.
struct ErxDisplayEntry {
  int32_t subject_id = 0;
  int32_t display_id = 0;
  ModelRecord* model = nullptr;
};

struct ErxTextBlockEntry {
  int32_t text_block_id = 0;
  std::string text;
};

struct ErxMaps {
  ErxTexts texts;
  ErxIdMap<ErxRuleEntry> rules;
  ErxIdMap<ErxDefaultEntry> defaults;
  ErxIdMap<ErxEntityEntry> entities;
  ErxIdMap<Handle<DictReference>> relationships;
  ErxIdMap<ErxDomainEntry> domains;
  ErxIdMap<Color> colors;  // 0x00RRGGBB
  ErxIdMap<FontSpec> fonts;
  // Made in the model's PowerBuilder lists, which own them.
  ErxIdMap<PbFormat*> pb_formats;
  ErxIdMap<ErxPbEditStyleEntry> pb_edit_styles;

  DictTable* FindTable(uint32_t entity_id) const {
    const ErxEntityEntry* entry = entities.Find(entity_id);
    return entry ? entry->table.Get() : nullptr;
  }
  DictReference* FindReference(uint32_t relationship_id) const {
    const Handle<DictReference>* reference = relationships.Find(relationship_id);
    return reference ? reference->Get() : nullptr;
  }
};
