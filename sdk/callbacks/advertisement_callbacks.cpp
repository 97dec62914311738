/*
 * Each method here raises exactly one event, after converting any text argument into the enum or
 * record that subscribers receive.
 */
#include "sdk/callbacks/advertisement_callbacks.h"

#include "sdk/core/json_helper.h"

namespace orvex {

void AdvertisementCallbacks::fireAdsInitialized() { OnAdsInitialized.Raise(); }

void AdvertisementCallbacks::fireOnRewardEvent(const PushNotificationRewardResponse& rewardResponse) {
  OnReward.Raise(rewardResponse);
}

// An unrecognised type still raises the event: " MoreApps " arrives as MoreApps, while "banner"
// arrives as Unknown.
void AdvertisementCallbacks::fireAdAvailable(const std::string& type) {
  OnAdAvailable.Raise(AdTypeFromText(type));
}

void AdvertisementCallbacks::fireAdNotAvailable(const std::string& type) {
  OnAdNotAvailable.Raise(AdTypeFromText(type));
}

void AdvertisementCallbacks::fireOpenParentalGate() { OnOpenParentalGate.Raise(); }

void AdvertisementCallbacks::fireAdStart(const std::string& type) {
  OnAdStarted.Raise(AdTypeFromText(type));
}

void AdvertisementCallbacks::fireAdFinished(const std::string& response) {
  // Parsing happens while the argument is built, so a JsonError leaves before any subscriber runs.
  OnAdFinished.Raise(JsonHelper::getObjectFromJson<OrvexAdFinishedResponse>(response));
}

}  // namespace orvex
