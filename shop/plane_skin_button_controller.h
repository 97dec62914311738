#pragma once
// PlaneSkinButtonController: one plane skin on the skin panel. It shows
// whether the skin is locked, owned or equipped, the stars multiplier the
// skin scores with, and equips an owned skin when pressed.
//
// States, recomputed by SetupButton (each time the panel is shown and after
// every choice):
//   locked    `lockImage` shown, `coinMultiplier` empty, presses do nothing
//   owned     the free default skin, or the SDK inventory holds the unique
//             item `uniqueId`: no lock; the multiplier shows "1 x Coins"
//             (default) or "<starsMultiplier> x Stars"
//   selected  the stored "Skin" is `position`: `backgroundImage` tinted with
//             `selectedColor` (else `unselectedColor`)
// `owned` is set by SetupButton and cleared only by Reset (when the server
// takes skins away or the player changes). The gold skin's button (position
// 3) is hidden until the gold animation set has been downloaded.
//
// Pressing an owned skin stores "Speed" (the catalogue item's "speed"
// property, 1.0 without one), "Skin" and "SkinUniqueId"; the scene takes the
// skin when the panel closes, the speed applies at once. Main thread only.

#include <cstdint>
#include <string>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace skyhop {

class SkinSelectPanelController;

class PlaneSkinButtonController : public engine::Component {
 public:
  /// Skin position of the gold plane, which arrives by download.
  static constexpr int32_t kGoldPosition = 3;

  engine::Ref<SkinSelectPanelController> skinSelectPanelController;
  /// The card behind the skin, tinted to show the selection.
  engine::Ref<engine::Image> backgroundImage;
  /// Shown while the skin is not owned; never takes a press.
  engine::Ref<engine::Image> lockImage;
  /// The value stored as "Skin": 0 default, 1 blue, 2 green, 3 gold.
  int32_t position = 0;
  /// Catalogue item of the skin (its "speed" property).
  int32_t itemID = 0;
  /// Unique-item id that proves ownership ("BlueSkin-49", ...).
  std::string uniqueId;
  /// The free default plane.
  bool defaultSkin = false;
  bool owned = false;
  engine::Color selectedColor{1.0f, 0.84f, 0.3f, 1.0f};
  engine::Color unselectedColor = engine::Color::White();
  /// The skin's stars multiplier ("1 x Coins", "2 x Stars", or empty).
  engine::Ref<engine::TextLabel> coinMultiplier;

  // ---- what the player reads besides the Part's widgets ----
  /// The skin's picture (its first animation frame).
  engine::Ref<engine::Image> planeImage;
  /// "EQUIPPED", "TAP TO EQUIP" or "LOCKED".
  engine::Ref<engine::TextLabel> stateText;
  /// "Speed x1.2": how fast the game runs with this skin.
  engine::Ref<engine::TextLabel> speedText;

  /// Recomputes lock, ownership, multiplier and tint (see the header).
  void SetupButton();
  /// Back to locked: lock shown, not owned, no multiplier, unselected tint.
  void Reset();
  /// Equips the skin when owned; otherwise nothing.
  void ButtonClicked();

  /// The game speed this skin sets: the catalogue item's "speed" property
  /// read as a decimal number, 1.0 when the item, the property or a
  /// readable number is missing.
  float SkinSpeed() const;

 private:
  void ShowState(bool selected);
};

}  // namespace skyhop
