// What is done to a physical model as a whole: making, opening and closing it, and choosing its
// DBMS.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/types.h"

struct GedData;
struct ModelRecord;
struct PdmEditor;

// Asks the user for the path of a definition file. An empty one stands for the usual dialog.
using DbmsChooser = std::function<std::optional<std::string>(Window owner)>;

// In a new window, which goes again when the user chooses no DBMS.
PdmEditor* PdmNewModel(const DbmsChooser& choose = {});
// In a new window, which stays with what could be read. Without a path, asks for one.
PdmEditor* PdmOpenModelFile(std::string_view path = {});
// In this window when it is empty, else in a new one.
void PdmOpenFrom(PdmEditor& editor, std::string_view path = {});

// Offers to save a changed model. False when the user cancels or it could not be saved.
[[nodiscard]] bool PdmAskSave(PdmEditor& editor);
// The same for a model of any kind in its window, which `save` saves. A sub-model stays with its
// root, which asks when it closes.
[[nodiscard]] bool ModelAskSave(GedData& editor, ModelRecord& model,
                                const std::function<bool()>& save);
void PdmDeleteModelFile(Window owner);

// Loads the definition that the model names, or else asks until one loads. False when cancelled.
[[nodiscard]] bool PdmAskDbms(Window owner, ModelRecord& model, const DbmsChooser& choose = {});
// Asks for another DBMS and carries the model over. False when it keeps the one it has.
bool PdmChangeDbms(Window owner, ModelRecord& model);

// Spreads the project, the path, the DBMS name and the options to the root and its sub-models.
void PdmCopyModelPropsAll(ModelRecord& model);
// The fonts, sizes and colours of the symbols.
void PdmFontsDialog(PdmEditor& editor);
