/*
 * Looks up the model tables and columns behind the names in a query's text, and rewrites those
 * names when aliases change. A text is split into qualifier and name, the qualifier picks a table
 * through the from list, and the name is sought among its columns and, in QryResolveColumn, among
 * the select aliases. Requalifying runs this lookup against both queries: a text that the new one
 * resolves is adjusted there, and one that just the old one resolves is traced through it to the
 * renamed item.
 */
#include "pdm/rules/query_resolve.h"

#include "foundation/text.h"
#include "pdm/query/sql/query_names.h"

namespace {

template <typename T>
T* FindByCode(const PtrList<T>& objects, std::string_view code) {
  for (T* object : objects) {
    if (StrIEqual(object->Code(), code)) return object;
  }
  return nullptr;
}

// The tables in which a name with this qualifier, or with none, is looked for.
PtrList<DictTable> TablesNamedBy(const ObjList& objects, const QryBuf& query,
                                 std::string_view qualifier) {
  // The from list is not consulted here, so a bare name is sought in all the tables that the
  // caller passes.
  if (qualifier.empty()) return objects.Of<DictTable>();
  DictTable* table = QryFindAliasTable(objects, query, qualifier);
  // An unknown qualifier gives no tables, so the lookup fails instead of widening to all of them.
  return table ? PtrList<DictTable>{table} : PtrList<DictTable>{};
}

DictColumn* FindColumnIn(const PtrList<DictTable>& tables, std::string_view name) {
  if (name.empty()) return nullptr;
  for (const DictTable* table : tables) {
    if (DictColumn* column = FindByCode(ColumnsOf(*table), name)) return column;
  }
  return nullptr;
}

// Compares addresses, so a null column, from a side that did not resolve, matches no join.
bool Joins(const DictJoin& join, const DictColumn* parent, const DictColumn* child) {
  return &join.ParentColumn() == parent && &join.ChildColumn() == child;
}

// Whether a from item goes by that name: by its alias, or by its table when it has none.
bool IsQualifier(const QryBuf& query, std::string_view name) {
  // An alias hides the table's name: for ORDERS with the alias O, O is a qualifier and ORDERS is
  // not.
  return std::any_of(query.from.begin(), query.from.end(), [name](const QryFromItem& item) {
    return StrIEqual(item.alias.empty() ? item.table : item.alias, name);
  });
}

// The table may be there twice, so it is the item that the old query lacks.
const QryFromItem* FindRenamedItem(const QryBuf& old_query, const QryBuf& query,
                                   const DictTable& table) {
  for (const QryFromItem& item : query.from) {
    // Items are compared whole, so ORDERS O edited into ORDERS X counts as new, while an untouched
    // second ORDERS is passed over.
    const bool is_new = std::ranges::count(old_query.from, item) == 0;
    if (is_new && StrIEqual(item.table, table.Code())) return &item;
  }
  return nullptr;
}

// For a text that the query still understands: a table that has been given an alias goes by it.
std::string WithNewAlias(const QryBuf& query, std::string_view text) {
  const auto [qualifier, name] = QrySplitQualified(text);
  if (qualifier.empty() || IsQualifier(query, qualifier)) return std::string(text);
  const std::string alias = QryFindTableAlias(query, qualifier);
  return alias.empty() ? std::string(text) : alias + "." + name;
}

// For a text that only the old query understands.
std::string WithoutOldAlias(const ObjList& objects, const QryBuf& old_query, const QryBuf& query,
                            std::string_view text) {
  const auto [qualifier, name] = QrySplitQualified(text);
  if (qualifier.empty()) {
    // Goes from the old alias to its expression, and from there to the new alias: if O.NUM was
    // selected as N and is now selected as M, N becomes M.
    const std::string alias = QryFindSelectAlias(query, QryFindSelectExpr(old_query, name));
    return alias.empty() ? std::string(text) : alias;
  }
  // Not null, because the caller has resolved the text in the old query, and a qualified text
  // resolves there only through this same table lookup.
  const DictTable& table = *QryFindAliasTable(objects, old_query, qualifier);
  // The table is gone, or inside "A join B on ...", where the qualifier may well be right.
  const QryFromItem* item = FindRenamedItem(old_query, query, table);
  if (!item) return std::string(text);
  return item->alias.empty() ? name : item->alias + "." + name;
}

}  // namespace

QryQualifiedName QrySplitQualified(std::string_view text) {
  if (const auto name = QryWholeName(text)) {
    return {name->size() > 1 ? (*name)[name->size() - 2].text : "", name->back().text};
  }
  const size_t dot = text.rfind('.');
  if (dot == text.npos) return {.name = std::string(text)};
  // Cut at the last dot, with the front reduced again: A.B.C gives the qualifier B and the name C.
  return {QryNamePart(text.substr(0, dot)), std::string(text.substr(dot + 1))};
}

std::string QryNamePart(std::string_view text) {
  if (const auto name = QryWholeName(text)) return name->back().text;
  const size_t dot = text.rfind('.');
  return std::string(dot == text.npos ? text : text.substr(dot + 1));
}

