#pragma once
// GameSecrets: the game's two secret numbers from the settings file
// ("gameSecret1", a 64-bit integer; "gameSecret2", a decimal number). They
// go to the remote configuration as its defaults and are never logged. A
// setting that is not such a number gives one Error line naming the key
// (not the value) and the built-in value.

#include <cstdint>

namespace skyhop {

class GameSecrets {
 public:
  static constexpr const char* kSecret1Key = "gameSecret1";
  static constexpr const char* kSecret2Key = "gameSecret2";

  /// "gameSecret1" as an integer.
  static int64_t Secret1();
  /// "gameSecret2" as a decimal number.
  static double Secret2();
};

}  // namespace skyhop
