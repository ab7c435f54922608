// The choice of a conceptual data type among those of the table, or of any other type typed freely.
#pragma once

#include "pdm/types/type_text.h"
#include "platform/types.h"

// Opens on `type`; on OK it holds the choice, a length of 0 clearing the precision. False when
// cancelled, which leaves it as it was.
bool CdmTypeDialog(Window owner, DataTypeParts& type);
