#pragma once
// BannerAd: a banner advert that stays on screen. Construction creates the
// banner on the Java side at once; LoadAd, Show, Hide and Destroy forward to
// it, and the results arrive as events.
//
// Threads: commands on the main thread. Events are raised on the Java SDK's
// listener threads (hand main-thread work to VelmoraAdsEventExecutor), with
// the BannerAd as sender. Events raised during the constructor's create call
// reach nobody: the events are wired after it.
//
// Lifetime: Destroy only tells Java; the object stays usable. Destroying the
// object takes its handlers off the client and releases the client; the
// Android client then waits for listener calls running on other threads, so
// no handler of a destroyed banner runs afterwards. Do not destroy a banner
// from inside one of its own event handlers: queue it to the main thread.

#include <memory>
#include <string>

#include "ads/internal/event_forwarder.h"
#include "ads/public/ad_position.h"
#include "ads/public/ad_size.h"
#include "ads/public/event_args.h"
#include "ads/public/velmora_ads_error.h"

namespace velmora::ads {

class IBannerAdClient;

class BannerAd {
 public:
  /// A banner over the platform client (`VelmoraAdsClientFactory`).
  /// @throws bridge::JavaException when Java cannot create it.
  BannerAd(const std::string& adUnitId, AdSize adSize, AdPosition adPosition);
  /// A banner over `client` (null: a banner that does nothing).
  BannerAd(const std::string& adUnitId, AdSize adSize, AdPosition adPosition, std::shared_ptr<IBannerAdClient> client);
  ~BannerAd();
  BannerAd(const BannerAd&) = delete;
  BannerAd& operator=(const BannerAd&) = delete;

  void LoadAd();
  void Show();
  void Hide();
  void Destroy();

  AdEvent<EventArgs> OnAdLoaded;
  AdEvent<VelmoraAdsError> OnAdFailedToLoad;
  AdEvent<EventArgs> OnAdDisplayed;
  AdEvent<EventArgs> OnAdClosed;
  AdEvent<EventArgs> OnAdLeftApplication;
  AdEvent<VelmoraAdsError> OnAdFailedToDisplay;
  AdEvent<EventArgs> OnAdHide;

 private:
  void WireEvents();

  std::shared_ptr<IBannerAdClient> _bannerAdClient;
  EventForwarder forwarder_{this};
};

}  // namespace velmora::ads
