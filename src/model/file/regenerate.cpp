#include "model/file/regenerate.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_set>
#include <vector>

#include "dbms/def/model_dbms.h"
#include "diagram/container.h"
#include "foundation/file_stream.h"
#include "foundation/id_map.h"
#include "foundation/switches.h"
#include "model/business_rules.h"
#include "model/file/exa_sections.h"
#include "model/file/hooks.h"
#include "model/file/journal_section.h"
#include "model/file/model_file.h"
#include "model/file/object_reader.h"
#include "model/file/sub_model_sections.h"
#include "platform/window.h"
#include "res/model/file/model_file.h"
#include "ui/file_dialog.h"
#include "ui/messages_window.h"

namespace {

// A rule's flag word tells which of its texts the user changed in the physical model.
struct RuleText {
  int flag;
  std::string_view tag;
  RareText DictRule::*field;
};

constexpr RuleText kRuleTexts[] = {{0x10, "DESC", &DictRule::description},
                                   {0x20, "CEXP", &DictRule::client_expression},
                                   {0x40, "SEXP", &DictRule::server_expression},
                                   {0x80, "NOTE", &DictRule::annotation}};

// Whether the row came from the conceptual model, and so goes when that no longer has it.
bool IsGenerated(const ObjectRow& row) {
  if (row.Class() == ObjClass::kIndex) return !row.cells.Text("COBJ").empty();
  return row.cells.Number("SOID") != 0;
}

// The first that no earlier row took: a table that refers to itself, or twice to one parent, has
// several columns copied from one source, which the file lists in the model's order.
template <typename T>
T* FindGeneratedLink(const ObjectRow& row, const std::unordered_set<const DictObject*>& taken) {
  if (!IsGenerated(row)) return nullptr;
  const int32_t source_id = row.cells.Number("SOID");
  for (T* link : LinksOf<T>(*row.ends[0])) {
    // Not on the code in the database, which an archive replaces by the user's.
    if (link->source_id == source_id && link->source_class == ObjClass{row.cells.Number("TOBJ")} &&
        link->First() == row.ends[0] && link->Second() == row.ends[1] && !taken.contains(link)) {
      return link;
    }
  }
  return nullptr;
}

// The model that a conceptual model was generated from has no source ids: the file's own tables,
// domains and rules are those of the same codes that the generation has made again, and its
// columns and references those of the same codes and the same ends. Any other stays the user's own.
template <typename T>
T* FindRemade(const ObjectRow& row, const std::unordered_set<const DictObject*>& taken) {
  for (T* link : LinksOf<T>(*row.ends[0])) {
    if (link->source_id == 0 || taken.contains(link)) continue;
    if (link->First() == row.ends[0] && link->Second() == row.ends[1] &&
        link->Code() == row.cells.Text("CODE")) {
      return link;
    }
  }
  return nullptr;
}

// Of several that match, the second.
DictIndex* MergeRegenFindIndex(const ObjectRow& row) {
  const std::string& code = row.cells.Text(IsGenerated(row) ? "COBJ" : "CODE");
  PtrList<DictIndex> indexes = LinksOf<DictIndex>(*row.ends[0]);
  std::erase_if(indexes, [&](const DictIndex* index) {
    return index->Code() != code || index->primary != (row.cells.Number("PRIM") != 0) ||
           index->foreign != (row.cells.Number("FORN") != 0);
  });
  return PtrListGetAt(indexes, indexes.size() > 1 ? 1 : 0);
}

void CompleteRule(DictRule& rule, const SectionReader& cells) {
  for (const auto& [flag, tag, field] : kRuleTexts) {
    const bool wanted = (rule.flag & flag) || rule.source_id == 0;
    if (wanted && !cells.Text(tag).empty()) rule.*field = cells.Text(tag);
  }
  for (DictObject* object : ObjListFromBlock(cells.Text("LOBJ")).All()) {
    DictRuleAddObject(*object, rule);
  }
}

class RegenerationReader final : public ObjectReader {
 public:
  explicit RegenerationReader(ModelRecord& target) : ObjectReader(target, Reading::kRegenerate) {
    for (DictDomain* domain : DomainsOf(model)) NoteSource(*domain, domain->source_id);
    for (DictRule* rule : ModelListOfClass<DictRule>(model)) NoteSource(*rule, rule->source_id);
    for (DictTable* table : TablesOf(model)) {
      NoteSource(*table, table->source_id, table->source_class);
    }
  }

