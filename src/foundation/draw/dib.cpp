/*
 * Turns a packed bitmap into an array of colours with the top row first, and back again. Decoding
 * and the offset query both begin with ReadHeader, whose checks of size, format and colour table
 * the later indexing relies on. The compression then picks DecodeRuns for run lengths or
 * DecodeRows for the rest, and both place their pixels through ColorAt and PixelAt. Encoding
 * writes a single form, uncompressed with the bottom row first.
 */
#include "foundation/draw/dib.h"

#include <array>
#include <bit>
#include <cstdlib>

#include "foundation/draw/bytes.h"

namespace {

constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
// Keeps width times height within an int, in which BlankPixels and PixelAt multiply.
constexpr int64_t kMaxPixels = int64_t{1} << 26;

// The numbers are those of the header's own field, which is cast straight to this type, so the
// order must stay.
enum class Compression : uint32_t { kNone, kRuns8, kRuns4, kBitFields };

struct DibHeader {
  Size size;
  bool top_down = false;
  int bit_count = 0;
  Compression compression = Compression::kNone;
  // These serve 24 and 32 bits without bit fields; ReadHeader replaces them for 16 bits and for
  // bit fields.
  std::array<uint32_t, 3> masks{0xFF0000, 0xFF00, 0xFF};
  std::array<Color, 256> palette{};
  size_t bits_offset = 0;
};

// Rows are padded to whole groups of four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
// 3 groups, 12 bytes.
size_t RowBytes(int width, int bit_count) { return (int64_t{width} * bit_count + 31) / 32 * 4; }

bool IsKnownFormat(int bit_count, Compression compression) {
  switch (compression) {
    case Compression::kNone:
      return bit_count == 24 || (bit_count <= 32 && std::has_single_bit<unsigned>(bit_count));
    case Compression::kRuns8:
      return bit_count == 8;
    case Compression::kRuns4:
      return bit_count == 4;
    case Compression::kBitFields:
      return bit_count == 16 || bit_count == 32;
  }
  // Reached by a number outside the enumeration, which the cast in ReadHeader lets through.
  return false;
}

std::optional<DibHeader> ReadHeader(std::string_view dib) {
  ByteReader in(dib);
  const uint32_t header_size = in.Dword();
  const bool core = header_size == kCoreHeaderSize;
  if (!core && header_size < kInfoHeaderSize) return {};

  DibHeader header;
  const int64_t width = core ? in.Word() : in.Long();
  const int64_t height = core ? in.Word() : in.Long();
  in.Word();  // planes
  header.bit_count = in.Word();
  uint32_t colors = 0;
  if (!core) {
    header.compression = Compression{in.Dword()};
    in.Bytes(12);  // image size and resolution
    colors = in.Dword();
    in.Dword();  // important colours
  }
  if (width <= 0 || height == 0 || width * std::abs(height) > kMaxPixels) return {};
  if (!IsKnownFormat(header.bit_count, header.compression)) return {};
  header.size = {static_cast<int>(width), static_cast<int>(std::abs(height))};
  header.top_down = height < 0;

  if (header.bit_count == 16) header.masks = {0x7C00, 0x3E0, 0x1F};
  if (header.compression == Compression::kBitFields) {
    for (uint32_t& mask : header.masks) mask = in.Dword();
  }
  // The masks follow a 40-byte header but lie inside a longer one. After them 52 bytes are read,
  // so a header of 40 skips nothing more and one of 108 skips 56.
  const size_t read = dib.size() - in.rest().size();
  if (header_size > read) in.Bytes(header_size - read);

  // Zero stands for a full table, 16 entries at 4 bits. A count above 256 would overrun the
  // palette and is refused at any depth.
  if (colors == 0 && header.bit_count <= 8) colors = 1u << header.bit_count;
  if (colors > header.palette.size()) return {};
  for (uint32_t i = 0; i < colors; ++i) header.palette[i] = in.Unsigned(core ? 3 : 4) & kWhite;
  header.bits_offset = dib.size() - in.rest().size();
  if (in.failed()) return {};
  return header;
}

Color& PixelAt(Pixels& pixels, const DibHeader& header, int x, int row) {
  // Rows are stored from the bottom up unless the height was negative: of 10 rows, stored row 0 is
  // y 9.
  const int y = header.top_down ? row : header.size.height - 1 - row;
  return pixels.colors[y * header.size.width + x];
}

Pixels BlankPixels(const DibHeader& header) {
  return {header.size, std::vector<Color>(header.size.width * header.size.height, kWhite)};
}

// Value and mask are divided unshifted, since their ratio is the same: 0x200 under 0x3E0 is 512 *
// 255 / 992 = 131. The product needs 64 bits when the mask lies in the top byte.
uint8_t Field(uint32_t value, uint32_t mask) {
  return mask == 0 ? 0 : static_cast<uint8_t>(uint64_t{value & mask} * 255 / mask);
}

// The leftmost pixel is in the highest bits of a byte.
uint8_t IndexAt(std::string_view packed, size_t x, int bit_count) {
  // At 4 bits, pixel 3 starts at bit 12: byte 1, shifted by 8 - 4 - 4 = 0, which gives the low
  // half.
  const size_t bit = x * bit_count;
  const auto byte = static_cast<uint8_t>(packed[bit / 8]);
  return byte >> (8 - bit_count - bit % 8) & ((1 << bit_count) - 1);
}

Color ColorAt(const DibHeader& header, std::string_view row, size_t x) {
  if (header.bit_count <= 8) return header.palette[IndexAt(row, x, header.bit_count)];
  const size_t width = header.bit_count / 8;
  const uint32_t value = ByteReader(row.substr(x * width)).Unsigned(width);
  const auto [red, green, blue] = header.masks;
  return ColorFromRgb(Field(value, red), Field(value, green), Field(value, blue));
}

std::optional<Pixels> DecodeRows(const DibHeader& header, std::string_view bits) {
  const size_t row_bytes = RowBytes(header.size.width, header.bit_count);
  // After this check no row below can reach past the end of the bits.
  if (bits.size() < row_bytes * header.size.height) return {};
  Pixels pixels = BlankPixels(header);
  for (int row = 0; row < header.size.height; ++row) {
    for (int x = 0; x < header.size.width; ++x) {
      PixelAt(pixels, header, x, row) = ColorAt(header, bits.substr(row * row_bytes), x);
    }
  }
  return pixels;
}

// A pair of bytes is a count and a value to repeat; a count of 0 makes the second byte an escape
// or, from 3 up, the number of literal pixels. Pixels that are jumped over stay white.
std::optional<Pixels> DecodeRuns(const DibHeader& header, std::string_view bits) {
  enum Escape { kEndOfRow, kEndOfBitmap, kJump };
  Pixels pixels = BlankPixels(header);
  ByteReader in(bits);
  int x = 0;
  int row = 0;
  const auto put = [&](std::string_view packed, int count) {
    // A repeated byte at 4 bits holds two pixels, which alternate. Pixels beyond the right edge
    // are dropped, and an empty read must not reach the modulo.
    const size_t available = packed.size() * 8 / header.bit_count;
    for (int i = 0; i < count && x < header.size.width && available > 0; ++i) {
      PixelAt(pixels, header, x++, row) = ColorAt(header, packed, i % available);
    }
  };

  while (row < header.size.height && !in.failed()) {
    if (const int repeats = in.Byte()) {
      put(in.Bytes(1), repeats);
      continue;
    }
    const int code = in.Byte();
    if (code == kEndOfBitmap) break;
    if (code == kEndOfRow) {
      x = 0;
      ++row;
    } else if (code == kJump) {
      // The row may land below the bitmap, which ends the loop before another pixel is placed.
      x = std::min(x + in.Byte(), header.size.width);
      row += in.Byte();
    } else {
      // Literals are padded to 16 bits: 5 pixels of 4 bits take (20 + 15) / 16 * 2 = 4 bytes.
      put(in.Bytes((code * header.bit_count + 15) / 16 * 2), code);
    }
  }
  if (in.failed()) return {};
  return pixels;
}

}  // namespace

