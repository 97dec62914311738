#pragma once
// SocialNetworkStandIn: the desktop's social network. It keeps local
// accounts in the data folder ("sign_in_social.json"), asks the player which
// one to log in with in its own dialog over the game (prefix "socialSignIn":
// socialSignInAccount<i>, socialSignInCreateButton, socialSignInCancelButton),
// and answers a login with a result dictionary: "user_id" and a fresh
// single-use "access_token" that the local native side redeems at
// "userLogin"; "cancelled" when the player backed out; "error" when the
// network was not initialised. An account that logged in and did not log out
// is remembered: the next login (this run or the next) is answered without
// the dialog, with a new token.
//
// Sharing shows a confirmation dialog ("socialShareDialog", button
// "socialShareDoneButton"). App links answer with `launchLink` (none by
// default); deferred app links with none.
//
// Every answer comes in a later frame on the main thread. Main thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/sign_in/local_accounts.h"
#include "host/sign_in/sign_in_tokens.h"

namespace engine {
class App;
}

namespace host::sign_in {

struct SocialLoginAnswer {
  std::vector<std::pair<std::string, std::string>> dictionary;
  bool cancelled = false;
};

struct AppLinkAnswer {
  std::optional<std::string> url;
  std::optional<std::string> targetUrl;
  /// The answer's text form.
  std::string raw;
};

class SocialNetworkStandIn {
 public:
  /// The provider name the game logs in to the native side with.
  static constexpr const char* kProvider = "facebook";
  static constexpr const char* kFileName = "sign_in_social.json";

  SocialNetworkStandIn(engine::App& app, const std::filesystem::path& dataDir, std::shared_ptr<SignInTokens> tokens,
                       std::vector<LocalAccount> seeds = {});

  void Init(std::function<void()> onInitComplete);
  bool IsInitialized() const { return initialized_; }
  void SetAutoLogAppEvents(bool enabled) { autoLogAppEvents_ = enabled; }
  void SetAdvertiserIdCollection(bool enabled) { advertiserIdCollection_ = enabled; }
  bool AutoLogAppEvents() const { return autoLogAppEvents_; }
  bool AdvertiserIdCollection() const { return advertiserIdCollection_; }

  void LogIn(std::function<void(const SocialLoginAnswer&)> callback);
  void LogOut();
  void Share(const std::string& contentUrl, const std::string& title, const std::string& description,
             const std::string& photoUrl);
  void AppLink(std::function<void(const AppLinkAnswer&)> callback);
  void DeferredAppLink(std::function<void(const AppLinkAnswer&)> callback);

  LocalAccounts& Accounts() { return accounts_; }
  /// The link this launch was opened with, if any.
  std::optional<std::string> launchLink;

 private:
  void Answer(std::function<void(const SocialLoginAnswer&)> callback, SocialLoginAnswer answer);
  void LoggedIn(const std::string& id, std::function<void(const SocialLoginAnswer&)> callback);

  engine::App& app_;
  std::shared_ptr<SignInTokens> tokens_;
  LocalAccounts accounts_;
  bool initialized_ = false;
  bool autoLogAppEvents_ = false;
  bool advertiserIdCollection_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace host::sign_in
