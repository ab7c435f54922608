// The three sections of the extended attributes: constants, definitions and values.
#include "model/file/exa_sections.h"

#include <set>
#include <unordered_map>
#include <utility>

#include "foundation/id_map.h"
#include "foundation/tab_file.h"
#include "foundation/text_vars.h"
#include "model/exa_store.h"
#include "model/file/section.h"
#include "model/file/sub_model_sections.h"
#include "res/model/file/model_file.h"
#include "ui/message_box.h"

namespace {

// The writer lists its cells by position, so this order must match the braces in
// ExaWriteConstSection; reading goes by tag. TYPE carries the constant's `list`.
const SectionLayout kConstLayout{kExaConstSection,
                                 {{kStateTag, kShortCell},
                                  {"CNST", kLongCell},
                                  {"MODL", kLongCell},
                                  {"NAME", Chars(kMaxNameLength)},
                                  {"TYPE", Chars(kMaxExaTypeLength)},
                                  {"VALE", Chars(kMaxExaValueLength)},
                                  {"RSRV", kYesNoCell}}};

const SectionLayout kDefLayout{"ORVEXAT",
                               {{kStateTag, kShortCell},
                                {"EXAT", kLongCell, IdUse::kGives, "ORVEXAT"},
                                {"MODL", kLongCell},
                                {"NAME", Chars(kMaxNameLength)},
                                {"TYPE", Chars(kMaxExaTypeLength)},
                                {"LABL", Chars(kMaxLabelLength)},
                                {"VALE", Chars(kMaxExaValueLength)},
                                {"TOBJ", kShortCell},
                                {"RSRV", kYesNoCell}}};

const SectionLayout kValueLayout{"ORVEXAV",
                                 {{kStateTag, kShortCell},
                                  {"EXAV", kLongCell},
                                  {"MODL", kLongCell},
                                  {"EXAT", kLongCell, IdUse::kNames, "ORVEXAT"},
                                  {"VALE", Chars(kMaxExaValueLength)},
                                  {"OBJT", kLongCell, IdUse::kNames, kAnyObjectKind}}};

int32_t OwnerId(const ExaStore& store) { return store.owner ? store.owner->persistent_id : 0; }

void WriteValues(FileStream& stream, const ExaStore& store, const ObjList* only) {
  SectionWriter section(stream, kValueLayout);
  for (ExaDef* def : ExaDefs(store)) {
    for (const ExaValue* value : ExaValuesOf(*def)) {
      const DictObject& object = *value->object;
      if (object.IsDeleted() || (only && !only->Contains(object))) continue;
      section.Write(
          {value->flags, value->id, OwnerId(store), def->id, value->text, object.persistent_id});
    }
  }
}

// Copies the content but neither id nor flags, so a record that is replaced keeps its own; a new
// one gets its flags in Begin.
void Fill(ExaConst& constant, const SectionReader& row) {
  constant.name = row.Text("NAME");
  constant.list = row.Text("TYPE");
  constant.value = row.Text("VALE");
  constant.reserved = row.Number("RSRV");
}

void Fill(ExaDef& def, const SectionReader& row) {
  def.kind = ObjClass{row.Number("TOBJ")};
  def.name = row.Text("NAME");
  def.type = row.Text("TYPE");
  def.label = row.Text("LABL");
  def.default_value = row.Text("VALE");
  def.reserved = row.Number("RSRV");
}

// Serves one pass over a stream: ReadSections picks the section, ReadRows drops dead rows, and the
// method for the section adds or replaces one record. Definitions must precede values, since
// ReadValue finds its definition through definitions_, which ReadDefinition fills.
class ExaReader {
 public:
  // Without `replace` the store is being loaded: every row makes a record, with the file's id.
  ExaReader(Window owner, ExaStore& store, std::optional<ExaReplace> replace)
      : owner_(owner), store_(store), replace_(replace) {}

