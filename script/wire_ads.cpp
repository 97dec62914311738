// The ads layer's operations and events in the wire console (see
// docs/wire-ads.md). One AdsConsole lives with each console: it keeps the
// newest object of each format (later operations act on it; a new one frees
// the one it replaces), prints every event of them and of the start-up
// completion with the thread that raised it, and hands each to the executor,
// which prints it again when it runs on the main thread.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ads/internal/velmora_ads_event_executor.h"
#include "ads/internal/velmora_ads_testing.h"
#include "ads/public/banner_ad.h"
#include "ads/public/interstitial_ad.h"
#include "ads/public/rewarded_ad.h"
#include "ads/public/velmora_ads.h"
#include "script/wire_ads.h"
#include "engine/headless_app.h"
#include "script/wire_console.h"

namespace wire {

namespace {

using namespace velmora::ads;

// A function-local static is built on first use, so the factory can be set or read at any point of
// start-up, whatever order the files' globals are initialised in. Until one is set it is empty,
// which selects the recorder.
AdsJavaSideFactory& JavaSideFactory() {
  static AdsJavaSideFactory factory;
  return factory;
}

// All three keys are present in every error; a part the error does not carry is written as null
// rather than left out.
Json ErrorJson(const VelmoraAdsError& error) {
  auto text = [](const std::optional<std::string>& value) { return value ? Json(*value) : Json(nullptr); };
  return Json{{"ErrorCode", text(error.ErrorCode())}, {"Message", text(error.Message())},
              {"ErrorContext", text(error.ErrorContext())}};
}

Json MapJson(const AdapterStatusMap& map) {
  Json out = Json::object();
  for (const auto& [key, status] : map) {
    // An adapter without a status keeps its key with a null value, so the printed map has the same
    // keys as the one received.
    if (!status) {
      out[key] = nullptr;
      continue;
    }
    auto text = [](const std::optional<std::string>& value) { return value ? Json(*value) : Json(nullptr); };
    out[key] = Json{{"InitializationState", std::string(ToString(status->InitializationState))},
                    {"Description", text(status->Description)},
                    {"Name", text(status->Name)}};
  }
  return out;
}

class AdsConsole : public ConsoleFeature {
 public:
  // Exactly one side is set up: the installed Java side or the recorder. The choice is made once
  // here, so a factory set later affects only consoles built afterwards.
  explicit AdsConsole(WireConsole& console) : console_(console) {
    if (JavaSideFactory()) {
      javaSide_ = JavaSideFactory()(console.App());
    } else {
      recorder_ = std::make_unique<AdsRecorder>(console);
      if (console.Options().adsOwnLaterActivityReads) recorder_->PrintActivityReadsAfterFirst();
    }
    current = this;
  }

  ~AdsConsole() override {
    // Cleared first, so an operation arriving during the teardown gets the ArgError from Ads()
    // instead of a half-destroyed console.
    current = nullptr;
    // The Java side's threads first: nothing may call back into what follows.
    javaSide_.reset();
    banner_.reset();
    interstitial_.reset();
    rewarded_.reset();
    testing::ResetAdsForTests();
    // The recorder goes last because its destructor unregisters the recorded Java classes; calls
    // made while the adverts and the ads layer shut down still find them.
    recorder_.reset();
  }

  static AdsConsole* current;

  AdsRecorder* Recorder() { return recorder_.get(); }
  WireConsole& Console() { return console_; }

  /// Prints the event with the raising thread, then queues its echo.
  void Raised(const std::string& name, Json args) {
    // Printed at once on the raising thread, then again from the queue. ThreadName is asked anew
    // for the echo, so an event raised by a Java thread prints "worker" first and "main" when the
    // executor runs it. The arguments are copied into this line because the echo still needs them.
    console_.Emit(Json{{"event", name}, {"args", args}, {"thread", ThreadName()}});
    VelmoraAdsEventExecutor::EnqueueEvent([this, name, args = std::move(args)] {
      console_.Emit(Json{{"event", name}, {"args", args}, {"thread", ThreadName()}});
    });
  }

