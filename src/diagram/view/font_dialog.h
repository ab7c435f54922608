// The dialog in which the user chooses a font, with a sample drawn as a diagram would draw it.
#pragma once

#include <optional>

#include "foundation/draw/font.h"

// What `initial` leaves empty is not preselected. Nothing when cancelled.
std::optional<FontSpec> FontRunDialog(Window owner, const FontSpec& initial);
// True when the user chose another font.
bool FontChoose(Window owner, Font& font);
