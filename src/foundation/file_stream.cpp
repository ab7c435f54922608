#include "foundation/file_stream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "foundation/file_name.h"
#include "foundation/hooks.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "res/foundation/files.h"

namespace {

constexpr size_t kBufferSize = 1 << 16;
constexpr size_t kMarkedLineLength = kFileMarkedLineLength;
constexpr size_t kBytesPerHexLine = kMarkedLineLength / 2;
constexpr std::string_view kBreakMark = "\\";
constexpr std::string_view kJoinMark = "\\\\";
constexpr std::string_view kWrapPoints = " \t,;.!?:";
constexpr std::string_view kEofMark = "\x1A";

bool Fail(FileStream& stream) {
  const std::string cause = FileFailureCause();
  const bool refused = SysIsAccessError(SysLastFailure().code);
  stream.failed = true;
  stream.file.reset();
  TextVarSet("@FILENAME", stream.path);
  g_foundation_hooks.show_error(stream.owner,
                                refused ? str::kNoRightToWrite : str::kCannotWriteFile, cause);
  return false;
}

bool Flush(FileStream& stream) {
  const bool written = stream.file->Write(stream.bytes);
  stream.bytes.clear();
  return written || Fail(stream);
}

// One line in the buffer, which goes to the file once it is full.
void Write(FileStream& stream, std::string_view text, CodePage page, std::string_view mark = {}) {
  if (stream.failed) return;
  std::string& bytes = stream.bytes;
  if (page == CodePage::kOem && !TextIsAscii(text)) {
    bytes += AnsiToOem(text);
  } else {
    bytes.append(text);
  }
  if (!mark.empty()) bytes.append(mark);
  bytes.append(kCrLf, 2);
  if (stream.file && bytes.size() >= kBufferSize) Flush(stream);
}

// Whether the line ends in a backslash once the reader has dropped the blanks and control
// characters at its end, and so would be taken for a marked line.
bool EndsAsMarked(std::string_view line) {
  while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.remove_suffix(1);
  return line.ends_with(kBreakMark);
}

// `mark` is what follows the line: the break mark, or nothing after the text's last line.
void WriteWrapped(FileStream& stream, std::string_view line, CodePage page, std::string_view mark) {
  for (;;) {
    // A line that would read as the end of a tabular file's table is split after its first
    // character, which the mark joins back to the rest.
    if (line.starts_with(kFileEndTable)) {
      Write(stream, line.substr(0, 1), page, kJoinMark);
      line.remove_prefix(1);
    }
    if (line.size() <= kMarkedLineLength) break;
    size_t length = line.substr(0, kMarkedLineLength).find_last_of(kWrapPoints);
    if (length == 0 || length == line.npos) length = kMarkedLineLength;
    Write(stream, line.substr(0, length), page, kJoinMark);
    line.remove_prefix(length);
  }
  // A backslash of the text would be taken for a part of the mark, or for the mark itself where
  // nothing but blanks follows it at the text's end.
  if (mark.empty() ? EndsAsMarked(line) : line.ends_with(kBreakMark)) {
    Write(stream, line, page, kJoinMark);
    line = {};
  }
  Write(stream, line, page, mark);
}

std::string Decoded(std::string_view text, CodePage page) {
  return page == CodePage::kOem ? OemToAnsi(text) : std::string(text);
}

bool TakeMark(std::string_view& line, std::string_view mark) {
  if (!line.ends_with(mark)) return false;
  line.remove_suffix(mark.size());
  return true;
}

// A draft that a full disk refuses says so, and a file that the user may not touch too, not that
// the name is wrong.
StringId OpenFailure(FileMode mode) {
  const int code = SysLastFailure().code;
  const bool writing = mode == FileMode::kReplace;
  if (SysIsAccessError(code)) return writing ? str::kNoRightToWrite : str::kNoRightToRead;
  return writing && SysIsDiskError(code) ? str::kCannotWriteFile : str::kCannotOpenFile;
}

// Eight bytes at a time: a byte at a time would take as long as reading the lines.
int CountLineEnds(std::string_view text) {
  constexpr uint64_t kOnes = 0x0101010101010101;
  constexpr uint64_t kLows = 0x7F7F7F7F7F7F7F7F;
  constexpr uint64_t kBreaks = kOnes * '\n';
  int count = 0;
  size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    const uint64_t breaks = word ^ kBreaks;  // a zero byte for each line end
    const uint64_t ones = ~(((breaks & kLows) + kLows) | breaks | kLows) >> 7;  // 1 there, else 0
    count += static_cast<int>((ones * kOnes) >> 56);
  }
  return count + static_cast<int>(std::count(text.begin() + at, text.end(), '\n'));
}

}  // namespace

