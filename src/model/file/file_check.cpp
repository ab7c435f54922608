// Whether a model file is whole: its head, its sections in their order, each once, the ids that its
// rows give and name, and its end.
#include <algorithm>
#include <unordered_map>
#include <utility>

#include "diagram/container.h"
#include "foundation/flat_table.h"
#include "foundation/switches.h"
#include "foundation/tab_file.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/file/exa_sections.h"
#include "model/file/graph_layouts.h"
#include "model/file/model_file.h"
#include "model/file/object_layouts.h"
#include "model/file/section.h"
#include "model/file/sub_model_sections.h"
#include "model/file/trigger_section.h"
#include "model/model.h"
#include "res/model/file/model_file.h"
#include "ui/message_box.h"

namespace {

constexpr char kOwnFormat[] = "Vormelband/PDM";
constexpr char kEofMark = '\x1A';

// Every section that a model file may hold, in the order in which the writer puts them.
constexpr std::string_view kSectionOrder[] = {
    "ORVHEAD", "ORVMODL", "ORVDOMN", "ORVTABL", "ORVCOLN", "ORVREFR", "ORVCCOL",
    "ORVCREF", "ORVINDX", "ORVCIDX", "ORVAKEY", "ORVCKEY", "ORVTRGR", "ORVPROC",
    "ORVVIEW", "ORVRULE", "ORVTSPC", "ORVSTOR", "ORVSUBM", "ORVSUBO", "ORVCNST",
    "ORVEXAT", "ORVEXAV", "PBEDTS",  "PBFRMT",  "PBVALD",  "ORVREDO", "ORVFONT",
    "ORVPENS", "ORVBRSH", "ORVPROP", "ORVSYMB", "ORVSUBG", "ORVSUBS"};

const SectionLayout kHeadLayout{"ORVHEAD", {{"NAME", Chars(30)}, {"VERS", Chars(8)}}};

const ModelFileShape& PhysicalShape() {
  static const ModelFileShape shape = [] {
    ModelFileShape made{kSectionOrder};
    for (const ObjectSection& section : ObjectSections()) {
      made.layouts.push_back(&section.layout);
      made.aliases.push_back({section.layout.name, section.id_tag, kAnyObjectKind});
    }
    made.layouts.push_back(&ModelFileTriggerLayout());
    for (const SectionLayout* layout : ExaIdLayouts()) made.layouts.push_back(layout);
    for (const SectionLayout* layout : kGraphIdLayouts) made.layouts.push_back(layout);
    made.sub_model_layouts = SubModelIdLayouts();
    made.known_by_persistent_id = true;
    return made;
  }();
  return shape;
}

bool EndsWithMark(std::string_view bytes) {
  const size_t last = bytes.find_last_not_of(" \t\r\n");
  return last != bytes.npos && bytes[last] == kEofMark;
}

// A set of ids, of any value: a file gives some for each of its rows.
class IdSet {
 public:
  // False when the id was there.
  bool Insert(int32_t id) {
    if (id == 0) return !std::exchange(has_zero_, true);
    return ids_.Insert(static_cast<uint32_t>(id), {}).second;
  }

  bool Contains(int32_t id) const {
    return id == 0 ? has_zero_ : ids_.Find(static_cast<uint32_t>(id)) != nullptr;
  }

 private:
  struct Nothing {};

  FlatTable<Nothing> ids_;  // which keeps no 0
  bool has_zero_ = false;
};

// The ids that the rows of a file give, by their kind, and those that they name, which must be
// among them: a row names only what the rows before it give, or the rows of its own section.
class IdCheck {
 public:
  IdCheck(const ModelFileShape& shape, FileHolds holds) : shape_(shape), holds_(holds) {}

