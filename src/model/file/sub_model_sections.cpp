/*
 * Stores a root model's sub-models, the objects that belong to them and the list of their
 * diagrams, and restores them from the same sections. A list of KeptSubModel attached to the root
 * holds the sub-models, and both directions work on it. Reading depends on order: the sub-model
 * rows come first and set the persistent ids by which the member and diagram rows then find their
 * sub-model. Objects must be loaded before the members are read, as a member row only looks its
 * object up. Rows that name something not found are passed over.
 */
#include "model/file/sub_model_sections.h"

#include <list>

#include "diagram/container.h"
#include "foundation/id_map.h"
#include "model/classes.h"
#include "model/file/graph_layouts.h"
#include "model/sub_model.h"
#include "res/model/file/sub_models.h"

namespace {

constexpr CellFormat kNameCell = Chars(kMaxNameLength);

// The ids of sub-models, which no row of another section names.
constexpr char kSubModelIdKind[] = "ORVSUBM/OID";

// WriteSubModels gives its values by position, so a column added or moved here must change there
// too; the reading functions go by tag.
const SectionLayout kSubModelLayout{"ORVSUBM",
                                    {{kStateTag, kShortCell},
                                     {kIdTag, kLongCell, IdUse::kGives, kSubModelIdKind},
                                     {"SUBM", kLongCell, IdUse::kGives, "ORVSUBM"},
                                     {"MODL", kLongCell},
                                     {"NAME", kNameCell},
                                     {"CODE", kNameCell},
                                     {"LABL", Chars(kMaxLabelLength)},
                                     {"DESC", kTextCell},
                                     {"NOTE", kTextCell},
                                     {"POID", kLongCell},
                                     {"PNAM", kNameCell},
                                     {"PCOD", kNameCell},
                                     {"USER", kNameCell},
                                     {"VERS", Chars(kMaxVersionLength)},
                                     {"CDAT", kDateCell},
                                     {"MDAT", kDateCell},
                                     {"ACCS", kShortCell},
                                     {"SMID", kLongCell},
                                     {"NUMR", kLongCell}}};

const SectionLayout kMemberLayout{"ORVSUBO",
                                  {{kStateTag, kShortCell},
                                   // A member is named twice: by its id and its persistent id.
                                   {kIdTag, kLongCell, IdUse::kNames, kIdTag, {}, "SUBO"},
                                   {"SUBO", kLongCell, IdUse::kNames, kAnyObjectKind},
                                   {"MODL", kLongCell},
                                   {"SUBM", kLongCell, IdUse::kNames, "ORVSUBM"},
                                   {"NUMR", kLongCell}}};

using KeptSubModels = std::list<KeptSubModel>;

// Callers pass a sub-model as well as a root and rely on ModelAttachment giving the same list for
// both. The pointer returned leads into a std::list, so it stays good while other sub-models are
// added, until its own entry is removed.
template <typename Predicate>
KeptSubModel* FindKept(const ModelRecord& root, Predicate matches) {
  for (KeptSubModel& kept : ModelAttachment<KeptSubModels>(root)) {
    if (ModelIsSubModel(*kept.model) && matches(kept)) return &kept;
  }
  return nullptr;
}

KeptSubModel* KeptWithId(const ModelRecord& root, int32_t persistent_id) {
  return FindKept(root,
                  [=](const auto& kept) { return kept.model->persistent_id == persistent_id; });
}

void WriteSubModels(FileStream& stream, const ModelRecord& root) {
  SectionWriter section(stream, kSubModelLayout);
  int32_t number = 0;
  // Numbers count only the rows written, and each is stored in the sub-model as well: of three
  // sub-models whose second belongs to a query window, the first gets 1 and the third 2.
  for (ModelRecord* sub : root.sub_models) {
    const KeptSubModel* kept = SubModelKept(*sub);
    if (!kept) continue;  // a query window's, which goes with the window
    // A copy, so that the sub-model in memory keeps its unsaved mark.
    Flags<ObjFlag> flags = sub->flags;
    flags.Clear(ObjFlag::kUnsaved);
    sub->number = ++number;
    section.Write({flags, sub->id, sub->persistent_id, root.persistent_id, sub->Name(), sub->Code(),
                   sub->label, sub->description, sub->annotation, root.project_id,
                   root.project_name, root.project_code, sub->author, sub->version,
                   sub->creation_date, sub->modification_date, sub->access, kept->source_id,
                   sub->number});
  }
}

void WriteMembers(FileStream& stream, const ModelRecord& root) {
  SectionWriter section(stream, kMemberLayout);
  int32_t number = 0;
  for (const ModelRecord* sub : root.sub_models) {
    if (!SubModelKept(*sub)) continue;
    // An object in two sub-models gets a row for each. The number runs on across sub-models: with
    // three members in the first and two in the second, the rows are numbered 1 to 5.
    for (const DictObject* member : sub->members.All()) {
      if (!ObjGetClassDesc(*member).has_symbol) continue;
      section.Write({member->flags, member->id, member->persistent_id, root.persistent_id,
                     sub->persistent_id, ++number});
    }
  }
}

// Sets what only a new sub-model takes from its row; FillSubModel must follow for the texts and
// the persistent id. A regenerated sub-model skips this step and so keeps its name, code, flags
// and access.
KeptSubModel& CreateSubModel(const SectionReader& row, ModelRecord& root,
                             const ModelFactory& factory) {
  KeptSubModel& kept = SubModelKeep(root, factory());
  ModelRecord& sub = *kept.model;
  kept.source_id = row.Number("SMID");
  sub.flags = row.FlagsAt<ObjFlag>(kStateTag);
  // Zero means that the file gives no id, and the sub-model keeps the one it has. The dates are
  // treated the same way.
  if (row.Number(kIdTag) != 0) ModelSetModelIdLoad(sub, row.Number(kIdTag));
  sub.SetName(row.Text("NAME"));
  sub.SetCode(row.Text("CODE"));
  if (row.Number("MDAT") != 0) sub.modification_date = row.Number("MDAT");
  sub.access = row.Number("ACCS");
  sub.number = row.Number("NUMR");
  return kept;
}

// Serves new and regenerated sub-models alike, so an empty text or a zero date in the row leaves
// the present value alone.
void FillSubModel(const SectionReader& row, ModelRecord& sub) {
  const std::pair<std::string_view, std::string*> texts[] = {{"LABL", &sub.label},
                                                             {"DESC", &sub.description.Edit()},
                                                             {"NOTE", &sub.annotation.Edit()},
                                                             {"USER", &sub.author},
                                                             {"VERS", &sub.version}};
  for (const auto& [tag, field] : texts) {
    if (!row.Text(tag).empty()) *field = row.Text(tag);
  }
  // The rows that follow name the file's sub-models by these ids. One that a sub-model made before
  // the reading holds, as by a generation, which no row names, is no longer its.
  const int32_t persistent_id = row.Number("SUBM");
  KeptSubModel* holder = KeptWithId(ModelGetRoot(sub), persistent_id);
  // The other holder gives up the id before this one takes it, or KeptWithId could find two. If A
  // holds 7 and the row gives 7 to B, A is renewed first and B then takes 7; if B holds 7 already,
  // nothing is renewed.
  if (holder && holder->model.get() != &sub) ModelRenewPersistentId(*holder->model);
  ModelSetPersistentIdLoad(sub, persistent_id);
  if (row.Number("CDAT") != 0) sub.creation_date = row.Number("CDAT");
}

void ReadSubModels(FileStream& stream, ModelRecord& root, Reading reading,
                   const ModelFactory& factory) {
  for (SectionReader row(stream, kSubModelLayout); row.Next();) {
    // Outside regeneration the source id counts as 0, so each row makes a sub-model. In
    // regeneration a row without a source id still makes one, while a row whose source id matches
    // no kept sub-model is passed over.
    const int32_t source_id = reading == Reading::kRegenerate ? row.Number("SMID") : 0;
    KeptSubModel* kept =
        source_id ? FindKept(root, [=](const auto& each) { return each.source_id == source_id; })
                  : &CreateSubModel(row, root, factory);
    if (kept) FillSubModel(row, *kept->model);
  }
}

// Goes by the persistent ids of both sides; the OID column is not used here. The test for a symbol
// class is the one that WriteMembers applies.
void ReadMembers(FileStream& stream, ModelRecord& root) {
  for (SectionReader row(stream, kMemberLayout); row.Next();) {
    KeptSubModel* kept = KeptWithId(root, row.Number("SUBM"));
    auto* object = IdMapFind2<DictObject>(row.Number("SUBO"));
    if (kept && object && ObjGetClassDesc(*object).has_symbol) {
      SubModelAddObject(*kept->model, *object);
    }
  }
}

}  // namespace

