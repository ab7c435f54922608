/*
 * Runs the editor's commands and sets their menu items from the same entries, so an item and its
 * command cannot disagree on when it is enabled. The tables are merged by id on first use. Running
 * a command or updating a menu builds a GedTarget for that one call, which finds the selection
 * when first asked and then remembers it.
 */
#include "diagram/editor/commands.h"

#include <map>

#include "diagram/editor/command_table.h"
#include "diagram/shapes.h"
#include "ui/menus.h"

namespace {

const std::map<int, GedCommand>& Commands() {
  static const std::map<int, GedCommand> commands = [] {
    std::map<int, GedCommand> all;
    for (auto table : {GedEditCommands, GedArrangeCommands, GedFormatCommands, GedViewCommands}) {
      // emplace keeps the first entry of an id and ignores later ones.
      for (const GedCommand& command : table()) all.emplace(command.id, command);
    }
    return all;
  }();
  return commands;
}

}  // namespace

// The editor must have its view and diagram by now; callers here test the diagram first.
GedTarget::GedTarget(GedData& editor)
    : editor(editor),
      view(*editor.view),
      context(&GedContext(editor)),
      diagram(GedDiagram(editor)) {}

// One walk finds both, as the menu asks for each.
void GedTarget::GatherSelected() const {
  // Both lists are made before the early return, because the getters dereference them even when
  // nothing is selected.
  selected_.emplace();
  selected_texts_.emplace();
  // True only for a known "none": an optional not yet filled does not equal false, and the walk
  // goes ahead.
  if (any_selected_ == false) return;
  for (SymObject* member : diagram.members) {
    if (!member->Selected()) continue;
    selected_->push_back(member);
    // Every text symbol is of the text kind, which spares asking the others what they are.
    if (!member->kind.Has(SymKind::kText)) continue;
    if (const auto* text = SymAs<TextSymbol>(member)) selected_texts_->push_back(text);
  }
}

const std::vector<SymObject*>& GedTarget::Selected() const {
  if (!selected_) GatherSelected();
  return *selected_;
}

bool GedTarget::AnySelected() const {
  // A gathered list answers at once; otherwise the cheaper question is asked and its answer kept,
  // which can later spare the walk.
  if (selected_) return !selected_->empty();
  if (!any_selected_) any_selected_ = GobjGroupAnySelected(diagram);
  return *any_selected_;
}

const std::vector<const TextSymbol*>& GedTarget::SelectedTexts() const {
  if (!selected_texts_) GatherSelected();
  return *selected_texts_;
}

void GedTarget::ForEach(GobjAction action, GobjFilter filter) const {
  GobjGroupForEach(diagram, context, filter, action);
}

GedCommand GedSwitch(int id, GedCommand::Test is_on,
                     std::function<void(const GedTarget&, bool on)> set) {
  // The same test sets the check mark and decides the new value: while it is on, running the
  // command passes false.
  return {id, [is_on, set](const GedTarget& target) { set(target, !is_on(target)); }, is_on};
}

bool GedHandlesCommand(int command) { return Commands().contains(command); }

bool GedOnCommand(GedData& editor, int command) {
  if (!editor.diagram || !GedHandlesCommand(command)) return false;
  const GedCommand& entry = Commands().at(command);
  const GedTarget target(editor);
  // Tested again on running, as a command need not come from a freshly updated menu. A disabled
  // one still counts as handled.
  if (!entry.enabled || entry.enabled(target)) entry.run(target);
  return true;
}

void GedSetMenuState(GedData& editor, Menu menu) {
  if (!editor.diagram) return;
  const GedTarget target(editor);
  MenuUpdateItems(menu, [&target](int id) -> MenuItemState {
    const auto found = Commands().find(id);
    if (found == Commands().end()) return {};
    const GedCommand& command = found->second;
    MenuItemState state;
    if (command.checked) state.checked = command.checked(target);
    if (command.enabled) state.enabled = command.enabled(target);
    return state;
  });
}

void GedUpdateMenu(GedData& editor, Menu menu) {
  editor.UpdateMenu(menu);
  MenuDisableUnless(menu, [&editor](int command) { return editor.HandlesCommand(command); });
}
