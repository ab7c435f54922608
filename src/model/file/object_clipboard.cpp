#include "model/file/object_clipboard.h"

#include <array>

#include "diagram/editor/edit.h"
#include "diagram/editor/editor.h"
#include "foundation/file_stream.h"
#include "foundation/id_map.h"
#include "model/business_rules.h"
#include "model/file/exa_sections.h"
#include "model/file/hooks.h"
#include "model/file/model_file.h"
#include "model/file/object_reader.h"
#include "pdm/rules/view_query.h"
#include "ui/clipboard.h"

namespace {

// Only keeps the data from being taken for a text: it is no secret.
void ObjClipScramble(std::string& data) {
  static constexpr std::string_view kKeyText = "Kelvatrombin model";
  static constexpr char kKeyMask = 0x5A;
  // A copy of a large drawing holds megabytes: they go by blocks of whole turns of the key, which
  // the compiler can take several bytes at a time.
  constexpr size_t kTurns = 32;
  constexpr size_t kBlock = kKeyText.size() * kTurns;
  static const std::array<char, kBlock> kKey = [] {
    std::array<char, kBlock> key{};
    for (size_t at = 0; at < kBlock; ++at) {
      key[at] = static_cast<char>(kKeyText[at % kKeyText.size()] ^ kKeyMask);
    }
    return key;
  }();
  char* bytes = data.data();
  const size_t size = data.size();
  size_t done = 0;
  for (; done + kBlock <= size; done += kBlock) {
    for (size_t at = 0; at < kBlock; ++at) bytes[done + at] ^= kKey[at];
  }
  for (size_t at = 0; done + at < size; ++at) bytes[done + at] ^= kKey[at];
}

// ---- Copying ----

// The columns of indexes and keys, and the joins of references, are written with their owners.
class Collector {
 public:
  explicit Collector(const ModelRecord& model)
      : any_rules_(ModelCountOfClass(model, ObjClass::kRule, 1) > 0) {}

  void Shown(const SymObject& symbol) {
    if (symbol.Deleted()) return;
    if (symbol.object) Object(*symbol.object.Get());
    if (const auto* group = SymAs<GobjGroup>(&symbol)) {
      for (const SymObject* member : group->members) Shown(*member);
    }
  }

  ObjList objects;

 private:
  void Object(DictObject& object) {
    if (object.IsDeleted() || !objects.Add(object)) return;
    if (any_rules_) {
      for (DictRule* rule : RulesOf(object)) objects.Add(*rule);
    }
    if (const auto* view = ObjCast<DictView>(&object)) {
      for (DictObject* member : view->objects.All()) Object(*member);
    } else if (const auto* table = ObjCast<DictTable>(&object)) {
      Links<DictColumn>(*table);
      Links<DictIndex>(*table);
      Links<DictAltKey>(*table);
    } else if (const auto* column = ObjCast<DictColumn>(&object); column && column->domain) {
      Object(*column->domain.Get());
    } else if (const auto* reference = ObjCast<DictReference>(&object)) {
      for (DictJoin* join : JoinsOf(*reference)) objects.Add(join->Pair());
    }
  }

  // In the order of the owner's links, as LinksOf gives them, without a list of them.
  template <typename T>
  void Links(const DictObject& owner) {
    for (DictLink* link : owner.referrers) {
      if (T* linked = ObjCast<T>(link)) Object(*linked);
    }
  }

  bool any_rules_;  // in the model: most have none, and then no object is looked up for them
};

// ---- Pasting ----

class PasteReader final : public ObjectReader {
 public:
  explicit PasteReader(ModelRecord& target) : ObjectReader(target, Reading::kPaste) {}

 private:
  bool ReadModel(const ObjectRow&) override { return true; }

