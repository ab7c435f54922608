// The pages Where and Having, whose rows are conditions.

#include "dbms/def/model_dbms.h"
#include "foundation/text.h"
#include "pdm/query/query_page.h"
#include "pdm/query/sql/query_parser.h"
#include "pdm/query/sql_editor.h"
#include "res/pdm/query/query_dialog.h"
#include "ui/dialog.h"
#include "ui/lists/list_controls.h"

namespace {

namespace ids = id::query_definition;

constexpr std::string_view kAnd = "and";
constexpr std::string_view kOr = "or";

// The prefix of a condition, taken apart.
struct Prefix {
  // Views the constants above, never the text that was split, so it outlives that text.
  std::string_view connector;  // kAnd, kOr or none
  std::string rest;
};

Prefix SplitPrefix(std::string_view text) {
  Prefix prefix;
  StrLineReader reader{text};
  while (const std::optional<StrPiece> piece = StrLineNextPiece(reader)) {
    std::string kept(piece->text);
    for (std::string_view connector : {kAnd, kOr}) {
      if (!StrIStartsWith(piece->text, connector)) continue;
      // kAnd, once found, is not replaced, so a prefix with both words counts as kAnd whichever
      // comes first.
      if (prefix.connector != kAnd) prefix.connector = connector;
      kept = StrTrimLeft(piece->text.substr(connector.size()));
    }
    prefix.rest += kept;
  }
  return prefix;
}

// `shift` leads from the ids of the Where page to those of this one.
QryPageSpec Spec(int shift) {
  // One shift serves all ids, so the controls of both pages must be numbered at the same
  // distances. The columns stand in the order in which ReadClause fills the cells and WriteClause
  // takes them.
  return {.rows = ids::kWhereRows + shift,
          .add = ids::kWhereAdd + shift,
          .modify = ids::kWhereModify + shift,
          .remove = ids::kWhereRemove + shift,
          .down = ids::kWhereDown + shift,
          .up = ids::kWhereUp + shift,
          .first_focus = ids::kWhereLeft + shift,
          .columns = {{ids::kWherePrefix + shift, 18},
                      {ids::kWhereLeft + shift, 100},
                      {ids::kWhereOperator + shift, 34},
                      {ids::kWhereRight + shift, 100},
                      {ids::kWhereSuffix + shift, 12}}};
}

class ConditionPage : public QryPage {
 public:
  using Clause = std::vector<QryCondition> QryBuf::*;

  // Spec gets the parameter because shift_ is not yet set while the base is being constructed.
  ConditionPage(const QryDraft& draft, Clause clause, int shift)
      : QryPage(draft, Spec(shift)), clause_(clause), shift_(shift) {}

 private:
  int Own(int where_control) const { return where_control + shift_; }
  std::string Text(int where_control) const { return DlgGetText(Dialog(), Own(where_control)); }
  void SetText(int where_control, std::string_view text) const {
    DlgSetText(Dialog(), Own(where_control), text);
  }

  std::vector<Texts> ReadClause() const override {
    std::vector<Texts> rows;
    for (const QryCondition& item : draft_.query.*clause_) {
      rows.push_back({item.prefix, item.left, item.op, item.right, item.suffix});
    }
    return rows;
  }

  void WriteClause(const std::vector<Texts>& rows, QryBuf& query) const override {
    std::vector<QryCondition>& conditions = query.*clause_;
    conditions.clear();
    for (const Texts& row : rows) {
      // Connect leaves a blank after a connector with no rest, as in "and ", which is trimmed
      // here.
      conditions.push_back({StrTrim(row[0]), row[1], row[2], row[3], row[4]});
    }
  }

  void FillChoices() override {
    const Texts columns = AvailableColumns(Stars::kWithout);
    FillItems(Own(ids::kWhereLeft), columns);
    FillItems(Own(ids::kWhereRight), columns);
    const int operators = Own(ids::kWhereOperator);
    ScriptEditFillList(Dialog(), operators, ModelDbmsDef(draft_.model).operators);
    // The general operators are a fallback for when the DBMS definition has left the list empty.
    if (DlgLbGetCount(Dialog(), operators) > 0) return;
    FillItems(operators, Texts(std::begin(kQryOperators), std::end(kQryOperators)));
  }

  void OnRowShown() override {
    // The prefix field decides the boxes: at most one is checked, and neither when it has no
    // connector.
    const std::string_view connector = SplitPrefix(Text(ids::kWherePrefix)).connector;
    DlgSetChecked(Dialog(), Own(ids::kWhereAnd), connector == kAnd);
    DlgSetChecked(Dialog(), Own(ids::kWhereOr), connector == kOr);
  }

  void OnClicked(int control) override {
    // Taking the shift off lets the ids of the Where page serve as case labels for both pages. The
    // base still gets the control's real id.
    switch (control - shift_) {
      case ids::kWhereAnd:
        return Connect(kAnd, DlgIsChecked(Dialog(), control));
      case ids::kWhereOr:
        return Connect(kOr, DlgIsChecked(Dialog(), control));
      case ids::kWhereOpen:
        return SetText(ids::kWherePrefix, Text(ids::kWherePrefix) + "(");
      case ids::kWhereClose:
        return SetText(ids::kWhereSuffix, Text(ids::kWhereSuffix) + ")");
      default:
        return QryPage::OnClicked(control);
    }
  }

  void Connect(std::string_view connector, bool checked) {
    // The old connector is dropped first, so that one replaces the other. With a rest of "("
    // checking kOr gives "or (", and unchecking it gives "(". Reading the field again afterwards
    // clears the other box.
    const std::string rest = SplitPrefix(Text(ids::kWherePrefix)).rest;
    SetText(ids::kWherePrefix, checked ? std::string(connector) + " " + rest : rest);
    OnRowShown();
  }

  // Selects the list in any QryBuf, so the page reads from the draft and writes into whichever
  // query it is given.
  Clause clause_;
  int shift_;
};

}  // namespace

std::unique_ptr<QryPage> QryWherePage(const QryDraft& draft) {
  return std::make_unique<ConditionPage>(draft, &QryBuf::where, 0);
}

std::unique_ptr<QryPage> QryHavingPage(const QryDraft& draft) {
  return std::make_unique<ConditionPage>(draft, &QryBuf::having,
                                         ids::kHavingRows - ids::kWhereRows);
}
