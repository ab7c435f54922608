/*
 * Turns model texts into the pieces shared by the lists and cards: labelled lines, table columns
 * with their rows, and titled sections. Field lines are built up from RptAddValue, which marks
 * each text as literal so that variables in it are not expanded. Columns and rows come from
 * separate functions that read the same list mode, so a table and its rows must be made under the
 * same options. Sections test for content before they write anything, and those that can name
 * their object get their title from TitleFor.
 */
#include "report/pdm/parts.h"

#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/business_rules.h"
#include "model/message_vars.h"
#include "pdm/options/option_text.h"

namespace {

using enum RptText;

// Tests for blank text first, so a text of spaces alone leaves neither a gap nor a title. The
// title and text go through RptAddValue and are therefore literal; a title with variables has to
// be expanded before it gets here.
void WriteSection(std::string_view title, std::string_view text) {
  if (StrIsBlank(text)) return;
  RptBlankLines(1);
  RptBlockBegin({.style = RptStyle::kBox});
  RptAddValue(title, {kBold, kBreak});
  RptAddValue(text, kWrap);
  RptBlockEnd();
}

// With kYes the object's name and code are put into the text variables before the naming title is
// expanded. That order matters, as the title would otherwise show whatever object was set last.
std::string TitleFor(const DictObject& object, RptNamed named, StringId plain, StringId naming) {
  if (named == RptNamed::kNo) return StrLoadRes(plain);
  ObjSetVarNameCode(object);
  return StrLoadResExpanded(naming);
}

void AddCheckFlags(const DictChecks& checks) {
  // One flag is enough to print the line, which then shows all three. With only upper_case set it
  // reads yes, no, no.
  if (!checks.upper_case && !checks.lower_case && !checks.cannot_modify) return;
  RptAddLabel(str::kRptUpperCase, kTab);
  RptAddValue(" :  " + RptYesNo(checks.upper_case) + "        ");
  RptAddLabel(str::kRptLowerCase);
  RptAddValue(" :  " + RptYesNo(checks.lower_case) + "        ");
  RptAddLabel(str::kRptCannotModify);
  RptAddValue(" :  " + RptYesNo(checks.cannot_modify), kBreak);
}

void AddListOfValues(std::string_view values) {
  if (values.empty()) return;
  RptAddLabel(str::kRptListValues, kTab);
  RptAddValue("  :", kBreak);
  for (const std::string& line : StrLines(values)) {
    if (line.empty()) continue;
    // Each line is a value, a tab and its label, and anything after a second tab is dropped: "A",
    // tab, "Active", tab, "x" gives "A" and "Active". Without a tab, find returns npos, so the
    // value is the whole line and the label is empty.
    const std::string value = line.substr(0, line.find('\t'));
    // The tab between the two must be trimmed off here, or the next search for a tab would stop at
    // position 0 and give an empty label.
    const std::string rest = StrTrimLeft(line.substr(value.size()));
    RptAddValue("    " + StrTrim(StrTruncate(value, kMaxNameLength)), kTab);
    RptAddValue(StrTrim(StrTruncate(rest.substr(0, rest.find('\t')), kMaxLabelLength)),
                {kTab, kBreak});
  }
}

// The validation rules are not printed.
bool HasPrintedChecks(DictChecks checks) {
  // The parameter is a copy, so clearing the two rules leaves the caller's checks as they were.
  // What remains is compared with a default DictChecks, and a difference means there is something
  // to print.
  checks.client_rule.clear();
  checks.server_rule.clear();
  return checks != DictChecks{};
}

}  // namespace

void RptFieldsBegin(std::initializer_list<int> stops) {
  RptParagraphFormat format{.style = RptStyle::kBox};
  for (int stop : stops) format.tabs.push_back({RptChars(stop)});
  RptBlockBegin(format);
}

void RptAddLabel(StringId label, RptTextFlags flags) {
  RptAddValue(StrLoadRes(label), flags | kBold);
}

void RptAddValue(std::string_view value, RptTextFlags flags) {
  // The literal flag is added here for every caller, so a model text that looks like a text
  // variable is printed as it stands.
  RptAddText(value, flags | kLiteral);
}

// Each part moves on to the next tab stop. With the stops 4, 24 and 26 of RptCheckParams, the
// label starts at character 4, the colon at 24 and the value at 26.
void RptFieldStart(StringId label, std::string_view value) {
  RptAddLabel(label, kTab);
  RptAddValue(":", kTab);
  RptAddValue(value, kTab);
}

void RptFieldLine(StringId label, std::string_view value) {
  RptFieldStart(label, value);
  RptLineBreak();
}

std::string RptYesNo(bool yes) { return StrLoadRes(yes ? str::kRptYes : str::kRptNo); }

RptColumn RptColumnOf(StringId title, int max_chars, int width_in_chars, RptPad pad) {
  return {StrLoadRes(title), max_chars, RptChars(width_in_chars), pad};
}

// Cells hold a single character, while the width is the length of the loaded title: a title of 10
// characters gives a column 10 characters wide.
RptColumn RptMarkColumn(StringId title, RptPad pad) {
  return RptColumnOf(title, 1, static_cast<int>(StrLoadRes(title).size()), pad);
}

