// Copy and paste of model objects. The clipboard gets a scrambled model file of the selected
// symbols, their objects and what those need, and the picture of the selection beside it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/types.h"

struct GedData;
struct ModelRecord;

inline constexpr char kObjClipFormat[] = "PDM Objects";
inline constexpr char kObjClipFormatAlt[] = "Objets MPD";

// ---- The commands of a window whose diagram has a model ----

enum class ObjClipAction { kCopy, kCut };

// Nothing is cut unless it was copied.
bool ObjClipCopy(GedData& editor, ObjClipAction action);
// Whether objects are on the clipboard. False while Shift and Ctrl ask for their picture.
bool ObjClipCanPaste();
// Pastes the objects, or else whatever the diagram editor can paste.
bool ObjClipPaste(GedData& editor);

// ---- The data ----

// Of the model's diagram. Nothing when no symbol is selected, or just one picture.
std::optional<std::string> ObjClipPackSelection(ModelRecord& model);
// Whether the data is what this program packed itself, and so is not checked again.
enum class PackedHere { kNo, kYes };

// Makes new objects with codes of their own, and puts their symbols beside the drawing.
[[nodiscard]] bool ObjClipUnpack(Window owner, ModelRecord& model, std::string data,
                                 PackedHere packed_here = PackedHere::kNo);
