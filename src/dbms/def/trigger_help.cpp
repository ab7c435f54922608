/*
 * Looks up, by exact name, what a template variable or macro means and, for a macro, its skeleton.
 * One constant table pairs the names with string resource ids, and both text functions go through
 * TrgHelpFind and load the string at the moment of the call. An unknown name is no error and gives
 * an empty text.
 */
#include "dbms/def/trigger_help.h"

#include <algorithm>

#include "foundation/text_vars.h"
#include "res/dbms/def/definitions.h"

namespace {

// An entry with two values leaves `syntax` unset and so counts as a variable; the third value is
// what makes IsMacro() true. Parentheses belong to the name: ".JOIN()" is found, ".JOIN" is not.
constexpr TrgHelpEntry kEntries[] = {
    {"%TRIGGER%", str::kTrgVarTrigger},
    {"%TRGTYPE%", str::kTrgVarTriggerType},
    {"%PROC%", str::kTrgVarProc},
    {"%FUNC%", str::kTrgVarFunc},
    {"%TABLE%", str::kTrgVarTable},
    {"%TABNAME%", str::kTrgVarTableName},
    {"%COLUMN%", str::kTrgVarColumn},
    {"%COLNAME%", str::kTrgVarColumnName},
    {"%COLTYPE%", str::kTrgVarColumnType},
    {"%REFR%", str::kTrgVarReference},
    {"%REFNAME%", str::kTrgVarReferenceName},
    {"%REFNO%", str::kTrgVarReferenceNumber},
    {"%PARENT%", str::kTrgVarParent},
    {"%PTABNAME%", str::kTrgVarParentName},
    {"%CHILD%", str::kTrgVarChild},
    {"%CTABNAME%", str::kTrgVarChildName},
    {"%PK%", str::kTrgVarPk},
    {"%PKNAME%", str::kTrgVarPkName},
    {"%FK%", str::kTrgVarFk},
    {"%FKNAME%", str::kTrgVarFkName},
    {"%ERRNO%", str::kTrgVarErrorNumber},
    {"%ERRMSG%", str::kTrgVarErrorMessage},
    {"%MSGTAB%", str::kTrgVarMessageTable},
    {"%MSGNO%", str::kTrgVarMessageNumber},
    {"%MSGTXT%", str::kTrgVarMessageText},
    {".DEFINE", str::kTrgMacroDefine, str::kTrgSyntaxDefine},
    {".DEFINEIF", str::kTrgMacroDefineIf, str::kTrgSyntaxDefineIf},
    {".PKCOLN()", str::kTrgMacroPkColumns, str::kTrgSyntaxPkColumns},
    {".FKCOLN()", str::kTrgMacroFkColumns, str::kTrgSyntaxFkColumns},
    {".INCOLN()", str::kTrgMacroInputColumns, str::kTrgSyntaxInputColumns},
    {".NMFCOL()", str::kTrgMacroFixedColumns, str::kTrgSyntaxFixedColumns},
    {".ALLCOL()", str::kTrgMacroAllColumns, str::kTrgSyntaxAllColumns},
    {".JOIN()", str::kTrgMacroJoin, str::kTrgSyntaxJoin},
    {".ERROR()", str::kTrgMacroError, str::kTrgSyntaxError},
    {".FOREACH_PARENT", str::kTrgMacroForEachParent, str::kTrgSyntaxForEachParent},
    {".FOREACH_CHILD", str::kTrgMacroForEachChild, str::kTrgSyntaxForEachChild},
    {".FOREACH_COLUMN", str::kTrgMacroForEachColumn, str::kTrgSyntaxForEachColumn},
};

// Compares case too, so "%table%" does not find "%TABLE%".
const TrgHelpEntry* TrgHelpFind(std::string_view name) {
  const auto found = std::ranges::find(kEntries, name, &TrgHelpEntry::name);
  // The end of the array is past the last entry and must not be read, hence the null.
  return found == std::end(kEntries) ? nullptr : found;
}

}  // namespace

// The span views static storage, so a caller may keep it.
std::span<const TrgHelpEntry> TrgHelpEntries() { return kEntries; }

std::string TrgHelpDescription(std::string_view name) {
  const TrgHelpEntry* entry = TrgHelpFind(name);
  return entry ? StrLoadRes(entry->description) : "";
}

std::string TrgHelpSyntax(std::string_view name) {
  const TrgHelpEntry* entry = TrgHelpFind(name);
  // Empty for two reasons: the name is unknown, or it is a variable. Both are tested before the
  // optional is dereferenced.
  return entry && entry->syntax ? StrLoadRes(*entry->syntax) : "";
}
