// A text that most records leave empty, such as a column's checks or an object's annotation. Until
// it is set it costs four bytes, the number of its place in one table of the process's rare texts,
// where a string would cost thirty-two: a column has eleven of them, and a model of fifty thousand
// tables a million columns. It reads as the string it holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

class RareText {
 public:
  RareText() = default;
  RareText(std::string_view text) { *this = text; }
  RareText(const std::string& text) : RareText(std::string_view(text)) {}
  RareText(const char* text) : RareText(std::string_view(text)) {}
  RareText(const RareText& other) : RareText(other.str()) {}
  RareText(RareText&& other) noexcept : place_(std::exchange(other.place_, 0)) {}
  ~RareText() { clear(); }

  RareText& operator=(const RareText& other) {
    if (this != &other) *this = other.str();
    return *this;
  }
  RareText& operator=(RareText&& other) noexcept {
    if (this != &other) {
      clear();
      place_ = std::exchange(other.place_, 0);
    }
    return *this;
  }
  RareText& operator=(std::string_view text) {
    if (text.empty()) {
      clear();
    } else {
      Edit().assign(text);
    }
    return *this;
  }
  RareText& operator=(const std::string& text) { return *this = std::string_view(text); }
  RareText& operator=(const char* text) { return *this = std::string_view(text); }
  RareText& operator+=(std::string_view text) {
    if (!text.empty()) Edit() += text;
    return *this;
  }

  const std::string& str() const { return place_ ? TextAt(place_) : Empty(); }
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }
  // For a call that fills a string in place. The string stays where it is until the text is
  // cleared, whatever other texts are set meanwhile.
  std::string& Edit() {
    if (!place_) place_ = TakePlace();
    return TextAt(place_);
  }

  bool empty() const { return !place_ || TextAt(place_).empty(); }
  size_t size() const { return place_ ? TextAt(place_).size() : 0; }
  const char* c_str() const { return str().c_str(); }
  const char* data() const { return str().data(); }
  void clear() {
    if (place_) GiveBackPlace(std::exchange(place_, 0));
  }

  friend bool operator==(const RareText& a, const RareText& b) { return a.str() == b.str(); }
  friend bool operator==(const RareText& a, std::string_view b) { return a.str() == b; }
  friend bool operator==(const RareText& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const RareText& a, const char* b) { return a.str() == b; }

 private:
  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }
  static std::string& TextAt(uint32_t place);
  static uint32_t TakePlace();
  static void GiveBackPlace(uint32_t place);

  uint32_t place_ = 0;  // 0 for no text
};
