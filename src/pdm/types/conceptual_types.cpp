/*
 * Looks up, parses and composes the conceptual types, and converts them to and from DBMS types.
 * Parsing and normalizing both rest on one table of codes, which says what numbers a code takes.
 * Each conversion composes or picks a text, translates it through the type map it is given, and
 * splits the result into name, length and precision. Numbers stated in the translated text win
 * over those passed in.
 */
#include "pdm/types/conceptual_types.h"

#include <algorithm>

#include "dbms/def/model_dbms.h"
#include "foundation/text.h"

namespace {

using enum CdmTypeParams;

// Codes are compared whole, so LVA is not taken for VA or LA.
constexpr CdmTypeEntry kTypes[] = {
    {"A", kRequiredLength},
    {"VA", kRequiredLength},
    {"LA", kLength},
    {"LVA", kLength},
    {"BT", kLength},
    {"SI", kNone},
    {"I", kNone},
    {"N", kLengthAndPrecision},
    {"DC", kLengthAndPrecision},
    {"F", kLength},
    {"SF", kNone},
    {"LF", kNone},
    {"MN", kLengthAndPrecision},
    {"D", kNone},
    {"T", kNone},
    {"DT", kNone},
    {"TS", kNone},
    {"BL", kNone},
    {"NO", kLength},
    {"BIN", kRequiredLength},
    {"LBIN", kLength},
    {"TXT", kLength},
    {"PIC", kLength},
    {"BMP", kLength},
    {"OLE", kLength},
};

// For a DBMS type that its definition does not know, when that names no default either.
constexpr char kFallbackType[] = "A10";

// What a column is taken to measure when its DBMS type does not say.
struct ImpliedSize {
  std::string_view code;
  int length;
  int precision = 0;
};

// Codes that are not listed, such as A and VA, get no implied size.
constexpr ImpliedSize kImpliedSizes[] = {
    {"N", 6},     {"DC", 6}, {"I", 6}, {"SI", 6}, {"MN", 6}, {"NO", 6}, {"F", 8, 2},
    {"SF", 8, 2}, {"D", 8},  {"T", 8}, {"DT", 8}, {"TS", 8}, {"BL", 1}, {"BT", 2},
};

// 0 unless the text is all digits.
int WholeNumber(std::string_view text) {
  return std::ranges::all_of(text, CharIsDigit) ? StrToLong(text) : 0;
}

// From the first digit on.
std::string_view NumbersOf(std::string_view text) {
  // Text without a digit gives an empty tail; the minimum keeps `substr` within the text.
  return text.substr(std::min(text.find_first_of("0123456789"), text.size()));
}

// The numbers of a conceptual type are decimal, where DataTypeSplit would take VA99 for a picture.
DataTypeParts SplitConceptual(std::string_view text) {
  return CdmTypeParse(text).value_or(DataTypeSplit(text));
}

}  // namespace

std::span<const CdmTypeEntry> CdmTypeTable() { return kTypes; }

const CdmTypeEntry* CdmTypeFind(std::string_view code) {
  for (const CdmTypeEntry& entry : kTypes) {
    if (StrIEqual(entry.code, code)) return &entry;
  }
  return nullptr;
}

std::optional<DataTypeParts> CdmTypeParse(std::string_view text) {
  const std::string_view numbers = NumbersOf(text);
  const CdmTypeEntry* entry = CdmTypeFind(text.substr(0, text.size() - numbers.size()));
  if (!entry) return std::nullopt;

  DataTypeParts type{std::string(entry->code)};
  if (numbers.empty()) return entry->NeedsLength() ? std::nullopt : std::optional(type);

  const size_t comma = numbers.find(',');
  type.length = WholeNumber(numbers.substr(0, comma));
  if (type.length == 0 || !entry->TakesLength()) return std::nullopt;
  if (comma == std::string_view::npos) return type;

  type.precision = WholeNumber(numbers.substr(comma + 1));
  if (type.precision == 0 || !entry->TakesPrecision()) return std::nullopt;
  return type;
}

std::string CdmTypeCompose(const DataTypeParts& type) {
  std::string text = type.name;
  // A name that carries its own numbers or brackets is left as it is: N with 10 and 2 becomes
  // N10,2, but NUMERIC(10,2) gets nothing added.
  if (type.length > 0 && text.find_first_of("0123456789(),") == std::string::npos) {
    text += StrFromLong(type.length);
    if (type.precision > 0) text += "," + StrFromLong(type.precision);
  }
  return StrTruncate(text, kMaxTypeTextLength);
}

bool CdmTypeNormalizeParams(DataTypeParts& type) {
  const CdmTypeEntry* entry = CdmTypeFind(type.name);
  if (!entry) return false;
  if (!entry->TakesLength()) type.length = 0;
  if (!entry->TakesPrecision()) type.precision = 0;
  return true;
}

DataTypeParts CdmTypeFromPhysical(const DbmsTypeMap& map, const DataTypeParts& physical) {
  const std::string own = StrUpper(physical.name);
  // A default that is present but empty lets the DBMS type's own name through; kFallbackType steps
  // in only when there is no default entry.
  const std::string fallback = DbmsTypeMapLookup(map, kDefaultTypeKey).value_or(kFallbackType);
  const std::string text =
      DbmsTypeMapTranslate(map, own).value_or(fallback.empty() ? own : fallback);

  DataTypeParts type = SplitConceptual(StrTruncate(text, kMaxTypeTextLength));
  if (type.name.empty()) type.name = physical.name;
  if (type.length == 0) type.length = physical.length;
  if (type.precision == 0) type.precision = physical.precision;
  // Has to come last: it clears a length or precision just taken over from the DBMS type that the
  // code does not take, such as a length of 10 for I.
  CdmTypeNormalizeParams(type);
  return type;
}

DataTypeParts CdmModelTypeFromPhysical(const ModelRecord& model, const DataTypeParts& physical) {
  return CdmTypeFromPhysical(ModelDbmsDef(model).types_from_physical, physical);
}

DataTypeParts CdmTypeToPhysical(const DbmsTypeMap& map, const DataTypeParts& conceptual) {
  const std::string composed = CdmTypeCompose(conceptual);
  DataTypeParts type = conceptual;
  type.name =
      StrTruncate(DbmsTypeMapTranslate(map, composed).value_or(composed), kMaxTypeTextLength);

  // When the numbers came through unchanged, they are read as decimal. For VA99 translated to
  // VARCHAR99 the length is 99, where DataTypeSplit would count two nines.
  const bool same_numbers =
      !NumbersOf(composed).empty() && NumbersOf(type.name) == NumbersOf(composed);
  const DataTypeParts stated = same_numbers ? SplitConceptual(composed) : DataTypeSplit(type.name);
  if (stated.length != 0) type.length = stated.length;
  if (stated.precision != 0) type.precision = stated.precision;

  const auto implied = std::ranges::find(kImpliedSizes, conceptual.name, &ImpliedSize::code);
  if (implied == std::end(kImpliedSizes)) return type;
  // This replaces even a length given in `conceptual`: N10 translated to INTEGER gets 6. A
  // precision that is already there stays.
  if (stated.length == 0) type.length = implied->length;
  if (type.precision == 0) type.precision = implied->precision;
  return type;
}
