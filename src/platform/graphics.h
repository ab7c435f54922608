// What a figure is drawn with: pens, brushes, device fonts and pixels. All are plain values.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

// The numbers of these three enums are stored in files. Any other number draws solid.
enum class LineType {
  kSolid = 1,
  kDash,
  kDot,
  kDashDot,
  kDashDotDot,
  kAlternate,  // drawn like kDot
  kNull,
};
enum class FillType { kSolid = 1, kHatched, kPattern, kHollow };
enum class Hatch { kHorizontal, kVertical, kDownward, kUpward, kCross, kDiagonalCross };

struct Pen {
  LineType type = LineType::kSolid;
  Color color = kBlack;
  int width = 0;  // in device pixels; 0 draws like 1

  auto operator<=>(const Pen&) const = default;
};

struct Brush {
  FillType type = FillType::kSolid;
  Color color = kWhite;
  Hatch hatch = Hatch::kHorizontal;

  auto operator<=>(const Brush&) const = default;
};

inline constexpr Pen kNullPen{.type = LineType::kNull};
inline constexpr Brush kHollowBrush{.type = FillType::kHollow};

// A font at the size at which a device draws it.
struct DeviceFont {
  std::string face;
  int height = 0;  // of the characters, in device pixels
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;

  auto operator<=>(const DeviceFont&) const = default;
};

struct Pixels {
  Size size;
  std::vector<Color> colors;  // row by row from the top
};
