/*
 * Copies a domain's definition into columns: PdmColumnBindDomain finds the domain by code,
 * PdmDomainUpdateColumns takes a given one after a question, and both go through
 * PdmColumnApplyDomain.
 */
#include "pdm/rules/domain_rules.h"

#include "model/business_rules.h"
#include "model/exa_store.h"
#include "model/message_vars.h"
#include "res/model/exa_store.h"
#include "ui/message_box.h"

void PdmColumnApplyDomain(DictColumn& column, DictDomain& domain) {
  static_cast<DictTypeFields&>(column) = domain;
  column.domain = &domain;
  DictRuleCopyObjects(column, domain);
  ExaCopyObjectValues(column, domain);
  ObjSetModified(column);
}

bool PdmDomainUpdateColumns(Window owner, DictDomain& domain, const PtrList<DictColumn>& columns) {
  ObjSetVarName(domain);
  if (!MsgAskYes(owner, str::kAskModifyDomainColumns)) return false;
  for (DictColumn* column : columns) PdmColumnApplyDomain(*column, domain);
  return true;
}

void PdmColumnBindDomain(DictColumn& column, std::string_view domain_code) {
  DictDomain* domain =
      domain_code.empty() ? nullptr : ModelFindByCode<DictDomain>(column.Model(), domain_code);
  // Without this, a column that uses the domain already would lose values of its own that differ.
  // An unknown code counts as none, like an empty one.
  if (domain == column.domain.Get()) return;
  if (domain) return PdmColumnApplyDomain(column, *domain);
  column.domain = {};
  ObjSetModified(column);
}
