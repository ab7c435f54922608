#include "model/file/merge.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "diagram/container.h"
#include "foundation/draw/draw_context.h"
#include "foundation/file_stream.h"
#include "foundation/id_map.h"
#include "foundation/text_vars.h"
#include "model/file/exa_sections.h"
#include "model/file/graph_file.h"
#include "model/file/hooks.h"
#include "model/file/model_file.h"
#include "model/file/object_reader.h"
#include "model/file/taken_model.h"
#include "model/message_vars.h"
#include "model/sub_model.h"
#include "pdm/rules/default_references.h"
#include "platform/heap.h"
#include "platform/window.h"
#include "res/model/file/model_file.h"
#include "ui/message_box.h"

namespace {

bool IsMember(ObjClass class_id) {
  return class_id == ObjClass::kIndexColumn || class_id == ObjClass::kAltKeyColumn;
}

DictObject* FindMatch(const ModelRecord& model, const ObjectRow& row) {
  const auto [first, second] = row.ends;
  if (IsMember(row.Class())) return ObjFindMember(*first, *second);
  if (first) return ModelFindLinkByCode(model, row.Class(), first, second, row.cells.Text("CODE"));
  if (row.Class() == ObjClass::kTablespace || row.Class() == ObjClass::kStorage) {
    return ModelFind(model, row.Class(), ObjText::kName, row.cells.Text("NAME"));
  }
  return ModelFind(model, row.Class(), ObjText::kCode, row.cells.Text("CODE"));
}

StringId QuestionFor(ObjClass class_id) {
  switch (class_id) {
    case ObjClass::kColumn:
      return str::kMergeReplaceColumn;
    case ObjClass::kReference:
      return str::kMergeReplaceReference;
    case ObjClass::kIndex:
      return str::kMergeReplaceIndex;
    case ObjClass::kAltKey:
      return str::kMergeReplaceAltKey;
    default:
      return str::kMergeReplaceObject;
  }
}

// The joins of a reference and the columns of an index or a key, which the file then supplies.
void DestroyMembers(DictObject& owner) {
  if (!owner.AsLink() || owner.Class() == ObjClass::kColumn) return;
  for (DictLink* member : std::vector<DictLink*>(owner.referrers)) {
    DictColumnPair* pair = ObjCast<DictColumnPair>(member->Second());
    ObjDestroy(*member);
    if (pair && LinksOf<DictJoin>(*pair).empty()) ObjDestroy(*pair);
  }
}

bool IsCoveredByAnother(const DictReference& reference) {
  return std::ranges::any_of(ReferencesToParents(reference.Child()), [&](DictReference* other) {
    return other != &reference && &other->Parent() == &reference.Parent() &&
           PdmRefJoinsMatch(*other, reference);
  });
}

// A new reference that joins the same columns of the same tables as another goes.
void DropDuplicates(const std::vector<DictReference*>& new_references) {
  for (DictReference* reference : new_references) {
    if (IsCoveredByAnother(*reference)) ObjDestroy(*reference);
  }
}

// The same where every reference of the model is new: only one that joins the same tables the
// same way can cover another, so the links of the other tables need not be walked, which at
// 10,000 tables leaves the processor's cache.
void DropDuplicatesAmongAll(const std::vector<DictReference*>& references) {
  std::vector<std::pair<std::pair<const DictTable*, const DictTable*>, size_t>> ends;
  ends.reserve(references.size());
  for (size_t i = 0; i < references.size(); ++i) {
    ends.push_back({{&references[i]->Child(), &references[i]->Parent()}, i});
  }
  std::ranges::sort(ends);
  std::vector<bool> shared(references.size());
  for (size_t i = 0; i + 1 < ends.size(); ++i) {
    if (ends[i].first == ends[i + 1].first)
      shared[ends[i].second] = shared[ends[i + 1].second] = true;
  }
  for (size_t i = 0; i < references.size(); ++i) {
    if (shared[i] && IsCoveredByAnother(*references[i])) ObjDestroy(*references[i]);
  }
}

// What a merged object takes from the model rather than from its row.
void Complete(DictObject& object) {
  ObjDefaultDatabaseCode(object);
  if (object.Class() == ObjClass::kIndex) object.SetName(object.Code());
}

// What a merge does with an object that it adds, once the object is filled.
void CompleteAdded(ModelRecord& model, DictObject& object,
                   std::vector<DictReference*>& new_references) {
  Complete(object);
  auto* reference = ObjCast<DictReference>(&object);
  if (reference) new_references.push_back(reference);
  if (reference || object.Class() == ObjClass::kTable) SubModelAddObject(model, object);
}

class MergeReader final : public ObjectReader {
 public:
  MergeReader(Window owner, ModelRecord& target)
      : ObjectReader(target, Reading::kMerge), owner_(owner) {}

  void DropDuplicateReferences() { DropDuplicates(new_references_); }

 private:
  bool ReadModel(const ObjectRow& row) override {
    ModelRecord& root = ModelGetRoot(model);
    const bool empty = ModelObjectCount(root) == 0;
    if (Fill(root, row, empty ? Found::kCreated : Found::kExisting) || empty) ObjSetModified(root);
    return true;
  }

  bool ReadObject(const ObjectRow& row) override {
    DictObject* match = FindMatch(model, row);
    if (!match) {
      Add(row);
      return true;
    }
    if (IsMember(row.Class())) return true;
    const SeriesAnswer answer = AskReplace(*match, row);
    if (answer == SeriesAnswer::kCancel) return false;
    if (answer == SeriesAnswer::kYes || answer == SeriesAnswer::kYesToAll) Replace(*match, row);
    Register(*match, row);
    return true;
  }

