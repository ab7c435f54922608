/*
 * Keeps the user's choice of outside programs in the settings and lets it be edited in a dialog.
 * Loading starts from the defaults and lays the stored names and commands over them; the dialog
 * shows the result, and OnOk writes the fields back under the same keys. ProgramPlaces ties the
 * keys of a program to its fields, so that the editor and the viewer share one path through the
 * code. Nothing is stored before OK, so the Default button changes only what is shown.
 */
#include "ui/editor_settings.h"

#include "foundation/settings.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "res/ui/programs.h"
#include "res/ui/text_editor.h"
#include "ui/dialog.h"
#include "ui/dialog_fields.h"
#include "ui/file_dialog.h"
#include "ui/programs.h"
#include "ui/text_editor.h"

namespace {

namespace ids = id::define_text_editor;

constexpr char kUseEditorKey[] = "UseTextEditor";

// The settings keys and the fields of one program.
struct ProgramPlaces {
  const char* name_key;
  const char* command_key;
  int name_field;
  int command_field;
};

constexpr ProgramPlaces kEditor{"TextEditorName", "TextEditorExe", ids::kEditorName,
                                ids::kEditorCommand};
constexpr ProgramPlaces kViewer{"FileEditorName", "FileEditorExe", ids::kViewerName,
                                ids::kViewerCommand};

// The internal editor stands first because DlgGetRadio falls back to the first entry when no
// button is checked.
constexpr DlgRadio<bool> kUseEditorRadios[] = {{ids::kInternal, false}, {ids::kExternal, true}};

// use_editor keeps its initial false, so the Default button also goes back to the internal editor.
TextEdSettings DefaultSettings() {
  return {
      .editor = {StrLoadRes(str::kNotepad), ProgFirstInstalled(StrLoadRes(str::kNotepadCommands))},
      .viewer = {StrLoadRes(str::kViewerName), StrLoadRes(str::kViewerCommand)}};
}

// An empty entry counts as unset. A name that is cleared and confirmed with OK is therefore the
// default again at the next load.
void ReadUnlessEmpty(std::string_view key, std::string& value) {
  std::string stored = ProfAppReadString(key);
  if (!stored.empty()) value = std::move(stored);
}

void ReadProgram(const ProgramPlaces& places, OutsideProgram& program) {
  ReadUnlessEmpty(places.name_key, program.name);
  ReadUnlessEmpty(places.command_key, program.command);
}

class SettingsDialog : public DlgProc {
 public:
  SettingsDialog() : DlgProc(help::kDefineTextEditor) {}

 private:
  void OnInit() override { Show(TextEdLoadSettings()); }

  void OnClicked(int control) override {
    if (control == ids::kDefault) Show(DefaultSettings());
    if (control == ids::kBrowseEditor) Browse(ids::kEditorCommand);
    if (control == ids::kBrowseViewer) Browse(ids::kViewerCommand);
    // Runs after every click because the radio buttons arrive here too, and they decide whether
    // the editor's fields are enabled.
    EnableEditorFields();
  }

  bool OnOk() override {
    // The editor's command is needed only when the editor is used, the viewer's in either case.
    // Both checks precede the first write, so a refused OK leaves the settings as they were.
    if (UsesEditor() && !DlgHasText(window, ids::kEditorCommand, Required::kYes)) return false;
    if (!DlgHasText(window, ids::kViewerCommand, Required::kYes)) return false;
    ProfAppWriteYesNo(kUseEditorKey, UsesEditor());
    for (const ProgramPlaces& places : {kEditor, kViewer}) {
      ProfAppWriteString(places.name_key, DlgGetText(window, places.name_field));
      ProfAppWriteString(places.command_key, DlgGetText(window, places.command_field));
    }
    return true;
  }

  bool UsesEditor() const { return DlgGetRadio(window, kUseEditorRadios); }

  void Show(const TextEdSettings& settings) {
    DlgSetRadio(window, kUseEditorRadios, settings.use_editor);
    Show(kEditor, settings.editor);
    Show(kViewer, settings.viewer);
    EnableEditorFields();
  }

  void Show(const ProgramPlaces& places, const OutsideProgram& program) {
    DlgSetText(window, places.name_field, program.name);
    DlgSetText(window, places.command_field, program.command);
  }

  // Disabling keeps the texts, and OnOk stores them all the same, so the user can switch to the
  // internal editor and back without typing them again.
  void EnableEditorFields() {
    DlgEnableItems(window, {ids::kEditorName, ids::kEditorCommand, ids::kBrowseEditor},
                   UsesEditor());
  }

  void Browse(int command_field) {
    const auto path = FileDlgRun(window, {.title = str::kChooseTextEditor,
                                          .filter = StrLoadRes(str::kProgramFilter),
                                          .path = DlgGetText(window, command_field)});
    // After a cancelled choice the field keeps its text.
    if (path) DlgSetText(window, command_field, *path);
  }
};

}  // namespace

TextEdSettings TextEdLoadSettings() {
  TextEdSettings settings = DefaultSettings();
  ReadProgram(kEditor, settings.editor);
  ReadProgram(kViewer, settings.viewer);
  // A stored yes is overruled when the command is blank, for instance only spaces, which OnOk lets
  // through. This upholds the rule that use_editor is never set without a command.
  settings.use_editor =
      ProfAppReadYesNo(kUseEditorKey, false) && !StrIsBlank(settings.editor.command);
  return settings;
}

std::string TextEdViewerCommand(const TextEdSettings& settings) {
  // The viewer counts as the desktop's own while its command equals the default, blanks around it
  // aside. With use_editor set and the editor "ed", a default viewer gives "ed", but a viewer
  // "less" stays "less".
  const bool desktop_viewer = StrTrim(settings.viewer.command) == StrLoadRes(str::kViewerCommand);
  return settings.use_editor && desktop_viewer ? settings.editor.command : settings.viewer.command;
}

void TextEdRunSettings(Window owner) {
  // The result can be dropped, since OnOk has stored everything by then. The temporary lives until
  // the modal run is over.
  DlgRunModal(owner, dlg::kDefineTextEditor, SettingsDialog());
}
