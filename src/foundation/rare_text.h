// A text that most records leave empty, such as a column's checks or an object's annotation. Until
// it is set it costs a pointer, where a string would cost four: in a model of fifty thousand tables
// that is hundreds of megabytes. It reads as the string it holds.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class RareText {
 public:
  RareText() = default;
  RareText(std::string_view text) { *this = text; }
  RareText(const std::string& text) : RareText(std::string_view(text)) {}
  RareText(const char* text) : RareText(std::string_view(text)) {}
  RareText(const RareText& other) : RareText(other.str()) {}
  RareText(RareText&&) noexcept = default;

  RareText& operator=(const RareText& other) {
    if (this != &other) *this = other.str();
    return *this;
  }
  RareText& operator=(RareText&&) noexcept = default;
  RareText& operator=(std::string_view text) {
    if (text.empty()) {
      text_.reset();
    } else if (text_) {
      text_->assign(text);
    } else {
      text_ = std::make_unique<std::string>(text);
    }
    return *this;
  }
  RareText& operator=(const std::string& text) { return *this = std::string_view(text); }
  RareText& operator=(const char* text) { return *this = std::string_view(text); }
  RareText& operator+=(std::string_view text) {
    if (!text.empty()) Edit() += text;
    return *this;
  }

  const std::string& str() const { return text_ ? *text_ : Empty(); }
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }
  // For a call that fills a string in place.
  std::string& Edit() {
    if (!text_) text_ = std::make_unique<std::string>();
    return *text_;
  }

  bool empty() const { return !text_ || text_->empty(); }
  size_t size() const { return text_ ? text_->size() : 0; }
  const char* c_str() const { return str().c_str(); }
  const char* data() const { return str().data(); }
  void clear() { text_.reset(); }

  friend bool operator==(const RareText& a, const RareText& b) { return a.str() == b.str(); }
  friend bool operator==(const RareText& a, std::string_view b) { return a.str() == b; }
  friend bool operator==(const RareText& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const RareText& a, const char* b) { return a.str() == b; }

 private:
  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }

  std::unique_ptr<std::string> text_;
};
