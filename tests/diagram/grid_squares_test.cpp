#include "diagram/grid_squares.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Far more items than a block of nodes holds, spread over a few squares: each square gives back
// all of its own, in the order filed, and the last of them.
TEST(GridSquares, GivesBackWhatEachSquareHoldsInTheOrderFiled) {
  constexpr int32_t kSquares = 3;
  constexpr uint32_t kItems = 200000;
  GridSquares<uint32_t> squares;
  for (uint32_t item = 0; item < kItems; ++item) squares.File(item % kSquares, -7, item);
  for (int32_t column = 0; column < kSquares; ++column) {
    std::vector<uint32_t> found;
    squares.FirstIn(column, -7, [&](uint32_t item) {
      found.push_back(item);
      return false;
    });
    std::vector<uint32_t> filed;
    for (uint32_t item = column; item < kItems; item += kSquares) filed.push_back(item);
    EXPECT_EQ(found, filed) << column;
    EXPECT_EQ(*squares.Last(column, -7), filed.back()) << column;
  }
  EXPECT_EQ(squares.Last(kSquares, -7), nullptr);
}

}  // namespace
