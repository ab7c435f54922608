// Keeps references, their joins and the child's foreign-key columns in step with the parent's
// primary key.
#pragma once

#include <string_view>

#include "foundation/scope.h"
#include "model/physical.h"
#include "pdm/rules/code_rules.h"

// Automatic migration, a setting of the program. While it is on, missing foreign-key columns are
// created and orphaned ones deleted; while it is off, they are only joined and demoted.
void PdmAutoMigrRead();
void PdmAutoMigrSet(bool on);
bool PdmAutoMigrGet();
// For the length of a scope, leaving the setting alone.
ScopedValue<bool> PdmAutoMigrOverride(bool on);

enum class MissingColumns { kCreate, kLeave };

// What the switch asks for.
MissingColumns PdmAutoMigrColumns();

// Drops the joins that no longer hold, then joins each primary-key column of the parent to the
// child column of the same code. Only where columns may be created are orphaned ones deleted.
void PdmRefMigrateKeys(DictReference& reference, MissingColumns missing);
// For a model being generated from a conceptual one: always makes new columns, which keep the
// origin of the parent's, for each reference that bears none of the conversion's marks.
void PdmRefMigrateAll(ModelRecord& model, const RenameLog& log);

DictJoin* PdmRefFindJoin(const DictColumn& parent_column, const DictReference& reference);
// Whether it is a foreign-key column of a reference other than `excluded`.
bool PdmRefColumnMatches(const DictColumn& column, const DictReference* excluded = nullptr);

// The child columns that still had the key column's old name or code take the new one.
void PdmRefKeyRenamed(const DictColumn& key, std::string_view old_name, std::string_view old_code);

// Before a reference is linked to another table or destroyed: the columns that only it made
// foreign are deleted or demoted.
void PdmRefCheckFkColumns(DictReference& reference);
// While a reference deleted in the diagram may still come back, the columns that its deletion will
// take are hidden with it, and its child's symbols are redrawn without them; `hide` false shows
// them again.
void PdmRefHideFkColumns(DictReference& reference, bool hide);

// Before a primary-key column is destroyed: its joins go, and so do the child columns that no other
// join holds. The column itself stays.
void PdmColumnDropForeignColumns(const DictColumn& key);

// Hands the joins of one foreign column to another of its table, before the first is destroyed.
// False unless both are foreign.
bool PdmColumnReplaceInJoins(DictColumn& replacing, DictColumn& replaced);

// Whether all the foreign-key columns are mandatory. If not, those outside the primary key all
// become optional.
bool PdmRefMandatoryFromCols(const DictReference& reference);
// Stores that answer in the reference, or in all of them; the second tells whether a column has
// become optional.
void PdmRefUpdateMandatory(DictReference& reference);
bool PdmRefMandatoryAll(ModelRecord& model);
// The other way round: the foreign-key columns follow the reference. It is mandatory in any case
// when one of them is in the child's primary key.
void PdmRefSetMandatory(DictReference& reference, bool mandatory);
