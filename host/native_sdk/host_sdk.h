#pragma once
// HostSdk: what the native SDK does with each call, without threads. The
// host core calls Get() for the getters (with the store's mutex held) and
// Handle() for everything else (with the mutex held, inside the request's
// transaction); Handle() collects the answer messages in an Outbox that the
// core sends once the transaction has committed. A handler that cannot do
// what was asked throws RequestFailed (errors.h): the transaction is rolled
// back, nothing changes, and only the error answer goes out.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/jvalue.h"
#include "host/native_sdk/host_context.h"
#include "host/native_sdk/store.h"

namespace host {

class Content;
class ContentServer;
class RandomSource;

/// Answer messages of one request, in order.
struct Outbox {
  std::vector<std::pair<std::string, std::string>> messages;
  void Send(std::string name, std::string text = "") { messages.emplace_back(std::move(name), std::move(text)); }
};

/// What one request changed in the wallet and inventory.
struct PlayerChanges {
  struct Amount {
    int64_t delta = 0;
    int64_t overflow = 0;
  };
  std::map<int64_t, Amount> currencies;
  std::map<int64_t, Amount> items;
  /// Unique items changed, with the change of amount; status "REMOVE" when removed.
  std::vector<std::pair<UniqueItemRow, int64_t>> uniqueItems;
  /// New unique items with what made them (bundle, gacha, tier ids).
  struct NewUnique {
    UniqueItemRow row;
    int64_t bundleId = 0, gachaId = 0, tierId = 0;
  };
  std::vector<NewUnique> newUniqueItems;
  bool Empty() const { return currencies.empty() && items.empty() && uniqueItems.empty(); }
};

/// The ids of a request to echo in its answers.
struct RequestIds {
  std::optional<std::string> transactionId;
  std::optional<std::string> callbackId;
};

class HostSdk {
 public:
  HostSdk(Store& store, const Content& content, RandomSource& random, std::string device);

  /// True when `method` is a getter HostSdk answers.
  static bool IsGetter(const std::string& method);
  /// A getter's result (store mutex held).
  NativeResult Get(const std::string& method, const bridge::JArgs& args);
  /// Handles a request (store mutex held, inside its transaction).
  void Handle(const std::string& method, const bridge::JArgs& args, Outbox& out);
  /// The error answer of `method` when the store itself failed.
  static std::pair<std::string, std::string> StoreFailureAnswer(const std::string& method, const bridge::JArgs& args,
                                                                const std::string& what);

  /// The locale last made available.
  std::string Locale() const;
  std::string Localize(const std::string& key, const std::string& fallback) const;

  // ---- parts the screens reach through ScreenStore (store mutex held) ----
  ConsentState Consent();
  DailyBonusState DailyBonus();
  int64_t TieredPoints(int64_t eventId);
  /// The player's stored state of a tiered event ({"points", "claimed",
  /// "previous"; for a weekly event "since", the week it belongs to, so it
  /// starts afresh each week); a damaged one is moved aside and starts again
  /// from no points.
  nlohmann::json TieredState(int64_t eventId);
  static bool ValidTieredState(const nlohmann::json& state);
  std::vector<int32_t> ClaimedTiers(int64_t eventId);

  // ---- documents ----
  nlohmann::json WalletDocument();
  nlohmann::json InventoryDocument();
  nlohmann::json UserDataPayload();

  /// Analytics lines go here (set by the core; called with one JSON line).
  std::function<void(const nlohmann::json& line)> analytics;
  /// Log lines of the native side ("getLog").
  std::vector<std::string> log;

 private:
  using Handler = void (HostSdk::*)(const bridge::JArgs& args, Outbox& out);
  static const std::map<std::string, Handler>& Handlers();
  int64_t Player() { return store_.Player(); }

  // player data (host_player_data.cpp; unique items, bundles, gacha boxes and
  // batches in host_player_batches.cpp)
  void AddCurrency(const bridge::JArgs& args, Outbox& out);
  void SubtractCurrency(const bridge::JArgs& args, Outbox& out);
  void AddItem(const bridge::JArgs& args, Outbox& out);
  void SubtractItem(const bridge::JArgs& args, Outbox& out);
  void AddUnique(const bridge::JArgs& args, Outbox& out);
  void UpdateUnique(const bridge::JArgs& args, Outbox& out);
  void RemoveUnique(const bridge::JArgs& args, Outbox& out);
  void BuyBundle(const bridge::JArgs& args, Outbox& out);
  void OpenGacha(const bridge::JArgs& args, Outbox& out);
  void ProcessTransactions(const bridge::JArgs& args, Outbox& out);
  void SetCurrencyLimit(const bridge::JArgs& args, Outbox& out);
  void SetItemLimit(const bridge::JArgs& args, Outbox& out);
  void ResetPlayerData(const bridge::JArgs& args, Outbox& out);
  void ResetWallet(const bridge::JArgs& args, Outbox& out);
  void ResetInventory(const bridge::JArgs& args, Outbox& out);
  void UpdatePlayerData(const bridge::JArgs& args, Outbox& out);

