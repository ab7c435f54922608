// Reads what the program has printed, with Poppler's tools.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PdfWord {
  std::string text;
  double left = 0;  // in points from the top left corner of the page
  double top = 0;
};

// The text of each page as it is laid out, with runs of blanks made one. None without the file.
std::vector<std::string> PdfPages(std::string_view path);
// Pages count from 1.
std::vector<PdfWord> PdfWords(std::string_view path, int page);
// Keeps a copy in the directory that KELVA_SHOTS names, when it is set.
void KeepForViewing(std::string_view path);
