/*
 * Ties several symbols of one object into a chain, and keeps their links and the object in order
 * as members come and go. The chain lives in the symbols themselves, as handles to the first and
 * the next member and two view flags, which Join writes. Operations take a snapshot of the chain
 * as a vector, filter it and act on what is left. A removed synonym lends its links to a living
 * one, and the record in g_lent lets a later restoration give them back.
 */
#include "diagram/synonyms.h"

#include <algorithm>
#include <iterator>
#include <list>
#include <utility>
#include <vector>

#include "diagram/arrange.h"
#include "diagram/group.h"
#include "diagram/links/link.h"
#include "diagram/object_hooks.h"
#include "diagram/symbol_class.h"
#include "foundation/text.h"

namespace {

using Chain = std::vector<SymObject*>;

// The whole chain, its first symbol first; empty outside one.
Chain ChainOf(const SymObject& symbol) {
  Chain chain;
  if (!symbol.InSynonymChain()) return chain;
  // Only further members have synonym_first, so without it the symbol is itself the first. It
  // comes in const, and its handle gives the plain pointer that the vector needs.
  SymObject* first = symbol.synonym_first
                         ? symbol.synonym_first.Get()
                         : static_cast<SymObject*>(PoolHandleBlock(symbol.handle()));
  for (SymObject* each = first; each; each = each->synonym_next.Get()) chain.push_back(each);
  return chain;
}

Chain FurtherOf(const SymObject& symbol) {
  Chain chain = ChainOf(symbol);
  if (!chain.empty()) chain.erase(chain.begin());
  return chain;
}

Chain Live(Chain chain) {
  // Deleted symbols keep their place in the chain, so an operation that wants only the living must
  // filter them out here.
  std::erase_if(chain, [](const SymObject* symbol) { return symbol->Deleted(); });
  return chain;
}

// Makes these symbols one chain; a single symbol is none.
void Join(const Chain& chain) {
  // For a chain A, B, C: A gets no first and B as next, B gets A and C, C gets A and no next. A
  // lone symbol ends up with no handles and neither flag.
  for (int i = 0; i < ListCount(chain); ++i) {
    SymObject& symbol = *chain[i];
    symbol.synonym_first = i > 0 ? chain.front() : nullptr;
    symbol.synonym_next = PtrListGetAt(chain, i + 1);
    symbol.view.Set(SymView::kSynonym, i > 0);
    symbol.view.Set(SymView::kFirstSynonym, i == 0 && chain.size() > 1);
  }
}

void MoveLinks(DrawContext* context, SymObject& to, SymObject& from) {
  // A copy, because relinking may change the list while the loop runs over it.
  const std::vector<LinkObject*> links = from.attached_links;
  for (LinkObject* link : links) {
    for (const LinkEnd end : {LinkEnd::kStart, LinkEnd::kEnd}) {
      if (link->SymbolAt(end) == &from) GedRelinkLinkEnd(context, *link, end, to);
    }
    LinkUpdateEnds(context, *link, LinkEnds::kStray);
  }
}

// A link that a removed synonym handed to another symbol of its chain, as it was then.
struct LentLink {
  Handle<LinkObject> link;
  bool start = false;  // which of its ends were on the removed symbol
  bool end = false;
  std::vector<GeoPoint> points;
  int order = 0;  // its place among the members of its owner
};

// The links lent by each removed synonym, until the removal is undone or made final.
std::vector<std::pair<Handle<SymObject>, std::vector<LentLink>>> g_lent;

std::vector<LentLink> TakeLent(const SymObject& symbol) {
  std::vector<LentLink> links;
  std::erase_if(g_lent, [&](auto& entry) {
    if (entry.first == &symbol) links = std::move(entry.second);
    // Also drops the entries whose symbol no longer exists, so that they do not pile up.
    return !entry.first || entry.first == &symbol;
  });
  return links;
}

int PlaceInOwner(const SymObject& symbol) {
  if (!symbol.owner) return 0;
  const std::list<SymObject*>& members = symbol.owner->members;
  return static_cast<int>(std::distance(members.begin(), std::ranges::find(members, &symbol)));
}

// Puts that end of the link back on `symbol`, leaving the other end's list of links as it is.
void TakeBackEnd(LinkObject& link, LinkEnd end, bool was_ours, SymObject& symbol) {
  if (!was_ours) return;
  Handle<SymObject>& at = end == LinkEnd::kStart ? link.from : link.to;
  Handle<SymObject>& other = end == LinkEnd::kStart ? link.to : link.from;
  SymObject* taker = at.Get();
  if (taker == &symbol) return;
  // The taker loses the link only when neither end is on it any more. If it holds both, taking
  // back the start leaves the link in its list, and taking back the end then removes it.
  if (taker && other.Get() != taker) PtrListRemove(taker->attached_links, &link);
  at = &symbol;
  if (!PtrListContains(symbol.attached_links, &link)) symbol.attached_links.push_back(&link);
}

}  // namespace

bool SynonymAllowed(const SymObject& symbol) { return symbol.sym_class.synonyms_allowed; }

SymObject* SynonymFirst(SymObject& symbol) { return PtrListGetAt(ChainOf(symbol), 0); }

void SynonymLink(SymObject& first, SymObject& symbol) {
  Chain chain = ChainOf(first);
  if (chain.empty()) chain.push_back(&first);
  // A damaged file may ask for a symbol twice, or in two chains.
  if (PtrListContains(chain, &symbol) || symbol.synonym_first || symbol.synonym_next) return;
  chain.push_back(&symbol);
  Join(chain);
}

