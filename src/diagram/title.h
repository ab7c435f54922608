// The title block of a diagram: a framed table of its model's properties, read at each drawing.
#pragma once

#include <memory>
#include <optional>

#include "diagram/shapes.h"

struct TitleSymbol : TextSymbol {
  using TextSymbol::TextSymbol;

  Handle<GobjContainer> diagram;
};

// Null when the diagram has no model. Without a rectangle the title goes to the middle of the
// window; on a single point it takes its natural size. The caller adds it, and any shadow.
std::unique_ptr<TitleSymbol> TitleCreate(GobjContainer& diagram,
                                         const std::optional<GeoRect>& rect = {});

enum class AutoAdjust { kNo, kYes };

// Redraws the titles after the model's properties have changed.
void TitleRefreshAll(GobjContainer& diagram, AutoAdjust adjust);
