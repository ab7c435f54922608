// A text that many records hold alike, such as the names, codes and data types of columns: every
// table of a model may have a column "ID" of type "integer", and a model open beside its archive
// holds each twice. Each different text is kept once in the process, and a record holds the four
// bytes of its place, where a string would take thirty-two. It reads as the string it holds, which
// stays where it is for as long as any record holds it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace shared_text {

struct Entry {
  std::string text;
  size_t hash = 0;
  uint32_t holders = 0;
};

// The entries by place, in blocks that never move, so that a text stays where it is. The first
// block holds the empty text alone, at place 0, from before any record is made until after the
// last is gone.
inline constexpr uint32_t kBlockBits = 10;
inline constexpr uint32_t kBlockSize = 1u << kBlockBits;
union EmptyEntry {
  constexpr EmptyEntry() : entry() {}
  ~EmptyEntry() {}
  Entry entry;
};
inline constinit EmptyEntry g_empty;
inline constinit Entry* g_first_blocks[1] = {&g_empty.entry};
inline constinit Entry** g_blocks = g_first_blocks;

}  // namespace shared_text

class SharedText {
 public:
  SharedText() = default;
  SharedText(std::string_view text) : place_(Hold(text)) {}
  SharedText(const std::string& text) : SharedText(std::string_view(text)) {}
  SharedText(const char* text) : SharedText(std::string_view(text)) {}
  SharedText(const SharedText& other) : place_(other.place_) { HoldAgain(place_); }
  SharedText(SharedText&& other) noexcept : place_(std::exchange(other.place_, 0)) {}
  ~SharedText() { clear(); }

  SharedText& operator=(const SharedText& other) {
    HoldAgain(other.place_);
    Release(std::exchange(place_, other.place_));
    return *this;
  }
  SharedText& operator=(SharedText&& other) noexcept {
    if (this != &other) Release(std::exchange(place_, std::exchange(other.place_, 0)));
    return *this;
  }
  // The text may be a view of this one's own.
  SharedText& operator=(std::string_view text) {
    Release(std::exchange(place_, Hold(text)));
    return *this;
  }
  SharedText& operator=(const std::string& text) { return *this = std::string_view(text); }
  SharedText& operator=(const char* text) { return *this = std::string_view(text); }
  SharedText& operator+=(std::string_view text) {
    if (!text.empty()) *this = str() + std::string(text);
    return *this;
  }

  const std::string& str() const {
    using namespace shared_text;
    return g_blocks[place_ >> kBlockBits][place_ & (kBlockSize - 1)].text;
  }
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }

  bool empty() const { return place_ == 0; }
  // Stands for the text while a record holds it, as equal as the texts are: 0 for the empty text.
  // A table of texts may be keyed by it without hashing them again. Keys are small, a thousand
  // more at most than the most texts held at once, and texts held one after the other take keys
  // that follow each other unless texts let go of have left theirs free: a vector by keys fits
  // them, in about the order in which the texts came.
  uint32_t Key() const { return place_; }
  size_t size() const { return str().size(); }
  const char* c_str() const { return str().c_str(); }
  const char* data() const { return str().data(); }
  void clear() { Release(std::exchange(place_, 0)); }

  // Two records hold the same text at the same place.
  friend bool operator==(const SharedText& a, const SharedText& b) { return a.place_ == b.place_; }
  friend bool operator==(const SharedText& a, std::string_view b) { return a.str() == b; }
  friend bool operator==(const SharedText& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const SharedText& a, const char* b) { return a.str() == b; }

  // The different texts held now, for the tests.
  static size_t HeldCount();

 private:
  // The place of the text, taken once more: 0 for the empty text, which is never counted.
  static uint32_t Hold(std::string_view text);
  static void HoldAgain(uint32_t place);
  static void Release(uint32_t place);

  uint32_t place_ = 0;
};
