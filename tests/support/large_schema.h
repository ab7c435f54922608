// A creation script of any size, in SQL that SQLite, PostgreSQL and MariaDB all accept.
#pragma once

#include <string>

inline constexpr int kLargeSchemaColumns = 20;

// Each table has a primary key and one index, and each but the first refers to one or two earlier
// ones. The same count always gives the same script.
std::string LargeSchemaScript(int tables);
