// The small value types of the platform layer: handles, device geometry and colours.
#pragma once

#include <compare>
#include <cstdint>

// Names something that the platform owns. Numbers are never reused, so an operation on a handle
// whose object is gone does nothing, as on a null handle.
template <typename Tag>
struct SystemHandle {
  uint32_t number = 0;

  explicit operator bool() const { return number != 0; }
  auto operator<=>(const SystemHandle&) const = default;
};

using Window = SystemHandle<struct WindowTag>;
using Menu = SystemHandle<struct MenuTag>;

// Device geometry is in logical pixels, y growing downward.
struct Point {
  int x = 0;
  int y = 0;

  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;

  bool operator==(const Size&) const = default;
};

// The right and bottom edges lie outside the rectangle.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static constexpr Rect At(Point corner, Size size) {
    return {corner.x, corner.y, corner.x + size.width, corner.y + size.height};
  }
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool Empty() const { return right <= left || bottom <= top; }
  constexpr bool Contains(Point p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  constexpr Rect Inflated(int dx, int dy) const {
    return {left - dx, top - dy, right + dx, bottom + dy};
  }
  constexpr Rect Moved(int dx, int dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }
  bool operator==(const Rect&) const = default;
};

// 0x00RRGGBB, as files hold it.
using Color = uint32_t;

constexpr Color ColorFromRgb(uint8_t red, uint8_t green, uint8_t blue) {
  return Color{red} << 16 | Color{green} << 8 | blue;
}
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;
