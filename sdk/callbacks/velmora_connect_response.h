#pragma once
// The account service's login answer.

#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// What a subscriber of `VelmoraConnectCallback::OnVelmoraLoginSuccessful`
/// reads from the text it receives (the callback itself passes the text on
/// unparsed). `token` is a credential: never log it.
struct VelmoraConnectResponse {
  std::optional<std::string> given_name;
  std::optional<std::string> family_name;
  std::optional<std::string> email;
  std::optional<std::string> token;
  ORVEX_RECORD(VelmoraConnectResponse, given_name, family_name, email, token)
};

}  // namespace orvex