  ExaImportResult ReadSections(FileStream& stream, ExaValues values) {
    // Sub-model sections stand before the constants in a model file; the loop below would end at
    // the first of them.
    SubModelSkipSections(stream);
    while (!cancelled_) {
      if (SectionTake(stream, kConstLayout.name)) {
        ReadRows(stream, kConstLayout, &ExaReader::ReadConstant);
      } else if (SectionTake(stream, kDefLayout.name)) {
        ReadRows(stream, kDefLayout, &ExaReader::ReadDefinition);
      } else if (values == ExaValues::kRead && SectionTake(stream, kValueLayout.name)) {
        ReadRows(stream, kValueLayout, &ExaReader::ReadValue);
      } else {
        break;
      }
    }
    return {.complete = !cancelled_, .changed = changed_};
  }

 private:
  void ReadRows(FileStream& stream, const SectionLayout& layout,
                void (ExaReader::*read)(const SectionReader&)) {
    for (SectionReader row(stream, layout); !cancelled_ && row.Next();) {
      // An import leaves out rows marked deleted, while a load asks only whether they are
      // discarded; Begin then takes over the row's flags.
      if (!(Loading() ? row.Discarded() : row.Deleted())) (this->*read)(row);
    }
  }

  void ReadConstant(const SectionReader& row) {
    ExaConst* old = Loading() ? nullptr : ExaConstFind(store_, row.Text("NAME"), row.Text("TYPE"));
    if (!old) return Fill(Begin(Keep("CNST", ExaConstNew(store_, IdOf(row, "CNST"))), row), row);
    TextVarSet("TYPE", row.Text("TYPE"));
    TextVarSet("OLD", old->value);
    TextVarSet("NEW", row.Text("VALE"));
    if (Replaces(row, old->value == row.Text("VALE"), str::kExaReplaceConstant)) Fill(*old, row);
  }

  void ReadDefinition(const SectionReader& row) {
    const ObjClass kind{row.Number("TOBJ")};
    // Leaves before definitions_ gets an entry, so that values naming this row find no definition
    // and are dropped too.
    if (!ExaKindFind(store_, kind)) return;
    ExaDef*& known = definitions_[row.Number("EXAT")];
    ExaDef* def = Loading() ? nullptr : ExaDefFind(store_, kind, row.Text("NAME"));
    if (!def) {
      // If two rows of a load both give EXAT 7, the first gets 7 and stays in definitions_; the
      // second asks for a fresh id, and values that name 7 go to the first.
      def = &Begin(Keep("EXAT", ExaDefNew(store_, known ? 0 : IdOf(row, "EXAT"))), row);
      Fill(*def, row);
    } else {
      const bool same = def->type == row.Text("TYPE") && def->label == row.Text("LABL") &&
                        def->default_value == row.Text("VALE");
      if (Replaces(row, same, str::kExaReplaceDefinition)) Fill(*def, row);
    }
    // Set even when the store's definition was kept, so that the file's values attach to the
    // definition of the same name in the store.
    if (!known) known = def;
  }

  void ReadValue(const SectionReader& row) {
    ExaDef* def = definitions_[row.Number("EXAT")];
    if (!def) return;
    DictObject* object = Loading() && def->kind == store_.owner->Class()
                             ? store_.owner
                             : IdMapFind2<DictObject>(row.Number("OBJT"));
    // Persistent ids of models are counted apart from those of their objects: in an import, a
    // model's value with OBJT 1 may find a table with id 1. The class tells them apart, and the
    // value is dropped.
    if (!object || object->Class() != def->kind) return;
    ExaValue* old = ExaValueFind(*def, *object);
    if (!old) {
      Begin(Keep("EXAV", ExaValueNew(*def, *object, IdOf(row, "EXAV"))), row).text =
          row.Text("VALE");
    } else if (replace_ != ExaReplace::kNever && old->text != row.Text("VALE")) {
      // Reached under kAsk too, without a question. A load also gets here, because an empty
      // replace_ differs from kNever: of two rows for the same definition and object, the later
      // text wins.
      old->text = row.Text("VALE");
      changed_ = true;
    }
  }

  template <typename Record>
  Record& Begin(Record& record, const SectionReader& row) {
    record.flags = row.FlagsAt<ObjFlag>(kStateTag);
    changed_ = true;
    return record;
  }

