// The steps that set the model up before any table: its DBMS, its properties, its script header
// and footer, and its tablespaces or storages.
#include <algorithm>
#include <array>
#include <unordered_map>

#include "cdm/erx/steps.h"
#include "cdm/objects.h"
#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/def/model_dbms.h"
#include "foundation/switches.h"
#include "foundation/text.h"
#include "model/file/sub_model_sections.h"
#include "model/naming.h"

namespace {

// One target database that an export can name, with the definition file to load for it. `value` is
// what rows are searched by; `code` goes into the settings, where later steps compare it with the
// target of their rows.
struct Target {
  int value;  // of DO_TD
  std::string_view def_file;
  std::string_view code;
  // When the version is at least this, the second file; 0 for a target of one file.
  int version_from = 0;
  // Read only when `version_from` is not 0, so rows with one file can leave it empty.
  std::string_view versioned_def_file = {};
};

// Codes are not unique: the five rows 185 to 189 share TD_UN, so a row can be found from its value
// but not from its code. Value 174 with version 7 gives ORACLE7.DEF, and with version 6
// ORACLE6.DEF.
constexpr std::array<Target, 18> kTargets = {{
    {170, "DB2.DEF", "TD_DB"},
    {172, "SQLSERV.DEF", "TD_SS"},
    {173, "SYBASE.DEF", "TD_SY"},
    {174, "ORACLE6.DEF", "TD_OR", 7, "ORACLE7.DEF"},
    {175, "INGRES6.DEF", "TD_IN"},
    {176, "SQLBASE.DEF", "TD_SB"},
    {177, "DBASE4.DEF", "TD_D4"},
    {178, "ODBC.DEF", "TD_NW"},
    {179, "INFORMIX.DEF", "TD_IX"},
    {180, "FOXPRO.DEF", "TD_D3"},
    {181, "FOXPRO.DEF", "TD_FP"},
    {182, "CLIPPER.DEF", "TD_CL"},
    {183, "RDB.DEF", "TD_RD"},
    {185, "WATCOM.DEF", "TD_UN", 4, "WATCOM4.DEF"},
    {186, "ACCESS.DEF", "TD_UN", 2, "ACCESS20.DEF"},
    {187, "PARADOX.DEF", "TD_UN"},
    {188, "PROGRESS.DEF", "TD_UN"},
    {189, "AS400.DEF", "TD_UN"},
}};

// Null for a value without a row, such as 184 or the -1 that stands for no value read. The pointer
// goes into the constant table, so it stays valid.
const Target* FindTarget(int value) {
  const auto found = std::find_if(kTargets.begin(), kTargets.end(),
                                  [&](const Target& target) { return target.value == value; });
  return found == kTargets.end() ? nullptr : &*found;
}

// A text of `max` characters or fewer comes back whole, an empty one included.
std::string Cut(std::string_view text, size_t max) { return std::string(text.substr(0, max)); }

// The fields of a subject that its displays take over. One made by default, with empty texts,
// serves a display whose subject is not in the export.
struct SubjectRow {
  int32_t subject_id = 0;
  std::string name;
  std::string description;
  std::string author;
};

// Reads the row that `display` stands on, so it may be called only after Next() returned true.
void FillModel(ModelRecord& model, const ErxTable<ErxLayoutDisplay>& display,
               const SubjectRow& subject) {
  using L = ErxLayoutDisplay;
  model.id = display.Long(L::kDisplayId);
  const std::string& display_name = display.Text(L::kDisplayName);
  // A subject name of up to 24 characters stays whole; a longer one is cut to 16, which leaves
  // room for the display name. A name of 30 characters thus gives its first 16, a space and the
  // display name.
  const std::string joined =
      (subject.name.size() < 25 ? subject.name : Cut(subject.name, 16)) + " " + display_name;
  model.label = Cut(joined, kMaxLabelLength - 1);
  ErxSetNameAndCode(model, Cut(joined, kMaxNameLength - 1));
  // The author of the display goes first, and that of the subject fills in only when it is empty.
  const std::string author = Cut(display.Text(L::kDisplayAuthor), kMaxNameLength);
  model.author = author.empty() ? Cut(subject.author, kMaxNameLength) : author;
  model.creation_date = static_cast<DateTime>(display.Long(L::kCreationDate));
  model.modification_date = static_cast<DateTime>(display.Long(L::kModDate));
  model.description = display.CellTextHandle(L::kDisplayDescription);
  model.annotation = subject.description;
}

bool IsScriptType(std::string_view type) { return type == "SP_SPR" || type == "SP_SPO"; }

enum class SpaceMode { kNone, kTablespaces, kStorages };

// A tablespace whose option text is being written.
struct OpenSpace {
  // Null while no tablespace is open, which is how CloseSpace and the row loop tell.
  DictTablespace* space = nullptr;
  int32_t object_id = 0;
  std::string text;
  // Kept apart from the text because its line must follow the closing parenthesis, wherever the
  // property stands among the rows.
  bool offline = false;
};

// Completes the options text and hands it to the tablespace, which has no options from here until
// then. It must run before another tablespace is opened and once after the last row. The reset at
// the end makes a repeated call do nothing.
void CloseSpace(OpenSpace& open) {
  if (!open.space) return;
  open.text += ")";
  if (open.offline) open.text += "\r\n<online> offline";
  open.space->options = open.text;
  open = {};
}

// A property with a storage keyword adds a line at the end, in row order. Keyword and value are
// joined with nothing between them. A property that is neither such a one nor one of the two below
// is ignored.
void AddSpaceProperty(const ErxRun& run, OpenSpace& open, std::string_view property,
                      const std::string& value) {
  if (const std::string* keyword = ErxStorageKeyword(run, property)) {
    open.text += *keyword + value + "\r\n";
    return;
  }
  // The datafile line goes before all text gathered so far, since the text already starts with the
  // storage opening when the first property arrives.
  if (property == "PP_DAT") open.text = "datafile " + value + "\r\n" + open.text;
  if (property == "PP_OFL") open.offline = true;
}

}  // namespace

