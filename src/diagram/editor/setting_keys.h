// The keys of the settings that a diagram window reads when it opens and its commands write.
#pragma once

inline constexpr char kAutoAdjustKey[] = "AutoAdjust";
inline constexpr char kLineStyleKey[] = "LineStyle";
