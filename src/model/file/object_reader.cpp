#include "model/file/object_reader.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "foundation/id_map.h"
#include "foundation/switches.h"
#include "foundation/tab_file.h"
#include "model/file/model_file.h"
#include "model/file/trigger_section.h"
#include "res/model/file/model_file.h"

namespace {

bool IsBlank(const DataTblCell& cell) { return cell.bytes.empty() && cell.number == 0; }

const ObjectSection* FindSection(std::string_view name) {
  for (const ObjectSection& section : ObjectSections()) {
    if (section.layout.name == name) return &section;
  }
  return nullptr;
}

bool FindEnds(ObjectRow& row) {
  auto end = row.ends.begin();
  for (const LinkEndColumn& column : row.section.ends) {
    DictObject* object = column.find(row.cells.NumberAt(column.place));
    if (!object || object->Class() != column.class_id) return false;
    if (object->IsDeleted() && !(CfgKeepMarkedRows() && row.cells.Deleted())) return false;
    *end++ = object;
  }
  return true;
}

// The code's own shared text is held once more, without being looked for among all the texts.
template <typename T>
void DefaultDatabaseCode(DictObject& object) {
  T* record = ObjCast<T>(&object);
  if (record && record->database_code.empty()) record->database_code = record->CodeText();
}

// Whether this way of reading gives each object of the section the name and code of its row, so
// that a new one needs no defaults first.
bool GivesNameAndCode(const ObjectSection& section, const SectionReader& cells, Reading reading) {
  int given = 0;
  for (int column = kRowIdentityColumns; column < ListCount(section.fields); ++column) {
    const ObjectField& field = section.fields[column];
    const bool text = field.column.tag == "NAME" || field.column.tag == "CODE";
    if (text && cells.Declares(column) && field.takes[static_cast<int>(reading)] == Take::kYes) {
      ++given;
    }
  }
  return given == 2;
}

}  // namespace

bool ObjFieldTakes(Take take, const ObjectField& field, const DictObject& object,
                   const DataTblCell& cell, Found found) {
  switch (take) {
    case Take::kNo:
      return false;
    case Take::kYes:
      return true;
    case Take::kGiven:
      return !IsBlank(cell);
    case Take::kIfBlank:
      return IsBlank(field.get(object));
    case Take::kIfNew:
      return found == Found::kCreated;
  }
  return false;
}

bool ObjectReader::ReadSections(FileStream& stream) {
  stream_ = &stream;
  std::unordered_set<std::string> read;
  while (const auto name = TabFileNextTable(stream)) {
    // What a damaged file has twice, or that no reader knows, is passed over.
    if (!read.insert(*name).second || !ModelFileKnowsSection(*name)) {
      TabFileSkipTable(stream);
    } else if (const ObjectSection* section = FindSection(*name)) {
      if (!ReadSection(stream, *section)) return false;
    } else if (*name != kTriggerSection) {
      TabFileUnreadLine(stream);
      break;
    } else if (reading_ == Reading::kPaste) {
      TabFileSkipTable(stream);
    } else if (ModelFileReadTrgr(stream, model)) {
      ModelSetModified(ModelGetRoot(model));
    }
  }
  return true;
}

bool ObjectReader::ReadSections(FileStream& stream, KeptSections& kept, KeptRows use) {
  kept_ = &kept;
  kept_use_ = use;
  const bool read = ReadSections(stream);
  kept_ = nullptr;
  return read;
}

bool ObjectReader::ReadSection(FileStream& stream, const ObjectSection& section) {
  SectionReader cells(stream, section.layout, kept_, kept_use_);
  if (section.class_id == ObjClass::kModel) return !cells.Next() || ReadModel({section, cells});
  names_given_ = GivesNameAndCode(section, cells, reading_);
  PlanFill(section, cells);
  while (cells.Next()) {
    const bool dropped = reading_ == Reading::kOpen ? cells.Discarded() : cells.Deleted();
    if (!dropped && !ReadRow(section, cells)) {
      EndSection();
      return false;
    }
    FileGiveBackPassed(stream);
  }
  EndSection();
  return true;
}

void ObjectReader::EndSection() {
  names_given_ = false;
  planned_cells_ = nullptr;
}

