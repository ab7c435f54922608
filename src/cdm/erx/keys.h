// How the steps of keys and of their physical options find the index or key of a row, and the
// column of a member.
#pragma once

#include <cstdint>
#include <string_view>

#include "cdm/erx/maps.h"

inline constexpr char kErxAltKeyType[] = "IT_AK";

// By the export's index type ("IT_PK", "IT_IF", "IT_AK" or another) and the index id, which the
// objects carry during the import. An index or an alternate key; null when the table has none.
DictLink* ErxFindIndexOrKey(const DictTable& table, std::string_view index_type, int32_t index_id);
// The first usage of the attribute under that base name.
DictColumn* ErxFindMemberColumn(const ErxEntityEntry& entity, int32_t attribute_id,
                                std::string_view base_name);
