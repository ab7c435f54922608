// Automatic placement: unrelated tables in rows, then trees with parents above their children,
// then views. A model without a diagram is left alone.
#pragma once

#include "platform/types.h"

struct ModelRecord;

enum class Place { kReferences, kEverything };

// Gives symbols to the model's own objects that have none, beside what is drawn already. The
// caller repaints.
void PdmPlaceMissingSymbols(ModelRecord& model, Place what = Place::kEverything);
// Moves the table symbols into that layout, centres the drawing and shows all of it.
void PdmArrangeSymbols(ModelRecord& model);
// Asks what to place, places it and shows the whole diagram.
void PdmGenDefaultSymbols(Window owner, ModelRecord& model);
