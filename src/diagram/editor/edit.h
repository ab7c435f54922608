// Deleting and copying the selected symbols of a diagram window, and bringing pictures and texts
// in and out through files and the clipboard.
#pragma once

#include "ui/clipboard.h"

struct GedData;
struct SymObject;

// The setting "ConfirmDelete".
bool GedGetConfirmDelete();
void GedSetConfirmDelete(bool confirm);

// These two ask first when model objects would go too, and can be undone. False when declined.
bool GedDeleteSelection(GedData& editor);
bool GedDeleteSymbol(GedData& editor, SymObject& symbol);

// The copies become the selection.
void GedDuplicateSelection(GedData& editor);
void GedCreateSynonyms(GedData& editor);

bool GedImportImage(GedData& editor);
bool GedExportImage(GedData& editor);

// Copies a picture of the selection. False when there is none.
bool GedCopyToClipboard(GedData& editor, ClipCopy mode = ClipCopy::kReplace);
// Makes a picture or a text in the middle of the window.
bool GedPasteFromClipboard(GedData& editor);
