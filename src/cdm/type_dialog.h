// The choice of a conceptual data type among those of the table, or of any other type typed freely.
#pragma once

#include "pdm/types/type_text.h"
#include "platform/types.h"

// Opens on `type`; on OK it holds the choice, a length of 0 clearing the precision. False when
// cancelled, which leaves it as it was.
bool CdmTypeDialog(Window owner, DataTypeParts& type);

struct DataTblList;

// The type, length and precision fields of a dialog; a field of id 0 or less is none.
struct CdmTypeFields {
  int type = 0;
  int length = 0;
  int precision = 0;
  int result = 0;  // shows the whole type text
};

// Runs the dialog on what the fields hold and writes the choice back. False when cancelled.
bool CdmTypeDialogForFields(Window dialog, const CdmTypeFields& fields);
// Checks the fields and writes them in their plain form; an empty type becomes A10. A type that is
// not conceptual is taken when `ask` is off, when the row of `list` kept its type, or when the user
// says so. False, with the focus on the field to correct, otherwise.
bool CdmTypeFieldCheck(Window dialog, const DataTblList* list, const CdmTypeFields& fields,
                       bool ask);
