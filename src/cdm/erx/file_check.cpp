#include "cdm/erx/file_check.h"

#include <algorithm>
#include <array>
#include <span>
#include <unordered_set>

#include "cdm/erx/reader.h"
#include "cdm/erx/steps.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "res/cdm/erx/import.h"
#include "res/model/file/model_file.h"

namespace {

// A field that names a row of another section by its id; 0 and -1 name none.
struct NamedId {
  ErxSection section;
  int field;
  ErxSection names;
};

constexpr NamedId kNamedIds[] = {
    {ErxSection::kEau, ErxLayoutEau::kRelationshipId, ErxSection::kRelationship},
    {ErxSection::kEau, ErxLayoutEau::kDomainId, ErxSection::kDomain},
};

// What the diagram step makes of a symbol row of each type, and the section of what it shows.
struct SymbolType {
  std::string_view type;
  ErxSection shows;
};

constexpr SymbolType kSymbolTypes[] = {
    {"ET_IE", ErxSection::kEntity},       {"ET_DE", ErxSection::kEntity},
    {"RT_ID", ErxSection::kRelationship}, {"RT_NI", ErxSection::kRelationship},
    {"RT_SC", ErxSection::kRelationship}, {"RT_MM", ErxSection::kRelationship},
    {"TT_TB", ErxSection::kTextBlock},
};

// A row is checked once the sections that it names have given their ids.
static_assert(std::ranges::all_of(kNamedIds, [](const NamedId& named) {
  return named.names < named.section;
}));
static_assert(std::ranges::all_of(kSymbolTypes, [](const SymbolType& symbol) {
  return symbol.shows < ErxSection::kDiagViewObj;
}));
static_assert(ErxSection::kDisplay < ErxSection::kDiagViewObj);
static_assert(ErxSection::kErwText < ErxSection::kValidationRule);

// A display is known by its subject and its own id together.
int64_t DisplayKey(int32_t subject, int32_t display) {
  return static_cast<int64_t>(uint64_t{static_cast<uint32_t>(subject)} << 32 |
                              static_cast<uint32_t>(display));
}

// The ids that the rows of each section give, and the rows that name an id that the export does
// not have. The sections are checked in their order, and a row names only ids of sections before
// its own, whose ids are then all known.
struct Ids {
  using Id = std::pair<ErxSection, int64_t>;

  std::map<ErxSection, std::unordered_set<int64_t>> given;
  // By section; counted as skips once every section has been checked without damage.
  std::array<int, kErxSectionCount> names_nothing{};

  bool Has(ErxSection section, int64_t id) const {
    const auto ids = given.find(section);
    // A section that the export lacks names nothing either way, and fails its own step.
    return ids == given.end() || ids->second.contains(id);
  }

  void Want(ErxSection section, std::span<const Id> ids) {
    if (!std::ranges::all_of(ids, [this](const Id& id) { return Has(id.first, id.second); })) {
      ++names_nothing[static_cast<size_t>(section)];
    }
  }
};

struct ValueCount {
  int values = 0;
  bool open_quote = false;
};

// The values of a row line as its writer separated them: by the commas outside quoted texts.
ValueCount CountValues(std::string_view line) {
  ValueCount count{1};
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && line[at] == ' ') ++at;
    if (at < line.size() && line[at] == '"') {
      bool closed = false;
      for (++at; at < line.size() && !closed; ++at) {
        if (line[at] == '\\') {
          if (at + 1 >= line.size()) break;
          ++at;
        } else if (line[at] == '"') {
          if (at + 1 < line.size() && line[at + 1] == '"') {
            ++at;
          } else {
            closed = true;
          }
        }
      }
      if (!closed) return {count.values, true};
    }
    // The values are short: the comma is looked for along the line rather than searched.
    while (at < line.size() && line[at] != ',') ++at;
    if (at == line.size()) break;
    size_t next = ++at;
    // A comma at the end of the line begins no value.
    while (next < line.size() && line[next] == ' ') ++next;
    if (next == line.size()) break;
    ++count.values;
  }
  return count;
}

int LineAt(std::string_view bytes, size_t position) {
  return static_cast<int>(std::count(bytes.begin(), bytes.begin() + position, '\n')) + 1;
}

