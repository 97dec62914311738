#pragma once
// PlatformSignInStandIn: the desktop's games-platform sign-in. Local
// accounts live in the data folder ("sign_in_platform.json"); the player
// picks one in its own dialog over the game (prefix "platformSignIn":
// platformSignInAccount<i>, platformSignInCreateButton,
// platformSignInCancelButton). A signed-in account is remembered, so later
// sign-ins (this run or the next) need no dialog.
//
// A sign-in issues what it was configured to request: a single-use id token
// that the local native side redeems at "userLogin", and a server
// authorisation code; RequestServerSideAccess hands out another code without
// signing in again. Before Activate every sign-in fails. Every answer comes
// in a later frame on the main thread. Main thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/sign_in/local_accounts.h"
#include "host/sign_in/sign_in_tokens.h"

namespace engine {
class App;
}

namespace host::sign_in {

class PlatformSignInStandIn {
 public:
  static constexpr const char* kProvider = "google_play_games";
  static constexpr const char* kFileName = "sign_in_platform.json";

  PlatformSignInStandIn(engine::App& app, const std::filesystem::path& dataDir, std::shared_ptr<SignInTokens> tokens,
                        std::vector<LocalAccount> seeds = {});

  void Configure(bool requestServerAuthCode, bool forceRefresh, bool requestIdToken);
  void Activate(bool debugLogEnabled);
  bool Activated() const { return activated_; }
  void Authenticate(std::function<void(bool success)> callback);
  void SignOut();

  const std::string& UserId() const { return userId_; }
  const std::string& IdToken() const { return idToken_; }
  const std::string& ServerAuthCode() const { return serverAuthCode_; }
  void RequestServerSideAccess(bool forceRefreshToken, std::function<void(const std::string& code)> callback);

  LocalAccounts& Accounts() { return accounts_; }

 private:
  void SignedIn(const std::string& id, std::function<void(bool)> callback);
  void Answer(std::function<void(bool)> callback, bool success);

  engine::App& app_;
  std::shared_ptr<SignInTokens> tokens_;
  LocalAccounts accounts_;
  bool requestServerAuthCode_ = false;
  bool requestIdToken_ = false;
  bool activated_ = false;
  std::string userId_;
  std::string idToken_;
  std::string serverAuthCode_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace host::sign_in
