/*
 * Turns a dialog spec into a card on a newly opened screen, with button clicks and the back key
 * leading to the same wrapped actions. The wrappers are built before the screen exists, so they
 * share an empty reference that is filled once the layer has opened it.
 */
#include "host/native_sdk/screens/dialog_screen.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/game_object.h"
#include "engine/object.h"
#include "host/native_sdk/screens/screen_layer.h"

namespace host::screens {

engine::GameObject& DialogScreen::Show(ScreenLayer& layer, DialogSpec spec) {
  // Each button closes the dialog, then answers. The shared slot lets the
  // back key reach the same wrapped actions.
  auto screenRef = std::make_shared<engine::Ref<engine::GameObject>>();
  auto answers = std::make_shared<std::vector<std::function<void()>>>();
  for (ButtonSpec& button : spec.buttons) {
    std::function<void()> action = std::move(button.onClick);
    // The layer is held by reference and must outlive the dialog; the action is a copy.
    auto wrapped = [&layer, screenRef, action] {
      engine::GameObject* screen = screenRef->Get();
      if (!screen || !screen->ActiveSelf()) return;  // already answered
      layer.Close(*screen);
      if (action) action();
    };
    answers->push_back(wrapped);
    button.onClick = wrapped;
  }
  std::function<void()> onBack;
  // An index past the last button leaves onBack empty, as if none were given.
  if (spec.backButton && *spec.backButton < answers->size()) {
    onBack = [answers, index = *spec.backButton] { (*answers)[index](); };
  }

  engine::GameObject& screen = layer.Open(spec.screenName, std::move(onBack));
  *screenRef = screen;

  const float width = 760;
  const float textWidth = width - 2 * 48;
  // The rest of the card takes 244, so it is 304 to 644 tall.
  const float messageHeight = std::clamp(ScreenKit::TextHeight(spec.message, textWidth, 26) + 12, 60.0f, 400.0f);
  const float height = 96 + 24 + messageHeight + 28 + 64 + 32;
  engine::GameObject& card = ScreenKit::Card(screen, {width, height});
  ScreenKit::Header(card, kTitleName, spec.title, spec.headerColor);
  ScreenKit::Text(card, kMessageName, spec.message, Band(96 + 20, messageHeight, 48), 26);
  ScreenKit::ButtonRow(card, spec.buttons, 30, 64, 300);
  return screen;
}

}  // namespace host::screens
