/*
 * Lays prize tiles out in a ring and runs a light round them to a prize drawn by weight. Show
 * builds the screen and attaches a WheelSpinner; the spin button calls Spin, which fixes the
 * target, and the spinner's Step then moves the light each update until it lands and the prize is
 * reported. The handlers and the spinner share one WheelState, and the back action holds it
 * weakly.
 */
#include "host/native_sdk/screens/prize_wheel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "engine/app.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "host/native_sdk/screens/screen_kit.h"
#include "host/native_sdk/screens/screen_layer.h"

namespace host::screens {
namespace {

// Distance from the ring's centre to the centre of each tile.
constexpr float kRadius = 200;
constexpr float kTile = 104;
// Full rounds the light makes before the extra steps to the target.
constexpr int kLaps = 3;

// One opening of the wheel. It goes from idle to spinning to spun and never back, so a new spin
// needs a new Show.
struct WheelState {
  ScreenLayer* layer = nullptr;
  PrizeWheelOptions options;
  engine::Ref<engine::GameObject> screen;
  std::vector<engine::Ref<engine::Panel>> tiles;
  engine::Ref<engine::Button> spinButton;
  engine::Ref<engine::TextLabel> message;
  bool spinning = false;
  bool spun = false;
  bool closed = false;
  std::size_t lit = 0;     // segment the light is on
  std::size_t target = 0;  // segment drawn
  double elapsed = 0;

  // Repaints every tile instead of just the old and new one, so a single tile stays lit even when
  // a frame skips several.
  void Light(std::size_t index) {
    lit = index;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      engine::Panel* tile = tiles[i].Get();
      if (!tile) continue;
      tile->color = i == index ? colors::kTileHighlight : colors::kTile;
      tile->GetRectTransform().scale = i == index ? 1.1f : 1.0f;
    }
  }
  void Close() {
    engine::GameObject* open = screen.Get();
    // Refused during a spin, so a drawn prize is reported before the screen can close. Setting
    // `closed` ahead of the calls below keeps onClose to one run.
    if (closed || spinning || !open) return;
    closed = true;
    layer->Close(*open);
    if (options.onClose) options.onClose();
  }
  void Spin() {
    if (spinning || spun || options.segments.empty()) return;
    const uint64_t total = PrizeWheel::TotalWeight(options.segments);
    if (total == 0) return;
    // The modulo keeps the roll below the total whatever the source returns. Without a source the
    // roll is 0, which picks the first segment with a positive weight.
    const uint64_t roll = options.random ? options.random(total) % total : 0;
    target = PrizeWheel::Pick(options.segments, roll);
    if (target >= options.segments.size()) return;
    spinning = true;
    elapsed = 0;
    spinStart = lit;
    if (auto* button = spinButton.Get()) button->interactable = false;
  }
  void Step(double dt) {
    if (!spinning) return;
    elapsed += dt;
    const std::size_t n = options.segments.size();
    // Whole laps plus the distance to the target. With 8 segments, start 0 and target 5 this is 24
    // + 5 = 29, and 29 % 8 = 5. Adding n before subtracting keeps the unsigned value from wrapping
    // when the target lies before the start.
    const double steps = double(kLaps * n + (target + n - spinStart) % n);
    const double t = std::min(elapsed / PrizeWheel::kSpinSeconds, 1.0);
    // Fast at first, slow at the end: at half time 1 - 0.125 = 0.875 of the way is done, which is
    // 25 of 29 steps.
    const double eased = 1 - std::pow(1 - t, 3);
    const std::size_t start = spinStart;
    // The tiny addition stops rounding error from losing a step when the product falls just under
    // a whole number.
    Light((start + std::size_t(std::floor(eased * steps + 1e-9))) % n);
    if (t < 1) return;
    // The flags change before onPrize runs, so that callback is able to close the wheel.
    spinning = false;
    spun = true;
    Light(target);
    const WheelSegment& prize = options.segments[target];
    if (auto* label = message.Get()) {
      label->text = Format(Localized(options.localize, "wheel_won", "You won {0}!"),
                           prize.reward.AmountText() + " " + prize.reward.name);
    }
    if (auto* button = spinButton.Get()) {
      if (engine::GameObject* caption = button->GetGameObject().FindChild("Text")) {
        caption->GetComponent<engine::TextLabel>()->text = prize.reward.AmountText();
      }
    }
    if (options.onPrize) options.onPrize(target, prize);
  }
  std::size_t spinStart = 0;
};

// Runs the light while the wheel turns (game time, so headless runs can
// advance through a spin).
class WheelSpinner : public engine::Component {
 public:
  explicit WheelSpinner(std::shared_ptr<WheelState> state) : state_(std::move(state)) {}
  void Update() override { state_->Step(GetApp().GetClock().DeltaTime()); }

