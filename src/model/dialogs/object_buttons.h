// The ids that the same buttons have in all dialogs about model objects.
#pragma once

namespace id {
inline constexpr int kDescribe = 20013;
inline constexpr int kFindSymbol = 20015;
inline constexpr int kAnnotate = 20023;
inline constexpr int kCodeFromName = 20031;
inline constexpr int kNameFromCode = 20032;
inline constexpr int kAddObjects = 20045;
inline constexpr int kExtended = 20048;
}  // namespace id