void SynonymUnlink(SymObject& symbol) {
  Chain others = ChainOf(symbol);
  const bool was_first = PtrListGetAt(others, 0) == &symbol;
  std::erase(others, &symbol);
  // The rest close up, the next one becoming first if need be, and one left alone stops being a
  // synonym.
  Join(others);
  Join({&symbol});
  if (others.empty()) return;

  // Held in a handle of its own, since detaching may clear the symbol's. The object stays with the
  // chain: when the first symbol leaves, the new first one takes it over.
  if (const Handle<DictObject> object = symbol.object) {
    g_sym_object_hooks.detach(symbol);
    if (was_first) g_sym_object_hooks.attach(object, *others.front(), SymDiagram(symbol));
  }
  symbol.object = {};
  symbol.object_id = 0;
}

std::unique_ptr<SymObject> SynonymCreate(GobjContainer& diagram, SymObject& symbol,
                                         const GeoRect& rect) {
  auto copy = SymDuplicate(symbol, {.diagram = diagram, .with_object = WithObject::kNo});
  if (!copy) return nullptr;
  SynonymLink(symbol, *copy);
  copy->rect = rect;
  return copy;
}

void SynonymRemoved(DrawContext* context, SymObject& symbol) {
  Chain others = Live(ChainOf(symbol));
  std::erase(others, &symbol);
  // An older loan of this symbol is dropped, so that it has at most one entry.
  static_cast<void>(TakeLent(symbol));
  if (!others.empty() && !symbol.attached_links.empty()) {
    std::vector<LentLink> lent;
    // Ends, points and places are noted before MoveLinks changes them.
    for (LinkObject* link : symbol.attached_links) {
      lent.push_back({.link = link,
                      .start = link->from == &symbol,
                      .end = link->to == &symbol,
                      .points = link->points,
                      .order = PlaceInOwner(*link)});
    }
    g_lent.emplace_back(&symbol, std::move(lent));
    MoveLinks(context, *others.front(), symbol);
  }
  SynonymInvalidateAll(context, symbol);
}

void SynonymRestored(DrawContext* context, SymObject& symbol) {
  for (LentLink& lent : TakeLent(symbol)) {
    LinkObject* link = lent.link.Get();
    // A link that has gone, or has lost an end since the removal, is left as it is.
    if (!link || !link->from || !link->to) continue;
    SymInvalidate(context, *link);
    TakeBackEnd(*link, LinkEnd::kStart, lent.start, symbol);
    TakeBackEnd(*link, LinkEnd::kEnd, lent.end, symbol);
    // Set only after both ends are back, so that the old route is what remains.
    GobjPolySetPoints(nullptr, *link, std::move(lent.points));
    if (GobjGroup* group = link->owner; group && PlaceInOwner(*link) != lent.order) {
      GobjGroupInsertMember(*group, lent.order, GobjGroupTake(*link));
    }
    SymSetChanged(*link);
    SymInvalidate(context, *link);
  }
}

void SynonymRemoveAll(DrawContext* context, SymObject& first) {
  if (!first.view.Has(SymView::kFirstSynonym)) return;
  // The list is fixed before the loop, so unlinking one member cannot upset the walk. Each is out
  // of the chain by the time it is deleted.
  for (SymObject* further : FurtherOf(first)) {
    SynonymUnlink(*further);
    GobjDeleteFromView(context, *further);
  }
}

void SynonymSelectOthers(DrawContext* context, SymObject& first) {
  for (SymObject* further : Live(FurtherOf(first))) {
    if (!further->Hidden()) SymSelect(context, *further);
  }
}

void SynonymRedrawAll(DrawContext* context, SymObject& symbol) {
  for (SymObject* further : Live(FurtherOf(symbol))) {
    if (further->Hidden()) {
      SymShow(context, *further);
    } else {
      SymInvalidate(context, *further);
    }
  }
}

void SynonymHideOthers(DrawContext* context, SymObject& symbol) {
  for (SymObject* further : FurtherOf(symbol)) SymHide(context, *further);
}

void SynonymAutoSizeOthers(DrawContext& context, SymObject& first) {
  for (SymObject* further : FurtherOf(first)) SymAutoSize(context, *further);
}

bool SynonymHasVisibleOthers(const SymObject& first) {
  return std::ranges::any_of(FurtherOf(first),
                             [](const SymObject* further) { return !further->Hidden(); });
}

void SynonymInvalidateAll(DrawContext* context, const SymObject& symbol) {
  for (const SymObject* each : ChainOf(symbol)) SymInvalidate(context, *each);
}

int SynonymCount(const SymObject& symbol, Synonyms which) {
  return ListCount(which == Synonyms::kLive ? Live(ChainOf(symbol)) : ChainOf(symbol));
}

int SynonymOrdinal(const SymObject& symbol) {
  const Chain live = Live(ChainOf(symbol));
  // Counted among the living: in A, B, C with B deleted, C is 2. With only one left the result is
  // 0, and SynonymAppendOrdinal adds nothing.
  return live.size() > 1 ? PtrListIndexOf(live, &symbol) + 1 : 0;
}

SymObject* SynonymNth(SymObject& symbol, int n) {
  // `n` counts from 1 and the first symbol is not among the further ones, hence n - 2: for n = 3
  // that is index 1, the second living further symbol.
  return n == 1 ? SynonymFirst(symbol) : PtrListGetAt(Live(FurtherOf(symbol)), n - 2);
}

std::string SynonymAppendOrdinal(std::string text, const SymObject& symbol) {
  if (const int ordinal = SynonymOrdinal(symbol)) text += " : " + StrFromLong(ordinal);
  return text;
}
