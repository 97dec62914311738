#pragma once
// Advertising network names.

namespace orvex {

struct AdNetworks {
  static constexpr const char* AdMob = "adMob";
};

}  // namespace orvex
