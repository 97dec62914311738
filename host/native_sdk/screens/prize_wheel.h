#pragma once
// PrizeWheel: the prize wheel splash screen ("skyhopWheel"): a ring of prize
// segments with a light that runs round the ring, slows down and stops on
// the prize drawn.
//
// Screen "prizeWheel"; one tile "wheelSegment<i>" per prize (i from 0);
// buttons "wheelSpinButton" (one spin per opening; the caption turns into
// the prize once it stops) and "wheelCloseButton" (the cross; also the back
// key, but not while the wheel turns). The draw is made when the spin starts:
// a segment is chosen with probability weight / total weight; onPrize runs
// when the light stops on it (about three seconds of game time later).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/native_sdk/screens/reward_view.h"

namespace engine {
class GameObject;
}

namespace host::screens {

class ScreenLayer;

struct WheelSegment {
  RewardView reward;
  int64_t weight = 0;
};

struct PrizeWheelOptions {
  std::string title;
  std::string message;
  std::vector<WheelSegment> segments;
  Localize localize;
  /// A number in [0, bound) (the host's random source).
  std::function<uint64_t(uint64_t bound)> random;
  std::function<void(std::size_t index, const WheelSegment& segment)> onPrize;
  std::function<void()> onClose;
};

class PrizeWheel {
 public:
  static constexpr const char* kScreenName = "prizeWheel";
  /// Game seconds from the spin to the stop.
  static constexpr double kSpinSeconds = 3.0;

  /// The segment a draw `roll` in [0, total weight) falls on (segments with a
  /// weight of 0 or less never win); segments.size() when nothing can win.
  static std::size_t Pick(const std::vector<WheelSegment>& segments, uint64_t roll);
  /// Sum of the positive weights.
  static uint64_t TotalWeight(const std::vector<WheelSegment>& segments);

  static engine::GameObject& Show(ScreenLayer& layer, PrizeWheelOptions options);
};

}  // namespace host::screens
