#pragma once
// Login through the maker's own account service.

#include <string>

#include "sdk/core/event.h"

namespace orvex {

/// Reports the account service's login result. The texts are passed on
/// unparsed; subscribers read a success text as `VelmoraConnectResponse`.
class VelmoraConnectCallback {
 public:
  using VelmoraLoginSuccessful = Event<const std::string& /*data*/>;
  using VelmoraLoginFailed = Event<const std::string& /*data*/>;

  VelmoraLoginSuccessful OnVelmoraLoginSuccessful;
  VelmoraLoginFailed OnVelmoraLoginFailed;

  /// Raises `OnVelmoraLoginSuccessful` of the callback object held by
  /// `Orvex::Instance()` (whichever object this is called on) with the text
  /// unchanged.
  static void fireVelmoraLoginSuccessful(const std::string& response);
  /// As `fireVelmoraLoginSuccessful`, for `OnVelmoraLoginFailed`.
  static void fireVelmoraLoginFailed(const std::string& response);
};

}  // namespace orvex
