/*
 * Runs the choosers for files and directories, along with the questions and small file operations
 * that go with them. The file choosers pass through ChooseFile and, like the directory chooser,
 * end in RunChooser. They share the current directory of the process: it is moved to the caller's
 * path first, read as the starting place, and moved again to what was chosen, so the next chooser
 * starts there. FileDlgChooseSave itself asks nothing about replacing a file; FileDlgSaveText
 * shows the order, with FileDlgMayReplace between choosing and opening.
 */
#include "ui/file_dialog.h"

#include <algorithm>

#include "foundation/file_name.h"
#include "foundation/file_stream.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "platform/encoding.h"
#include "platform/file_chooser.h"
#include "platform/window.h"
#include "res/ui/file_dialog.h"
#include "ui/help.h"
#include "ui/message_box.h"

namespace {

// Pairs of a description and its patterns. The closing bar is needed, because TypesOf takes the
// last character as the separator.
constexpr char kTextFilter[] = "*.txt|*.txt|*.*|*.*|";

FileType TypeOf(std::string_view description, std::string_view patterns) {
  FileType type{.description = std::string(description), .patterns = StrTokens(patterns, "; ")};
  // As a plain pattern "*.*" asks for a dot in the name; "*" also matches names without one.
  std::ranges::replace(type.patterns, std::string_view("*.*"), "*");
  if (!type.patterns.empty()) type.extension = FileExtOf(type.patterns.front());
  // An extension with a wildcard in it, as from "*.d*", cannot be added to a name, so the type
  // then has none.
  if (type.extension.find_first_of("*?") != std::string::npos) type.extension.clear();
  return type;
}

// A filter's last character is its separator.
std::vector<FileType> TypesOf(std::string_view filter) {
  // The filter must not be empty: size() - 1 would wrap around and substr would throw. ChooseFile
  // turns empty filters away first. kTextFilter gives four pieces and so two types.
  const std::vector<std::string> pieces = StrTokens(filter, filter.substr(filter.size() - 1));
  std::vector<FileType> types;
  // Steps by pairs; a description without patterns at the end is dropped.
  for (size_t i = 0; i + 1 < pieces.size(); i += 2)
    types.push_back(TypeOf(pieces[i], pieces[i + 1]));
  return types;
}

std::string TitleOf(StringId title, StringId usual) {
  return StrLoadResExpanded(title == StringId{} ? usual : title);
}

// A dialog without a topic of its own explains the choosing of files, so that F1 answers in each.
std::optional<std::string> RunChooser(Window owner, FileChooserSpec chooser, int help_context) {
  // Callers have to set the current directory before they come here, as this is where the
  // chooser's starting place is taken from.
  chooser.directory = SysCurrentDirectory();
  const int topic = help_context != 0 ? help_context : help::kChoosingFiles;
  // The topic is captured by value, so the callback does not depend on this function's locals.
  chooser.on_help = [topic](Window dialog) { AppHelpContext(dialog, topic); };
  std::optional<std::string> path = FileChooserRun(owner, chooser);
  WinUpdate(owner);
  return path;
}

std::optional<std::string> ChooseFile(Window owner, FileChoice choice, const FileDlgSpec& spec,
                                      StringId usual_title) {
  // Without a filter no dialog appears, and the caller gets the same result as from a cancelled
  // one.
  if (spec.filter.empty()) return std::nullopt;
  if (!spec.path.empty()) SysSetCurrentDirectory(FileDirOf(spec.path));
  const auto path = RunChooser(owner,
                               {.choice = choice,
                                .title = TitleOf(spec.title, usual_title),
                                .types = TypesOf(spec.filter),
                                .name = FileDlgPlainName(FileNameOf(spec.path))},
                               spec.help_context);
  // After a cancelled choice the current directory stays where the line before the chooser put it.
  if (path) SysSetCurrentDirectory(FileDirOf(*path));
  return path;
}

bool AskAboutFile(Window owner, StringId question, std::string_view path,
                  ReplaceDefault preset = ReplaceDefault::kYes) {
  // Has to be set before the question is put, since the question's text names the file through it.
  TextVarSet("@FILENAME", path);
  // kNone presets no particular button. Whatever the preset, only an explicit Yes counts as
  // consent.
  const BoxAnswer button = preset == ReplaceDefault::kNo ? BoxAnswer::kNo : BoxAnswer::kNone;
  return MsgConfirm(owner, question, BoxButtons::kYesNo, button) == BoxAnswer::kYes;
}

}  // namespace

// Each comma and each space becomes an underscore: "my file,v2.txt" turns into "my_file_v2.txt".
std::string FileDlgPlainName(std::string_view name) { return StrReplaceChars(name, ", ", '_'); }

std::optional<std::string> FileDlgRun(Window owner, const FileDlgSpec& spec) {
  return ChooseFile(owner, FileChoice::kOpen, spec, str::kChooseFile);
}

std::optional<std::string> FileDlgChooseOpen(Window owner, const FileDlgSpec& spec) {
  const auto path = ChooseFile(owner, FileChoice::kOpen, spec, str::kChooseModelToLoad);
  // Opening is only a test that the file can be read. The stream is gone by the end of the
  // condition, and the caller opens the path anew.
  if (!path || !FileOpenStream(owner, *path, FileMode::kRead)) return std::nullopt;
  return path;
}

