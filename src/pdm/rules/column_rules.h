// Copies of columns for other tables, and the data types that new columns get.
#pragma once

#include <string>
#include <string_view>

#include "model/physical.h"

struct DbmsDef;

struct ColumnCopyOptions {
  bool with_origin = false;
  bool keep_foreign = false;  // otherwise the copy of a primary column is foreign, and no other
};

void PdmColumnCopy(DictColumn& target, const DictColumn& source, ColumnCopyOptions options = {});

enum class CopiedColumns { kAsKeys, kAsPlainColumns };

// Copies the columns whose codes the receiving table lacks.
void PdmColumnsCopyToTable(DictTable& receiver, DictTable& giver, CopiedColumns how);

// Moves a column to that place among its table's columns.
void PdmColumnMoveTo(DictColumn& column, int index);

// The type, length and precision of a new column or domain.
DictTypeFields PdmDefaultDataType(const ModelRecord& model);
DictTypeFields PdmDefaultDataTypeOf(const DbmsDef& def);
// Every column and domain of the model that has no type takes the default one of the model's DBMS,
// with a warning line in the Messages window for each: an import or a generation may leave some,
// and a DBMS may refuse them.
void PdmTypeUntyped(Window owner, ModelRecord& model);
// Whether the DBMS numbers a column of that type itself.
bool PdmIsAutoNumberType(const DbmsDef& def, std::string_view type);
// The plain counterpart of an auto-number type; any other type as it is.
std::string PdmColumnFkType(const DbmsDef& def, std::string_view type);
