// The combo boxes that several report dialogs have.
#pragma once

#include "report/dialogs/dialogs.h"
#include "report/options.h"

// The current format is selected, or else the first.
void RptDlgFillFormats(Window combo, RptFormats formats);
RptOutputMode RptDlgGetFormat(Window combo);

void RptDlgFillFonts(Window faces, Window sizes, const FontSpec& font);
FontSpec RptDlgGetFont(Window faces, Window sizes);
