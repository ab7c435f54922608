// The sections of a model file that hold its diagram: fonts, pens, brushes, the print scale and
// the symbols. They serve any kind of model, whose own symbols come from a factory.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "diagram/group.h"

struct FileStream;

// What a file says of a symbol that shows a model object.
struct SymbolRequest {
  GobjContainer& diagram;
  SymClassId class_id;
  GeoRect rect;
  SymObject* from = nullptr;  // the ends of a link
  SymObject* to = nullptr;
  std::vector<GeoPoint> points;
};

// Null drops the symbol.
using SymbolFactory = std::function<std::unique_ptr<SymObject>(DictObject&, const SymbolRequest&)>;

enum class GraphReading {
  kOpen,
  kUpdate,  // the symbols that objects have already take the file's place and look
  kAdd,     // those stay as they are, and the new ones are put beside them
};

void GraphFileWrite(FileStream& stream, GobjContainer& diagram,
                    SelectedOnly selected_only = SelectedOnly::kNo);
// Passes over other sections until the symbols have come. Their objects are those of id map 1.
// `added`, where given, gets the new symbols that lie in the diagram itself, not in its groups.
void GraphFileReadSections(FileStream& stream, GobjContainer& diagram, GraphReading reading,
                           const SymbolFactory& factory,
                           std::vector<Handle<SymObject>>* added = nullptr);

// Moves the group beside `extent`, or onto the origin when that is a single point.
void GraphFileOffsetSymbols(DrawContext* context, const GeoRect& extent, GobjGroup& group);
// How far GraphFileOffsetSymbols moves a group of these bounds.
GeoPoint GraphFileOffsetOf(const GeoRect& extent, const GeoRect& bounds);
// Fits every symbol to its contents, where the window adjusts them automatically.
void GraphFileFitAll(GobjContainer& diagram);
// Whether the symbols are fitted already, as those are that were just placed and those that
// GraphFileFitAll has seen.
enum class SymbolsFitted { kNo, kYes };
// After symbols were added: fits them as the window asks, settles the links and shows the whole.
void GraphFileShowAll(GobjContainer& diagram, SymbolsFitted fitted = SymbolsFitted::kNo);
// The same, where only the added symbols need fitting: the others are as they were.
void GraphFileShowAdded(GobjContainer& diagram, const std::vector<Handle<SymObject>>& added);
