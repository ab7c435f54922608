// Writes conceptual model files, one section per class, and saves them over the old ones.
#include <string>
#include <utility>

#include "cdm/file.h"
#include "cdm/file_layouts.h"
#include "cdm/objects.h"
#include "diagram/container.h"
#include "foundation/file_name.h"
#include "foundation/file_stream.h"
#include "foundation/settings.h"
#include "foundation/switches.h"
#include "foundation/tab_file.h"
#include "foundation/text.h"
#include "model/file/graph_file.h"
#include "model/file/model_file.h"
#include "model/file/sub_model_sections.h"
#include "platform/files.h"
#include "platform/window.h"
#include "res/cdm/window.h"
#include "ui/file_dialog.h"
#include "ui/recent_files.h"

namespace {

using namespace cdm_layout;

// Turns the whole tree of a conceptual model into one tabbed text file and puts it in the place of
// the old one. A save starts at CdmFileSave, which asks for a path when there is none, and goes on
// to CdmFileWrite, which opens the stream, has CdmFileWriteStream fill it section by section and
// then closes it. Rows refer to each other by persistent id. Writing is not free of side effects:
// attribute and rule numbers and the owner ids of root link symbols are settled on the way, before
// the diagram is written.
inline constexpr char kDirectoryKey[] = "CdmPath";

// What a file keeps: not what was made and deleted since the last reading, and what is deleted only
// while marked rows are kept.
bool Written(const DictObject& object) {
  if (!object.IsDeleted()) return true;
  return CfgKeepMarkedRows() && !object.flags.Has(ObjFlag::kNew);
}

// Deleted objects have to be asked for, as marked rows may be kept; Written then drops the ones
// that must not reach the file. The result is a list of its own, so erasing from it leaves the
// model's objects alone.
template <typename T>
PtrList<T> ToWrite(const ModelRecord& model) {
  PtrList<T> list = ObjListOfClass<T>(ModelListOfClass(model, T::kClass), Deleted::kInclude);
  std::erase_if(list, [](const T* object) { return !Written(*object); });
  return list;
}

template <typename T>
PtrList<T> LinksToWrite(const DictObject& owner) {
  PtrList<T> list = LinksOf<T>(owner, Deleted::kInclude);
  // A link in which the owner is not the first end is dropped, so that it does not get a row under
  // this owner.
  std::erase_if(list,
                [&owner](const T* link) { return link->First() != &owner || !Written(*link); });
  return list;
}

// A missing object gives 0, so an empty reference still fills its column.
int32_t PersistentId(const DictObject* object) { return object ? object->persistent_id : 0; }

// Begins a row that the caller goes on filling and must finish with EndRow. The flags are taken as
// they are at this moment, so a change to them has to come before this call.
void SetHeader(SectionWriter& row, const DictObject& object, std::string_view own_tag) {
  row.Set(kStateTag, object.flags);
  row.Set("OID", object.id);
  row.Set(own_tag, object.persistent_id);
}

// The label is handed in by the caller, while the other four texts are read from the object
// itself.
void SetNames(SectionWriter& row, const DictObject& object, const std::string& label) {
  row.Set("NAME", object.Name());
  row.Set("CODE", object.Code());
  row.Set("LABL", label);
  row.Set("DESC", object.description);
  row.Set("NOTE", object.annotation);
}

void SetType(SectionWriter& row, const DictTypeFields& type) {
  row.Set("DTTP", type.data_type);
  row.Set("MLEN", type.length);
  row.Set("PREC", type.precision);
  row.Set("UNIT", type.checks.unit);
  row.Set("FRMT", type.checks.format);
  row.Set("LVAL", type.checks.minimum);
  row.Set("HVAL", type.checks.maximum);
  row.Set("DVAL", type.checks.default_value);
  row.Set("UPPR", type.checks.upper_case);
  row.Set("LOWR", type.checks.lower_case);
  row.Set("NMDF", type.checks.cannot_modify);
  row.Set("VALS", type.checks.values);
  row.Set("CRUL", type.checks.client_rule);
  row.Set("SRUL", type.checks.server_rule);
}

void WriteModel(FileStream& stream, const ModelRecord& model) {
  SectionWriter row(stream, kModel);
  // The mark is cleared in a copy: the file must not carry it, but the model in memory keeps its
  // own flags, since the save can still fail after this row.
  Flags<ObjFlag> flags = model.flags;
  flags.Clear(ObjFlag::kUnsaved);
  row.Set(kStateTag, flags);
  row.Set("OID", model.id);
  row.Set("MODL", model.persistent_id);
  SetNames(row, model, model.label);
  row.Set("POID", model.project_id);
  row.Set("PNAM", model.project_name);
  row.Set("PCOD", model.project_code);
  row.Set("USER", model.author);
  row.Set("VERS", model.version);
  row.Set("CDAT", static_cast<int32_t>(model.creation_date));
  row.Set("MDAT", static_cast<int32_t>(model.modification_date));
  row.Set("EDAT", static_cast<int32_t>(model.third_date));
  row.Set("ACCS", model.access);
  row.Set("NUMR", model.number);
  row.EndRow();
}

void WriteDomains(FileStream& stream, const ModelRecord& model) {
  SectionWriter row(stream, kDomain);
  for (const CdmDomain* domain : ToWrite<CdmDomain>(model)) {
    SetHeader(row, *domain, "DOMN");
    row.Set("NAME", domain->Name());
    row.Set("CODE", domain->Code());
    SetType(row, *domain);
    row.EndRow();
  }
}

void WriteDataItems(FileStream& stream, const ModelRecord& model) {
  SectionWriter row(stream, kDataItem);
  for (const CdmDataItem* item : ToWrite<CdmDataItem>(model)) {
    SetHeader(row, *item, "INFO");
    row.Set("MODL", model.persistent_id);
    SetNames(row, *item, item->label);
    row.Set("DOMN", PersistentId(item->domain.Get()));
    SetType(row, *item);
    row.Set("NUMR", item->number);
    row.EndRow();
  }
}

// Layout and tag must be the ones that belong to T, as nothing here checks that they fit.
template <typename T>
void WriteBoxes(FileStream& stream, const ModelRecord& model, const SectionLayout& layout,
                std::string_view tag) {
  SectionWriter row(stream, layout);
  for (const T* box : ToWrite<T>(model)) {
    SetHeader(row, *box, tag);
    row.Set("MODL", model.persistent_id);
    SetNames(row, *box, box->label);
    row.Set("NBRC", box->occurrences);
    // An association gets 1 whatever it holds. Both branches are compiled for either type, so T
    // needs a generate field even where it is not used.
    row.Set("GENE", std::is_same_v<T, CdmEntity> ? static_cast<int32_t>(box->generate) : 1);
    row.Set("NUMR", box->number);
    row.EndRow();
  }
}

void WriteLinks(FileStream& stream, const ModelRecord& model) {
  SectionWriter row(stream, kLink);
  for (const CdmLink* link : ToWrite<CdmLink>(model)) {
    SetHeader(row, *link, "LINK");
    row.Set("NAME", link->Name());
    row.Set("ENTT", PersistentId(link->Entity()));
    row.Set("ASSC", PersistentId(link->Association()));
    // The limits are single characters, such as '1', and become texts of length one.
    row.Set("CMIN", std::string(1, link->minimum));
    row.Set("CMAX", std::string(1, link->maximum));
    row.Set("RELT", link->relative);
    row.Set("NUMR", link->number);
    row.EndRow();
  }
}

void WriteRelationships(FileStream& stream, const ModelRecord& model) {
  SectionWriter row(stream, kRelationship);
  for (const CdmRelationship* relationship : ToWrite<CdmRelationship>(model)) {
    SetHeader(row, *relationship, "RLSH");
    SetNames(row, *relationship, relationship->label);
    row.Set("NUMR", relationship->number);
    row.Set("ENTT1", PersistentId(relationship->Entity1()));
    row.Set("ENTT2", PersistentId(relationship->Entity2()));
    row.Set("NAME1", relationship->role1);
    row.Set("MANY1", relationship->many1);
    row.Set("MAND1", relationship->mandatory1);
    row.Set("NAME2", relationship->role2);
    row.Set("MANY2", relationship->many2);
    row.Set("MAND2", relationship->mandatory2);
    row.Set("RELT", relationship->relative);
    row.Set("NBRC", 0);
    row.Set("GENE", 0);
    row.EndRow();
  }
}

// Numbers rise strictly along each owner's list: one that does not is raised and marked.
class Renumbering {
 public:
  // Takes the attributes in list order. Numbers 3, 3, 1, 7 come out as 3, 4, 5, 7: the second 3 is
  // below the expected 4 and the 1 below the expected 5, so these two are changed and marked,
  // while gaps such as the one before 7 stay.
  void Next(DictObject& attribute) {
    if (attribute.number >= next_) {
      next_ = attribute.number;
    } else {
      attribute.number = next_;
      attribute.flags.Set(ObjFlag::kModified);
    }
    // Counting stops at the largest value, as going past it would overflow a signed integer.
    if (next_ < INT32_MAX) ++next_;
  }

