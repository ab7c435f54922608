// The little-endian numbers of picture files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Never reads outside its bytes: past their end it gives zeros and remembers the failure.
class ByteReader {
 public:
  // Holds a view and no copy, so the bytes must outlive the reader and what Bytes() returns.
  explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

  bool failed() const { return failed_; }
  std::string_view rest() const { return rest_; }

  // May return fewer bytes than asked for. The failure stays set, so a caller can read several
  // fields and test failed() once.
  std::string_view Bytes(size_t count) {
    failed_ |= count > rest_.size();
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(taken.size());
    return taken;
  }

  uint32_t Unsigned(size_t width) {
    uint32_t value = 0;
    int shift = 0;
    // The lowest byte comes first: 34 12 (hex) gives 0x1234. Missing bytes count as zero, so a
    // lone 34 read as a word gives 0x0034. Reading as unsigned char keeps bytes from 0x80 up from
    // turning negative. The width may be at most 4.
    for (unsigned char byte : Bytes(width)) {
      value |= uint32_t{byte} << shift;
      shift += 8;
    }
    return value;
  }

  uint8_t Byte() { return static_cast<uint8_t>(Unsigned(1)); }
  uint16_t Word() { return static_cast<uint16_t>(Unsigned(2)); }
  uint32_t Dword() { return Unsigned(4); }
  int16_t Short() { return static_cast<int16_t>(Word()); }
  int32_t Long() { return static_cast<int32_t>(Dword()); }

 private:
  std::string_view rest_;
  bool failed_ = false;
};

// Keeps the low 16 bits: 0x12345 is written as 45 23.
inline void AppendWord(std::string& bytes, int value) {
  bytes += static_cast<char>(value);
  bytes += static_cast<char>(value >> 8);
}

// The low word goes first; bits above the 32nd are dropped.
inline void AppendDword(std::string& bytes, size_t value) {
  AppendWord(bytes, static_cast<uint16_t>(value));
  AppendWord(bytes, static_cast<uint16_t>(value >> 16));
}
