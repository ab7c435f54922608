// Dictionary > Generate Physical Model in the window of a conceptual model.
#pragma once

struct CdmEditor;

// Into the window of the last generation, whose model is first written to a file so that a
// regeneration can keep what the user changed; otherwise into a new window. False when cancelled
// or failed, which leaves that window as it was. When the model has sub-models the user chooses
// the whole model or, in the window of a sub-model, that sub-model's own objects.
bool CdmGeneratePdm(CdmEditor& shown);

// Writes the model of the last generation's window, when it is still open, beside the conceptual
// file, where the next generation finds what the user changed in it. A model saved in a file of
// another name keeps that file and its modified marks; only a copy is written.
void CdmToPdmSaveTarget(CdmEditor& editor);
