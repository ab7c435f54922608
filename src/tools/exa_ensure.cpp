/*
 * Each function looks for an entry, creates it if it is absent, and then brings its value or label
 * up to date, marking the store only on a change.
 */
#include "tools/exa_ensure.h"

#include "foundation/text.h"

void ToolGenConstEnsure(ExaStore& store, std::string_view value, std::string_view name,
                        std::string_view list) {
  ExaConst* constant = ExaConstFind(store, name, list);
  if (!constant) {
    constant = &ExaConstNew(store);
    constant->name = StrTruncate(name, kMaxNameLength);
    constant->list = StrTruncate(list, kMaxExaTypeLength);
    // Marked at once, since a new constant whose value already matches returns below without
    // reaching the second mark.
    ExaStoreSetModified(store);
  }
  if (constant->value == value) return;
  constant->value = StrTruncate(value, kMaxExaValueLength);
  constant->flags.Set(ObjFlag::kModified);
  ExaStoreSetModified(store);
}

void ToolGenDefEnsure(ExaStore& store, std::string_view name, ObjClass kind, std::string_view type,
                      std::string_view label) {
  ExaDef* def = ExaDefFind(store, kind, name);
  if (!def) {
    def = &ExaDefNew(store);
    // Kind, name and type are set only on creation; the label is compared on every call.
    def->kind = kind;
    def->name = StrTruncate(name, kMaxNameLength);
    def->type = StrTruncate(type, kMaxExaTypeLength);
    ExaStoreSetModified(store);
  }
  if (def->label == label) return;
  def->label = StrTruncate(label, kMaxLabelLength);
  def->flags.Set(ObjFlag::kModified);
  ExaStoreSetModified(store);
}
