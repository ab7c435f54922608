// What the table definition and the list of tables have in common: the number of records, and the
// buttons that lead to the parts of a table.
#pragma once

#include "platform/types.h"

struct DictTable;
struct ModelRecord;

inline constexpr int kRowCountDigits = 8;

[[nodiscard]] bool PdmCheckRowCountField(Window dialog, int control);

// The ids that they have in one dialog.
struct TablePartButtons {
  int options;
  int columns;
  int indexes;
  int triggers;
  int alt_keys;
  int rules;
};

// Disables the buttons for what the model's DBMS lacks.
void PdmTablePartsRestrict(Window dialog, const TablePartButtons& buttons,
                           const ModelRecord& model);
// %@OBJTNAME% names the table in the caption.
void PdmTablePartsOpen(Window dialog, const TablePartButtons& buttons, int pressed,
                       DictTable& table);
