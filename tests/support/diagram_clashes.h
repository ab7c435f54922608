// What a placed diagram must not show: two symbols on top of each other, two labels of lines on
// top of each other, or a symbol across a border of the printed pages that fits on one page; and,
// where asked, a label under a symbol, its link's ends included, squeezed between both ends, on
// an arrowhead or end marker of any line, a middle label close by one, or a middle label across
// another line; and, where asked too, a line that ends beside its symbol, bends far out of the
// symbols at its ends or runs close along another symbol, two lines along one segment, a marker
// across a page border, or an inheritance outside the bounds of its parent and children.
#pragma once

#include <string>
#include <vector>

#include "foundation/draw/geometry.h"

struct GobjContainer;

// One line for each clash, naming the symbols by their objects' codes. Lines and plain drawings
// are no symbols here; hidden members take no part.
enum class LabelsOnSymbols { kAllowed, kClash };
enum class LineFaults { kAllowed, kClash };

std::vector<std::string> DiagramClashes(const GobjContainer& diagram, const GeoRect& page,
                                        LabelsOnSymbols on_symbols = LabelsOnSymbols::kAllowed,
                                        LineFaults lines = LineFaults::kAllowed);
