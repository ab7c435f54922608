// The program's own data types, which belong to no DBMS (A10, VA30, N10,2, I), and the conversions
// between them and the types of a DBMS.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dbms/def/type_map.h"
#include "pdm/types/type_text.h"

struct ModelRecord;

enum class CdmTypeParams { kNone, kLength, kRequiredLength, kLengthAndPrecision };

struct CdmTypeEntry {
  std::string_view code;
  CdmTypeParams params;

  bool TakesLength() const { return params != CdmTypeParams::kNone; }
  bool NeedsLength() const { return params == CdmTypeParams::kRequiredLength; }
  bool TakesPrecision() const { return params == CdmTypeParams::kLengthAndPrecision; }
};

std::span<const CdmTypeEntry> CdmTypeTable();
// By its code, ignoring case.
const CdmTypeEntry* CdmTypeFind(std::string_view code);

// The name is the table's code. Nothing when the text is no valid conceptual type.
std::optional<DataTypeParts> CdmTypeParse(std::string_view text);
std::string CdmTypeCompose(const DataTypeParts& type);
// Clears what the type does not take. False for a code that is not in the table.
bool CdmTypeNormalizeParams(DataTypeParts& type);

// From a DBMS's whole type text to a bare code, through a definition's `types_from_physical`.
DataTypeParts CdmTypeFromPhysical(const DbmsTypeMap& map, const DataTypeParts& physical);
DataTypeParts CdmModelTypeFromPhysical(const ModelRecord& model, const DataTypeParts& physical);
// From a code to a DBMS's whole type text, through a definition's `types_to_physical`.
DataTypeParts CdmTypeToPhysical(const DbmsTypeMap& map, const DataTypeParts& conceptual);