void ObjectReader::PlanFill(const ObjectSection& section, const SectionReader& cells) {
  planned_fields_.clear();
  for (int column = 0; column < ListCount(section.fields); ++column) {
    if (column >= kRowIdentityColumns && !cells.Declares(column)) continue;
    const Take take = section.fields[column].takes[static_cast<int>(reading_)];
    if (take != Take::kNo) planned_fields_.push_back({column, take});
  }
  planned_cells_ = &cells;
}

bool ObjectReader::ReadRow(const ObjectSection& section, const SectionReader& cells) {
  const bool sifts_joins = reading_ != Reading::kOpen;
  if (sifts_joins && section.class_id == ObjClass::kJoin) {
    ReadJoin(cells);
    return true;
  }
  ObjectRow row{section, cells};
  if (ends_ == Ends::kOwn ? !HasEnds(row) : !FindEnds(row)) {
    Dropped();
    return true;
  }
  if (sifts_joins && section.class_id == ObjClass::kColumnPair) {
    pairs_.insert({cells.NumberAt(kPersistentIdColumn),
                   {ObjCast<DictColumn>(row.ends[0]), ObjCast<DictColumn>(row.ends[1])}});
    return true;
  }
  return ReadObject(row);
}

void ObjectReader::ReadJoin(const SectionReader& cells) {
  auto* reference = IdMapFind2<DictReference>(cells.Number("REFR"));
  const auto pair = pairs_.find(cells.Number("CCOL"));
  if (!reference || pair == pairs_.end()) {
    Dropped();
    return;
  }
  DictColumn* parent = pair->second[0].Get();
  DictColumn* child = pair->second[1].Get();
  if (parent && child && WantsJoin(*reference, *parent, *child)) {
    DictNewJoin(*reference, *parent, *child);
  }
}

// The writer of this program leaves no row without its ends. The other readers leave out rows on
// purpose, and check a file first as opening would read it (ModelFileTryObjects).
void ObjectReader::Dropped() {
  if (stream_->own_format && reading_ == Reading::kOpen) {
    FileNoteFault(*stream_, str::kRowWithoutEnds);
  }
}

bool ObjectReader::Fill(DictObject& object, const ObjectRow& row, Found found) const {
  bool changed = false;
  const auto fill = [&](int column) {
    const ObjectField& field = row.section.fields[column];
    const DataTblCell& cell = row.cells.Cell(column);
    if (!ObjFieldTakes(field.takes[static_cast<int>(reading_)], field, object, cell, found)) return;
    changed = changed || (found == Found::kExisting && field.get(object) != cell);
    field.set(object, cell);
  };
  // The section being read knows its columns already, and most of its cells that are taken only
  // when given are empty.
  if (&row.cells == planned_cells_) {
    for (const auto [column, take] : planned_fields_) {
      if (take != Take::kGiven || !IsBlank(row.cells.Cell(column))) fill(column);
    }
    return changed;
  }
  for (int column = 0; column < ListCount(row.section.fields); ++column) {
    // What the file does not say of the object leaves its field as it is, so that a new object
    // keeps its defaults. A state or an id that it leaves out reads as 0, to be settled later.
    if (column >= kRowIdentityColumns && !row.cells.Declares(column)) continue;
    fill(column);
  }
  return changed;
}

DictObject& ObjectReader::Create(const ObjectRow& row) {
  DictObject& object = [&]() -> DictObject& {
    const ObjNamedByCaller named(names_given_);
    return row.section.create(model, row.ends);
  }();
  Fill(object, row, Found::kCreated);
  Register(object, row);
  return object;
}

void ObjectReader::Register(DictObject& object, const ObjectRow& row) {
  const int32_t persistent_id = row.cells.NumberAt(kPersistentIdColumn);
  const int32_t id = row.cells.NumberAt(kIdColumn);
  IdMapAdd12(id != 0 ? id : persistent_id, persistent_id, object);
}

DictLink* ObjFindMember(const DictObject& owner, const DictObject& column) {
  const auto found = std::ranges::find_if(owner.referrers, [&column](const DictLink* member) {
    return member->Second() == &column && !member->IsDeleted();
  });
  return found == owner.referrers.end() ? nullptr : *found;
}

void ObjDefaultDatabaseCode(DictObject& object) {
  DefaultDatabaseCode<DictTable>(object);
  DefaultDatabaseCode<DictColumn>(object);
  DefaultDatabaseCode<DictReference>(object);
}
