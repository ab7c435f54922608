// The editor's commands as tables, one for each of its menus.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "diagram/editor/editor.h"

struct TextSymbol;

// What a command works on.
struct GedTarget {
  explicit GedTarget(GedData& editor);

  // Applies the action to the selected members, or to those that the filter names.
  void ForEach(GobjAction action, GobjFilter filter = GobjFilter::kSelected) const;
  // False when nothing is selected. It stops at the first that fails.
  template <typename Test>
  bool AllSelected(const Test& test) const {
    const std::vector<SymObject*>& selected = Selected();
    return !selected.empty() &&
           std::ranges::all_of(selected, [&](const SymObject* symbol) { return test(*symbol); });
  }
  // The texts among the selected members. Sought once, as every style of the menu asks for them.
  const std::vector<const TextSymbol*>& SelectedTexts() const;
  // The selected members, lowest first, as they were when first asked for: a command that needs
  // none, as selecting all does, does not walk the drawing for them.
  const std::vector<SymObject*>& Selected() const;
  bool AnySelected() const;

  GedData& editor;
  ViewData& view;
  DrawContext* context;
  GobjContainer& diagram;

 private:
  // Finds the selected members and the texts among them.
  void GatherSelected() const;

  mutable std::optional<std::vector<SymObject*>> selected_;
  mutable std::optional<bool> any_selected_;
  mutable std::optional<std::vector<const TextSymbol*>> selected_texts_;
};

struct GedCommand {
  using Action = std::function<void(const GedTarget&)>;
  using Test = std::function<bool(const GedTarget&)>;

  int id;
  Action run;
  Test checked = {};  // none for an item without a check mark
  Test enabled = {};  // none for an item that is never greyed
};

// A command that turns something on and off, and is checked while it is on.
GedCommand GedSwitch(int id, GedCommand::Test is_on,
                     std::function<void(const GedTarget&, bool on)> set);

std::vector<GedCommand> GedEditCommands();
std::vector<GedCommand> GedArrangeCommands();
std::vector<GedCommand> GedFormatCommands();
std::vector<GedCommand> GedViewCommands();
