// Which outside programs edit long texts and show generated files.
#pragma once

#include <string>

struct OutsideProgram {
  std::string name;
  std::string command;
};

struct TextEdSettings {
  bool use_editor = false;  // never without a command
  OutsideProgram editor;
  OutsideProgram viewer;
};

TextEdSettings TextEdLoadSettings();
// What shows a generated file: the outside text editor that the user chose, unless the viewer is
// another than the desktop's own.
std::string TextEdViewerCommand(const TextEdSettings& settings);
