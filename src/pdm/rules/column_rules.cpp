/*
 * Copies columns between tables and works out the data types they get there. A copied column takes
 * its type through PdmColumnFkType, which replaces a self-numbering type by a plain one, so that
 * the receiving table does not number the values itself. Both type checks translate the DBMS's
 * type into the program's own code with types_from_physical and test that code with IsSerial.
 * Default types come from the opposite map, types_to_physical, with a fixed fallback.
 */
#include "pdm/rules/column_rules.h"

#include <algorithm>
#include <cstring>

#include "dbms/def/model_dbms.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/physical_copy.h"
#include "pdm/types/type_text.h"
#include "res/pdm/rules/rules.h"
#include "ui/messages_window.h"

namespace {

// Used when the definition maps no default type, so a default is never missing.
constexpr char kFallbackType[] = "CHAR(10)";

// The program's own type codes, as definition files use them.
constexpr char kSerial[] = "NO";
constexpr char kSerialWithLength[] = "NO%n";
constexpr char kPlainSerial[] = "_NO";
constexpr char kPlainSerialWithLength[] = "_NO%n";
constexpr char kInteger[] = "I";

// "NO", "NO%n", or with the digits of its width, "NO19".
bool IsSerial(std::string_view code) {
  if (StrIEqual(code, kSerial) || StrIEqual(code, kSerialWithLength)) return true;
  // The min keeps substr within range for codes shorter than NO. NO19 leaves the digits 19 and
  // counts as serial, while NOTE leaves TE and does not.
  const std::string_view digits = code.substr(std::min(code.size(), std::strlen(kSerial)));
  return StrIStartsWith(code, kSerial) && !digits.empty() &&
         std::ranges::all_of(digits, CharIsDigit);
}

int CountLeadingPrimaryColumns(const DictTable& table) {
  int count = 0;
  for (const DictColumn* column : ColumnsOf(table)) {
    // Stops at the first column outside the key, so a primary column further down is not counted.
    if (!column->primary) break;
    ++count;
  }
  return count;
}

}  // namespace

void PdmColumnCopy(DictColumn& target, const DictColumn& source, ColumnCopyOptions options) {
  DictCopyColumnFields(target, source);
  target.generated_for = source.generated_for;
  // Overwrites the flag in both directions: a copy of a column outside the key stops being
  // foreign.
  if (!options.keep_foreign) target.foreign = source.primary;
  // The cast limits the assignment to the DictOrigin part, leaving the fields copied above alone.
  if (options.with_origin) static_cast<DictOrigin&>(target) = source;
}

void PdmColumnsCopyToTable(DictTable& receiver, DictTable& giver, CopiedColumns how) {
  const bool plain = how == CopiedColumns::kAsPlainColumns;
  // Where the next copied key column goes. With key A and column B in the receiver, a copied key C
  // moves to index 1, giving A, C, B; the next one goes to index 2, so the giver's order is kept.
  int key_end = CountLeadingPrimaryColumns(receiver);
  for (const DictColumn* original : ColumnsOf(giver)) {
    // A column with the same code stays as it is, with its own type and flags.
    if (DictFindColumn(receiver, original->Code())) continue;
    DictColumn& column = DictNewColumn(receiver);
    PdmColumnCopy(column, *original, {.with_origin = true, .keep_foreign = plain});
    column.data_type = PdmColumnFkType(ModelDbmsDef(receiver.Model()), column.data_type);
    column.source_table = &giver;
    // Must come before the next test, so that a plain copy is not moved in among the key columns.
    if (plain) column.primary = column.mandatory = false;
    if (column.primary) PdmColumnMoveTo(column, key_end++);
  }
}

void PdmColumnMoveTo(DictColumn& column, int index) {
  PtrList<DictColumn> columns = ColumnsOf(column.Table());
  // The list is a local one; the table takes the new order through ObjOrderLinks, which is skipped
  // when nothing moved.
  if (PtrListMoveTo(columns, &column, index)) ObjOrderLinks(column.Table(), columns);
}

DictTypeFields PdmDefaultDataType(const ModelRecord& model) {
  return PdmDefaultDataTypeOf(ModelDbmsDef(model));
}

DictTypeFields PdmDefaultDataTypeOf(const DbmsDef& def) {
  const DbmsTypeMap& types = def.types_to_physical;
  const std::string type = DbmsTypeMapLookup(types, kDefaultTypeKey).value_or(kFallbackType);
  const DataTypeParts parts = DataTypeSplit(type);
  return {.data_type = type, .length = parts.length, .precision = parts.precision};
}

void PdmTypeUntyped(Window owner, ModelRecord& model) {
  const DictTypeFields plain = PdmDefaultDataTypeOf(ModelDbmsDef(model));
  const auto take = [&plain](DictTypeFields& typed) {
    typed.data_type = plain.data_type;
    typed.length = plain.length;
    typed.precision = plain.precision;
    // Set here for both loops, before either appends its message.
    TextVarSet("NEWTYPE", typed.data_type);
  };
  for (DictDomain* domain : DomainsOf(model)) {
    if (!domain->data_type.empty()) continue;
    take(*domain);
    TextVarSet("DOMAIN", domain->Code());
    MsgWndAppendString(owner, str::kDomainWithoutType);
  }
  for (DictColumn* column : ModelListOfClass<DictColumn>(model)) {
    if (!column->data_type.empty()) continue;
    take(*column);
    TextVarSet("TABLE", column->Table().Code());
    TextVarSet("COLUMN", column->Code());
    MsgWndAppendString(owner, str::kColumnWithoutType);
  }
}

bool PdmIsAutoNumberType(const DbmsDef& def, std::string_view type) {
  // A type that the definition does not know counts as not numbered.
  const auto match = DbmsTypeMapFindPattern(def.types_from_physical, type);
  return match && IsSerial(match->pair.right);
}

std::string PdmColumnFkType(const DbmsDef& def, std::string_view type) {
  const auto match = DbmsTypeMapFindPattern(def.types_from_physical, type);
  if (!match || !IsSerial(match->pair.right)) return std::string(type);
  // The type without its numbering, where the DBMS names it, as "smallint unsigned" for
  // "smallint unsigned auto_increment": a foreign key joins only columns of the same type there.
  if (const auto plain = DbmsTypeMapTranslate(def.host_types, type)) {
    const auto again = DbmsTypeMapFindPattern(def.types_from_physical, *plain);
    // The translated type is looked up again, because it may itself be a numbering one; in that
    // case the search goes on below.
    if (!again || !IsSerial(again->pair.right)) return *plain;
  }

  const bool has_length = DataTypeSplit(type).length != 0;
  // Tries the most specific code first: a type with a length starts with _NO%n, then _NO, then I.
  // Without a length, _NO is simply tried twice.
  for (const char* code :
       {has_length ? kPlainSerialWithLength : kPlainSerial, kPlainSerial, kInteger}) {
    if (const auto plain = DbmsTypeMapLookup(def.types_to_physical, code)) {
      // The values captured from the original type fill the new pattern, which is how a length is
      // carried over.
      return DbmsTypeMapApply(*plain, match->captures);
    }
  }
  // When the definition maps none of these codes, the type is returned unchanged, still numbered.
  return std::string(type);
}
