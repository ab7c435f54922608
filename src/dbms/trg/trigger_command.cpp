#include "dbms/def/model_dbms.h"
#include "dbms/gen/gen_run.h"
#include "dbms/gen/odbc_run.h"
#include "dbms/trg/trigger_script.h"
#include "model/message_vars.h"
#include "pdm/rules/model_check.h"
#include "res/dbms/trg/generation.h"
#include "ui/message_box.h"
#include "ui/messages_window.h"

namespace {

bool CheckAndWrite(GenRun& run) {
  const WaitCursor wait;
  if (!PdmCheckModel(run.owner, run.model)) return false;
  ModelSetVarName(run.model);
  MsgWndAppendText(run.owner, "");
  MsgWndAppendString(run.owner, str::kGeneratingTriggers);
  return TrgGenerateScript(run);
}

void ReportScript(const GenRun& run) {
  const bool one_file = run.options.one_file_only;
  MsgWndAppendString(run.owner, one_file ? str::kTriggersInFile : str::kTriggersGenerated);
  GenShowUsage(run.owner,
               one_file ? run.def.trigger_usage_one_file : run.def.trigger_usage_many_files);
  GenRunOfferFiles(run);
}

}  // namespace

bool TrgGenerateCommand(Window owner, ModelRecord& model) {
  if (!ModelDbmsDef(model).enable_trigger) return false;
  GenOptions& options = ModelGenOptions(model);
  if (options.execute) options.one_file_only = true;

  GenRun run(owner, ModelGetRoot(model));
  if (!CheckAndWrite(run)) {
    MsgError(owner, str::kTriggersNotGenerated);
    return false;
  }
  if (run.options.execute) {
    GenRunExecute(run, ScriptStatementEndText(run.def));
  } else {
    ReportScript(run);
  }
  return true;
}
