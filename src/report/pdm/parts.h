// What the items of a physical model's report are put together from. The model's texts are always
// written as they are: only the report's own may hold text variables.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "model/physical.h"
#include "model/sub_model.h"
#include "report/blocks.h"
#include "report/options.h"
#include "res/report/pdm_items.h"

// ---- Lines ----

// A framed paragraph with tab stops at these characters.
void RptFieldsBegin(std::initializer_list<int> stops);
// In bold.
void RptAddLabel(StringId label, RptTextFlags flags = {});
void RptAddValue(std::string_view value, RptTextFlags flags = {});
// The label, a colon and the value, each at a tab stop. The first leaves the line open.
void RptFieldStart(StringId label, std::string_view value);
void RptFieldLine(StringId label, std::string_view value);
std::string RptYesNo(bool yes);

// ---- Tables ----

RptColumn RptColumnOf(StringId title, int max_chars, int width_in_chars,
                      RptPad pad = RptPad::kBoth);
// A column as wide as its title, and its cells.
RptColumn RptMarkColumn(StringId title, RptPad pad = RptPad::kNone);
std::string RptMark(bool on);
// Empty unless it is positive.
std::string RptCountText(int32_t count);

// The first two columns of a list show two of name, code and label, as the options say.
struct RptListingTitles {
  StringId name = str::kRptName;
  StringId first_code = str::kRptCode;
  StringId second_code = str::kRptCode;
};

std::vector<RptColumn> RptListingColumns(std::vector<RptColumn> further,
                                         const RptListingTitles& titles = {},
                                         RptPad pad = RptPad::kBoth);

RptRow RptListingRow(const DictObject& object, std::string_view label, RptRow further = {});
std::vector<RptColumn> RptRuleColumns();
RptRow RptRuleRow(const DictRule& rule);

inline ObjText RptSortText() {
  return RptGetOptions().sort_by_name ? ObjText::kName : ObjText::kCode;
}

template <typename T>
PtrList<T> RptSorted(const ModelRecord& model) {
  return ModelListOfClassSorted<T>(model, RptSortText());
}

// Those that a sub-model shows, or all of a root model.
template <typename T>
PtrList<T> RptSortedOwn(const ModelRecord& model) {
  PtrList<T> list = ModelListOfClassOwn<T>(model);
  ObjListSort(list, RptSortText());
  return list;
}

// ---- Sections. Each follows a blank line, and is left out when it has nothing to show. ----

// Whether the title names the object, as it must where several follow each other.
enum class RptNamed { kNo, kYes };

void RptTextSection(StringId title, std::string_view text);
void RptOptionsSection(std::string_view options);
void RptDescription(const DictObject& object, RptNamed named = RptNamed::kNo);
void RptAnnotation(const DictObject& object, RptNamed named = RptNamed::kNo);
void PdmRptObjectRules(const DictObject& object, RptNamed named = RptNamed::kNo);
// With a column, it is named with its domain.
void RptCheckParams(const DictChecks& checks, const DictColumn* column = nullptr);
