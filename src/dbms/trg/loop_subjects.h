// The columns and references over which the macros of trigger templates repeat.
#pragma once

#include <optional>
#include <string_view>

#include "model/physical.h"

// ALLCOL, PKCOLN, FKCOLN, NMFCOL or INCOLN, in any case.
bool TrgIsColumnKind(std::string_view kind);
// All of them for an empty kind, and none for an unknown one.
PtrList<DictColumn> TrgColumnsOfKind(const DictTable& table, std::string_view kind);

enum class TrgDirection { kToParents, kToChildren };

// Those that have a join and meet a condition such as "DELETE CASCADE", which may be empty.
// Nothing for an unknown condition.
std::optional<PtrList<DictReference>> TrgReferencesWhere(const DictTable& table,
                                                         TrgDirection direction,
                                                         std::string_view condition);
