// What the tests of the script readers share.
#pragma once

#include <gmock/gmock.h>

#include "dbms/rev/new_model.h"
#include "dbms/rev/script_parser.h"
#include "foundation/text.h"
#include "support/servers.h"
#include "support/shop_model.h"

// The definition is set before the parse, because the script is read by the rules of its DBMS. The
// promotion comes last, when all keys and indexes are known: it turns t(a int) with a unique index
// on a into t(a int pk).
inline std::unique_ptr<ModelRecord> ReadScript(std::string_view def_file, std::string_view script) {
  auto model = DictNewPdmModel();
  UseDefinition(*model, def_file);
  SqlParseScript(*model, script);
  RevPromoteUniqueIndexes(*model);
  return model;
}

// "T(ID integer! pk, NAME char(3))": "!" marks a mandatory column.
inline std::string TableLine(const DictTable& table) {
  // Columns stand in the order of the table, so " pk" tells which belong to the key but not in
  // what order the key has them.
  std::vector<std::string> columns;
  for (const DictColumn* column : ColumnsOf(table)) {
    columns.push_back(column->Code() + ' ' + column->data_type.str() +
                      (column->mandatory ? "!" : "") + (column->primary ? " pk" : ""));
  }
  return table.Code() + '(' + StrJoin(columns, ", ") + ')';
}

// "CHILD -> PARENT ID=PARENT_ID cascade"
inline std::string ReferenceLine(const DictReference& reference) {
  std::string line = reference.Child().Code() + " -> " + reference.Parent().Code() + ' ' +
                     StrJoin(JoinTextsOf(reference), ",");
  // Other delete rules add nothing and look alike in the line; the update rule is not shown at
  // all.
  if (reference.delete_rule == RefRule::kCascade) line += " cascade";
  if (reference.delete_rule == RefRule::kSetNull) line += " set null";
  return line;
}

// "T.BY_NAME(NAME desc, ID) unique"
inline std::string IndexLine(const DictIndex& index) {
  std::vector<std::string> columns;
  for (const DictIndexColumn* column : IndexColumnsOf(index)) {
    columns.push_back(column->Column().Code() + (column->ascending ? "" : " desc"));
  }
  return index.Table().Code() + '.' + index.Code() + '(' + StrJoin(columns, ", ") + ')' +
         (index.unique ? " unique" : "") + (index.cluster ? " cluster" : "");
}

// Tables, references and indexes follow as three groups, each in the order of the model. The
// indexes are listed over the whole model, so those of one table need not stand together.
inline std::vector<std::string> OutlineOf(const ModelRecord& model) {
  std::vector<std::string> lines;
  for (const DictTable* table : TablesOf(model)) lines.push_back(TableLine(*table));
  for (const DictReference* each : ReferencesOf(model)) lines.push_back(ReferenceLine(*each));
  for (const DictIndex* index : ModelListOfClass<DictIndex>(model)) {
    lines.push_back(IndexLine(*index));
  }
  return lines;
}

// "T: label" and "T.C: label" for each table and column that has one.
inline std::vector<std::string> LabelsOf(const ModelRecord& model) {
  // Each table's label comes before those of its columns, and objects without one leave no line.
  std::vector<std::string> lines;
  for (const DictTable* table : TablesOf(model)) {
    if (!table->label.empty()) lines.push_back(table->Code() + ": " + table->label);
    for (const DictColumn* column : ColumnsOf(*table)) {
      if (!column->label.empty()) {
        lines.push_back(table->Code() + '.' + column->Code() + ": " + std::string(column->label));
      }
    }
  }
  return lines;
}
