#include "host/native_sdk/screens/splash_screen.h"

#include <memory>
#include <utility>

#include "engine/game_object.h"
#include "engine/object.h"
#include "host/native_sdk/screens/screen_kit.h"
#include "host/native_sdk/screens/screen_layer.h"

namespace host::screens {

engine::GameObject& SplashScreen::Show(ScreenLayer& layer, SplashScreenOptions options) {
  struct State {
    ScreenLayer* layer;
    SplashScreenOptions options;
    engine::Ref<engine::GameObject> screen;
    bool done = false;
    void Finish(bool shop) {
      engine::GameObject* open = screen.Get();
      if (done || !open) return;
      done = true;
      layer->Close(*open);
      if (shop && options.onOpenShop) options.onOpenShop();
      if (options.onClose) options.onClose();
    }
  };
  auto state = std::make_shared<State>(State{&layer, std::move(options), {}});
  std::weak_ptr<State> weak = state;
  engine::GameObject& screen = layer.Open(kScreenName, [weak] {
    if (auto s = weak.lock()) s->Finish(false);
  });
  state->screen = screen;
  const SplashScreenOptions& o = state->options;
  const bool shop = o.action == "shop";

  engine::GameObject& card = ScreenKit::Card(screen, {720, 470});
  ScreenKit::Header(card, "splashTitle", o.title, colors::kHeaderWarm);
  ScreenKit::CloseButton(card, "splashCloseButton", [state] { state->Finish(false); });
  ScreenKit::Icon(card, "splashIcon", shop ? "icon_shop" : "icon_star", TopCentre(110, {110, 110}));
  ScreenKit::Text(card, "splashMessage", o.message, Band(236, 100, 48), 27, colors::kTitle, true);
  if (shop) {
    ScreenKit::ButtonRow(card, {{"splashShopButton", Localized(o.localize, "shop", "Shop"), ButtonRole::Accent,
                                 [state] { state->Finish(true); }}},
                         32, 68, 300);
  } else {
    ScreenKit::ButtonRow(card, {{"splashOkButton", Localized(o.localize, "close", "Close"), ButtonRole::Primary,
                                 [state] { state->Finish(false); }}},
                         32, 68, 300);
  }
  return screen;
}

}  // namespace host::screens
