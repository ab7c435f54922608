/*
 * Gives the main report dialogs their handling of report types. Choosing a type loads its settings
 * and has the derived dialog show them through Refresh, while saving first collects the controls
 * through Store. The name typed in the combo box then decides between deleting, adding and saving.
 */
#include "report/dialogs/common_dialog.h"

#include "foundation/switches.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "report/dialogs/dialogs.h"
#include "report/report_types.h"
#include "res/report/dialogs.h"
#include "ui/message_box.h"

void RptDlgCommon::OnInit() {
  DlgSetLimit(window, kTypes, kMaxReportTypeName);
  DlgShowItem(window, kTypes, CfgFullDialogs());
  FillTypes();
  Refresh();
}

void RptDlgCommon::OnSelected(int control) {
  const std::string type = ItemsText(Item(kTypes), ItemsCurrent(Item(kTypes)));
  // An empty text means that no entry is selected, so there is nothing to load.
  if (control != kTypes || type.empty()) return;
  RptIniLoadType(type);
  Refresh();
}

void RptDlgCommon::OnClicked(int control) {
  if (control == kSaveType) SaveType();
  if (control == kGraphicsOptions) RptGraphicsDialog(window);
  if (control == kSetup) RptParamsDialog(window, RptFormats::kAll);
  if (control == kOptions) RptOptionsDialog(window);
}

void RptDlgCommon::FillTypes() {
  const Window combo = Item(kTypes);
  ItemsClear(combo);
  for (const std::string& type : RptIniTypes()) {
    const int index = ItemsAdd(combo, type);
    if (StrIEqual(type, RptIniCurrentType())) ItemsSetCurrent(combo, index);
  }
}

// The name in the combo box says what is meant: none deletes the current type.
void RptDlgCommon::SaveType() {
  // Must come first, since the save calls below take no settings as arguments and rely on what
  // Store has put there.
  Store();
  const std::string name =
      StrTruncate(StrNormalizeBlanks(DlgGetText(window, kTypes)), kMaxReportTypeName);
  if (name.empty()) {
    OfferToDeleteType();
  } else if (!StrIEqual(name, RptIniCurrentType())) {
    OfferToAddType(name);
  } else {
    RptIniSaveCurrentType();
  }
  // Rebuilds the list after every outcome, which also reselects the current type if the user
  // declined.
  FillTypes();
}

void RptDlgCommon::OfferToDeleteType() {
  TextVarSet("RPTTYPE", RptIniCurrentType());
  if (RptIniCurrentType().empty() || !MsgAskYes(window, str::kRptAskDeleteType)) return;
  RptIniDeleteCurrentType();
  // With the type gone, the defaults are loaded and saved, and Refresh then replaces the old
  // values in the controls.
  RptIniLoadDefaultType();
  RptIniSaveCurrentType();
  Refresh();
}

void RptDlgCommon::OfferToAddType(const std::string& name) {
  TextVarSet("RPTTYPE", name);
  const BoxAnswer answer = MsgConfirm(window, str::kRptAskAddType, BoxButtons::kYesNoCancel);
  // Yes keeps the current type beside the new one. No deletes it first, which amounts to renaming
  // it. Any other answer leaves both undone.
  if (answer == BoxAnswer::kNo) RptIniDeleteCurrentType();
  if (answer == BoxAnswer::kYes || answer == BoxAnswer::kNo) RptIniSaveType(name);
}
