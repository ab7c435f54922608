// A query names tables and columns only by text. This finds the model objects behind the texts,
// among the tables and references that the query is about. Every comparison ignores case.
#pragma once

#include <string>
#include <string_view>

#include "model/physical.h"

// Of OWNER.ORDERS.NUM: ORDERS and NUM.
struct QryQualifiedName {
  std::string qualifier;
  std::string name;
};

QryQualifiedName QrySplitQualified(std::string_view text);
std::string QryNamePart(std::string_view text);

// Each takes the first item that matches, and is empty without one.
std::string QryFindTableAlias(const QryBuf& query, std::string_view table);
std::string QryFindSelectAlias(const QryBuf& query, std::string_view expression);
std::string QryFindSelectExpr(const QryBuf& query, std::string_view alias);
bool QrySelectHasColumnName(const QryBuf& query, std::string_view text);

// Its alias, or else its code.
std::string QryQualifierOf(const QryBuf& query, const DictTable& table);
// The qualifier is a from item's table or its alias.
DictTable* QryFindAliasTable(const ObjList& objects, const QryBuf& query,
                             std::string_view qualifier);
// Without a qualifier, the first table that has the column.
DictColumn* QryFindColumn(const ObjList& objects, const QryBuf& query, std::string_view text);
// The same, but the name may also be the alias of a select item.
DictColumn* QryResolveColumn(const ObjList& objects, const QryBuf& query, std::string_view text);

// Whether it equates two columns that a reference of the list joins.
bool QryIsJoinCondition(const ObjList& objects, const QryBuf& query, const QryCondition& condition);

// After the aliases of `old_query` have been edited into those of `query`: turns O.NUM into X.NUM
// in one text, or in every clause.
std::string QryRequalifyColumn(const ObjList& objects, const QryBuf& old_query, const QryBuf& query,
                               std::string_view text);
void QryRequalifyColumns(const ObjList& objects, const QryBuf& old_query, QryBuf& query);
