// The window of a conceptual model: a diagram editor that owns the model and its diagram, shows,
// lays out, checks, saves and deletes it. Its objects are made by files, conversions and imports.
#pragma once

#include <memory>
#include <string_view>

#include "diagram/editor/editor.h"
#include "model/model.h"

inline constexpr char kCdmEditorClass[] = "OrvMcdEdt";

struct CdmEditor : GedData {
  // Both exist from OnCreate until the window is destroyed.
  std::shared_ptr<ModelRecord> model;
  std::shared_ptr<GobjContainer> own_diagram;
  Window pdm_target;  // the physical model window of the last generation

  void OnCreate() override;
  void OnDestroy() override;
  bool OnClose() override;
  void OnMdiActivate(bool active) override;

  bool OnCommand(const Command& command) override;
  bool HandlesCommand(int command) const override;
  void UpdateMenu(Menu menu) override;
  bool OnContextMenu(Menu popup, SymObject* symbol) override;
};

// File > Import, which the layer of the import fills at start-up.
inline bool (*g_cdm_import_command)(CdmEditor& editor) = nullptr;

// Once, at start-up: the classes of objects and symbols, and the recent files.
void CdmRegisterClasses();

// With an empty model.
CdmEditor& CdmCreateEditorWindow();
CdmEditor* CdmWindowData(Window window);
// Brings the window of a sub-model to the top, made when there is none. It shares the model and
// diagram that the root keeps, and leaves them when it closes.
CdmEditor& CdmSubModelOpenWindow(ModelRecord& sub_model);
inline CdmEditor* CdmEditorOf(const ModelRecord& model) { return CdmWindowData(model.window); }

// ---- The commands that also come from the frame and from the physical model's window ----

void CdmNewModelCommand();
// Without a path, the user chooses one. A file that cannot be read leaves no window; false then.
bool CdmFileOpenCommand(std::string_view path = {});

// Asks whether to save a changed model. False keeps the window: the user cancelled, or the save
// did not succeed.
bool CdmAskSaveOnClose(CdmEditor& editor);