  void ReadSection(FileStream& stream, const SectionLayout& layout) {
    std::vector<Named> later;
    const bool has_state = layout.columns.front().tag == kStateTag;
    const ColumnsOfIds columns = ColumnsOf(layout);
    SectionReader cells(stream, layout);
    // Only the ids, their scopes and the state are looked at, which spares converting the names
    // and texts.
    std::vector<bool> wanted;
    for (const SectionColumn& column : layout.columns) {
      const bool scope = std::ranges::any_of(
          layout.columns, [&](const SectionColumn& each) { return each.scope == column.tag; });
      wanted.push_back(column.ids != IdUse::kNone || scope ||
                       (has_state && &column == &layout.columns[0]));
    }
    cells.ReadOnly(wanted);
    while (cells.Next()) {
      const bool deleted = has_state && cells.Deleted();
      for (const Giving& giving : columns.gives) Give(stream, cells, giving, deleted);
      if (deleted) continue;
      for (const Naming& naming : columns.names) {
        const SectionColumn& column = layout.columns[naming.column];
        const size_t kind = KindAt(cells, naming.kind);
        if (column.ids == IdUse::kNames) {
          Name(stream, column, naming, kind, cells.NumberAt(naming.column), later);
          if (naming.same_as != kNoIndex) NameSame(stream, layout, cells, naming);
        } else {
          for (const std::string& line : StrLines(cells.Cell(naming.column).bytes)) {
            Name(stream, column, naming, kind, StrToLong(line), later);
          }
        }
      }
    }
    if (holds_ == FileHolds::kPart) return;
    const std::string after = std::exchange(stream.table, std::string(layout.name));
    for (const Named& named : later) {
      if (!given_[named.kind].Contains(named.id)) {
        NoteNowhere(stream, named.column, named.id, named.at);
      }
    }
    stream.table = after;
  }

 private:
  struct Named {
    size_t kind;
    std::string_view column;
    int32_t id;
    size_t at;  // the end of its row
  };

  // A kind of ids, within the value of its scope column where it has one.
  struct Kind {
    std::string_view name;
    int32_t scope = 0;
    bool operator==(const Kind&) const = default;
  };
  struct KindHash {
    size_t operator()(const Kind& kind) const {
      return std::hash<std::string_view>{}(kind.name) ^ std::hash<int32_t>{}(kind.scope);
    }
  };

  // The kind of a column's ids: the place of the kind outside any scope, and where the row has
  // the value of the scope that it falls within.
  struct ColumnKind {
    size_t unscoped;
    std::string_view name;
    int scope_column = kNoIndex;
  };

  // A column that gives ids, by its place in the layout.
  struct Giving {
    int column;
    ColumnKind kind;
    int persistent_column;  // where an object without an id of its own has its persistent one
    std::vector<std::pair<size_t, int32_t>> aliases;  // the further kinds, with their offsets
    int paired_column = kNoIndex;                     // of an object's persistent id, beside its id
  };

  struct Naming {
    int column;
    ColumnKind kind;
    bool own_section;        // whose rows give that kind
    int same_as = kNoIndex;  // the column that names the same object by its persistent id
  };

  struct ColumnsOfIds {
    std::vector<Giving> gives;
    std::vector<Naming> names;
  };

  // Ids of a kind are found by its place, which the columns without a scope look up once.
  size_t KindOf(const Kind& kind) {
    const auto [found, added] = kinds_.try_emplace(kind, given_.size());
    if (added) {
      given_.emplace_back();
      live_.emplace_back();
    }
    return found->second;
  }

  ColumnKind KindOfColumn(const SectionLayout& layout, const SectionColumn& column) {
    return {KindOf({column.kind}), column.kind, PlaceOf(layout, column.scope)};
  }

  size_t KindAt(const SectionReader& cells, const ColumnKind& kind) {
    if (kind.scope_column == kNoIndex) return kind.unscoped;
    return KindOf({kind.name, cells.NumberAt(kind.scope_column)});
  }

  static int PlaceOf(const SectionLayout& layout, std::string_view tag) {
    if (tag.empty()) return kNoIndex;
    const auto found = std::ranges::find(layout.columns, tag, &SectionColumn::tag);
    return found == layout.columns.end() ? kNoIndex : found - layout.columns.begin();
  }