  bool WantsJoin(DictReference& reference, DictColumn& parent, DictColumn& child) override {
    return std::ranges::none_of(JoinsOf(reference), [&](const DictJoin* join) {
      return &join->ParentColumn() == &parent && &join->ChildColumn() == &child;
    });
  }

  void Add(const ObjectRow& row) { CompleteAdded(model, Create(row), new_references_); }

  void Replace(DictObject& object, const ObjectRow& row) {
    DestroyMembers(object);
    Fill(object, row, Found::kExisting);
    Complete(object);
    ObjSetModified(object);
  }

  SeriesAnswer AskReplace(const DictObject& object, const ObjectRow& row) {
    if (answer_ == SeriesAnswer::kYesToAll || answer_ == SeriesAnswer::kNoToAll) return answer_;
    ObjSetVarCode(object);
    if (row.ends[0]) TextVarSet("OBJTNAME1", row.ends[0]->Code());
    if (row.ends[1]) TextVarSet("OBJTNAME2", row.ends[1]->Code());
    return answer_ = DlgAskYesAll(owner_, QuestionFor(row.Class()));
  }

  Window owner_;
  SeriesAnswer answer_ = SeriesAnswer::kNo;  // the latest
  std::vector<DictReference*> new_references_;
};

// Once all is read: places what has no symbol and shows the diagram.
void ShowMerged(ModelRecord& model, PlaceAll place_all) {
  if (GobjContainer* diagram = model.diagram.Get()) {
    if (place_all == PlaceAll::kYes || !GobjTreeHasChildren(*diagram)) {
      // A symbol that is placed is fitted as it comes, and placed beside the others as they will
      // be: they are fitted first, so that each is fitted once.
      GraphFileFitAll(*diagram);
      g_model_file_hooks.place_missing_symbols(model);
      GraphFileShowAll(*diagram, SymbolsFitted::kYes);
    } else {
      GraphFileShowAll(*diagram);
    }
  }
  ModelUpdateTitle(model);
}

// The stream is past its head. With `kept`, the rows of the object sections are taken from there.
bool MergeStream(Window owner, ModelRecord& model, FileStream& stream, PlaceAll place_all,
                 KeptSections* kept = nullptr) {
  const IdMapScope id_maps;
  GobjContainer* diagram = model.diagram.Get();
  MergeReader reader(owner, model);
  const bool read =
      kept ? reader.ReadSections(stream, *kept, KeptRows::kTake) : reader.ReadSections(stream);
  if (!read) {
    if (diagram && diagram->context) DrawInvalidateAll(*diagram->context);
    return false;
  }
  reader.DropDuplicateReferences();
  ExaMergeIntoModel(owner, stream, model, ExaReplace::kAsk);
  if (diagram) GraphFileReadSections(stream, *diagram, GraphReading::kAdd, PdmSymFactory);
  // All is read: the bytes go before the missing symbols are placed, which takes memory of its own.
  std::string().swap(stream.bytes);
  ShowMerged(model, place_all);
  return ModelFileCheckWhole(owner, stream);
}

}  // namespace

bool MergeFileCommand(Window owner, ModelRecord& model) {
  const auto path = ModelFileChoose(owner, str::kChooseModelToMerge);
  return path && MergeFileRead(owner, model, *path, PlaceAll::kNo);
}

bool MergeFileRead(Window owner, ModelRecord& model, std::string_view path, PlaceAll place_all) {
  const WaitCursor wait;
  const auto stream = ModelFileOpenStream(owner, path);
  if (!stream) return false;
  KeptSections kept;
  ModelFileTryObjects(*stream, kept);
  return !ModelFileRefuseDamaged(owner, *stream) &&
         MergeStream(owner, model, *stream, place_all, &kept);
}

bool MergeModel(Window owner, ModelRecord& model, ModelRecord& source, PlaceAll place_all,
                MergedSource after) {
  const WaitCursor wait;
  if (after == MergedSource::kEmptied) {
    std::vector<DictReference*> new_references;
    const auto complete = [&](DictObject& object) { CompleteAdded(model, object, new_references); };
    if (MergeTakeRecords(model, source, complete)) {
      DropDuplicatesAmongAll(new_references);
      ShowMerged(model, place_all);
      return true;
    }
  }
  // The copy takes room of its own while the source is still there, so what the source's reading
  // freed goes back to the system first. Taking the records needs no such room and reuses what
  // was freed: given back, each of those pages would be faulted in again as the take and the
  // placing fill it, at 10,000 tables a tenth of their time.
  SysGiveBackFreePages();
  FileStream stream;
  // Room for the whole copy at once, so that the bytes are not copied as they grow while the
  // source is still there. What is not written is never touched.
  constexpr size_t kRoomForAnObject = 256;
  stream.bytes.reserve(ModelObjectCount(source) * kRoomForAnObject);
  ModelFileWriteStream(stream, source);
  if (after == MergedSource::kEmptied) {
    ModelDelete(source);
    // Its records were made in another order than the model's will be, which leaves much of their
    // memory where the new ones do not fit.
    SysGiveBackFreePages();
  }
  return ModelFileReadHead(owner, stream) && MergeStream(owner, model, stream, place_all);
}
