// A link is a polyline whose two ends lie on other symbols and follow them.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "diagram/links/polyline.h"

enum class LinkEnd { kStart, kEnd };

struct LinkObject : PolySymbol {
  explicit LinkObject(SymClassId id);
  ~LinkObject() override;

  SymObject* SymbolAt(LinkEnd end) const { return (end == LinkEnd::kStart ? from : to).Get(); }
  GeoPoint& PointAt(LinkEnd end) { return end == LinkEnd::kStart ? points.front() : points.back(); }
  bool Pinned(LinkEnd end) const {
    return kind.Has(end == LinkEnd::kStart ? SymKind::kStartPinned : SymKind::kEndPinned);
  }

  Handle<SymObject> from;  // the symbol at the first point
  Handle<SymObject> to;
};

// Given no points, the link joins the centres of its symbols.
std::unique_ptr<LinkObject> SymCreateLink(SymClassId id, SymObject& from, SymObject& to,
                                          std::vector<GeoPoint> points);
// A free link, both of whose ends may be dragged to other symbols.
std::unique_ptr<LinkObject> LinkCreate(SymObject& from, SymObject& to,
                                       std::vector<GeoPoint> points);

void LinkAttach(LinkObject& link, SymObject& from, SymObject& to);
void LinkDetachEnds(LinkObject& link);
// Null when the link does not end on `symbol`.
SymObject* LinkOtherEnd(const LinkObject& link, const SymObject& symbol);
// Where that end belongs; nothing when its symbol is gone.
std::optional<GeoPoint> LinkAnchor(const LinkObject& link, LinkEnd end);
// Whether the symbol at that end lets the end be dragged to `point`.
bool LinkAcceptsPoint(DrawContext* context, const LinkObject& link, LinkEnd end, GeoPoint point);

// Moves one end to `point` of another symbol, or to its centre; the link's model object follows.
// False when nothing changes.
bool GedRelinkLinkEnd(DrawContext* context, LinkObject& link, LinkEnd end, SymObject& symbol,
                      std::optional<GeoPoint> point = {});

// ---- The links that end on a symbol ----

void LinkShiftAttachedEnds(DrawContext* context, SymObject& symbol, int32_t dx, int32_t dy);
void LinkMoveAttachedEnds(DrawContext* context, SymObject& symbol, const GeoXform& xform);
void SymHideAttachedLinks(DrawContext* context, SymObject& symbol);
// Those whose other symbol is visible.
void SymShowAttachedLinks(DrawContext* context, SymObject& symbol);

// ---- Routes made from those of links ----

// The points of `link`, leading away from `end_symbol`, the last at the centre of `at`.
std::vector<GeoPoint> LinkPathToCentre(const LinkObject& link, const SymObject& end_symbol,
                                       const SymObject& at);
// One route from `from` to `to` along two links that meet at `at`.
std::vector<GeoPoint> LinkJoinPaths(const LinkObject& first, const LinkObject& second,
                                    const SymObject& from, const SymObject& to,
                                    const SymObject& at);
