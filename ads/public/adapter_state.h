#pragma once
// AdapterState: whether one ad-network adapter finished starting.

#include <cstdint>
#include <string_view>

namespace velmora::ads {

enum class AdapterState : int32_t {
  NotReady = 0,
  Ready = 1,
};

/// The member name ("NotReady", "Ready").
constexpr std::string_view ToString(AdapterState state) {
  return state == AdapterState::Ready ? "Ready" : "NotReady";
}

}  // namespace velmora::ads
