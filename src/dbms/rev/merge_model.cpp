/*
 * Merges a freshly read model into the target, offers default references and refreshes the
 * windows.
 */
#include "dbms/rev/new_model.h"
#include "dbms/rev/progress.h"
#include "model/file/merge.h"
#include "pdm/rules/default_references.h"
#include "pdm/rules/key_indexes.h"
#include "pdm/rules/migration.h"
#include "pdm/symbols/placement.h"
#include "pdm/window/editor.h"
#include "res/dbms/rev/progress.h"
#include "ui/messages_window.h"

bool RevMergeModel(Window owner, ModelRecord& target, ModelRecord& read) {
  PdmIndexKeyFlagsAll(read);
  MsgWndAppendText(owner, "");
  MsgWndAppendString(owner, str::kRevDefaultGraphics);
  // From here on the target itself changes, and stopping halfway would leave it with part of the
  // objects.
  RevProgressRefuseCancel();
  if (!MergeModel(owner, target, read, PlaceAll::kYes, MergedSource::kEmptied)) return false;
  const bool referenced = PdmRefAskDefaultRefs(owner, target);
  if (referenced) PdmArrangeSymbols(target);
  // The merge has fitted the symbols; they are fitted again only if what they show has changed.
  if (PdmRefMandatoryAll(target) || referenced) {
    // PdmRefMandatoryAll stands first in the condition so that it runs even when references were
    // added.
    PdmRefreshWindows(target);
  } else {
    PdmRefreshWindowsFitted(target);
  }
  MsgWndAppendText(owner, "");
  MsgWndAppendString(owner, str::kRevSucceeded);
  return true;
}
