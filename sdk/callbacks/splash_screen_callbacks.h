#pragma once
// Splash-screen notifications.

#include <string>

#include "sdk/core/event.h"
#include "sdk/core/orvex_error_message.h"

namespace orvex {

/// Reports the native SDK's promotional splash screens.
class SplashScreenCallbacks {
 public:
  using SplashScreenOpen = Event<>;
  using SplashScreenAvailable = Event<>;
  using SplashScreenNotAvailable = Event<>;
  using SplashScreenClosed = Event<>;
  using SplashScreenOpenShop = Event<>;
  using SplashScreenData = Event<const std::string& /*payload*/>;
  using SplashScreenError = Event<const OrvexErrorMessage& /*errorMessage*/>;

  SplashScreenOpen OnSplashScreenOpen;
  SplashScreenAvailable OnSplashScreenAvailable;
  SplashScreenNotAvailable OnSplashScreenNotAvailable;
  SplashScreenClosed OnSplashScreenClosed;
  /// The splash screen asks the game to open its shop.
  SplashScreenOpenShop OnSplashScreenOpenShop;
  /// Data handed over by the splash screen, unchanged.
  SplashScreenData OnSplashScreenData;
  SplashScreenError OnSplashScreenError;

  void fireSplashScreenOpen();
  /// The type text is not passed on.
  void fireSplashScreenAvailable(const std::string& type);
  void fireSplashScreenNotAvailable();
  void fireSplashScreenClosed();
  void fireSplashScreenOpenShop();
  void fireSplashScreenData(const std::string& payload);
  /// @throws JsonError when `error` is not an `OrvexErrorMessage` text.
  void fireSplashScreenError(const std::string& error);
};

}  // namespace orvex