  void Initialize(const std::optional<Settings>& settings) {
    // The scope makes activity reads inside this call visible; it closes on return, so reads made
    // later by another thread are not covered. With an installed Java side the recorder is null
    // and the scope does nothing.
    AdsRecorder::Scope scope(recorder_.get());
    VelmoraAds::Initialize(
        [this](const InitializationStatus& status) {
          Raised("VelmoraAds.InitializationComplete", Json::array({MapJson(status.getAdapterStatusMap())}));
        },
        settings);
  }

  void CreateBanner(const std::string& id, AdSize size, AdPosition position) {
    AdsRecorder::Scope scope(recorder_.get());
    // The new banner is built and wired before it replaces the old one, so if its construction
    // throws, the old banner stays the current one.
    auto banner = std::make_unique<BannerAd>(id, size, position);
    Wire(*banner, "BannerAd");
    banner_ = std::move(banner);  // the one it replaces is freed
  }
  void CreateInterstitial(const std::string& vast, const std::optional<std::string>& staticId) {
    AdsRecorder::Scope scope(recorder_.get());
    // The two-argument constructor is used whenever a static id was passed, even an empty one;
    // only an absent id selects the other.
    auto ad = staticId ? std::make_unique<InterstitialAd>(vast, *staticId) : std::make_unique<InterstitialAd>(vast);
    WireFullScreen(*ad, "InterstitialAd");
    interstitial_ = std::move(ad);
  }
  void CreateRewarded(const std::string& id) {
    AdsRecorder::Scope scope(recorder_.get());
    auto ad = std::make_unique<RewardedAd>(id);
    WireFullScreen(*ad, "RewardedAd");
    // Only rewarded adverts have this event, so it is wired here and not in WireFullScreen. A
    // missing item prints [null]; an item of 5 prints [{"Amount":5}].
    ad->OnUserRewardEarned.Add("wire", [this](EventSender, const std::optional<RewardedItem>& item) {
      Raised("RewardedAd.OnUserRewardEarned",
             Json::array({item ? Json{{"Amount", item->Amount()}} : Json(nullptr)}));
    });
    rewarded_ = std::move(ad);
  }

  BannerAd& Banner() { return Newest(banner_, "BannerAd"); }
  InterstitialAd& Interstitial() { return Newest(interstitial_, "InterstitialAd"); }
  RewardedAd& Rewarded() { return Newest(rewarded_, "RewardedAd"); }

 private:
  std::string ThreadName() const { return std::this_thread::get_id() == main_ ? "main" : "worker"; }

  // Turns an operation on a format that has no advert yet into an ArgError instead of a null
  // dereference; format only supplies the name in the message.
  template <class T>
  static T& Newest(const std::unique_ptr<T>& newest, const char* format) {
    if (!newest) throw ArgError(std::string("no ") + format + " yet: create one first");
    return *newest;
  }

  // For events that carry nothing: args is printed as []. The handler captures this, so the advert
  // must not outlive the console, which the destructor ensures by resetting the adverts itself.
  void Empty(AdEvent<EventArgs>& event, std::string name) {
    event.Add("wire", [this, name = std::move(name)](EventSender, const EventArgs&) { Raised(name, Json::array()); });
  }
  void Failure(AdEvent<VelmoraAdsError>& event, std::string name) {
    event.Add("wire", [this, name = std::move(name)](EventSender, const VelmoraAdsError& error) {
      Raised(name, Json::array({ErrorJson(error)}));
    });
  }
  // Banners have their own wiring because their events differ: they have OnAdHide, and
  // OnAdLeftApplication where the full-screen formats have OnAdLeavingApplication.
  void Wire(BannerAd& ad, const std::string& format) {
    Empty(ad.OnAdLoaded, format + ".OnAdLoaded");
    Failure(ad.OnAdFailedToLoad, format + ".OnAdFailedToLoad");
    Empty(ad.OnAdDisplayed, format + ".OnAdDisplayed");
    Empty(ad.OnAdClosed, format + ".OnAdClosed");
    Empty(ad.OnAdLeftApplication, format + ".OnAdLeftApplication");
    Failure(ad.OnAdFailedToDisplay, format + ".OnAdFailedToDisplay");
    Empty(ad.OnAdHide, format + ".OnAdHide");
  }
  template <class Ad>
  void WireFullScreen(Ad& ad, const std::string& format) {
    Empty(ad.OnAdLoaded, format + ".OnAdLoaded");
    Failure(ad.OnAdFailedToLoad, format + ".OnAdFailedToLoad");
    Empty(ad.OnAdDisplayed, format + ".OnAdDisplayed");
    Empty(ad.OnAdClosed, format + ".OnAdClosed");
    Empty(ad.OnAdLeavingApplication, format + ".OnAdLeavingApplication");
    Failure(ad.OnAdFailedToDisplay, format + ".OnAdFailedToDisplay");
  }

