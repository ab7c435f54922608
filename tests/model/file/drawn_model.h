// A model with a diagram but no window, for the tests of model files.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "diagram/container.h"
#include "diagram/links/link.h"
#include "support/model_builder.h"

class DrawnModel : public ModelBuilder {
 public:
  // Also lets the readers make plain symbols for tables, views and references.
  DrawnModel();

  // A further symbol of an object becomes a synonym.
  SymObject& Draw(DictObject& table_or_view, GeoPoint corner = {});
  LinkObject& Draw(DictReference& reference);
  // With a diagram that draws them, tables and views before the references between them.
  ModelRecord& SubModel(std::string_view code, std::initializer_list<DictObject*> objects);
  void DefineAttribute(ObjClass kind, std::string_view name);
  // Uses every class of object, every stored field and every kind of symbol.
  void FillWithEverything();

  // What saving would write.
  std::string Bytes();
  // Returns the path of the scratch file.
  std::string SaveCopy(std::string_view name = "copy.pdm");

  std::unique_ptr<GobjContainer> diagram = GobjContainerCreate();
};

// A section from blank-separated declarations ("NAME:A30") and values, in which "~" is empty.
std::string SectionText(std::string_view name, std::string_view columns, std::string_view values);
// A model file of those sections.
std::string WriteModelText(std::string_view sections);
// The bytes of a model file with another value in one cell: that of the column in the row, from 0,
// of the section. As they were when the file has no such cell.
std::string WithCell(std::string bytes, std::string_view section, int row, std::string_view tag,
                     std::string_view value);
// The value in that cell, empty where the file has none.
std::string CellOf(std::string_view bytes, std::string_view section, int row, std::string_view tag);
// The bytes of a model file with a column of the section declared under another name.
std::string WithDeclaration(std::string bytes, std::string_view section, std::string_view tag,
                            std::string_view renamed);
