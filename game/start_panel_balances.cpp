/*
 * Shows the star and tapper counts as two small pills on the start panel. Build creates the pills,
 * attaches the component to the panel and hands it the two labels. From then on the numbers come
 * from Refresh, which reads the wallet and the inventory afresh and keeps no copy. Awake ties
 * Refresh to the player-data events, and OnEnable repeats it when the panel appears.
 */
#include "game/start_panel_balances.h"

#include <algorithm>
#include <string>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_factory.h"
#include "game/game_controller.h"
#include "game/player_data_access.h"
#include "sdk/callbacks/user_data_callbacks.h"
#include "sdk/core/orvex.h"
#include "sdk/player_data/inventory.h"
#include "sdk/player_data/wallet.h"

namespace skyhop {

void StartPanelBalances::Refresh() {
  // Unknown balances (-1 before the first refresh) read as 0.
  const int32_t stars = std::max(0, GameWallet().GetCurrencyBalance(GameController::kStarsCurrencyId));
  // The same clamp as for the stars: an amount of -1 is shown as "0", while 12 stays "12".
  const int32_t tappers = std::max(0, GameInventory().GetItemAmount(GameController::kTappersItemId));
  // Each label is tested on its own, so Refresh can run before Build has assigned them or after
  // one is gone.
  if (engine::TextLabel* label = starsAmountText.Get()) label->text = std::to_string(stars);
  if (engine::TextLabel* label = tapperAmountText.Get()) label->text = std::to_string(tappers);
}

// The event's reason and changed data are ignored, because re-reading two balances is simpler than
// picking them out of the update.
void StartPanelBalances::OnPlayerDataUpdated(const std::optional<std::string>&, const orvex::PlayerDataUpdatedData&) {
  Refresh();
}

void StartPanelBalances::Awake() {
  auto& user = orvex::Orvex::Instance().UserDataCallbacks;
  subs_.Replace(user.OnPlayerDataUpdated, this, &StartPanelBalances::OnPlayerDataUpdated);
  subs_.Replace(user.OnUserDataAvailable, this, &StartPanelBalances::Refresh);
  subs_.Replace(user.OnUserDataMergeSuccessful, this, &StartPanelBalances::Refresh);
}

void StartPanelBalances::OnEnable() { Refresh(); }

StartPanelBalances& StartPanelBalances::Build(engine::GameObject& startPanel) {
  using engine::UiFactory;
  using engine::UiLayout;
  auto pill = [&](const std::string& name, const char* icon, float x) -> engine::TextLabel& {
    // Both pills are 210 wide and sit at -115 and 115, which leaves a gap of 20 between them.
    engine::Panel& panel = UiFactory::CreatePanel(&startPanel, name, UiLayout::At({0.5f, 0}, {x, 10}, {210, 56}));
    panel.sprite = "ui_panel_dark";
    panel.raycastTarget = false;
    engine::Image& image =
        UiFactory::CreateImage(&panel.GetGameObject(), "Icon", icon, UiLayout::At({0, 0.5f}, {10, 0}, {40, 40}));
    image.preserveAspect = true;
    image.raycastTarget = false;
    engine::TextLabel& label = UiFactory::CreateLabel(&panel.GetGameObject(), name + "Text", "0",
                                                      UiLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {26, 0}, {-72, -8}});
    label.fontSize = 30;
    label.bold = true;
    label.alignment = engine::TextAlignment::MiddleLeft;
    label.wrap = false;
    return label;
  };
  // A row above the title: the corners hold the account, event and advert controls.
  engine::TextLabel& stars = pill("startStarsAmount", "icon_star", -115);
  engine::TextLabel& tappers = pill("startTapperAmount", "icon_tapper", 115);
  auto& balances = startPanel.AddComponent<StartPanelBalances>();
  balances.starsAmountText = stars;
  balances.tapperAmountText = tappers;
  // Needed after the labels are set: a Refresh that ran while the component was being added had no
  // labels to write to.
  balances.Refresh();
  return balances;
}

}  // namespace skyhop