  // The columns that the file names come first, in its order, in tables and in indexes.
  void RestoreOrders() {
    for (auto& [owner, order] : orders_) {
      for (DictLink* link : owner->referrers) {
        if (link->Class() == order.front()->Class()) order.push_back(link);
      }
      ObjOrderLinks(*owner, order);
    }
  }

 private:
  using Source = std::tuple<ObjClass, int32_t, ObjClass>;

  bool ReadModel(const ObjectRow& row) override {
    Fill(model, row, Found::kExisting);
    model.flags.Clear(ObjFlag::kDeleted);
    ObjSetModified(model);
    return true;
  }

  bool ReadObject(const ObjectRow& row) override {
    if (DictObject* match = FindMatch(row)) {
      taken_.insert(match);
      if (!IsGenerated(row) && row.Class() == ObjClass::kReference) remade_.insert(match);
      // What the generation made stays tied to its conceptual source.
      DictOrigin* origin = IsGenerated(row) ? nullptr : OriginOf(*match);
      const std::optional<DictOrigin> kept = origin ? std::optional(*origin) : std::nullopt;
      Fill(*match, row, Found::kExisting);
      if (kept) *origin = *kept;
      Register(*match, row);
      Complete(*match, row);
    } else if (!IsGenerated(row)) {
      DictObject& made = Create(row);
      if (row.Class() == ObjClass::kColumn) own_columns_.insert(&made);
      Complete(made, row);
    }
    return true;
  }

  // A generated reference has the joins that the generation gave it.
  bool WantsJoin(DictReference& reference, DictColumn& parent, DictColumn& child) override {
    if (reference.source_id == 0) return true;
    if (remade_.contains(&reference)) TakeForeignColumn(reference, parent, child);
    return false;
  }

  // The file's own column of a key that the generation migrated under another code, such as
  // PARENT for the key of a table that refers to itself, takes the place of the migrated one.
  void TakeForeignColumn(DictReference& reference, DictColumn& parent, DictColumn& child) {
    if (!own_columns_.contains(&child)) return;
    for (DictJoin* join : JoinsOf(reference)) {
      DictColumn& migrated = join->ChildColumn();
      if (&join->ParentColumn() != &parent || &migrated == &child) continue;
      if (&migrated.Table() != &child.Table() || IsParentColumn(migrated)) return;
      static_cast<DictOrigin&>(child) = migrated;
      child.source_table = migrated.source_table;
      own_columns_.erase(&child);
      ObjDestroy(migrated);
      DictNewJoin(reference, parent, child);
      return;
    }
  }

  // A key that migrated further on stays, with the joins that it has there.
  static bool IsParentColumn(const DictColumn& column) {
    return std::ranges::any_of(LinksOf<DictColumnPair>(column), [&](const DictColumnPair* pair) {
      return &pair->ParentColumn() == &column;
    });
  }

  static DictOrigin* OriginOf(DictObject& object) {
    if (auto* table = ObjCast<DictTable>(&object)) return table;
    if (auto* column = ObjCast<DictColumn>(&object)) return column;
    return ObjCast<DictReference>(&object);
  }