std::string_view LineFrom(std::string_view bytes, size_t position) {
  std::string_view line = bytes.substr(position);
  line = line.substr(0, line.find('\n'));
  while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.remove_suffix(1);
  return line;
}

// The fields that the checks below read of a section's rows.
std::vector<int> CheckedFields(ErxSection section) {
  std::vector<int> fields;
  if (const std::optional<int> own_id = ErxOwnIdField(section)) fields.push_back(*own_id);
  for (const NamedId& named : kNamedIds) {
    if (named.section == section) fields.push_back(named.field);
  }
  if (section == ErxSection::kDisplay) {
    fields.insert(fields.end(), {ErxLayoutDisplay::kSubjectId, ErxLayoutDisplay::kDisplayId});
  }
  if (section == ErxSection::kDiagViewObj) {
    using L = ErxLayoutDiagViewObj;
    fields.insert(fields.end(), {L::kObjectType, L::kSubjectId, L::kDisplayId, L::kObjectId});
  }
  if (section == ErxSection::kValidationRule) {
    using L = ErxLayoutValidationRule;
    fields.insert(fields.end(), {L::kServerRule, L::kRuleType});
  }
  return fields;
}

// What a row names that other sections must give, for the steps not to pass it over.
void WantIds(ErxSection section, const ErxRow& row, Ids& ids, ErxSkips& skips) {
  // The ids of its named fields, or a symbol's display and object.
  std::array<Ids::Id, std::size(kNamedIds) + 2> wanted;
  size_t count = 0;
  for (const NamedId& named : kNamedIds) {
    if (named.section != section) continue;
    const int32_t id = row.Long(named.field);
    if (id != 0 && id != -1) wanted[count++] = {named.names, id};
  }
  if (section == ErxSection::kDiagViewObj) {
    using L = ErxLayoutDiagViewObj;
    const auto type = std::ranges::find(kSymbolTypes, row.Text(L::kObjectType), &SymbolType::type);
    if (type == std::end(kSymbolTypes)) return skips.Add(section, ErxSkip::kUnknownType);
    wanted[count++] = {ErxSection::kDisplay,
                       DisplayKey(row.Long(L::kSubjectId), row.Long(L::kDisplayId))};
    wanted[count++] = {type->shows, row.Long(L::kObjectId)};
  }
  if (section == ErxSection::kValidationRule) {
    using L = ErxLayoutValidationRule;
    const int32_t text = row.Long(L::kServerRule);
    if (row.Text(L::kRuleType) == kErxServerRuleType && text != 0) {
      wanted[count++] = {ErxSection::kErwText, text};
    }
  }
  ids.Want(section, std::span(wanted).first(count));
}

std::optional<ErxDamage> CheckRows(const ErxFile& file, ErxSection section,
                                   ErxSectionReader& reader, ErxSkips& skips, Ids& ids) {
  const std::optional<int> own_id = ErxOwnIdField(section);
  std::unordered_set<int64_t>& given = ids.given[section];
  std::unordered_set<int64_t> own;
  const int declared = reader.DeclarationCount() - 1;
  ErxRow row;
  bool first = true;
  reader.ReadOnly(CheckedFields(section));
  while (reader.Next(row)) {
    const size_t start = reader.RowStart();
    const ValueCount count = CountValues(LineFrom(file.Bytes(), start));
    const auto damage = [&](StringId what, int32_t id = 0) {
      return ErxDamage{section, LineAt(file.Bytes(), start), what, id};
    };
    if (count.open_quote) {
      skips.Add(section, ErxSkip::kOpenQuote);
    } else if (count.values < declared) {
      return damage(str::kErxRowTooShort);
    } else if (count.values > declared) {
      // Rows that all hold more values than the declarations say had a line of them lost.
      if (first) return damage(str::kErxDeclarationsTooShort);
      skips.Add(section, ErxSkip::kMoreValues);
    }
    first = false;
    if (own_id && !own.insert(row.Long(*own_id)).second) {
      // The symbols of two displays would be taken for those of one.
      if (section == ErxSection::kDisplay) return damage(str::kIdGivenTwice, row.Long(*own_id));
      skips.Add(section, ErxSkip::kIdTwice);
    }
    // Symbols name their display with its subject.
    if (section == ErxSection::kDisplay) {
      using L = ErxLayoutDisplay;
      given.insert(DisplayKey(row.Long(L::kSubjectId), row.Long(L::kDisplayId)));
    } else if (own_id) {
      given.insert(row.Long(*own_id));
    }
    WantIds(section, row, ids, skips);
  }
  for (int twice = reader.Repeated(); twice > 0; --twice) skips.Add(section, ErxSkip::kLineTwice);
  return std::nullopt;
}

