/*
 * Writes the text below a marker line in a temporary file, starts the editor on it and waits in a
 * modal dialog that polls the process by timer. Then the file is read back, its marker checked and
 * cut off. The caller's text is assigned in the last step only, so every failure leaves it
 * unchanged.
 */
#include "ui/outside_editor.h"

#include "foundation/file_stream.h"
#include "foundation/scope.h"
#include "foundation/text.h"
#include "platform/encoding.h"
#include "res/foundation/files.h"
#include "res/ui/text_editor.h"
#include "ui/dialog.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "ui/programs.h"

namespace {

constexpr char kMarker[] = "$QEL$EDIT_TEXT$TEMP_FILE$";
constexpr int kWatchTimer = 201;
constexpr int kWatchMilliseconds = 500;

// Shows the instructions for as long as the editor runs.
class WaitDialog : public DlgProc {
 public:
  explicit WaitDialog(Process editor) : DlgProc(help::kDefineTextEditor), editor_(editor) {}

 private:
  void OnInit() override { WinSetTimer(window, kWatchTimer, kWatchMilliseconds); }
  // OK and Cancel both answer false, which leaves the end of the wait to the timer: the file is
  // deleted soon after, and the editor must be done with it.
  bool OnOk() override { return false; }
  bool OnCancel() override { return false; }

  void OnTimer(int) override {
    if (!ProcessIsRunning(editor_)) End(kDlgAccepted);
  }

  Process editor_;
};

// Nothing when the file is gone or has lost its marker.
std::optional<std::string> ReadBack(std::string_view path) {
  // A file that cannot be read becomes an empty text, which lacks the marker and so fails the
  // check below.
  const std::string file = TextWithCrLf(TextFromOutside(SysReadFile(path).value_or("")));
  if (!file.starts_with(kMarker)) return std::nullopt;
  StrLineReader reader{file};
  StrLineNext(reader);
  // A file with nothing but blanks after the marker line is a valid, empty result, unlike nullopt.
  return StrIsBlank(reader.rest) ? "" : std::string(reader.rest);
}

}  // namespace

bool TextEdEditExternal(Window owner, std::string_view command, std::string& text) {
  const std::optional<std::string> path = FileDlgTempName("QEL", "txt");
  if (!path) {
    MsgError(owner, str::kCannotWriteFile);
    return false;
  }
  // Set up before the write, so that a file written only in part is deleted too.
  const ScopeExit delete_file([&] { SysDeleteFile(*path); });
  if (!FileWriteAll(owner, *path, kMarker + (kCrLf + TextToUtf8(text)))) return false;

  const Process editor = ProgRunOrActivate(owner, command, {*path});
  if (!editor || DlgRunModal(owner, dlg::kOutsideEditor, WaitDialog(editor)) != kDlgAccepted) {
    return false;
  }
  std::optional<std::string> edited = ReadBack(*path);
  if (!edited) {
    MsgError(owner, str::kEditedFileDamaged);
    return false;
  }
  text = std::move(*edited);
  return true;
}
