// Files as streams of lines, texts and hexadecimal blocks, with the program's error messages.
//
// Lines are written with CR LF; reading takes a lone LF too. The first write that fails is
// reported, and every later one fails silently, so a writer need only check FileStreamClose.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/ids.h"
#include "platform/types.h"

// The message variables of a fault's text, with their values: {"@NAME", "value"}.
using FaultValues = std::vector<std::pair<std::string, std::string>>;

// What is wrong with a file that is being read, where it was found first.
struct StreamFault {
  StringId what;
  int line = 0;
  std::string table;  // the table that was being read, if any
  FaultValues values;
};

// A stream that was not opened on a file lives in memory: `FileStream{bytes}` reads them, and what
// is written to `FileStream{}` gathers in its `bytes`.
struct FileStream {
  std::string bytes;  // all of a file being read; of one being written, what is not yet on the disk
  size_t position = 0;
  size_t mark = 0;
  std::unique_ptr<SysFileWriter> file;
  bool failed = false;
  bool cut_short = false;            // a tabular file has ended in the middle of a table
  std::optional<StreamFault> fault;  // the first one
  std::string table;                 // of a tabular file, the one being read
  bool own_format = false;           // written by this program, so held to all that its writer does
  Window owner;                      // told of a failure
  std::string path;                  // of the file on the disk; empty for bytes in memory
  // Of a file that is read once, from its start: its reader may give the memory of what it has
  // passed back to the system (FileGiveBackPassed).
  bool read_once = false;
  size_t given_back = 0;     // the bytes before this place are not to be read again
  int lines_given_back = 0;  // and held so many lines
};

// Keeps the first fault only, at the line that was read last.
void FileNoteFault(FileStream& stream, StringId what, FaultValues values = {});
// The same, at the line that ends at that place of the bytes read.
void FileNoteFaultAt(FileStream& stream, StringId what, size_t position, FaultValues values = {});

enum class FileMode {
  kRead,
  // Creates or replaces. Only FileStreamClose puts the new file in place: a stream that is dropped
  // before that, or that has failed, leaves the old one whole.
  kReplace,
};

enum class CodePage { kAnsi, kOem };

// With marks, a backslash at the end of a line stands for a line break of the text, and two join
// the line to the next; the first line without a mark is the last. A text written so may hold any
// line: one that would read as a mark, or as the end of a tabular file's table, is written with a
// mark of its own that reading takes off again.
enum class LineMarks { kNone, kMarked };

// The start of the line that ends a table of a tabular file, wherever it falls.
inline constexpr std::string_view kFileEndTable = "/END_TABLE";

// Null after a message, which has the path and the system's reason on its second line.
std::unique_ptr<FileStream> FileOpenStream(Window owner, std::string_view name, FileMode mode);
// The path and the reason of the latest failure of the file system, for such a line.
std::string FileFailureCause();
// The message of a file that could not be written or made, with that line.
void FileReportWriteFailure(Window owner);
[[nodiscard]] bool FileStreamClose(FileStream& stream);
// Writes what is left but does not put the file in place yet: FileStreamClose will.
[[nodiscard]] bool FileStreamFinish(FileStream& stream);

std::optional<std::string> FileReadAll(Window owner, std::string_view name);
// For a file too large to hold: null after the message of FileOpenStream.
std::unique_ptr<SysFileReader> FileOpenReader(Window owner, std::string_view name);
// The message of a file that could be opened but not read to its end.
void FileReportReadFailure(Window owner, std::string_view name);

[[nodiscard]] bool FileWriteAll(Window owner, std::string_view name, std::string_view bytes);

struct FileBytes {
  std::string path;
  std::string_view bytes;
};
// Writes each file beside its target, and puts them in place only when all are whole: after a
// failure every old file is as it was.
[[nodiscard]] bool FileWriteAllOrNone(Window owner, const std::vector<FileBytes>& files);

// Whether the text holds a CR or an LF, and so would take more than one line.
constexpr bool FileHasLineBreak(std::string_view text) {
  for (const char c : text) {
    if (c == '\r' || c == '\n') return true;
  }
  return false;
}

// Whether a text written with marks goes into one line as it is, and so reads back as it went
// unless the line's end drops blanks or control characters. One that the reader would take for a
// marked line or an end line does not.
bool FileTextFitsOneLine(std::string_view text);

bool FileWriteBytes(FileStream& stream, std::string_view bytes);
bool FileWriteLine(FileStream& stream, std::string_view line, CodePage page = CodePage::kAnsi);
// The longest line of a text written with marks (FileWriteText); a longer one is wrapped.
inline constexpr size_t kFileMarkedLineLength = 240;

// Whether the text is ASCII without a line break: a line that every code page writes as it stands.
constexpr bool FileIsPlainLine(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80 || c == '\r' || c == '\n') return false;
  }
  return true;
}
// The same as FileWriteLine for a line that FileIsPlainLine holds, in one step: most values of a
// tabular file are such lines.
void FileWritePlainLine(FileStream& stream, std::string_view line);
// Line breaks at the end of the text are left out.
bool FileWriteText(FileStream& stream, std::string_view text, CodePage page, LineMarks marks);
// Lines of hexadecimal digits, all but the last ending in a backslash.
bool FileWriteHex(FileStream& stream, std::string_view bytes);
// The Ctrl-Z that ends a model file.
bool FileWriteEofMark(FileStream& stream);

inline bool FileStreamAtEnd(const FileStream& stream) {
  return stream.position >= stream.bytes.size();
}
// For a reader of a stream that is read once, at the start of a line that it will not come back
// before: the memory of what lies before it goes back to the system, once that is a megabyte or
// more. Nothing otherwise.
void FileGiveBackPassed(FileStream& stream);

inline void FileMarkPos(FileStream& stream) { stream.mark = stream.position; }
inline void FileReturnToMark(FileStream& stream) { stream.position = stream.mark; }

// A line comes without the blanks and control characters at its end. Nothing at the stream's end.
std::optional<std::string> FileReadLine(FileStream& stream, CodePage page = CodePage::kAnsi);
// The same without a copy; the line lasts as long as the stream.
std::optional<std::string_view> FileReadRawLine(FileStream& stream);
// Reads a text that was written with marks.
std::string FileReadText(FileStream& stream, CodePage page);
// The remaining lines, joined by CR LF.
std::string FileReadRest(FileStream& stream, CodePage page);
std::string FileReadHex(FileStream& stream);
