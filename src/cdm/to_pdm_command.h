// Dictionary > Generate Physical Model in the window of a conceptual model.
#pragma once

struct CdmEditor;

// Into the window of the last generation, whose model is first written to a file so that a
// regeneration can keep what the user changed; otherwise into a new window. False when cancelled
// or failed, which leaves that window as it was.
bool CdmGeneratePdm(CdmEditor& editor);
