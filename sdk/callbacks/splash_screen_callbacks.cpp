/*
 * Forwards splash-screen messages as events one to one, keeping no state; only the error text is
 * parsed.
 */
#include "sdk/callbacks/splash_screen_callbacks.h"

#include "sdk/core/json_helper.h"

namespace orvex {

void SplashScreenCallbacks::fireSplashScreenOpen() { OnSplashScreenOpen.Raise(); }

void SplashScreenCallbacks::fireSplashScreenAvailable(const std::string& /*type*/) {
  OnSplashScreenAvailable.Raise();
}

void SplashScreenCallbacks::fireSplashScreenNotAvailable() { OnSplashScreenNotAvailable.Raise(); }

void SplashScreenCallbacks::fireSplashScreenClosed() { OnSplashScreenClosed.Raise(); }

void SplashScreenCallbacks::fireSplashScreenOpenShop() { OnSplashScreenOpenShop.Raise(); }

// The payload is not parsed, so malformed text reaches subscribers instead of throwing here.
void SplashScreenCallbacks::fireSplashScreenData(const std::string& payload) {
  OnSplashScreenData.Raise(payload);
}

void SplashScreenCallbacks::fireSplashScreenError(const std::string& error) {
  // Parsing finishes before Raise is entered, so a bad error text reaches no subscriber.
  OnSplashScreenError.Raise(JsonHelper::getObjectFromJson<OrvexErrorMessage>(error));
}

}  // namespace orvex
