#pragma once
// SplashScreen: the native splash screen ("showSplashScreen") of the type
// last requested: a promotional card with a title, a message and one action.
//
// Screen "splashScreen"; labels "splashTitle", "splashMessage"; buttons
// "splashCloseButton" (the cross; also the back key) and, for the action
// "shop", "splashShopButton". A splash whose action is "wheel" is the prize
// wheel instead (see PrizeWheel).

#include <functional>
#include <string>

#include "host/native_sdk/screens/reward_view.h"

namespace engine {
class GameObject;
}

namespace host::screens {

class ScreenLayer;

struct SplashScreenOptions {
  std::string type;
  std::string title;
  std::string message;
  /// "shop" shows the shop button; anything else only the cross.
  std::string action;
  Localize localize;
  std::function<void()> onOpenShop;
  std::function<void()> onClose;
};

class SplashScreen {
 public:
  static constexpr const char* kScreenName = "splashScreen";

  /// Shop: onOpenShop, then the page closes (onClose). Cross: onClose.
  static engine::GameObject& Show(ScreenLayer& layer, SplashScreenOptions options);
};

}  // namespace host::screens