KeptSubModel& SubModelKeep(ModelRecord& root, std::unique_ptr<ModelRecord> sub_model) {
  // Attaching and setting the captions come before the move, which leaves `sub_model` null.
  SubModelAttach(root, *sub_model);
  sub_model->captions = {str::kSubModelCaption, str::kSubModelCaptionUntitled};
  return ModelAttachment<KeptSubModels>(root).emplace_back(KeptSubModel{std::move(sub_model)});
}

// Compares addresses, not ids, so it answers for this very object.
KeptSubModel* SubModelKept(const ModelRecord& model) {
  if (!ModelIsSubModel(model)) return nullptr;
  return FindKept(model, [&](const auto& kept) { return kept.model.get() == &model; });
}

// The sub-model must be attached already, since its parent is followed without a test. The entry
// owns the diagram, while model and diagram point at each other.
void SubModelCreateDiagram(KeptSubModel& kept) {
  GobjContainer* const root_diagram = kept.model->parent->diagram.Get();
  if (kept.diagram || !root_diagram) return;
  kept.diagram = GobjContainerCreate();
  kept.diagram->model = kept.model.get();
  kept.model->diagram = kept.diagram.get();
  GobjAttachChild(*root_diagram, *kept.diagram);
}

// Removing the entry ends the list's share in the model and its diagram; another holder, such as a
// window, keeps them alive until it lets go. After the call `sub_model` may refer to a destroyed
// object.
void SubModelDrop(ModelRecord& sub_model) {
  ModelAttachment<KeptSubModels>(sub_model).remove_if(
      [dropped = &sub_model](const auto& kept) { return kept.model.get() == dropped; });
}

