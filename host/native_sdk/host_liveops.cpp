// Daily bonus, splash screens, promotions, tiered events and reward tokens.

#include <algorithm>

#include "host/native_sdk/content.h"
#include "host/native_sdk/errors.h"
#include "host/native_sdk/host_sdk.h"

namespace host {

using nlohmann::json;

namespace {
// Answers the game's requests by joining content documents with what store_ keeps for the player
// or device, and sends the results as named messages through the Outbox. State is worked out
// afresh on each call, so what a claim writes to the store is what stops the next one. A claim
// checks first and throws RequestFailed when refused; otherwise it records itself, grants its
// rewards into one PlayerChanges and sends the player data. A splash screen must be requested
// before it can be shown. Tiered events share their "tiered.<id>" records with FollowEarnings,
// which adds the points that are read and claimed here.
constexpr const char* kDailyBonusKey = "dailyBonus";
constexpr const char* kSplashKey = "splashType";
// Longest splash type, token or reward type accepted from the game, in bytes. Longer text is not
// looked up in the content, and ClaimToken does not echo it back in its failure payload.
constexpr std::size_t kMaxToken = 200;

// The start counts and the end does not: with startDate 100 and endDate 200 an entry is active at
// 100 and at 199, but not at 200. Two entries that meet at the same moment therefore never
// overlap.
bool Active(const json& entry, int64_t now) {
  return entry["startDate"].get<double>() <= static_cast<double>(now) && static_cast<double>(now) < entry["endDate"].get<double>();
}
}  // namespace

namespace {

bool ValidDailyBonusState(const json& state) {
  if (!state.is_object()) return false;
  auto day = state.find("lastDay");
  auto date = state.find("lastDate");
  return (day == state.end() || (day->is_number_integer() && day->get<int64_t>() >= INT32_MIN && day->get<int64_t>() <= INT32_MAX)) &&
         (date == state.end() || date->is_string());
}

}  // namespace

bool HostSdk::ValidTieredState(const json& state) {
  if (!state.is_object()) return false;
  for (const char* key : {"points", "previous", "since"}) {
    auto found = state.find(key);
    if (found != state.end() && !found->is_number_integer() && !found->is_null()) return false;
  }
  auto claimed = state.find("claimed");
  if (claimed == state.end()) return true;
  if (!claimed->is_array()) return false;
  for (const json& tier : *claimed) {
    if (!tier.is_number_integer() || tier.get<int64_t>() < INT32_MIN || tier.get<int64_t>() > INT32_MAX) return false;
  }
  return true;
}

json HostSdk::TieredState(int64_t eventId) {
  json state = store_.JsonPlayerValue(Player(), "tiered." + std::to_string(eventId), ValidTieredState)
                   .value_or(json{{"points", 0}, {"claimed", json::array()}});
  // A weekly event starts afresh each week: progress of an earlier week is
  // not this week's. The week is kept with the progress ("since").
  const json* event = content_.TieredEvent(eventId);
  if (event != nullptr && event->value("schedule", std::string()) == "weekly") {
    const int64_t since = Content::Scheduled(*event, store_.Now())["startDate"].get<int64_t>();
    if (state.value("since", int64_t{-1}) != since) state = json{{"since", since}};
  }
  if (!state.contains("points") || state["points"].is_null()) state["points"] = 0;
  if (!state.contains("claimed")) state["claimed"] = json::array();
  return state;
}

// ---- daily bonus ---------------------------------------------------------------

DailyBonusState HostSdk::DailyBonus() {
  DailyBonusState state;
  json stored = store_.JsonPlayerValue(Player(), kDailyBonusKey, ValidDailyBonusState).value_or(json::object());
  state.lastCollectedDay = stored.value("lastDay", 0);
  state.lastCollectedDate = stored.value("lastDate", std::string());
  int days = static_cast<int>(content_.Document("daily_bonus")["days"].size());
  std::string today = LocalDate(store_.Now());
  std::string yesterday = LocalDate(store_.Now() - 86400);
  if (state.lastCollectedDate == today) {
    state.todayDay = std::max(1, state.lastCollectedDay);
    state.collectableToday = false;
  } else if (state.lastCollectedDate == yesterday && state.lastCollectedDay > 0) {
    state.todayDay = state.lastCollectedDay % days + 1;  // the streak goes on
    state.collectableToday = true;
  } else {
    state.todayDay = 1;  // first visit, or a day was missed
    state.collectableToday = true;
  }
  return state;
}

json HostSdk::DailyBonusConfig() {
  const json& calendar = content_.Document("daily_bonus");
  DailyBonusState state = DailyBonus();
  json days = json::array();
  int index = 0;
  for (const json& day : calendar["days"]) {
    // Status goes by position in the list, counted from 1, and not by the entry's own "day" value.
    // With todayDay 3 still open, days 1 and 2 are "collected", day 3 is "collectible" and the
    // rest are "inactive"; after collecting, day 3 turns "collected" too.
    ++index;
    std::string status;
    if (index < state.todayDay) {
      status = "collected";
    } else if (index == state.todayDay) {
      status = state.collectableToday ? "collectible" : "collected";
    } else {
      status = "inactive";
    }
    days.push_back({{"day", day["day"]}, {"status", status}, {"collectibles", day["collectibles"]}});
  }
  return json{{"url", calendar.value("url", std::string())}, {"type", calendar["type"]}, {"days", days}};
}

void HostSdk::RequestDailyBonus(const bridge::JArgs&, Outbox& out) {
  if (DailyBonus().collectableToday) {
    out.Send("DailyBonusAvailable", content_.Document("daily_bonus")["type"].get<std::string>());
  } else {
    out.Send("DailyBonusNotAvailable");
  }
}

// Nothing is displayed at this point, so the open and closed messages follow each other directly.
// Collecting is a separate call, and showing changes no state.
void HostSdk::ShowDailyBonus(const bridge::JArgs&, Outbox& out) {
  out.Send("DailyBonusOpen");
  out.Send("DailyBonusClosed");
}

void HostSdk::CollectDailyBonus(const bridge::JArgs&, Outbox& out) {
  DailyBonusState state = DailyBonus();
  if (!state.collectableToday) {
    throw RequestFailed{"DailyBonusError",
                        ErrorRecord(error::DailyBonusServerError, currentMethod_, "already collected today").dump()};
  }
  const json& day = content_.Document("daily_bonus")["days"][static_cast<std::size_t>(state.todayDay - 1)];
  ChangeContext context{std::string("Daily Bonus"), std::string("Daily Bonus"), "day " + std::to_string(state.todayDay),
                        std::nullopt};
  PlayerChanges changes;
  for (const json& reward : day["collectibles"]) {
    GrantEntity(reward["type"].get<std::string>(), reward["id"].get<int64_t>(), reward["amount"].get<int64_t>(), context,
                changes);
  }
  store_.SetPlayerValue(Player(), kDailyBonusKey,
                        json{{"lastDay", state.todayDay}, {"lastDate", LocalDate(store_.Now())}}.dump());
  out.Send("DailyBonusReward", day["collectibles"].dump());
  // The reason the client's daily-bonus handlers know the collection by.
  SendPlayerData(out, "Daily Bonus From Client", changes, {});
}

// ---- splash screens ------------------------------------------------------------

void HostSdk::RequestSplashScreen(const bridge::JArgs& args, Outbox& out) {
  std::string type = Str(args, 0);
  // The length is tested first, so overlong text never reaches the content lookup or the store.
  // When the type is refused, a type stored by an earlier request stays in place.
  if (type.size() <= kMaxToken && content_.SplashScreen(type)) {
    store_.SetDeviceValue(kSplashKey, type);
    out.Send("SplashScreenAvailable", type);
  } else {
    out.Send("SplashScreenNotAvailable");
  }
}

void HostSdk::ShowSplashScreen(const bridge::JArgs&, Outbox& out) {
  std::optional<std::string> type = store_.DeviceValue(kSplashKey);
  // The stored type is looked up again, so a missing request and a type the content does not know
  // both end in the same error.
  const json* screen = type ? content_.SplashScreen(*type) : nullptr;
  if (!screen) {
    throw RequestFailed{"SplashScreenError", ErrorRecord(error::SplashScreenLoadError, currentMethod_, "no splash screen requested").dump()};
  }
  // The request is used up before the messages go out: showing again without a new
  // RequestSplashScreen fails.
  store_.SetDeviceValue(kSplashKey, std::nullopt);
  out.Send("SplashScreenOpen");
  if (screen->contains("payload")) out.Send("SplashScreenData", (*screen)["payload"].dump());
  out.Send("SplashScreenClosed");
}

// ---- promotions -----------------------------------------------------------------

json HostSdk::ActivePromotions() {
  json list = json::array();
  for (const json& promotion : content_.Document("promotions")["promotions"]) {
    if (!Active(promotion, store_.Now())) continue;
    json entry = promotion;
    std::string key = "promotion." + std::to_string(promotion["id"].get<int64_t>());
    entry["amountPurchased"] = std::stoll(store_.PlayerValue(Player(), key).value_or("0"));
    for (const char* member : {"extraEntities", "priceOverride", "gameAssets"}) {
      if (!entry.contains(member)) entry[member] = json::array();
    }
    if (!entry.contains("hasSplashscreen")) entry["hasSplashscreen"] = false;
    // Pictures of the content folder ("images/x.png") go out as the path the
    // game loads them from, as the catalogue's pictures do.
    for (json& asset : entry["gameAssets"]) {
      if (!asset.is_object() || !asset.contains("value") || !asset["value"].is_string()) continue;
      if (std::optional<std::string> path = ImagePath(asset["value"].get<std::string>())) asset["value"] = *path;
    }
    list.push_back(std::move(entry));
  }
  return list;
}

json HostSdk::PromotionFor(int64_t bundleId) {
  for (json& promotion : ActivePromotions()) {
    int64_t maxPurchase = promotion["maxPurchase"].get<int64_t>();
    // A maxPurchase of 0 or less means no limit. With a limit of 3, a player with 2 purchases
    // still gets the promotion, and one with 3 is passed over so that a later promotion for the
    // same bundle can match.
    if (maxPurchase > 0 && promotion["amountPurchased"].get<int64_t>() >= maxPurchase) continue;
    for (const json& entity : promotion["affectedEntities"]) {
      // The first match in content order wins. It is returned by value, since the list it sits in
      // ends with this call; when nothing matches the result is a JSON null, which callers must
      // test for.
      if (entity["id"] == bundleId && entity["type"] == "BUNDLE") return promotion;
    }
  }
  return nullptr;
}

void HostSdk::RequestPromotions(const bridge::JArgs&, Outbox& out) {
  json list = ActivePromotions();
  if (list.empty()) {
    out.Send("PromotionsNotAvailable");
  } else {
    out.Send("PromotionsAvailable", list.dump());
  }
}

// ---- tiered events --------------------------------------------------------------

json HostSdk::ActiveTieredEvents() {
  json list = json::array();
  for (const json& listed : content_.Document("tiered_events")["tieredEvents"]) {
    json event = Content::Scheduled(listed, store_.Now());
    if (!Active(event, store_.Now())) continue;
    json entry = std::move(event);
    if (!entry.contains("properties")) entry["properties"] = json::object();
    list.push_back(std::move(entry));
  }
  return list;
}

int64_t HostSdk::TieredPoints(int64_t eventId) { return TieredState(eventId).value("points", int64_t{0}); }

std::vector<int32_t> HostSdk::ClaimedTiers(int64_t eventId) {
  return TieredState(eventId).value("claimed", std::vector<int32_t>{});
}

json HostSdk::TieredProgress(int64_t eventId) {
  const json* event = content_.TieredEvent(eventId);
  if (!event) return nullptr;
  json state = TieredState(eventId);
  int64_t points = state.value("points", int64_t{0});
  std::vector<int32_t> claimed = state.value("claimed", std::vector<int32_t>{});
  json completedTiers = json::array(), claimableTiers = json::array();
  json currentTier = nullptr;
  for (const json& tier : (*event)["tiers"]) {
    int32_t id = tier["id"].get<int32_t>();
    if (points >= tier["entityTierEnd"].get<int64_t>()) {
      completedTiers.push_back(id);
      if (std::find(claimed.begin(), claimed.end(), id) == claimed.end()) claimableTiers.push_back(id);
    } else if (currentTier.is_null()) {
      currentTier = id;
    }
  }
  bool completed = completedTiers.size() == (*event)["tiers"].size();
  if (currentTier.is_null()) currentTier = (*event)["tiers"].empty() ? json(0) : (*event)["tiers"].back()["id"];
  return json{{"tieredEventId", eventId},
              {"currentTierId", currentTier},
              {"previousAmount", state.value("previous", int64_t{0})},
              {"currentAmount", points},
              {"completed", completed},
              {"completedTiers", completedTiers},
              {"claimableTiers", claimableTiers}};
}

void HostSdk::RequestTieredEvents(const bridge::JArgs&, Outbox& out) {
  out.Send(ActiveTieredEvents().empty() ? "TieredEventsNotAvailable" : "TieredEventsAvailable");
}

void HostSdk::ShowTieredEventProgress(const bridge::JArgs& args, Outbox& out) {
  json progress = TieredProgress(args[0].AsInt());
  if (progress.is_null()) {
    throw RequestFailed{"TieredEventsError", ErrorRecord(error::TieredEventShowProgressError, currentMethod_, "unknown event").dump()};
  }
  out.Send("TieredEventProgressOpen");
  out.Send("TieredEventUpdated", progress.dump());
  out.Send("TieredEventProgressClosed");
}

void HostSdk::ClaimTierReward(const bridge::JArgs& args, Outbox& out) {
  int64_t eventId = args[0].AsInt(), tierId = args[1].AsInt();
  auto fail = [&](const std::string& why) {
    throw RequestFailed{"TieredEventsError", ErrorRecord(error::TieredEventClaimTierError, currentMethod_, why).dump()};
  };
  json progress = TieredProgress(eventId);
  if (progress.is_null()) fail("unknown event");
  const json& claimable = progress["claimableTiers"];
  if (std::find(claimable.begin(), claimable.end(), json(tierId)) == claimable.end()) fail("the tier is not claimable");
  const json* tier = nullptr;
  for (const json& t : (*content_.TieredEvent(eventId))["tiers"]) {
    if (t["id"] == tierId) tier = &t;
  }
  ChangeContext context{std::string("Tiered Reward"), std::string("Tiered Event"), "tier " + std::to_string(tierId),
                        std::nullopt};
  PlayerChanges changes;
  for (const json& reward : (*tier)["rewards"]) {
    GrantEntity(reward["type"].get<std::string>(), reward["id"].get<int64_t>(), reward["amount"].get<int64_t>(), context,
                changes, 0, 0, tierId);
  }
  std::string key = "tiered." + std::to_string(eventId);
  json state = TieredState(eventId);
  state["claimed"].push_back(tierId);
  store_.SetPlayerValue(Player(), key, state.dump());
  SendPlayerData(out, "Tiered Reward", changes, {});
  out.Send("TieredEventUpdated", TieredProgress(eventId).dump());
}

// ---- reward tokens and deep links ------------------------------------------------

void HostSdk::ClaimToken(const bridge::JArgs& args, Outbox& out) {
  std::string token = Str(args, 0), rewardType = Str(args, 1);
  auto fail = [&](const std::string& why) {
    json payload = {{"token", token.size() <= kMaxToken ? token : std::string()},
                    {"reward", json::array()},
                    {"rewardType", rewardType.size() <= kMaxToken ? rewardType : std::string()},
                    {"error", ErrorRecord(error::RewardServerError, currentMethod_, why)}};
    throw RequestFailed{"RewardTokenClaimFailed", payload.dump()};
  };
  const json* entry = token.size() <= kMaxToken ? content_.RewardToken(token) : nullptr;
  if (!entry) fail("unknown token");
  if ((*entry)["expires"].get<double>() <= static_cast<double>(store_.Now())) fail("the token has expired");
  if (store_.TokenClaimed(token)) fail("the token was already claimed");
  // A token rewards one way of reaching the game (a deep link, a push
  // notification): claimed for another, it stays unclaimed.
  if ((*entry)["rewardType"].get<std::string>() != rewardType) fail("the token is not for rewards of this type");
  store_.ClaimToken(token, Player());
  ChangeContext context{std::string("Reward Token"), std::string("Deep Link"), (*entry)["rewardType"].get<std::string>(),
                        std::nullopt};
  PlayerChanges changes;
  for (const json& reward : (*entry)["reward"]) {
    GrantEntity(reward["type"].get<std::string>(), reward["id"].get<int64_t>(), reward["amount"].get<int64_t>(), context,
                changes);
  }
  out.Send("RewardTokenClaimed",
           json{{"token", token}, {"reward", (*entry)["reward"]}, {"rewardType", (*entry)["rewardType"]}}.dump());
  SendPlayerData(out, "Reward Token", changes, {});
}

void HostSdk::AnnounceToken(const std::string& url, Outbox& out) {
  std::string token;
  std::size_t at = url.find("token=");
  if (at != std::string::npos) {
    // Skips the six characters of "token=" and cuts at the next '&': "x?token=abc&y=1" gives
    // "abc". Without an '&', find returns npos and the rest of the text is kept.
    token = url.substr(at + 6);
    token = token.substr(0, token.find('&'));
  }
  json payload = json::object();
  if (!token.empty()) payload["token"] = token;
  out.Send("DeepLinkReceived", json{{"url", url}, {"payload", payload}}.dump());
  // This only tells the game which reward the link carries. Nothing is granted or marked here, and
  // expiry and earlier claims are checked when ClaimToken is called.
  const json* entry = token.size() <= kMaxToken ? content_.RewardToken(token) : nullptr;
  if (entry) {
    out.Send("RewardTokenReceived",
             json{{"token", token}, {"reward", (*entry)["reward"]}, {"rewardType", (*entry)["rewardType"]}}.dump());
  }
}

}  // namespace host
