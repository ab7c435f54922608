// The values of columns and domains that name PowerBuilder entries.
#pragma once

#include <string_view>

struct ModelRecord;

// Whether a column or a domain has the attribute at that value, its own or by default.
bool PbAttrValueUsed(const ModelRecord& model, std::string_view attribute, std::string_view value);
bool PbFormatIsUsed(const ModelRecord& model, std::string_view name);
bool PbValidationIsUsed(const ModelRecord& model, std::string_view name);
// Empties the value out of the attribute of domains and columns, default included.
void PbAttrClearValue(const ModelRecord& model, std::string_view attribute, std::string_view value);
