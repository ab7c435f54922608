/*
 * Classes a DBMS type by translating it to the model's conceptual type and looking that code up in
 * a table, with whatever is not listed as kOther.
 */
#include "tools/type_class.h"

#include <array>

#include "foundation/text.h"
#include "pdm/types/conceptual_types.h"

namespace {

constexpr int kMaxTypeText = 80;

struct ClassCodes {
  ToolTypeClass type_class;
  std::array<std::string_view, 11> codes;
};

constexpr ClassCodes kClasses[] = {
    {ToolTypeClass::kNumeric, {"BL", "BT", "DC", "F", "I", "LF", "MN", "N", "NO", "SF", "SI"}},
    {ToolTypeClass::kDate, {"D"}},
    {ToolTypeClass::kTime, {"T"}},
    {ToolTypeClass::kDateTime, {"DT", "TS"}},
};

}  // namespace

ToolTypeClass ToolGenTypeClass(const ModelRecord& model, std::string_view dbms_type) {
  if (dbms_type.empty()) return ToolTypeClass::kOther;
  const DataTypeParts conceptual =
      CdmModelTypeFromPhysical(model, {.name = StrTruncate(dbms_type, kMaxTypeText)});
  for (const ClassCodes& entry : kClasses) {
    for (std::string_view code : entry.codes) {
      // Shorter rows are padded with empty codes. Without this test an empty conceptual name would
      // match the padding of kDate.
      if (!code.empty() && StrIEqual(code, conceptual.name)) return entry.type_class;
    }
  }
  return ToolTypeClass::kOther;
}

int ToolGenTypeClassCode(const ModelRecord& model, std::string_view dbms_type) {
  // Relies on the enum's values running in step with the codes: kDate is 2 and gives 82.
  return kToolTypeCharacter + static_cast<int>(ToolGenTypeClass(model, dbms_type));
}
