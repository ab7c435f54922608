// How one table or column of a model and its row in PowerBuilder's catalogue answer each other:
// the row that its PowerBuilder attributes ask for, and what a row read back changes. An
// attribute value may be a template, such as "%ColumnLabel%", that stands for a field of the
// model; reading back then changes that field where the value fits.
#pragma once

#include <optional>
#include <string_view>

#include "tools/pb/catalogue.h"

struct DictColumn;
struct DictTable;

// Sizes in the catalogue's units.
enum class PbAxis { kWidth, kHeight };

int PbSizeToUnits(PbAxis axis, std::string_view size);
std::string PbUnitsToSize(PbAxis axis, int units);

// The variables of the object's templates: the run sets those of the table, column and domain.
void PbSetTableVars(const DictTable& table);
void PbSetColumnVars(const DictColumn& column);

// None when the server has object ids and none for the table (said), or the column (said).
std::optional<PbCatTblRow> PbTblRowFromAttributes(PbGenContext& context, DictTable& table);
std::optional<PbCatColRow> PbColRowFromAttributes(PbGenContext& context, DictColumn& column);

bool PbTblApplyRow(PbGenContext& context, DictTable& table, const PbCatTblRow& read);
bool PbColApplyRow(PbGenContext& context, DictColumn& column, const PbCatColRow& read);
