// The run of an import: its steps in their order, and what happens when one fails.
#include <array>
#include <optional>

#include "cdm/erx/import.h"
#include "cdm/erx/steps.h"
#include "foundation/scope.h"
#include "foundation/switches.h"
#include "foundation/text_vars.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "model/naming.h"
#include "pdm/rules/column_rules.h"
#include "res/cdm/erx/import.h"
#include "ui/message_box.h"
#include "ui/messages_window.h"

namespace {

using Step = bool (*)(ErxRun& run);

// Gives ErxFinishColumns, which returns nothing and takes the model, the form of a step; it cannot
// end the import.
bool FinishColumns(ErxRun& run) {
  ErxFinishColumns(run.model);
  return true;
}

// In their order: each finds through the run's maps what the earlier ones made.
constexpr Step kSteps[] = {
    ErxImportDiagramOptions,
    ErxImportTexts,
    ErxImportSubjects,
    ErxImportTemplates,
    ErxImportValidationRules,
    ErxImportValidValues,
    ErxPbImportValidationRules,
    ErxImportPhysicalObjects,
    ErxImportDefaults,
    ErxImportEntities,
    ErxImportEntityPhysProps,
    ErxImportTableConstraints,
    ErxImportSubtypes,
    ErxImportRelationships,
    ErxImportRelPhysProps,
    ErxImportDomains,
    ErxImportAttributes,
    ErxImportIndexes,
    ErxImportIndexPhysProps,
    ErxImportIndexMembers,
    ErxImportIndexMemberPhysProps,
    FinishColumns,
    ErxPbSyncConstants,
    ErxImportColors,
    ErxImportFonts,
    ErxImportTextBlocks,
    ErxImportDiagramObjects,
};

bool IsRequired(ErxSection section) {
  return section != ErxSection::kSubject && section != ErxSection::kDisplay;
}

// Goes by the order of the enumeration, so when several sections are missing the message names the
// first of them.
std::optional<ErxSection> FirstMissingSection(const ErxFile& file) {
  for (int i = 0; i < kErxSectionCount; ++i) {
    const auto section = static_cast<ErxSection>(i);
    if (IsRequired(section) && !file.Has(section)) return section;
  }
  return std::nullopt;
}

bool HasRequiredSections(const ErxFile& file) { return !FirstMissingSection(file); }

// What the message of a failure says under its first line: where the export is damaged, or which
// of its sections it lacks, or that it is none.
std::string FailureCause(const ErxRun& run) {
  // ErxImportRun checks the file only once its required sections are there, so a recorded damage
  // means that none of those is missing.
  if (run.damage) return ErxDamageText(*run.damage);
  bool any = false;
  for (int i = 0; i < kErxSectionCount; ++i) any |= run.file.Has(static_cast<ErxSection>(i));
  if (!any) return StrLoadRes(str::kErxNotAnExport);
  const auto missing = FirstMissingSection(run.file);
  // Empty when the sections are all there and no damage was found, as when a step or the loading
  // of the keywords failed; ErxShowFailure then shows its general message alone.
  if (!missing) return "";
  // Set before the text is loaded, since the expansion puts the variable's value into it.
  TextVarSet("@ERXTABLE", ErxSectionName(*missing));
  return StrLoadResExpanded(str::kErxSectionMissing);
}

}  // namespace

// The code is made from the name as the object holds it after NameChkCopyName, not from the raw
// text, so the name must be set first.
void ErxSetNameAndCode(DictObject& object, std::string_view name) {
  object.SetName(NameChkCopyName(name));
  object.SetCode(NameChkCopyCode(object.Name()));
}

// Null for an unknown property, and for PP_FRL and PP_FRG up to target version 6: at 6 PP_FRL
// gives null, at 7 its keyword. The pointer leads into run.keywords, so it must not outlive the
// run.
const std::string* ErxStorageKeyword(const ErxRun& run, std::string_view property) {
  const ErxKeywords& key = run.keywords;
  const bool free_lists = run.settings.target_version > 6;
  const std::pair<std::string_view, const std::string*> lines[] = {
      {"PP_INI", &key.initial},
      {"PP_NXT", &key.next},
      {"PP_MNE", &key.min_extents},
      {"PP_MXE", &key.max_extents},
      {"PP_PCI", &key.pct_increase},
      {"PP_FRL", free_lists ? &key.free_lists : nullptr},
      {"PP_FRG", free_lists ? &key.free_list_groups : nullptr},
  };
  for (const auto& [code, keyword] : lines) {
    if (code == property) return keyword;
  }
  return nullptr;
}