 private:
  // A number of zero or less is therefore raised to at least 1.
  int32_t next_ = 1;
};

// The attributes of each entity or association, numbered along its list.
template <typename Owner, typename Attribute>
void WriteAttributes(FileStream& stream, const ModelRecord& model, const SectionLayout& layout,
                     std::string_view tag, std::string_view owner_tag) {
  SectionWriter row(stream, layout);
  for (const Owner* owner : ToWrite<Owner>(model)) {
    // Made anew for each owner, so that numbering starts over with its list.
    Renumbering numbers;
    for (Attribute* attribute : LinksToWrite<Attribute>(*owner)) {
      // Must come before SetHeader, which writes the flags: a mark set here then reaches the row,
      // as does the new number further down.
      numbers.Next(*attribute);
      SetHeader(row, *attribute, tag);
      row.Set(owner_tag, owner->persistent_id);
      row.Set("INFO", PersistentId(attribute->DataItem()));
      // Decided at compile time, so the association's attribute type needs no identifier field.
      if constexpr (std::is_same_v<Attribute, CdmEntityAttr>) {
        row.Set("IDTF", attribute->identifier);
      }
      row.Set("MAND", attribute->mandatory);
      row.Set("DISP", attribute->displayed);
      row.Set("NUMR", attribute->number);
      row.EndRow();
    }
  }
}

// The root link has no row: its symbols go under the inheritance's id.
void StampRootSymbols(const CdmInheritance& inheritance) {
  const CdmInheritanceRoot* root = inheritance.Root();
  if (!root) return;
  // The offset keeps the root link's id apart from the inheritance's own, from which it is
  // derived.
  const int32_t id = inheritance.id + kRootLinkIdOffset;
  if (SymObject* symbol = root->main_symbol.Get()) symbol->own_object_id = id;
  // Further symbols get the same id as the main one; a handle that no longer leads to a symbol is
  // passed over.
  for (const Handle<SymObject>& further : root->synonyms) {
    if (further) further->own_object_id = id;
  }
}

void WriteInheritances(FileStream& stream, const ModelRecord& model) {
  SectionWriter row(stream, kInheritance);
  for (const CdmInheritance* inheritance : ToWrite<CdmInheritance>(model)) {
    SetHeader(row, *inheritance, "INHR");
    // Here the column holds the parent; in the rows of the inheritance links the same tag holds
    // the child.
    row.Set("ENTT", PersistentId(inheritance->Parent()));
    row.Set("NAME", inheritance->Name());
    row.Set("LABL", inheritance->label);
    row.Set("DESC", inheritance->description);
    row.Set("NOTE", inheritance->annotation);
    row.Set("EXCL", inheritance->exclusive);
    row.Set("INHA", inheritance->inherit_all);
    row.Set("SATN", inheritance->attribute_name);
    row.Set("SATC", inheritance->attribute_code);
    row.Set("DTTP", inheritance->attribute_type);
    row.Set("MLEN", inheritance->attribute_length);
    row.EndRow();
    // Done while the sections are written, so the symbols have their ids by the time
    // CdmFileWriteStream hands the diagram on. An inheritance that gets no row is not stamped.
    StampRootSymbols(*inheritance);
  }
}

void WriteInheritanceLinks(FileStream& stream, const ModelRecord& model) {
  SectionWriter row(stream, kInheritanceLink);
  for (const CdmInheritanceLink* link : ToWrite<CdmInheritanceLink>(model)) {
    SetHeader(row, *link, "LINH");
    row.Set("INHR", PersistentId(link->First()));
    row.Set("ENTT", PersistentId(link->Child()));
    row.EndRow();
  }
}

// One id to a line with no break after the last: objects 12 and 15 give "12", a line break and
// "15", and an empty list gives an empty text. These are the ids of the OID columns, not the
// persistent ones.
std::string IdLines(const ObjList& objects) {
  std::string lines;
  for (const DictObject* object : objects.All()) {
    if (!lines.empty()) lines += kCrLf;
    lines += StrFromLong(object->id);
  }
  return lines;
}

void WriteRules(FileStream& stream, const ModelRecord& model) {
  SectionWriter row(stream, kRule);
  int32_t number = 0;
  for (CdmRule* rule : ToWrite<CdmRule>(model)) {
    // Rules are numbered 1, 2, 3 in the order of their rows, whatever they had before, and unlike
    // attributes they are not marked as modified for it.
    rule->number = ++number;
    SetHeader(row, *rule, "RULE");
    SetNames(row, *rule, rule->label);
    row.Set("TYPE", rule->type);
    row.Set("FLAG", rule->flag);
    row.Set("CEXP", rule->client_expression);
    row.Set("SEXP", rule->server_expression);
    row.Set("LOBJ", IdLines(rule->objects));
    row.Set("NUMR", rule->number);
    row.EndRow();
  }
}

}  // namespace