  bool ReadObject(const ObjectRow& row) override {
    switch (row.Class()) {
      case ObjClass::kDomain:
      case ObjClass::kReference:
      case ObjClass::kRule:
        ModelMakeUnique(Create(row), Unique::kCode);
        break;
      case ObjClass::kTable:
      case ObjClass::kIndex:
      case ObjClass::kAltKey:
        ModelMakeUnique(Create(row), Unique::kCodeAndName);
        break;
      case ObjClass::kView:
        PasteView(*ObjCast<DictView>(&Create(row)));
        break;
      case ObjClass::kColumn:
      case ObjClass::kIndexColumn:
      case ObjClass::kAltKeyColumn:
        Create(row);
        break;
      default:
        break;
    }
    return true;
  }

  static void PasteView(DictView& view) {
    ModelMakeUnique(view, Unique::kCodeAndName);
    QryViewSyncTables(view);
  }
};

std::optional<std::string> DataOnClipboard() {
  return ClipGetData(ClipHasFormat(kObjClipFormat) ? kObjClipFormat : kObjClipFormatAlt);
}

bool PasteObjects(GedData& editor) {
  std::optional<std::string> data = DataOnClipboard();
  if (!data) return false;
  GedUndoClear(editor);
  GedDeselectAll(editor);
  const WaitCursor wait;
  const PackedHere packed_here = ClipHoldsOwnCopy() ? PackedHere::kYes : PackedHere::kNo;
  return ObjClipUnpack(editor.window, *GedDiagram(editor).model, std::move(*data), packed_here);
}

}  // namespace

std::optional<std::string> ObjClipPackSelection(ModelRecord& model) {
  if (!model.diagram) return std::nullopt;
  const std::vector<SymObject*> selected = GobjGroupSelected(*model.diagram.Get());
  const bool one_picture =
      selected.size() == 1 && selected.front()->kind.Has({SymKind::kMetafile, SymKind::kBitmap});
  if (selected.empty() || one_picture) return std::nullopt;

  Collector collect(model);
  for (const SymObject* symbol : selected) collect.Shown(*symbol);
  FileStream stream;
  ModelFileWriteStream(stream, model, &collect.objects);
  ObjClipScramble(stream.bytes);
  return std::move(stream.bytes);
}

bool ObjClipUnpack(Window owner, ModelRecord& model, std::string data, PackedHere packed_here) {
  ObjClipScramble(data);
  FileStream stream{std::move(data)};
  const IdMapScope id_maps;
  const bool head = packed_here == PackedHere::kYes
                        ? ModelFileReadHead(owner, stream)
                        : ModelFileCheckHead(owner, stream, FileHolds::kPart);
  if (!head || ModelFileRefuseDamaged(owner, stream) || !PasteReader(model).ReadSections(stream)) {
    return false;
  }
  ExaMergeIntoModel(owner, stream, model, ExaReplace::kNever);
  if (GobjContainer* diagram = model.diagram.Get()) {
    std::vector<Handle<SymObject>> added;
    GraphFileReadSections(stream, *diagram, GraphReading::kAdd, PdmSymFactory, &added);
    GraphFileShowAdded(*diagram, added);
  }
  return ModelFileCheckWhole(owner, stream);
}

bool ObjClipCopy(GedData& editor, ObjClipAction action) {
  const auto data = ObjClipPackSelection(*GedDiagram(editor).model);
  if (data) ClipSetData(kObjClipFormat, *data);
  if (!GedCopyToClipboard(editor, data ? ClipCopy::kAdd : ClipCopy::kReplace)) return false;
  if (action == ObjClipAction::kCut) GedDeleteSelection(editor);
  return true;
}

bool ObjClipCanPaste() {
  if (WndKeyShiftDown() && WndKeyCtrlDown()) return false;
  return ClipHasFormat(kObjClipFormat) || ClipHasFormat(kObjClipFormatAlt);
}

bool ObjClipPaste(GedData& editor) {
  return (ObjClipCanPaste() && PasteObjects(editor)) || GedPasteFromClipboard(editor);
}
