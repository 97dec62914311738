/*
 * Keeps the two pointers through which the game reaches its sign-in services, together with the
 * fallback objects they start at. Social and Platform return whatever is installed at the time of
 * the call, and Install swaps both pointers together.
 */
#include "game/sign_in_services.h"

#include <string>
#include <vector>

namespace skyhop {

namespace {

/// No social network on this platform: logins fail, nothing initialises.
class NoSocialNetwork : public SocialNetwork {
 public:
  // The callback is dropped without being run, in step with IsInitialized staying false.
  void Init(std::function<void()>) override {}
  bool IsInitialized() const override { return false; }
  void SetAutoLogAppEventsEnabled(bool) override {}
  void SetAdvertiserIDCollectionEnabled(bool) override {}
  // The callback runs before this call returns, so a caller must have its own state ready first.
  void LogInWithReadPermissions(const std::vector<std::string>&,
                                std::function<void(const SocialLoginResult&)> callback) override {
    SocialLoginResult result;
    result.ResultDictionary.emplace();
    result.ResultDictionary->emplace_back("error", "no social network on this platform");
    if (callback) callback(result);
  }
  void LogOut() override {}
  void ShareLink(const std::string&, const std::string&, const std::string&, const std::string&) override {}
  void GetAppLink(std::function<void(const AppLinkResult&)>) override {}
  void FetchDeferredAppLinkData(std::function<void(const AppLinkResult&)>) override {}
};

/// No games-platform sign-in: every sign-in fails.
class NoPlatformSignIn : public PlatformSignIn {
 public:
  void Configure(const Configuration&) override {}
  void Activate(bool) override {}
  void Authenticate(std::function<void(bool)> callback) override {
    if (callback) callback(false);
  }
  std::string UserId() const override { return {}; }
  std::string IdToken() const override { return {}; }
  std::string ServerAuthCode() const override { return {}; }
  // Answers at once with an empty code, as for a player who is not signed in.
  void RequestServerSideAccess(bool, std::function<void(const std::string&)> callback) override {
    if (callback) callback(std::string());
  }
};

NoSocialNetwork noSocial;
NoPlatformSignIn noPlatform;
SocialNetwork* social = &noSocial;
PlatformSignIn* platform = &noPlatform;

}  // namespace

SocialNetwork& SignInServices::Social() { return *social; }
PlatformSignIn& SignInServices::Platform() { return *platform; }

// Only the pointers are stored, so ownership stays with the caller. Each call sets both: passing
// one service and null puts the other back to its fallback. A reference obtained earlier still
// refers to the previous service.
void SignInServices::Install(SocialNetwork* s, PlatformSignIn* p) {
  social = s != nullptr ? s : &noSocial;
  platform = p != nullptr ? p : &noPlatform;
}

}  // namespace skyhop
