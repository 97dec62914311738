/*
 * Lays out a calendar of reward tiles, up to seven in a row, on a card whose height follows the
 * number of rows. Show works out the sizes first, because the card must be opened at its full
 * height, and then places a tile for each day, a note and the collect button. The page's yes or no
 * answer is mapped to the collect and close callbacks. A day with status "collectible" decides
 * both the wording of the note and whether collecting is possible.
 */
#include "host/native_sdk/screens/daily_bonus_page.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "host/native_sdk/screens/card_page.h"
#include "host/native_sdk/screens/screen_kit.h"

namespace host::screens {
namespace {

constexpr float kWidth = 1160;
constexpr float kTileHeight = 250;
constexpr int kPerRow = 7;

// Builds one day's tile at a given place on the card. `index` is the position in the list and only
// makes the object names unique; the number the player sees is day.day.
void BuildTile(engine::GameObject& card, std::size_t index, const DailyBonusDayView& day, const Localize& localize,
               engine::Vector2 position, float width) {
  const bool today = day.status == "collectible";
  const bool collected = day.status == "collected";
  const engine::Color color = today ? colors::kTileHighlight : collected ? colors::kTileDone : colors::kTile;
  const std::string i = std::to_string(index);
  engine::GameObject& tile = ScreenKit::Tile(card, "dailyBonusDay" + i, TopLeft(position, {width, kTileHeight}), color)
                                 .GetGameObject();
  const std::string label = today ? Localized(localize, "today", "Today")
                                  : Format(Localized(localize, "day", "Day {0}"), std::to_string(day.day));
  ScreenKit::Text(tile, "dailyBonusDayLabel" + i, label, Band(10, 36, 8), 24, today ? colors::kTitle : colors::kBody,
                  true);
  // Up to two rewards side by side, each with its amount below.
  const std::size_t shown = std::min<std::size_t>(day.rewards.size(), 2);
  // The width inside a margin of 8 on each side is split between the rewards shown. The lower
  // bound of 1 avoids a division by zero on a day without rewards.
  const float slot = (width - 16) / float(std::max<std::size_t>(shown, 1));
  for (std::size_t r = 0; r < shown; ++r) {
    const RewardView& reward = day.rewards[r];
    const float x = 8 + slot * float(r);
    // Icons shrink with their slot: in a tile 150 wide, one reward has a slot of 134 and an icon
    // of 76, while two have slots of 67 and icons of 55.
    const float icon = std::min(slot - 12, 76.0f);
    ScreenKit::Icon(tile, "dailyBonusReward" + i + "_" + std::to_string(r), reward.icon,
                    TopLeft({x + (slot - icon) / 2, 62 + (76 - icon) / 2}, {icon, icon}));
    ScreenKit::Text(tile, "dailyBonusAmount" + i + "_" + std::to_string(r), reward.AmountText(),
                    TopLeft({x, 146}, {slot, 34}), 24, colors::kTitle, true);
  }
  // Only the first reward is named, even when two are shown.
  if (!day.rewards.empty()) {
    ScreenKit::Text(tile, "dailyBonusName" + i, day.rewards.front().name, Band(184, 26, 6), 17, colors::kMuted);
  }
  if (collected) ScreenKit::Icon(tile, "dailyBonusCheck" + i, "icon_check", TopCentre(208, {36, 36}));
}

}  // namespace

engine::GameObject& DailyBonusPage::Show(ScreenLayer& layer, DailyBonusPageOptions options) {
  const DailyBonusPageOptions& o = options;
  // `collect` picks the answer.
  auto finish = [onCollect = std::move(options.onCollect), onClose = std::move(options.onClose)](bool collect) {
    const auto& action = collect ? onCollect : onClose;
    if (action) action();
  };

  // An empty list is laid out as one day, so the tile width below never divides by zero.
  const std::size_t count = std::max<std::size_t>(o.days.size(), 1);
  // Rounds up: 7 days give (7 + 6) / 7 = 1 row, 8 days give 2.
  const int rows = int((count + kPerRow - 1) / kPerRow);
  const int perRow = int(std::min<std::size_t>(count, kPerRow));
  const float gap = 14;
  // Seven tiles share 1160 - 72 - 6 * 14 = 1004, about 143 each; with six or fewer the limit of
  // 150 applies.
  const float tileWidth = std::min(150.0f, (kWidth - 72 - gap * float(perRow - 1)) / float(perRow));
  const float rowWidth = tileWidth * float(perRow) + gap * float(perRow - 1);
  // From the top: header space, tile rows with their gaps, the note (40), a space, the button row
  // (66) and a bottom margin. One row gives 104 + 264 + 40 + 30 + 66 + 30 = 534. Keep this in step
  // with the positions used below.
  const float height = 104 + float(rows) * (kTileHeight + gap) + 40 + 30 + 66 + 30;
  auto page = CardPage::Open(layer,
                             {kScreenName, {kWidth, height}, "dailyBonusTitle",
                              Localized(o.localize, "daily_bonus_title", "Daily bonus"), colors::kHeaderWarm,
                              "dailyBonusCloseButton"},
                             std::move(finish));
  engine::GameObject& card = page->Card();

  bool collectible = false;
  for (std::size_t i = 0; i < o.days.size(); ++i) {
    const int row = int(i) / kPerRow;
    const int column = int(i) % kPerRow;
    // The full row is centred, and a shorter last row starts at the same left edge.
    const float x = (kWidth - rowWidth) / 2 + float(column) * (tileWidth + gap);
    BuildTile(card, i, o.days[i], o.localize, {x, 104 + float(row) * (kTileHeight + gap)}, tileWidth);
    collectible = collectible || o.days[i].status == "collectible";
  }
  const float noteTop = 104 + float(rows) * (kTileHeight + gap);
  ScreenKit::Text(card, "dailyBonusNote",
                  collectible ? Localized(o.localize, "daily_bonus_ready", "Your reward for today is ready!")
                              : Localized(o.localize, "daily_bonus_tomorrow", "Come back tomorrow for your next reward."),
                  Band(noteTop, 40, 40), 24, colors::kBody);
  auto buttons = ScreenKit::ButtonRow(
      card, {{"dailyBonusCollectButton", Localized(o.localize, "collect", "Collect"), ButtonRole::Primary,
              CardPage::Finisher(page, true)}},
      30, 66, 300);
  // Without a collectible day the button cannot be used, which leaves the cross and the back key
  // to end the page.
  buttons.front()->interactable = collectible;
  return page->Screen();
}

}  // namespace host::screens
