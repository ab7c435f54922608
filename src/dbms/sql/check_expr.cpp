/*
 * Builds check conditions in stages: bounds and listed values become tests, the validation rules
 * give their texts, and a last step joins these with the object's own text. CheckSources carries
 * the three parts to that step, which is ServerForm for SQL and ClientForm for the client.
 * GenCheckExpr joins them directly and leaves variables unexpanded, while the two functions for
 * scripts go through ScriptForm, which expands them first. Nothing is stored between calls: the
 * result follows from the model, the options and the hook for the client's range.
 */
#include "dbms/sql/check_expr.h"

#include <algorithm>

#include "dbms/def/model_dbms.h"
#include "dbms/sql/literals.h"
#include "foundation/switches.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/business_rules.h"

namespace {

using Texts = std::vector<std::string>;

constexpr char kAnd[] = " and \r\n";
// Holds for comparing as well as for writing: two values that agree in their first 30 characters,
// in any case, count as the same.
constexpr int kMaxValueLength = 30;
constexpr int kValueListWidth = 80;

struct CheckSources {
  std::string range;
  Texts rules;
  std::string own;
};

std::string Parenthesized(const std::string& text) { return '(' + text + ')'; }

// The order of the lines does not matter: the lists need the same number of lines, and each line
// of `a` must occur somewhere in `b`.
bool GenValueListsEqual(std::string_view a, std::string_view b) {
  const Texts lines = StrLines(a);
  const Texts others = StrLines(b);
  const auto is_among_others = [&](const std::string& line) {
    return std::ranges::any_of(others, [&](const std::string& other) {
      return StrIEqual(StrTruncate(line, kMaxValueLength), StrTruncate(other, kMaxValueLength));
    });
  };
  return lines.size() == others.size() && std::ranges::all_of(lines, is_among_others);
}

std::string LiteralList(const DbmsDef& def, const Texts& values) {
  Texts literals;
  int width = 0;
  for (const std::string& value : values) {
    std::string literal = ScriptQuoteLiteral(def, StrTruncate(value, kMaxValueLength));
    width += std::ssize(literal);
    // The literal that brings the sum to 80 goes to a new line, and the count restarts without it.
    // With literals of 32 characters the sums are 32, 64 and 96, so the third begins a line, and
    // then the sixth. Commas are not counted.
    if (width >= kValueListWidth) {
      literal.insert(0, kCrLf);
      width = 0;
    }
    literals.push_back(std::move(literal));
  }
  return StrJoin(literals, ",");
}

// Leaves out what the rule of a user-defined type, `covered`, tests already.
std::string RangeExpr(const DbmsDef& def, const std::string& name, const DictChecks& checks,
                      const DictChecks& covered = {}) {
  // Bounds are compared as text, so "1.0" is tested again beside a type's "1".
  const bool test_low = !checks.minimum.empty() && checks.minimum != covered.minimum;
  const bool test_high = !checks.maximum.empty() && checks.maximum != covered.maximum;
  const std::string low = ScriptQuoteLiteral(def, checks.minimum);
  const std::string high = ScriptQuoteLiteral(def, checks.maximum);

  Texts tests;
  // One bound that differs is enough to write both: with 1 to 99 in the type and 1 to 50 in the
  // column, `test_low` is false, but the result is still "between 1 and 50".
  if (!checks.minimum.empty() && !checks.maximum.empty() && (test_low || test_high)) {
    tests.push_back(name + " between " + low + " and " + high);
  } else if (test_low) {
    tests.push_back(name + " >= " + low);
  } else if (test_high) {
    tests.push_back(name + " <= " + high);
  }
  const Texts values = GenListedValues(checks.values);
  if (!values.empty() && !GenValueListsEqual(checks.values, covered.values)) {
    tests.push_back(name + " in " + Parenthesized(LiteralList(def, values)));
  }
  return StrJoin(tests, kAnd);
}

std::string GenColumnRangeExpr(SqlStyle style, const DictColumn& column, const std::string& name) {
  if (!style.options.check) return "";
  // A type's tests count as covered only when the options have user-defined types generated.
  // Otherwise nothing is covered, and the column must test everything itself.
  const DictDomain* type = style.options.user_type ? column.domain.Get() : nullptr;
  const std::string range =
      RangeExpr(style.def, name, column.checks, type ? type->checks : DictChecks{});
  // An optional column needs the way out for null where the DBMS definition asks for it: "qty is
  // null or (qty between 1 and 99)". An empty range returns first, so that no null test stands
  // alone.
  if (range.empty() || column.mandatory || !style.def.check_null) return range;
  return name + " is null or " + Parenthesized(range);
}

Texts RuleExpressions(const DictObject& object, CheckForm form) {
  Texts expressions;
  for (const DictRule* rule : RulesOf(object)) {
    const std::string& text =
        form == CheckForm::kServer ? rule->server_expression : rule->client_expression;
    // Rules of other types, and those with no text for this form, add nothing, so an empty result
    // means that no rule applies here.
    if (rule->type == RuleType::kValidation && !StrIsBlank(text)) expressions.push_back(text);
  }
  return expressions;
}

std::string ServerForm(CheckSources sources) {
  // A rule may hold an "or", which binds more loosely than the "and" that joins them. A single
  // rule gets its brackets below, with the whole group: two rules give "((a) and (b))", one gives
  // "(a)".
  if (sources.rules.size() > 1) {
    for (std::string& rule : sources.rules) rule = Parenthesized(rule);
  }
  Texts terms;
  if (!sources.range.empty()) {
    terms.push_back(sources.rules.empty() ? sources.range : Parenthesized(sources.range));
  }
  if (!sources.rules.empty()) terms.push_back(Parenthesized(StrJoin(sources.rules, kAnd)));
  // Standing alone, the object's own text is returned as the user wrote it. Text of blanks only
  // counts as none.
  if (!StrIsBlank(sources.own)) {
    terms.push_back(terms.empty() ? sources.own : Parenthesized(sources.own));
  }
  return StrJoin(terms, kAnd);
}

// The parts are put one to a line, range first and own text last, with no "and" between them,
// unlike the server form.
std::string ClientForm(CheckSources sources) {
  if (!StrIsBlank(sources.own)) sources.rules.push_back(sources.own);
  if (!sources.range.empty()) sources.rules.insert(sources.rules.begin(), sources.range);
  return StrJoin(sources.rules, kCrLf);
}

// Variables are expanded in what the user wrote, but never in the literals of the range.
std::string ScriptForm(const TextVars& script_vars, const DictObject& object,
                       const DictChecks& checks, std::string range, std::string_view name) {
  Texts rules = RuleExpressions(object, CheckForm::kServer);
  // With nothing that the user wrote there is nothing to expand, and the range goes out as it is.
  if (rules.empty() && checks.server_rule.empty()) return ServerForm({std::move(range)});
  // COLUMN is set in a set of variables laid over the script's, so the name of one column does not
  // stay behind for the next. A rule "%COLUMN% > 0" becomes "qty > 0" for the name qty.
  TextVars vars(&script_vars);
  vars.Set("COLUMN", name);
  for (std::string& rule : rules) rule = StrExpandVars(rule, vars, UnknownVars::kKeep);
  return ServerForm({std::move(range), std::move(rules),
                     StrExpandVars(checks.server_rule, vars, UnknownVars::kKeep)});
}

}  // namespace

