// The objects of a physical model, how they are made, and the ways from one to another.
// Every list here is in the order that the user sees and leaves out what is flagged deleted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/model.h"
#include "pdm/query/sql/query_buffer.h"

// The name under which physical models register their classes.
inline constexpr char kPhysicalModule[] = "MPD";

inline constexpr int kMaxDataTypeLength = 30;
inline constexpr int kMaxUnitLength = 8;
inline constexpr int kMaxFormatLength = 20;
inline constexpr int kMaxBoundLength = 20;
inline constexpr int kMaxDefaultLength = 30;

// What the values of a column or a domain must obey.
struct DictChecks {
  RareText unit;
  RareText format;
  RareText minimum;
  RareText maximum;
  RareText default_value;
  bool upper_case = false;
  bool lower_case = false;
  bool cannot_modify = false;
  RareText values;  // lines of a value, a tab and a label
  RareText client_rule;
  RareText server_rule;

  bool operator==(const DictChecks&) const = default;
};

// What columns and domains have in common.
struct DictTypeFields {
  SharedText data_type;
  int32_t length = 0;
  int precision = 0;
  DictChecks checks;
};

// Where a table, column or reference came from.
struct DictOrigin {
  int32_t source_id = 0;  // of the conceptual object that it was generated from
  ObjClass source_class = ObjClass::kNone;
  SharedText database_code;  // its code when the model was last archived
};

struct DictDomain : DictObject, DictTypeFields {
  static constexpr ObjClass kClass = ObjClass::kDomain;

  int32_t source_id = 0;
  Handle<DictObject> paired;  // by a conversion; not saved
};

struct DictTable : DictObject, DictOrigin {
  static constexpr ObjClass kClass = ObjClass::kTable;

  std::string label;
  int32_t row_count = 0;
  std::string options;
  std::string primary_key_options;

  // Not saved.
  bool generate = true;       // it gets key indexes, and its renames are reported
  Handle<DictObject> paired;  // by a conversion
};

struct DictColumn : DictLink, DictTypeFields, DictOrigin {
  static constexpr ObjClass kClass = ObjClass::kColumn;
  DictTable& Table() { return static_cast<DictTable&>(*First()); }
  const DictTable& Table() const { return static_cast<const DictTable&>(*First()); }

  RareText label;
  Handle<DictDomain> domain;
  bool primary = false;
  bool foreign = false;
  bool mandatory = false;
  bool displayed = true;  // in its table's symbol

  // Not saved.
  Handle<DictTable> generated_for;  // by a conversion
  Handle<DictTable> source_table;   // the parent that it migrated from
};

enum class RefRule { kRestrict = 1, kCascade = 2, kSetNull = 3 };

struct DictReference : DictLink, DictOrigin {
  static constexpr ObjClass kClass = ObjClass::kReference;
  DictTable& Parent() { return static_cast<DictTable&>(*First()); }
  const DictTable& Parent() const { return static_cast<const DictTable&>(*First()); }
  DictTable& Child() { return static_cast<DictTable&>(*Second()); }
  const DictTable& Child() const { return static_cast<const DictTable&>(*Second()); }

  RefRule update_rule = RefRule::kRestrict;
  RefRule delete_rule = RefRule::kRestrict;
  bool mandatory = false;
  bool change_parent_allowed = true;

  // Not saved. The last three are marks of the conversion from a conceptual model.
  bool identifying = false;  // the foreign key is part of the child's primary key
  bool from_dependency = false;
  bool from_inheritance = false;
  bool copied = false;
};

struct DictColumnPair : DictLink {
  static constexpr ObjClass kClass = ObjClass::kColumnPair;
  DictColumn& ParentColumn() { return static_cast<DictColumn&>(*First()); }
  const DictColumn& ParentColumn() const { return static_cast<const DictColumn&>(*First()); }
  DictColumn& ChildColumn() { return static_cast<DictColumn&>(*Second()); }
  const DictColumn& ChildColumn() const { return static_cast<const DictColumn&>(*Second()); }
};

// Destroying the pair takes the join with it.
struct DictJoin : DictLink {
  static constexpr ObjClass kClass = ObjClass::kJoin;
  DictReference& Reference() { return static_cast<DictReference&>(*First()); }
  const DictReference& Reference() const { return static_cast<const DictReference&>(*First()); }
  DictColumnPair& Pair() { return static_cast<DictColumnPair&>(*Second()); }
  const DictColumnPair& Pair() const { return static_cast<const DictColumnPair&>(*Second()); }
  DictColumn& ParentColumn() { return Pair().ParentColumn(); }
  const DictColumn& ParentColumn() const { return Pair().ParentColumn(); }
  DictColumn& ChildColumn() { return Pair().ChildColumn(); }
  const DictColumn& ChildColumn() const { return Pair().ChildColumn(); }
};

struct DictIndex : DictLink {
  static constexpr ObjClass kClass = ObjClass::kIndex;
  DictTable& Table() { return static_cast<DictTable&>(*First()); }
  const DictTable& Table() const { return static_cast<const DictTable&>(*First()); }

  bool primary = false;
  bool foreign = false;
  bool unique = false;
  bool cluster = false;
  std::string options;
  std::string database_code;
  bool for_alt_key = false;  // it stands in for an alternate key during a generation; not saved
};

struct DictIndexColumn : DictLink {
  static constexpr ObjClass kClass = ObjClass::kIndexColumn;
  DictIndex& Index() { return static_cast<DictIndex&>(*First()); }
  const DictIndex& Index() const { return static_cast<const DictIndex&>(*First()); }
  DictColumn& Column() { return static_cast<DictColumn&>(*Second()); }
  const DictColumn& Column() const { return static_cast<const DictColumn&>(*Second()); }

