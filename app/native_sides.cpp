#include "app/native_sides.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/host_sign_in_services.h"
#include "bridge/class_builder.h"
#include "bridge/jobject.h"
#include "bridge/jvalue.h"
#include "bridge/runtime.h"
#include "engine/app.h"
#include "engine/messages.h"
#include "host/native_sdk/native_sdk_host.h"
#include "host/native_sdk/screens/screen_installer.h"
#include "host/sign_in/sign_in_tokens.h"
#include "sdk/core/orvex.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kSilentClass = "com.skyhop.desktop.SilentActivity";
constexpr const char* kStandInClass = "com.skyhop.desktop.StandInActivity";

/// True when a call the runtime makes with `answer` actually runs: a caller
/// asking for a result of a method that returns nothing is refused (and the
/// SDK calls again without asking). Effects belong to the call that runs.
bool Runs(const bridge::CallSite& call, const bridge::Answer& answer) {
  // A method answered with text passes for a caller that asks for a string, for anything or for
  // nothing; a request for another type does not.
  return call.requested == bridge::Returns::Nothing || call.requested == answer.returns ||
         (call.requested == bridge::Returns::Any && answer.returns != bridge::Returns::Nothing);
}

// Sets the declared return type together with the value, because Runs compares that type with what
// the caller asked for.
bridge::Answer Text(std::string text) {
  bridge::Answer answer;
  answer.returns = bridge::Returns::String;
  answer.value = bridge::JValue(std::move(text));
  return answer;
}

// Holds two runtime registrations for as long as it lives: the side's own activity class and the
// SDK's player activity class. Destroying it removes both, so it has to outlive the calls that
// should reach the fallback.
class Registration : public InstalledNativeSide {
 public:
  explicit Registration(std::string className) : className_(std::move(className)) {}
  ~Registration() override {
    bridge::Runtime& runtime = bridge::Runtime::Instance();
    // The class whose static field holds the activity object goes first, then the activity's own
    // class.
    runtime.UnregisterClass(orvex::OrvexAndroidImplementation::PlayerActivityClassName);
    runtime.UnregisterClass(className_);
  }

  void Install(bridge::FallbackFn fallback) {
    bridge::Runtime& runtime = bridge::Runtime::Instance();
    // No method is registered by name, so the fallback is where this class's calls are answered.
    runtime.RegisterClass(className_).Fallback(std::move(fallback));
    bridge::JObject activity = bridge::JObject::Create(className_);
    runtime.RegisterClass(orvex::OrvexAndroidImplementation::PlayerActivityClassName)
        .StaticField("currentActivity", bridge::JValue(activity));
  }

 private:
  std::string className_;
};

// A missing argument or one of another type reads as empty text, so handlers need no checks of
// their own.
std::string ArgText(const bridge::CallSite& call, size_t index) {
  if (index >= call.args.size()) return {};
  const bridge::JValue& value = call.args[index];
  return value.Type() == bridge::JType::String ? value.AsString() : std::string();
}

// Gives 0 for a missing or non-integer argument; an amount read that way leaves the balance
// unchanged, though an update message still goes out.
int32_t ArgInt(const bridge::CallSite& call, size_t index) {
  if (index >= call.args.size()) return 0;
  const bridge::JValue& value = call.args[index];
  return value.Type() == bridge::JType::Int ? value.AsInt() : 0;
}

/// The stand-in's state: the player's balances, in memory.
class StandIn {
 public:
  std::optional<bridge::Answer> Answer(const bridge::CallSite& call) {
    if (call.kind == bridge::CallKind::Constructor) return bridge::Answer{};
    // The return value is worked out first because Runs needs its type, and Returned is const, so
    // a refused call changes nothing. If effects ran regardless, adding 10 Stars through a refused
    // call and its repeat would pay 20.
    bridge::Answer answer = Returned(call);
    if (Runs(call, answer)) Effects(call);
    return answer;
  }

 private:
  static void Send(const std::string& method, const std::string& text) {
    engine::Messages::Send(orvex::Orvex::ReceiverObjectName, method, text);
  }

  /// What a method returns.
  bridge::Answer Returned(const bridge::CallSite& call) const {
    const std::string& m = call.method;
    if (m == "getConfigAll") {
      // The numbers are JSON strings here, "2.0" and not 2.0, so a reader has to parse them from
      // text.
      return Text(R"({"obsitcleSpawnFrequency":"2.0","playerJumpForce":"30","gameName":"Skyhop Plane"})");
    }
    if (m == "getFeatureVersionId") return Text("1");
    if (m == "getUserId" || m == "getOrvexUserId") return Text("local-player");
    if (m == "getPrivValue") return Text("3");
    if (m == "isLoggedIn") return Text("False");
    if (m == "getLocalization") {
      static const std::map<std::string, std::string> kEnglish = {
          {"shopButtonLabel", "SHOP"},
          {"toggleAudioOffButtonLabel", "MUSIC OFF"},
          {"toggleAudioOnButtonLabel", "MUSIC ON"},
      };
      // The first argument is the key and the second the caller's fallback: "shopButtonLabel"
      // gives "SHOP", while an unlisted key gives back the second argument, or empty text if there
      // is none.
      auto found = kEnglish.find(ArgText(call, 0));
      return Text(found != kEnglish.end() ? found->second : ArgText(call, 1));
    }
    // Methods without a value of their own end here, including those whose real reply is a message
    // sent by Effects.
    return bridge::Answer{};
  }

