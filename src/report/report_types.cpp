/*
 * Keeps named sets of report options in a settings file whose name starts with the prefix of the
 * context. One section lists the types under numbered keys, with their count and the default, and
 * each type has a section of its own. Loading and saving move the engine's options between that
 * section and RptGetOptions(), then hand the section to the context's callback. The name of the
 * current type is shared state that comparing, saving and deleting rely on.
 */
#include "report/report_types.h"

#include <algorithm>

#include "foundation/list.h"
#include "foundation/text.h"
#include "platform/window.h"
#include "report/options.h"

namespace {

constexpr char kCountKey[] = "Number";
constexpr char kDefaultKey[] = "Default";
constexpr char kListModeKey[] = "RptListMode";
constexpr char kSortKey[] = "RptSortByName";
// A damaged count must not keep the program reading.
constexpr int kMaxTypes = 9999;

template <typename Member>
using Keyed = std::pair<const char*, Member>;

// Loading and saving both walk these tables, so an entry added here is read and written without
// further code.
constexpr Keyed<FontSpec RptLayoutOptions::*> kFonts[] = {
    {"RptFont", &RptLayoutOptions::body_font},
    {"RptHeadFont", &RptLayoutOptions::header_font},
    {"RptFootFont", &RptLayoutOptions::footer_font}};
constexpr Keyed<int RptMargins::*> kMargins[] = {{"RptLeft", &RptMargins::left},
                                                 {"RptRight", &RptMargins::right},
                                                 {"RptTop", &RptMargins::top},
                                                 {"RptBottom", &RptMargins::bottom}};
constexpr Keyed<bool RptLayoutOptions::*> kSwitches[] = {
    {"RptPageBreak", &RptLayoutOptions::page_break},
    {"RptWithHeader", &RptLayoutOptions::with_header},
    {"RptWithFooter", &RptLayoutOptions::with_footer}};

RptIniContext g_context;
std::string g_current_type;

ProfSection SectionOf(std::string_view name) {
  return {g_context.prefix + "rpt.ini", std::string(name)};
}

ProfSection TypeList() { return SectionOf("Report Types"); }
// Indexes count from 0 and keys from 1, so index 0 is stored as Type1.
std::string TypeKey(int index) { return "Type" + StrFromLong(index + 1); }
int StoredTypeCount() { return std::min(ProfReadInt(TypeList(), kCountKey, 0), kMaxTypes); }

void RptIniStoreTypeList(const std::vector<std::string>& types) {
  // Surplus keys go while the old count is still in the file, since StoredTypeCount() reads it
  // there. Going from five types to three deletes Type4 and Type5; with the new count written
  // first, the loop would find nothing to delete.
  for (int i = ListCount(types); i < StoredTypeCount(); ++i) ProfDeleteKey(TypeList(), TypeKey(i));
  ProfWriteInt(TypeList(), kCountKey, ListCount(types));
  for (int i = 0; i < ListCount(types); ++i) ProfWriteString(TypeList(), TypeKey(i), types[i]);
}

bool IsCurrent(const std::string& type) { return StrIEqual(type, g_current_type); }

void LoadMargins(const ProfSection& type, RptPageSetup& page) {
  for (const auto& [key, side] : kMargins) {
    page.margins.*side = ProfReadInt(type, key, RptMargins{}.*side);
  }
  // One pair that does not fit resets all four margins, not just the side at fault.
  if (!RptPageFits(page)) page.margins = {};
}

// Fonts that are missing or cannot be parsed fall back to the defaults, while a missing switch
// keeps the value that the options have now.
void LoadOptions(const ProfSection& type, RptOptions& options) {
  for (const auto& [key, font] : kFonts) {
    options.*font = FontParseSpec(ProfReadString(type, key), FontSizeForm::kDoubled)
                        .value_or(RptLayoutOptions{}.*font);
  }
  LoadMargins(type, options.page);
  for (const auto& [key, on] : kSwitches) options.*on = ProfReadYesNo(type, key, options.*on);
  const RptListMode mode{ProfReadInt(type, kListModeKey, 0)};
  // A number outside the known modes is ignored, and the present mode stays.
  if (mode >= RptListMode::kNameAndCode && mode <= RptListMode::kCodeAndLabel) {
    options.list_mode = mode;
  }
  options.sort_by_name = ProfReadYesNo(type, kSortKey, options.sort_by_name);
}

void SaveOptions(const ProfSection& type, const RptOptions& options) {
  for (const auto& [key, font] : kFonts) {
    // Only the face and the size are kept; other parts of the font are not written.
    const FontSpec plain{(options.*font).face, (options.*font).size};
    ProfWriteString(type, key, FontFormatSpec(plain, FontSizeForm::kDoubled));
  }
  for (const auto& [key, side] : kMargins) ProfWriteInt(type, key, options.page.margins.*side);
  for (const auto& [key, on] : kSwitches) ProfWriteYesNo(type, key, options.*on);
  ProfWriteInt(type, kListModeKey, static_cast<int>(options.list_mode));
  ProfWriteYesNo(type, kSortKey, options.sort_by_name);
}

}  // namespace