 public:
  // building blocks shared by the request handlers (host_player_data.cpp)
  int64_t CurrencyLimit(int64_t currencyId);
  int64_t ItemLimit(int64_t itemId);
  void GrantCurrency(int64_t currencyId, int64_t amount, const ChangeContext& context, PlayerChanges& changes);
  void TakeCurrency(int64_t currencyId, int64_t amount, const ChangeContext& context, PlayerChanges& changes);
  void GrantItem(int64_t itemId, int64_t amount, const ChangeContext& context, PlayerChanges& changes);
  void TakeItem(int64_t itemId, int64_t amount, const ChangeContext& context, PlayerChanges& changes);
  /// Grants one entity by its type name ("CURRENCY", "ITEM", "GACHA", "UNIQUEITEM").
  void GrantEntity(const std::string& type, int64_t id, int64_t amount, const ChangeContext& context,
                   PlayerChanges& changes, int64_t bundleId = 0, int64_t gachaId = 0, int64_t tierId = 0);
  /// Sends PlayerDataUpdated (and PlayerDataNewUniqueItem notices) for `changes`.
  void SendPlayerData(Outbox& out, const std::string& reason, const PlayerChanges& changes, const RequestIds& ids,
                      const nlohmann::json& extra = nlohmann::json::object());
  /// Throws RequestFailed with UserDataError for `errorId`.
  [[noreturn]] void FailUserData(int errorId, const std::string& method, const std::string& reason,
                                 const RequestIds& ids);
  nlohmann::json CurrencyRecord(int64_t currencyId, int64_t delta, int64_t overflow);
  nlohmann::json ItemRecord(int64_t itemId, int64_t amount, int64_t delta, int64_t overflow);
  nlohmann::json UniqueRecord(const UniqueItemRow& row, int64_t delta);
  /// Progress of missions and tiered events that follows what `changes` earned.
  void FollowEarnings(const PlayerChanges& changes, const std::string& reason, Outbox& out);

 private:
  // missions (host_missions.cpp)
  void UpdateContainerAndMissionProgress(const bridge::JArgs& args, Outbox& out);
  void UpdateContainerProgress(const bridge::JArgs& args, Outbox& out);
  void UpdateMissionProgress(const bridge::JArgs& args, Outbox& out);
  void ClaimContainersReward(const bridge::JArgs& args, Outbox& out);
  void ClaimMissionsReward(const bridge::JArgs& args, Outbox& out);
  void ResetMissionData(const bridge::JArgs& args, Outbox& out);
 public:
  nlohmann::json ContainerProgress();
  nlohmann::json MissionProgress();
  void SaveProgress(const nlohmann::json& containers, const nlohmann::json& missions);
  static nlohmann::json InitialContainerProgress(const Content& content);
  static nlohmann::json InitialMissionProgress(const Content& content);

 private:
  // accounts, user data, game state (host_accounts.cpp)
  void Init(const bridge::JArgs& args, Outbox& out);
  void RequestUserData(const bridge::JArgs& args, Outbox& out);
  void UserLogin(const bridge::JArgs& args, Outbox& out);
  void UserLogout(const bridge::JArgs& args, Outbox& out);
  void UserPlayAsGuest(const bridge::JArgs& args, Outbox& out);
  void MergeUserData(const bridge::JArgs& args, Outbox& out);
  void ResetData(const bridge::JArgs& args, Outbox& out);
  void SetUserId(const bridge::JArgs& args, Outbox& out);
  void ConfirmUserIdChange(const bridge::JArgs& args, Outbox& out);
  void SetPrivateGameState(const bridge::JArgs& args, Outbox& out);
  void SetPublicGameState(const bridge::JArgs& args, Outbox& out);
  void GetOtherUsersGameState(const bridge::JArgs& args, Outbox& out);
  void LoginVelmoraConnect(const bridge::JArgs& args, Outbox& out);
  void LogoutVelmoraConnect(const bridge::JArgs& args, Outbox& out);
  void GetUserInfo(const bridge::JArgs& args, Outbox& out);
  void AddExternalId(const bridge::JArgs& args, Outbox& out);
  void RemoveExternalId(const bridge::JArgs& args, Outbox& out);
  nlohmann::json MergeConflictData(int64_t player);
  void CopyPlayerData(int64_t from, int64_t to, bool withGameStates);

