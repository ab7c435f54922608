// The fixed columns of a line of DDS, in which the AS/400 describes its files.
#pragma once

#include <string_view>

// A place in a line: its first column, from 1, and its width.
struct DdsField {
  int start;
  int width;
};

namespace dds {
inline constexpr int kLineLength = 80;
inline constexpr DdsField kFormType = {6, 1};
inline constexpr DdsField kCommentMark = {7, 1};
inline constexpr DdsField kComment = {9, 72};
inline constexpr DdsField kNameType = {17, 1};
inline constexpr DdsField kName = {19, 10};
inline constexpr DdsField kLength = {30, 5};
inline constexpr DdsField kDataType = {35, 1};
inline constexpr DdsField kDecimals = {36, 2};
inline constexpr DdsField kUsage = {38, 1};
inline constexpr DdsField kKeyword = {45, 36};

inline constexpr std::string_view kRecordPrefix = "F_";
}  // namespace dds