void RptIniSetContext(RptIniContext context) {
  g_context = std::move(context);
  // The current type belonged to the file of the previous context.
  g_current_type.clear();
}

// The cast narrows the assignment to the base part, so what RptOptions adds to it is not touched.
void RptIniDefaults() { static_cast<RptLayoutOptions&>(RptGetOptions()) = {}; }

std::vector<std::string> RptIniTypes() {
  std::vector<std::string> types;
  for (int i = 0; i < StoredTypeCount(); ++i) {
    std::string type = ProfReadString(TypeList(), TypeKey(i));
    // Gaps in the numbering are skipped; the next store numbers the types afresh.
    if (!type.empty()) types.push_back(std::move(type));
  }
  return types;
}

const std::string& RptIniCurrentType() { return g_current_type; }
void RptIniForgetType() { g_current_type.clear(); }

void RptIniLoadType(std::string_view type) {
  g_current_type = type;
  LoadOptions(SectionOf(type), RptGetOptions());
  // The context must have been set: calling an empty std::function throws.
  g_context.load(SectionOf(type));
}

void RptIniLoadDefaultType() {
  const std::vector<std::string> types = RptIniTypes();
  // The stored name is held here for a moment because IsCurrent compares with it. If it is not in
  // the list, the first type is loaded instead.
  g_current_type = ProfReadString(TypeList(), kDefaultKey);
  if (types.empty()) return g_current_type.clear();
  const auto listed = std::find_if(types.begin(), types.end(), IsCurrent);
  RptIniLoadType(listed == types.end() ? types.front() : *listed);
}

void RptIniSaveType(std::string_view type) {
  const WaitCursor wait;
  // A bracket would end the name of the section.
  g_current_type = StrReplaceChars(StrReplaceChars(type, "[", '('), "]", ')');
  // From here on the name is read from g_current_type and not from `type`, which may be a view of
  // that very string when RptIniSaveCurrentType calls.
  std::vector<std::string> types = RptIniTypes();
  // Case is ignored, so saving "sales" over "Sales" adds no second entry.
  if (std::none_of(types.begin(), types.end(), IsCurrent)) types.push_back(g_current_type);
  RptIniStoreTypeList(types);
  ProfWriteString(TypeList(), kDefaultKey, g_current_type);
  SaveOptions(SectionOf(g_current_type), RptGetOptions());
  g_context.save(SectionOf(g_current_type));
}

void RptIniSaveCurrentType() {
  if (!g_current_type.empty()) RptIniSaveType(g_current_type);
}

void RptIniDeleteCurrentType() {
  if (g_current_type.empty()) return;
  std::vector<std::string> types = RptIniTypes();
  std::erase_if(types, IsCurrent);
  ProfDeleteSection(SectionOf(g_current_type));
  RptIniStoreTypeList(types);
  ProfDeleteKey(TypeList(), kDefaultKey);
  // Cleared last, because the comparison and the section name above still need it.
  g_current_type.clear();
}
