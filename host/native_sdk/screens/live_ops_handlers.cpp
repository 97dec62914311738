// Handlers of the live-operation pages: daily bonus, splash screens and the
// prize wheel, tiered events, the app-rate popup, the help centre and the
// promotion screen.

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/app.h"
#include "engine/log.h"
#include "host/native_sdk/content.h"
#include "host/native_sdk/host_context.h"
#include "host/native_sdk/screens/app_rate_popup.h"
#include "host/native_sdk/screens/daily_bonus_page.h"
#include "host/native_sdk/screens/handler_support.h"
#include "host/native_sdk/screens/help_center_page.h"
#include "host/native_sdk/screens/prize_wheel.h"
#include "host/native_sdk/screens/promotion_screen.h"
#include "host/native_sdk/screens/screen_installer.h"
#include "host/native_sdk/screens/screen_layer.h"
#include "host/native_sdk/screens/splash_screen.h"
#include "host/native_sdk/screens/tiered_event_page.h"

namespace host::screens {
namespace {

using Json = nlohmann::json;

// The first object of `list` (an array member of `document`) whose `key` is `value`.
template <class Value>
const Json* FindBy(const Json& document, const char* list, const char* key, const Value& value) {
  // Returns a pointer into `document`, so the result holds while that document lives unchanged. A
  // wrong shape, a missing list and no match all give null, which callers must test.
  if (!document.is_object()) return nullptr;
  auto entries = document.find(list);
  if (entries == document.end() || !entries->is_array()) return nullptr;
  for (const Json& entry : *entries) {
    if (!entry.is_object()) continue;
    auto found = entry.find(key);
    // Compares JSON values, so the type counts: the number 7 matches an id of 7 but not the text
    // "7".
    if (found != entry.end() && *found == value) return &entry;
  }
  return nullptr;
}

// Reads content leniently: a missing key or a value that is not text gives "" instead of throwing.
std::string TextOf(const Json& object, const char* key) {
  if (!object.is_object()) return "";
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// Accepts integers alone: 250 gives 250, while 2.5, "250" and a missing key give 0. Callers
// therefore cannot tell a stored 0 from an absent value.
int64_t NumberOf(const Json& object, const char* key) {
  if (!object.is_object()) return 0;
  auto found = object.find(key);
  return found != object.end() && found->is_number_integer() ? found->get<int64_t>() : 0;
}

const Json& MemberOf(const Json& object, const char* key) {
  // A shared null that outlives the call, so a reference can be returned for a missing member.
  // Callers test is_array or is_object on the result, and null fails both.
  static const Json none;
  if (!object.is_object()) return none;
  auto found = object.find(key);
  return found == object.end() ? none : *found;
}

// ---- daily bonus -----------------------------------------------------------

void ShowDailyBonus(HostContext& context, const bridge::JArgs&) {
  ScreenLayer& layer = LayerOf(context);
  // A second call while the page is open is dropped without a reply.
  if (layer.Find(DailyBonusPage::kScreenName)) return;
  const Json& calendar = MemberOf(context.Content("daily_bonus"), "days");
  if (!calendar.is_array() || calendar.empty()) {
    // An absent or empty calendar ends in this error reply, and neither the open nor the closed
    // message follows.
    context.Reply("DailyBonusError", ScreenError(15, "DailyBonusLoadError", "Error loading the daily bonus page",
                                                 "showDailyBonus", "no daily bonus calendar"));
    return;
  }
  const DailyBonusState state = context.Store().DailyBonus();
  const Json& catalogue = context.Content("catalogue");
  DailyBonusPageOptions options;
  for (std::size_t i = 0; i < calendar.size(); ++i) {
    DailyBonusDayView day;
    day.day = int(NumberOf(calendar[i], "day"));
    // An entry without a usable day number takes its position instead: the entry at index 2
    // becomes day 3.
    if (day.day == 0) day.day = int(i) + 1;
    // Days are ranked against the stored current day. With todayDay 3, days 1 and 2 are collected,
    // day 3 is collectible or, once taken, collected, and day 4 onwards is inactive.
    if (day.day < state.todayDay) {
      day.status = "collected";
    } else if (day.day == state.todayDay) {
      day.status = state.collectableToday ? "collectible" : "collected";
    } else {
      day.status = "inactive";
    }
    day.rewards = RewardViews::List(catalogue, MemberOf(calendar[i], "collectibles"));
    options.days.push_back(std::move(day));
  }
  options.localize = LocalizeWith(context);
  // Closing after a collection is reported too, so the game's page state ends.
  options.onCollect = [&context] {
    // The bonus is collected before the page is reported closed, so a game that refreshes on the
    // closed message does so after the collect call was made.
    context.Call("collectDailyBonus", {});
    context.Reply("DailyBonusClosed", "");
  };
  options.onClose = [&context] { context.Reply("DailyBonusClosed", ""); };
  DailyBonusPage::Show(layer, std::move(options));
  context.Reply("DailyBonusOpen", "");
}

// ---- splash screens and the wheel -------------------------------------------

void ShowWheel(HostContext& context, const Json& splash) {
  const Json& catalogue = context.Content("catalogue");
  PrizeWheelOptions options;
  options.title = TextOf(splash, "title");
  options.message = TextOf(splash, "message");
  const Json& wheel = MemberOf(splash, "wheel");
  // A splash without a wheel array still opens the wheel screen, with no segments.
  if (wheel.is_array()) {
    for (const Json& segment : wheel) {
      // A segment without an integer weight gets weight 0.
      options.segments.push_back({RewardViews::From(catalogue, segment), NumberOf(segment, "weight")});
    }
  }
  options.localize = LocalizeWith(context);
  options.random = [&context](uint64_t bound) { return context.Random(bound); };
  // The prize is added to this value by key below, and indexing an array or a text by key throws,
  // so a payload that is not an object is replaced by an empty one.
  Json payload = MemberOf(splash, "payload").is_object() ? MemberOf(splash, "payload") : Json::object();
  // The payload is captured by value, which keeps the callback independent of the content document
  // the splash came from.
  options.onPrize = [&context, payload](std::size_t, const WheelSegment& segment) {
    const RewardView& prize = segment.reward;
    // Both methods take the same seven arguments, so the prize type just picks the name: CURRENCY
    // goes to the wallet and other types to the inventory. The amount is narrowed to 32 bits for
    // the call.
    context.Call(prize.type == "CURRENCY" ? "addCurrencyToWallet" : "addItemToInventory",
                 {bridge::JValue(prize.id), bridge::JValue(int32_t(prize.amount)), bridge::JValue("Bonus Features"),
                  bridge::JValue("Prize Wheel"), bridge::JValue("skyhopWheel"), bridge::JValue(), bridge::JValue()});
    // Works on a copy, since the captured payload is constant inside the lambda. A "reward"
    // already in the payload is replaced by the prize won.
    Json data = payload;
    data["reward"] = {{"id", prize.id}, {"type", prize.type}, {"amount", prize.amount}};
    context.Reply("SplashScreenData", data.dump());
  };
  options.onClose = [&context] { context.Reply("SplashScreenClosed", ""); };
  PrizeWheel::Show(LayerOf(context), std::move(options));
}

void ShowSplash(HostContext& context, const bridge::JArgs&) {
  ScreenLayer& layer = LayerOf(context);
  // One request can lead to either screen, so both names are checked before a new one opens.
  if (layer.Find(SplashScreen::kScreenName) || layer.Find(PrizeWheel::kScreenName)) return;
  const std::string type = context.SplashScreenType();
  // An empty type means no splash was requested. That case and a type absent from the content both
  // leave a null pointer and share the error reply below.
  const Json* splash = type.empty() ? nullptr : FindBy(context.Content("splash_screens"), "splashScreens", "type", type);
  if (!splash) {
    context.Reply("SplashScreenError", ScreenError(16, "SplashScreenLoadError", "Error loading the splash screen",
                                                   "showSplashScreen", "no splash screen was requested"));
    return;
  }
  const std::string action = TextOf(*splash, "action");
  // The action decides the screen: "wheel" opens the prize wheel, and other values are handed to
  // the plain splash screen.
  if (action == "wheel") {
    ShowWheel(context, *splash);
  } else {
    SplashScreenOptions options{type, TextOf(*splash, "title"), TextOf(*splash, "message"), action,
                                LocalizeWith(context), {}, {}};
    const Json& payload = MemberOf(*splash, "payload");
    // The payload is turned into text now, so the callback holds a string and not a reference into
    // the content. A missing or null payload becomes "", and the callback then skips the data
    // message.
    const std::string data = payload.is_null() ? "" : payload.dump();
    options.onOpenShop = [&context, data] {
      // The data goes out before the shop message, so the game has it when it is told to open the
      // shop.
      if (!data.empty()) context.Reply("SplashScreenData", data);
      context.Reply("SplashScreenOpenShop", "");
    };
    options.onClose = [&context] { context.Reply("SplashScreenClosed", ""); };
    SplashScreen::Show(layer, std::move(options));
  }
  // Reached after both kinds of screen, so the game gets the same open message for each.
  context.Reply("SplashScreenOpen", "");
}

// ---- tiered events ------------------------------------------------------------

void ShowTieredEventProgress(HostContext& context, const bridge::JArgs& args) {
  ScreenLayer& layer = LayerOf(context);
  if (layer.Find(TieredEventPage::kScreenName)) return;
  const int32_t eventId = int32_t(ArgNumber(args, 0));
  // The pointer is used only while this function builds its view; the callbacks below capture the
  // event id instead.
  const Json* event = FindBy(context.Content("tiered_events"), "tieredEvents", "id", eventId);
  if (!event) {
    context.Reply("TieredEventsError",
                  ScreenError(42, "TieredEventShowProgressError", "Error showing the tiered event progress",
                              "showTieredEventProgress", "no tiered event " + std::to_string(eventId)));
    return;
  }
  const Json& catalogue = context.Content("catalogue");
  const std::vector<int32_t> claimed = context.Store().ClaimedTiers(eventId);
  TieredEventPageOptions options;
  options.eventId = eventId;
  options.name = TextOf(*event, "name");
  // Scheduled is given the event and the current time, and the end date is read from its result.
  // An end of 1000 at time 400 leaves 600 seconds; an end already past gives a negative number.
  options.secondsLeft = NumberOf(Content::Scheduled(*event, context.Now()), "endDate") - context.Now();
  options.points = context.Store().TieredPoints(eventId);
  const Json& tiers = MemberOf(*event, "tiers");
  if (tiers.is_array()) {
    for (const Json& tier : tiers) {
      TierView view;
      view.id = int32_t(NumberOf(tier, "id"));
      view.name = TextOf(tier, "name");
      view.start = NumberOf(tier, "entityTierStart");
      view.end = NumberOf(tier, "entityTierEnd");
      view.rewards = RewardViews::List(catalogue, MemberOf(tier, "rewards"));
      const bool wasClaimed = std::find(claimed.begin(), claimed.end(), view.id) != claimed.end();
      // The state follows from the points, the tier's range and whether its id is among the
      // claimed ones. It is worked out as the page is built, so it shows the store as it was at
      // opening.
      view.state = TieredEventPage::TierState(options.points, view.start, view.end, wasClaimed);
      options.tiers.push_back(std::move(view));
    }
  }
  options.localize = LocalizeWith(context);
  options.onClaim = [&context, eventId](int32_t tierId) {
    context.Call("claimTierReward", {bridge::JValue(eventId), bridge::JValue(tierId)});
  };
  options.onClose = [&context] { context.Reply("TieredEventProgressClosed", ""); };
  TieredEventPage::Show(layer, std::move(options));
  context.Reply("TieredEventProgressOpen", "");
}

// ---- app rate, help centre, promotions -------------------------------------------

void ShowAppRatePopup(HostContext& context, const bridge::JArgs& args) {
  constexpr const char* kKey = "appRatePopup";
  AppRateCounter counter = AppRateCounter::Parse(context.Store().ScreenValue(kKey).value_or(""));
  // Count must stay left of the &&: it changes the counter, and this way a call is counted even
  // while the popup is already open.
  const bool show = counter.Count(int32_t(ArgNumber(args, 4))) && !LayerOf(context).Find(AppRatePopup::kScreenName);
  // Saved before the early return, otherwise calls that show nothing would not add up towards the
  // next popup.
  context.Store().SetScreenValue(kKey, counter.Text());
  if (!show) return;
  const std::string feedbackUrl = ArgText(args, 3);
  const int32_t laterCount = int32_t(ArgNumber(args, 5));
  AppRateOptions options{ArgText(args, 2), ArgText(args, 1), ArgText(args, 0), LocalizeWith(context), {}};
  options.onAnswer = [&context, feedbackUrl, laterCount](AppRateAnswer answer, int) {
    // Reads the counter again instead of capturing the earlier one, because further calls may have
    // been counted while the popup was open.
    AppRateCounter now = AppRateCounter::Parse(context.Store().ScreenValue(kKey).value_or(""));
    // Later puts the popup off by the given count; each other answer finishes the counter.
    if (answer == AppRateAnswer::Later) {
      now.Later(laterCount);
    } else {
      now.Finish();
    }
    context.Store().SetScreenValue(kKey, now.Text());
    // Rated and Feedback each open their own page; the remaining answers open nothing.
    if (answer == AppRateAnswer::Rated) OpenUrl(context, context.App().GetSettings().GetString("ratingPageUrl"));
    if (answer == AppRateAnswer::Feedback) OpenUrl(context, feedbackUrl);
  };
  AppRatePopup::Show(LayerOf(context), std::move(options));
}

void ShowHelpCenter(HostContext& context, const bridge::JArgs& args) {
  ScreenLayer& layer = LayerOf(context);
  if (layer.Find(HelpCenterPage::kScreenName)) return;
  HelpCenterOptions options;
  options.url = ArgText(args, 0);
  // Parsing with exceptions off gives a discarded value for malformed text, which fails is_array.
  // So ["shop","ads"] yields two tags, bare shop yields none and logs a warning, and an empty or
  // "null" argument yields none quietly.
  const Json tags = Json::parse(ArgText(args, 1), nullptr, false);
  if (tags.is_array()) {
    for (const Json& tag : tags) {
      // Entries that are not text are skipped, while the rest of the list still counts.
      if (tag.is_string()) options.tags.push_back(tag.get<std::string>());
    }
  } else if (!ArgText(args, 1).empty() && ArgText(args, 1) != "null") {
    engine::Log::Warning("help centre: the tags are not a JSON array of texts; showing every article");
  }
  options.articles = HelpCenterPage::BuiltInArticles();
  options.localize = LocalizeWith(context);
  options.openUrl = [&context](const std::string& url) { OpenUrl(context, url); };
  options.contactUrl = context.App().GetSettings().GetString("supportRequestUrl");
  HelpCenterPage::Show(layer, std::move(options));
}

// The key names are parameters because the two price lists differ: bundles use "currencyId" and
// "value", promotion overrides "id" and "amount". A bundle price {"currencyId": 2, "value": 50}
// becomes a CURRENCY view with id 2 and amount 50.
std::vector<RewardView> Prices(const Json& catalogue, const Json& list, const char* idKey, const char* amountKey) {
  std::vector<RewardView> prices;
  if (!list.is_array()) return prices;
  for (const Json& price : list) {
    RewardView view;
    view.id = int32_t(NumberOf(price, idKey));
    view.type = "CURRENCY";
    view.amount = NumberOf(price, amountKey);
    view.name = RewardViews::Name(catalogue, view.id);
    view.icon = RewardViews::Icon(view.id, view.type);
    prices.push_back(view);
  }
  return prices;
}

void ShowPromotionScreen(HostContext& context, const bridge::JArgs& args) {
  ScreenLayer& layer = LayerOf(context);
  if (layer.Find(PromotionScreen::kScreenName)) return;
  const int32_t promotionId = int32_t(ArgNumber(args, 0));
  const Json* promotion = FindBy(context.Content("promotions"), "promotions", "id", promotionId);
  // An unknown promotion is logged and nothing is replied, unlike the daily bonus, splash and
  // tiered event pages.
  if (!promotion) {
    engine::Log::Warning("promotion screen: there is no promotion " + std::to_string(promotionId));
    return;
  }
  const Json& catalogue = context.Content("catalogue");
  PromotionView view;
  view.promotionId = promotionId;
  view.label = TextOf(*promotion, "label");
  const Json& affected = MemberOf(*promotion, "affectedEntities");
  if (affected.is_array()) {
    for (const Json& entity : affected) {
      // The first affected entity of type BUNDLE becomes the offer; later ones are ignored.
      if (TextOf(entity, "type") == "BUNDLE") {
        view.bundleId = int32_t(NumberOf(entity, "id"));
        break;
      }
    }
  }
  // When the catalogue has no such bundle, the name, contents and regular price keep their
  // defaults.
  if (const Json* bundle = FindBy(catalogue, "bundles", "id", view.bundleId)) {
    view.bundleName = RewardViews::Name(catalogue, view.bundleId);
    view.contents = RewardViews::List(catalogue, MemberOf(*bundle, "items"));
    view.regularPrice = Prices(catalogue, MemberOf(*bundle, "prices"), "currencyId", "value");
  }
  view.price = Prices(catalogue, MemberOf(*promotion, "priceOverride"), "id", "amount");
  // Without an override the promotion sells at the regular price, so this has to come after
  // regularPrice is filled: no override and a regular 500 gives a price of 500.
  if (view.price.empty()) view.price = view.regularPrice;
  view.extras = RewardViews::List(catalogue, MemberOf(*promotion, "extraEntities"));
  view.secondsLeft = NumberOf(*promotion, "endDate") - context.Now();
  view.maxPurchase = int32_t(NumberOf(*promotion, "maxPurchase"));
  view.amountPurchased = int32_t(NumberOf(*promotion, "amountPurchased"));
  PromotionScreenOptions options{view, LocalizeWith(context), {}, {}};
  if (view.bundleId != 0) {
    // Copies the id alone, because the view is a local that is gone when the player buys.
    options.onBuy = [&context, bundleId = view.bundleId] {
      context.Call("buyBundle", {bridge::JValue(bundleId), bridge::JValue("Item Bought"),
                                 bridge::JValue("Promotion Screen"), bridge::JValue(), bridge::JValue(),
                                 bridge::JValue(), bridge::JValue()});
    };
  } else {
    // The options hold their own copy of the view by now, so the change is made there; setting
    // view.secondsLeft would not reach the screen.
    options.promotion.secondsLeft = 0;  // nothing to buy
  }
  PromotionScreen::Show(layer, std::move(options));
}

}  // namespace

// Registers the pages under the names the game calls. As with the dialogs, the handlers return
// nothing themselves; opening, closing and errors are told by replies, where a page has them.
void InstallLiveOpsHandlers(NativeMethods& methods) {
  methods.Register("showDailyBonus", RunsOn::MainThread, Run<ShowDailyBonus>);
  methods.Register("showSplashScreen", RunsOn::MainThread, Run<ShowSplash>);
  methods.Register("showTieredEventProgress", RunsOn::MainThread, Run<ShowTieredEventProgress>);
  methods.Register("showAppRatePopup", RunsOn::MainThread, Run<ShowAppRatePopup>);
  methods.Register("showZendeskWebViewHelpCenter", RunsOn::MainThread, Run<ShowHelpCenter>);
  methods.Register("showPromotionScreen", RunsOn::MainThread, Run<ShowPromotionScreen>);
}

}  // namespace host::screens