std::string GenCheckExpr(const DictObject& column_or_domain, CheckForm form, OwnExpression own) {
  const DictColumn* column = ObjCast<DictColumn>(&column_or_domain);
  const DictDomain* domain = ObjCast<DictDomain>(&column_or_domain);
  // An object that is neither a column nor a domain has no checks to show.
  if (!column && !domain) return "";
  const DictChecks& checks = column ? column->checks : domain->checks;

  CheckSources sources{.rules = RuleExpressions(column_or_domain, form)};
  if (own == OwnExpression::kWith) {
    sources.own = form == CheckForm::kServer ? checks.server_rule : checks.client_rule;
  }
  if (form == CheckForm::kClient) {
    // The hook is asked only when the PowerBuilder extensions are on. Without them the client form
    // holds just the rules and the own text.
    if (CfgPbExtensions()) sources.range = g_check_expr_hooks.client_range(column_or_domain);
    return ClientForm(std::move(sources));
  }

  ModelRecord& model = column_or_domain.Model();
  const SqlStyle style{ModelDbmsDef(model), ModelGenOptions(model)};
  sources.range = column ? GenColumnRangeExpr(style, *column, GenFormatColumnName(style, *column))
                         : RangeExpr(style.def, GenFormatTypeName(style, *domain), checks);
  return ServerForm(std::move(sources));
}

std::string GenColumnCheckExpr(SqlStyle style, const TextVars& vars, const DictColumn& column,
                               std::string_view name) {
  // Needed although GenColumnRangeExpr tests the same option: that only empties the range, and the
  // rules and the own text would still be written.
  if (!style.options.check) return "";
  return ScriptForm(vars, column, column.checks,
                    GenColumnRangeExpr(style, column, std::string(name)), name);
}

// A domain has no type above it, so its whole range is tested, and the way out for null that an
// optional column may get is not added.
std::string GenDomainCheckExpr(SqlStyle style, const TextVars& vars, const DictDomain& domain,
                               std::string_view name) {
  if (!style.options.check) return "";
  return ScriptForm(vars, domain, domain.checks,
                    RangeExpr(style.def, std::string(name), domain.checks), name);
}

bool GenColumnHasDefault(SqlStyle style, const DictColumn& column) {
  const std::string& value = column.checks.default_value;
  if (!style.options.default_value || value.empty()) return false;
  const DictDomain* type = style.def.enable_user_type ? column.domain.Get() : nullptr;
  // The defaults are compared as text: a column's "1" over a type's "0" is its own default, and so
  // is "0.0".
  return !type || type->checks.default_value != value;
}
