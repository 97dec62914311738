// Start-up, user data, login and logout with local accounts, merges between
// devices, user ids and game states.

#include <random>

#include "host/native_sdk/content.h"
#include "host/native_sdk/errors.h"
#include "host/native_sdk/host_sdk.h"
#include "host/native_sdk/random_source.h"

namespace host {

using nlohmann::json;

namespace {
// Measured in bytes by std::string::size, so text outside ASCII reaches the limit with fewer
// characters. Exactly 200 bytes still passes, as the checks use ">".
constexpr std::size_t kMaxIdText = 200;
// 1,048,576 bytes, applied separately to the private and the public state.
constexpr std::size_t kMaxGameState = 1024 * 1024;
// The provider and social id are written and cleared together; UserLogout takes the presence of
// the provider as the sign that the device is logged in.
constexpr const char* kAccountProvider = "accountProvider";
constexpr const char* kAccountSocialId = "accountSocialId";
// Holds the JSON text {"provider", "socialId"} from a UserLogin that ended in a conflict until
// MergeUserData settles it, or another login or a logout drops it.
constexpr const char* kPendingMerge = "pendingMerge";
const ChangeContext kMerge{std::string("Merge"), std::string("host"), std::nullopt, std::nullopt};

// Builds 32 hex digits, each from the low four bits of one draw, so a token carries 128 bits. A
// draw ending in 0x2B, for example, gives "b".
std::string RandomToken() {
  static const char* kHex = "0123456789abcdef";
  std::random_device device;
  std::string token;
  for (int i = 0; i < 32; ++i) token += kHex[device() & 0xFu];
  return token;
}

// An absent provider or social id leaves its key out instead of writing a null. resetData is true
// only where UserLogin moves the device to a different player without a merge.
json LoginPayload(bool resetData, const std::optional<std::string>& provider, const std::optional<std::string>& socialId,
                  bool isGuest) {
  json payload = {{"resetData", resetData}};
  if (provider) payload["socialProvider"] = *provider;
  if (socialId) payload["socialId"] = *socialId;
  payload["isGuest"] = isGuest;
  return payload;
}

}  // namespace

// Each part is dumped to text before it goes into the object, so a receiver parses the message
// first and then each member again. MergeConflictData nests the same documents as plain objects
// instead.
json HostSdk::UserDataPayload() {
  return json{{"wallet", WalletDocument().dump()},
              {"inventory", InventoryDocument().dump()},
              {"containers", ContainerProgress().dump()},
              {"missions", MissionProgress().dump()}};
}

void HostSdk::Init(const bridge::JArgs&, Outbox& out) {
  out.Send("InitializationCompleted", "success");
  out.Send("OrvexGameDataAvailable", content_.Document("catalogue").dump());
  const json& missions = content_.Document("missions");
  // Both members are JSON texts inside the JSON message, as in UserDataPayload.
  out.Send("MissionConfigurationAvailable",
           json{{"containers", missions["containers"].dump()}, {"missions", missions["missions"].dump()}}.dump());
  out.Send("UserDataAvailable", UserDataPayload().dump());
  // The downloadable content is announced once the player's data is there,
  // as the native SDK does after start-up.
  RequestAssetBundles(bridge::JArgs{}, out);
}

void HostSdk::RequestUserData(const bridge::JArgs&, Outbox& out) { out.Send("UserDataAvailable", UserDataPayload().dump()); }

void HostSdk::ResetData(const bridge::JArgs&, Outbox& out) {
  // The device drops what it cached and loads the current player's data
  // again; the player's data itself is kept (use the reset requests for that).
  out.Send("UserDataAvailable", UserDataPayload().dump());
}

// Describes one side of a login conflict. The document builders take no player argument and work
// on the current player, so the requested one is put in its place while they run.
json HostSdk::MergeConflictData(int64_t player) {
  // Read before the override: it is needed to restore the player at the end and to tell this
  // device's side from the account's in "deviceModel".
  int64_t current = Player();
  store_.OverridePlayer(player);
  json states = json::array();
  for (const char* access : {"private", "public"}) {
    // A state that was never saved is skipped, so the array holds zero, one or two entries.
    if (auto data = store_.PlayerValue(player, std::string("gameState.") + access)) {
      states.push_back({{"access", access}, {"data", *data}});
    }
  }
  Statement& updated = store_.Db().Prepare("SELECT updated FROM players WHERE id = ?");
  updated.Bind(1, player);
  // A player without a row gets time 0. The column is read before Reset, while the row is still
  // current.
  int64_t clientTime = updated.Step() ? updated.Int(0) : 0;
  updated.Reset();
  json data = {{"playerData", {{"wallet", WalletDocument()}, {"inventory", InventoryDocument()}}},
               {"gameState", {{"gameStates", states}}},
               {"missionData", {{"containerProgress", ContainerProgress()}, {"missionProgress", MissionProgress()}}},
               {"metaData",
                {{"clientTime", clientTime},
                 {"timezoneOffset", 0},
                 {"deviceModel", player == current ? device_ : std::string("account")},
                 {"serverTime", store_.Now()},
                 {"appVersion", "1.0"}}}};
  // UserLogin calls this twice in a row, and the second call reads Player() again, so the device's
  // own player must be back by then.
  store_.OverridePlayer(current);
  return data;
}

// Makes the data of `to` equal to that of `from`, which is only read. Amounts are changed by their
// difference instead of being overwritten, so each change passes through the store with the merge
// context.
void HostSdk::CopyPlayerData(int64_t from, int64_t to, bool withGameStates) {
  // Starts at minus what `to` has and adds what `from` has. With to = {1: 50, 2: 10} and from =
  // {1: 80}, the deltas are 1: +30 and 2: -10, which leaves 80 and 0.
  std::map<int64_t, int64_t> target;
  for (const auto& [id, balance] : store_.Balances(to)) target[id] = -balance;
  for (const auto& [id, balance] : store_.Balances(from)) target[id] += balance;
  for (const auto& [id, delta] : target) {
    if (delta != 0) store_.ChangeBalance(to, id, delta, kMerge);
  }
  // The map is reused for items; currency deltas left in it would be applied to items with the
  // same ids.
  target.clear();
  for (const auto& [id, amount] : store_.ItemAmounts(to)) target[id] = -amount;
  for (const auto& [id, amount] : store_.ItemAmounts(from)) target[id] += amount;
  for (const auto& [id, delta] : target) {
    if (delta != 0) store_.ChangeItem(to, id, delta, kMerge);
  }
  // Removal comes first: if both players hold the same unique id, the reverse order would delete
  // the row just copied.
  for (const UniqueItemRow& row : store_.UniqueItems(to)) store_.RemoveUniqueItem(to, row.uniqueId, kMerge);
  for (const UniqueItemRow& row : store_.UniqueItems(from)) store_.PutUniqueItem(to, row, kMerge);
  // A value missing at `from` is passed on as absent, which clears it at `to` as well.
  for (const char* key : {"containerProgress", "missionProgress"}) store_.SetPlayerValue(to, key, store_.PlayerValue(from, key));
  if (withGameStates) {
    for (const char* key : {"gameState.private", "gameState.public"}) store_.SetPlayerValue(to, key, store_.PlayerValue(from, key));
  }
}

// Ends in one of four ways: an unknown account is linked to this device's player, an account
// already on this player is confirmed, a device without progress moves to the account's player, or
// a conflict is reported and left for MergeUserData.
void HostSdk::UserLogin(const bridge::JArgs& args, Outbox& out) {
  std::string socialId = Str(args, 0), provider = Str(args, 1), token = Str(args, 2);
  // Throws and so never returns; the checks below rely on this and need no return of their own.
  auto fail = [&](int id, const std::string& why) {
    throw RequestFailed{"LoginFailed", ErrorRecord(id, currentMethod_, why).dump()};
  };
  if (socialId.empty() || provider.empty() || socialId.size() > kMaxIdText || provider.size() > kMaxIdText) {
    fail(error::InvalidSocialTokenError, "the social id and provider must be short, non-empty texts");
  }
  // A token must be given; the maker's account service's must be the one it
  // issued in this run, and a sign-in service's one it issued for this
  // account and not used before.
  if (token.empty()) fail(error::InvalidSocialTokenError, "no social token");
  // Checked before the token is compared or handed to verifySocialToken, so both get a text of
  // bounded length.
  if (token.size() > 4096) fail(error::InvalidSocialTokenError, "the social token is longer than 4096 bytes");
  // velmoraToken_ is set by LoginVelmoraConnect and dropped by LogoutVelmoraConnect, so without an
  // account service login no token matches here.
  if (provider == "velmora_connect" || provider == "velmoraConnect") {
    if (!velmoraToken_ || token != *velmoraToken_) fail(error::InvalidSocialTokenError, "the account service did not issue this token");
  } else if (verifySocialToken && !verifySocialToken(provider, socialId, token)) {
    fail(error::InvalidSocialTokenError, "the sign-in service did not issue this token for this account, or it was used");
  }
  int64_t current = Player();
  std::optional<int64_t> linked = store_.AccountPlayer(provider, socialId);
  // Also drops a pending merge, so an earlier unanswered conflict cannot be merged after this
  // login.
  auto linkDevice = [&] {
    store_.SetDeviceValue(kAccountProvider, provider);
    store_.SetDeviceValue(kAccountSocialId, socialId);
    store_.SetDeviceValue(kPendingMerge, std::nullopt);
  };
  // First login with this account: it takes over the device's player as it is, so no data changes
  // and resetData is false.
  if (!linked) {
    store_.LinkAccount(provider, socialId, current);
    linkDevice();
    out.Send("LoginSuccessful", LoginPayload(false, provider, socialId, false).dump());
    return;
  }
  if (*linked == current) {
    linkDevice();
    out.Send("LoginSuccessful", LoginPayload(false, provider, socialId, false).dump());
    return;
  }
  if (!store_.HasProgress(current)) {
    // Nothing to lose on this device: it continues as the account's player.
    store_.SetPlayer(*linked);
    linkDevice();
    out.Send("LoginSuccessful", LoginPayload(true, provider, socialId, false).dump());
    return;
  }
  // Only the conflict is noted here. The device keeps its player and its link values until the
  // game answers with MergeUserData.
  store_.SetDeviceValue(kPendingMerge, json{{"provider", provider}, {"socialId", socialId}}.dump());
  out.Send("UserDataMergeConflict",
           json{{"localData", MergeConflictData(current)}, {"remoteData", MergeConflictData(*linked)}}.dump());
}

// "local" overwrites the account's player with the device's data, "remote" copies nothing, and
// "merge" copies all but the game states, which stay the account's. In each case the device then
// continues as the account's player.
void HostSdk::MergeUserData(const bridge::JArgs& args, Outbox& out) {
  std::optional<std::string> mergeData = OptString(args, 0), mergeType = OptString(args, 1);
  // Failure answers echo the arguments back; an oversized one is left out.
  json failedPayload = json::object();
  if (mergeData && mergeData->size() <= 1024 * 1024) failedPayload["mergeData"] = *mergeData;
  if (mergeType && mergeType->size() <= kMaxIdText) failedPayload["mergeType"] = *mergeType;
  std::optional<std::string> pending = store_.DeviceValue(kPendingMerge);
  if (!pending || !mergeType || (*mergeType != "local" && *mergeType != "remote" && *mergeType != "merge")) {
    throw RequestFailed{"UserDataMergeFailed", failedPayload.dump()};
  }
  json account = json::parse(*pending);
  std::string provider = account["provider"], socialId = account["socialId"];
  // The player is looked up again, because the pending entry names only the account.
  std::optional<int64_t> linked = store_.AccountPlayer(provider, socialId);
  if (!linked) throw RequestFailed{"UserDataMergeFailed", failedPayload.dump()};
  // The merge is done from the data the store holds for both sides; the
  // game's copy of it (mergeData) only says which side it chose.
  int64_t current = Player();
  if (*mergeType == "local") CopyPlayerData(current, *linked, true);
  if (*mergeType == "merge") CopyPlayerData(current, *linked, false);
  // Must follow the copy and precede UserDataPayload below, which has to describe the account's
  // player.
  store_.SetPlayer(*linked);
  store_.SetDeviceValue(kAccountProvider, provider);
  store_.SetDeviceValue(kAccountSocialId, socialId);
  store_.SetDeviceValue(kPendingMerge, std::nullopt);
  out.Send("UserDataMergeSuccessful", UserDataPayload().dump());
  out.Send("LoginSuccessful", LoginPayload(false, provider, socialId, false).dump());
}

void HostSdk::UserLogout(const bridge::JArgs&, Outbox& out) {
  if (!store_.DeviceValue(kAccountProvider)) {
    throw RequestFailed{"LogoutFailed", ErrorRecord(error::RequiresLoginError, currentMethod_, "not logged in").dump()};
  }
  store_.SetDeviceValue(kAccountProvider, std::nullopt);
  store_.SetDeviceValue(kAccountSocialId, std::nullopt);
  store_.SetDeviceValue(kPendingMerge, std::nullopt);
  // The account keeps its player; the device goes on as a new guest.
  store_.SetPlayer(store_.CreatePlayer());
  out.Send("LogoutSuccessful");
  // Sent after the switch, so it carries the new guest's data.
  out.Send("UserDataAvailable", UserDataPayload().dump());
}

// Changes nothing in the store; the answer just has isGuest true and names no provider or social
// id.
void HostSdk::UserPlayAsGuest(const bridge::JArgs&, Outbox& out) {
  out.Send("LoginSuccessful", LoginPayload(false, std::nullopt, std::nullopt, true).dump());
}

// First half of a two-step change: the new id is only kept as pending and takes effect in
// ConfirmUserIdChange. Unusable input is dropped without a message; an empty provider is accepted.
void HostSdk::SetUserId(const bridge::JArgs& args, Outbox& out) {
  std::string provider = Str(args, 0), userId = Str(args, 1);
  if (userId.empty() || userId.size() > kMaxIdText || provider.size() > kMaxIdText) return;
  // With no confirmed id yet, the absent optional compares unequal and the request goes on.
  if (store_.PlayerValue(Player(), "customUserId") == userId) return;
  store_.SetPlayerValue(Player(), "pendingUserId", json{{"provider", provider}, {"userId", userId}}.dump());
  out.Send("UserIdChangeRequest", userId);
}

void HostSdk::ConfirmUserIdChange(const bridge::JArgs&, Outbox& out) {
  std::optional<std::string> pending = store_.PlayerValue(Player(), "pendingUserId");
  if (!pending) return;
  json change = json::parse(*pending);
  store_.SetPlayerValue(Player(), "customProvider", change["provider"].get<std::string>());
  store_.SetPlayerValue(Player(), "customUserId", change["userId"].get<std::string>());
  // Clearing the pending entry makes a repeated confirmation do nothing.
  store_.SetPlayerValue(Player(), "pendingUserId", std::nullopt);
  out.Send("UserIdChangeCompleted");
}

void HostSdk::SetPrivateGameState(const bridge::JArgs& args, Outbox& out) {
  std::optional<std::string> data = OptString(args, 0);
  if (data && data->size() > kMaxGameState) {
    throw RequestFailed{"UserDataError",
                        json{{"error", ErrorRecord(error::GameStateServerError, currentMethod_, "the game state is too long")}}.dump()};
  }
  // Absent data clears the stored state, and the update is still announced.
  store_.SetPlayerValue(Player(), "gameState.private", data);
  out.Send("GameStateUpdated", "private");
}

void HostSdk::SetPublicGameState(const bridge::JArgs& args, Outbox& out) {
  std::optional<std::string> data = OptString(args, 0);
  // A confirmed user id is required, since GetOtherUsersGameState finds players by that id.
  if (!store_.PlayerValue(Player(), "customUserId")) {
    throw RequestFailed{"UserDataError", json{{"error", ErrorRecord(error::PublicGameStateOperation, currentMethod_)}}.dump()};
  }
  if (data && data->size() > kMaxGameState) {
    throw RequestFailed{"UserDataError",
                        json{{"error", ErrorRecord(error::GameStateServerError, currentMethod_, "the game state is too long")}}.dump()};
  }
  store_.SetPlayerValue(Player(), "gameState.public", data);
  out.Send("GameStateUpdated", "public");
}

void HostSdk::GetOtherUsersGameState(const bridge::JArgs& args, Outbox& out) {
  std::string provider = Str(args, 0);
  // With exceptions turned off, malformed text gives a discarded value, which is tested below.
  json ids = json::parse(Str(args, 1), nullptr, false);
  auto fail = [&](const std::string& why) {
    throw RequestFailed{"UserDataError",
                        json{{"error", ErrorRecord(error::GameStateOtherUsersServerError, currentMethod_, why)}}.dump()};
  };
  if (ids.is_discarded() || !ids.is_array() || ids.size() > 100) fail("the user ids are not a JSON array of at most 100");
  json data = json::object();
  for (const json& id : ids) {
    // One bad entry fails the whole request, even when earlier ids were already found.
    if (!id.is_string()) fail("a user id is not a string");
    for (int64_t player : store_.PlayersWithValue("customUserId", id.get<std::string>())) {
      // The same id may exist under several providers, so players of other providers are passed
      // over; a player with none counts as "".
      if (store_.PlayerValue(player, "customProvider").value_or("") != provider) continue;
      // Ids without a match or a public state are simply missing from the answer.
      if (auto state = store_.PlayerValue(player, "gameState.public")) data[id.get<std::string>()] = *state;
    }
  }
  out.Send("OtherUsersGameStateLoaded", json{{"data", data}, {"provider", provider}}.dump());
}

// Uses the first matching account of the content. Token and account must both be set before
// GetUserInfo, which sends them; each login replaces the previous token.
void HostSdk::LoginVelmoraConnect(const bridge::JArgs&, Outbox& out) {
  for (const json& account : content_.Document("accounts")["accounts"]) {
    if (account["provider"] != "velmoraConnect") continue;
    // From the system's generator, not the seeded one: a seed must never
    // make a credential guessable.
    velmoraToken_ = RandomToken();
    velmoraAccount_ = account;
    GetUserInfo({}, out);
    return;
  }
  out.Send("VelmoraLoginFailed", json{{"error", ErrorRecord(error::SocialLoginServerError, currentMethod_, "no local account")}}.dump());
}

// From here on UserLogin refuses the old token and GetUserInfo answers with a login error.
void HostSdk::LogoutVelmoraConnect(const bridge::JArgs&, Outbox&) {
  velmoraToken_.reset();
  velmoraAccount_ = nullptr;
}

void HostSdk::GetUserInfo(const bridge::JArgs&, Outbox& out) {
  if (!velmoraToken_) {
    out.Send("VelmoraLoginFailed", json{{"error", ErrorRecord(error::RequiresLoginError, currentMethod_)}}.dump());
    return;
  }
  // The account's socialId goes out as the email; missing names become empty texts.
  out.Send("VelmoraLoginSuccessful", json{{"given_name", velmoraAccount_.value("givenName", std::string())},
                                          {"family_name", velmoraAccount_.value("familyName", std::string())},
                                          {"email", velmoraAccount_["socialId"]},
                                          {"token", *velmoraToken_}}
                                         .dump());
}

// Keeps one id per partner, a new one replacing the old. Only the partner must be non-empty, as it
// forms the key.
void HostSdk::AddExternalId(const bridge::JArgs& args, Outbox&) {
  std::string partner = Str(args, 0), id = Str(args, 1);
  if (partner.empty() || partner.size() > kMaxIdText || id.size() > kMaxIdText) return;
  store_.SetPlayerValue(Player(), "externalId." + partner, id);
}

void HostSdk::RemoveExternalId(const bridge::JArgs& args, Outbox&) {
  std::string partner = Str(args, 0);
  if (partner.empty() || partner.size() > kMaxIdText) return;
  store_.SetPlayerValue(Player(), "externalId." + partner, std::nullopt);
}

}  // namespace host