// False when the section is missing, the target is unknown or its definition cannot be read. The
// target code set here must be in place before ErxImportPhysicalObjects runs, which chooses by it
// what to make.
bool ErxImportDiagramOptions(ErxRun& run) {
  using L = ErxLayoutDiagramOption;
  run.settings.shadow_option = 0;
  run.settings.text_color_option = 0;
  ErxTable<L> options(run.file, run.maps.texts);
  if (!options.Found()) return false;
  // Matches no row of the table, so an export without DO_TD ends like one with an unknown target.
  int target_value = -1;
  int version = -1;
  // The options may come in any order, which is why the target is looked up only after the loop.
  // If an option is repeated, its last row counts.
  while (options.Next()) {
    const std::string& name = options.Text(L::kOptionName);
    const int32_t value = StrToLong(options.Text(L::kOptionValue));
    if (name == "DO_TD") target_value = value;
    if (name == "DO_TV") version = value;
    if (name == "DO_SON") run.settings.shadow_option = value;
    if (name == "DO_COW") run.settings.text_color_option = value;
  }
  const Target* target = FindTarget(target_value);
  if (!target) return false;
  run.settings.target_code = target->code;
  std::string_view def_file = target->def_file;
  if (target->version_from) {
    // Set only for targets with two files. Without a DO_TV row it is -1, which is below every
    // `version_from` and so selects the first file.
    run.settings.target_version = version;
    if (version >= target->version_from) def_file = target->versioned_def_file;
  }
  if (!run.settings.into_physical) {
    // The model gets no definition: its types only turn the export's into conceptual ones.
    std::optional<DbmsDef> def = DbmsDefRead(run.window, DbmsDefPathOf(def_file));
    if (!def) return false;
    run.conceptual_types = std::move(def->types_from_physical);
    return true;
  }
  return ModelLoadDbmsDef(run.window, run.model, DbmsDefPathOf(def_file));
}

// Reads all subjects first, then makes a model of each display and joins the two by subject id.
// Returns true even when there was no display.
bool ErxImportSubjects(ErxRun& run) {
  std::vector<SubjectRow> subjects;
  {
    using L = ErxLayoutSubject;
    ErxTable<L> rows(run.file, run.maps.texts);
    while (rows.Next()) {
      subjects.push_back({rows.Long(L::kSubjectId), rows.Text(L::kSubjectName),
                          rows.CellTextHandle(L::kSubjectDescription),
                          rows.Text(L::kSubjectAuthor)});
    }
  }
  using L = ErxLayoutDisplay;
  run.displays.clear();
  // Points into `subjects`, which must not grow from here on. The first row of a repeated subject
  // id is the one kept.
  std::unordered_map<int32_t, const SubjectRow*> subject_of;
  for (const SubjectRow& subject : subjects) subject_of.try_emplace(subject.subject_id, &subject);
  ErxTable<L> displays(run.file, run.maps.texts);
  // The first display fills the model, and each further one a sub-model when there are any.
  while (displays.Next()) {
    ModelRecord* model = &run.model;
    if (!run.displays.empty()) {
      // Without sub-models only the first display is taken.
      if (!CfgSubModels()) break;
      model =
          SubModelKeep(run.model, run.settings.into_physical ? DictNewPdmModel() : CdmNewModel())
              .model.get();
    }
    const int32_t subject_id = displays.Long(L::kSubjectId);
    // Also marks the first display as done: the test above takes an empty list to mean that the
    // main model is still free.
    run.displays.push_back({subject_id, displays.Long(L::kDisplayId), model});
    const auto subject = subject_of.find(subject_id);
    FillModel(*model, displays, subject == subject_of.end() ? SubjectRow() : *subject->second);
  }
  return true;
}

