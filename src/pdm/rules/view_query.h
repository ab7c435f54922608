// Makes a view's query from its tables and references, and keeps the two in step.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "model/physical.h"

// Both append to `query`, with the aliases that `old_query` gives, and say whether they added any.
// Every column whose name is not selected yet.
bool QryAddSelectColumns(QryBuf& query, const QryBuf& old_query, const ObjList& objects);
// A condition for each join of the references.
bool QryAddJoinConditions(QryBuf& query, const QryBuf& old_query, const ObjList& objects);

// Makes the list's tables, if it has any, the from clause: an item that names a table of the model
// that the list has lost goes, and a table that no item names is added with its alias.
void QryUpdateFromTables(QryBuf& query, const ObjList& objects, const ModelRecord& model);
void QryBuildDefaultQuery(DictView& view);

// How a reader finds its tables and columns under the names that its source gives them.
struct QryNameLookup {
  std::function<DictTable*(std::string_view name)> table;
  std::function<DictColumn*(const DictTable& table, std::string_view name)> column;
  bool double_quotes_name = true;  // else they make a literal, as in MariaDB
  // The code of a view of that name, which another view may read; none where there is none.
  std::function<std::optional<std::string>(std::string_view name)> view = {};
  // Whether the DBMS reserves the word, which then names only in its quotes, as "Order" does.
  std::function<bool(std::string_view word)> reserved = {};
};

// A reader may have made codes of names that the query writes otherwise, as "Line Items" becomes
// Line_Items: this names each table and column that the lookup finds by its code, which is how
// the model and the scripts know it, and leaves out the owners of tables, which it does not keep.
void QryNameByCodes(QryBuf& query, const QryNameLookup& lookup);

// Makes the list agree with the from clause. True when it changed.
bool QrySyncTableList(const QryBuf& query, const ModelRecord& model, ObjList& objects);
bool QryViewSyncTables(DictView& view);
// Replaces the query. Its columns follow the aliases that the edit has changed, and the list
// follows the from clause. True when the list changed.
bool QryApplyEdit(QryBuf& query, QryBuf edited, const ModelRecord& model, ObjList& objects);
// Adds the references between the table and the other tables of the list.
void QryAddTableReferences(const DictTable& table, ObjList& objects);

// The tables and references selected in a diagram, with the tables of those references and the
// references between those tables.
ObjList QrySelectedObjects(const GobjContainer& diagram);
// With the default query, and no symbol yet.
DictView& QryNewView(ModelRecord& model, const ObjList& objects);
