/*
 * Runs pdftotext through the shell, reads the text it leaves in a scratch file, and cuts that into
 * pages or into words with their positions. A failed run counts as empty text, from which both
 * readers make an empty list.
 */
#include "support/pdf.h"

#include <fmt/core.h>

#include <cstdio>
#include <cstdlib>

#include "foundation/file_name.h"
#include "foundation/text.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "support/files.h"

namespace {

std::string Extract(std::string_view path, std::string_view options) {
  const std::string output = ScratchPath("extracted.txt");
  const std::string command =
      fmt::format("pdftotext -q {} '{}' '{}'", options, PathToNative(path), PathToNative(output));
  return std::system(command.c_str()) == 0 ? TextFromUtf8(ReadBytes(output)) : "";
}

}  // namespace

std::vector<std::string> PdfPages(std::string_view path) {
  std::vector<std::string> pages;
  const std::string text = Extract(path, "-layout");
  // pdftotext ends each page with a form feed: "A\fB\f" gives the pages A and B.
  for (size_t start = 0, end; (end = text.find('\f', start)) != text.npos; start = end + 1) {
    pages.push_back(StrNormalizeBlanks(text.substr(start, end - start)));
  }
  return pages;
}

std::vector<PdfWord> PdfWords(std::string_view path, int page) {
  std::vector<PdfWord> words;
  for (const std::string& line :
       StrLines(Extract(path, fmt::format("-bbox -f {0} -l {0}", page)))) {
    PdfWord word;
    char text[80];
    // Lines that do not fill all three fields are other markup and drop out. Words are cut at 79
    // characters, which leaves room for the terminator.
    if (std::sscanf(line.c_str(), R"( <word xMin="%lf" yMin="%lf"%*[^>]>%79[^<])", &word.left,
                    &word.top, text) == 3) {
      word.text = text;
      words.push_back(word);
    }
  }
  return words;
}

void KeepForViewing(std::string_view path) {
  const char* directory = std::getenv("KELVA_SHOTS");
  if (!directory || !SysMakeDirectory(directory)) return;
  (void)SysWriteFile(FilePathJoin(directory, FileNameOf(path)), ReadBytes(path));
}
