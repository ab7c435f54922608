// Tests of controls that need a dialog of their own, from tests/resources.
#pragma once

#include "support/driver.h"
#include "tests/res/sample_dialogs.h"
#include "ui/dialog.h"

extern "C" const char kelva_sample_bundle[];

class SampleDialogTest : public AppTest {
 protected:
  SampleDialogTest() { ResAddBundle(kelva_sample_bundle); }

  // The procedure has to live until the program has stopped.
  WindowDriver RunModal(DialogId dialog, DlgProc& proc) {
    if (!app.IsRunning()) app.Start();
    app.Run([this, dialog, &proc] { DlgRunModal(app.Frame().window(), dialog, proc); });
    return app.Dialog();
  }
};