// All or nothing: a single text that is empty gives no keywords at all, and ErxImportBytes then
// fails before any step runs.
std::optional<ErxKeywords> ErxKeywordsLoad() {
  ErxKeywords keywords;
  const std::pair<std::string*, StringId> texts[] = {
      {&keywords.initial, str::kKeyInitial},
      {&keywords.next, str::kKeyNext},
      {&keywords.min_extents, str::kKeyMinExtents},
      {&keywords.max_extents, str::kKeyMaxExtents},
      {&keywords.pct_increase, str::kKeyPctIncrease},
      {&keywords.free_lists, str::kKeyFreeLists},
      {&keywords.free_list_groups, str::kKeyFreeListGroups},
      {&keywords.pct_free, str::kKeyPctFree},
      {&keywords.pct_used, str::kKeyPctUsed},
      {&keywords.ini_trans, str::kKeyIniTrans},
      {&keywords.max_trans, str::kKeyMaxTrans},
      {&keywords.default_storage, str::kKeyDefaultStorage},
      {&keywords.storage, str::kKeyStorage},
      {&keywords.tablespace, str::kKeyTablespace},
      {&keywords.using_index, str::kKeyUsingIndex},
      {&keywords.no_sort, str::kKeyNoSort},
      {&keywords.oracle, str::kTargetOracle},
      {&keywords.sql_server, str::kTargetSqlServer},
      {&keywords.sybase, str::kTargetSybase},
  };
  for (const auto& [text, id] : texts) {
    *text = StrLoadRes(id);
    if (text->empty()) return std::nullopt;
  }
  return keywords;
}

// Keeps the damage in the run, where FailureCause finds it for the message.
bool ErxCheckRun(ErxRun& run) {
  run.damage = ErxCheckFile(run.file, run.skips);
  return !run.damage;
}

void ErxShowFailure(const ErxRun& run) {
  const std::string cause = FailureCause(run);
  if (cause.empty()) return MsgError(run.window, str::kImportFailed);
  MsgErrorText(run.window, StrLoadResExpanded(str::kImportFailed) + "\n" + cause);
}

void ErxShowSkips(const ErxRun& run) {
  for (const std::string& line : run.skips.Lines()) MsgWndAppendText(run.window, line);
}

// While the steps run, an object's id may be one of the export's; this overwrites it with the
// persistent one, for every object that ModelListAll gives.
void ErxRestoreIds(ModelRecord& model) {
  for (DictObject* object : ModelListAll(model)) object->id = object->persistent_id;
}

bool ErxImportRun(ErxRun& run) {
  run.settings.into_physical = true;
  // Whatever happens, no object keeps an id of the export, which a save would take for its own.
  const ScopeExit restore([&] { ErxRestoreIds(run.model); });
  // The order matters: the content is checked only when every required section exists. Even this
  // early return restores the ids.
  if (!HasRequiredSections(run.file) || !ErxCheckRun(run)) return false;
  // Declared after `restore` and so destroyed before it: the ids are restored once the loading
  // scope has ended.
  const ObjLoadingScope loading;
  for (Step step : kSteps) {
    // What the earlier steps made stays in the model; ErxImportBytes discards the model on
    // failure.
    if (!step(run)) return false;
  }
  PdmTypeUntyped(run.window, run.model);
  return true;
}

std::optional<ErxImported> ErxImportBytes(Window owner, std::string bytes) {
  // The file and the model are declared before the run that is built on them, so they outlive it.
  const ErxFile file(std::move(bytes));
  std::unique_ptr<ModelRecord> model = DictNewPdmModel();
  ExaCreateModelSet(*model);
  if (CfgExtAttributes()) ExaLoadDefinitions(owner, *model);
  ErxRun run(owner, file, *model);
  std::optional<ErxKeywords> keywords = ErxKeywordsLoad();
  // The comma expression stores the keywords before the steps start, as ErxStorageKeyword hands
  // out pointers into them. When they are missing, the import is not started. On failure the
  // half-made model is freed on return.
  if (!keywords || (run.keywords = std::move(*keywords), !ErxImportRun(run))) {
    ErxShowFailure(run);
    return std::nullopt;
  }
  // Reached only after a successful import; a failed one shows its cause instead of the skipped
  // rows.
  ErxShowSkips(run);
  // Moving the pointer leaves the model where it is in memory, so pointers to its objects stay
  // valid.
  return ErxImported{std::move(model), std::move(run.placements)};
}
