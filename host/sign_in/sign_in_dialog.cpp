/*
 * Builds the chooser as one card whose height follows the number of accounts, and wires its
 * buttons to the callbacks in the spec. Each callback is wrapped so that the screen closes before
 * the callback runs, which lets a callback open another screen without this one still being up.
 */
#include "host/sign_in/sign_in_dialog.h"

#include <memory>
#include <utility>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "host/native_sdk/screens/screen_kit.h"
#include "host/native_sdk/screens/screen_layer.h"

namespace host::sign_in {

using screens::ButtonRole;
using screens::ButtonSpec;
using screens::ScreenKit;

engine::GameObject& SignInDialog::Show(engine::App& app, SignInDialogSpec spec) {
  screens::ScreenLayer& layer = screens::ScreenLayer::Of(app);
  // Every answer closes the dialog first and runs at most once.
  auto screenRef = std::make_shared<engine::Ref<engine::GameObject>>();
  // The wrappers share screenRef, so once one answer has closed the screen, the others find it
  // gone or inactive and do nothing.
  auto once = [&layer, screenRef](std::function<void()> action) {
    return [&layer, screenRef, action = std::move(action)] {
      engine::GameObject* screen = screenRef->Get();
      if (screen == nullptr || !screen->ActiveSelf()) return;
      layer.Close(*screen);
      if (action) action();
    };
  };
  // Open needs the cancel action before the screen exists, which is why the wrappers hold a shared
  // reference that is filled in afterwards.
  std::function<void()> cancel = once(spec.onCancel);
  engine::GameObject& screen = layer.Open(spec.prefix + "Dialog", cancel);
  *screenRef = screen;

  // The test keeps the unsigned subtraction from wrapping. With six accounts first is 2, so
  // entries 2 to 5 are shown and named Account0 to Account3.
  std::size_t first = spec.accounts.size() > kMaxAccounts ? spec.accounts.size() - kMaxAccounts : 0;
  const std::size_t shown = spec.accounts.size() - first;
  const float width = 620;
  const float rowHeight = 60;
  const float rowStep = 72;
  // The message band starts at 116 and is 64 high, so the list begins 12 below it, at 192. Three
  // accounts take 216, giving a card height of 518; an empty list takes 52 for its notice, giving
  // 354.
  const float listTop = 96 + 20 + 64 + 12;
  const float listHeight = shown == 0 ? 52 : shown * rowStep;
  const float height = listTop + listHeight + 16 + 64 + 30;
  engine::GameObject& card = ScreenKit::Card(screen, {width, height});
  ScreenKit::Header(card, spec.prefix + "Title", spec.title, spec.headerColor);
  ScreenKit::Text(card, spec.prefix + "Message", spec.message, screens::Band(96 + 20, 64, 40), 24);
  if (shown == 0) {
    ScreenKit::Text(card, spec.prefix + "NoAccounts", "No accounts on this computer yet.",
                    screens::Band(listTop, 52, 40), 22, screens::colors::kMuted);
  }
  for (std::size_t i = first; i < spec.accounts.size(); ++i) {
    const LocalAccount& account = spec.accounts[i];
    ButtonSpec button{spec.prefix + "Account" + std::to_string(i - first), account.name, ButtonRole::Secondary,
                      once([choose = spec.onChoose, id = account.id] {
                        if (choose) choose(id);
                      })};
    ScreenKit::Button(card, button, screens::Band(listTop + (i - first) * rowStep, rowHeight, 60), 26);
  }
  std::vector<engine::Button*> row = ScreenKit::ButtonRow(
      card,
      {ButtonSpec{spec.prefix + "CreateButton", "New account", ButtonRole::Accent, once(spec.onCreate)},
       ButtonSpec{spec.prefix + "CancelButton", "Cancel", ButtonRole::Neutral, cancel}},
      30, 64, 250);
  // Index 1 is Cancel because it is the second spec passed above; reordering the row would move
  // the default answer to another button.
  if (row.size() == 2 && row[1] != nullptr) row[1]->GetGameObject().SetTag(std::string(engine::kDefaultAnswerTag));
  return screen;
}

}  // namespace host::sign_in
