/*
 * Shows long texts in modal dialogs for editing or preview, or passes them to the user's outside
 * editor or viewer, and works the buttons beside a text area. The editing calls share one dialog
 * handler that holds its own copy of the text, so the caller's string is written only after the
 * dialog is accepted. Printing and font choice go through g_text_ed_hooks, whose entries may be
 * empty and are tested before use.
 */
#include "ui/text_editor.h"

#include "foundation/file_name.h"
#include "foundation/file_stream.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "platform/encoding.h"
#include "res/ui/text_editor.h"
#include "ui/dialog.h"
#include "ui/editor_settings.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "ui/outside_editor.h"
#include "ui/programs.h"

namespace {

// The text dialogs all use the same ids.
namespace ids = id::description;

constexpr char kScriptFontKey[] = "ScriptFont";

FontSpec ScriptFont() {
  return FontParseSpec(ProfAppReadString(kScriptFontKey), FontSizeForm::kDoubled)
      .value_or(FontSpec{"Courier New", 10, FontStyle::kNormal});
}

// As an edit of the user's, which can be undone.
void ReplaceText(Window edit, std::string_view text) {
  // Without the selection the new text would go in at the caret or over the part selected by the
  // user, not over the whole.
  EditSelectAll(edit);
  EditReplaceSelection(edit, text);
}

class TextDialog : public DlgProc {
 public:
  TextDialog(std::string_view text, StringId title, PrintLines lines,
             const TextVars* title_vars = nullptr)
      : DlgProc(help::kTextDialogs),
        text_(text),
        title_(title),
        title_vars_(title_vars),
        lines_(lines) {}

  const std::string& text() const { return text_; }

 protected:
  void OnInit() override {
    if (title_vars_) {
      DlgSetTitle(window, title_, *title_vars_);
    } else {
      DlgSetTitle(window, title_);
    }
    TextEdInitButtons(window);
    DlgSetText(window, ids::kText, text_);
    DlgFocusItem(window, ids::kText);
  }

 private:
  bool OnOk() override {
    // The copy is refreshed only here, so after Cancel text() still gives what the dialog was
    // opened with.
    text_ = DlgGetText(window, ids::kText);
    return true;
  }

  void OnClicked(int control) override { TextEdRunButton(window, control, ids::kText, lines_); }

  std::string text_;
  StringId title_;
  // Not owned: OnInit reads it while the dialog opens, so the variables must live until then. Null
  // means a title without variables.
  const TextVars* title_vars_;
  PrintLines lines_;
};

class PreviewDialog : public TextDialog {
 public:
  using TextDialog::TextDialog;

 private:
  void OnInit() override {
    TextEdSetScriptFont(window, ids::kText);
    TextDialog::OnInit();
  }
};

bool EditInDialog(Window owner, DialogId layout, std::string& text, StringId title,
                  PrintLines lines) {
  TextDialog dialog(text, title, lines);
  // Cancel leaves `text` untouched; OK returns true even when nothing was edited.
  if (DlgRunModal(owner, layout, dialog) != kDlgAccepted) return false;
  text = dialog.text();
  return true;
}

}  // namespace

bool TextEdEditHandle(Window owner, std::string& text, StringId title) {
  // Read on each call, so a changed preference holds from the next edit on. The title serves the
  // program's own dialog only.
  const TextEdSettings settings = TextEdLoadSettings();
  if (settings.use_editor) return TextEdEditExternal(owner, settings.editor.command, text);
  return EditInDialog(owner, dlg::kDescription, text, title, PrintLines::kWrapped);
}

// The text can come back changed: it is written on OK, as in the other editing calls.
bool TextEdEditReadOnly(Window owner, std::string& text, StringId title) {
  return EditInDialog(owner, dlg::kScriptText, text, title, PrintLines::kAsTheyAre);
}

bool TextEdEditRecord(Window owner, std::string& text) {
  return EditInDialog(owner, dlg::kShortText, text, {}, PrintLines::kAsTheyAre);
}

