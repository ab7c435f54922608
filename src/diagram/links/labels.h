// Where the labels of a polyline go.
#pragma once

#include <vector>

#include "diagram/links/polyline.h"

struct GobjContainer;
struct LinkObject;

// The centre for a label of that size. Needs two points or more, and the decorations in place.
GeoPoint LinkLabelCenter(const PolySymbol& poly, RoutePlace place, GeoSize label);

// Moves the labels of the given links out of the way of those of the diagram's other visible links,
// of each other and of the symbols, the shortest line first: a straight line takes a point on
// itself that carries its label further along, to where it is clear of the other labels and the
// symbols, or of the labels at least. A label that finds no such place stays, and so does that of
// a line of more points.
void LinkSpreadLabels(GobjContainer& diagram, std::vector<LinkObject*> links);
// The links among the diagram's own members.
std::vector<LinkObject*> LinkMembersOf(const GobjContainer& diagram);
