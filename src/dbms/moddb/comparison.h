// Pairs the objects of a model with those of its archive, and decides how each change is made.
// Views and triggers are not compared. Neither model is touched.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dbms/sql/names.h"
#include "model/physical.h"

struct ModDbColumnChange {
  const DictColumn& current;
  const DictColumn* archived;  // null for a new column
  bool renamed = false;
  bool modified = false;  // in its type, its mandatory flag, its checks or its default
};

struct ModDbTableChange {
  const DictTable& current;
  const DictTable& archived;
  std::vector<ModDbColumnChange> columns;  // one for each current column, none if nothing changed
  PtrList<DictColumn> dropped_columns;
  bool renamed = false;
  bool key_changed = false;  // its primary key has other columns, or another order
  // A foreign key to a parent is gone or has changed, which no definition drops in place, or one
  // is new where the DBMS declares them only with their table.
  bool keys_changed = false;
  bool recreate = false;  // the DBMS cannot make all the changes in place

  // In its name, its primary key or its columns.
  bool AnyButForeignKeys() const;
  bool Any() const { return keys_changed || AnyButForeignKeys(); }
};

class ModDbComparison {
 public:
  ModDbComparison(SqlStyle style, const ModelRecord& current, const ModelRecord& archived);

  // The same table, column, index or reference in the other model. Null for one that is new, or
  // gone. A reference has a partner only where it is the same foreign key: of partners, to the
  // same columns of partners, and under the same number where the DBMS names it by that.
  template <typename T>
  const T* Partner(const T& object) const {
    return static_cast<const T*>(PartnerOf(object));
  }

  // Of a current table that has a partner.
  const ModDbTableChange& CompareTable(const DictTable& table) const {
    return changes_[change_of_.at(table.handle().number)];
  }
  // Whether the other model has this very index.
  bool IndexIsKept(const DictIndex& index) const;

 private:
  // What an object is known again by: a code, with the persistent id or without it. An empty
  // code is no key.
  struct Key {
    std::string_view code;
    int32_t id = 0;

    bool operator==(const Key&) const = default;
  };
  struct Waiting {
    size_t hash;
    Key key;
    int order;                 // in the archived list
    const DictObject* object;  // null once it has been paired
  };

  template <typename T>
  void PairBy(const PtrList<T>& current, const PtrList<T>& archived, Key (*key)(const T&));
  template <typename T>
  void PairByOrigin(const PtrList<T>& current, const PtrList<T>& archived);
  void Pair(const DictObject& current, const DictObject& archived);
  void Unpair(const DictObject& current);
  const DictObject*& PartnerSlot(const DictObject& object);
  const DictObject* PartnerOf(const DictObject& object) const {
    const uint32_t number = object.handle().number;
    return number < partners_.size() ? partners_[number] : nullptr;
  }
  // While the columns of both tables are still at hand.
  ModDbTableChange Compare(const DictTable& table, const DictTable& partner,
                           const PtrList<DictColumn>& columns,
                           const PtrList<DictColumn>& archived_columns) const;
  // Once the columns of every table are paired.
  void CompareForeignKeys(ModDbTableChange& change);
  bool SameForeignKey(const DictReference& current, const DictReference& archived) const;

  SqlStyle style_;
  // Both ways, by the number of an object's handle. The objects of both models lie close together
  // among those numbers, so a flat table costs less than a map and is read in one step. It is made
  // as long as they need at once, as it is one of the largest things of the comparison.
  std::vector<const DictObject*> partners_;
  std::unordered_map<uint32_t, int> change_of_;  // of each current table that has a partner
  std::vector<ModDbTableChange> changes_;
  std::vector<Waiting> waiting_;  // of the pairing under way, kept for its room
};

// A change of a column is a clause of ALTER TABLE where the DBMS has one, else a whole statement.
struct ModDbColumnTemplates {
  const std::string& clause;
  const std::string& statement;

  const std::string& Used() const { return clause.empty() ? statement : clause; }
};

ModDbColumnTemplates ModDbRenameTemplates(const DbmsDef& def);
ModDbColumnTemplates ModDbModifyTemplates(const DbmsDef& def);
ModDbColumnTemplates ModDbDropTemplates(const DbmsDef& def);
