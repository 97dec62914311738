/*
 * Builds the page of a tiered event: time left, points against the goal, a progress bar and a
 * centred row of tier tiles. Show takes each tier's state string as given and picks colour,
 * button, check mark or caption from it; TierState is the rule that turns points into such a
 * string. A claim changes its tile in place and then reports the tier id, while the points and the
 * bar stay as they were when the page opened.
 */
#include "host/native_sdk/screens/tiered_event_page.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <utility>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "host/native_sdk/screens/card_page.h"
#include "host/native_sdk/screens/screen_kit.h"

namespace host::screens {

// The order of the tests matters: a claimed tier usually has its points too, so claimed is tested
// first. For a tier from 100 to 200, 99 points give "locked", 100 "current" and 200 "claimable".
std::string TieredEventPage::TierState(int64_t points, int64_t start, int64_t end, bool claimed) {
  if (claimed) return "claimed";
  if (points >= end) return "claimable";
  if (points >= start) return "current";
  return "locked";
}

std::string TieredEventPage::TimeLeft(int64_t seconds, const Localize& localize) {
  if (seconds <= 0) return Localized(localize, "event_ended", "Event ended");
  const int64_t days = seconds / 86400;
  // A far end reads better as a date than as a count of hundreds of days.
  if (days > kMaxCountdownDays) {
    // The date is the device clock plus the seconds left, in the device's time zone. Ten
    // characters and the terminator fit the buffer for four-digit years.
    const std::time_t end = std::time(nullptr) + static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&end, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return Format(Localized(localize, "event_ends_on", "Ends {0}"), date);
  }
  // Only the two largest units are shown. 7384 seconds give "2h 3m"; 93784 seconds give "1d 2h"
  // and the 3 minutes are dropped. The last minute reads "0h 0m", since only zero or less counts
  // as ended.
  const int64_t hours = (seconds % 86400) / 3600;
  const int64_t minutes = (seconds % 3600) / 60;
  std::string left = days > 0 ? std::to_string(days) + "d " + std::to_string(hours) + "h"
                              : std::to_string(hours) + "h " + std::to_string(minutes) + "m";
  return Format(Localized(localize, "event_time_left", "{0} left"), left);
}

engine::GameObject& TieredEventPage::Show(ScreenLayer& layer, TieredEventPageOptions options) {
  // `o` refers to `options`, so once onClose is moved out below, o.onClose must not be used; the
  // other members stay intact.
  const TieredEventPageOptions& o = options;
  const float width = 1120;
  auto page = CardPage::Open(layer,
                             {kScreenName, {width, 600}, "tieredEventName",
                              o.name.empty() ? Localized(o.localize, "tiered_title", "Star race") : o.name,
                              engine::Color::FromBytes(120, 82, 210), "tieredEventCloseButton"},
                             [onClose = std::move(options.onClose)](bool) {
                               if (onClose) onClose();
                             });
  engine::GameObject& card = page->Card();
  ScreenKit::Text(card, "tieredEventTimeLeft", TimeLeft(o.secondsLeft, o.localize), TopLeft({40, 100}, {400, 36}), 22,
                  colors::kMuted, true, engine::TextAlignment::MiddleLeft);
  // The last tier's end is the goal, which relies on the tiers being in ascending order.
  const int64_t goal = o.tiers.empty() ? 0 : o.tiers.back().end;
  ScreenKit::Text(card, "tieredEventPoints", std::to_string(o.points) + " / " + std::to_string(goal),
                  TopLeft({width - 440, 100}, {400, 36}), 24, colors::kTitle, true, engine::TextAlignment::MiddleRight);

  // The bar runs over every tier; its fill is the share of the last tier's end.
  const float barWidth = width - 80;
  ScreenKit::Tile(card, "tieredProgressTrack", TopLeft({40, 142}, {barWidth, 22}), colors::kTrack).cornerRadius = 11;
  // Points beyond the goal fill the bar and no more, and a goal of 0 leaves it empty instead of
  // dividing by zero. 250 of 1000 points give 0.25, a fill 260 wide on the 1040 track.
  const float share = goal > 0 ? float(std::clamp<double>(double(o.points) / double(goal), 0.0, 1.0)) : 0.0f;
  if (share > 0) {
    // The fill is never narrower than its height of 22, which leaves room for both rounded ends of
    // radius 11.
    ScreenKit::Tile(card, "tieredProgressBar", TopLeft({40, 142}, {std::max(22.0f, barWidth * share), 22}),
                    colors::kProgress)
        .cornerRadius = 11;
  }

  // Counting at least one tier keeps the width division below valid when the list is empty.
  const std::size_t count = std::max<std::size_t>(o.tiers.size(), 1);
  const float gap = 18;
  // Three tiers would get about 334 each and are capped at 320, so the row is 996 wide and starts
  // at x 62. Five tiers get 193.6 each and fill the 1040 between the margins.
  const float tileWidth = std::min(320.0f, (width - 80 - gap * float(count - 1)) / float(count));
  const float rowWidth = tileWidth * float(count) + gap * float(count - 1);
  for (std::size_t i = 0; i < o.tiers.size(); ++i) {
    const TierView& tier = o.tiers[i];
    const std::string index = std::to_string(i);
    const bool claimable = tier.state == "claimable";
    const bool claimed = tier.state == "claimed";
    const engine::Color color = claimable ? colors::kTileHighlight
                                : claimed ? colors::kTileDone
                                : tier.state == "current" ? engine::Color::FromBytes(226, 236, 252)
                                                          : colors::kTile;
    const float x = (width - rowWidth) / 2 + float(i) * (tileWidth + gap);
    engine::GameObject& tile = ScreenKit::Tile(card, "tieredTier" + index, TopLeft({x, 188}, {tileWidth, 300}), color)
                                   .GetGameObject();
    ScreenKit::Text(tile, "tieredTierName" + index, tier.name, Band(10, 40, 10), 28, colors::kTitle, true);
    ScreenKit::Text(tile, "tieredTierRange" + index, std::to_string(tier.start) + " - " + std::to_string(tier.end),
                    Band(50, 28, 10), 20, colors::kMuted);
    // Only the first three rewards are drawn, in slots that share the tile's width; any further
    // ones do not appear.
    const std::size_t shown = std::min<std::size_t>(tier.rewards.size(), 3);
    const float slot = (tileWidth - 20) / float(std::max<std::size_t>(shown, 1));
    for (std::size_t r = 0; r < shown; ++r) {
      const RewardView& reward = tier.rewards[r];
      const float rx = 10 + slot * float(r);
      ScreenKit::Icon(tile, "tieredReward" + index + "_" + std::to_string(r), reward.icon,
                      TopLeft({rx + (slot - 64) / 2, 90}, {64, 64}));
      ScreenKit::Text(tile, "tieredRewardAmount" + index + "_" + std::to_string(r), reward.AmountText(),
                      TopLeft({rx, 158}, {slot, 32}), 22, colors::kTitle, true);
    }
    if (claimable) {
      const int32_t tierId = tier.id;
      // The button is created without an action because its listener needs a reference to the
      // button itself. Its name carries the tier's id, while the tile and its labels carry the
      // position in the list.
      engine::Button& claim = ScreenKit::Button(
          tile, {"tieredClaimButton" + std::to_string(tier.id), Localized(o.localize, "claim", "Claim"),
                 ButtonRole::Primary, {}},
          TopCentre(218, {tileWidth - 60, 62}));
      engine::Ref<engine::GameObject> tileRef = tile;
      engine::Ref<engine::Button> claimRef = claim;
      // The listener outlives this call, so it holds copies of the callback and the id, and looks
      // up the tile and button through references it checks for null.
      claim.onClick.AddListener([onClaim = o.onClaim, tierId, tileRef, claimRef] {
        engine::Button* button = claimRef.Get();
        if (!button || !button->interactable) return;
        // The button is switched off and the tile marked as done before onClaim runs, so another
        // click on it reports nothing.
        button->interactable = false;
        button->GetGameObject().SetActive(false);
        if (auto* t = tileRef.Get()) {
          t->GetComponent<engine::Panel>()->color = colors::kTileDone;
          ScreenKit::Icon(*t, "tieredClaimed" + std::to_string(tierId), "icon_check", TopCentre(222, {54, 54}));
        }
        if (onClaim) onClaim(tierId);
      });
    } else if (claimed) {
      ScreenKit::Icon(tile, "tieredClaimed" + std::to_string(tier.id), "icon_check", TopCentre(222, {54, 54}));
    } else {
      // A current tier ending at 200 with 150 points shows "50 to go". State and points arrive
      // separately, so the difference is kept from going negative. Any state not handled above
      // reads as locked.
      const std::string caption = tier.state == "current"
                                      ? Format(Localized(o.localize, "tier_to_go", "{0} to go"),
                                               std::to_string(std::max<int64_t>(0, tier.end - o.points)))
                                      : Localized(o.localize, "tier_locked", "Locked");
      ScreenKit::Text(tile, "tieredTierState" + index, caption, Band(224, 50, 10), 22, colors::kMuted, true);
    }
  }
  ScreenKit::Text(card, "tieredEventHint",
                  Localized(o.localize, "tiered_hint", "Earn stars in the game to climb the tiers."),
                  Band(508, 60, 40), 22, colors::kBody);
  return page->Screen();
}

}  // namespace host::screens
