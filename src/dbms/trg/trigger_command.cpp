/*
 * Takes the trigger command from the options through the model check and the script to the
 * delivery. A failed check or script ends it with a message, and nothing is delivered.
 */
#include "dbms/def/model_dbms.h"
#include "dbms/gen/gen_run.h"
#include "dbms/trg/trigger_script.h"
#include "platform/window.h"
#include "res/dbms/trg/generation.h"
#include "ui/message_box.h"

namespace {

bool CheckAndWrite(GenRun& run) {
  const WaitCursor wait;
  // The triggers name every object by its code, which the check then reads.
  run.options.use_names = false;
  return GenRunCheckModel(run, str::kGeneratingTriggers) && TrgGenerateScript(run);
}

}  // namespace

bool TrgGenerateCommand(Window owner, ModelRecord& model) {
  if (!ModelDbmsDef(model).enable_trigger) return false;
  GenOptions& options = ModelGenOptions(model);
  // Executing forces a single file. This writes through a reference, so the choice stays in the
  // model's options afterwards.
  if (options.execute) options.one_file_only = true;

  GenRun run(owner, ModelGetRoot(model));
  if (!CheckAndWrite(run)) {
    MsgError(owner, str::kTriggersNotGenerated);
    return false;
  }
  const bool one_file = options.one_file_only;
  GenRunDeliver(run, one_file ? str::kTriggersInFile : str::kTriggersGenerated,
                one_file ? run.def.trigger_usage_one_file : run.def.trigger_usage_many_files);
  return true;
}
