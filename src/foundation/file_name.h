// Taking paths apart and putting them together. An extension is given without its dot.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/types.h"

std::string FileFullPath(std::string_view name);
// The full path, with `default_extension` added when the name has none. Nothing for a file name
// that is empty or holds a wildcard.
std::optional<std::string> FileNormalizeName(std::string_view name,
                                             std::string_view default_extension = {});
// The same, and an owner is told when the name is refused.
std::optional<std::string> FileCheckNameMsg(Window owner, std::string_view name,
                                            std::string_view default_extension = {});

// The full path of the file's directory, with its closing slash.
std::string FileDirOf(std::string_view path);
std::string FileNameOf(std::string_view path);
// What follows the last dot of the file's name.
std::string FileExtOf(std::string_view path);
// Ignores case. Without `extension`, any will do.
bool FileHasExt(std::string_view path, std::string_view extension = {});
// Takes off an extension of up to three characters, and adds `extension` unless it is empty.
std::string FileSetExt(std::string_view path, std::string_view extension);
std::string FilePathJoin(std::string_view directory, std::string_view name);
// The root keeps its slash.
std::string FileStripSlash(std::string_view directory);

// The path of an existing file or directory whose name may be written in another case.
std::optional<std::string> FileFindIgnoringCase(std::string_view directory, std::string_view name);
