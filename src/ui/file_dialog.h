// Letting the user choose files and directories, and the file operations that ask or complain.
// The dialogs open in the current directory, and leave the chosen one current.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ids.h"
#include "platform/types.h"

struct FileDlgSpec {
  StringId title{};    // none for the usual one
  std::string filter;  // descriptions and patterns: "Model (*.pdm)|*.pdm|All (*.*)|*.*|"
  std::string path;    // proposes a directory and a name
  int help_context = 0;
};

// The name that a dialog proposes for a file of that name: its commas and blanks are underscores.
std::string FileDlgPlainName(std::string_view name);

// A name typed without an extension gets that of the chosen type. Nothing when cancelled.
// FileDlgRun takes any name, and FileDlgChooseOpen only a file that can be read.
std::optional<std::string> FileDlgRun(Window owner, const FileDlgSpec& spec);
std::optional<std::string> FileDlgChooseOpen(Window owner, const FileDlgSpec& spec);
// Does not ask about overwriting: see FileDlgConfirmOverwrite.
std::optional<std::string> FileDlgChooseSave(Window owner, const FileDlgSpec& spec);
std::optional<std::string> FileDlgChooseDir(Window owner, std::string_view start,
                                            StringId title = {}, int help_context = 0);

// An invalid name is reported when there is an owner.
bool FileDlgExists(Window owner, std::string_view path);
enum class ReplaceDefault { kYes, kNo };
// True when there is no such file, or the user lets it be replaced. `preset` is the answer that
// Enter gives.
[[nodiscard]] bool FileDlgConfirmOverwrite(Window owner, std::string_view path,
                                           ReplaceDefault preset = ReplaceDefault::kYes);
// Files that no other output may take the place of, whatever the user answers, such as those of
// the models open in the windows: false, after saying why, for such a file. The program's start-up
// fills it in; until then every file may be replaced.
inline std::function<bool(Window owner, std::string_view path)> g_file_dlg_may_replace;
// False for such a file, then as FileDlgConfirmOverwrite: for every output that is not the file's
// own model saved.
[[nodiscard]] bool FileDlgMayReplace(Window owner, std::string_view path,
                                     ReplaceDefault preset = ReplaceDefault::kYes);

enum class AskFirst { kNo, kYes };

bool FileDlgDelete(Window owner, std::string_view path, AskFirst ask = AskFirst::kNo);
// Replaces any file at `to` in one step.
[[nodiscard]] bool FileDlgRename(std::string_view from, std::string_view to);
// Makes the directory the current one, creating it if need be.
[[nodiscard]] bool FileDlgCheckDir(Window owner, std::string_view directory, AskFirst ask);
// Creates an empty file that only the user can read, under a name that nobody could guess.
std::optional<std::string> FileDlgTempName(std::string_view prefix,
                                           std::string_view extension = "tmp");
// A failed copy leaves the target as it was. A file is neither copied nor appended to itself.
[[nodiscard]] bool FileDlgCopyFile(std::string_view target, std::string_view source);
[[nodiscard]] bool FileDlgAppendFile(std::string_view target, std::string_view source);

// These two let the user choose the text file. One that is in UTF-8 is read as such.
bool FileDlgSaveText(Window owner, std::string_view text);
std::optional<std::string> FileDlgLoadText(Window owner);