  bool ascending = true;
  // The leading characters or bytes of the column that the index takes; 0 for all of it.
  int32_t prefix_length = 0;
};

struct DictAltKey : DictLink {
  static constexpr ObjClass kClass = ObjClass::kAltKey;
  DictTable& Table() { return static_cast<DictTable&>(*First()); }
  const DictTable& Table() const { return static_cast<const DictTable&>(*First()); }

  std::string options;
};

struct DictAltKeyColumn : DictLink {
  static constexpr ObjClass kClass = ObjClass::kAltKeyColumn;
  DictAltKey& Key() { return static_cast<DictAltKey&>(*First()); }
  const DictAltKey& Key() const { return static_cast<const DictAltKey&>(*First()); }
  DictColumn& Column() { return static_cast<DictColumn&>(*Second()); }
  const DictColumn& Column() const { return static_cast<const DictColumn&>(*Second()); }
};

struct DictProcedure : DictObject {
  static constexpr ObjClass kClass = ObjClass::kProcedure;

  std::string label;
  std::string text;
  bool is_function = false;
};

struct DictView : DictObject {
  static constexpr ObjClass kClass = ObjClass::kView;

  std::string label;
  QryBuf query;
  ObjList objects;  // the tables and references that the query uses
  bool updatable = true;
  bool generate = true;
  bool with_check_option = true;
};

enum class RuleType { kDefinition = 1, kFact = 2, kValidation = 3, kFormula = 4 };

// A business rule. model/business_rules.h says which objects it applies to.
struct DictRule : DictObject {
  static constexpr ObjClass kClass = ObjClass::kRule;

  std::string label;
  RuleType type = RuleType::kDefinition;
  int flag = 0;  // kept for files; see DictRuleNoteTexts
  RareText client_expression;
  RareText server_expression;
  int32_t source_id = 0;
  std::string source_code;
};

// What tablespaces and storages have in common.
struct DictOptionSet : DictObject {
  std::string label;
  std::string options;
};

struct DictTablespace : DictOptionSet {
  static constexpr ObjClass kClass = ObjClass::kTablespace;
};

struct DictStorage : DictOptionSet {
  static constexpr ObjClass kClass = ObjClass::kStorage;
};

// ---- Creation. Option texts start as the model's DBMS definition gives them. ----

void DictRegisterPdmClasses();

// Registers the classes when that is still to do.
std::unique_ptr<ModelRecord> DictNewPdmModel(Window window = {});
DictDomain& DictNewDomain(ModelRecord& model);
DictTable& DictNewTable(ModelRecord& model);
DictColumn& DictNewColumn(DictTable& table);
// Those that a reader names at once, in place of the default texts.
DictDomain& DictNewDomain(ModelRecord& model, const ObjNameCode& texts);
DictTable& DictNewTable(ModelRecord& model, const ObjNameCode& texts);
DictColumn& DictNewColumn(DictTable& table, const ObjNameCode& texts);
DictReference& DictNewReference(DictTable& parent, DictTable& child);
DictColumnPair& DictNewColumnPair(DictColumn& parent_column, DictColumn& child_column);
DictJoin& DictNewJoin(DictReference& reference, DictColumnPair& pair);
// With a new pair.
DictJoin& DictNewJoin(DictReference& reference, DictColumn& parent_column,
                      DictColumn& child_column);
DictIndex& DictNewIndex(DictTable& table);
DictIndexColumn& DictNewIndexColumn(DictIndex& index, DictColumn& column);
DictAltKey& DictNewAltKey(DictTable& table);
DictAltKeyColumn& DictNewAltKeyColumn(DictAltKey& key, DictColumn& column);
DictProcedure& DictNewProcedure(ModelRecord& model);
DictView& DictNewView(ModelRecord& model);
DictRule& DictNewRule(ModelRecord& model);
DictTablespace& DictNewTablespace(ModelRecord& model);
DictStorage& DictNewStorage(ModelRecord& model);

// Gives `object` what `fresh`, of the same class, has of the fields that no model file keeps, such
// as the marks of a conversion.
void DictCopyUnsaved(DictObject& object, const DictObject& fresh);

// ---- From one object to others. ModelListOfClass and LinksOf serve for the rest. ----

PtrList<DictTable> TablesOf(const ModelRecord& model);
PtrList<DictReference> ReferencesOf(const ModelRecord& model);
PtrList<DictView> ViewsOf(const ModelRecord& model);
PtrList<DictDomain> DomainsOf(const ModelRecord& model);

PtrList<DictColumn> ColumnsOf(const DictTable& table);
PtrList<DictColumn> PrimaryKeyOf(const DictTable& table);
PtrList<DictIndex> IndexesOf(const DictTable& table);
PtrList<DictAltKey> AltKeysOf(const DictTable& table);
// A reference from a table to itself is in each of the three lists, once.
PtrList<DictReference> ReferencesOf(const DictTable& table);
PtrList<DictReference> ReferencesToParents(const DictTable& child);
PtrList<DictReference> ReferencesToChildren(const DictTable& parent);

PtrList<DictJoin> JoinsOf(const DictReference& reference);
PtrList<DictIndexColumn> IndexColumnsOf(const DictIndex& index);
PtrList<DictColumn> ColumnsOf(const DictIndex& index);
PtrList<DictColumn> ColumnsOf(const DictAltKey& key);
// Walks all the columns of the model.
PtrList<DictColumn> ColumnsOf(const DictDomain& domain);

// The first column of exactly that code.
DictColumn* DictFindColumn(const DictTable& table, std::string_view code);
bool DictColumnInAltKey(const DictColumn& column);
