// Aligning and tidying the selected members of a diagram.
#pragma once

#include "diagram/group.h"

enum class Alignment { kLeft, kRight, kCenterX, kWidth, kTop, kBottom, kCenterY, kHeight };

// Against the bounds of the selection.
void GobjAlignSelection(DrawContext* context, GobjGroup& group, Alignment alignment);
// Moves each symbol that has several neighbours to their middle.
void GobjArrangeSymbols(DrawContext* context, GobjGroup& group);
// Makes each link a straight line between its symbols.
void GobjArrangeConnectors(DrawContext* context, GobjGroup& group);
void GobjMakeHorizontal(DrawContext* context, GobjGroup& group);
void GobjMakeVertical(DrawContext* context, GobjGroup& group);

// Leaves each visible symbol of an object where it is, unless it overlaps one that stays, stands
// too near one it is linked to for the labels of their links, or crosses a border of the pages
// while it would fit on one: that one moves the least way to where it does none of these, a gap
// from the others, narrower when the full gap leaves no room near it. Lines and plain drawings
// take no part. `page` is one printed page; the borders fall a page apart from its own. A symbol
// keeps the markers at its ends of links off the borders too, and one that moves goes where none
// of its lines leaves it, or a symbol at their other ends, the way of another line. One for which
// `stands_between` holds, such as a node that joins others, is placed after those it is linked
// to: it stays unless something above sends it away, or some of them moved and it is no longer
// among them, and otherwise looks for room from their middle.
using StandsBetween = bool (*)(const SymObject& symbol);
void GobjMoveApart(DrawContext* context, GobjGroup& group, const GeoRect& page,
                   StandsBetween stands_between = nullptr);

// Which ends of a link go back to their anchors: those that are pinned or have left their symbol,
// or both in any case.
enum class LinkEnds { kStray, kAll };

void LinkUpdateEnds(DrawContext* context, LinkObject& link, LinkEnds which);
void GobjGroupForEachLink(DrawContext* context, GobjGroup& group, SelectedOnly selected_only,
                          LinkEnds which);

// Replaces a line that is in a group by an equal polyline. Any other symbol is returned as it is.
SymObject& GobjLineToPolyline(SymObject& symbol);