// Works in two passes: the first maps script templates to the ids of their texts, the second
// follows the global templates, whose rows decide which scripts are used, in what order, and
// whether before or after. The texts must already be in `run.maps.texts`.
bool ErxImportTemplates(ErxRun& run) {
  std::unordered_map<int32_t, int32_t> templates;  // the text id of each, by its own id
  {
    using L = ErxLayoutTemplate;
    ErxTable<L> rows(run.file, run.maps.texts);
    if (!rows.Found()) return false;
    while (rows.Next()) {
      if (IsScriptType(rows.Text(L::kTemplateType))) {
        templates.try_emplace(rows.Long(L::kTemplateId), rows.Long(L::kTemplateCode));
      }
    }
  }
  using L = ErxLayoutGlobalTemplate;
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  // Several templates of one type are joined in row order, each followed by an empty line.
  std::string pre_script;
  std::string post_script;
  while (rows.Next()) {
    const std::string& type = rows.Text(L::kTemplateType);
    if (!run.IsTarget(rows.Text(L::kTargetSystem)) || !IsScriptType(type)) continue;
    const auto entry = templates.find(rows.Long(L::kTemplateId));
    if (entry == templates.end()) continue;
    const std::string* text = run.maps.texts.Find(ErxId(entry->second));
    if (!text) continue;
    (type == "SP_SPR" ? pre_script : post_script) += *text + "\r\n\r\n";
  }
  // Without a text for it, the model keeps the script it had.
  if (!pre_script.empty()) run.model.begin_script = pre_script;
  if (!post_script.empty()) run.model.end_script = post_script;
  return true;
}

// The first pass makes storages at once but only notes the names of tablespaces; the second makes
// each tablespace when its first property row comes, and gathers its options.
bool ErxImportPhysicalObjects(ErxRun& run) {
  const std::string& target = run.settings.target_code;
  const SpaceMode mode = target == run.keywords.oracle ? SpaceMode::kTablespaces
                         : target == run.keywords.sql_server || target == run.keywords.sybase
                             ? SpaceMode::kStorages
                             : SpaceMode::kNone;
  std::unordered_map<int32_t, std::string> kept;  // the names of tablespaces, by their id
  {
    using L = ErxLayoutPhysicalObject;
    ErxTable<L> rows(run.file, run.maps.texts);
    if (!rows.Found()) return false;
    while (rows.Next()) {
      // The target is tested first, so ErxPbPhysicalObject sees only rows of this target; a row
      // that it takes goes no further.
      if (!run.IsTarget(rows.Text(L::kTargetSystem)) || ErxPbPhysicalObject(run, rows)) continue;
      const std::string& type = rows.Text(L::kObjectType);
      const std::string name = NameChkCopyCode(rows.Text(L::kObjectName, kMaxNameLength));
      if (mode == SpaceMode::kTablespaces && type == "PP_TSP") {
        kept.try_emplace(rows.Long(L::kObjectId), name);
      } else if (mode == SpaceMode::kStorages && type == "EP_SEG") {
        DictStorage& storage = DictNewStorage(run.model);
        storage.id = rows.Long(L::kObjectId);
        storage.SetName(name);
        storage.SetCode(NameChkCopyCode(name));
      }
    }
  }
  using L = ErxLayoutPhysObjPropValue;
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  const bool with_spaces = mode == SpaceMode::kTablespaces && !kept.empty();
  OpenSpace open;
  while (rows.Next()) {
    // Comes before the test for tablespaces, because these properties are wanted for every target.
    if (ErxPbPhysObjProperty(run, rows)) continue;
    if (!with_spaces || rows.Text(L::kObjectType) != "PP_TSP") continue;
    const int32_t id = rows.Long(L::kObjectId);
    const auto object = kept.find(id);
    // A property of a tablespace that the export does not have is passed over.
    if (object == kept.end()) continue;
    // A change of id closes one tablespace and opens the next, so the rows of a tablespace must
    // stand together: ids 5, 5, 7 make two tablespaces, while 5, 7, 5 would make three.
    if (!open.space || open.object_id != id) {
      CloseSpace(open);
      DictTablespace& space = DictNewTablespace(run.model);
      space.id = id;
      space.SetName(object->second);
      space.SetCode(NameChkCopyCode(object->second));
      open = {&space, id, run.keywords.default_storage, false};
    }
    AddSpaceProperty(run, open, rows.Text(L::kPropId), rows.CellText(L::kPropValue, 255));
  }
  // No change of id follows the last tablespace, so its options are written here.
  CloseSpace(open);
  return true;
}