  /// What a method makes the native side answer later (messages).
  void Effects(const bridge::CallSite& call) {
    const std::string& m = call.method;
    if (m == "checkPrivacyPolicy") {
      // The real native side asks the player; the stand-in accepts.
      Send("PrivacyPolicyStatus", "true");
    } else if (m == "checkAgeGate") {
      Send("AgeGateStatus", R"({"passed":true,"age":"16+","checkPrivacyPolicy":true})");
    } else if (m == "init") {
      Send("InitializationCompleted", "");
      // The catalogue that describes the ids goes out before the user data that holds balances for
      // them.
      Send("OrvexGameDataAvailable", Catalogue());
      // Wallet, inventory, containers and missions are strings that themselves contain JSON, so
      // the receiver parses twice: first the message, then each of these fields.
      Json data{{"wallet", WalletText()}, {"inventory", InventoryText()}, {"containers", "[]"}, {"missions", "[]"}};
      Send("UserDataAvailable", data.dump());
    } else if (m == "requestServerTime") {
      const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
      // Whole seconds since the Unix epoch, sent as decimal text.
      Send("ServerTimeRequestSuccess", std::to_string(now));
    } else if (m == "requestTieredEvents") {
      Send("TieredEventsNotAvailable", "");
    } else if (m == "requestDailyBonus") {
      Send("DailyBonusNotAvailable", "");
    } else if (m == "requestLocalization") {
      Send("LocalizationAvailable", Json{{"locale", "en_US"}, {"isDefaultLocale", true}}.dump());
    } else if (m == "addCurrencyToWallet" || m == "subtractCurrencyFromWallet") {
      const int32_t id = ArgInt(call, 0);
      // Subtraction is addition of the negated amount: from a balance of 10, subtracting 4 makes
      // amount -4, leaves 6 and reports a delta of -4.
      const int32_t amount = m == "addCurrencyToWallet" ? ArgInt(call, 1) : -ArgInt(call, 1);
      // A currency not held before starts at 0 through operator[]. The balance must change before
      // Currency and WalletText read it, or the message would carry the old value.
      currencies_[id] += amount;
      Updated(ArgText(call, 2), Json{{"currencies", Json::array({Currency(id, amount)})}});
    } else if (m == "addItemToInventory" || m == "subtractItemFromInventory") {
      const int32_t id = ArgInt(call, 0);
      const int32_t amount = m == "addItemToInventory" ? ArgInt(call, 1) : -ArgInt(call, 1);
      items_[id] += amount;
      Updated(ArgText(call, 2), Json{{"items", Json::array({Item(id, amount)})}});
    }
  }

  // Builds the update from the reason, the changed entries and the full state after the change.
  // Adding 10 Stars to an empty wallet puts an entry with currentBalance 10 and delta 10 under
  // "currencies", as a real JSON array, while "wallet" and "inventory" are JSON text as in the
  // start-up message.
  void Updated(const std::string& reason, Json changes) {
    Json payload{{"reason", reason}};
    for (auto& [key, value] : changes.items()) payload[key] = value;
    payload["wallet"] = WalletText();
    payload["inventory"] = InventoryText();
    Send("PlayerDataUpdated", payload.dump());
  }

  // An id without a case still gets a usable name: 7 becomes "Item 7".
  static std::string Name(int32_t id) {
    switch (id) {
      case 25: return "Stars";
      case 28: return "Diamonds";
      case 100077: return "Tappers";
      case 100088: return "Skyhop Chest";
      default: return "Item " + std::to_string(id);
    }
  }

  Json Currency(int32_t id, int32_t delta) const {
    // Uses find because operator[] would insert an entry, which a const method cannot do; an id
    // not held is reported with balance 0.
    auto found = currencies_.find(id);
    return Json{{"id", id}, {"name", Name(id)}, {"currentBalance", found != currencies_.end() ? found->second : 0},
                {"delta", delta}};
  }
  Json Item(int32_t id, int32_t delta) const {
    auto found = items_.find(id);
    return Json{{"id", id}, {"name", Name(id)}, {"amount", found != items_.end() ? found->second : 0}, {"delta", delta}};
  }

  std::string WalletText() const {
    Json list = Json::array();
    // Delta is 0 because this list states balances and not a change; the map yields them in
    // ascending id order.
    for (const auto& [id, balance] : currencies_) list.push_back(Currency(id, 0));
    return Json{{"currencies", list}}.dump();
  }
  std::string InventoryText() const {
    Json list = Json::array();
    for (const auto& [id, amount] : items_) list.push_back(Item(id, 0));
    return Json{{"items", list}, {"uniqueItems", Json::array()}}.dump();
  }

