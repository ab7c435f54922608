// The text of a script as its readers take it: lines in the program's code page, each ending in
// CR LF, read from the file a block at a time as the reading goes on. What the readers have passed
// is given back, so that a script of any size takes the memory of a few blocks; what they have not
// passed never moves, so that views into it hold while more is read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/heap.h"
#include "platform/types.h"

struct DbmsDef;
class SysFileReader;

class ScriptText {
 public:
  // What is read from the file at a time.
  static constexpr size_t kBlockSize = 1 << 20;

  // Of bytes in memory, which must outlive it. They are UTF-8 if they are valid as that, else in
  // the code page that the definition names.
  ScriptText(const DbmsDef& def, std::string_view bytes);
  // Null after a message.
  static std::unique_ptr<ScriptText> Open(Window owner, const DbmsDef& def, std::string_view path);
  ~ScriptText();

  // From the script's first byte to the last read; what was passed must not be looked at.
  std::string_view Text() const { return text_.View(); }
  // Whole lines. False at the end of the file, or when it cannot be read further.
  bool ReadMore();
  // The readers will not look before `offset` again.
  void Pass(size_t offset);
  // The next line, without its end. It holds until the next call.
  std::optional<std::string_view> NextLine();
  size_t LineOffset() const { return next_line_; }

  // Up to that place in the text, from 0 to 1.
  double ShareRead(size_t offset) const;
  // Of the text read so far, and at least 1.
  int LineCount() const;
  // Whether the file could not be read to its end. It has said so.
  bool Failed() const { return failed_; }

 private:
  enum class Coding { kUtf8, kOem, kAsIs };

  ScriptText(const DbmsDef& def, std::unique_ptr<SysFileReader> file, size_t most);
  bool FindCoding(std::string_view path);
  std::optional<size_t> ReadBlock(std::string& into);
  void Convert(std::string_view lines);

  std::unique_ptr<SysFileReader> file_;
  std::string_view bytes_;  // the source without a file
  size_t bytes_taken_ = 0;
  std::optional<uint64_t> source_size_;
  uint64_t source_converted_ = 0;  // that the text holds
  bool cuts_sequence_numbers_ = false;
  bool oem_ = false;  // the definition's code page, for a source that is not UTF-8
  Coding coding_ = Coding::kAsIs;
  bool at_start_ = true;
  bool at_end_ = false;
  bool failed_ = false;
  Window owner_;
  std::string path_;
  std::string pending_;  // read, but not a whole line yet
  SysGrowingText text_;
  int line_ends_ = 0;
  size_t next_line_ = 0;
};
