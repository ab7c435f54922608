// Keeps columns consistent with their domains.
#pragma once

#include "model/physical.h"

// The column takes the domain's type, checks, business rules and extended attributes, and uses it
// from now on.
void PdmColumnApplyDomain(DictColumn& column, DictDomain& domain);

// Asks first. Applies the domain anew to these columns of it; false when the user says no.
bool PdmDomainUpdateColumns(Window owner, DictDomain& domain, const PtrList<DictColumn>& columns);

// Applies the domain of that code, unless the column uses it already. When there is none, the
// column loses its domain and keeps its values.
void PdmColumnBindDomain(DictColumn& column, std::string_view domain_code);