// Where the section declares the field of that place, from 1.
int DeclarationLine(const ErxFile& file, ErxSection section, int place) {
  const std::string_view bytes = file.Bytes();
  size_t at = *file.SectionStart(section);
  while (at < bytes.size()) {
    const std::string_view line = LineFrom(bytes, at);
    if (!StrTrim(line).empty() && --place == 0) break;
    const size_t newline = bytes.find('\n', at);
    at = newline == bytes.npos ? bytes.size() : newline + 1;
  }
  return LineAt(bytes, std::min(at, bytes.size()));
}

// A field that the layout does not know, where one that it has is missing, is a name that was
// damaged: the steps would read the rows without that field.
std::optional<ErxDamage> CheckFields(const ErxFile& file, ErxSection section,
                                     const ErxSectionReader& reader) {
  const std::vector<ErxBoundField>& fields = reader.Fields();
  const size_t known = ErxLayoutOf(section).size();
  // The last line of the declarations closes them and declares nothing.
  const int last = reader.DeclarationCount();
  const auto unknown = std::find_if(
      fields.begin() + static_cast<std::ptrdiff_t>(known), fields.end(),
      [last](const auto& field) { return field.position > 0 && field.position < last; });
  const auto missing =
      std::find_if(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(known),
                   [](const auto& field) { return field.position == 0; });
  if (unknown == fields.end() || missing == fields.begin() + static_cast<std::ptrdiff_t>(known)) {
    return std::nullopt;
  }
  return ErxDamage{section, DeclarationLine(file, section, unknown->position),
                   str::kErxFieldMissing, 0, std::string(missing->def.name)};
}

}  // namespace

std::vector<std::string> ErxSkips::Lines() const {
  std::vector<std::string> lines;
  for (const auto& [what, count] : counts_) {
    const StringId texts[] = {str::kErxSkippedMoreValues,  str::kErxSkippedOpenQuote,
                              str::kErxSkippedIdTwice,     str::kErxSkippedNamesNothing,
                              str::kErxSkippedUnknownType, str::kErxSkippedLineTwice};
    TextVarSet("@ERXTABLE", ErxSectionName(what.first));
    TextVarSet("@ERXCOUNT", count);
    lines.push_back(StrLoadResExpanded(texts[static_cast<int>(what.second)]));
  }
  return lines;
}

std::optional<ErxDamage> ErxCheckFile(const ErxFile& file, ErxSkips& skips) {
  const ErxTexts no_texts;
  Ids ids;
  for (int i = 0; i < kErxSectionCount; ++i) {
    const auto section = static_cast<ErxSection>(i);
    if (!file.Has(section)) continue;
    ErxSectionReader reader(file, section, no_texts);
    // A section whose declarations are not closed fails its step.
    if (!reader.Found()) continue;
    // Without its end mark, a section would read the fields and rows of the next as its own.
    if (const std::optional<size_t> at = reader.RunsOnAt()) {
      return ErxDamage{section, LineAt(file.Bytes(), *at), str::kErxFieldsRunOn};
    }
    if (auto damage = CheckFields(file, section, reader)) return damage;
    if (auto damage = CheckRows(file, section, reader, skips, ids)) return damage;
  }
  for (int i = 0; i < kErxSectionCount; ++i) {
    for (int rows = ids.names_nothing[static_cast<size_t>(i)]; rows > 0; --rows) {
      skips.Add(static_cast<ErxSection>(i), ErxSkip::kNamesNothing);
    }
  }
  return std::nullopt;
}

std::string ErxDamageText(const ErxDamage& damage) {
  TextVarSet("@LINE", damage.line);
  TextVarSet("@IDVALUE", damage.id);
  TextVarSet("@ERXFIELD", damage.field);
  TextVarSet("@TABLE", ErxSectionName(damage.section));
  TextVarSet("@FAULT", StrLoadResExpanded(damage.what));
  return StrLoadResExpanded(str::kFaultInTable);
}
