#include "pdm/rules/view_query.h"

#include "diagram/container.h"
#include "foundation/text.h"
#include "pdm/rules/query_resolve.h"

namespace {

std::string QualifiedCode(const QryBuf& old_query, const DictColumn& column) {
  return QryQualifierOf(old_query, column.Table()) + "." + column.Code();
}

std::string TableCodeOf(const QryFromItem& item) {
  return StrTruncate(QryNamePart(item.table), kMaxNameLength);
}

bool IsInFromClause(const QryBuf& query, const DictTable& table) {
  return std::any_of(query.from.begin(), query.from.end(), [&table](const QryFromItem& item) {
    return StrUpper(TableCodeOf(item)) == StrUpper(table.Code());
  });
}

DictTable* FindTable(const ModelRecord& model, const std::string& code) {
  for (const std::string& spelling : {StrUpper(code), code}) {
    if (DictTable* table = ModelFindByCode<DictTable>(model, spelling)) return table;
  }
  for (DictTable* table : TablesOf(model)) {
    if (StrIEqual(table->Code(), code)) return table;
  }
  return nullptr;
}

}  // namespace

bool QryAddSelectColumns(QryBuf& query, const QryBuf& old_query, const ObjList& objects) {
  const size_t count_before = query.select.size();
  for (const DictTable* table : objects.Of<DictTable>()) {
    for (const DictColumn* column : ColumnsOf(*table)) {
      if (QrySelectHasColumnName(query, column->Code())) continue;
      const std::string expression = QualifiedCode(old_query, *column);
      query.select.push_back({expression, QryFindSelectAlias(old_query, expression)});
    }
  }
  return query.select.size() > count_before;
}

bool QryAddJoinConditions(QryBuf& query, const QryBuf& old_query, const ObjList& objects) {
  const size_t count_before = query.where.size();
  for (const DictReference* reference : objects.Of<DictReference>()) {
    for (const DictJoin* join : JoinsOf(*reference)) {
      query.where.push_back({.prefix = query.where.empty() ? "" : "and",
                             .left = QualifiedCode(old_query, join->ParentColumn()),
                             .op = "=",
                             .right = QualifiedCode(old_query, join->ChildColumn()),
                             .from_reference = true});
    }
  }
  return query.where.size() > count_before;
}

void QryUpdateFromTables(QryBuf& query, const ObjList& objects) {
  std::vector<QryFromItem> from;
  for (const DictTable* table : objects.Of<DictTable>()) {
    from.push_back({table->Code(), QryFindTableAlias(query, table->Code())});
  }
  if (!from.empty()) query.from = std::move(from);
}

void QryBuildDefaultQuery(DictView& view) {
  view.query = {};
  QryAddSelectColumns(view.query, {}, view.objects);
  QryUpdateFromTables(view.query, view.objects);
  QryAddJoinConditions(view.query, {}, view.objects);
}

bool QrySyncTableList(const QryBuf& query, const ModelRecord& model, ObjList& objects) {
  bool changed = false;
  for (const DictTable* table : objects.Of<DictTable>()) {
    if (!IsInFromClause(query, *table)) changed |= objects.Remove(*table);
  }
  for (const QryFromItem& item : query.from) {
    DictTable* table = FindTable(model, TableCodeOf(item));
    if (!table || !objects.Add(*table)) continue;
    QryAddTableReferences(*table, objects);
    changed = true;
  }
  return ObjListRemoveDanglingLinks(objects) || changed;
}

bool QryViewSyncTables(DictView& view) {
  return QrySyncTableList(view.query, view.Model(), view.objects);
}

bool QryApplyEdit(QryBuf& query, QryBuf edited, const ModelRecord& model, ObjList& objects) {
  QryRequalifyColumns(objects, query, edited);
  query = std::move(edited);
  return QrySyncTableList(query, model, objects);
}

void QryAddTableReferences(const DictTable& table, ObjList& objects) {
  ObjListCollectLinks(table, objects, {ObjClass::kReference});
}

ObjList QrySelectedObjects(const GobjContainer& diagram) {
  ObjList objects;
  for (const SymObject* symbol : GobjGroupSelected(diagram)) {
    DictObject* object = symbol->object.Get();
    if (ObjCast<DictTable>(object) || ObjCast<DictReference>(object)) objects.Add(*object);
  }
  ObjListCompleteLinks(objects, {ObjClass::kReference}, MissingEnds::kAdd);
  return objects;
}

DictView& QryNewView(ModelRecord& model, const ObjList& objects) {
  DictView& view = DictNewView(model);
  view.objects = objects;
  QryBuildDefaultQuery(view);
  return view;
}
