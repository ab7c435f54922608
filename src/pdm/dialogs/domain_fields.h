// The domain and data-type fields of a list of columns or domains.
#pragma once

#include "model/physical.h"
#include "pdm/types/type_fields.h"
#include "platform/messages.h"
#include "ui/lists/data_grid.h"

inline constexpr int kLengthDigits = 8;
inline constexpr int kPrecisionDigits = 2;

// Controls that are bound to columns of the grid.
struct DataTypeFields {
  int type;
  int length;
  int precision;
};

struct DomainFields {
  int code;
  DataTypeFields data_type;
};

// The checks are left aside. A length or precision of 0 shows as nothing.
void PdmShowTypeFields(Window dialog, const DataTypeFields& fields, const DictTypeFields& type);
DictTypeFields PdmReadTypeFields(Window dialog, const DataTypeFields& fields);
// The type, length and precision alike; the checks are left aside.
bool PdmSameType(const DictTypeFields& a, const DictTypeFields& b);
// For the dialog's OnCommand: keeps the three fields and the current row in step.
void PdmTypeFieldsFollow(DataTblGrid& grid, const DataTypeFields& fields, const Command& command);

// The grid's columns of the type, the length and the precision.
struct DataTypeCells {
  int type;
  int length;
  int precision;
};

// For the rules' OnCellEdited, once the type cell of the current row has been edited: its length
// and precision follow it.
void PdmTypeCellsFollowText(DataTblGrid& grid, const DataTypeCells& cells);

void PdmDomainFillFields(Window dialog, const DomainFields& fields, const DictDomain& domain);

// When the fields name a domain: fills an empty type from it, and asks whether to keep a type that
// has come to differ from it. `current` is the domain that the row's column has so far. `untyped`
// says that the type fields hold only the default type that the dialog gave the row for want of
// one: for a domain new to the column they count as empty. False, after a message, when the code is
// not valid.
[[nodiscard]] bool PdmDomainCheckColumnType(const DataTblGrid& grid, const DomainFields& fields,
                                            const ModelRecord& model, const DictDomain* current,
                                            bool untyped);

// For the domain field losing the focus: a code that names a domain fills type fields that are
// empty or `untyped` (as above) from it, and the current row takes them, as when the domain is
// chosen. A type of the user's own is left to the row's check, which asks. True when it filled
// them.
bool PdmDomainFillUntypedFields(DataTblGrid& grid, const DomainFields& fields,
                                const ModelRecord& model, bool untyped);

// When the fields name a domain that does not exist, offers to create it from them and from the
// current row's column. The code is emptied when the user says no.
void PdmDomainCreateFromColumn(const DataTblGrid& grid, const DomainFields& fields,
                               ModelRecord& model);
