// The commands of the Arrange menu.
#include "diagram/arrange.h"
#include "diagram/editor/command_table.h"
#include "diagram/order.h"
#include "res/diagram/editor.h"
#include "res/ui/tool_bar.h"

namespace {

using Operation = std::function<void(DrawContext*, GobjGroup&)>;

// The undo step has to begin before the operation runs, while the selected members are still as
// they were. Kind and operation are captured by value, because the command outlives this call.
GedCommand Undoable(int id, UndoKind kind, Operation operation) {
  return {id, [kind, operation](const GedTarget& t) {
            GedUndoBeginSelected(t.diagram, kind);
            operation(t.context, t.diagram);
          }};
}

// Drops the undo history instead of adding to it. It serves operations that a step begun from the
// selection does not cover, such as a new drawing order, grouping, or showing members picked by
// the hidden filter.
GedCommand Final(int id, Operation operation) {
  return {id, [operation](const GedTarget& t) {
            GedUndoClear(t.diagram);
            operation(t.context, t.diagram);
          }};
}

// With another tool chosen the command does nothing at all. Wrapped around Final, it therefore
// leaves the undo history alone too.
GedCommand WithPointerOnly(GedCommand command) {
  // The capture copies the old action before the assignment replaces it, so the wrapper calls that
  // action and not itself.
  command.run = [run = command.run](const GedTarget& t) {
    if (t.editor.tool == tool::kPointer) run(t);
  };
  return command;
}

// Fixes action and filter now and takes context and diagram when the command runs. A filter other
// than the selected members belongs with Final, as Undoable records the selection.
Operation Each(GobjAction action, GobjFilter filter = GobjFilter::kSelected) {
  return [=](DrawContext* context, GobjGroup& diagram) {
    GobjGroupForEach(diagram, context, filter, action);
  };
}

// Every alignment is recorded as a reshape, since some change the size and not just the place:
// kWidth and kHeight share this path with kLeft.
GedCommand Align(int id, Alignment alignment) {
  return Undoable(id, UndoKind::kReshape, [alignment](DrawContext* context, GobjGroup& diagram) {
    GobjAlignSelection(context, diagram, alignment);
  });
}

// With kAll both ends of a selected link return to their anchors, even those that have not
// strayed.
void ArrangeAttachPoints(DrawContext* context, GobjGroup& diagram) {
  GobjGroupForEachLink(context, diagram, SelectedOnly::kYes, LinkEnds::kAll);
}

}  // namespace

// Ids must not repeat here or in the other tables, which are merged into one map by id. No entry
// sets a check mark or an enabled test, so these items are never greyed by their own entry.
std::vector<GedCommand> GedArrangeCommands() {
  return {
      Undoable(cmd::kAdjustToText, UndoKind::kResize, Each(GobjAction::kAutoSize)),
      Undoable(cmd::kNormalSize, UndoKind::kResize, Each(GobjAction::kNaturalSize)),
      Align(cmd::kAlignLeft, Alignment::kLeft),
      Align(cmd::kAlignRight, Alignment::kRight),
      Align(cmd::kCenterHorizontally, Alignment::kCenterX),
      Align(cmd::kSameWidth, Alignment::kWidth),
      Align(cmd::kAlignTop, Alignment::kTop),
      Align(cmd::kAlignBottom, Alignment::kBottom),
      Align(cmd::kCenterVertically, Alignment::kCenterY),
      Align(cmd::kSameHeight, Alignment::kHeight),
      Undoable(cmd::kMakeHorizontal, UndoKind::kReshape, GobjMakeHorizontal),
      Undoable(cmd::kMakeVertical, UndoKind::kReshape, GobjMakeVertical),
      Undoable(cmd::kArrangeSymbols, UndoKind::kMove, GobjArrangeSymbols),
      Undoable(cmd::kArrangeConnectors, UndoKind::kReshape, GobjArrangeConnectors),
      Undoable(cmd::kArrangeAttachPoints, UndoKind::kReshape, ArrangeAttachPoints),
      Undoable(cmd::kFlipHorizontal, UndoKind::kReshape, Each(GobjAction::kFlipHorizontal)),
      Undoable(cmd::kFlipVertical, UndoKind::kReshape, Each(GobjAction::kFlipVertical)),
      Final(cmd::kBringToFront, GobjBringToFront),
      Final(cmd::kSendToBack, GobjSendToBack),
      Final(cmd::kBringForward, GobjBringForward),
      Final(cmd::kSendBackward, GobjSendBackward),
      WithPointerOnly(Final(cmd::kGroup, GobjGroupSelection)),
      WithPointerOnly(Final(cmd::kUngroup, GobjUngroupSelection)),
      Undoable(cmd::kProtectSymbols, UndoKind::kState, Each(GobjAction::kExclude)),
      Final(cmd::kUnprotectSymbols, Each(GobjAction::kInclude, GobjFilter::kExcluded)),
      Undoable(cmd::kHideSymbols, UndoKind::kHide, Each(GobjAction::kHide)),
      Final(cmd::kShowHiddenSymbols, Each(GobjAction::kShow, GobjFilter::kHidden)),
  };
}
