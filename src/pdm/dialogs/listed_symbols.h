// Applies the Display marks of a list of tables or views to the diagram.
#pragma once

#include <optional>

#include "foundation/draw/geometry.h"

struct DictObject;
struct ModelRecord;

class ListedSymbols {
 public:
  // Shows or hides the object's symbol. The symbols that it has to make lie in a cascade.
  void Display(ModelRecord& model, DictObject& object, bool displayed);

 private:
  void Add(ModelRecord& model, DictObject& object);

  std::optional<GeoPoint> next_place_;
};
