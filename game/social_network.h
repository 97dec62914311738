#pragma once
// SocialNetwork: what the game needs of the social-network SDK. The app
// installs an implementation (SignInServices); the game never knows which.
// Every completion runs on the main thread: a platform's in a later frame,
// the unavailable service's at once.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/app_link_result.h"

namespace skyhop {

/// The answer to a login: the result dictionary ("user_id" and
/// "access_token" on success, "error" on a failure, "cancelled" when the
/// player backed out) in the network's order, and the cancelled flag.
struct SocialLoginResult {
  /// Absent: the network gave no dictionary at all.
  std::optional<std::vector<std::pair<std::string, std::string>>> ResultDictionary;
  bool Cancelled = false;
};

class SocialNetwork {
 public:
  virtual ~SocialNetwork() = default;
  /// Starts the SDK; `onInitComplete` runs once it is ready.
  virtual void Init(std::function<void()> onInitComplete) = 0;
  virtual bool IsInitialized() const = 0;
  /// The SDK's own app-event logging (launches, sessions).
  virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
  /// Collection of the advertiser id (only with the player's ads consent).
  virtual void SetAdvertiserIDCollectionEnabled(bool enabled) = 0;
  /// Asks the player to log in, granting `permissions` (read permissions).
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const SocialLoginResult&)> callback) = 0;
  virtual void LogOut() = 0;
  /// Shares a link; no completion is reported.
  virtual void ShareLink(const std::string& contentUrl, const std::string& contentTitle,
                         const std::string& contentDescription, const std::string& photoUrl) = 0;
  /// The link that opened this launch of the game.
  virtual void GetAppLink(std::function<void(const AppLinkResult&)> callback) = 0;
  /// A link the player followed before the game was installed.
  virtual void FetchDeferredAppLinkData(std::function<void(const AppLinkResult&)> callback) = 0;
};

}  // namespace skyhop
