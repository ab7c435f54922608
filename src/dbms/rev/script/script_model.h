// The model that a script is read into, with its objects under the names that the script gives
// them. Those are compared whole and ignoring case, whatever the naming conventions make of them.
#pragma once

#include <functional>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dbms/rev/script/phrases.h"
#include "model/physical.h"

struct DbmsDef;
class ScriptText;

struct ScriptForeignKey {
  DictTable& child;
  SqlColumnList columns;
  std::string parent;
  std::string parent_schema;     // where the script names one
  SqlColumnList parent_columns;  // none for the parent's primary key
  RefRule update_rule = RefRule::kRestrict;
  RefRule delete_rule = RefRule::kRestrict;
};

class ScriptModel {
 public:
  // The text serves to show how far the reading has come.
  ScriptModel(ModelRecord& model, const ScriptText& text);

  // Moves the progress dialog on to this place in the script.
  void ShowProgress(int line, size_t offset) const;
  // Whether the user has ended the reading. What was read is to be dropped.
  bool Cancelled() const;

  // Codes that become the same, by being cut for instance, are numbered. A table is announced in
  // the Messages window.
  DictTable& AddTable(std::string_view name);
  DictColumn& AddColumn(DictTable& table, std::string_view name);
  DictDomain& AddDomain(std::string_view name);
  // Made the first time. A dump may give a view twice: first a stand-in with its columns, which
  // the views before it can name, then the view itself.
  DictView& ViewNamed(std::string_view name);
  // It is announced too. Columns that the table lacks are left out. Names that are cut to the same
  // code are numbered, as those of tables and columns are.
  DictIndex& AddIndex(DictTable& table, std::string_view name, const SqlColumnList& columns);
  void SetPrimaryKey(DictTable& table, const SqlColumnList& columns);
  // The parent's columns that the child lacks come before its own, without their keys.
  void InheritColumns(DictTable& child, const DictTable& parent);
  // It takes the parent's primary key and unique indexes in Finish, where it has none of its own:
  // a dump may declare them on the parent alone.
  void AddPartition(DictTable& partition, const DictTable& parent) {
    partitions_.emplace_back(&partition, &parent);
  }
  // It becomes a reference in Finish, when all the tables and their keys are known.
  void AddForeignKey(ScriptForeignKey key) { foreign_keys_.push_back(std::move(key)); }

  // What the reader passes over, counted by its first words in lower case. Finish says how many
  // of each kind there were.
  enum class Skipped { kStatement, kClause };
  void Skip(Skipped what, std::string_view words);

  void Finish();

  // The type that the definition makes of one as written, such as "NUMERIC (8,2)"; null where it
  // knows none. It holds as long as the model.
  const std::string* KnownType(const std::string& written);
  // As ScriptSetType, for the few types that a script gives its columns over and over.
  void SetColumnType(DictTypeFields& typed, std::string_view type);

  // Each gives the first of that name.
  DictTable* FindTable(std::string_view name) const;
  // "audit.entry" is the table that was created so, where "entry" may be another schema's, which
  // FindTable would give; a name without a schema is found as FindTable finds it.
  DictTable* FindTable(const std::vector<std::string>& qualified) const;
  DictTable* FindTableIn(std::string_view schema, std::string_view name) const;
  void SetSchemaOf(DictTable& table, std::string_view schema, std::string_view name);
  DictView* FindView(std::string_view name) const;
  DictColumn* FindColumn(const DictTable& table, std::string_view name) const;
  // A leading "T_" is left out.
  DictDomain* FindUserType(std::string_view name) const;

  ModelRecord& model;
  const DbmsDef& def;
  // The enumerations that the script makes types of, whose casts the model cannot keep.
  std::vector<std::string> enum_types;
  // The domains that take no nulls, which makes each of their columns mandatory.
  std::vector<const DictDomain*> mandatory_domains;

 private:
  // Their texts are looked up as views, and they take their memory from the model's pool, which
  // is given back whole: a script may hold hundreds of thousands of names.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  template <typename Value>
  using TextMap = std::pmr::unordered_map<std::pmr::string, Value, TextHash, std::equal_to<>>;

  enum class Shown { kAsWritten, kInLowerCase };

  // What the naming conventions make of a name as the script writes it.
  struct NameForms {
    std::pmr::string lower;  // what the object is found by
    std::pmr::string shown;  // its name, as written or in lower case
    std::pmr::string code;
  };
  static NameForms FormsOf(std::string_view name, Shown shown, std::pmr::memory_resource* pool);
  // Most tables' columns have names that other tables' columns have too.
  const NameForms& ColumnFormsOf(std::string_view name);

  template <typename Object>
  class Names {
   public:
    explicit Names(std::pmr::memory_resource* pool) : objects_(pool), last_numbers_(pool) {}
    // Makes the object with `create`, which is given its unique name and code.
    template <typename Create>
    Object& Add(const NameForms& forms, Create create);
    Object* Find(std::string_view name) const;
    // Each object with its whole name in lower case.
    template <typename Visit>
    void ForEach(Visit visit) const {
      for (const auto& [name, object] : objects_) visit(std::string_view(name), *object);
    }

   private:
    TextMap<Object*> objects_;   // by their names in lower case
    TextMap<int> last_numbers_;  // for each code that is taken
  };

  // The names of a table's columns and indexes are made in the pool and never destroyed one by one:
  // the pool goes back whole, and a walk over the names of every table's columns would leave the
  // processor's cache.
  struct TableParts {
    explicit TableParts(std::pmr::memory_resource* pool)
        : columns(std::pmr::polymorphic_allocator<>(pool).new_object<Names<DictColumn>>(pool)),
          indexes(std::pmr::polymorphic_allocator<>(pool).new_object<Names<DictIndex>>(pool)) {}

    Names<DictColumn>* columns;
    Names<DictIndex>* indexes;
    PtrList<DictColumn> key;  // in the order of its clause
  };

  PtrList<DictColumn> ReferencedColumns(const ScriptForeignKey& key, const DictTable& parent) const;
  void MakeReference(const ScriptForeignKey& key);
  bool TakeParentKey(DictTable& partition, const DictTable& parent);
  void TakeParentUniqueIndexes(DictTable& partition, const DictTable& parent);
  void NameColumnsByCodes(const DictTable& table, std::string& text) const;
  void KeepKeyOrder(DictTable& table);

  const ScriptText& text_;
  std::pmr::monotonic_buffer_resource pool_;
  Names<DictTable> tables_{&pool_};
  Names<DictDomain> domains_{&pool_};
  TextMap<DictView*> views_{&pool_};       // by their names in lower case
  TextMap<DictTable*> qualified_{&pool_};  // the tables created so, by "schema.name" in lower case
  std::pmr::unordered_map<const DictTable*, TableParts> parts_{&pool_};
  TextMap<NameForms> column_forms_{&pool_};  // by their names as written
  std::vector<ScriptForeignKey> foreign_keys_;
  std::vector<std::pair<DictTable*, const DictTable*>> partitions_;
  std::vector<DictTable*> keyed_;  // whose keys have several columns, in the order of their clauses
  std::vector<std::pair<std::pair<Skipped, std::string>, int>> skipped_;  // in order of appearance
  // A script names the same few types over and over.
  std::unordered_map<std::string, std::optional<std::string>> known_types_;
  TextMap<DictTypeFields> column_types_{&pool_};  // without their checks
};

// The name as it is, and the code that the naming conventions make of it.
void ScriptSetName(DictObject& object, std::string_view name);
// With the length and the precision that the text holds.
void ScriptSetType(DictTypeFields& typed, std::string_view type);
