/*
 * Tests the seeded random generator: equal seeds give equal sequences, and fixed expected numbers
 * pin the sequence itself. Each draw advances the generator, so tests that compare sequences must
 * make the same draws in the same order. The range tests draw thousands of values from fixed seeds
 * and check the bounds: an int range leaves out its maximum, a float range may include it, and an
 * empty or reversed range gives its minimum.
 */
#include <cfloat>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace enginetest {
namespace {

using engine::Random;

// Takes the generator by reference, so successive calls continue one sequence instead of repeating
// it.
std::vector<int> Draw(Random& random, int count, int min, int max) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(random.Range(min, max));
  return out;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
  Random a(42), b(42), other(43);
  std::vector<float> floatsA, floatsB;
  for (int i = 0; i < 100; ++i) {
    floatsA.push_back(a.Range(-1.0f, 1.0f));
    floatsB.push_back(b.Range(-1.0f, 1.0f));
  }
  EXPECT_EQ(floatsA, floatsB);
  // Both have already drawn 100 floats, so this also needs float draws to advance them equally.
  EXPECT_EQ(Draw(a, 100, 0, 1000), Draw(b, 100, 0, 1000));
  EXPECT_NE(Draw(a, 100, 0, 1000), Draw(other, 100, 0, 1000));

  a.Seed(7);
  Random fresh(7);
  EXPECT_EQ(Draw(a, 50, -10, 10), Draw(fresh, 50, -10, 10)) << "Seed restarts the sequence";
}

// The distributions are our own, so a seed gives these numbers with every standard library.
TEST(RandomTest, SequenceIsPinned) {
  Random random(1);
  EXPECT_EQ(Draw(random, 8, 0, 100), (std::vector<int>{28, 62, 30, 46, 84, 9, 28, 65}));
  // A fresh generator keeps the floats independent of how much the int draws consumed.
  Random floats(1);
  std::vector<float> expected{1.33876646f, 1.36407042f, 4.51214886f, 0.210242286f,
                              3.50898123f, 9.1135807f,  4.70752144f, 0.744250417f};
  for (float value : expected) EXPECT_FLOAT_EQ(floats.Range(0.0f, 10.0f), value);
}

struct IntRangeCase {
  int min;
  int max;
};

TEST(RandomTest, IntRangeStaysWithinMinInclusiveMaxExclusive) {
  const std::vector<IntRangeCase> cases = {
      {0, 1}, {0, 2}, {-5, 5}, {-3, -1}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MIN + 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
    Random random(9);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int value = random.Range(c.min, c.max);
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.max);
      seen.insert(value);
    }
    // Widened first because the span of INT_MIN to INT_MAX is 4294967295, which overflows int. The
    // widest span checked for completeness is 10, where 2000 draws average 200 for each value.
    long long span = static_cast<long long>(c.max) - c.min;
    if (span <= 10) {
      EXPECT_EQ(static_cast<long long>(seen.size()), span) << "every value turns up";
    }
  }
}

TEST(RandomTest, EmptyIntRangeGivesItsMinimum) {
  Random random(3);
  for (auto [min, max] : std::vector<std::pair<int, int>>{{3, 3}, {5, 2}, {INT_MAX, INT_MIN}, {0, 0}}) {
    EXPECT_EQ(random.Range(min, max), min);
  }
}

struct FloatRangeCase {
  float min;
  float max;
};

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
  // From -FLT_MAX to FLT_MAX, max - min overflows to infinity in float, hence the isfinite check.
  // Between 100 and 100.001f there are only about 130 floats, so rounding could easily step past
  // an end.
  const std::vector<FloatRangeCase> cases = {{0, 1},           {-1, 1},        {2.5f, 2.5f}, {-FLT_MAX, FLT_MAX},
                                             {1e-30f, 2e-30f}, {100, 100.001f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
    Random random(11);
    for (int i = 0; i < 2000; ++i) {
      float value = random.Range(c.min, c.max);
      ASSERT_TRUE(std::isfinite(value));
      ASSERT_GE(value, c.min);
      ASSERT_LE(value, c.max);
    }
  }
  Random random(5);
  EXPECT_EQ(random.Range(4.0f, 1.0f), 4.0f) << "a reversed range gives its minimum";
  for (int i = 0; i < 1000; ++i) {
    float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
  }
}

}  // namespace
}  // namespace enginetest
