/*
 * Plays the part of the Java ads library: it registers classes with the bridge whose methods load,
 * show, hide and destroy adverts. Each Java advert object carries an AdState, and all handlers
 * work on one Shared, which owns the worker threads and the queue to the overlay. A load draws its
 * outcome and delay at once and reports later from a worker; a show travels through the main queue
 * to the overlay, whose callbacks post listener calls back to the workers. Start must run before
 * the client uses the classes, and Shutdown stops the workers before it takes the rest down.
 */
#include "host/ads/ads_library.h"

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "bridge/java_builtins.h"
#include "bridge/java_exception.h"
#include "bridge/jobject.h"
#include "bridge/jvalue.h"
#include "bridge/runtime.h"
#include "engine/app.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "host/ads/ad_overlay.h"
#include "host/ads/ads_java_names.h"

namespace host::ads {

namespace {

using bridge::JArgs;
using bridge::JObject;
using bridge::JValue;
using bridge::Returns;

enum class Format { Banner, Interstitial, Rewarded };

/// One Java advert object of the library.
struct AdState {
  // Format, id and listener are set by the constructor and not changed afterwards, so they are
  // read without the mutex. The fields below the mutex are read and written with it held.
  Format format = Format::Banner;
  // The key under which the overlay keeps this advert's view; adverts of all formats draw from the
  // same counter.
  uint64_t id = 0;
  JObject listener;
  std::mutex mutex;
  std::string unitId;
  int32_t width = 0;
  int32_t height = 0;
  bool top = false;
  // Set on a worker just before onAdLoaded. Showing a full-screen advert clears it; showing a
  // banner leaves it set, so a banner can be hidden and shown again without a new load.
  bool loaded = false;
  // Goes from false to true once and is not reset. Queued shows and listener calls test it when
  // they run, which is how they are cancelled.
  bool destroyed = false;

  AdState(Format f, uint64_t i, JObject l) : format(f), id(i), listener(std::move(l)) {}
};

struct SettingsState {
  std::mutex mutex;
  bool withUserConsent = false;
  std::optional<std::string> gdprConsentString;
  bool coppa = false;
  bool testMode = false;
  bool debugMode = false;
};

struct SizeState {
  int32_t width = 0;
  int32_t height = 0;
};

// Backs both the adapter state objects and the error code objects; the text is what their getName
// returns.
struct TextState {
  std::optional<std::string> text;
};

struct AdapterStatusState {
  std::string name;
  std::string description;
  JObject state;
};

// The context is "load" or "show" for the errors of those steps, but the ad unit id when a load is
// not filled.
struct ErrorState {
  JObject code;
  std::string message;
  std::string context;
};

struct AmountState {
  int32_t amount = 0;
};

// Turns a missing argument into a Java exception for the caller instead of a read past the end,
// for example "create needs more arguments". The result refers into `args` and must not outlive
// it.
const JValue& Arg(const JArgs& args, std::size_t i, const char* method) {
  if (i >= args.size()) {
    throw bridge::JavaException(bridge::JavaException::IllegalArgument, std::string(method) + " needs more arguments");
  }
  return args[i];
}

}  // namespace

// What the handlers, the workers' tasks and the overlay have in common. Registered handlers hold
// it strongly. Work stored in its own queues holds it weakly, because a strong pointer there would
// form a cycle and keep it alive.
struct AdsLibrary::Shared {
  AdsHostSettings settings;
  AdWorkers workers;
  std::shared_ptr<MainQueue> mainQueue = std::make_shared<MainQueue>();
  std::mutex randomMutex;
  // The seed 0 is a placeholder; Start reseeds before any class is registered.
  engine::Random random{0};
  std::atomic<uint64_t> nextAdId{1};
  // One object per state, used both for the static field and in the adapter statuses, so the
  // client gets the same object either way.
  JObject ready = JObject::Create(AdsJavaNames::AdapterState, std::make_shared<TextState>(TextState{"READY"}));
  JObject notReady = JObject::Create(AdsJavaNames::AdapterState, std::make_shared<TextState>(TextState{"NOT_READY"}));

  explicit Shared(const AdsHostSettings& s) : settings(s), workers(2) {}

