/*
 * Runs a palette in which one tool is current and the one before it is remembered. Presses, double
 * clicks and outside calls change the pair through MakeCurrent, and the owner then gets an event
 * that describes the current tool. The buttons are made in the order of the tools, so one index
 * serves both lists. The list needs at least one tool, as there is always a current one.
 */
#include "ui/controls/tool_box.h"

#include <algorithm>

#include "foundation/list.h"
#include "foundation/text_vars.h"
#include "platform/loop.h"
#include "ui/controls/look.h"
#include "ui/controls/picture_button.h"
#include "ui/window.h"

namespace {

constexpr Size kButtonSize{30, 30};
constexpr int kMargin = 2;

Size ClientSize(const ToolBoxSpec& spec) {
  // Rounds up, so that a last row with fewer tools counts: 7 tools at 2 per row make (7 + 1) / 2 =
  // 4 rows, and a client of 64 by 124.
  const int rows = (static_cast<int>(spec.tools.size()) + spec.per_row - 1) / spec.per_row;
  return {spec.per_row * kButtonSize.width + 2 * kMargin, rows * kButtonSize.height + 2 * kMargin};
}

// A button's id is its tool's number.
class ToolBox : public WindowProc {
 public:
  // A default tool that is not in the list gives way to the first one. Until another is picked, a
  // swap stays on the same tool.
  ToolBox(const ToolBoxSpec& spec, Window owner)
      : tools_(spec.tools.begin(), spec.tools.end()),
        per_row_(spec.per_row),
        default_tool_(spec.default_tool),
        owner_(owner),
        current_(std::max(IndexOf(default_tool_), 0)),
        previous_(current_) {}

  int default_tool() const { return default_tool_; }
  int CurrentTool() const { return tools_[current_].tool; }

  Window ButtonOf(int tool) const {
    const int index = IndexOf(tool);
    return index == kNoIndex ? Window{} : buttons_[index];
  }

  bool Select(int tool) {
    const int index = IndexOf(tool);
    if (index == kNoIndex) return false;
    // Choosing the current tool again leaves `previous_` alone, so a later swap still goes back to
    // the one before. The owner is told all the same.
    if (index != current_) MakeCurrent(index);
    TellOwner(&WndHandlers::OnToolPicked, Event());
    return true;
  }

  void Swap() {
    MakeCurrent(previous_);
    WndToolEvent event = Event();
    event.swapped = true;
    TellOwner(&WndHandlers::OnToolPicked, event);
  }

  void OnCreate() override {
    for (const ToolSpec& tool : tools_) AddButton(tool);
    BtnBmpPress(buttons_[current_]);
  }

  bool OnClose() override {
    // Closing only hides the palette, so its buttons and current tool are kept for the next
    // ToolBoxShow.
    WinShow(window, false);
    return false;
  }

  bool OnCommand(const Command& command) override {
    if (command.code == Notify::kPressed) {
      MakeCurrent(IndexOf(command.id));
      TellOwner(&WndHandlers::OnToolPicked, Event());
    } else if (command.code == Notify::kDoubleClicked) {
      // The first press of the double click has already made this tool current. The owner hears of
      // it, and then the swap returns to the tool in use before.
      TellOwner(&WndHandlers::OnToolDoubleClicked, Event());
      Swap();
    }
    return true;
  }

  Color Background() const override { return Look3dFaceColor(); }

 private:
  int IndexOf(int tool) const {
    const auto found = std::ranges::find(tools_, tool, &ToolSpec::tool);
    return found == tools_.end() ? kNoIndex : static_cast<int>(found - tools_.begin());
  }

  void AddButton(const ToolSpec& tool) {
    const int index = ListCount(buttons_);
    const Point corner{kMargin + index % per_row_ * kButtonSize.width,
                       kMargin + index / per_row_ * kButtonSize.height};
    const BtnSpec spec{.art = tool.art,
                       .id = tool.tool,
                       .kind = BtnKind::kPicture,
                       .flat = true,
                       .tip = tool.tip == StringId{} ? "" : StrLoadRes(tool.tip)};
    buttons_.push_back(BtnBmpCreate(window, spec, Rect::At(corner, kButtonSize)));
  }

  void MakeCurrent(int index) {
    // Release comes first, so that the button stays down when both indices are the same.
    BtnBmpRelease(buttons_[current_]);
    BtnBmpPress(buttons_[index]);
    previous_ = std::exchange(current_, index);
  }

  WndToolEvent Event() const {
    const ToolSpec& tool = tools_[current_];
    return {.tool = tool.tool,
            .locked = (tool.tool & kToolLocked) != 0,
            .data = tool.data,
            .cursor = tool.cursor,
            .tool_box = window,
            .shift = KeyIsDown(Key::kShift),
            .ctrl = KeyIsDown(Key::kCtrl)};
  }

  void TellOwner(void (WndHandlers::*slot)(const WndToolEvent&), const WndToolEvent& event) const {
    if (auto* handlers = WinProcAs<WndHandlers>(owner_)) (handlers->*slot)(event);
  }

  // The constructor looks up `current_` in `tools_` and copies it to `previous_`, so these must
  // stay declared in this order.
  std::vector<ToolSpec> tools_;
  std::vector<Window> buttons_;
  int per_row_;
  int default_tool_;
  Window owner_;
  int current_;
  int previous_;
};

}  // namespace

Window ToolBoxCreate(const ToolBoxSpec& spec, Window parent) {
  return WinCreate({.kind = WinKind::kPalette,
                    .parent = parent,
                    .class_name = kToolBoxClass,
                    .text = spec.title,
                    .rect = Rect::At(spec.position, ClientSize(spec))},
                   std::make_shared<ToolBox>(spec, spec.owner ? spec.owner : parent));
}

void ToolBoxShow(Window tool_box, bool show) { WinShow(tool_box, show); }

bool ToolBoxSelectTool(Window tool_box, int tool) {
  auto* box = WinProcAs<ToolBox>(tool_box);
  return box && box->Select(tool);
}

void ToolBoxReselectTool(Window tool_box) {
  // Goes through Select, so the owner is told even if the default is already current.
  if (auto* box = WinProcAs<ToolBox>(tool_box)) box->Select(box->default_tool());
}

void ToolBoxSwapTool(Window tool_box) {
  if (auto* box = WinProcAs<ToolBox>(tool_box)) box->Swap();
}

int ToolBoxGetTool(Window tool_box) {
  const auto* box = WinProcAs<ToolBox>(tool_box);
  return box ? box->CurrentTool() : -1;
}

bool ToolBoxIsToolLocked(Window tool_box) {
  const auto* box = WinProcAs<ToolBox>(tool_box);
  return box && (box->CurrentTool() & kToolLocked) != 0;
}

Window ToolBoxFindButton(Window tool_box, int tool) {
  const auto* box = WinProcAs<ToolBox>(tool_box);
  return box ? box->ButtonOf(tool) : Window{};
}
