// Copies of physical objects within their model, as made when a symbol is duplicated.
// Each copy is entered in id maps 1 and 2 under the ids of its original.
#pragma once

#include "model/physical.h"

// With its columns, indexes and alternate keys.
DictTable& DictCopyTable(const DictTable& table);
// Into an existing column; not entered in the id maps.
void DictCopyColumn(DictColumn& target, const DictColumn& source);
// The same without the values of its extended attributes.
void DictCopyColumnFields(DictColumn& target, const DictColumn& source);
// An end that id map 1 has a copy of is replaced by that copy.
DictReference& DictCopyReference(DictReference& reference);
DictView& DictCopyView(const DictView& view);