  ColumnsOfIds ColumnsOf(const SectionLayout& layout) {
    ColumnsOfIds columns;
    const std::string_view persistent_tag = layout.name.substr(std::string_view("ORV").size());
    for (int place = 0; place < ListCount(layout.columns); ++place) {
      const SectionColumn& column = layout.columns[place];
      if (column.ids == IdUse::kGives) {
        Giving& giving =
            columns.gives.emplace_back(Giving{place, KindOfColumn(layout, column), kNoIndex});
        // An object without an id of its own is known by its persistent one.
        if (column.tag == kIdTag && shape_.known_by_persistent_id) {
          giving.persistent_column = PlaceOf(layout, persistent_tag);
        }
        if (column.kind == kIdTag) giving.paired_column = PlaceOf(layout, persistent_tag);
        for (const ModelFileShape::Alias& alias : shape_.aliases) {
          if (alias.section == layout.name && alias.tag == column.tag) {
            giving.aliases.emplace_back(KindOf({alias.kind}), alias.offset);
          }
        }
      } else if (column.ids != IdUse::kNone) {
        const bool own_section =
            std::ranges::any_of(layout.columns, [&](const SectionColumn& each) {
              return each.ids == IdUse::kGives && each.kind == column.kind;
            });
        columns.names.push_back(
            {place, KindOfColumn(layout, column), own_section, PlaceOf(layout, column.same_as)});
      }
    }
    return columns;
  }

  void Give(FileStream& stream, const SectionReader& cells, const Giving& giving, bool deleted) {
    int32_t id = cells.NumberAt(giving.column);
    if (id == 0 && giving.persistent_column != kNoIndex) {
      id = cells.NumberAt(giving.persistent_column);
    }
    if (id == 0) return;
    if (giving.paired_column != kNoIndex && id == cells.NumberAt(giving.column)) {
      ids_of_persistent_.Insert(static_cast<uint32_t>(cells.NumberAt(giving.paired_column)), id);
    }
    const size_t kind = KindAt(cells, giving.kind);
    given_[kind].Insert(id);
    for (const auto& [alias, offset] : giving.aliases) given_[alias].Insert(id + offset);
    if (!deleted && !live_[kind].Insert(id)) {
      FileNoteFault(stream, str::kIdGivenTwice, {{"@IDVALUE", StrFromLong(id)}});
    }
  }

  void Name(FileStream& stream, const SectionColumn& column, const Naming& naming, size_t kind,
            int32_t id, std::vector<Named>& later) {
    if (id == 0) return;
    if (naming.own_section) {
      later.push_back({kind, column.tag, id, stream.position});
    } else if (!given_[kind].Contains(id) && holds_ == FileHolds::kWhole) {
      NoteNowhere(stream, column.tag, id, stream.position);
    }
  }

  // An object that a row names twice, by its id and by its persistent id, must be one: where the
  // two name two, one of them was damaged.
  void NameSame(FileStream& stream, const SectionLayout& layout, const SectionReader& cells,
                const Naming& naming) {
    const int32_t persistent_id = cells.NumberAt(naming.same_as);
    const int32_t* id = ids_of_persistent_.Find(static_cast<uint32_t>(persistent_id));
    if (!id || cells.NumberAt(naming.column) == 0 || *id == cells.NumberAt(naming.column)) return;
    FileNoteFault(stream, str::kIdsDisagree,
                  {{"@IDVALUE", StrFromLong(persistent_id)},
                   {"@IDCOLUMN", std::string(layout.columns[naming.same_as].tag)},
                   {"@IDOTHER", std::string(layout.columns[naming.column].tag)}});
  }

  static void NoteNowhere(FileStream& stream, std::string_view column, int32_t id, size_t at) {
    FileNoteFaultAt(stream, str::kIdNamesNothing, at,
                    {{"@IDVALUE", StrFromLong(id)}, {"@IDCOLUMN", std::string(column)}});
  }

  const ModelFileShape& shape_;
  FileHolds holds_;
  std::unordered_map<Kind, size_t, KindHash> kinds_;  // their places
  std::vector<IdSet> given_;                          // by the place of their kind
  std::vector<IdSet> live_;
  FlatTable<int32_t> ids_of_persistent_;  // of the objects that a row gives both ids
};

// Null for a section whose columns hold no ids.
const SectionLayout* LayoutOf(const ModelFileShape& shape, std::string_view name) {
  const auto in = [name](const std::vector<const SectionLayout*>& layouts) -> const SectionLayout* {
    const auto found = std::ranges::find(layouts, name, &SectionLayout::name);
    return found == layouts.end() ? nullptr : *found;
  };
  if (const SectionLayout* layout = in(shape.layouts)) return layout;
  return CfgSubModels() ? in(shape.sub_model_layouts) : nullptr;
}

std::string FaultText(const StreamFault& fault) {
  for (const auto& [name, value] : fault.values) TextVarSet(name, value);
  TextVarSet("@LINE", fault.line);
  TextVarSet("@TABLE", fault.table);
  TextVarSet("@FAULT", StrLoadResExpanded(fault.what));
  return StrLoadResExpanded(fault.table.empty() ? str::kFaultAtLine : str::kFaultInTable);
}

int SymbolCount(const ModelRecord& model) {
  const GobjContainer* diagram = model.diagram.Get();
  return diagram ? GobjGroupCount(*diagram) : 0;
}

}  // namespace

