#include "cdm/erx/file_check.h"

#include <algorithm>
#include <unordered_set>

#include "cdm/erx/reader.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "res/cdm/erx/import.h"
#include "res/model/file/model_file.h"

namespace {

// The field of each section that gives its rows their ids, which later steps look up.
struct OwnId {
  ErxSection section;
  int field;
};

constexpr OwnId kOwnIds[] = {
    {ErxSection::kErwText, ErxLayoutErwText::kTextId},
    {ErxSection::kEntity, ErxLayoutEntity::kEntityId},
    {ErxSection::kRelationship, ErxLayoutRelationship::kRelationshipId},
    {ErxSection::kDomain, ErxLayoutDomain::kDomainId},
    {ErxSection::kValidationRule, ErxLayoutValidationRule::kRuleId},
    {ErxSection::kDefault, ErxLayoutDefault::kDefaultId},
    {ErxSection::kPhysicalObject, ErxLayoutPhysicalObject::kObjectId},
    {ErxSection::kColor, ErxLayoutColor::kColorId},
    {ErxSection::kFont, ErxLayoutFont::kFontId},
    {ErxSection::kTextBlock, ErxLayoutTextBlock::kTextBlockId},
    {ErxSection::kEntityIndex, ErxLayoutEntityIndex::kIndexId},
};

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

using GivenIds = std::map<ErxSection, std::unordered_set<int32_t>>;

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
    const size_t comma = line.find(',', at);
    // A comma at the end of the line begins no value.
    if (comma == line.npos || line.find_first_not_of(' ', comma + 1) == line.npos) break;
    ++count.values;
    at = comma + 1;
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

bool NamesNothing(ErxSection section, const ErxRow& row, const GivenIds& given) {
  return std::ranges::any_of(kNamedIds, [&](const NamedId& named) {
    if (named.section != section) return false;
    const int32_t id = row.Long(named.field);
    const auto ids = given.find(named.names);
    return id != 0 && id != -1 && ids != given.end() && !ids->second.contains(id);
  });
}

std::optional<ErxDamage> CheckRows(const ErxFile& file, ErxSection section,
                                   ErxSectionReader& reader, ErxSkips& skips, GivenIds& given) {
  const auto own_id = std::ranges::find(kOwnIds, section, &OwnId::section);
  std::unordered_set<int32_t>& ids = given[section];
  const int declared = reader.DeclarationCount() - 1;
  ErxRow row;
  bool first = true;
  for (size_t start = reader.Position(); reader.Next(row); start = reader.Position()) {
    const ValueCount count = CountValues(LineFrom(file.Bytes(), start));
    const auto damage = [&](StringId what) {
      return ErxDamage{section, LineAt(file.Bytes(), start), what};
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
    if (own_id != std::end(kOwnIds) && !ids.insert(row.Long(own_id->field)).second) {
      skips.Add(section, ErxSkip::kIdTwice);
    }
    if (NamesNothing(section, row, given)) skips.Add(section, ErxSkip::kNamesNothing);
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> ErxSkips::Lines() const {
  std::vector<std::string> lines;
  for (const auto& [what, count] : counts_) {
    const StringId texts[] = {str::kErxSkippedMoreValues, str::kErxSkippedOpenQuote,
                              str::kErxSkippedIdTwice, str::kErxSkippedNamesNothing};
    TextVarSet("@ERXTABLE", ErxSectionName(what.first));
    TextVarSet("@ERXCOUNT", count);
    lines.push_back(StrLoadResExpanded(texts[static_cast<int>(what.second)]));
  }
  return lines;
}

std::optional<ErxDamage> ErxCheckFile(const ErxFile& file, ErxSkips& skips) {
  const ErxTexts no_texts;
  GivenIds given;
  for (int i = 0; i < kErxSectionCount; ++i) {
    const auto section = static_cast<ErxSection>(i);
    ErxSectionReader reader(file, section, no_texts);
    // A section that the export lacks, or whose declarations are not closed, fails its step.
    if (!reader.Found()) continue;
    if (auto damage = CheckRows(file, section, reader, skips, given)) return damage;
  }
  return std::nullopt;
}

std::string ErxDamageText(const ErxDamage& damage) {
  TextVarSet("@LINE", damage.line);
  TextVarSet("@TABLE", ErxSectionName(damage.section));
  TextVarSet("@FAULT", StrLoadResExpanded(damage.what));
  return StrLoadResExpanded(str::kFaultInTable);
}
