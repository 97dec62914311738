#pragma once
// Login and logout through a social network or as a guest.

#include <optional>
#include <string>

#include "sdk/core/event.h"
#include "sdk/core/orvex_error_message.h"

namespace orvex {

/// Reports social login and logout results and authentication failures.
class SocialLoginCallbacks {
 public:
  using LoginSuccessful = Event<bool /*resetData*/, const std::optional<std::string>& /*socialProvider*/,
                                const std::optional<std::string>& /*socialId*/, bool /*isGuest*/>;
  using LoginFailed = Event<const OrvexErrorMessage& /*errorMessage*/>;
  using RequestLogin = Event<>;
  using LogoutSuccessful = Event<>;
  using LogoutFailed = Event<const OrvexErrorMessage& /*errorMessage*/>;
  using AuthenticationError = Event<const OrvexErrorMessage& /*errorMessage*/>;

  LoginSuccessful OnLoginSuccessful;
  LoginFailed OnLoginFailed;
  /// The native SDK asks the game to let the player log in.
  RequestLogin OnRequestLogin;
  LogoutSuccessful OnLogoutSuccessful;
  LogoutFailed OnLogoutFailed;
  AuthenticationError OnAuthenticationError;

  /// `message` is a JSON object: "resetData" and "isGuest" (bools) are
  /// required, "socialProvider" and "socialId" (texts) optional.
  /// @throws JsonError when the text is not such an object.
  void fireLoginSuccessful(const std::string& message);
  /// @throws JsonError when `error` is not an `OrvexErrorMessage` text.
  void fireLoginFailed(const std::string& error);
  void fireRequestLogin();
  void fireLogoutSuccessful();
  /// @throws JsonError as `fireLoginFailed`.
  void fireLogoutFailed(const std::string& error);
  /// @throws JsonError as `fireLoginFailed`.
  void fireAuthenticationError(const std::string& error);
};

}  // namespace orvex
