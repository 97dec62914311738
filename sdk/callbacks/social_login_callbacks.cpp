#include "sdk/callbacks/social_login_callbacks.h"

#include "sdk/core/json_helper.h"

namespace orvex {
namespace {

// "LoginSuccessful" payload. The two flags are optional here only so that a
// missing one can be told apart from false.
struct LoginSuccessfulData {
  std::optional<bool> resetData;
  std::optional<std::string> socialProvider;
  std::optional<std::string> socialId;
  std::optional<bool> isGuest;
  ORVEX_RECORD(LoginSuccessfulData, resetData, socialProvider, socialId, isGuest)
};

}  // namespace

void SocialLoginCallbacks::fireLoginSuccessful(const std::string& message) {
  const auto data = JsonHelper::getObjectFromJson<LoginSuccessfulData>(message);
  // Whether the local data must be reset decides what the game does next;
  // guessing it would risk wiping or keeping the wrong player's progress.
  if (!data.resetData) throw JsonError("LoginSuccessful: member \"resetData\" (bool) is missing");
  if (!data.isGuest) throw JsonError("LoginSuccessful: member \"isGuest\" (bool) is missing");
  OnLoginSuccessful.Raise(*data.resetData, data.socialProvider, data.socialId, *data.isGuest);
}

void SocialLoginCallbacks::fireLoginFailed(const std::string& error) {
  OnLoginFailed.Raise(JsonHelper::getObjectFromJson<OrvexErrorMessage>(error));
}

void SocialLoginCallbacks::fireRequestLogin() { OnRequestLogin.Raise(); }

void SocialLoginCallbacks::fireLogoutSuccessful() { OnLogoutSuccessful.Raise(); }

void SocialLoginCallbacks::fireLogoutFailed(const std::string& error) {
  OnLogoutFailed.Raise(JsonHelper::getObjectFromJson<OrvexErrorMessage>(error));
}

void SocialLoginCallbacks::fireAuthenticationError(const std::string& error) {
  OnAuthenticationError.Raise(JsonHelper::getObjectFromJson<OrvexErrorMessage>(error));
}

}  // namespace orvex