// Whichever model of the tree is given, the root is written. Nothing is returned: the caller has
// to look at the stream's failed flag afterwards.
void CdmFileWriteStream(FileStream& stream, ModelRecord& model) {
  const ModelRecord& root = ModelGetRoot(model);
  TabFileWriteHeader(stream, kCdmFormatName, kCdmFormatVersion, "");
  WriteModel(stream, root);
  WriteDomains(stream, root);
  WriteDataItems(stream, root);
  WriteBoxes<CdmEntity>(stream, root, kEntity, "ENTT");
  WriteBoxes<CdmAssociation>(stream, root, kAssociation, "ASSC");
  WriteLinks(stream, root);
  WriteRelationships(stream, root);
  WriteAttributes<CdmEntity, CdmEntityAttr>(stream, root, kEntityAttr, "PENT", "ENTT");
  WriteAttributes<CdmAssociation, CdmAssocAttr>(stream, root, kAssocAttr, "PASS", "ASSC");
  WriteInheritances(stream, root);
  WriteInheritanceLinks(stream, root);
  WriteRules(stream, root);
  if (CfgSubModels()) SubModelWriteSections(stream, root);
  if (GobjContainer* diagram = root.diagram.Get()) GraphFileWrite(stream, *diagram);
  FileWriteEofMark(stream);
}

