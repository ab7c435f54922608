// The types of resource ids. The named ids themselves are generated into "res/...".
// Commands and controls are plain numbers, since they come in ranges and are switched on.
#pragma once

enum class StringId {};
enum class LongStringId {};
enum class DialogId {};
enum class AcceleratorsId {};

namespace id {
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kHelp = 20008;
}  // namespace id
