// The colours and shapes that the program's own controls share. All derive from the desktop's
// colours, so that these controls match the standard ones beside them.
#pragma once

#include "foundation/draw/dc.h"

// The background of dialogs and bars.
Color Look3dFaceColor();
// The face with `percent` of the text colour mixed in.
Color Look3dShade(int percent);
Color Look3dEdgeColor();

// A rule along the top row of the rectangle, or down its left column.
void Look3dHLine(const DcState& dc, const Rect& rect);
void Look3dVLine(const DcState& dc, const Rect& rect);
// A filled box with softened corners.
void Look3dRect(DcState& dc, const Rect& rect, Color fill, Color edge);

enum class BtnFace { kNone, kRaised, kHot, kPressed, kChecked };

void BtnFaceDraw(DcState& dc, const Rect& rect, BtnFace face);
