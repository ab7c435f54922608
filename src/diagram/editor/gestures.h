// The mouse gestures of a diagram window. A press chooses the gesture and starts the view's
// tracker; the release applies what was tracked.
#pragma once

#include "diagram/editor/editor.h"

struct TextSymbol;

// Drops a gesture that is under way, applying nothing.
void GedCancelGesture(GedData& editor);

// Selecting, moving, resizing and reshaping (pointer_gestures.cpp).
void GedPointerPress(GedData& editor, const ViewMouseEvent& event);
void GedGroupPointerPress(GedData& editor, const ViewMouseEvent& event);
void GedDiagramToolPress(GedData& editor, const ViewMouseEvent& event);
// Applies one of those gestures, whose tracker has ended after a move.
void GedApplyDrag(GedData& editor, GedGesture gesture, const ViewMouseEvent& event);

// Drawing new symbols (drawing_gestures.cpp). False when the tool draws nothing.
bool GedDrawingPress(GedData& editor, const ViewMouseEvent& event);
void GedAddShape(GedData& editor);
void GedAddText(GedData& editor);
void GedAddModelSymbol(GedData& editor);
// These two end the gesture themselves. A link that is not on a symbol yet goes on.
void GedFinishPoints(GedData& editor);
void GedFinishLink(GedData& editor);

// What they share.
GobjHit GedHitTest(GedData& editor, GeoPoint point, WithHandles handles);
TrackOptions GedResizeOptions(const GedData& editor, const ViewMouseEvent& event);
TrackConstraint GedConstraintOf(Routing routing);
TrackKind GedOutlineOf(SymClassId id);
void GedShowSymbolInfo(const SymObject* symbol);
// Turns the selected members into one selected set, unless there is such a set already.
void GedGatherSelection(GedData& editor);

// Fits a symbol whose text or font has changed, when the option says so, and redraws it.
void GedRefitText(GedData& editor, TextSymbol& symbol);
void GedEditText(GedData& editor, TextSymbol& symbol);
// That of a text which is written or pasted into a diagram.
inline constexpr DcTextFlags kNewTextFormat = DcTextFlags::FromBits(0x211);
