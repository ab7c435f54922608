// Editing and viewing long texts, in the program's own dialogs or in the user's editor.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/draw/font.h"
#include "platform/ids.h"
#include "platform/types.h"

class TextVars;

// Each is true when the user accepted `text`. Text variables are expanded in the titles.
// A description or an annotation, in the outside editor if the user prefers that.
bool TextEdEditHandle(Window owner, std::string& text, StringId title = {});
// A script, whose lines are not wrapped.
bool TextEdEditReadOnly(Window owner, std::string& text, StringId title = {});
// The text of a symbol, in a small dialog.
bool TextEdEditRecord(Window owner, std::string& text);

// The read-only preview.
void TextEdRunDialog(Window owner, StringId title, std::string_view text);
void TextEdRunDialog(Window owner, StringId title, const TextVars& title_vars,
                     std::string_view text);
// Opens the file in the user's viewer.
bool TextEdViewFile(Window owner, std::string_view path);
// Lets the user define the editor and the viewer.
void TextEdRunSettings(Window owner);

// Gives a text area the font that the user chose for scripts; call it again after a change.
void TextEdSetScriptFont(Window dialog, int control);
void TextEdChooseScriptFont(Window dialog, int control);

enum class PrintLines { kAsTheyAre, kWrapped };

// Disables the Print button of a dialog when nothing can print.
void TextEdInitButtons(Window dialog);
// Works a picture button of a text area: Open, Save, Print, Undo, Cut, Copy, Paste or Erase, with
// the ids of dlg::kDescription and dlg::kMessages. False for any other button.
bool TextEdRunButton(Window dialog, int button, int text_control,
                     PrintLines lines = PrintLines::kAsTheyAre);

// What the text dialogs need of higher layers. A button whose entry is empty is disabled.
struct TextEdHooks {
  std::function<void(Window owner, std::string_view text, PrintLines lines)> print_text;
  std::function<std::optional<FontSpec>(Window owner, const FontSpec& initial)> choose_font;
};

inline TextEdHooks g_text_ed_hooks;
