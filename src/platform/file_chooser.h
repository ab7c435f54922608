// The window system's dialog for naming a file or a directory.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

struct FileType {
  std::string description;
  std::vector<std::string> patterns;  // they ignore case
  std::string extension;              // for a name that is typed without one
};

enum class FileChoice { kOpen, kSave, kDirectory };

struct FileChooserSpec {
  FileChoice choice = FileChoice::kOpen;
  std::string title;
  std::vector<FileType> types;
  std::string directory;
  std::string name;
  std::function<void(Window chooser)> on_help;  // gives the dialog a Help button, and F1
};

// The full path, which for a file need not exist. Nothing when cancelled or without windows.
std::optional<std::string> FileChooserRun(Window owner, const FileChooserSpec& spec);
