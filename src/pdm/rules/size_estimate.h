// Estimates the size of the database from the numbers of rows and the lengths of the columns.
#pragma once

#include <cstdint>

#include "model/physical.h"

// Lists each table and the total in the Messages window. In kilobytes of 1000 bytes.
int64_t PdmDatabaseSize(Window owner, const ModelRecord& model);

// Guessed from the first letter of the type when no length is given.
int32_t PdmColumnByteLength(const DictColumn& column);
