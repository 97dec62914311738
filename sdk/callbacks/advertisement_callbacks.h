#pragma once
// The native SDK's own advert notifications and push-notification rewards.

#include <string>

#include "sdk/callbacks/enum_ad_type.h"
#include "sdk/callbacks/orvex_ad_finished_response.h"
#include "sdk/callbacks/push_notification_reward_response.h"
#include "sdk/core/event.h"

namespace orvex {

/// Reports advert availability, start and finish (the more-apps screen in
/// particular), the parental gate, the ad system being ready, and rewards
/// delivered with push notifications.
class AdvertisementCallbacks {
 public:
  using AdsInitializedEvent = Event<>;
  using RewardEvent = Event<const PushNotificationRewardResponse& /*rewardResponse*/>;
  using AdAvailableEvent = Event<EnumAdType /*adType*/>;
  using AdNotAvailableEvent = Event<EnumAdType /*adType*/>;
  using OpenParentalGateEvent = Event<>;
  using AdStartedEvent = Event<EnumAdType /*adType*/>;
  using AdFinishedEvent = Event<const OrvexAdFinishedResponse& /*response*/>;

  AdsInitializedEvent OnAdsInitialized;
  /// A push-notification reward; the subscriber grants it.
  RewardEvent OnReward;
  AdAvailableEvent OnAdAvailable;
  AdNotAvailableEvent OnAdNotAvailable;
  OpenParentalGateEvent OnOpenParentalGate;
  AdStartedEvent OnAdStarted;
  AdFinishedEvent OnAdFinished;

  void fireAdsInitialized();
  /// Raises `OnReward` with a record the dispatcher already parsed.
  void fireOnRewardEvent(const PushNotificationRewardResponse& rewardResponse);
  /// `type` converts with `AdTypeFromText` ("moreapps" or `Unknown`).
  void fireAdAvailable(const std::string& type);
  void fireAdNotAvailable(const std::string& type);
  void fireOpenParentalGate();
  void fireAdStart(const std::string& type);
  /// `response` is an `OrvexAdFinishedResponse` JSON object.
  /// @throws JsonError when it cannot be read.
  void fireAdFinished(const std::string& response);
};

}  // namespace orvex