std::optional<size_t> PictDibBitsOffset(std::string_view dib) {
  const std::optional<DibHeader> header = ReadHeader(dib);
  if (!header) return {};
  return header->bits_offset;
}

std::optional<Pixels> PictDibDecode(std::string_view dib) {
  const std::optional<DibHeader> header = ReadHeader(dib);
  if (!header) return {};
  const std::string_view bits = dib.substr(header->bits_offset);
  const bool runs =
      header->compression == Compression::kRuns8 || header->compression == Compression::kRuns4;
  return runs ? DecodeRuns(*header, bits) : DecodeRows(*header, bits);
}

std::string PictDibEncode(const Pixels& pixels) {
  constexpr int kBitCount = 24;
  const auto [width, height] = pixels.size;
  const size_t row_bytes = RowBytes(width, kBitCount);
  std::string dib;
  AppendDword(dib, kInfoHeaderSize);
  AppendDword(dib, width);
  AppendDword(dib, height);
  AppendWord(dib, 1);  // planes
  AppendWord(dib, kBitCount);
  AppendDword(dib, static_cast<uint32_t>(Compression::kNone));
  AppendDword(dib, row_bytes * height);
  // The fields not written, resolution and colour counts, become zero.
  dib.resize(kInfoHeaderSize);
  for (int y = height - 1; y >= 0; --y) {
    // Taken before the pixels are added, so that the resize below pads the row with zeros.
    const size_t end = dib.size() + row_bytes;
    for (int x = 0; x < width; ++x) {
      const Color color = pixels.colors[y * width + x];
      for (int shift : {0, 8, 16}) dib += static_cast<char>(color >> shift);
    }
    dib.resize(end);
  }
  return dib;
}
