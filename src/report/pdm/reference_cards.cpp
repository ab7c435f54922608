// The cards of references, grouped by their parent table.
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "report/pdm/card.h"
#include "report/pdm/items.h"

namespace {

using enum RptText;

constexpr int kMaxJoinCode = 25;

// Cuts codes for the join lines only; the card's code, parent and child fields show them in full.
// Between the stops at 16 and 42 there are 26 characters, one of which is taken by the leading
// space.
std::string JoinCode(const DictObject& object) { return StrTruncate(object.Code(), kMaxJoinCode); }

std::string RuleName(RefRule rule) {
  switch (rule) {
    case RefRule::kRestrict:
      return StrLoadRes(str::kRptRestrict);
    case RefRule::kCascade:
      return StrLoadRes(str::kRptCascade);
    case RefRule::kSetNull:
      return StrLoadRes(str::kRptSetNull);
  }
  // Reached only by a value outside the three enumerators, which then prints as an empty rule.
  return {};
}

// An update cascades or is refused; it never sets the children's key to null.
std::string UpdateRuleName(RefRule rule) {
  // The update line is still printed for kSetNull, with its label and colon but nothing after
  // them.
  return rule == RefRule::kSetNull ? std::string() : RuleName(rule);
}

// Relies on the five tab stops set in PdmRptReferenceCard: label at 4, colon at 14, parent at 16,
// arrow centred on 42, child at 48.
void AddJoins(const PdmRptCards& card, const DictReference& reference) {
  card.Gap();
  RptAddLabel(str::kRptJoin, kTab);
  RptAddValue("\t:\t ");
  RptAddValue(JoinCode(reference.Parent()), kUnderline);
  RptAddValue("\t<--\t ");
  RptAddValue(JoinCode(reference.Child()), {kUnderline, kBreak});
  card.Gap();
  for (const DictJoin* join : JoinsOf(reference)) {
    // Three tabs pass the stops at 4, 14 and 16, which puts the parent's column under the parent's
    // code, the equals sign under the arrow and the child's column under the child's code.
    RptAddValue(
        "\t \t \t " + JoinCode(join->ParentColumn()) + "\t = \t " + JoinCode(join->ChildColumn()),
        kBreak);
  }
}

void AddIntegrity(const PdmRptCards& card, const DictReference& reference) {
  // The values are strings, not views, because the functions return temporaries that would be gone
  // before the loop reads them.
  const std::pair<StringId, std::string> lines[] = {
      {str::kRptUpdateRule, UpdateRuleName(reference.update_rule)},
      {str::kRptDeleteRule, RuleName(reference.delete_rule)},
      {str::kRptParentMandatory, RptYesNo(reference.mandatory)},
      {str::kRptChangeParent, RptYesNo(reference.change_parent_allowed)}};
  for (const auto& [label, value] : lines) {
    card.Gap();
    RptAddLabel(label, kTab);
    RptAddValue("  :  " + value, kBreak);
  }
}

void PdmRptReferenceCard(PdmRptCards& card, const DictReference& reference) {
  card.Open(reference.Name());
  // Begun by hand, since the join lines need the centred stop at 42. The name and code are
  // therefore written here too, and card.EndFields ends the block.
  RptBlockBegin({.style = RptStyle::kBox,
                 .tabs = {{RptChars(4)},
                          {RptChars(14)},
                          {RptChars(16)},
                          {RptChars(42), RptAlign::kCenter},
                          {RptChars(48)}}});
  card.Field(str::kRptName, reference.Name());
  card.Field(str::kRptCode, reference.Code());
  RptFieldLine(str::kRptParent, reference.Parent().Code());
  RptFieldLine(str::kRptChild, reference.Child().Code());
  AddJoins(card, reference);
  AddIntegrity(card, reference);
  card.EndFields();
  card.Rules(reference);
  card.Description(reference);
  card.Annotation(reference);
  card.Attributes(reference);
  card.Close();
}

}  // namespace

void PdmRptReferenceCards(ModelRecord& model) {
  const PdmRptSelection& selection = PdmRptGetSelections(model).references;
  PtrList<DictReference> references;
  // Parents come in the order of the sort option, and each one's references in the order
  // ReferencesToChildren gives. A reference is reached only through its parent, so in a sub-model
  // it is left out if the parent is not among the tables listed.
  for (const DictTable* parent : RptSortedOwn<DictTable>(model)) {
    for (DictReference* reference : ReferencesToChildren(*parent)) {
      // A selection without a value means every reference, not none.
      if (!selection || selection->Contains(*reference)) references.push_back(reference);
    }
  }
  PdmRptWriteCards({str::kRptReferenceCard, PdmRptGetSettings().reference}, references,
                   PdmRptReferenceCard);
}
