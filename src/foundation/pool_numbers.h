// How far the numbers of the pool's handles reach, for tables by those numbers.
#pragma once

#include <cstdint>

// Above the number of every handle given so far: a table by number that is this long holds all the
// records that exist now.
uint32_t PoolHandleNumberLimit();
