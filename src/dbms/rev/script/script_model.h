// The model that a script is read into, with its objects under the names that the script gives
// them. Those are compared whole and ignoring case, whatever the naming conventions make of them.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dbms/rev/script/phrases.h"
#include "model/physical.h"

struct DbmsDef;

struct ScriptForeignKey {
  DictTable& child;
  SqlColumnList columns;
  std::string parent;
  SqlColumnList parent_columns;  // none for the parent's primary key
  RefRule delete_rule = RefRule::kRestrict;
};

class ScriptModel {
 public:
  ScriptModel(ModelRecord& model, size_t script_size);

  // Moves the progress dialog on to this place in the script.
  void ShowProgress(int line, size_t offset) const;
  // Whether the user has ended the reading. What was read is to be dropped.
  bool Cancelled() const;

  // Codes that become the same, by being cut for instance, are numbered. A table is announced in
  // the Messages window.
  DictTable& AddTable(std::string_view name);
  DictColumn& AddColumn(DictTable& table, std::string_view name);
  DictDomain& AddDomain(std::string_view name);
  // It is announced too. Columns that the table lacks are left out.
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

  // Each gives the first of that name.
  DictTable* FindTable(std::string_view name) const;
  DictColumn* FindColumn(const DictTable& table, std::string_view name) const;
  // A leading "T_" is left out.
  DictDomain* FindUserType(std::string_view name) const;

  ModelRecord& model;
  const DbmsDef& def;

 private:
  template <typename Object>
  class Names {
   public:
    void Add(Object& object, std::string_view name, std::string_view shown_name);
    Object* Find(std::string_view name) const;

   private:
    std::unordered_map<std::string, Object*> objects_;
    std::unordered_map<std::string, int> last_numbers_;  // for each code that is taken
  };

  struct TableParts {
    Names<DictColumn> columns;
    PtrList<DictColumn> key;  // in the order of its clause
  };

  PtrList<DictColumn> ReferencedColumns(const ScriptForeignKey& key, const DictTable& parent) const;
  void MakeReference(const ScriptForeignKey& key);
  bool TakeParentKey(DictTable& partition, const DictTable& parent);
  void TakeParentUniqueIndexes(DictTable& partition, const DictTable& parent);

  size_t script_size_;
  Names<DictTable> tables_;
  Names<DictDomain> domains_;
  std::unordered_map<const DictTable*, TableParts> parts_;
  std::vector<ScriptForeignKey> foreign_keys_;
  std::vector<std::pair<DictTable*, const DictTable*>> partitions_;
  std::vector<std::pair<std::pair<Skipped, std::string>, int>> skipped_;  // in order of appearance
};

// The name as it is, and the code that the naming conventions make of it.
void ScriptSetName(DictObject& object, std::string_view name);
// With the length and the precision that the text holds.
void ScriptSetType(DictTypeFields& typed, std::string_view type);
