/*
 * Applies a batch of edits to the constants or the attribute definitions of a store and then marks
 * the model once, unless the batch is empty. What follows from an edit, a replaced text or a
 * change to the twin definition, is worked out from the old names before the record concerned is
 * overwritten.
 */
#include "model/exa_edit.h"

#include <map>

namespace {

// By the list and the name of a constant: the text that takes the place of that name.
using Replacements = std::map<std::pair<std::string, std::string>, std::string>;

void ExaConstRenameRefs(ExaStore& store, const Replacements& replacements) {
  for (ExaDef* def : ExaDefs(store)) {
    const auto replace = [&](std::string& text) {
      // Each text is looked up once and the result is not looked up again. Exchanging A and B
      // therefore turns A into B and B into A, without chaining back.
      const auto found = replacements.find({def->type, text});
      if (found != replacements.end()) text = found->second;
    };
    replace(def->default_value);
    for (ExaValue* value : ExaValuesOf(*def)) replace(value->text);
  }
}

void SetFields(ExaConst& constant, const ExaFields& fields) {
  constant.name = fields.name;
  constant.list = fields.type;
  constant.value = fields.value;
  constant.reserved = fields.reserved;
}

void SetFields(ExaDef& def, const ExaFields& fields) {
  def.name = fields.name;
  def.type = fields.type;
  def.label = fields.label;
  def.default_value = fields.value;
  def.reserved = fields.reserved;
}

ExaDef* TwinOf(const ExaStore& store, const ExaDef& def) {
  if (def.kind == ObjClass::kColumn) return ExaDefFind(store, ObjClass::kDomain, def.name);
  if (def.kind == ObjClass::kDomain) return ExaDefFind(store, ObjClass::kColumn, def.name);
  return nullptr;
}

}  // namespace

void ExaEditConstants(ExaStore& store, const std::vector<ExaEdit<ExaConst>>& edits) {
  Replacements replacements;
  for (const auto& [constant, fields] : edits) {
    if (!constant) {
      if (fields) SetFields(ExaConstNew(store), *fields);
      continue;
    }
    const bool stays = fields && fields->type == constant->list;
    // Recorded before SetFields overwrites the old key. A constant RED with the value 1 maps RED
    // to ROUGE when it is renamed so, and RED to 1 when it is deleted or moved to another list.
    replacements[{constant->list, constant->name}] = stays ? fields->name : constant->value;
    if (fields) {
      SetFields(*constant, *fields);
      constant->flags.Set(ObjFlag::kModified);
    } else {
      ExaConstDelete(store, *constant);
    }
  }
  ExaConstRenameRefs(store, replacements);
  if (!edits.empty()) ExaStoreSetModified(store);
}

void ExaEditDefs(ExaStore& store, ObjClass kind, const std::vector<ExaEdit<ExaDef>>& edits) {
  // Gathered before anything is renamed, because TwinOf searches by the current name. Keyed by
  // record, so a definition that is edited both directly and as a twin is changed or deleted once,
  // as the last entry says.
  std::map<ExaDef*, std::optional<ExaFields>> changes;
  for (const auto& [def, fields] : edits) {
    if (def) {
      changes[def] = fields;
      if (ExaDef* twin = TwinOf(store, *def)) changes[twin] = fields;
    } else if (fields) {
      ExaDef& made = ExaDefNew(store);
      made.kind = kind;
      SetFields(made, *fields);
    }
  }
  for (const auto& [def, fields] : changes) {
    if (fields) {
      SetFields(*def, *fields);
      def->flags.Set(ObjFlag::kModified);
    } else {
      ExaDefDelete(store, *def);
    }
  }
  if (!edits.empty()) ExaStoreSetModified(store);
}
