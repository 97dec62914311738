/*
 * Checks the formatter against a table of second counts, and the two clock functions against
 * system clock readings taken around them.
 */
#include "sdk/core/time_helper.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using orvex::TimeHelper;

TEST(TimeHelperTest, FormatTimeWritesHoursMinutesSeconds) {
  // Negative input gives the same text as zero, and hours grow past two digits instead of rolling
  // over into days: 360000 seconds are 100 hours, "100:00:00".
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {-5, "00:00:00"},      {0, "00:00:00"},      {9, "00:00:09"},       {10, "00:00:10"},
      {59, "00:00:59"},      {60, "00:01:00"},     {3599, "00:59:59"},    {3661, "01:01:01"},
      {86399, "23:59:59"},   {360000, "100:00:00"}, {36000, "10:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeHelper::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(TimeHelperTest, UnixTimeAndTimestampFollowTheSystemClock) {
  using namespace std::chrono;
  // Readings before and after bracket both calls, so the checks need no exact time; whole-second
  // bounds come from dividing by 1000.
  const int64_t before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  const int64_t timestamp = TimeHelper::GetTimestamp();
  const int64_t unixTime = TimeHelper::GetUnixTime();
  const int64_t after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  EXPECT_GE(timestamp, before);
  EXPECT_LE(timestamp, after);
  EXPECT_GE(unixTime, before / 1000);
  EXPECT_LE(unixTime, after / 1000);
  EXPECT_GT(unixTime, 1'600'000'000);  // seconds, not milliseconds, since 1970
}

}  // namespace
