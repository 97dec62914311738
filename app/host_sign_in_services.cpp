#include "app/host_sign_in_services.h"

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/sign_in_services.h"
#include "host/sign_in/platform_sign_in_stand_in.h"
#include "host/sign_in/sign_in_tokens.h"
#include "host/sign_in/social_network_stand_in.h"

namespace app {

namespace {

using host::sign_in::LocalAccount;

/// The content's accounts of one service (matched by any of `providers`).
std::vector<LocalAccount> Seeds(const nlohmann::json& accounts, std::initializer_list<const char*> providers) {
  // Anything but an object with an "accounts" array gives an empty list, so content without
  // accounts is accepted.
  std::vector<LocalAccount> seeds;
  if (!accounts.is_object() || !accounts.contains("accounts") || !accounts["accounts"].is_array()) return seeds;
  for (const nlohmann::json& account : accounts["accounts"]) {
    if (!account.is_object()) continue;
    const std::string provider = account.value("provider", std::string());
    bool wanted = false;
    // One match among the spellings is enough: an entry with provider "google_play_games" is
    // skipped by the {"facebook"} call and kept by the one listing both Play Games spellings.
    for (const char* p : providers) wanted = wanted || provider == p;
    const std::string id = account.value("socialId", std::string());
    const std::string name = account.value("name", std::string());
    // An entry lacking an id or a name is dropped silently; the rest keep their document order,
    // and duplicates are not merged.
    if (wanted && !id.empty() && !name.empty()) seeds.push_back({id, name});
  }
  return seeds;
}

// The fields are filled by position, so their order here must match AppLinkResult's.
skyhop::AppLinkResult ToGame(const host::sign_in::AppLinkAnswer& answer) {
  return skyhop::AppLinkResult{answer.url, answer.targetUrl, answer.raw};
}

class SocialAdapter : public skyhop::SocialNetwork {
 public:
  explicit SocialAdapter(host::sign_in::SocialNetworkStandIn& network) : network_(network) {}
  void Init(std::function<void()> onInitComplete) override { network_.Init(std::move(onInitComplete)); }
  bool IsInitialized() const override { return network_.IsInitialized(); }
  void SetAutoLogAppEventsEnabled(bool enabled) override { network_.SetAutoLogAppEvents(enabled); }
  void SetAdvertiserIDCollectionEnabled(bool enabled) override { network_.SetAdvertiserIdCollection(enabled); }
  void LogInWithReadPermissions(const std::vector<std::string>&,
                                std::function<void(const skyhop::SocialLoginResult&)> callback) override {
    network_.LogIn([callback = std::move(callback)](const host::sign_in::SocialLoginAnswer& answer) {
      skyhop::SocialLoginResult result;
      result.ResultDictionary = answer.dictionary;
      result.Cancelled = answer.cancelled;
      // The callback is tested when the answer arrives, so a game that passes an empty one still
      // logs in without a failing call.
      if (callback) callback(result);
    });
  }
  void LogOut() override { network_.LogOut(); }
  void ShareLink(const std::string& contentUrl, const std::string& title, const std::string& description,
                 const std::string& photoUrl) override {
    network_.Share(contentUrl, title, description, photoUrl);
  }
  void GetAppLink(std::function<void(const skyhop::AppLinkResult&)> callback) override {
    network_.AppLink([callback = std::move(callback)](const host::sign_in::AppLinkAnswer& a) {
      if (callback) callback(ToGame(a));
    });
  }
  void FetchDeferredAppLinkData(std::function<void(const skyhop::AppLinkResult&)> callback) override {
    network_.DeferredAppLink([callback = std::move(callback)](const host::sign_in::AppLinkAnswer& a) {
      if (callback) callback(ToGame(a));
    });
  }

 private:
  host::sign_in::SocialNetworkStandIn& network_;
};

// Needs no conversion, since both sides use plain strings and bools; callbacks are handed on
// untested, even empty ones.
class PlatformAdapter : public skyhop::PlatformSignIn {
 public:
  explicit PlatformAdapter(host::sign_in::PlatformSignInStandIn& platform) : platform_(platform) {}
  void Configure(const Configuration& c) override {
    platform_.Configure(c.requestServerAuthCode, c.forceRefresh, c.requestIdToken);
  }
  void Activate(bool debugLogEnabled) override { platform_.Activate(debugLogEnabled); }
  void Authenticate(std::function<void(bool)> callback) override { platform_.Authenticate(std::move(callback)); }
  std::string UserId() const override { return platform_.UserId(); }
  std::string IdToken() const override { return platform_.IdToken(); }
  std::string ServerAuthCode() const override { return platform_.ServerAuthCode(); }
  void RequestServerSideAccess(bool forceRefreshToken, std::function<void(const std::string&)> callback) override {
    platform_.RequestServerSideAccess(forceRefreshToken, std::move(callback));
  }

 private:
  host::sign_in::PlatformSignInStandIn& platform_;
};

}  // namespace

struct HostSignInServices::Services {
  Services(engine::App& app, const std::filesystem::path& dataDir,
           std::shared_ptr<host::sign_in::SignInTokens> tokens, const nlohmann::json& accounts)
      : social(app, dataDir, tokens, Seeds(accounts, {"facebook"})),
        platform(app, dataDir, tokens, Seeds(accounts, {"googlePlayGames", "google_play_games"})),
        socialAdapter(social),
        platformAdapter(platform) {}
  host::sign_in::SocialNetworkStandIn social;
  host::sign_in::PlatformSignInStandIn platform;
  SocialAdapter socialAdapter;
  PlatformAdapter platformAdapter;
};

// Lets a caller create the tokens first and keep a share of the same object it passes to the
// constructor.
std::shared_ptr<host::sign_in::SignInTokens> HostSignInServices::NewTokens() {
  return std::make_shared<host::sign_in::SignInTokens>();
}

HostSignInServices::HostSignInServices(engine::App& app, const std::filesystem::path& dataDir,
                                       std::shared_ptr<host::sign_in::SignInTokens> tokens,
                                       const nlohmann::json& accounts)
    : services_(std::make_unique<Services>(app, dataDir, std::move(tokens), accounts)) {
  // Services lives on the heap, so these addresses stay fixed until services_ is destroyed.
  skyhop::SignInServices::Install(&services_->socialAdapter, &services_->platformAdapter);
}

// The body runs before services_ is destroyed, so the installed pointers are replaced by null
// while the adapters still exist.
HostSignInServices::~HostSignInServices() { skyhop::SignInServices::Install(nullptr, nullptr); }

}  // namespace app
