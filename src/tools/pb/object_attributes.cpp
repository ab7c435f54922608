/*
 * Reads the attributes of one column or domain into a plain struct and writes that struct back.
 * One table of attribute names and struct members drives both directions, so reading and storing
 * cover the same texts; the bitmap flag and the letter case are handled beside it. Storing settles
 * the codes first, then looks them up in the model's lists and copies the texts of the entries
 * found. The case lives in the object's checks rather than among its extended attributes.
 */
#include "tools/pb/object_attributes.h"

#include "foundation/text.h"
#include "model/exa_store.h"
#include "model/physical.h"
#include "tools/pb/default_entries.h"
#include "tools/pb/edit_styles.h"
#include "tools/pb/list_edits.h"
#include "tools/pb/pb_lists.h"

namespace {

using enum ExaConstantNames;

// Ties an attribute's name to the string member that holds it; lower makes the read fold the value
// to lower case, while the store writes it as given.
struct TextAttribute {
  const char* name;
  std::string PbObjectAttributes::*value;
  bool lower = false;
};

// A further plain text needs just a row here, as both the read and the store walk this table.
// Values that are not strings cannot join it.
constexpr TextAttribute kTexts[] = {
    {"PB_Comment", &PbObjectAttributes::comment},
    {kPbEditAttribute, &PbObjectAttributes::edit_code},
    {kPbFormatAttribute, &PbObjectAttributes::format_code},
    {kPbValidAttribute, &PbObjectAttributes::valid_code},
    {"PB_InitValue", &PbObjectAttributes::init_value},
    {"PB_Label", &PbObjectAttributes::label},
    {"PB_LabelJustify", &PbObjectAttributes::label_justify, true},
    {"PB_Header", &PbObjectAttributes::header},
    {"PB_HeaderJustify", &PbObjectAttributes::header_justify, true},
    {"PB_DataJustify", &PbObjectAttributes::data_justify, true},
    {"PB_Width", &PbObjectAttributes::width},
    {"PB_Height", &PbObjectAttributes::height},
};

// An attribute without a value reads as the empty string, so callers cannot tell a missing value
// from an empty one.
std::string Get(const DictObject& object, std::string_view attribute) {
  return ExaGetValue(object, attribute, kTranslate).value_or("");
}

// Null for an object that is neither column nor domain; callers then treat the case as "Any" or
// leave it alone.
const DictChecks* ChecksOf(const DictObject& object) {
  if (const auto* column = ObjCast<DictColumn>(&object)) return &column->checks;
  if (const auto* domain = ObjCast<DictDomain>(&object)) return &domain->checks;
  return nullptr;
}

DictChecks* ChecksOf(DictObject& object) {
  if (auto* column = ObjCast<DictColumn>(&object)) return &column->checks;
  if (auto* domain = ObjCast<DictDomain>(&object)) return &domain->checks;
  return nullptr;
}

// Stores a value, and tells whether it differs from the one before.
bool Set(DictObject& object, std::string_view attribute, std::string_view value) {
  // The comparison uses the truncated value, since that is what would be stored; an overlong text
  // saved twice thus counts as unchanged the second time.
  const std::string before = Get(object, attribute);
  // An unchanged default stays the default rather than becoming a value of the object's own.
  if (before == StrTruncate(value, kMaxExaValueLength)) return false;
  ExaSetValue(object, attribute, StrTruncate(value, kMaxExaValueLength), kTranslate);
  // Reads the value back instead of assuming a change, so a value that comes out of the store as
  // it was before does not count.
  return before != Get(object, attribute);
}

// Matches the two spellings exactly; "Any" or another text clears both flags, so they are never
// both set afterwards. An object already in that case returns early and is not marked as modified.
void SetCase(DictObject& object, std::string_view letter_case) {
  DictChecks* checks = ChecksOf(object);
  if (!checks) return;
  const bool lower = letter_case == "lower";
  const bool upper = letter_case == "UPPER";
  if (checks->lower_case == lower && checks->upper_case == upper) return;
  checks->lower_case = lower;
  checks->upper_case = upper;
  ObjSetModified(object);
}

}  // namespace

PbObjectAttributes PbObjectAttributesRead(const DictObject& object) {
  PbObjectAttributes attributes;
  for (const TextAttribute& text : kTexts) {
    std::string value = Get(object, text.name);
    attributes.*text.value = text.lower ? StrLower(value) : value;
  }
  // A missing value, or one other than TRUE in whatever case, reads as false.
  attributes.bitmap = StrIEqual(Get(object, "PB_BitMap"), "TRUE");
  const DictChecks* checks = ChecksOf(object);
  // Should both flags be set, lower case wins.
  attributes.letter_case = !checks              ? "Any"
                           : checks->lower_case ? "lower"
                           : checks->upper_case ? "UPPER"
                                                : "Any";
  return attributes;
}

bool PbObjectAttributesStore(DictObject& object, const PbObjectAttributes& attributes) {
  bool changed = false;
  for (const TextAttribute& text : kTexts) {
    std::string value = attributes.*text.value;
    // "(Default)" is stored for a while to make the object's own entry; the change is judged
    // against the value before.
    const std::string before = Get(object, text.name);
    // The "(Default)" mark has to be in the object before the refresh is called on it. If that
    // yields an entry, its name replaces the mark; otherwise the mark itself stays as the value.
    // The string_view makes this compare characters, not pointers.
    if (text.name == std::string_view(kPbFormatAttribute) && value == kPbDefaultValue) {
      Set(object, text.name, kPbDefaultValue);
      if (const PbFormat* own = PbFormatRefreshDefault(object)) value = own->name;
    }
    if (text.name == std::string_view(kPbValidAttribute) && value == kPbDefaultValue) {
      Set(object, text.name, kPbDefaultValue);
      if (const PbValidation* own = PbValidationRefreshDefault(object)) value = own->name;
    }
    if (text.name == std::string_view("PB_Header")) value = StrNormalizeBlanks(value);
    Set(object, text.name, value);
    changed |= before != Get(object, text.name);
  }
  changed |= Set(object, "PB_BitMap", attributes.bitmap ? "TRUE" : "FALSE");

  // Runs after the loop because it needs the codes as finally stored, with a default already
  // replaced by its entry's name. A code that names no entry leaves the stored texts as they were.
  if (const PbLists* lists = PbListsOf(object.Model())) {
    const std::string format = Get(object, kPbFormatAttribute);
    if (const PbFormat* entry =
            format == kPbDefaultValue ? nullptr : PbFormatFind(*lists, format)) {
      changed |= Set(object, kPbFormatTextAttribute, entry->text);
    }
    const std::string rule = Get(object, kPbValidAttribute);
    if (const PbValidation* entry =
            rule == kPbDefaultValue ? nullptr : PbValidationFind(*lists, rule)) {
      changed |= Set(object, kPbValidTextAttribute, entry->rule);
      changed |= Set(object, kPbValidMsgAttribute, entry->message);
    }
  }

  SetCase(object, attributes.letter_case);
  if (const auto* domain = ObjCast<DictDomain>(&object)) {
    // Columns that already have this case are passed over by SetCase and stay unmodified.
    for (DictColumn* column : ColumnsOf(*domain)) SetCase(*column, attributes.letter_case);
  }
  // A column gives false even when its values changed.
  return changed && object.Class() == ObjClass::kDomain;
}
