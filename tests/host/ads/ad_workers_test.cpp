// The ads library's workers on the manual clock of headless runs: a task
// runs once the clock has passed its delay, on a worker thread, and
// AdvanceTo returns only after it (and what it posted that is due) has run.

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/ads/ad_workers.h"

namespace {

using host::ads::AdWorkers;

class ManualClockTest : public ::testing::Test {
 protected:
  ManualClockTest() { workers_.UseManualClock(); }

  void Note(const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex_);
    ran_.push_back(what);
    onMain_ = onMain_ || std::this_thread::get_id() == main_;
  }
  std::vector<std::string> Ran() {
    std::lock_guard<std::mutex> lock(mutex_);
    return ran_;
  }

  AdWorkers workers_{2};
  std::mutex mutex_;
  std::vector<std::string> ran_;
  bool onMain_ = false;
  const std::thread::id main_ = std::this_thread::get_id();
};

TEST_F(ManualClockTest, TasksRunWhenTheClockPassesTheirDelayAndAdvanceWaitsForThem) {
  workers_.Post(1.0, [this] { Note("one second"); });
  workers_.Post(0.5, [this] {
    Note("half");
    // Posted while running, due at once: it runs within the same advance.
    workers_.Post(0, [this] { Note("chained"); });
  });
  workers_.AdvanceTo(0.4);
  EXPECT_TRUE(Ran().empty());
  workers_.AdvanceTo(0.5);
  EXPECT_EQ(Ran(), (std::vector<std::string>{"half", "chained"}));
  workers_.AdvanceTo(0.99);
  EXPECT_EQ(Ran().size(), 2u);
  workers_.AdvanceTo(1.0);
  EXPECT_EQ(Ran(), (std::vector<std::string>{"half", "chained", "one second"}));
  EXPECT_FALSE(onMain_) << "tasks run on the workers, never on the caller's thread";
  EXPECT_EQ(workers_.Pending(), 0u);
}

TEST_F(ManualClockTest, WorkPostedBetweenTwoAdvancesWaitsForTheNext) {
  workers_.AdvanceTo(1);
  workers_.Post(0, [this] { Note("now"); });
  // Due already, but nothing runs outside an advance: the frame decides.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(Ran().empty());
  workers_.AdvanceTo(1);
  EXPECT_EQ(Ran().size(), 1u);
}

TEST_F(ManualClockTest, DelaysCountFromTheClockWhenPostedAndItNeverGoesBack) {
  workers_.AdvanceTo(10);
  workers_.Post(2, [this] { Note("later"); });
  workers_.AdvanceTo(5);  // earlier than now: the clock stays at 10
  workers_.AdvanceTo(11.9);
  EXPECT_TRUE(Ran().empty());
  workers_.AdvanceTo(12);
  EXPECT_EQ(Ran().size(), 1u);
}

TEST_F(ManualClockTest, ShutdownDropsWhatIsNotDueYet) {
  workers_.Post(3, [this] { Note("never"); });
  workers_.Shutdown();
  workers_.AdvanceTo(5);  // returns at once after shutdown
  EXPECT_TRUE(Ran().empty());
}

}  // namespace