  // Tells the caller whether to call Fill. Under kAsk an equal record passes without a question
  // and leaves changed_ alone, while a different one needs a Yes. A load never gets here, since it
  // looks up no old record.
  bool Replaces(const SectionReader& row, bool same, StringId question) {
    if (replace_ == ExaReplace::kNever) return false;
    if (replace_ == ExaReplace::kAsk && !same) {
      TextVarSet("NAME", row.Text("NAME"));
      const BoxAnswer answer = MsgConfirm(owner_, question, BoxButtons::kYesNoCancel);
      // Any answer other than Yes or No stops the reading at this row. What earlier rows did stays
      // in the store.
      cancelled_ = answer != BoxAnswer::kYes && answer != BoxAnswer::kNo;
      if (answer != BoxAnswer::kYes) return false;
    }
    changed_ = changed_ || !same;
    return true;
  }

  bool Loading() const { return !replace_; }

  // 0 asks for a fresh one. A record that the reading made before holds the id already where the
  // file gives it twice, or where a fresh one came out as the id of a later row: the writer would
  // write them both with it.
  int32_t IdOf(const SectionReader& row, std::string_view tag) const {
    const int32_t id = row.Number(tag);
    const bool taken = ids_.contains({tag, id});
    // With two constants numbered 5 in a load, the first keeps 5 and the second gets 0. An id
    // above kMaxStoredId gives 0 as well, and so does every row of an import.
    return Loading() && id <= kMaxStoredId && !taken ? id : 0;
  }

  template <typename Record>
  Record& Keep(std::string_view tag, Record& record) {
    // Takes the record's id, not the row's: if a fresh id came out as 9, a later row with 9 must
    // find it taken.
    ids_.insert({tag, record.id});
    return record;
  }

  Window owner_;
  ExaStore& store_;
  std::optional<ExaReplace> replace_;
  std::unordered_map<int32_t, ExaDef*> definitions_;    // by their ids in the file
  std::set<std::pair<std::string_view, int32_t>> ids_;  // of the records made, by their tags
  bool changed_ = false;
  bool cancelled_ = false;
};

}  // namespace

std::vector<const SectionLayout*> ExaIdLayouts() { return {&kDefLayout, &kValueLayout}; }

void ExaWriteConstSection(FileStream& stream, const ExaStore& store) {
  SectionWriter section(stream, kConstLayout);
  for (const ExaConst* constant : ExaConstants(store)) {
    section.Write({constant->flags, constant->id, OwnerId(store), constant->name, constant->list,
                   constant->value, constant->reserved});
  }
}

void ExaWriteDefSection(FileStream& stream, const ExaStore& store) {
  SectionWriter section(stream, kDefLayout);
  for (const ExaDef* def : ExaDefs(store)) {
    section.Write({def->flags, def->id, OwnerId(store), def->name, def->type, def->label,
                   def->default_value, def->kind, def->reserved});
  }
}

// The file check expects the sections in this order, and ReadValue needs the definitions read
// first.
void ExaWriteSections(FileStream& stream, const ExaStore& store, const ObjList* only) {
  ExaWriteConstSection(stream, store);
  ExaWriteDefSection(stream, store);
  WriteValues(stream, store, only);
}

void ExaLoadSections(FileStream& stream, ExaStore& store) {
  ExaStoreClear(store);
  // No window is needed, as a load asks nothing. It cannot be cancelled either, so the result is
  // dropped.
  ExaReader({}, store, std::nullopt).ReadSections(stream, ExaValues::kRead);
}

ExaImportResult ExaReadSections(Window owner, FileStream& stream, ExaStore& store, ExaValues values,
                                ExaReplace replace) {
  return ExaReader(owner, store, replace).ReadSections(stream, values);
}

void ExaMergeIntoModel(Window owner, FileStream& stream, ModelRecord& model, ExaReplace replace) {
  ExaStore* store = ExaStoreOf(model);
  // Registers no objects itself: id map 2 must be filled by now, or the values find no object and
  // are dropped. A change made before a cancel marks the model as well.
  if (store && ExaReadSections(owner, stream, *store, ExaValues::kRead, replace).changed) {
    ExaStoreSetModified(*store);
  }
}
