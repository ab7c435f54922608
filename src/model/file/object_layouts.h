// The object sections of a model file: for each its columns, the field behind each column, and what
// the four ways of reading take from it. The writer and all readers work from this one table.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/file/section.h"
#include "model/model.h"

enum class Reading { kOpen, kMerge, kRegenerate, kPaste };

// When a cell goes into its field.
enum class Take {
  kNo,
  kYes,
  kGiven,    // unless the cell is empty or 0
  kIfBlank,  // when the field is
  kIfNew,    // when the object was made for this row
};

// By Reading.
using Takes = std::array<Take, 4>;

struct ObjectField {
  SectionColumn column;
  std::function<CellValue(const DictObject&)> get;
  std::function<void(DictObject&, const DataTblCell&)> set;
  Takes takes{};
  // Reading builds the field from its cell, which may give another value than the one written: a
  // view's query is parsed, and objects named by their ids are those that the file has read.
  bool built = false;
  // For a field of a text, the text where the object holds it, which tells without a copy what
  // most cells of such a field hold: nothing, or what a file gives back as it went.
  std::function<std::string_view(const DictObject&)> text;
  // Whether `get` gives such a field's text as it stands, so that an empty one is written as an
  // empty cell; not where the file is given a default in its place.
  bool gets_text_as_is = true;
};

// A column that names an end of a link by its persistent id.
struct LinkEndColumn {
  std::string_view tag;
  ObjClass class_id = ObjClass::kNone;
  int place = 0;  // among the section's columns
  // The object of the class that id map 2 holds under an id, if any: found as what it is, which is
  // quicker than as any object, for a class of several bases.
  DictObject* (*find)(int32_t id) = nullptr;
};

// Null where the class has no such end.
using LinkEndObjects = std::array<DictObject*, 2>;

enum class RowOrder {
  kModel,    // that of the model's objects, numbered from 1
  kByOwner,  // first end by first end, keeping each one's numbers ascending
};

struct ObjectSection {
  ObjClass class_id;
  SectionLayout layout;
  std::string_view id_tag;  // of the persistent id
  std::vector<LinkEndColumn> ends;
  RowOrder order;
  std::function<DictObject&(ModelRecord&, const LinkEndObjects&)> create;
  std::vector<ObjectField> fields;  // one for each column of the layout
};

// Every section begins with the row's state and its two ids, which say what the row stands for.
inline constexpr int kRowIdentityColumns = 3;
inline constexpr int kIdColumn = 1;
inline constexpr int kPersistentIdColumn = 2;

// In the order of the file, the model's own first.
const std::vector<ObjectSection>& ObjectSections();

// An object list as a text: the ids, one to a line. Reading looks them up in id map 1.
std::string ObjListToBlock(const std::vector<DictObject*>& objects);
ObjList ObjListFromBlock(std::string_view block);
