// The bookkeeping behind "exactly one enter per crossing".
#include "engine/physics/trigger_tracker.h"

#include <gtest/gtest.h>

namespace {

using engine::TriggerTracker;
using Source = TriggerTracker::Source;
using Pair = TriggerTracker::Pair;

// Feeds pairs of ids to a TriggerTracker from two sources and reads back the queued enters and the
// pairs still touching. A pair touches while at least one source reports it, so only the first
// report queues an enter and only the last end clears it. TakeEntered empties the queue, so each
// expectation sees just the enters since the previous take.
TEST(TriggerTracker, OneEnterUntilTheOverlapEnds) {
  TriggerTracker t;
  t.Begin(7, 3, Source::Contacts);
  t.Begin(3, 7, Source::Contacts);     // the same pair, either order
  t.Begin(3, 7, Source::Overlaps);     // the other detector sees it too
  EXPECT_EQ(t.TakeEntered(), (std::vector<Pair>{{3, 7}}));
  t.End(3, 7, Source::Contacts);
  EXPECT_TRUE(t.IsTouching(3, 7)) << "still overlapping by the other detector";
  t.End(7, 3, Source::Overlaps);
  EXPECT_FALSE(t.IsTouching(3, 7));
  t.Begin(3, 7, Source::Contacts);
  EXPECT_EQ(t.TakeEntered(), (std::vector<Pair>{{3, 7}})) << "a new crossing enters again";
  EXPECT_TRUE(t.TakeEntered().empty());
}

TEST(TriggerTracker, SetOverlapsEndsWhatIsGoneAndEntersWhatIsNew) {
  TriggerTracker t;
  t.SetOverlaps({{1, 2}, {2, 5}});
  EXPECT_EQ(t.TakeEntered(), (std::vector<Pair>{{1, 2}, {2, 5}}));
  t.SetOverlaps({{2, 5}, {4, 6}});
  // {2, 5} is in both lists, so it stays touching without a second enter, while {1, 2} is missing
  // from the new list and ends.
  EXPECT_EQ(t.TakeEntered(), (std::vector<Pair>{{4, 6}}));
  EXPECT_FALSE(t.IsTouching(1, 2));
  t.SetOverlaps({{1, 2}});
  EXPECT_EQ(t.TakeEntered(), (std::vector<Pair>{{1, 2}}));
  EXPECT_EQ(t.TouchingCount(), 1u);
}

TEST(TriggerTracker, ForgetDropsPairsAndQueuedEnters) {
  TriggerTracker t;
  t.Begin(1, 2, Source::Contacts);
  t.Begin(2, 3, Source::Overlaps);
  t.Begin(4, 5, Source::Contacts);
  t.Forget(2);
  // Both pairs holding 2 are gone, whichever source reported them, together with their enters that
  // nobody had taken yet.
  EXPECT_EQ(t.TakeEntered(), (std::vector<Pair>{{4, 5}}));
  EXPECT_EQ(t.TouchingCount(), 1u);
  t.Begin(1, 2, Source::Contacts);
  EXPECT_EQ(t.TakeEntered().size(), 1u) << "a forgotten collider that comes back enters again";
}

}  // namespace