  // Guarded because loads may be asked for from several threads. With the default settings the
  // result lies between 0.2 and 0.8 seconds.
  double LoadDelay() {
    std::lock_guard<std::mutex> lock(randomMutex);
    return random.Range(static_cast<float>(settings.loadDelayMinSeconds), static_cast<float>(settings.loadDelayMaxSeconds));
  }
  bool Fills() {
    // A full rate returns without drawing, so a load then uses one random number, for its delay;
    // at a lower rate it uses two. This matters when comparing runs with the same seed.
    if (settings.fillRate >= 1.0) return true;
    std::lock_guard<std::mutex> lock(randomMutex);
    // At a rate of 0.25, a draw of 0.1 fills the request and 0.4 does not. At rate 0 no draw is
    // below the rate, so nothing fills.
    return random.Range(0.0f, 1.0f) < settings.fillRate;
  }

  static JObject Error(const char* code, const std::string& message, const std::string& context) {
    JObject codeObject = JObject::Create(AdsJavaNames::ErrorCode, std::make_shared<TextState>(TextState{code}));
    return JObject::Create(AdsJavaNames::Error, std::make_shared<ErrorState>(ErrorState{codeObject, message, context}));
  }

  // Builds a new map from adapter key to status object on each call; the map itself is the state
  // of the returned object. The third adapter is reported as not ready, so the client meets both
  // states.
  JObject InitializationStatus() {
    struct Adapter {
      const char* key;
      const char* name;
      const char* description;
      bool ready;
    };
    const Adapter adapters[] = {
        {"com.velmora.sdk.ads.adapters.VelmoraNetworkAdapter", "Velmora Network", "stand-in network, serving", true},
        {"com.velmora.sdk.ads.adapters.HouseAdsAdapter", "House Ads", "the game's own adverts", true},
        {"com.velmora.sdk.ads.adapters.MediationAdapter", "Mediation", "no mediation account set up", false},
    };
    std::vector<std::pair<std::string, JValue>> entries;
    for (const Adapter& adapter : adapters) {
      JObject status = JObject::Create(
          AdsJavaNames::AdapterStatus,
          std::make_shared<AdapterStatusState>(AdapterStatusState{adapter.name, adapter.description, adapter.ready ? ready : notReady}));
      entries.emplace_back(adapter.key, JValue(status));
    }
    JObject map = bridge::JavaBuiltins::NewMap(entries);
    return JObject::Create(AdsJavaNames::InitializationStatus, std::make_shared<JObject>(map));
  }

  /// Calls `method` on the advert's listener from a worker after `delay`,
  /// unless the advert was destroyed by then.
  void CallListener(const std::shared_ptr<AdState>& ad, double delay, std::string method, JArgs args = {},
                    std::function<bool(AdState&)> before = {}) {
    // The task holds the advert strongly, so its state lasts until the call was made or dropped,
    // even if the Java object is gone by then.
    workers.Post(delay, [ad, method = std::move(method), args = std::move(args), before = std::move(before)] {
      JObject listener = ad->listener;
      {
        std::lock_guard<std::mutex> lock(ad->mutex);
        if (ad->destroyed) return;
        // Runs under the same lock as the destroyed test, so no destroy can slip in between.
        // Returning false cancels the listener call.
        if (before && !before(*ad)) return;
      }
      // Called with the mutex released: a listener may call straight back into this advert, such
      // as show from onAdLoaded, and that takes the same mutex.
      listener.CallVoid(method, args);
    });
  }

