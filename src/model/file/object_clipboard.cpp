#include "model/file/object_clipboard.h"

#include <array>
#include <memory>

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

// A little more than a copy takes, with the symbols of its objects: some 120 bytes.
constexpr size_t kCopyBytesAnObject = 160;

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
  size_t count = 0;  // of the objects

 private:
  bool Add(DictObject& object) {
    const bool added = objects.Add(object);
    count += added;
    return added;
  }

  void Object(DictObject& object) {
    if (object.IsDeleted() || !Add(object)) return;
    if (any_rules_) {
      for (DictRule* rule : RulesOf(object)) Add(*rule);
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
      for (DictJoin* join : JoinsOf(*reference)) Add(join->Pair());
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

std::string Scrambled(std::string_view bytes) {
  std::string scrambled(bytes);
  ObjClipScramble(scrambled);
  return scrambled;
}

// The stream holds the bytes as the writer left them.
bool Unpack(Window owner, ModelRecord& model, FileStream& stream, PackedHere packed_here) {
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

std::optional<std::string> DataOnClipboard() {
  return ClipGetData(ClipHasFormat(kObjClipFormat) ? kObjClipFormat : kObjClipFormatAlt);
}

bool PasteObjects(GedData& editor) {
  // A copy of this program's own is read as it was kept, without its scrambled form.
  const std::shared_ptr<const std::string> kept = ClipGetKeptData(kObjClipFormat);
  std::optional<std::string> data = kept ? std::nullopt : DataOnClipboard();
  if (!kept && !data) return false;
  GedUndoClear(editor);
  GedDeselectAll(editor);
  const WaitCursor wait;
  ModelRecord& model = *GedDiagram(editor).model;
  if (kept) {
    FileStream stream{*kept};
    return Unpack(editor.window, model, stream, PackedHere::kYes);
  }
  const PackedHere packed_here = ClipHoldsOwnCopy() ? PackedHere::kYes : PackedHere::kNo;
  return ObjClipUnpack(editor.window, model, std::move(*data), packed_here);
}

// The selection as the writer leaves it, before it is scrambled.
std::optional<std::string> PackedSelection(ModelRecord& model) {
  if (!model.diagram) return std::nullopt;
  const std::vector<SymObject*> selected = GobjGroupSelected(*model.diagram.Get());
  const bool one_picture =
      selected.size() == 1 && selected.front()->kind.Has({SymKind::kMetafile, SymKind::kBitmap});
  if (selected.empty() || one_picture) return std::nullopt;

  Collector collect(model);
  for (const SymObject* symbol : selected) collect.Shown(*symbol);
  FileStream stream;
  // Room made at once spares the copies, and the fresh memory, of a text that doubles as it grows.
  stream.bytes.reserve(collect.count * kCopyBytesAnObject);
  ModelFileWriteStream(stream, model, &collect.objects);
  return std::move(stream.bytes);
}

}  // namespace

std::optional<std::string> ObjClipPackSelection(ModelRecord& model) {
  std::optional<std::string> data = PackedSelection(model);
  if (data) ObjClipScramble(*data);
  return data;
}

bool ObjClipUnpack(Window owner, ModelRecord& model, std::string data, PackedHere packed_here) {
  ObjClipScramble(data);
  FileStream stream{std::move(data)};
  return Unpack(owner, model, stream, packed_here);
}

bool ObjClipCopy(GedData& editor, ObjClipAction action) {
  std::optional<std::string> data = PackedSelection(*GedDiagram(editor).model);
  if (data) {
    ClipSetKeptData(kObjClipFormat, std::make_shared<const std::string>(std::move(*data)),
                    Scrambled);
  }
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
