#include "dbms/rev/odbc_command.h"

#include "dbms/odbc/model_connection.h"
#include "dbms/rev/new_model.h"
#include "dbms/rev/odbc_options.h"
#include "dbms/rev/odbc_readers.h"
#include "dbms/rev/progress.h"
#include "platform/window.h"
#include "ui/message_box.h"
#include "ui/messages_window.h"

namespace {

bool ReadWithProgress(RevRun& run) {
  run.types = DataTypeLoadOdbc(run.owner, run.conn);
  RevOdbcProgressOpen(run.owner, run.def.dbms_name, run.conn.login.source.name,
                      [&run](Window dialog) {
                        if (MsgAskYes(dialog, str::kRevConfirmAbort)) run.aborted = true;
                      });
  MsgWndAppendString(run.owner, str::kRevReadingSource);
  const WaitCursor wait;
  return RevReadAll(run);
}

}  // namespace

bool RevOdbcRun(Window owner, ModelRecord& target) {
  if (!OdbcConnectDialog(owner, target)) return false;
  const auto model = RevNewModel(target);
  RevRun run(owner, OdbcModelConnection(target), *model);
  auto catalogue = RevCatReadTables(run);
  if (!catalogue || !RevOdbcOptionsDialog(run, std::move(*catalogue))) return false;

  const bool read = ReadWithProgress(run);
  // The merge needs the most memory of the whole reading, and the catalogue has done its work: the
  // merge reuses its room, or gives it back before it writes the model into one large block.
  RevForgetCatalogue(run);
  const bool succeeded = read && RevMergeModel(owner, target, *model);
  const bool by_user = run.aborted && OdbcIsAlive(run.conn);
  if (!succeeded) RevLogHeading(run, by_user ? str::kRevSourceAborted : str::kRevSourceFailed);
  RevProgressIdle();
  return succeeded;
}