std::optional<std::string> FileDlgChooseSave(Window owner, const FileDlgSpec& spec) {
  return ChooseFile(owner, FileChoice::kSave, spec, str::kChooseModelToSave);
}

std::optional<std::string> FileDlgChooseDir(Window owner, std::string_view start, StringId title,
                                            int help_context) {
  if (!start.empty()) SysSetCurrentDirectory(start);
  const auto directory = RunChooser(
      owner, {.choice = FileChoice::kDirectory, .title = TitleOf(title, str::kChooseDirectory)},
      help_context);
  // Here the choice itself becomes the current directory, not its parent as with a file.
  if (directory) SysSetCurrentDirectory(*directory);
  return directory;
}

bool FileDlgExists(Window owner, std::string_view path) {
  return FileCheckNameMsg(owner, path) && SysFileExists(path);
}

bool FileDlgConfirmOverwrite(Window owner, std::string_view path, ReplaceDefault preset) {
  return !SysFileExists(path) || AskAboutFile(owner, str::kConfirmOverwrite, path, preset);
}

bool FileDlgMayReplace(Window owner, std::string_view path, ReplaceDefault preset) {
  // The hook is optional. It is asked even when the file does not exist yet, and its refusal is
  // final: the user is not asked after it.
  if (g_file_dlg_may_replace && !g_file_dlg_may_replace(owner, path)) return false;
  return FileDlgConfirmOverwrite(owner, path, preset);
}

bool FileDlgDelete(Window owner, std::string_view path, AskFirst ask) {
  // False means either that the user declined or that the deletion failed; callers cannot tell
  // which.
  if (ask == AskFirst::kYes && !AskAboutFile(owner, str::kConfirmDeleteFile, path)) return false;
  return SysDeleteFile(path);
}

bool FileDlgRename(std::string_view from, std::string_view to) {
  // Two paths to the same file count as a rename that succeeded, with nothing done.
  return SysIsSameFile(from, to) || SysRenameFile(from, to);
}

bool FileDlgCheckDir(Window owner, std::string_view directory, AskFirst ask) {
  if (directory.empty()) return false;
  TextVarSet("@DIRNAME", directory);
  // A plain file of that name also skips the creation. Changing into it then fails below, and the
  // user is told that the directory is invalid.
  if (!SysIsDirectory(directory) && !SysFileExists(FileStripSlash(directory))) {
    if (ask == AskFirst::kYes && !MsgAskYes(owner, str::kConfirmCreateDirectory)) return false;
    if (!SysMakeDirectory(directory)) {
      MsgError(owner, str::kCannotCreateDirectory);
      return false;
    }
  }
  // Success has a lasting effect: the directory that was checked is now the current one.
  if (SysSetCurrentDirectory(directory)) return true;
  MsgError(owner, str::kInvalidDirectory);
  return false;
}

std::optional<std::string> FileDlgTempName(std::string_view prefix, std::string_view extension) {
  return SysMakeTempFile(prefix, extension);
}

bool FileDlgCopyFile(std::string_view target, std::string_view source) {
  if (SysIsSameFile(target, source)) return false;
  // The source is read whole before the target is touched, so an unreadable source leaves the
  // target as it was. An empty source is still copied, as the test is for a result and not for its
  // length.
  const auto bytes = FileReadAll({}, source);
  return bytes && FileWriteAll({}, target, *bytes);
}

bool FileDlgAppendFile(std::string_view target, std::string_view source) {
  if (SysIsSameFile(target, source)) return false;
  // A missing target counts as empty, so appending creates it. One that exists but cannot be read
  // ends the call, because writing only the tail would lose its contents.
  const auto head = SysFileExists(target) ? FileReadAll({}, target) : std::string();
  if (!head) return false;
  const auto tail = FileReadAll({}, source);
  return tail && FileWriteAll({}, target, *head + *tail);
}

bool FileDlgSaveText(Window owner, std::string_view text) {
  const auto path =
      FileDlgChooseSave(owner, {.title = str::kChooseFileToSave, .filter = kTextFilter});
  // Consent has to come before the opening below, which uses kReplace.
  if (!path || !FileDlgMayReplace(owner, *path)) return false;
  const auto stream = FileOpenStream(owner, *path, FileMode::kReplace);
  const WaitCursor wait;
  // Closing is part of the result, because buffered output may fail to reach the disk only then.
  return stream && FileWriteText(*stream, text, CodePage::kAnsi, LineMarks::kNone) &&
         FileStreamClose(*stream);
}

std::optional<std::string> FileDlgLoadText(Window owner) {
  const auto path = FileDlgRun(owner, {.title = str::kChooseFileToLoad, .filter = kTextFilter});
  // A cancelled choice and a file that cannot be opened both end as a null stream, and so as no
  // text.
  const auto stream = path ? FileOpenStream(owner, *path, FileMode::kRead) : nullptr;
  if (!stream) return std::nullopt;
  return TextFromOutside(FileReadRest(*stream, CodePage::kAnsi));
}
