#pragma once
// BackgroundButtonController: one background on the skin panel. Free
// backgrounds (`defaultSkin`) are always usable; the others once the SDK
// inventory holds their catalogue item. The ruin (position 3) and town
// (position 4) backgrounds arrive by download: their buttons are hidden
// until the game controller has their pictures.
//
// SetupButton runs each time the panel is shown and after every choice; it
// shows the picture, tints `backgroundImage` when the stored "Background" is
// `position`, and hides the lock of usable backgrounds (`owned` is set, never
// cleared). Pressing a usable background stores "Background" = `position`.
// Main thread only.

#include <cstdint>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace skyhop {

class SkinSelectPanelController;

class BackgroundButtonController : public engine::Component {
 public:
  /// Positions of the downloaded backgrounds.
  static constexpr int32_t kRuinPosition = 3;
  static constexpr int32_t kTownPosition = 4;

  engine::Ref<SkinSelectPanelController> skinSelectPanelController;
  /// The card behind the picture, tinted to show the selection.
  engine::Ref<engine::Image> backgroundImage;
  /// Shown while the background is not owned; never takes a press.
  engine::Ref<engine::Image> lockImage;
  /// The background's picture.
  engine::Ref<engine::Image> playerImage;
  /// The value stored as "Background".
  int32_t position = 0;
  /// Catalogue item that unlocks the background.
  int32_t itemID = 0;
  /// Free: always usable.
  bool defaultSkin = false;
  bool owned = false;
  engine::Color selectedColor{1.0f, 0.84f, 0.3f, 1.0f};
  engine::Color unselectedColor = engine::Color::White();

  /// "EQUIPPED", "TAP TO USE" or "LOCKED".
  engine::Ref<engine::TextLabel> stateText;

  /// Recomputes picture, visibility, lock and tint (see the header).
  void SetupButton();
  /// Uses the background when owned; otherwise nothing.
  void ButtonClicked();

 private:
  void ShowState(bool selected);
};

}  // namespace skyhop
