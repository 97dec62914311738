#pragma once
// OrvexHeaders: the fixed request header the SDK sends with its requests.

#include <map>
#include <string>

namespace orvex {

/// Request headers of the SDK; holds no state.
class OrvexHeaders {
 public:
  /// A new map with one entry: "Ph" -> the client key (the "orvexClientKey"
  /// setting of engine::Settings::Current(), which has a build default). The
  /// key is a secret: callers must not log the returned values.
  static std::map<std::string, std::string> getHeaders();
};

}  // namespace orvex
