/*
 * Checks that each pointer keeps the small id it was given until release, after which the id can
 * go to another pointer.
 */
#include <optional>

#include <gtest/gtest.h>

#include "backends/sdl/TouchIds.h"

namespace desktoptest {
namespace {

TEST(TouchIdsTest, NewPointersTakeTheSmallestFreeId) {
  backends::TouchIds ids;
  EXPECT_EQ(ids.Acquire(500), 0);
  EXPECT_EQ(ids.Acquire(-1), 1);
  EXPECT_EQ(ids.Acquire(500), 0) << "a pointer keeps its id";
  EXPECT_EQ(ids.Acquire(77), 2);
  EXPECT_EQ(ids.Release(500), 0);
  EXPECT_EQ(ids.Release(500), std::nullopt);
  // Ids 1 and 2 are still held, so 78 gets the freed 0 and not 3.
  EXPECT_EQ(ids.Acquire(78), 0);
  EXPECT_EQ(ids.Find(77), 2);
  EXPECT_EQ(ids.Find(500), std::nullopt);
}

}  // namespace
}  // namespace desktoptest