// Returns true only when the new file is in place. The file stamp and the modified marks are
// touched after that point, so a failed save leaves the model still counted as changed.
bool CdmFileWrite(Window owner, ModelRecord& model) {
  ModelRecord& root = ModelGetRoot(model);
  const std::string path = root.file_path;
  if (path.empty() || !ModelFileMayWriteOver(owner, root)) return false;
  const WaitCursor wait;
  const auto stream = FileOpenStream(owner, path, FileMode::kReplace);
  if (!stream) return false;
  CdmFileWriteStream(*stream, root);
  // The section writers report nothing themselves, so one check after the last of them covers them
  // all.
  if (stream->failed) return false;
  // The old file becomes the backup only once the new one is whole; until the new one takes its
  // place, both are there as they were.
  if (!CfgGetQuietSave()) {
    // Without a readable old file there is nothing to back up and the save goes on; a backup that
    // cannot be written ends it, with the old file still in place.
    if (const std::optional<std::string> old = SysReadFile(path)) {
      if (!FileWriteAll(owner, CdmFileBackupPath(path), *old)) return false;
    }
  }
  if (!FileStreamClose(*stream)) return false;
  // Taken after the close, so that it describes the new file and not the one it replaced.
  root.file_stamp = SysFileStampOf(path);
  if (!CfgGetQuietSave()) {
    ProfWriteDir(path, kDirectoryKey);
    MruAddFile(root.window ? root.window : owner, path);
  }
  ModelSetModifiedAll(root, false);
  if (root.diagram) GobjTreeSetFlag(*root.diagram.Get(), false);
  return true;
}

// The extension is added after the existing one, not put in its place, so the backup keeps the
// full name of its file.
std::string CdmFileBackupPath(std::string_view path) {
  return std::string(path) + '.' + StrLower(kCdmBackupExtension);
}

// The present path wins, then a proposed one, then the code; with none of these the result is
// empty.
std::string CdmFileProposeName(const ModelRecord& model) {
  const ModelRecord& root = ModelGetRoot(model);
  if (!root.file_path.empty()) return root.file_path;
  if (!root.proposed_path.empty()) return root.proposed_path;
  if (root.Code().empty()) return {};
  // Cut first, then cleaned: the code SALES/ORDERS becomes SALES/OR and then SALES_OR, before the
  // extension is added.
  return StrReplaceChars(root.Code().substr(0, 8), "/", '_') + '.' + StrLower(kCdmExtension);
}

// CdmFileWrite is passed as the writer and takes its target from the root's file_path, so the
// chosen path has to be stored there before it is called.
bool CdmFileSaveAs(Window owner, ModelRecord& model) {
  return ModelFileSaveAsKind(owner, model,
                             {.directory_key = kDirectoryKey,
                              .filter = CdmFileFilter(),
                              .proposed_path = CdmFileProposeName(model),
                              .write = CdmFileWrite,
                              .help_context = help::kCdmWindow});
}

// The root's path decides, so saving from a sub-model saves the whole tree.
bool CdmFileSave(Window owner, ModelRecord& model) {
  return ModelGetRoot(model).file_path.empty() ? CdmFileSaveAs(owner, model)
                                               : CdmFileWrite(owner, model);
}