void TextEdRunDialog(Window owner, StringId title, std::string_view text) {
  DlgRunModal(owner, dlg::kTextPreview, PreviewDialog(text, title, PrintLines::kAsTheyAre));
}

void TextEdRunDialog(Window owner, StringId title, const TextVars& title_vars,
                     std::string_view text) {
  DlgRunModal(owner, dlg::kTextPreview,
              PreviewDialog(text, title, PrintLines::kAsTheyAre, &title_vars));
}

bool TextEdViewFile(Window owner, std::string_view path) {
  if (path.empty()) return false;
  // A full path cannot be taken for an option.
  const std::string full_path = FileFullPath(path);
  // A desktop may have nothing that opens a text file: the program's own window shows it then.
  const std::string command = TextEdViewerCommand(TextEdLoadSettings());
  const bool desktops_own = StrTrim(command) == StrLoadRes(str::kViewerCommand);
  // A command of the user's own is run without looking for it first; the default is run only when
  // a program for it is found installed.
  if (!desktops_own || !ProgFirstInstalled(command).empty()) {
    const ProgOutcome outcome = ProgRunWatched(owner, command, {full_path});
    // Only a failed start falls through to the program's own window; any other outcome ends here,
    // and is true just for kStarted.
    if (outcome != ProgOutcome::kFailed) return outcome == ProgOutcome::kStarted;
  }
  const auto bytes = FileReadAll(owner, full_path);
  if (!bytes) return false;
  TextVars title;
  title.Set("@FILENAME", full_path);
  TextEdRunDialog(owner, str::kViewedFile, title, TextWithCrLf(*bytes));
  return true;
}

void TextEdSetScriptFont(Window dialog, int control) {
  const FontSpec font = ScriptFont();
  // kNormal overrides the other flags: a style with both kNormal and kBold is shown plain.
  const bool styled = !font.style.Has(FontStyle::kNormal);
  ControlSetFont(DialogItem(dialog, control), font.face, font.size,
                 styled && font.style.Has(FontStyle::kBold),
                 styled && font.style.Has(FontStyle::kItalic));
}

void TextEdChooseScriptFont(Window dialog, int control) {
  if (!g_text_ed_hooks.choose_font) return;
  const std::optional<FontSpec> font = g_text_ed_hooks.choose_font(dialog, ScriptFont());
  if (!font) return;
  // Saved before it is applied, because TextEdSetScriptFont reads the font back from the setting.
  FontWriteSetting(kScriptFontKey, FontGet(*font));
  TextEdSetScriptFont(dialog, control);
}

void TextEdInitButtons(Window dialog) {
  if (!g_text_ed_hooks.print_text) DlgDisableItem(dialog, ids::kPrint);
}

// Buttons handled here return the focus to the text area, even when there was nothing to do; for
// others the focus stays and the caller can act on false.
bool TextEdRunButton(Window dialog, int button, int text_control, PrintLines lines) {
  const Window edit = DialogItem(dialog, text_control);
  switch (button) {
    case ids::kOpen:
      if (const auto text = FileDlgLoadText(dialog)) ReplaceText(edit, *text);
      break;
    case ids::kSave:
      if (const std::string text = WinText(edit); !text.empty()) FileDlgSaveText(dialog, text);
      break;
    case ids::kPrint:
      if (const std::string text = WinText(edit); !text.empty() && g_text_ed_hooks.print_text) {
        g_text_ed_hooks.print_text(dialog, text, lines);
      }
      break;
    case id::messages::kErase:
      ReplaceText(edit, "");
      break;
    case ids::kUndo:
      EditPerform(edit, EditAction::kUndo);
      break;
    case ids::kCut:
      EditPerform(edit, EditAction::kCut);
      break;
    case ids::kCopy:
      EditPerform(edit, EditAction::kCopy);
      break;
    case ids::kPaste:
      EditPerform(edit, EditAction::kPaste);
      break;
    default:
      return false;
  }
  WinSetFocus(edit);
  return true;
}
