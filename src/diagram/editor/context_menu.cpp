// Fits the general context menu to the symbol under the pointer.
#include <algorithm>

#include "diagram/editor/commands.h"
#include "diagram/symbol.h"
#include "platform/menu.h"
#include "res/diagram/editor.h"
#include "res/ui/tool_bar.h"
#include "ui/menus.h"

namespace {

// Of the item that is the command, or of the popup that holds it.
int PositionOf(Menu menu, int command) {
  // Popups are searched too, so the position is always one in this menu, even for a command that
  // lies deeper.
  for (int position = 0; position < MenuCount(menu); ++position) {
    const MenuItem item = MenuItemAt(menu, position);
    if (item.command == command || (item.popup && MenuFind(item.popup, command))) return position;
  }
  return kNoIndex;
}

Menu PopupWith(Menu menu, int command) { return MenuItemAt(menu, PositionOf(menu, command)).popup; }

void RemoveItems(Menu menu, int first_position, int last_command) {
  const int last = PositionOf(menu, last_command);
  // Goes from the last to the first because a removal moves the later items up. For 3 to 5 it
  // removes 5, 4 and 3; going upwards, the second step would already skip an item. A first
  // position below zero is raised to 0.
  for (int position = last; position >= std::max(first_position, 0); --position) {
    MenuRemoveAt(menu, position);
  }
}

void Remove(Menu menu, int first, int last) { RemoveItems(menu, PositionOf(menu, first), last); }

// With the separator before them.
void RemoveSection(Menu menu, int first, int last) {
  // Counts on the separator standing directly before the first item. A section at position 0 has
  // none, and the resulting -1 is raised again in RemoveItems.
  RemoveItems(menu, PositionOf(menu, first) - 1, last);
}

// Closed symbols lose what straightens or reattaches lines, links lose the arranging of symbols,
// and the rest lose that whole section but keep the horizontal and vertical items.
void PruneDisposition(Menu menu, const SymObject& symbol) {
  if (symbol.kind.Has(SymKind::kClosed)) {
    Remove(menu, cmd::kArrangeConnectors, cmd::kArrangeAttachPoints);
    Remove(menu, cmd::kMakeHorizontal, cmd::kMakeVertical);
    // Taken by place, not by command, so the menu resource must keep first the item that closed
    // symbols do without.
    MenuRemoveAt(menu, 0);
  } else if (symbol.kind.Has(SymKind::kLink)) {
    Remove(menu, cmd::kArrangeSymbols, cmd::kArrangeSymbols);
  } else {
    RemoveSection(menu, cmd::kArrangeSymbols, cmd::kArrangeAttachPoints);
  }
}

void PruneLineStyle(Menu menu, const SymObject& symbol) {
  const SymClassId id = symbol.class_id;
  // These three classes keep the whole popup. Other links lose just the arrows, and everything
  // else loses routes and arrows.
  if (id == SymClassId::kLine || id == SymClassId::kPolyline || id == SymClassId::kLink) return;
  if (!symbol.kind.Has(SymKind::kLink)) {
    RemoveSection(menu, cmd::kRouteOrthogonal, cmd::kRouteRounded);
  }
  RemoveSection(menu, cmd::kNoArrow, cmd::kBothArrows);
}

}  // namespace

bool GedPrunePopup(Menu popup, const SymObject* symbol) {
  if (!symbol) return false;
  const bool has_text = symbol->kind.Has(SymKind::kText);
  // The popup is found through a command it holds, so that command must be in the menu when this
  // runs.
  PruneDisposition(PopupWith(popup, cmd::kFlipHorizontal), *symbol);
  PruneLineStyle(PopupWith(popup, cmd::kLineSolid), *symbol);
  if (!has_text) RemoveSection(popup, cmd::kFonts, cmd::kTextMiddle);
  if (!symbol->kind.Has(SymKind::kClosed)) Remove(popup, cmd::kAdjustToText, cmd::kNormalSize);
  // A title of the text kind keeps the font section but not this item.
  if (!has_text || symbol->class_id == SymClassId::kTitle) {
    Remove(popup, cmd::kModifyText, cmd::kModifyText);
  }
  return true;
}

void GedAddOwnPopups(Menu popup, const SymObject* symbol, const GedOwnPopups& own) {
  constexpr int kPlaceInSymbolMenu = 2;
  const Menu menu = MenuLoad(own.menu);
  if (GedPrunePopup(popup, symbol)) {
    for (const auto& [class_id, place] : own.symbol_popups) {
      if (class_id != symbol->class_id) continue;
      // The empty item goes in first and the popup's items are copied to the same position,
      // pushing it below them: three items take 2, 3 and 4, and it ends at 5.
      MenuInsert(popup, kPlaceInSymbolMenu, {});
      MenuCopyPopup(popup, menu, place, MenuCopy::kItems, kPlaceInSymbolMenu);
    }
  } else {
    MenuClear(popup);
    MenuCopyPopup(popup, menu, own.model_popup, MenuCopy::kItems, 0);
  }
  // The loaded menu is just a source for copying, released on both paths.
  MenuRelease(menu);
}
