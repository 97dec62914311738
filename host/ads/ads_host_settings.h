#pragma once
// AdsHostSettings: how the stand-in ads library behaves, read from the
// settings file (engine::Settings) when the library starts. Keys (values as
// JSON numbers or text; a value that is not a number, or out of range,
// gives one Warning line and the default):
//
//   "velmoraAdsFillRate"            share of loads that succeed, 0..1       1
//   "velmoraAdsInitDelaySeconds"    start-up until the completion call      0.3
//   "velmoraAdsLoadDelayMinSeconds" shortest load                          0.2
//   "velmoraAdsLoadDelayMaxSeconds" longest load (a random delay between)  0.8
//   "velmoraAdsCountdownSeconds"    full-screen advert countdown, game s   5
//   "velmoraAdsRewardAmount"        amount a rewarded advert grants        25
//   "velmoraAdsSeed"                seed of the fill and delay draws       the app's random source

#include <cstdint>
#include <optional>

namespace engine {
class Settings;
}

namespace host::ads {

struct AdsHostSettings {
  double fillRate = 1.0;
  double initDelaySeconds = 0.3;
  double loadDelayMinSeconds = 0.2;
  double loadDelayMaxSeconds = 0.8;
  double countdownSeconds = 5.0;
  int32_t rewardAmount = 25;
  std::optional<uint64_t> seed;

  /// The values of `settings` over the defaults above.
  static AdsHostSettings From(const engine::Settings& settings);
};

}  // namespace host::ads
