// Where the labels of a polyline go.
#pragma once

#include <vector>

#include "diagram/links/polyline.h"

struct GobjContainer;
struct LinkObject;

// The centre for a label of that size. Needs two points or more, and the decorations in place.
GeoPoint LinkLabelCenter(const PolySymbol& poly, RoutePlace place, GeoSize label);

// Moves the labels of the given free links out of the way of those of the diagram's other visible
// links, of each other, of the symbols, of the arrowheads and end markers and of the other lines,
// the shortest line first. First, straight lines between the same two symbols run side by side,
// apart, and a line that would cross a symbol other than its own two goes round it, unless it is
// long enough to cross the diagram, keeping a gap from the other symbols where it can. Then a
// line takes a point on itself that carries its middle label further along, to where it is clear
// of all of these and a little apart from the markers, or, where no place along it is, bends out
// across to one, over no symbol or label, within the bounds of the symbols at its ends, or there
// to one that lies on no more than another line. A label that would else lie on a symbol or
// another label bends out further; else it goes to the place along its line that lies on the
// least, on no other label, and stays where nothing is better. A clear middle label across a border
// of the printed pages, of which `page` is one, goes to the first clear place along its line off
// the borders.
void LinkSpreadLabels(GobjContainer& diagram, std::vector<LinkObject*> links, const GeoRect& page);
// The links among the diagram's own members.
std::vector<LinkObject*> LinkMembersOf(const GobjContainer& diagram);
