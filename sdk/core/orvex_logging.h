#pragma once
// OrvexLogging: the SDK's own logging entry. It deliberately writes nothing:
// the few diagnostic lines the SDK does write go straight to the platform log
// (engine::Log), and the facade's logging setting is not consulted here.

#include <string_view>

namespace orvex {

/// The SDK's logging entry; every operation does nothing.
class OrvexLogging {
 public:
  /// Does nothing.
  static void Log(std::string_view message);
  /// Does nothing.
  static void Warn(std::string_view message);
  /// Does nothing.
  static void Error(std::string_view message);
  /// Does nothing, whatever `condition` is (no check, no abort).
  static void Assert(bool condition, std::string_view message);
};

}  // namespace orvex
