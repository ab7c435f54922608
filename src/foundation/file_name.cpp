/*
 * Splits, completes and joins paths, mostly by string work on the last slash and the last dot. The
 * extension functions look only at what FileNameOf returns, so a dot in a directory's name never
 * counts. The system is asked only to complete a path or to look for a file.
 */
#include "foundation/file_name.h"

#include "foundation/hooks.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "platform/files.h"
#include "res/foundation/files.h"

namespace {
constexpr size_t kLongestReplacedExtension = 3;
}

std::string FileFullPath(std::string_view name) { return SysFullPath(name); }

std::optional<std::string> FileNormalizeName(std::string_view name,
                                             std::string_view default_extension) {
  const std::string file_name = FileNameOf(name);
  // Refuses "." and ".." too, and a path that ends in a slash, whose file name is empty.
  if (file_name.find_first_not_of('.') == file_name.npos) return std::nullopt;
  if (file_name.find_first_of("?*") != file_name.npos) return std::nullopt;
  const std::string path = FileFullPath(name);
  if (default_extension.empty() || FileHasExt(path)) return path;
  return FileSetExt(path, default_extension);
}

std::optional<std::string> FileCheckNameMsg(Window owner, std::string_view name,
                                            std::string_view default_extension) {
  auto path = FileNormalizeName(name, default_extension);
  // Without an owner the refusal is silent, and the caller sees only the empty result.
  if (!path && owner) {
    TextVarSet("@FILENAME", name);
    g_foundation_hooks.show_error(owner, str::kInvalidFileName, {});
  }
  return path;
}

std::string FileDirOf(std::string_view path) {
  // Joining an empty name adds the closing slash where it is lacking.
  return FilePathJoin(FileFullPath(path.substr(0, path.rfind('/') + 1)), "");
}

std::string FileNameOf(std::string_view path) {
  // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
  return std::string(path.substr(path.rfind('/') + 1));
}

std::string FileExtOf(std::string_view path) {
  const std::string name = FileNameOf(path);
  const size_t dot = name.rfind('.');
  return dot == name.npos ? "" : name.substr(dot + 1);
}

bool FileHasExt(std::string_view path, std::string_view extension) {
  const std::string own = FileExtOf(path);
  return extension.empty() ? !own.empty() : StrIEqual(own, extension);
}

std::string FileSetExt(std::string_view path, std::string_view extension) {
  const size_t length = FileExtOf(path).size();
  // With "bak", "plan.txt" and "plan." both become "plan.bak", but "plan.model" becomes
  // "plan.model.bak". Without a dot nothing may be cut, or "plan" would lose its last letter.
  const bool has_dot = length > 0 || path.ends_with('.');
  if (has_dot && length <= kLongestReplacedExtension) path.remove_suffix(length + 1);
  return std::string(path).append(extension.empty() ? "" : ".").append(extension);
}

std::string FilePathJoin(std::string_view directory, std::string_view name) {
  // An empty directory gets no slash, which would turn a relative name into one at the root.
  const bool needs_slash = !directory.empty() && !directory.ends_with('/');
  return std::string(directory).append(needs_slash ? "/" : "").append(name);
}

std::string FileStripSlash(std::string_view directory) {
  if (directory.size() > 1 && directory.ends_with('/')) directory.remove_suffix(1);
  return std::string(directory);
}

std::optional<std::string> FileFindIgnoringCase(std::string_view directory, std::string_view name) {
  // The exact spelling goes first, so it wins over entries that differ only in case.
  if (std::string exact = FilePathJoin(directory, name); SysFileExists(exact)) return exact;
  for (const std::string& entry : SysListDirectory(directory.empty() ? "." : directory)) {
    if (StrIEqual(entry, name)) return FilePathJoin(directory, entry);
  }
  return std::nullopt;
}
