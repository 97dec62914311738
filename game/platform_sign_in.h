#pragma once
// PlatformSignIn: what the game needs of the games platform's sign-in
// service. The app installs an implementation (SignInServices). Completions
// run on the main thread: a platform's in a later frame, the unavailable
// service's at once.
//
// The id token and the server authorisation codes are secrets: they go to
// the SDK's login only, never to a log line or the screen.

#include <functional>
#include <string>

namespace skyhop {

class PlatformSignIn {
 public:
  /// What a sign-in asks the platform for.
  struct Configuration {
    bool requestServerAuthCode = false;
    /// Force a new refresh token with the code.
    bool forceRefresh = false;
    bool requestIdToken = false;
  };

  virtual ~PlatformSignIn() = default;
  virtual void Configure(const Configuration& configuration) = 0;
  /// Initialises the service and makes it the platform's social service.
  virtual void Activate(bool debugLogEnabled) = 0;
  /// Signs the local player in (the platform may ask which account);
  /// `callback` gets whether it succeeded.
  virtual void Authenticate(std::function<void(bool success)> callback) = 0;
  /// The signed-in player (empty before a sign-in).
  virtual std::string UserId() const = 0;
  virtual std::string IdToken() const = 0;
  virtual std::string ServerAuthCode() const = 0;
  /// A further server authorisation code for the signed-in player, without
  /// signing in again; empty when nobody is signed in.
  virtual void RequestServerSideAccess(bool forceRefreshToken,
                                       std::function<void(const std::string& code)> callback) = 0;
};

}  // namespace skyhop