  WireConsole& console_;
  // The thread that builds the console counts as "main", so the console has to be built on the
  // game's main thread; every other thread prints as "worker".
  const std::thread::id main_ = std::this_thread::get_id();
  // A type-erased handle that is only held and released; it stays null while the recorder is in
  // use.
  std::shared_ptr<void> javaSide_;
  std::unique_ptr<AdsRecorder> recorder_;
  // The newest advert of each format; operations act on it, and a new one
  // frees the one before (its handlers go with it).
  std::unique_ptr<BannerAd> banner_;
  std::unique_ptr<InterstitialAd> interstitial_;
  std::unique_ptr<RewardedAd> rewarded_;
};

AdsConsole* AdsConsole::current = nullptr;

AdsConsole& Ads() {
  if (AdsConsole::current == nullptr) throw ArgError("the ads console is not running");
  return *AdsConsole::current;
}

// Matching is exact and case-sensitive, with the names spelled as the enumerators are: "Full" is
// accepted, "FULL" is not.
AdSize SizeByName(const std::string& name) {
  const std::pair<const char*, AdSize> sizes[] = {
      {"BANNER", AdSize::BANNER},           {"Full", AdSize::Full},
      {"Large", AdSize::Large},             {"LEADERBOARD", AdSize::LEADERBOARD},
      {"MEDIUM_RECTANGLE", AdSize::MEDIUM_RECTANGLE}, {"Smart", AdSize::Smart},
  };
  for (const auto& [sizeName, size] : sizes) {
    if (name == sizeName) return size;
  }
  throw ArgError("unknown AdSize \"" + name + "\"; expected BANNER, Full, Large, LEADERBOARD, MEDIUM_RECTANGLE or Smart");
}

AdPosition PositionByName(const std::string& name) {
  if (name == "Top") return AdPosition::Top;
  if (name == "Bottom") return AdPosition::Bottom;
  throw ArgError("unknown AdPosition \"" + name + "\"; expected Top or Bottom");
}

// A null argument means no settings at all and is passed on as such. An object must carry all five
// keys, so a misspelt key is reported rather than replaced by a default.
std::optional<Settings> SettingsArg(const OpCall& call) {
  const Json& value = call.Arg(0);
  if (value.is_null()) return std::nullopt;
  if (!value.is_object()) throw ArgError("argument 0 of VelmoraAds.Initialize is a settings object or null");
  auto flag = [&](const char* key) {
    if (!value.contains(key) || !value[key].is_boolean()) {
      throw ArgError(std::string("the settings need a boolean \"") + key + "\"");
    }
    return value[key].get<bool>();
  };
  if (!value.contains("GdprConsentString") || !(value["GdprConsentString"].is_string() || value["GdprConsentString"].is_null())) {
    throw ArgError("the settings need \"GdprConsentString\" (a string or null)");
  }
  std::optional<std::string> consent;
  // A null consent string stays an empty optional, which keeps "not given" distinct from an empty
  // text.
  if (value["GdprConsentString"].is_string()) consent = value["GdprConsentString"].get<std::string>();
  // C++ leaves the evaluation order of these arguments open, so when several flags are missing,
  // which one the error names is not fixed.
  return Settings(flag("WithUserConsent"), consent, flag("IsCoppaCompliant"), flag("IsTestModeEnabled"),
                  flag("IsDebugModeEnabled"));
}

// Registered during static initialisation; the lambda runs later, once for each console that is
// built.
const FeatureRegistration kFeature([](WireConsole& console) { return std::make_unique<AdsConsole>(console); });

const LineRegistration kJavaLine("java", [](WireConsole& console, const Json& line) {
  AdsRecorder* recorder = Ads().Recorder();
  if (recorder == nullptr) throw ArgError("\"java\" lines need the console's recorder (not with --ads-host)");
  recorder->CallListener(line["java"]);
  // CallListener returns only after the listener thread has ended, so its echoes are already
  // queued when this frame runs. If it throws, no frame is run here.
  console.RunFrame();  // the executor's echo of what the listener raised
});

// Each operation calls Ads() when it runs, not when it is registered, so the table can exist
// before any console does.
const OpRegistration kOps({
    {"VelmoraAds.Initialize", [](const OpCall& call) { Ads().Initialize(SettingsArg(call)); }},
    {"BannerAd.Create",
     [](const OpCall& call) {
       Ads().CreateBanner(call.RequiredText(0), SizeByName(call.RequiredText(1)), PositionByName(call.RequiredText(2)));
     }},
    {"InterstitialAd.Create",
     [](const OpCall& call) {
       std::optional<std::string> staticId;
       // The static id is optional: with one argument it stays unset, with two the second must be
       // a text.
       if (call.Count() > 1) staticId = call.RequiredText(1);
       Ads().CreateInterstitial(call.RequiredText(0), staticId);
     }},
    {"RewardedAd.Create", [](const OpCall& call) { Ads().CreateRewarded(call.RequiredText(0)); }},
    {"BannerAd.LoadAd", [](const OpCall&) { Ads().Banner().LoadAd(); }},
    {"BannerAd.Show", [](const OpCall&) { Ads().Banner().Show(); }},
    {"BannerAd.Hide", [](const OpCall&) { Ads().Banner().Hide(); }},
    {"BannerAd.Destroy", [](const OpCall&) { Ads().Banner().Destroy(); }},
    {"InterstitialAd.Load", [](const OpCall&) { Ads().Interstitial().Load(); }},
    {"InterstitialAd.Show", [](const OpCall&) { Ads().Interstitial().Show(); }},
    {"InterstitialAd.Destroy", [](const OpCall&) { Ads().Interstitial().Destroy(); }},
    {"RewardedAd.Load", [](const OpCall&) { Ads().Rewarded().Load(); }},
    {"RewardedAd.Show", [](const OpCall&) { Ads().Rewarded().Show(); }},
    {"RewardedAd.Destroy", [](const OpCall&) { Ads().Rewarded().Destroy(); }},
});

}  // namespace

void SetAdsJavaSide(AdsJavaSideFactory factory) { JavaSideFactory() = std::move(factory); }

std::function<void(WireConsole&)> PaceToRealTime() {
  struct Start {
    std::chrono::steady_clock::time_point real;
    double game = 0;
    bool set = false;
  };
  // Copies of the returned hook share this start point, while each call of PaceToRealTime makes a
  // new one.
  auto start = std::make_shared<Start>();
  return [start](WireConsole& console) {
    const double game = console.App().GetClock().UnscaledTime();
    if (!start->set) {
      *start = Start{std::chrono::steady_clock::now(), game, true};
      return;
    }
    // The wait is measured from the first call, so errors do not add up: with a start at game time
    // 2.0, a call at 2.5 sleeps until half a real second after the start. If that moment has
    // passed, it returns at once.
    std::this_thread::sleep_until(start->real + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                    std::chrono::duration<double>(game - start->game)));
  };
}

}  // namespace wire
