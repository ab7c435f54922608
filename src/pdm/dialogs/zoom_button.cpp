/*
 * Ties one button to several text areas by following the focus, and passes an area's text through
 * an editor and back.
 */
#include "pdm/dialogs/zoom_button.h"

#include <algorithm>

#include "pdm/query/sql_editor.h"
#include "ui/dialog.h"
#include "ui/text_editor.h"

void ZoomFollowFocus(ZoomButton& zoom, Window dialog, const Command& command) {
  if (std::ranges::count(zoom.areas, command.id) == 0) return;
  if (command.code == Notify::kFocusGained) {
    ZoomFocusArea(zoom, dialog, command.id);
  } else if (command.code == Notify::kFocusLost && WinFocus() != DialogItem(dialog, zoom.button)) {
    // This is skipped when the button itself has taken the focus, since a disabled button could
    // not be pressed.
    DlgDisableItem(dialog, zoom.button);
  }
}

void ZoomFocusArea(ZoomButton& zoom, Window dialog, int area) {
  zoom.area = area;
  DlgFocusItem(dialog, area);
  DlgEnableItem(dialog, zoom.button);
}

void ZoomEditText(Window dialog, int area, StringId title) {
  std::string text = DlgGetText(dialog, area);
  // The area is rewritten only when the editor returns true, so a false result leaves its text
  // alone.
  if (TextEdEditHandle(dialog, text, title)) DlgSetText(dialog, area, text);
  DlgFocusItem(dialog, area);
}

void ZoomEditExpression(Window dialog, int area, ModelRecord& model) {
  std::string text = DlgGetText(dialog, area);
  if (ScriptQueryEditorDialog(dialog, model, kSqlEdQuery, text)) DlgSetText(dialog, area, text);
  DlgFocusItem(dialog, area);
}
