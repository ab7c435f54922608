// How the process gets its memory.
#pragma once

#include <cstddef>
#include <string_view>

// A large model is hundreds of thousands of small records, and taking their memory from the system
// 4 KB at a time costs more than filling them. This lets the heap grow by large pages, where the
// system has them. It reserves addresses only.
void SysPreferLargePages();

// Gives the system back the memory of the heap's free pages. The heap keeps what is freed for the
// records that come next, which is not what is wanted where a large phase ends and another that
// takes memory of another shape begins.
void SysGiveBackFreePages();

// Gives the memory of the whole pages among these bytes, which their owner will not read again,
// back to the system: they read as zeros afterwards. The bytes stay the owner's to free.
void SysGiveBackBytes(char* start, size_t size);

// A text that grows at its end without ever moving, so that views into it hold while it grows, and
// that gives the memory of its front back to the system as its reader passes it. Only addresses
// are taken at first; memory comes as the text grows.
class SysGrowingText {
 public:
  // At most `most` bytes over its life, what is given back included.
  explicit SysGrowingText(size_t most);
  SysGrowingText(const SysGrowingText&) = delete;
  SysGrowingText& operator=(const SysGrowingText&) = delete;
  ~SysGrowingText();

  // From the first byte ever written. What was given back must not be read.
  std::string_view View() const { return {start_, size_}; }
  // False, and nothing written, when the text would outgrow its addresses or the system refuses.
  [[nodiscard]] bool Append(std::string_view bytes);
  // The memory of the bytes before `offset`, in whole megabytes.
  void GiveBack(size_t offset);

 private:
  char* start_ = nullptr;
  size_t size_ = 0;
  size_t reserved_ = 0;
  size_t usable_ = 0;  // the addresses that may be written, from the start
  size_t given_back_ = 0;
};
