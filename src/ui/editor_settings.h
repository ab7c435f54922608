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
