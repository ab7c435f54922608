// Keeps a data type's text in step with its length and precision.
#pragma once

#include "model/physical.h"

enum class DataTypePart { kLength, kPrecision };

// The parts that an operation set; the others it kept.
struct DataTypePartsSet {
  bool length = false;
  bool precision = false;
};

// The text has changed: a length or precision that it names replaces the one there is, one that
// an open bracket or a comma promises is kept while it is still to be typed, and any other becomes
// 0. A text without a type name changes nothing.
DataTypePartsSet DataTypeFollowText(DictTypeFields& type);
// The length or the precision has changed: the text takes it where it has a place for one. True
// when the text changed.
bool DataTypeTakePart(DictTypeFields& type, DataTypePart changed);
