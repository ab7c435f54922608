// Splits a where or having clause into its conditions.
#pragma once

#include <string_view>
#include <vector>

#include "pdm/query/sql/query_buffer.h"

// `text` is normalised, and comes without the clause's keyword.
std::vector<QryCondition> QrySplitConditions(std::string_view text);
