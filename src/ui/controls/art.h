// The names of the art of the tool boxes. Each tool's tip is in "res/ui/tool_box.h".
#pragma once

namespace art {
inline constexpr char kToolPointer[] = "tool_pointer";
inline constexpr char kToolDiagram[] = "tool_diagram";
inline constexpr char kToolEraser[] = "tool_eraser";
inline constexpr char kToolZoomArea[] = "tool_zoom_area";
inline constexpr char kToolZoomIn[] = "tool_zoom_in";
inline constexpr char kToolZoomOut[] = "tool_zoom_out";
inline constexpr char kToolTable[] = "tool_table";
inline constexpr char kToolReference[] = "tool_reference";
inline constexpr char kToolDefinition[] = "tool_definition";
inline constexpr char kToolColumns[] = "tool_columns";
inline constexpr char kToolDescription[] = "tool_description";
inline constexpr char kToolText[] = "tool_text";
inline constexpr char kToolLine[] = "tool_line";
inline constexpr char kToolRectangle[] = "tool_rectangle";
inline constexpr char kToolEllipse[] = "tool_ellipse";
inline constexpr char kToolOval[] = "tool_oval";
inline constexpr char kToolPolyline[] = "tool_polyline";
inline constexpr char kToolPolygon[] = "tool_polygon";
}  // namespace art

// The pointer, the text tool and the tools that draw use the standard cursors.
namespace cursor {
inline constexpr char kGroupPointer[] = "cursor_group_pointer";
inline constexpr char kDiagram[] = "cursor_diagram";
inline constexpr char kEraser[] = "cursor_eraser";
inline constexpr char kZoomArea[] = "cursor_zoom_area";
inline constexpr char kZoomIn[] = "cursor_zoom_in";
inline constexpr char kZoomOut[] = "cursor_zoom_out";
inline constexpr char kTable[] = "cursor_table";
inline constexpr char kDefinition[] = "cursor_definition";
inline constexpr char kColumns[] = "cursor_columns";
inline constexpr char kDescription[] = "cursor_description";
}  // namespace cursor
