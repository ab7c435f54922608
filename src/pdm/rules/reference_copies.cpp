#include "pdm/rules/reference_copies.h"

#include "model/object.h"
#include "pdm/rules/rules.h"

namespace {

// Of a reference from `source` to itself, the heir becomes the parent.
DictReference& NewReferenceFor(DictReference& reference, const DictTable& source, DictTable& heir) {
  DictReference& copy = &reference.Parent() == &source ? DictNewReference(heir, reference.Child())
                                                       : DictNewReference(reference.Parent(), heir);
  static_cast<DictOrigin&>(copy) = reference;
  return copy;
}

DictColumn& Counterpart(DictColumn& column, const DictTable& table) {
  DictColumn* found = &column.Table() == &table ? nullptr : DictFindColumn(table, column.Code());
  return found ? *found : column;
}

}  // namespace

void PdmRefsCopyToTable(DictTable& source, DictTable& heir) {
  for (DictReference* reference : ReferencesOf(source)) {
    if (reference->from_dependency || reference->from_inheritance) continue;
    DictReference& copy = NewReferenceFor(*reference, source, heir);
    // Where `source` is identified by the parent, so is the heir: it takes that parent's key as
    // part of its own, as the heir of a generated parent takes the whole key of it.
    if (&reference->Parent() != &source) {
      copy.mandatory = reference->mandatory;
      copy.identifying = reference->identifying;
    }
    PdmRefAddSymbol(copy);
    reference->copied = true;
  }
}

DictReference* PdmRefCopyForTable(DictReference& reference, const DictTable& source,
                                  DictTable& heir) {
  if (&reference.Parent() != &source && &reference.Child() != &source) return nullptr;
  DictReference& copy = NewReferenceFor(reference, source, heir);
  ObjCopyNameCode(copy, reference);
  copy.identifying = reference.identifying;
  copy.from_dependency = reference.from_dependency;
  copy.from_inheritance = reference.from_inheritance;
  copy.mandatory = reference.mandatory;
  copy.change_parent_allowed = reference.change_parent_allowed;
  for (DictJoin* join : JoinsOf(reference)) {
    DictNewJoin(copy, Counterpart(join->ParentColumn(), copy.Parent()),
                Counterpart(join->ChildColumn(), copy.Child()));
  }
  PdmRefAddSymbol(copy);
  return &copy;
}
