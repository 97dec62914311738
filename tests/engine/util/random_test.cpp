// The app's seeded random numbers: same seed, same sequence on every
// platform; ranges hold their ends.
#include "engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "engine/headless_app.h"

namespace {

using engine::Random;

TEST(Random, KnownSequenceForASeed) {
  // The generator is our own, so these numbers are the same everywhere; a
  // change here changes every seeded headless run.
  Random random(42);
  // Whole 64-bit outputs are compared, so a change to either the seeding or the mixing shows up
  // here.
  std::vector<uint64_t> got;
  for (int i = 0; i < 3; ++i) got.push_back(random.Next());
  EXPECT_EQ(got, (std::vector<uint64_t>{0x15780b2e0c2ec716ull, 0x6104d9866d113a7eull, 0xae17533239e499a1ull}));
}

TEST(Random, SeedRestartsTheSequence) {
  Random random(7);
  const float a = random.Range(0.0f, 1.0f);
  const int b = random.Range(0, 1000);
  // A third draw moves the state further on, so Seed has to rewind it and not merely happen to
  // match.
  random.Range(0.0f, 1.0f);
  random.Seed(7);
  EXPECT_EQ(random.SeedValue(), 7u);
  EXPECT_EQ(random.Range(0.0f, 1.0f), a);
  EXPECT_EQ(random.Range(0, 1000), b);
  Random other(8);
  EXPECT_NE(Random(7).Next(), other.Next());
}

TEST(Random, FloatRangeStaysInsideAndSpreadsEvenly) {
  struct Case {
    float min, max;
  };
  // The cases cover ends in reverse order, a very narrow range and a very wide one. The float
  // overload accepts its ends in either order, hence lo and hi below.
  for (const Case c : {Case{-3.0f, 5.0f}, Case{5.0f, -3.0f}, Case{0.0f, 1e-6f}, Case{-1e30f, 1e30f}}) {
    Random random(1);
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    double sum = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
      const float v = random.Range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      sum += v;
    }
    const double mean = sum / kDraws;
    const double mid = (static_cast<double>(lo) + hi) / 2;
    // The tolerance is 2% of the width: for -3..5 the mean must lie within 0.16 of 1. With 20000
    // even draws the standard error is about 0.2% of the width, so a failure points to a skewed
    // spread, not to chance.
    EXPECT_NEAR(mean, mid, (static_cast<double>(hi) - lo) * 0.02) << c.min << ".." << c.max;
  }
  Random random(3);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, IntRangeExcludesItsMaximumAndReachesEveryValue) {
  Random random(5);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = random.Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  // The values -3 to 3 make seven; 4 is excluded.
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(random.Range(9, 9), 9);
  // An empty or reversed int range gives its first argument, unlike the float overload, which
  // takes reversed ends as a range.
  EXPECT_EQ(random.Range(9, 2), 9);
  for (int i = 0; i < 1000; ++i) {
    // The width of this range is 2^32 - 1, which does not fit an int, so computing max - min in
    // int would overflow.
    const int v = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(Random, TheAppIsSeededFromItsOptions) {
  auto options = engine::HeadlessApp::DefaultOptions();
  options.seed = 1234;
  float first;
  {
    // The inner scope destroys this app before the next is built, so the equal draw below rests on
    // the seed in the options and not on a shared generator.
    engine::HeadlessApp app(options);
    EXPECT_EQ(app.GetRandom().SeedValue(), 1234u);
    first = app.GetRandom().Range(0.0f, 100.0f);
  }
  engine::HeadlessApp again(options);
  EXPECT_EQ(again.GetRandom().Range(0.0f, 100.0f), first);
}

}  // namespace