// An empty result means either that no item has the table or that its item has no alias. An owner
// in `table` is dropped before comparing.
std::string QryFindTableAlias(const QryBuf& query, std::string_view table) {
  const std::string name = QryNamePart(table);
  for (const QryFromItem& item : query.from) {
    if (StrIEqual(item.table, name)) return item.alias;
  }
  return {};
}

std::string QryQualifierOf(const QryBuf& query, const DictTable& table) {
  const std::string alias = QryFindTableAlias(query, table.Code());
  return alias.empty() ? table.Code() : alias;
}

std::string QryFindSelectAlias(const QryBuf& query, std::string_view expression) {
  for (const QrySelectItem& item : query.select) {
    if (StrIEqual(item.expression, expression)) return item.alias;
  }
  return {};
}

std::string QryFindSelectExpr(const QryBuf& query, std::string_view alias) {
  for (const QrySelectItem& item : query.select) {
    // An empty alias would otherwise match the first item that has none.
    if (!alias.empty() && StrIEqual(item.alias, alias)) return item.expression;
  }
  return {};
}

bool QrySelectHasColumnName(const QryBuf& query, std::string_view text) {
  const std::string name = QryNamePart(text);
  return std::any_of(query.select.begin(), query.select.end(), [&name](const QrySelectItem& item) {
    return StrIEqual(QryNamePart(item.expression), name);
  });
}

DictTable* QryFindAliasTable(const ObjList& objects, const QryBuf& query,
                             std::string_view qualifier) {
  const std::string name = QryNamePart(qualifier);
  if (name.empty()) return nullptr;
  for (const QryFromItem& item : query.from) {
    // Unlike in IsQualifier, a table with an alias still answers to its own name. WithNewAlias
    // depends on this: ORDERS.NUM must resolve under ORDERS X before it can become X.NUM.
    if (!StrIEqual(item.table, name) && !StrIEqual(item.alias, name)) continue;
    if (DictTable* table = FindByCode(objects.Of<DictTable>(), item.table)) return table;
  }
  return nullptr;
}

DictColumn* QryFindColumn(const ObjList& objects, const QryBuf& query, std::string_view text) {
  const auto [qualifier, name] = QrySplitQualified(text);
  return FindColumnIn(TablesNamedBy(objects, query, qualifier), name);
}

DictColumn* QryResolveColumn(const ObjList& objects, const QryBuf& query, std::string_view text) {
  const auto [qualifier, name] = QrySplitQualified(text);
  if (name.empty()) return nullptr;
  const PtrList<DictTable> tables = TablesNamedBy(objects, query, qualifier);
  // A real column wins over a select alias of the same name.
  if (DictColumn* column = FindColumnIn(tables, name)) return column;
  for (const QrySelectItem& item : query.select) {
    if (!StrIEqual(item.alias, name)) continue;
    // QryFindColumn does not look at aliases, so an alias that stands for itself cannot recurse.
    // With a qualifier, that of the expression is ignored: for X.N, where O.NUM is selected as N,
    // NUM is sought in the table of X.
    DictColumn* column = qualifier.empty() ? QryFindColumn(objects, query, item.expression)
                                           : FindColumnIn(tables, QryNamePart(item.expression));
    if (column) return column;
  }
  return nullptr;
}

bool QryIsJoinCondition(const ObjList& objects, const QryBuf& query,
                        const QryCondition& condition) {
  if (condition.op != "=") return false;
  const DictColumn* left = QryResolveColumn(objects, query, condition.left);
  const DictColumn* right = QryResolveColumn(objects, query, condition.right);
  for (const DictReference* reference : objects.Of<DictReference>()) {
    for (const DictJoin* join : JoinsOf(*reference)) {
      // The condition may be written either way round, parent first or child first.
      if (Joins(*join, left, right) || Joins(*join, right, left)) return true;
    }
  }
  return false;
}

std::string QryRequalifyColumn(const ObjList& objects, const QryBuf& old_query, const QryBuf& query,
                               std::string_view text) {
  if (QryResolveColumn(objects, query, text)) return WithNewAlias(query, text);
  // A text that neither query resolves is kept as it is.
  if (!QryResolveColumn(objects, old_query, text)) return std::string(text);
  return WithoutOldAlias(objects, old_query, query, text);
}

void QryRequalifyColumns(const ObjList& objects, const QryBuf& old_query, QryBuf& query) {
  // The lookups read `query` while the copy is changed. Rewriting in place would turn a selected
  // O.NUM into X.NUM, and a later order by on its old alias could no longer find O.NUM by its
  // text.
  QryBuf rewritten = query;
  const auto requalify = [&](std::string& text) {
    text = QryRequalifyColumn(objects, old_query, query, text);
  };
  for (QrySelectItem& item : rewritten.select) requalify(item.expression);
  for (auto* conditions : {&rewritten.where, &rewritten.having}) {
    for (QryCondition& condition : *conditions) {
      requalify(condition.left);
      requalify(condition.right);
    }
  }
  for (std::string& group : rewritten.group_by) requalify(group);
  for (QryOrderItem& item : rewritten.order_by) requalify(item.column);
  query = std::move(rewritten);
}