  // Ends in one of three listener calls: an error at once for a missing unit id, or a no-fill
  // error or onAdLoaded after a random delay. The outcome is decided here, not when the delay has
  // passed.
  void Load(const std::shared_ptr<AdState>& ad) {
    std::string unitId;
    {
      std::lock_guard<std::mutex> lock(ad->mutex);
      if (ad->destroyed) return;
      unitId = ad->unitId;
    }
    if (unitId.empty()) {
      CallListener(ad, 0, "onAdFailedToLoad",
                   {JValue(Error(AdsErrorCodes::InvalidAdUnit, "the advert was created without an ad unit id", "load"))});
      return;
    }
    if (!Fills()) {
      CallListener(ad, LoadDelay(), "onAdFailedToLoad",
                   {JValue(Error(AdsErrorCodes::NoFill, "no advert to fill this request", unitId))});
      return;
    }
    // The flag changes together with the report, so a show that comes before the delay is over
    // still finds the advert not ready.
    CallListener(ad, LoadDelay(), "onAdLoaded", {}, [](AdState& state) {
      state.loaded = true;
      return true;
    });
  }

};

namespace {

/// Shows a loaded full-screen advert through the overlay.
void ShowFullScreen(const std::shared_ptr<AdsLibrary::Shared>& shared, const std::shared_ptr<AdState>& ad) {
  bool loaded = false;
  {
    // Testing and clearing under one lock lets a single caller win: of two shows after one load,
    // the second gets AD_NOT_READY.
    std::lock_guard<std::mutex> lock(ad->mutex);
    if (ad->destroyed) return;
    loaded = ad->loaded;
    ad->loaded = false;  // one show per load
  }
  if (!loaded) {
    shared->CallListener(ad, 0, "onAdFailedToDisplay",
                         {JValue(AdsLibrary::Shared::Error(AdsErrorCodes::AdNotReady, "the advert has not loaded", "show"))});
    return;
  }
  const bool rewarded = ad->format == Format::Rewarded;
  const int32_t amount = shared->settings.rewardAmount;
  AdOverlay::FullScreen view;
  view.title = rewarded ? "Rewarded video: watch to earn " + std::to_string(amount) : "Advertisement";
  view.countdownSeconds = shared->settings.countdownSeconds;
  // Weak, because the view waits in a queue that Shared owns and later lives in the overlay. Once
  // Shared is gone the callbacks do nothing.
  std::weak_ptr<AdsLibrary::Shared> weak = shared;
  if (rewarded) {
    // The reward is tied to the end of the countdown, not to closing. An advert closed earlier
    // reports onAdClosed without a reward.
    view.onCountdownEnd = [weak, ad, amount] {
      if (auto s = weak.lock()) {
        JObject item = JObject::Create(AdsJavaNames::RewardItem, std::make_shared<AmountState>(AmountState{amount}));
        // Posted rather than called, since the overlay runs this on the main thread and listeners
        // are called from workers.
        s->CallListener(ad, 0, "onUserRewardEarned", {JValue(item)});
      }
    };
  }
  view.onClosed = [weak, ad] {
    if (auto s = weak.lock()) s->CallListener(ad, 0, "onAdClosed");
  };
  shared->mainQueue->Post([weak, ad, view = std::move(view)](AdOverlay& overlay) mutable {
    {
      std::lock_guard<std::mutex> lock(ad->mutex);
      // Checked again because the advert may have been destroyed between the show call and the
      // frame that draws it.
      if (ad->destroyed) return;
    }
    // The view is moved out of the closure, which is why the lambda is mutable; the work runs
    // once.
    overlay.ShowFullScreen(ad->id, std::move(view));
    if (auto s = weak.lock()) s->CallListener(ad, 0, "onAdDisplayed");
  });
}

void ShowBanner(const std::shared_ptr<AdsLibrary::Shared>& shared, const std::shared_ptr<AdState>& ad) {
  int32_t width = 0;
  int32_t height = 0;
  bool top = false;
  std::string unitId;
  {
    std::lock_guard<std::mutex> lock(ad->mutex);
    if (ad->destroyed) return;
    if (!ad->loaded) {
      // Posting with the advert's mutex held does not deadlock: CallListener only queues, and the
      // worker takes the mutex later.
      shared->CallListener(ad, 0, "onAdFailedToDisplay",
                           {JValue(AdsLibrary::Shared::Error(AdsErrorCodes::AdNotReady, "the banner has not loaded", "show"))});
      return;
    }
    // Copied under the lock so that the main thread draws one consistent set, even if create is
    // called again meanwhile.
    width = ad->width;
    height = ad->height;
    top = ad->top;
    unitId = ad->unitId;
  }
  std::weak_ptr<AdsLibrary::Shared> weak = shared;
  // Gives "Advert 320x50" followed by the unit id, or "Advert smart" when the width is negative.
  const std::string caption = "Advert " + (width < 0 ? std::string("smart") : std::to_string(width) + "x" +
                                                                                  std::to_string(height)) +
                              " · " + unitId;
  shared->mainQueue->Post([weak, ad, width, height, top, caption](AdOverlay& overlay) {
    {
      std::lock_guard<std::mutex> lock(ad->mutex);
      if (ad->destroyed) return;
    }
    overlay.ShowBanner(ad->id, width, height, top, caption);
    if (auto s = weak.lock()) s->CallListener(ad, 0, "onAdDisplayed");
  });
}

void HideBanner(const std::shared_ptr<AdsLibrary::Shared>& shared, const std::shared_ptr<AdState>& ad) {
  {
    std::lock_guard<std::mutex> lock(ad->mutex);
    if (ad->destroyed) return;
  }
  std::weak_ptr<AdsLibrary::Shared> weak = shared;
  // Needs no second destroyed test: the overlay ignores an id it does not know, and CallListener
  // tests the flag itself. The queue keeps order, so a hide after a show acts on the banner just
  // drawn.
  shared->mainQueue->Post([weak, ad](AdOverlay& overlay) {
    overlay.HideBanner(ad->id);
    if (auto s = weak.lock()) s->CallListener(ad, 0, "onAdHide");
  });
}

void DestroyAd(const std::shared_ptr<AdsLibrary::Shared>& shared, const std::shared_ptr<AdState>& ad) {
  {
    std::lock_guard<std::mutex> lock(ad->mutex);
    if (ad->destroyed) return;
    // Takes effect at once for waiting shows and listener calls, while the view itself goes when
    // the overlay next drains its queue. No onAdClosed follows, since removing a view tells
    // nobody.
    ad->destroyed = true;
  }
  shared->mainQueue->Post([ad](AdOverlay& overlay) {
    // Both removals are issued whatever the format; the one that finds no view under this id does
    // nothing.
    overlay.RemoveFullScreen(ad->id);
    overlay.RemoveBanner(ad->id);
  });
}

// Throws a Java exception when the object carries no AdState, so the handlers below can use the
// result without a null test.
std::shared_ptr<AdState> StateOf(const JObject& self) {
  auto state = self.State<AdState>();
  if (!state) throw bridge::JavaException("java.lang.IllegalStateException", "advert object without state");
  return state;
}

}  // namespace

AdsLibrary::AdsLibrary() = default;

AdsLibrary::~AdsLibrary() { Shutdown(); }

void AdsLibrary::Start(engine::App& app, Timing timing) {
  // A second Start is ignored while running. After Shutdown, Start builds a new Shared with
  // freshly read settings.
  if (started_) return;
  settings_ = AdsHostSettings::From(app.GetSettings());
  shared_ = std::make_shared<Shared>(settings_);
  // A seed from the settings makes fills and delays repeatable and leaves the app's random source
  // untouched; otherwise one number is drawn from it.
  shared_->random.Seed(settings_.seed ? *settings_.seed : app.GetRandom().Next());
  // Has to precede the first Post, and so comes before the classes are registered.
  if (timing == Timing::GameTime) shared_->workers.UseManualClock();
  engine::GameObject& object = app.GetScene().CreateObject(AdOverlay::ObjectName);
  overlay_ = &object.AddComponent<AdOverlay>(shared_->mainQueue);
  if (timing == Timing::GameTime) {
    std::weak_ptr<Shared> weak = shared_;
    engine::App* owner = &app;
    // Blocks the main thread until the listener calls due by now have returned, so a listener must
    // not wait for the main thread in this mode. The app is held by plain pointer and must outlive
    // the overlay.
    overlay_->beforeFrame = [weak, owner] {
      if (auto shared = weak.lock()) shared->workers.AdvanceTo(owner->GetClock().UnscaledTime());
    };
  }
  // Last, so that a handler cannot be reached before the workers and the overlay exist.
  RegisterClasses();
  started_ = true;
}

// Runs once per Start and must not be called from a worker, because it joins them. Joining first
// means no listener call is still in progress when the classes disappear.
void AdsLibrary::Shutdown() {
  if (!started_) return;
  started_ = false;
  shared_->workers.Shutdown();
  bridge::Runtime& runtime = bridge::Runtime::Instance();
  for (const char* name : {AdsJavaNames::VelmoraAds, AdsJavaNames::Settings, AdsJavaNames::BannerAdSize,
                           AdsJavaNames::BannerAd, AdsJavaNames::InterstitialAd, AdsJavaNames::RewardedVideoAd,
                           AdsJavaNames::AdapterState, AdsJavaNames::InitializationStatus, AdsJavaNames::AdapterStatus,
                           AdsJavaNames::Error, AdsJavaNames::ErrorCode, AdsJavaNames::RewardItem}) {
    runtime.UnregisterClass(name);
  }
  // The overlay may already be gone with its scene, so it is looked up again before it is
  // destroyed.
  if (AdOverlay* overlay = overlay_.Get()) engine::Destroy(overlay->GetGameObject());
  overlay_ = nullptr;
}

// Valid after Start. Shutdown keeps shared_, so the reference still works then, but posts to it
// are ignored.
AdWorkers& AdsLibrary::Workers() { return shared_->workers; }

void AdsLibrary::RegisterClasses() {
  bridge::Runtime& runtime = bridge::Runtime::Instance();
  // Handlers copy this pointer, which keeps Shared alive for as long as one of them exists.
  std::shared_ptr<Shared> shared = shared_;

  // A Settings method that sets one switch from its one argument.
  auto switchSetter = [](const char* method, bool SettingsState::*field) {
    // `method` is kept as a bare pointer, so callers must pass a string literal or something that
    // lives as long.
    return [method, field](const JObject& self, const JArgs& args) {
      auto s = self.State<SettingsState>();
      std::lock_guard<std::mutex> lock(s->mutex);
      s.get()->*field = Arg(args, 0, method).AsBool();
    };
  };
  runtime.RegisterClass(AdsJavaNames::Settings)
      .Constructor([](const JObject& self, const JArgs&) { self.SetState(std::make_shared<SettingsState>()); })
      .Method("setWithUserConsent", switchSetter("setWithUserConsent", &SettingsState::withUserConsent))
      .Method("setGdprConsentString", [](const JObject& self, const JArgs& args) {
        auto s = self.State<SettingsState>();
        std::lock_guard<std::mutex> lock(s->mutex);
        const JValue& value = Arg(args, 0, "setGdprConsentString");
        // A Java null clears the stored string, which keeps "not given" apart from an empty text.
        s->gdprConsentString = value.IsNull() ? std::nullopt : std::optional<std::string>(value.AsString());
      })
      .Method("setCOPPACompliant", switchSetter("setCOPPACompliant", &SettingsState::coppa))
      .Method("setTestModeEnabled", switchSetter("setTestModeEnabled", &SettingsState::testMode))
      .Method("setDebugModeEnabled", switchSetter("setDebugModeEnabled", &SettingsState::debugMode))
      .Method("isDebugModeEnabled", Returns::Bool, [](const JObject& self, const JArgs&) {
        auto s = self.State<SettingsState>();
        std::lock_guard<std::mutex> lock(s->mutex);
        return JValue(s->debugMode);
      });

  runtime.RegisterClass(AdsJavaNames::VelmoraAds)
      .StaticMethod("initialize", [shared](const JArgs& args) {
        JObject listener = Arg(args, 2, "initialize").AsObject();
        const JValue& settings = Arg(args, 1, "initialize");
        // Null settings are accepted. An object of another class is refused here, on the caller's
        // thread, before a completion is scheduled.
        if (!settings.IsNull() && settings.AsObject().State<SettingsState>() == nullptr) {
          throw bridge::JavaException(bridge::JavaException::IllegalArgument, "initialize: not a Settings object");
        }
        std::weak_ptr<Shared> weak = shared;
        // Each initialize call gets its own completion, 0.3 seconds later by default, with a
        // status map built at that moment.
        shared->workers.Post(shared->settings.initDelaySeconds, [weak, listener] {
          if (auto s = weak.lock()) listener.CallVoid("onInitializationCompleted", {JValue(s->InitializationStatus())});
        });
      });

  runtime.RegisterClass(AdsJavaNames::InitializationStatus)
      .Method("getAdNetworkStatusMap", Returns::Object,
              [](const JObject& self, const JArgs&) { return JValue(*self.State<JObject>()); });
  runtime.RegisterClass(AdsJavaNames::AdapterStatus)
      .Method("getName", Returns::String,
              [](const JObject& self, const JArgs&) { return JValue(self.State<AdapterStatusState>()->name); })
      .Method("getDescription", Returns::String,
              [](const JObject& self, const JArgs&) { return JValue(self.State<AdapterStatusState>()->description); })
      .Method("getState", Returns::Object,
              [](const JObject& self, const JArgs&) { return JValue(self.State<AdapterStatusState>()->state); });
  runtime.RegisterClass(AdsJavaNames::AdapterState)
      .StaticField("READY", JValue(shared->ready))
      .StaticField("NOT_READY", JValue(shared->notReady))
      .Method("getName", Returns::String,
              [](const JObject& self, const JArgs&) { return JValue(self.State<TextState>()->text); });
  runtime.RegisterClass(AdsJavaNames::ErrorCode)
      .Method("getName", Returns::String,
              [](const JObject& self, const JArgs&) { return JValue(self.State<TextState>()->text); });
  // The code comes back as an object, so the client reaches the text in two steps: getErrorCodes,
  // then getName, which gives for instance "NO_FILL".
  runtime.RegisterClass(AdsJavaNames::Error)
      .Method("getErrorCodes", Returns::Object,
              [](const JObject& self, const JArgs&) { return JValue(self.State<ErrorState>()->code); })
      .Method("getMessage", Returns::String,
              [](const JObject& self, const JArgs&) { return JValue(self.State<ErrorState>()->message); })
      .Method("getErrorContext", Returns::String,
              [](const JObject& self, const JArgs&) { return JValue(self.State<ErrorState>()->context); });
  runtime.RegisterClass(AdsJavaNames::RewardItem)
      .Method("getAmount", Returns::Int,
              [](const JObject& self, const JArgs&) { return JValue(self.State<AmountState>()->amount); });
  runtime.RegisterClass(AdsJavaNames::BannerAdSize)
      .Constructor([](const JObject& self, const JArgs& args) {
        // The numbers are stored as given; a negative width or height gets its meaning when the
        // banner is drawn.
        self.SetState(std::make_shared<SizeState>(
            SizeState{Arg(args, 0, "BannerAdSize").AsInt(), Arg(args, 1, "BannerAdSize").AsInt()}));
      })
      .Method("getWidth", Returns::Int,
              [](const JObject& self, const JArgs&) { return JValue(self.State<SizeState>()->width); })
      .Method("getHeight", Returns::Int,
              [](const JObject& self, const JArgs&) { return JValue(self.State<SizeState>()->height); });

  // Makes the constructor for one format. Argument 1 is the listener and argument 0 is not read;
  // fetch_add returns the old value, so the first advert has id 1.
  auto constructor = [shared](Format format) {
    return [shared, format](const JObject& self, const JArgs& args) {
      JObject listener = Arg(args, 1, "<init>").AsObject();
      self.SetState(std::make_shared<AdState>(format, shared->nextAdId.fetch_add(1), listener));
    };
  };
  // Shared by all three advert classes; the differences between them lie in AdState.
  auto load = [shared](const JObject& self, const JArgs&) { shared->Load(StateOf(self)); };
  auto destroy = [shared](const JObject& self, const JArgs&) { DestroyAd(shared, StateOf(self)); };
  auto showFullScreen = [shared](const JObject& self, const JArgs&) { ShowFullScreen(shared, StateOf(self)); };

  runtime.RegisterClass(AdsJavaNames::BannerAd)
      .Constructor(constructor(Format::Banner))
      .Method("create",
              [](const JObject& self, const JArgs& args) {
                auto ad = StateOf(self);
                auto size = Arg(args, 1, "create").AsObject().State<SizeState>();
                // Refused before the lock is taken and before any field of the advert has changed.
                if (!size) throw bridge::JavaException(bridge::JavaException::IllegalArgument, "create: not a BannerAdSize");
                std::lock_guard<std::mutex> lock(ad->mutex);
                const JValue& unit = Arg(args, 0, "create");
                // A null unit id is stored as an empty string, which Load later answers with
                // INVALID_AD_UNIT_ID.
                ad->unitId = unit.IsNull() ? "" : unit.AsString();
                ad->width = size->width;
                ad->height = size->height;
                // Position 0 puts the banner at the top and every other value at the bottom.
                ad->top = Arg(args, 2, "create").AsInt() == 0;
              })
      .Method("loadAd", load)
      .Method("show", [shared](const JObject& self, const JArgs&) { ShowBanner(shared, StateOf(self)); })
      .Method("hide", [shared](const JObject& self, const JArgs&) { HideBanner(shared, StateOf(self)); })
      .Method("destroy", destroy);

  // For the full-screen formats, which cover the whole canvas and so take a unit id but no size or
  // position.
  auto create = [](const JObject& self, const JArgs& args) {
    auto ad = StateOf(self);
    const JValue& unit = Arg(args, 0, "create");
    std::lock_guard<std::mutex> lock(ad->mutex);
    ad->unitId = unit.IsNull() ? "" : unit.AsString();
  };
  runtime.RegisterClass(AdsJavaNames::InterstitialAd)
      .Constructor(constructor(Format::Interstitial))
      .Method("create", create)
      .Method("load", load)
      .Method("show", showFullScreen)
      .Method("destroy", destroy);
  // Uses the same handlers as the interstitial; the Rewarded format alone makes ShowFullScreen
  // change the title and grant the reward.
  runtime.RegisterClass(AdsJavaNames::RewardedVideoAd)
      .Constructor(constructor(Format::Rewarded))
      .Method("create", create)
      .Method("load", load)
      .Method("show", showFullScreen)
      .Method("destroy", destroy);
}

}  // namespace host::ads