  // Fixed text that does not depend on the balances. The names for 25, 28, 100077 and 100088 are
  // repeated in Name, so a rename has to be made in both places.
  static std::string Catalogue() {
    Json currencies = Json::array({Json{{"id", 25}, {"name", "Stars"}}, Json{{"id", 28}, {"name", "Diamonds"}, {"limit", 5000}}});
    Json items = Json::array({
        Json{{"id", 100077}, {"name", "Tappers"}},
        Json{{"id", 100088}, {"name", "Skyhop Chest"}},
        Json{{"id", 49}, {"name", "BlueSkin"}, {"isUnique", true}, {"properties", {{"speed", "1.2"}}}},
        Json{{"id", 52}, {"name", "GreenSkin"}, {"isUnique", true}, {"properties", {{"speed", "1.4"}}}},
        Json{{"id", 100291}, {"name", "GoldSkin"}, {"isUnique", true}, {"properties", {{"speed", "1.6"}}}},
    });
    return Json{{"currencies", currencies}, {"items", items}, {"bundles", Json::array()}}.dump();
  }

  // The player starts with an empty wallet and inventory.
  std::map<int32_t, int32_t> currencies_;
  std::map<int32_t, int32_t> items_;
};

}  // namespace

// Matches exact lower-case names, so "Host" is refused. On failure `side` keeps its value, which
// lets a caller put its default there beforehand.
bool ParseNativeSide(const std::string& text, NativeSide& side) {
  if (text == "host") {
    side = NativeSide::Host;
    return true;
  }
  if (text == "script") {
    side = NativeSide::Script;
    return true;
  }
  if (text == "standin") {
    side = NativeSide::StandIn;
    return true;
  }
  return false;
}

std::unique_ptr<InstalledNativeSide> InstallSilentNativeSide() {
  auto side = std::make_unique<Registration>(kSilentClass);
  // Constructors and methods alike get an empty answer, and no message is sent back.
  side->Install([](const bridge::CallSite&) -> std::optional<bridge::Answer> { return bridge::Answer{}; });
  return side;
}

std::unique_ptr<InstalledNativeSide> InstallStandInNativeSide() {
  auto side = std::make_unique<Registration>(kStandInClass);
  // The callback shares ownership of the state, so the balances outlive this function and copies
  // of the callback work on the same ones. A new installation starts from zero.
  auto state = std::make_shared<StandIn>();
  side->Install([state](const bridge::CallSite& call) { return state->Answer(call); });
  return side;
}

namespace {

/// The local native side with the sign-in services whose tokens it redeems;
/// the services go first.
class HostSide : public InstalledNativeSide {
 public:
  HostSide(std::unique_ptr<host::NativeSdkHost> host, std::unique_ptr<HostSignInServices> signIn)
      : host_(std::move(host)), signIn_(std::move(signIn)) {}
  void Settle() override { host_->WaitIdle(); }

 private:
  // Members are destroyed in reverse order of declaration, so the services go before the host.
  // Swapping these two lines would reverse that.
  std::unique_ptr<host::NativeSdkHost> host_;
  std::unique_ptr<HostSignInServices> signIn_;
};

}  // namespace

std::unique_ptr<InstalledNativeSide> InstallHostNativeSide(engine::App& app, const NativeSideOptions& options) {
  host::HostOptions hostOptions;
  hostOptions.dataDir = app.DataDir();
  hostOptions.screens = host::screens::InstallScreens;
  hostOptions.seed = options.seed;
  hostOptions.syncEachFrame = options.synchronous;
  // Assigned only when given, so that HostOptions keeps its own default name otherwise.
  if (options.device) hostOptions.device = *options.device;
  // The tokens come first to break a circle: the host needs its verifier at installation, while
  // the services that issue tokens need the host's "accounts" content and so can be built only
  // afterwards.
  std::shared_ptr<host::sign_in::SignInTokens> tokens = HostSignInServices::NewTokens();
  // Captures the shared pointer by value, so the store stays alive as long as the host keeps this
  // verifier.
  hostOptions.verifySocialToken = [tokens](const std::string& provider, const std::string& socialId,
                                           const std::string& token) {
    return tokens->Redeem(provider, socialId, token);
  };
  std::unique_ptr<host::NativeSdkHost> nativeHost = host::InstallNativeSdkHost(app, std::move(hostOptions));
  auto signIn = std::make_unique<HostSignInServices>(app, app.DataDir(), tokens,
                                                     nativeHost->Context().Content("accounts"));
  return std::make_unique<HostSide>(std::move(nativeHost), std::move(signIn));
}

std::unique_ptr<InstalledNativeSide> InstallNativeSide(NativeSide side, engine::App& app,
                                                       const NativeSideOptions& options) {
  switch (side) {
    case NativeSide::Host: return InstallHostNativeSide(app, options);
    case NativeSide::StandIn: return InstallStandInNativeSide();
    // Script shares the silent side after the switch; `app` and `options` matter to the host side
    // alone.
    case NativeSide::Script: break;
  }
  return InstallSilentNativeSide();
}

}  // namespace app
