// Pairs the objects of a model with those of its archive, and decides how each change is made.
// Primary keys, references, views and triggers are not compared. Neither model is touched.
#pragma once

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
  std::vector<ModDbColumnChange> columns;  // one for each current column
  PtrList<DictColumn> dropped_columns;
  bool renamed = false;
  bool recreate = false;  // the DBMS cannot make all the changes in place

  bool Any() const;
};

class ModDbComparison {
 public:
  ModDbComparison(SqlStyle style, const ModelRecord& current, const ModelRecord& archived);

  // The same table, column or index in the other model. Null for one that is new, or gone.
  template <typename T>
  const T* Partner(const T& object) const {
    const auto found = partners_.find(&object);
    return found == partners_.end() ? nullptr : static_cast<const T*>(found->second);
  }

  // Of a current table that has a partner.
  ModDbTableChange CompareTable(const DictTable& table) const;
  // Whether the other model has this very index.
  bool IndexIsKept(const DictIndex& index) const;

 private:
  template <typename T, typename Key>
  void PairBy(const PtrList<T>& current, const PtrList<T>& archived, Key key);
  template <typename T>
  void PairByOrigin(const PtrList<T>& current, const PtrList<T>& archived);

  SqlStyle style_;
  std::unordered_map<const DictObject*, const DictObject*> partners_;  // both ways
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
