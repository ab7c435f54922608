// Tests of dialogs that work on a model, which need no window of that model.
#pragma once

#include "support/driver.h"
#include "support/grid_driver.h"
#include "support/model_builder.h"

class ModelDialogTest : public AppTest {
 protected:
  // `run` is given the owner, and what it returns goes to `accepted`. The model starts unmarked.
  WindowDriver Open(std::function<bool(Window owner)> run) {
    if (!app.IsRunning()) app.Start();
    ModelSetModified(m.model, false);
    app.Run([this, run] { accepted = run(app.Frame().window()); });
    return app.Dialog();
  }

  ModelBuilder m;
  bool accepted = false;
};
