// The dialogs of domains, and the check parameters of a domain or a column.
#pragma once

#include <string>

#include "model/physical.h"

// True after OK.
bool PdmDlgDomains(Window owner, ModelRecord& model);
void PdmDlgDomainColumns(Window owner, const DictDomain& domain);

// The column or domain as its row shows it, which it may not have been given yet.
struct PdmCheckParams {
  std::string name;
  std::string code;
  std::string data_type;
  int32_t length = 0;
  int precision = 0;
};

// Stores into the object's checks on OK, for which it returns true, and also at each turn of the
// page. It marks the object when they change.
bool PdmDlgCheckParams(Window owner, DictObject& column_or_domain, const PdmCheckParams& shown);
