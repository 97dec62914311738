#pragma once
// AdsLibrary: the host's stand-in of the native advertising library. It
// registers the Java classes the ads client calls (AdsJavaNames) in the
// in-process bridge runtime and behaves like the real library on a phone:
//
//  - "initialize"(activity, settings, listener) answers after a short delay
//    with "onInitializationCompleted"(status): three adapters, two ready
//    ("com.velmora.sdk.ads.adapters.VelmoraNetworkAdapter",
//    "com.velmora.sdk.ads.adapters.HouseAdsAdapter") and one not
//    ("com.velmora.sdk.ads.adapters.MediationAdapter", no account set up);
//  - a load answers after a random delay with "onAdLoaded", or
//    "onAdFailedToLoad" with NO_FILL for the share of loads the fill rate
//    turns down (INVALID_AD_UNIT_ID for an advert created without unit id);
//  - "show" of a loaded interstitial or rewarded video puts a full-screen
//    stand-in on screen (AdOverlay) and calls "onAdDisplayed"; when its
//    countdown ends a rewarded video calls "onUserRewardEarned" with the
//    configured amount; the close button calls "onAdClosed". "show" of an
//    advert that is not loaded calls "onAdFailedToDisplay" (AD_NOT_READY).
//    A shown full-screen advert must be loaded again before the next show;
//  - a loaded banner's "show" puts it at the top or the bottom with its
//    size and calls "onAdDisplayed"; "hide" takes it away and calls
//    "onAdHide";
//  - "destroy" removes the advert's views and cancels its listener calls.
//
// Every listener call runs on one of the library's worker threads, never on
// the main thread, as the real library does. Screens are changed only on the
// main thread (the overlay's queue). Behaviour comes from the settings file
// (AdsHostSettings, read at Start).
//
// Lifetime: Start on the main thread of a running app; Shutdown (explicit,
// before the app goes away; the destructor does it at the latest) joins the
// worker threads, dropping listener calls still waiting, removes the overlay
// and unregisters the classes. One library at a time per runtime.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/object.h"
#include "engine/random.h"
#include "host/ads/ad_workers.h"
#include "host/ads/ads_host_settings.h"

namespace engine {
class App;
}

namespace host::ads {

class AdOverlay;
class MainQueue;

class AdsLibrary {
 public:
  AdsLibrary();
  ~AdsLibrary();
  AdsLibrary(const AdsLibrary&) = delete;
  AdsLibrary& operator=(const AdsLibrary&) = delete;

  /// How the library counts its delays.
  enum class Timing {
    /// Real time: adverts load while the game runs (the window).
    RealTime,
    /// The app's game time: every frame first runs the listener calls due by
    /// then and waits for them, so a headless run gives the same calls in
    /// the same frames every time.
    GameTime,
  };
  /// Reads the settings, creates the overlay in `app`'s scene and registers
  /// the Java classes (main thread).
  void Start(engine::App& app, Timing timing = Timing::RealTime);
  /// Joins the workers, removes the overlay (if the app still runs) and
  /// unregisters the classes; idempotent.
  void Shutdown();

  const AdsHostSettings& Settings() const { return settings_; }
  /// The worker threads (tests wait on Pending()); valid after Start.
  AdWorkers& Workers();

  struct Shared;

 private:
  void RegisterClasses();

  AdsHostSettings settings_;
  std::shared_ptr<Shared> shared_;
  engine::Ref<AdOverlay> overlay_;
  bool started_ = false;
};

}  // namespace host::ads