  // live operations (host_liveops.cpp)
  void RequestDailyBonus(const bridge::JArgs& args, Outbox& out);
  void CollectDailyBonus(const bridge::JArgs& args, Outbox& out);
  void ShowDailyBonus(const bridge::JArgs& args, Outbox& out);
  void RequestSplashScreen(const bridge::JArgs& args, Outbox& out);
  void ShowSplashScreen(const bridge::JArgs& args, Outbox& out);
  void RequestPromotions(const bridge::JArgs& args, Outbox& out);
  void RequestTieredEvents(const bridge::JArgs& args, Outbox& out);
  void ShowTieredEventProgress(const bridge::JArgs& args, Outbox& out);
  void ClaimTierReward(const bridge::JArgs& args, Outbox& out);
  void ClaimToken(const bridge::JArgs& args, Outbox& out);
 public:
  nlohmann::json DailyBonusConfig();
  nlohmann::json ActivePromotions();
  nlohmann::json PromotionFor(int64_t bundleId);
  nlohmann::json ActiveTieredEvents();
  nlohmann::json TieredProgress(int64_t eventId);
  /// Announces a reward token (a deep link opened the game).
  void AnnounceToken(const std::string& url, Outbox& out);

 private:
  // configuration, localization, tracking, system (host_services.cpp)
  void RequestGameConfig(const bridge::JArgs& args, Outbox& out);
  void RequestFirebaseRemoteConfig(const bridge::JArgs& args, Outbox& out);
  void SetFirebaseRemoteConfigDefaults(const bridge::JArgs& args, Outbox& out);
  void CheckPrivacyPolicy(const bridge::JArgs& args, Outbox& out);
  void SavePrivValue(const bridge::JArgs& args, Outbox& out);
  void CheckAgeGate(const bridge::JArgs& args, Outbox& out);
  void RequestDangerousPermission(const bridge::JArgs& args, Outbox& out);
  void TrackEvent(const bridge::JArgs& args, Outbox& out);
  void RecordCustomException(const bridge::JArgs& args, Outbox& out);
  void RecordFpsValue(const bridge::JArgs& args, Outbox& out);
  void RequestMoreApps(const bridge::JArgs& args, Outbox& out);
  void RequestServerTime(const bridge::JArgs& args, Outbox& out);
  void RequestImage(const bridge::JArgs& args, Outbox& out);
  void PreloadImages(const bridge::JArgs& args, Outbox& out);
  void RequestAssetBundles(const bridge::JArgs& args, Outbox& out);
  void RequestLocalization(const bridge::JArgs& args, Outbox& out);
  void SetNotifications(const bridge::JArgs& args, Outbox& out);
  void Nothing(const bridge::JArgs& args, Outbox& out);
 public:
  nlohmann::json ConfigAll(bool withSdkConfig);
  std::optional<std::string> RemoteValue(const std::string& key);
  std::optional<std::string> ImagePath(const std::string& url);
  nlohmann::json AssetBundleList();
  /// The address under which the game fetches the content file `relative`
  /// ("bundles/town.bundle", "images/x.png"): on the loopback server when its
  /// folder is served (started on first use), else a file:// address.
  std::string ContentAddress(const std::string& relative);

  Store& store_;
  const Content& content_;
  RandomSource& random_;
  std::string device_;
  std::string currentMethod_;
  /// Ids of the request being handled, echoed in its error answers.
  RequestIds ids_;
  /// Redeems a sign-in service's token (absent: none to ask).
  std::function<bool(const std::string&, const std::string&, const std::string&)> verifySocialToken;
  /// The maker's account-service session (kept in memory only).
  std::optional<std::string> velmoraToken_;
  nlohmann::json velmoraAccount_;
  /// The loopback server of bundles and pictures (started on first use).
  std::shared_ptr<ContentServer> contentServer_;
  bool contentServerFailed_ = false;
};

/// Reads argument `index` as a string (null reads as absent).
std::optional<std::string> OptString(const bridge::JArgs& args, std::size_t index);
/// Reads argument `index` as a string (null reads as "").
std::string Str(const bridge::JArgs& args, std::size_t index);
/// The local date "YYYY-MM-DD" of `seconds` since the epoch.
std::string LocalDate(int64_t seconds);

}  // namespace host