std::unique_ptr<FileStream> FileOpenStream(Window owner, std::string_view name, FileMode mode) {
  const auto path = FileCheckNameMsg(owner, name);
  if (!path) return nullptr;
  auto stream = std::make_unique<FileStream>();
  stream->owner = owner;
  stream->path = *path;
  if (mode == FileMode::kReplace) {
    stream->file = SysFileWriter::Open(*path);
    if (stream->file) return stream;
  } else if (auto bytes = SysReadFile(*path)) {
    stream->bytes = std::move(*bytes);
    return stream;
  }
  TextVarSet("@FILENAME", *path);
  g_foundation_hooks.show_error(owner, OpenFailure(mode), FileFailureCause());
  return nullptr;
}

std::unique_ptr<SysFileReader> FileOpenReader(Window owner, std::string_view name) {
  const auto path = FileCheckNameMsg(owner, name);
  if (!path) return nullptr;
  auto reader = SysFileReader::Open(*path);
  if (!reader) FileReportReadFailure(owner, *path);
  return reader;
}

void FileReportReadFailure(Window owner, std::string_view name) {
  TextVarSet("@FILENAME", name);
  g_foundation_hooks.show_error(owner, OpenFailure(FileMode::kRead), FileFailureCause());
}

void FileReportWriteFailure(Window owner) {
  g_foundation_hooks.show_error(owner, str::kCannotWriteFile, FileFailureCause());
}

std::string FileFailureCause() {
  const SysFailure& failure = SysLastFailure();
  if (failure.code == 0) return {};
  return failure.path + ": " + SysErrorText(failure.code);
}

bool FileStreamClose(FileStream& stream) {
  if (stream.file && (stream.bytes.empty() || Flush(stream)) && !stream.file->Commit()) {
    Fail(stream);
  }
  stream.file.reset();
  return !stream.failed;
}

bool FileStreamFinish(FileStream& stream) {
  if (stream.file && (stream.bytes.empty() || Flush(stream)) && !stream.file->Finish()) {
    Fail(stream);
  }
  return !stream.failed;
}

std::optional<std::string> FileReadAll(Window owner, std::string_view name) {
  const auto stream = FileOpenStream(owner, name, FileMode::kRead);
  if (!stream) return std::nullopt;
  return std::move(stream->bytes);
}

bool FileWriteAll(Window owner, std::string_view name, std::string_view bytes) {
  const auto stream = FileOpenStream(owner, name, FileMode::kReplace);
  return stream && FileWriteBytes(*stream, bytes) && FileStreamClose(*stream);
}

bool FileWriteAllOrNone(Window owner, const std::vector<FileBytes>& files) {
  std::vector<std::unique_ptr<FileStream>> streams;
  for (const auto& [path, bytes] : files) {
    auto stream = FileOpenStream(owner, path, FileMode::kReplace);
    if (!stream || !FileWriteBytes(*stream, bytes) || !FileStreamFinish(*stream)) return false;
    streams.push_back(std::move(stream));
  }
  return std::ranges::all_of(streams, [](const auto& stream) { return FileStreamClose(*stream); });
}

bool FileWriteBytes(FileStream& stream, std::string_view bytes) {
  if (stream.failed) return false;
  // A block larger than the buffer goes to the file as it stands, without a copy.
  if (stream.file && bytes.size() >= kBufferSize) {
    if (!stream.bytes.empty() && !Flush(stream)) return false;
    return stream.file->Write(bytes) || Fail(stream);
  }
  stream.bytes += bytes;
  return !stream.file || stream.bytes.size() < kBufferSize || Flush(stream);
}

bool FileWriteLine(FileStream& stream, std::string_view line, CodePage page) {
  Write(stream, line, page);
  return !stream.failed;
}

bool FileTextFitsOneLine(std::string_view text) {
  return text.size() <= kMarkedLineLength && !EndsAsMarked(text) &&
         !text.starts_with(kFileEndTable) && !FileHasLineBreak(text);
}