std::vector<const SectionLayout*> SubModelIdLayouts() {
  return {&kSubModelLayout, &kMemberLayout, &kSubDiagramLayout, &kSubSymbolLayout};
}

void SubModelWriteSections(FileStream& stream, const ModelRecord& root) {
  if (ModelAttachment<KeptSubModels>(root).empty()) return;
  WriteSubModels(stream, root);
  WriteMembers(stream, root);
}

void SubModelReadSections(FileStream& stream, ModelRecord& root, Reading reading,
                          const ModelFactory& factory) {
  // Either section may be absent, but their order is fixed: SectionTake leaves any other name for
  // the next reader, so members placed before the sub-models would not be read here.
  if (SectionTake(stream, kSubModelLayout.name)) ReadSubModels(stream, root, reading, factory);
  if (SectionTake(stream, kMemberLayout.name)) ReadMembers(stream, root);
}

void SubModelSkipSections(FileStream& stream) {
  SectionSkipAll(stream, {kSubModelLayout.name, kMemberLayout.name});
}

void SubModelWriteDiagrams(FileStream& stream, GobjContainer& root) {
  SectionWriter section(stream, kSubDiagramLayout);
  for (const GobjContainer* child : GobjChildren(root)) {
    if (!child->model) continue;
    const int32_t model_id = child->model->persistent_id;
    // A child whose model is not kept still gets a row, with 0 as its source.
    const KeptSubModel* kept = KeptWithId(*child->model, model_id);
    // Without the marks of what changed since the last save, which saving clears, as a model's
    // flags are written without its mark of being modified: a file read and saved again is the
    // same.
    Flags<SymState> state = child->state;
    state.Clear({SymState::kNew, SymState::kChanged});
    section.Write({state, child->number, model_id, kept ? kept->diagram_source_id : 0});
  }
}

std::map<int32_t, GobjContainer*> SubModelReadDiagrams(FileStream& stream, ModelRecord& root) {
  std::map<int32_t, GobjContainer*> diagrams;
  // Takes several sections of this name in a row and gathers them in one map; a number that comes
  // twice leads to the later diagram.
  while (SectionTake(stream, kSubDiagramLayout.name)) {
    for (SectionReader row(stream, kSubDiagramLayout); row.Next();) {
      KeptSubModel* kept = KeptWithId(root, row.Number("SUBM"));
      if (!kept) continue;
      // Must precede SubModelCreateDiagram, after which the diagram no longer looks new. One that
      // existed before keeps its source id.
      if (!kept->diagram) kept->diagram_source_id = row.Number("SGID");
      SubModelCreateDiagram(*kept);
      // Entered even if the root has no diagram and none was made, so a number in the map does not
      // promise a diagram.
      diagrams[row.Number("SUBG")] = kept->model->diagram.Get();
    }
  }
  return diagrams;
}
