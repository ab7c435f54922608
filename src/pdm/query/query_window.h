// The query window: a diagram of a view's tables above the pages of its query. It works on copies,
// and the windows of the model and of its sub-models are disabled while it is open.
#pragma once

struct DictView;

inline constexpr char kQryWindowClass[] = "OrvQryEdt";

// The view's model must be in a window.
void PdmViewOpenQuery(DictView& view);
