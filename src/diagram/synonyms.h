// Several symbols for one model object in one diagram. They form a chain whose first symbol is the
// one bound to the object. A removed symbol stays in its chain, but is not "live".
#pragma once

#include <memory>
#include <string>

#include "diagram/symbol.h"

bool SynonymAllowed(const SymObject& symbol);
// Null outside a chain.
SymObject* SynonymFirst(SymObject& symbol);

// Appends `symbol` to the chain of `first`.
void SynonymLink(SymObject& first, SymObject& symbol);
// The symbol loses its object, which passes to the next symbol when it was the first.
void SynonymUnlink(SymObject& symbol);
// A further symbol with the same look and object. The caller adds it to the diagram.
std::unique_ptr<SymObject> SynonymCreate(GobjContainer& diagram, SymObject& symbol,
                                         const GeoRect& rect);
// Hands the links of a symbol that is being removed to another of its chain.
void SynonymRemoved(DrawContext* context, SymObject& symbol);
// Takes back, as they were, the links that the removal handed over.
void SynonymRestored(DrawContext* context, SymObject& symbol);

// ---- On the further symbols of a chain ----

void SynonymRemoveAll(DrawContext* context, SymObject& first);
void SynonymSelectOthers(DrawContext* context, SymObject& first);
// Shows those that are hidden.
void SynonymRedrawAll(DrawContext* context, SymObject& symbol);
void SynonymHideOthers(DrawContext* context, SymObject& symbol);
void SynonymAutoSizeOthers(DrawContext& context, SymObject& first);
bool SynonymHasVisibleOthers(const SymObject& first);

// ---- On the whole chain ----

enum class Synonyms { kLive, kAll };

void SynonymInvalidateAll(DrawContext* context, const SymObject& symbol);
// 0 outside a chain.
int SynonymCount(const SymObject& symbol, Synonyms which);
// Its place among the live symbols, from 1; 0 when there is only one.
int SynonymOrdinal(const SymObject& symbol);
// 1 is the first symbol, live or not; the live further symbols follow.
SymObject* SynonymNth(SymObject& symbol, int n);
// Adds " : 2" to the text of the second symbol, and so on.
std::string SynonymAppendOrdinal(std::string text, const SymObject& symbol);
