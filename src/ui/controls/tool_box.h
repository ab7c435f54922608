// The palette of drawing tools that floats over a diagram. Exactly one tool is current.
// Its owner hears of it through WndHandlers::OnToolPicked and OnToolDoubleClicked.
#pragma once

#include <span>
#include <string>

#include "platform/ids.h"
#include "platform/types.h"

inline constexpr char kToolBoxClass[] = "OrvToolBox";

// The bit of a tool's number by which it stays current after it has been used.
inline constexpr int kToolLocked = 0x8000;

struct ToolSpec {
  int tool = 0;
  int data = 0;  // passed on to the owner
  const char* art = "";
  const char* cursor = "";
  StringId tip{};
};

struct ToolBoxSpec {
  std::string title;
  Point position;
  std::span<const ToolSpec> tools;
  int per_row = 1;
  int default_tool = 0;
  Window owner;  // the parent when null
};

Window ToolBoxCreate(const ToolBoxSpec& spec, Window parent);
// Closing the tool box too only hides it.
void ToolBoxShow(Window tool_box, bool show);

// Tells the owner even when the tool is current already. False when there is no such tool.
bool ToolBoxSelectTool(Window tool_box, int tool);
// Selects the default tool.
void ToolBoxReselectTool(Window tool_box);
// Goes back to the tool that was current before.
void ToolBoxSwapTool(Window tool_box);
// -1 without a tool box.
int ToolBoxGetTool(Window tool_box);
bool ToolBoxIsToolLocked(Window tool_box);
// The button of a tool, or null.
Window ToolBoxFindButton(Window tool_box, int tool);
