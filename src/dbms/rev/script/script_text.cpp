#include "dbms/rev/script/script_text.h"

#include <algorithm>

#include "dbms/def/dbms_def.h"
#include "dbms/def/dbms_traits.h"
#include "foundation/file_stream.h"
#include "foundation/text.h"
#include "platform/encoding.h"
#include "platform/files.h"

namespace {

// The room that a pipe's text may take, in addresses only.
constexpr size_t kMostOfPipe = size_t{1} << 36;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kSequenceStart = 72;
constexpr size_t kSequenceEnd = 80;

// A line end turns into CR LF, which is at most twice as long, and a line that DB2's sequence
// numbers are cut from gains one.
size_t MostText(uint64_t source_size) { return 2 * source_size + 16; }

// The length of the whole lines that `bytes` begins with. A CR at the end may yet be followed by
// its LF.
size_t WholeLinesLength(std::string_view bytes, bool at_end) {
  if (at_end) return bytes.size();
  size_t end = bytes.find_last_of("\r\n");
  if (end == bytes.npos) return 0;
  if (bytes[end] == '\r' && end + 1 == bytes.size()) {
    end = end == 0 ? bytes.npos : bytes.find_last_of("\r\n", end - 1);
    if (end == bytes.npos) return 0;
  }
  return end + 1;
}

// Columns 73 to 80 of a line may hold a sequence number.
std::string WithoutSequenceNumbers(std::string_view text) {
  std::string cut;
  StrLineReader reader{text};
  while (const auto read = StrLineNext(reader)) {
    std::string line = StrTrimRight(*read);
    const bool has_room = line.size() > kSequenceStart && line.size() <= kSequenceEnd;
    const std::string number = has_room ? StrTrim(line.substr(kSequenceStart)) : "";
    if (StrIsNumber(number) && number.find_first_of(".,") == number.npos) {
      line.resize(kSequenceStart);
    }
    cut += line + kCrLf;
  }
  return cut;
}

}  // namespace

ScriptText::ScriptText(const DbmsDef& def, std::string_view bytes)
    : bytes_(bytes), source_size_(bytes.size()), text_(MostText(bytes.size())) {
  cuts_sequence_numbers_ = DbmsTraitsOf(def).sequence_numbers;
  oem_ = def.convert_text;
  coding_ = TextIsValidUtf8(bytes) ? Coding::kUtf8 : oem_ ? Coding::kOem : Coding::kAsIs;
}

ScriptText::ScriptText(const DbmsDef& def, std::unique_ptr<SysFileReader> file, size_t most)
    : file_(std::move(file)), text_(most) {
  source_size_ = file_->Size();
  cuts_sequence_numbers_ = DbmsTraitsOf(def).sequence_numbers;
  oem_ = def.convert_text;
}

ScriptText::~ScriptText() = default;

std::unique_ptr<ScriptText> ScriptText::Open(Window owner, const DbmsDef& def,
                                             std::string_view path) {
  auto file = FileOpenReader(owner, path);
  if (!file) return nullptr;
  const auto size = file->Size();
  const size_t most = size ? MostText(*size) : kMostOfPipe;
  std::unique_ptr<ScriptText> text(new ScriptText(def, std::move(file), most));
  text->owner_ = owner;
  text->path_ = path;
  if (!text->FindCoding(path)) return nullptr;
  return text;
}

// The whole file is read once first, as a single byte that is not UTF-8 makes it all another code
// page. UTF-8 never holds the byte of a line end inside a character, so each block is judged up to
// its last one.
bool ScriptText::FindCoding(std::string_view path) {
  bool is_utf8 = true;
  std::string block;
  for (;;) {
    const auto count = ReadBlock(block);
    if (!count) break;
    const size_t last_end = block.find_last_of('\n');
    const size_t whole = *count == 0 ? block.size() : last_end == block.npos ? 0 : last_end + 1;
    is_utf8 = is_utf8 && TextIsValidUtf8(std::string_view(block).substr(0, whole));
    block.erase(0, whole);
    if (*count == 0 || !is_utf8) {
      coding_ = is_utf8 ? Coding::kUtf8 : oem_ ? Coding::kOem : Coding::kAsIs;
      bytes_taken_ = 0;
      if (file_->Rewind()) return true;
      break;
    }
  }
  FileReportReadFailure(owner_, path);
  return false;
}

std::optional<size_t> ScriptText::ReadBlock(std::string& into) {
  if (!file_) {
    const std::string_view block = bytes_.substr(bytes_taken_, kBlockSize);
    into += block;
    bytes_taken_ += block.size();
    return block.size();
  }
  // A file that grows while it is read is read as it was when it was opened.
  size_t most = kBlockSize;
  if (source_size_) most = std::min<uint64_t>(most, *source_size_ - bytes_taken_);
  if (most == 0) return 0;
  const auto count = file_->Read(into, most);
  if (count) bytes_taken_ += *count;
  return count;
}

bool ScriptText::ReadMore() {
  while (!at_end_ && !failed_) {
    const auto count = ReadBlock(pending_);
    if (!count) {
      failed_ = true;
      FileReportReadFailure(owner_, path_);
      return false;
    }
    at_end_ = *count == 0;
    const size_t whole = WholeLinesLength(pending_, at_end_);
    if (whole == 0) continue;
    const size_t size = Text().size();
    Convert(std::string_view(pending_).substr(0, whole));
    source_converted_ += whole;
    pending_.erase(0, whole);
    if (Text().size() > size) return true;
  }
  return false;
}

void ScriptText::Convert(std::string_view lines) {
  if (std::exchange(at_start_, false) && coding_ != Coding::kOem &&
      lines.starts_with(kByteOrderMark)) {
    lines.remove_prefix(kByteOrderMark.size());
  }
  std::string text = coding_ == Coding::kUtf8  ? TextFromUtf8(lines)
                     : coding_ == Coding::kOem ? OemToAnsi(lines)
                                               : std::string(lines);
  text = TextWithCrLf(text);
  if (cuts_sequence_numbers_) text = WithoutSequenceNumbers(text);
  // A line at a time, as the search for its end runs faster than a count of every byte.
  for (size_t end = text.find('\n'); end != text.npos; end = text.find('\n', end + 1)) ++line_ends_;
  if (!text_.Append(text) && !failed_) {
    failed_ = true;
    at_end_ = true;
    FileReportReadFailure(owner_, path_);
  }
}

void ScriptText::Pass(size_t offset) { text_.GiveBack(offset); }

std::optional<std::string_view> ScriptText::NextLine() {
  Pass(next_line_);
  while (next_line_ == Text().size()) {
    if (!ReadMore()) return std::nullopt;
  }
  StrLineReader reader{Text().substr(next_line_)};
  const auto line = StrLineNext(reader);
  next_line_ = Text().size() - reader.rest.size();
  return line;
}

double ScriptText::ShareRead(size_t offset) const {
  const size_t size = Text().size();
  if (offset >= size && at_end_) return 1;
  if (!source_size_ || *source_size_ == 0 || size == 0) return 0;
  const double read = static_cast<double>(source_converted_) * std::min(offset, size) / size;
  return std::min(read / *source_size_, 1.0);
}

int ScriptText::LineCount() const {
  const std::string_view text = Text();
  const bool open_line = !text.empty() && text.back() != '\n';
  return std::max(line_ends_ + open_line, 1);
}
