// The chosen printer, its paper, and the part of that paper that diagrams are printed on.
// There always is a printer: without any other it is the one that writes PDF files.
#pragma once

#include <string>

#include "platform/printer.h"

// Takes the printer of the settings or, when that is gone, the system's default one. Until then
// it is the PDF printer with upright A4 paper.
void PrnInit();

const PrinterSetup& PrnGetChoice();
// False, and nothing changes, when there is no such printer. Views follow at ViewUpdatePages.
bool PrnSetChoice(const PrinterSetup& setup);
void PrnSaveChoice();

const PrinterMetrics& PrnGetMetrics();
bool PrnIsLandscape();
int PrnMmToDots(int millimetres);
// The printable page, in dots. A frame has room around it.
Rect PrnRectToDevice();
inline constexpr int kPrnFrameDistanceMm = 5;

// The printer's name, and the file that it is to write.
std::string PrnDeviceText(const PrinterSetup& setup = PrnGetChoice());
std::string PrnOrientationText();

// The page grids of all diagrams follow the paper that is chosen in these two.
void PrnChooseDialog(Window owner);
// True when it was accepted.
bool PrnDriverSetup(Window owner);