std::string RptMark(bool on) { return on ? StrLoadRes(str::kRptMark) : " "; }

std::string RptCountText(int32_t count) { return count > 0 ? StrFromLong(count) : ""; }

std::vector<RptColumn> RptListingColumns(std::vector<RptColumn> further,
                                         const RptListingTitles& titles, RptPad pad) {
  // The mode picks the pair: kNameAndCode gives name and code, kCodeAndLabel gives code and label,
  // and any other mode gives name and label. RptListingRow makes the same tests, and the two must
  // change together or cells end up under the wrong titles.
  const RptListMode mode = RptGetOptions().list_mode;
  const bool with_label = mode != RptListMode::kNameAndCode;
  const StringId first = mode == RptListMode::kCodeAndLabel ? titles.first_code : titles.name;
  const StringId second = with_label ? str::kRptLabel : titles.second_code;
  // The pair goes in front of the caller's columns, which keep their own order behind it.
  further.insert(further.begin(),
                 {{StrLoadRes(first), kMaxNameLength, RptListColumnWidth(mode, 0), pad},
                  {StrLoadRes(second), with_label ? kMaxLabelLength : kMaxNameLength,
                   RptListColumnWidth(mode, 1), pad}});
  return further;
}

RptRow RptListingRow(const DictObject& object, std::string_view label, RptRow further) {
  const RptListMode mode = RptGetOptions().list_mode;
  further.insert(further.begin(),
                 {mode == RptListMode::kCodeAndLabel ? object.Code() : object.Name(),
                  mode == RptListMode::kNameAndCode ? object.Code() : std::string(label)});
  return further;
}

std::vector<RptColumn> RptRuleColumns() {
  return RptListingColumns(
      {RptColumnOf(str::kRptType, 12, 12, RptPad::kNone), RptMarkColumn(str::kRptExpression)});
}

RptRow RptRuleRow(const DictRule& rule) {
  // Either expression alone sets the mark. The two cells added here match the two columns of
  // RptRuleColumns, in the same order, which makes four with the listing pair.
  const bool has_expression = !rule.client_expression.empty() || !rule.server_expression.empty();
  return RptListingRow(rule, rule.label, {DictGetRuleTypeName(rule.type), RptMark(has_expression)});
}

void RptTextSection(StringId title, std::string_view text) {
  WriteSection(StrLoadRes(title), text);
}

void RptOptionsSection(std::string_view options) {
  RptTextSection(str::kRptOptions, PhysOptStripMarkers(options));
}

void RptDescription(const DictObject& object, RptNamed named) {
  // Checked before TitleFor is called, so an object without a description does not touch the text
  // variables either.
  if (object.description.empty()) return;
  WriteSection(TitleFor(object, named, str::kRptDescription, str::kRptDescriptionOf),
               object.description);
}

void RptAnnotation(const DictObject& object, RptNamed named) {
  if (object.annotation.empty()) return;
  WriteSection(TitleFor(object, named, str::kRptAnnotation, str::kRptAnnotationOf),
               object.annotation);
}

void PdmRptObjectRules(const DictObject& object, RptNamed named) {
  const PtrList<DictRule> rules = RulesOf(object);
  if (rules.empty()) return;
  RptBlankLines(1);
  // Written directly instead of through WriteSection because a table follows, not a text. The
  // title is already expanded and may hold the object's name, so it is marked literal.
  RptWriteParagraph(TitleFor(object, named, str::kRptRules, str::kRptRulesOf), {},
                    {kBold, kLiteral});
  RptBlankLines(1);
  RptTableBegin(RptRuleColumns());
  for (const DictRule* rule : rules) RptTableAddRow(RptRuleRow(*rule));
  RptTableEnd();
}

void RptCheckParams(const DictChecks& checks, const DictColumn* column) {
  // Both the column and its domain may be null, and either case gives an empty string. A column
  // with a domain but no checks still gets the section, with the domain line in it.
  const std::string domain = column && column->domain ? column->domain->Code() : "";
  if (domain.empty() && !HasPrintedChecks(checks)) return;
  RptBlankLines(1);
  RptFieldsBegin({4, 24, 26, 48});
  RptAddLabel(str::kRptCheckParameters);
  RptAddValue(column ? "  " + column->Name() + " / " + column->Code() : "", kBreak);
  // The pairs hold views, not copies. They stay valid because domain is a local that outlives the
  // loop and the other texts belong to checks.
  const std::pair<StringId, std::string_view> fields[] = {
      {str::kRptDomain, domain},
      {str::kRptLowValue, checks.minimum},
      {str::kRptHighValue, checks.maximum},
      {str::kRptDefaultValue, checks.default_value},
      {str::kRptUnit, checks.unit},
      {str::kRptPicture, checks.format}};
  for (const auto& [label, value] : fields) {
    if (!value.empty()) RptFieldLine(label, value);
  }
  AddCheckFlags(checks);
  AddListOfValues(checks.values);
  RptBlockEnd();
}
