/*
 * Runs the host inside a headless app and keeps what it sends back, so that tests can make a call
 * and then check the answers. Calls go through the bridge to the current player activity; messages
 * come back to a component on "OrvexSDK", which appends them to a vector it shares with the
 * fixture. Answers() hands out the part of that vector not yet returned, so each read also uses up
 * messages of other names. A host must be running before a call or a read, while the app, the
 * recorder and the data folder outlast restarts of the host.
 */
#include "tests/host/native_sdk/host_fixture.h"

#include <atomic>
#include <random>
#include <unistd.h>

#include "bridge/jclass.h"
#include "bridge/jobject.h"
#include "engine/component.h"
#include "engine/game_object.h"

namespace host::testing {

namespace {

// Shares the vector with the fixture, so recorded messages stay readable whatever happens to the
// component.
class Recorder : public engine::Component {
 public:
  explicit Recorder(std::shared_ptr<std::vector<Message>> received) : received_(std::move(received)) {}
  void Awake() override {
    for (const std::string& name : AllMessageNames()) {
      // Each handler copies its own name, which is how a delivered text is tied to its message.
      RegisterMessage(name, [this, name](const std::string& text) { received_->emplace_back(name, text); });
    }
  }

 private:
  std::shared_ptr<std::vector<Message>> received_;
};

}  // namespace

// A message whose name is missing from this list gets no handler here, so a test would not see it
// arrive.
const std::vector<std::string>& AllMessageNames() {
  static const std::vector<std::string> names = {
      "InitializationCompleted", "UserIdChangeRequest", "UserIdChangeCompleted", "GameVersionStatus",
      "VelmoraLoginSuccessful", "VelmoraLoginFailed", "AdsInitialized", "AdAvailable", "AdNotAvailable", "AdStart",
      "AdFinished", "OpenParentalGate", "ConfigUpdated", "ConfigError", "FirebaseRemoteConfigUpdated",
      "OrvexGameDataAvailable", "OrvexGameDataError", "MissionConfigurationAvailable",
      "MissionConfigurationNotAvailable", "MissionConfigurationError", "UserDataAvailable", "UserDataError",
      "UserDataMergeConflict", "UserDataMergeSuccessful", "UserDataMergeFailed", "UserDataHandleMerge",
      "UserDataSyncError", "UserDataLockError", "PlayerDataUpdated", "PlayerDataNewUniqueItem", "PlayerDataEmptyGacha",
      "GameStateUpdated", "OtherUsersGameStateLoaded", "MissionDataUpdated", "LoginSuccessful", "LoginFailed",
      "RequestLogin", "LogoutSuccessful", "LogoutFailed", "AuthenticationError", "AgeGateStatus", "PrivacyPolicyStatus",
      "SplashScreenAvailable", "SplashScreenNotAvailable", "SplashScreenOpen", "SplashScreenClosed",
      "SplashScreenOpenShop", "SplashScreenData", "SplashScreenError", "DailyBonusAvailable", "DailyBonusNotAvailable",
      "DailyBonusOpen", "DailyBonusClosed", "DailyBonusReward", "DailyBonusError", "DeepLinkReceived",
      "RewardTokenReceived", "RewardTokenClaimed", "RewardTokenClaimFailed", "ImageLoadSuccess", "ImageLoadFailed",
      "ImagePreloadingCompleted", "ServerTimeRequestSuccess", "ServerTimeRequestFailed", "PromotionsAvailable",
      "PromotionsNotAvailable", "PromotionAmountBought", "TieredEventsAvailable", "TieredEventsNotAvailable",
      "TieredEventUpdated", "TieredEventProgressOpen", "TieredEventProgressClosed", "TieredEventsError",
      "AssetBundlesAvailable", "AssetBundlesNotAvailable", "LocalizationAvailable", "LocalizationNotAvailable",
      "LocalizationError", "OnResponseReceived", "PermissionResponse"};
  return names;
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device seed;
  // The process id separates test runs going on at once, the counter separates folders within one
  // process, and the random number keeps clear of folders left by an earlier process with the same
  // id.
  path = std::filesystem::temp_directory_path() /
         ("skyhop-host-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(seed()));
  std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
  std::error_code error;
  // The error code form does not throw, which matters in a destructor; a folder that cannot be
  // removed is left behind.
  std::filesystem::remove_all(path, error);
}

HostFixture::HostFixture() {
  app_ = std::make_unique<engine::HeadlessApp>();
  engine::GameObject& receiver = app_->GetScene().CreateObject("OrvexSDK");
  receiver.AddComponent<Recorder>(received_);
}

HostFixture::~HostFixture() {
  // The host was installed on the app, so it goes first. The folder is a member declared before
  // both and is removed after them.
  host_.reset();
  app_.reset();
}

HostOptions HostFixture::BaseOptions() {
  HostOptions options;
  // A subfolder, so a test can delete the store and start afresh while the scratch folder stays.
  options.dataDir = data_.path / "store";
  options.contentDir = std::filesystem::path(SKYHOP_SOURCE_DIR) / "content";
  options.answerDelayMs = 0;
  options.seed = 42;
  // Reads now_ at each call, so a test moves time by changing it, without a restart.
  options.clock = [this] { return now_; };
  return options;
}

void HostFixture::Start(HostOptions options) {
  // Destroys the old host before the new one opens the same store.
  host_.reset();
  // Without a data folder the base options apply and just the fields copied below carry over; with
  // one, the caller's options are used as given.
  if (!options.dataDir) {
    HostOptions base = BaseOptions();
    base.device = options.device.empty() ? base.device : options.device;
    base.screens = options.screens;
    base.deepLink = options.deepLink;
    base.seed = options.seed ? options.seed : base.seed;
    base.syncEachFrame = options.syncEachFrame;
    base.onMessage = options.onMessage;
    base.verifySocialToken = options.verifySocialToken;
    options = std::move(base);
  }
  host_ = InstallNativeSdkHost(*app_, std::move(options));
}

void HostFixture::Stop() {
  // Lets pending work finish before the store closes; a second Stop() finds no host and does
  // nothing.
  if (host_) host_->WaitIdle();
  host_.reset();
}

namespace {
bridge::JObject Activity() {
  return bridge::JClass(kPlayerActivityClassName).GetStatic<bridge::JObject>("currentActivity");
}
}  // namespace

void HostFixture::Call(const std::string& method, const bridge::JArgs& args) { Activity().CallVoid(method, args); }

std::optional<std::string> HostFixture::Get(const std::string& method, const bridge::JArgs& args) {
  return Activity().Call<std::optional<std::string>>(method, args);
}

std::vector<Message> HostFixture::Answers() {
  // The wait comes before the frame, so that answers still being worked out are ready for that
  // frame to deliver.
  host_->WaitIdle();
  app_->RunFrame();
  // The vector is not cleared: with 5 messages recorded and seen_ at 3, this returns the last 2
  // and moves seen_ to 5.
  std::vector<Message> fresh(received_->begin() + static_cast<std::ptrdiff_t>(seen_), received_->end());
  seen_ = received_->size();
  return fresh;
}

// Drops the messages of other names for good, so two names from one call need a single Answers().
// A matching payload that is not JSON, such as "native", throws.
std::vector<Json> HostFixture::AnswersNamed(const std::string& name) {
  std::vector<Json> payloads;
  for (const auto& [message, text] : Answers()) {
    if (message == name) payloads.push_back(Json::parse(text));
  }
  return payloads;
}

std::vector<Message> HostFixture::Request(const std::string& method, const bridge::JArgs& args) {
  Call(method, args);
  return Answers();
}

int64_t HostFixture::Balance(int32_t currencyId) {
  Json wallet = Json::parse(*Get("getWallet"));
  for (const Json& currency : wallet["currencies"]) {
    if (currency["id"] == currencyId) return currency["currentBalance"].get<int64_t>();
  }
  // Tells a currency missing from the wallet from one with a balance of 0.
  return -1;
}

int64_t HostFixture::ItemAmount(int32_t itemId) {
  Json inventory = Json::parse(*Get("getInventory"));
  for (const Json& item : inventory["items"]) {
    if (item["id"] == itemId) return item["amount"].get<int64_t>();
  }
  // An item that is not listed counts as none held.
  return 0;
}

std::vector<std::string> HostFixture::StoreProblems() { return host_->CheckStore(); }

bridge::JArgs HostFixture::AddArgs(int32_t id, int32_t amount, std::optional<std::string> transactionId,
                                   std::optional<std::string> callbackId) {
  return {bridge::JValue(id),           bridge::JValue(amount),        bridge::JValue("Level Complete"),
          bridge::JValue("Game Over Screen"), bridge::JValue(),        bridge::JValue(transactionId),
          bridge::JValue(callbackId)};
}

}  // namespace host::testing