void FileWritePlainLine(FileStream& stream, std::string_view line) {
  if (stream.failed) return;
  std::string& bytes = stream.bytes;
  bytes.append(line).append(kCrLf, 2);
  if (stream.file && bytes.size() >= kBufferSize) Flush(stream);
}

bool FileWriteText(FileStream& stream, std::string_view text, CodePage page, LineMarks marks) {
  // Most texts are one short line, or none, which goes as it is.
  if (FileTextFitsOneLine(text)) {
    if (FileIsPlainLine(text)) {
      FileWritePlainLine(stream, text);
    } else {
      Write(stream, text, page);
    }
    return !stream.failed;
  }
  StrLineReader reader{text.substr(0, text.find_last_not_of(kCrLf) + 1)};
  do {
    const std::string_view line = StrLineNext(reader).value_or("");
    if (marks == LineMarks::kMarked) {
      WriteWrapped(stream, line, page, reader.rest.empty() ? "" : kBreakMark);
    } else {
      Write(stream, line, page);
    }
  } while (!reader.rest.empty());
  return !stream.failed;
}

bool FileWriteHex(FileStream& stream, std::string_view bytes) {
  for (; bytes.size() > kBytesPerHexLine; bytes.remove_prefix(kBytesPerHexLine)) {
    Write(stream, StrToHex(bytes.substr(0, kBytesPerHexLine)), CodePage::kAnsi, kBreakMark);
  }
  return FileWriteLine(stream, StrToHex(bytes));
}

bool FileWriteEofMark(FileStream& stream) { return FileWriteBytes(stream, kEofMark); }

void FileNoteFault(FileStream& stream, StringId what, FaultValues values) {
  FileNoteFaultAt(stream, what, stream.position, std::move(values));
}

void FileNoteFaultAt(FileStream& stream, StringId what, size_t position, FaultValues values) {
  if (stream.fault) return;
  // The lines of what has gone back to the system were counted as it went.
  const size_t from = std::min(stream.given_back, position);
  const auto read = std::string_view(stream.bytes).substr(from, position - from);
  const bool at_line_start = read.empty() || read.ends_with('\n');
  const int line = stream.lines_given_back +
                   static_cast<int>(std::count(read.begin(), read.end(), '\n')) +
                   (at_line_start ? 0 : 1);
  stream.fault = StreamFault{what, std::max(line, 1), stream.table, std::move(values)};
}

void FileGiveBackPassed(FileStream& stream) {
  constexpr size_t kStep = 1 << 20;  // each giving back is a call to the system
  const size_t end = std::min(stream.position, stream.bytes.size());
  if (!stream.read_once || end < stream.given_back + kStep) return;
  const std::string_view passed =
      std::string_view(stream.bytes).substr(stream.given_back, end - stream.given_back);
  stream.lines_given_back += CountLineEnds(passed);
  SysGiveBackBytes(stream.bytes.data() + stream.given_back, passed.size());
  stream.given_back = end;
}

std::optional<std::string_view> FileReadRawLine(FileStream& stream) {
  if (FileStreamAtEnd(stream)) return std::nullopt;
  std::string_view line = std::string_view(stream.bytes).substr(stream.position);
  line = line.substr(0, line.find('\n'));
  stream.position = std::min(stream.position + line.size() + 1, stream.bytes.size());
  while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.remove_suffix(1);
  return line;
}

std::optional<std::string> FileReadLine(FileStream& stream, CodePage page) {
  const auto line = FileReadRawLine(stream);
  if (!line) return std::nullopt;
  return Decoded(*line, page);
}

std::string FileReadText(FileStream& stream, CodePage page) {
  std::string text;
  while (auto line = FileReadRawLine(stream)) {
    const bool joined = TakeMark(*line, kJoinMark);
    const bool broken = !joined && TakeMark(*line, kBreakMark);
    text += *line;
    if (broken) text += kCrLf;
    if (!joined && !broken) break;
  }
  return Decoded(text, page);
}

std::string FileReadRest(FileStream& stream, CodePage page) {
  std::string text;
  while (const auto line = FileReadRawLine(stream)) {
    text.append(*line).append(FileStreamAtEnd(stream) ? "" : kCrLf);
  }
  return Decoded(text, page);
}

std::string FileReadHex(FileStream& stream) {
  std::string bytes;
  while (auto line = FileReadRawLine(stream)) {
    const bool more = TakeMark(*line, kBreakMark);
    bytes += StrHexToBytes(*line);
    if (!more) break;
  }
  return bytes;
}
