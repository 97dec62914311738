#pragma once
// SkyhopPlaneTracking: the game's own tracking definition on top of the
// SDK's builders. Its equip event carries one extra parameter, "test"; the
// plain one-argument equip of the base class is refused so callers cannot
// forget it.

#include <optional>
#include <stdexcept>
#include <string>

#include "sdk/tracking/orvex_tracking.h"

namespace skyhop {

/// Raised by a builder the game-specific tracking does not support.
class NotSupportedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class SkyhopPlaneTracking : public orvex::OrvexTracking {
 public:
  static constexpr const char* FileName = "SkyhopPlaneTracking";
  static constexpr const char* Version = "2.0.0";

  /// Names of the game's extra parameters.
  struct Parameters {
    static constexpr const char* test = "test";
  };

  /// The standard equip event plus "test".
  class BaseEquip : public orvex::OrvexTracking::BaseEquip {
   public:
    BaseEquip(const Text& equippedItem, const Text& test);
  };

  /// Refused: throws NotSupportedError ("Please use the method specified in
  /// the game specific tracking file.").
  [[noreturn]] static orvex::OrvexTracking::BaseEquip Equip(const Text& equippedItem);
  /// The equip event for `equippedItem` with "test" = `test`; send it with Track().
  static BaseEquip Equip(const Text& equippedItem, const Text& test);
};

}  // namespace skyhop
