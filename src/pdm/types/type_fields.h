// Keeps a dialog's data-type field in step with its length and precision fields.
#pragma once

#include "platform/types.h"

struct DataTypeFields {
  int type;
  int length;
  int precision;
};

enum class DataTypePart { kLength, kPrecision };

// After a choice such as VARCHAR(%n), selects the placeholder for typing over.
void DataTypeSelectPlaceholder(Window dialog, int combo);
// While the user types in the type field.
void DataTypeFieldFromParts(Window dialog, const DataTypeFields& fields);
// While the user types in one of the other two. True when the type field was rewritten.
bool DataTypeFieldCompose(Window dialog, const DataTypeFields& fields, DataTypePart changed);
