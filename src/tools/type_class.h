// The kind of value that a column's data type holds, as the outside tools class it.
#pragma once

#include <string_view>

struct ModelRecord;

enum class ToolTypeClass { kOther = 0, kNumeric = 1, kDate = 2, kTime = 3, kDateTime = 4 };

// The type codes by which the outside tools' files name the classes.
inline constexpr int kToolTypeCharacter = 80;
inline constexpr int kToolTypeNumeric = 81;
inline constexpr int kToolTypeDate = 82;
inline constexpr int kToolTypeTime = 83;
inline constexpr int kToolTypeDateTime = 84;

// Through the conceptual type of the model's DBMS type. kOther for an empty type.
ToolTypeClass ToolGenTypeClass(const ModelRecord& model, std::string_view dbms_type);
// 80 for character types and everything unknown, then 81 to 84 in the order of the classes.
int ToolGenTypeClassCode(const ModelRecord& model, std::string_view dbms_type);
