#include "pdm/rules/view_query.h"

#include "diagram/container.h"
#include "foundation/text.h"
#include "pdm/query/sql/query_names.h"
#include "pdm/rules/query_resolve.h"

namespace {

std::string QualifiedCode(const QryBuf& old_query, const DictColumn& column) {
  return QryQualifierOf(old_query, column.Table()) + "." + column.Code();
}

// One for a table, several for tables that the item joins.
std::vector<std::string> TableCodesOf(const QryFromItem& item) {
  std::vector<std::string> codes;
  for (const QryJoinedTable& joined : QryTablesOf(item)) {
    codes.push_back(StrTruncate(joined.name.back().text, kMaxNameLength));
  }
  return codes;
}

bool IsInFromClause(const std::vector<QryFromItem>& from, const DictTable& table) {
  return std::any_of(from.begin(), from.end(), [&table](const QryFromItem& item) {
    return std::ranges::any_of(TableCodesOf(item), [&](const std::string& code) {
      return StrUpper(code) == StrUpper(table.Code());
    });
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

// Whether the list still holds every table of the model that the item names. An item that names
// none of them, such as a subquery, says nothing that the list could change.
bool KeepsItsTables(const QryFromItem& item, const ObjList& objects, const ModelRecord& model) {
  return std::ranges::all_of(TableCodesOf(item), [&](const std::string& code) {
    const DictTable* table = FindTable(model, code);
    return !table || objects.Contains(*table);
  });
}

// The parser takes the last word of a from item for its alias. In an item that joins tables that
// word may be a part of the joins: their last table, where that has no alias of its own, or of the
// condition of the last join.
bool AliasIsOfTheJoins(const QryFromItem& item) {
  if (item.alias.empty()) return false;
  const std::vector<QryJoinedTable> joined = QryTablesOf(item);
  if (joined.size() < 2) return false;
  const std::optional<QryWrittenName> alias = QryWholeName(item.alias);
  return !alias || alias->size() != 1 || alias->front().text != joined.back().alias;
}

// As the reader found it: bare where it can be, else in the quotes that the query gave it. A bare
// name in another case stays as it is, since it names the same. A reserved word stays quoted,
// or the query would read it as the keyword.
std::string Coded(const QryNamePiece& written, const std::string& code,
                  const QryNameLookup& lookup) {
  if (written.quote == 0 && StrIEqual(written.text, code)) return written.text;
  const bool reserved = lookup.reserved && lookup.reserved(code);
  if (QryIsPlainName(code) && !reserved) return code;
  return QryWriteNamePiece({code, written.quote ? written.quote : '"'});
}

class CodeNamer {
 public:
  CodeNamer(const QryBuf& query, const QryNameLookup& lookup) : lookup_(lookup) {
    for (const QryFromItem& item : query.from) {
      for (const QryJoinedTable& joined : QryTablesOf(item)) {
        DictTable* table = lookup.table(joined.name.back().text);
        if (!table) continue;
        tables_.push_back(table);
        if (!joined.alias.empty()) aliases_.emplace_back(joined.alias, table);
      }
    }
  }

  // A from item may hold the conditions of its joins.
  std::optional<std::string> FromItem(const QryWrittenName& name) const {
    if (const auto table = Table(name)) return table;
    if (const auto view = View(name)) return view;
    return Other(name);
  }

  // A view read by another loses its owner, as a table does.
  std::optional<std::string> View(const QryWrittenName& name) const {
    if (IsLiteral(name) || !lookup_.view) return std::nullopt;
    const std::optional<std::string> code = lookup_.view(name.back().text);
    if (!code) return std::nullopt;
    return Coded(name.back(), *code, lookup_);
  }

  std::optional<std::string> Table(const QryWrittenName& name) const {
    if (IsLiteral(name)) return std::nullopt;
    const DictTable* table = lookup_.table(name.back().text);
    if (!table || (name.size() > 1 && Qualified(name[name.size() - 2]))) return std::nullopt;
    return Coded(name.back(), table->Code(), lookup_);
  }

  std::optional<std::string> Other(const QryWrittenName& name) const {
    if (IsLiteral(name)) return std::nullopt;
    const QryNamePiece& last = name.back();
    if (name.size() > 1) {
      const QryNamePiece& qualifier = name[name.size() - 2];
      if (const DictTable* table = Alias(qualifier.text)) {
        const DictColumn* column = lookup_.column(*table, last.text);
        if (column)
          return QryWriteNamePiece(qualifier) + '.' + Coded(last, column->Code(), lookup_);
      } else if (const DictTable* table = lookup_.table(qualifier.text)) {
        const DictColumn* column = lookup_.column(*table, last.text);
        if (column)
          return Coded(qualifier, table->Code(), lookup_) + '.' +
                 Coded(last, column->Code(), lookup_);
      }
    } else {
      for (const DictTable* table : tables_) {
        if (const DictColumn* column = lookup_.column(*table, last.text)) {
          return Coded(last, column->Code(), lookup_);
        }
      }
    }
    return Table(name);
  }

 private:
  bool IsLiteral(const QryWrittenName& name) const {
    return !lookup_.double_quotes_name &&
           std::ranges::any_of(name, [](const QryNamePiece& piece) { return piece.quote == '"'; });
  }

  const DictTable* Alias(std::string_view alias) const {
    for (const auto& [text, table] : aliases_) {
      if (StrIEqual(text, alias)) return table;
    }
    return nullptr;
  }

  bool Qualified(const QryNamePiece& qualifier) const {
    return Alias(qualifier.text) || lookup_.table(qualifier.text);
  }

  const QryNameLookup& lookup_;
  PtrList<DictTable> tables_;
  std::vector<std::pair<std::string, const DictTable*>> aliases_;
};

}  // namespace

void QryNameByCodes(QryBuf& query, const QryNameLookup& lookup) {
  const CodeNamer namer(query, lookup);
  const QryRenamer from_item = [&](const QryWrittenName& name) { return namer.FromItem(name); };
  for (QryFromItem& item : query.from) {
    if (AliasIsOfTheJoins(item)) item.alias = QryRenameText(item.alias, from_item);
  }
  QryRenameNames(
      query, from_item, [&](const QryWrittenName& name) { return namer.Other(name); },
      QryAliases::kKeep);
}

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

void QryUpdateFromTables(QryBuf& query, const ObjList& objects, const ModelRecord& model) {
  const PtrList<DictTable> tables = objects.Of<DictTable>();
  if (tables.empty()) return;
  // The items whose tables stay keep their joins, their conditions and the second alias of a
  // table that the query reads twice.
  std::vector<QryFromItem> from;
  for (const QryFromItem& item : query.from) {
    if (KeepsItsTables(item, objects, model)) from.push_back(item);
  }
  for (const DictTable* table : tables) {
    if (!IsInFromClause(from, *table)) {
      from.push_back({table->Code(), QryFindTableAlias(query, table->Code())});
    }
  }
  query.from = std::move(from);
}

void QryBuildDefaultQuery(DictView& view) {
  view.query = {};
  QryAddSelectColumns(view.query, {}, view.objects);
  QryUpdateFromTables(view.query, view.objects, view.Model());
  QryAddJoinConditions(view.query, {}, view.objects);
}

bool QrySyncTableList(const QryBuf& query, const ModelRecord& model, ObjList& objects) {
  bool changed = false;
  for (const DictTable* table : objects.Of<DictTable>()) {
    if (!IsInFromClause(query.from, *table)) changed |= objects.Remove(*table);
  }
  for (const QryFromItem& item : query.from) {
    for (const std::string& code : TableCodesOf(item)) {
      DictTable* table = FindTable(model, code);
      if (!table || !objects.Add(*table)) continue;
      QryAddTableReferences(*table, objects);
      changed = true;
    }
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