  DictObject* FindMatch(const ObjectRow& row) const {
    const bool generated = IsGenerated(row);
    switch (row.Class()) {
      case ObjClass::kTable:
        if (!generated) return FindRemadeByCode<DictTable>(row);
        break;
      case ObjClass::kDomain:
        if (!generated) return FindRemadeByCode<DictDomain>(row);
        break;
      case ObjClass::kRule:
        if (!generated) return FindRemadeByCode<DictRule>(row);
        break;
      case ObjClass::kColumn:
        return generated ? FindGeneratedLink<DictColumn>(row, taken_)
                         : FindRemade<DictColumn>(row, taken_);
      case ObjClass::kReference:
        return generated ? FindGeneratedLink<DictReference>(row, taken_)
                         : FindRemade<DictReference>(row, taken_);
      case ObjClass::kIndex:
        return MergeRegenFindIndex(row);
      case ObjClass::kAltKey:
        return ModelFindLinkByCode(model, row.Class(), row.ends[0], nullptr,
                                   row.cells.Text("CODE"));
      case ObjClass::kIndexColumn:
      case ObjClass::kAltKeyColumn:
        return ObjFindMember(*row.ends[0], *row.ends[1]);
      default:
        break;
    }
    const auto found = generated_.find(
        {row.Class(), row.cells.Number("SOID"), ObjClass{row.cells.Number("TOBJ")}});
    return found == generated_.end() ? nullptr : found->second;
  }

  // A table, domain or rule of the model that the conceptual one was made from: the one of its
  // code that the generation made again.
  template <typename T>
  T* FindRemadeByCode(const ObjectRow& row) const {
    auto* object = ModelFindByCode<T>(model, row.cells.Text("CODE"));
    return object && object->source_id != 0 && !taken_.contains(object) ? object : nullptr;
  }

  void Complete(DictObject& object, const ObjectRow& row) {
    const ObjClass class_id = row.Class();
    if (auto* rule = ObjCast<DictRule>(&object)) CompleteRule(*rule, row.cells);
    if (auto* procedure = ObjCast<DictProcedure>(&object)) {
      procedure->is_function = procedure->is_function && ModelDbmsDef(model).enable_func;
    }
    if (class_id == ObjClass::kColumn || class_id == ObjClass::kIndexColumn) {
      orders_[row.ends[0]].push_back(object.AsLink());
    }
    if (class_id == ObjClass::kTable || class_id == ObjClass::kColumn ||
        class_id == ObjClass::kRule) {
      ObjSetModified(object);
    }
  }

  void NoteSource(DictObject& object, int32_t source_id, ObjClass source_class = ObjClass::kNone) {
    if (source_id != 0) generated_.insert({{object.Class(), source_id, source_class}, &object});
  }

  std::map<Source, DictObject*> generated_;
  std::unordered_set<const DictObject*> taken_;
  // The generated references that the file's own rows matched, and the columns made of its own.
  std::unordered_set<const DictObject*> remade_;
  std::unordered_set<const DictObject*> own_columns_;
  std::unordered_map<DictObject*, std::vector<DictLink*>> orders_;
};

void CarryGraphics(Window owner, FileStream& stream, ModelRecord& model,
                   RegenSubModels sub_models) {
  if (CfgSubModels() && sub_models == RegenSubModels::kYes) {
    SubModelReadSections(stream, model, Reading::kRegenerate, [] { return DictNewPdmModel(); });
  }
  SubModelSkipSections(stream);
  ExaMergeIntoModel(owner, stream, model, ExaReplace::kAlways);
  RedoReplay(stream, model);
  if (GobjContainer* diagram = model.diagram.Get()) {
    GraphFileReadSections(stream, *diagram, GraphReading::kUpdate, PdmSymFactory);
  }
}

}  // namespace

bool MergeRegeneratedFile(Window owner, ModelRecord& model, std::string_view path,
                          Preserve preserve, RegenSubModels sub_models) {
  if (path.empty() || !FileDlgExists(owner, path)) return false;
  const WaitCursor wait;
  const auto stream = ModelFileOpenStream(owner, path);
  KeptSections kept;
  if (stream) ModelFileTryObjects(*stream, kept);
  if (!stream || ModelFileRefuseDamaged(owner, *stream)) return false;
  MsgWndAppendString(owner, str::kUpdatingPhysicalModel);

  const IdMapScope id_maps;
  RegenerationReader reader(model);
  if (!reader.ReadSections(*stream, kept, KeptRows::kTake)) return false;
  reader.RestoreOrders();
  if (preserve == Preserve::kGraphicsToo) CarryGraphics(owner, *stream, model, sub_models);
  ModelUpdateTitle(model);
  return ModelFileCheckWhole(owner, *stream);
}
