// The model window: a diagram editor that owns a physical model and its diagram.
// The query window derives from it, and shows a sub-model.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "diagram/editor/editor.h"
#include "model/model.h"

struct ToolSpec;

inline constexpr char kPdmEditorClass[] = "OrvMpdEdt";

// The property tools.
namespace tool {
inline constexpr int kDefinition = 16;
inline constexpr int kColumns = 17;
inline constexpr int kDescription = 18;
}  // namespace tool

struct PdmEditor : GedData {
  // Both exist from PdmEditorInit until the window is destroyed. Those of a sub-model that its root
  // keeps outlive the window.
  std::shared_ptr<ModelRecord> model;
  std::shared_ptr<GobjContainer> own_diagram;

  // A derived window has its own: GedInitWindow, PdmToolsCreate and PdmEditorInit.
  void OnCreate() override;
  void OnDestroy() override;
  bool OnClose() override;
  void OnMdiActivate(bool active) override;

  bool OnCommand(const Command& command) override;
  bool HandlesCommand(int command) const override;
  void UpdateMenu(Menu menu) override;
  bool OnContextMenu(Menu popup, SymObject* symbol) override;
  void OnPropertyTool(SymObject* symbol) override;
  void OnSymbolDoubleClick(SymObject* symbol) override;

  std::unique_ptr<SymObject> CreateSymbol(GeoPoint at, SymClassId id) override;
  bool MayLink(const SymObject& symbol, SymClassId link_class) override;
  bool MayLinkEnds(const SymObject& start, const SymObject& end, SymClassId link_class) override;
  std::unique_ptr<LinkObject> CreateLink(SymObject& start, SymObject& end,
                                         std::vector<GeoPoint> points, SymClassId id) override;
  bool OnRelink(LinkObject& link, LinkEnd end, SymObject& symbol, GeoPoint point) override;

  // What is selected, found once while the menus are set, as their items ask it one after another.
  struct MenuSelection {
    bool any = false;
    const SymObject* single = nullptr;  // null for none or several
  };
  std::optional<MenuSelection> menu_selection;
};

// Whether a symbol is selected, and the only one that is, of the window's own diagram.
bool PdmAnySelected(const PdmEditor& editor);
const SymObject* PdmSingleSelected(const PdmEditor& editor);

// Once, at start-up.
void PdmRegisterClasses();

// With an empty model that has no DBMS yet.
PdmEditor& PdmCreateEditorWindow();
PdmEditor* PdmWindowData(Window window);
// The window that shows this very model.
inline PdmEditor* PdmEditorOf(const ModelRecord& model) { return PdmWindowData(model.window); }

// The first six are the general ones, which draw nothing.
std::span<const ToolSpec> PdmTools();
void PdmToolsCreate(PdmEditor& editor, std::span<const ToolSpec> tools, int per_row);
// Gives the window an empty model and diagram.
void PdmEditorInit(PdmEditor& editor);
// Makes the new window's model a sub-model of the other's.
void SubModelLinkWindow(PdmEditor& editor, PdmEditor& other);

// Destroys the window's model and symbols, and shows `model` in the emptied diagram.
void ModelAttachToWindow(PdmEditor& editor, std::unique_ptr<ModelRecord> model);
// Empties the diagram and the model, which stays unmodified. A sub-model only loses its members.
void ModelClearContents(PdmEditor& editor);
// After changes all over a model: renews the labels of its references, fits its symbols where the
// windows ask for that, and repaints.
void PdmRefreshWindows(const ModelRecord& model);
// The same where the symbols of the model's own diagram are fitted already, as a merge leaves them:
// only those of its other diagrams are fitted.
void PdmRefreshWindowsFitted(const ModelRecord& model);