void ModelFileCheckSections(FileStream& stream, const ModelFileShape& shape, FileHolds holds) {
  const size_t start = stream.position;
  const auto rank_of = [&shape](std::string_view name) -> size_t {
    const auto found = std::ranges::find(shape.sections, name);
    return found == shape.sections.end() ? 0 : found - shape.sections.begin() + 1;
  };
  std::vector<bool> seen(shape.sections.size() + 1);
  seen[rank_of("ORVHEAD")] = true;
  size_t last = rank_of("ORVHEAD");
  IdCheck ids(shape, holds);
  while (const auto name = TabFileNextTable(stream)) {
    const size_t rank = rank_of(*name);
    if (rank == 0) {
      FileNoteFault(stream, str::kSectionUnknown);
    } else if (seen[rank]) {
      FileNoteFault(stream, str::kSectionTwice);
    } else if (rank < last) {
      FileNoteFault(stream, str::kSectionOutOfPlace);
    }
    if (rank != 0) seen[rank] = true;
    last = std::max(last, rank);
    const SectionLayout* layout = LayoutOf(shape, *name);
    // Files of others may leave ids out or give one twice, which opening settles.
    if (layout && stream.own_format) {
      ids.ReadSection(stream, *layout);
    } else {
      TabFilePassTable(stream);
    }
  }
  if (stream.own_format && !EndsWithMark(stream.bytes)) {
    FileNoteFault(stream, str::kFileEndMissing);
  }
  stream.position = start;
  stream.table.clear();
}

bool ModelFileKnowsSection(std::string_view name) {
  return std::ranges::find(kSectionOrder, name) != std::end(kSectionOrder);
}

bool ModelFileReadHead(Window owner, FileStream& stream) {
  if (TabFileNextTable(stream) != kHeadLayout.name) {
    MsgError(owner, str::kUnknownFileFormat);
    return false;
  }
  SectionReader head(stream, kHeadLayout);
  stream.own_format = head.Next() && head.Text("NAME") == kOwnFormat;
  return true;
}

bool ModelFileCheckHead(Window owner, FileStream& stream, FileHolds holds) {
  if (!ModelFileReadHead(owner, stream)) return false;
  ModelFileCheckSections(stream, PhysicalShape(), holds);
  return true;
}

std::unique_ptr<FileStream> ModelFileOpenStream(Window owner, std::string_view path) {
  auto stream = FileOpenStream(owner, path, FileMode::kRead);
  return stream && ModelFileCheckHead(owner, *stream) ? std::move(stream) : nullptr;
}

namespace {

// Names the file, where the bytes are one's.
std::string DamageText(const FileStream& stream, StringId of_file, StringId of_data) {
  if (stream.path.empty()) return StrLoadRes(of_data);
  TextVarSet("@FILENAME", stream.path);
  return StrLoadResExpanded(of_file);
}

}  // namespace

bool ModelFileCheckWhole(Window owner, const FileStream& stream, const ModelRecord* kept) {
  if (!stream.fault && !stream.cut_short) return true;
  std::string text = DamageText(stream, str::kModelFileIncomplete, str::kCopyIncomplete);
  if (stream.fault) text += "\n" + FaultText(*stream.fault);
  if (kept) {
    TextVarSet("@OBJECTS", ModelObjectCount(*kept));
    TextVarSet("@SYMBOLS", SymbolCount(*kept));
    text += "\n" + StrLoadResExpanded(str::kWhatWasKept);
  }
  MsgErrorText(owner, text);
  return false;
}

bool ModelFileRefuseDamaged(Window owner, const FileStream& stream) {
  if (!stream.fault) return false;
  MsgErrorText(owner, DamageText(stream, str::kDamagedNotTaken, str::kCopyDamagedNotTaken) + "\n" +
                          FaultText(*stream.fault));
  return true;
}
