// What opening, merging, regenerating and pasting share: the walk over the object sections of a
// file. Each of them only says which object a row stands for. The id maps must be in scope.
#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/file/object_layouts.h"
#include "model/physical.h"

// A row whose ends, if it has any, were found.
struct ObjectRow {
  const ObjectSection& section;
  const SectionReader& cells;
  LinkEndObjects ends{};

  ObjClass Class() const { return section.class_id; }
};

enum class Found { kExisting, kCreated };

// Whether a reading that takes the field so puts the cell into it, on an object that has the
// field as `object` has it.
bool ObjFieldTakes(Take take, const ObjectField& field, const DictObject& object,
                   const DataTblCell& cell, Found found);

class ObjectReader {
 public:
  // Up to the first section that is not one of them. False when the user gave up.
  [[nodiscard]] bool ReadSections(FileStream& stream);
  // The same, keeping the rows in `kept` as they are read, or taking those that a trial of the
  // stream kept there (ModelFileTryObjects) instead of reading them again.
  [[nodiscard]] bool ReadSections(FileStream& stream, KeptSections& kept, KeptRows use);

 protected:
  // Where the reader finds the objects that a row's end columns name: among those that it has
  // made, or by itself, when it makes none (HasEnds).
  enum class Ends { kMade, kOwn };

  ObjectReader(ModelRecord& target, Reading reading, Ends ends = Ends::kMade)
      : model(target), reading_(reading), ends_(ends) {}
  ~ObjectReader() = default;

  // These two answer false to give up. Only the first row of the model's section counts.
  virtual bool ReadModel(const ObjectRow& row) = 0;
  virtual bool ReadObject(const ObjectRow& row) = 0;
  // With Ends::kOwn, whether the row's ends are there. The row then has no objects for them.
  virtual bool HasEnds(const ObjectRow& /*row*/) const { return false; }
  // Unless a file is being opened, a join is made, with its pair, only when this wants it.
  virtual bool WantsJoin(DictReference&, DictColumn& /*parent*/, DictColumn& /*child*/) {
    return true;
  }

  // Takes the cells that this way of reading takes. True when an existing object changed.
  bool Fill(DictObject& object, const ObjectRow& row, Found found) const;
  // A new object, filled and registered.
  DictObject& Create(const ObjectRow& row);
  // Lets the rest of the file find the object by the row's ids.
  static void Register(DictObject& object, const ObjectRow& row);

  ModelRecord& model;

 private:
  bool ReadSection(FileStream& stream, const ObjectSection& section);
  // The columns whose cells Fill may take from each row of the section: those that the file
  // declares, and that this way of reading takes.
  void PlanFill(const ObjectSection& section, const SectionReader& cells);
  // What holds for the rows of one section only.
  void EndSection();
  bool ReadRow(const ObjectSection& section, const SectionReader& cells);
  void ReadJoin(const SectionReader& cells);
  void Dropped();

  Reading reading_;
  Ends ends_;
  FileStream* stream_ = nullptr;
  KeptSections* kept_ = nullptr;
  KeptRows kept_use_ = KeptRows::kTake;
  bool names_given_ = false;  // by each row of the section being read
  // The columns of the section being read that Fill may take, with how this way of reading takes
  // each.
  struct PlannedField {
    int column;
    Take take;
  };
  const SectionReader* planned_cells_ = nullptr;
  std::vector<PlannedField> planned_fields_;
  std::unordered_map<int32_t, std::array<Handle<DictColumn>, 2>> pairs_;
};

// The index column or key column that the owner has for that column.
DictLink* ObjFindMember(const DictObject& owner, const DictObject& column);
// Tables, columns and references that were never archived go by their code.
void ObjDefaultDatabaseCode(DictObject& object);