 private:
  std::shared_ptr<WheelState> state_;
};

}  // namespace

// Skips the same segments as Pick, so every roll below this total lands on one. A negative weight
// cast to unsigned would become huge.
uint64_t PrizeWheel::TotalWeight(const std::vector<WheelSegment>& segments) {
  uint64_t total = 0;
  for (const WheelSegment& segment : segments) {
    if (segment.weight > 0) total += uint64_t(segment.weight);
  }
  return total;
}

// Walks the segments, taking each weight off the roll until it fits. Weights 5, 0, 3 with roll 6:
// 6 - 5 = 1, the zero is skipped, 1 < 3 gives index 2.
std::size_t PrizeWheel::Pick(const std::vector<WheelSegment>& segments, uint64_t roll) {
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (segments[i].weight <= 0) continue;
    if (roll < uint64_t(segments[i].weight)) return i;
    roll -= uint64_t(segments[i].weight);
  }
  return segments.size();
}

engine::GameObject& PrizeWheel::Show(ScreenLayer& layer, PrizeWheelOptions options) {
  auto state = std::make_shared<WheelState>();
  state->layer = &layer;
  state->options = std::move(options);
  std::weak_ptr<WheelState> weak = state;
  engine::GameObject& screen = layer.Open(kScreenName, [weak] {
    if (auto s = weak.lock()) s->Close();
  });
  state->screen = screen;
  const PrizeWheelOptions& o = state->options;

  const float height = 660;
  engine::GameObject& card = ScreenKit::Card(screen, {940, height});
  ScreenKit::Header(card, "wheelTitle", o.title.empty() ? Localized(o.localize, "wheel_title", "Prize wheel") : o.title,
                    colors::kHeaderWarm);
  ScreenKit::CloseButton(card, "wheelCloseButton", [state] { state->Close(); });

  // Works out to (470, 358): half the card's width of 940, and low enough that the tiles span 106
  // to 610 of its 660 height.
  const engine::Vector2 centre{470, 96 + 30 + kRadius + kTile / 2 - 20};
  engine::Panel& ring = ScreenKit::Tile(card, "wheelRing", TopLeft(centre - engine::Vector2{kRadius + 8, kRadius + 8},
                                                                   {2 * kRadius + 16, 2 * kRadius + 16}),
                                        engine::Color::FromBytes(58, 123, 213, 40));
  ring.cornerRadius = kRadius + 8;
  const std::size_t n = o.segments.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Segment 0 sits at the top and the rest follow clockwise; with four, segment 1 is at angle 0,
    // on the right.
    const double angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * double(i) / double(std::max<std::size_t>(n, 1));
    const engine::Vector2 at{centre.x + kRadius * float(std::cos(angle)) - kTile / 2,
                             centre.y + kRadius * float(std::sin(angle)) - kTile / 2};
    const std::string index = std::to_string(i);
    engine::Panel& tile = ScreenKit::Tile(card, "wheelSegment" + index, TopLeft(at, {kTile, kTile}));
    // A centred pivot makes the lit tile grow evenly on all sides. The position then has to move
    // by half a tile to stay put: (418, 106) becomes (470, 158).
    tile.GetRectTransform().pivot = {0.5f, 0.5f};
    tile.GetRectTransform().anchoredPosition = at + engine::Vector2{kTile / 2, kTile / 2};
    const RewardView& reward = o.segments[i].reward;
    ScreenKit::Icon(tile.GetGameObject(), "wheelIcon" + index, reward.icon, TopCentre(8, {56, 56}));
    ScreenKit::Text(tile.GetGameObject(), "wheelAmount" + index, reward.AmountText(), Band(66, 30, 4), 22,
                    colors::kTitle, true);
    state->tiles.push_back(tile);
  }
  state->message = ScreenKit::Text(card, "wheelMessage", o.message, TopLeft(centre - engine::Vector2{150, 84}, {300, 76}),
                                   22, colors::kBody);
  state->spinButton = ScreenKit::Button(card, {"wheelSpinButton", Localized(o.localize, "spin", "Spin"),
                                               ButtonRole::Accent, [state] { state->Spin(); }},
                                        TopLeft(centre - engine::Vector2{110, 0}, {220, 76}), 30);
  // Needs the finished tile list, and sets the segment the spin starts from.
  state->Light(0);
  screen.AddComponent<WheelSpinner>(state);
  return screen;
}

}  // namespace host::screens
