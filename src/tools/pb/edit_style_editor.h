// The editor of a model's PowerBuilder edit styles, a page for each kind.
#pragma once

#include "platform/types.h"

struct DictObject;
struct ModelRecord;

// True on OK. It opens on the page of `kind`, or the first for 0; a new style of a kind with a
// code table starts from the list of values of `object`, a column or a domain.
bool PbEditStyleEditor(Window owner, ModelRecord& model, int kind, const DictObject* object);
