// The stand-in ads library's settings: file values over the defaults, and a
// bad value costs one warning and keeps the default.

#include <gtest/gtest.h>

#include "engine/settings.h"
#include "host/ads/ads_host_settings.h"

namespace host::ads {
namespace {

TEST(AdsHostSettingsTest, FileValuesReplaceDefaultsAndBadOnesAreIgnored) {
  engine::Settings settings;
  AdsHostSettings defaults = AdsHostSettings::From(settings);
  EXPECT_DOUBLE_EQ(defaults.fillRate, 1.0);
  EXPECT_EQ(defaults.rewardAmount, 25);
  EXPECT_FALSE(defaults.seed.has_value());

  ASSERT_TRUE(settings.LoadText(R"({"velmoraAdsFillRate": 0.25, "velmoraAdsRewardAmount": "40",
                                    "velmoraAdsLoadDelayMinSeconds": 2, "velmoraAdsLoadDelayMaxSeconds": 1,
                                    "velmoraAdsCountdownSeconds": "soon", "velmoraAdsSeed": 7})",
                                 "test"));
  AdsHostSettings read = AdsHostSettings::From(settings);
  EXPECT_DOUBLE_EQ(read.fillRate, 0.25);
  EXPECT_EQ(read.rewardAmount, 40);
  EXPECT_DOUBLE_EQ(read.loadDelayMinSeconds, 2);
  EXPECT_DOUBLE_EQ(read.loadDelayMaxSeconds, 2);  // never below the minimum
  EXPECT_DOUBLE_EQ(read.countdownSeconds, 5);     // not a number: the default
  EXPECT_EQ(read.seed, 7u);

  ASSERT_TRUE(settings.LoadText(R"({"velmoraAdsFillRate": 1.5})", "test"));
  EXPECT_DOUBLE_EQ(AdsHostSettings::From(settings).fillRate, 1.0);  // out of range
}

}  // namespace
}  // namespace host::ads
