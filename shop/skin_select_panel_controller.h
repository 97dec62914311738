#pragma once
// SkinSelectPanelController: the skin panel, where the player equips a plane
// skin and a background among those they own. The buttons write the choice
// to the stored preferences ("Skin", "SkinUniqueId", "Speed",
// "Background"); closing the panel applies it to the scene and sends it to
// the SDK as the private game state.
//
// While shown the panel asks the SDK for its "shop" splash screen and
// follows that screen's shop link (closing itself, opening the shop); the
// banner advert is hidden and requested again when the panel hides. Buttons
// of downloaded content (gold plane, ruin and town backgrounds) appear as
// soon as their downloads arrive, also while the panel is open.
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/subscriptions.h"

namespace skyhop {

class BackgroundButtonController;
class GameController;
class PlaneSkinButtonController;

class SkinSelectPanelController : public engine::Component {
 public:
  std::vector<engine::Ref<BackgroundButtonController>> backgroundButtons;
  std::vector<engine::Ref<PlaneSkinButtonController>> skinButtons;
  engine::Ref<GameController> gameController;

  /// SetupButton on every background button, then on every skin button.
  void UpdateButtons();
  /// Applies the choice to the scene, sends the private game state, hides
  /// the panel (control `CloseSkinsPanel`).
  void CloseSkinsPanel();
  /// Sends the private game state built from the stored preferences.
  void SavePrivateGameState();
  /// The splash screen's shop link: close this panel, open the shop.
  void OnSplashScreenOpenShop();
  /// Shows the panel (control `OpenSkinsPanel`).
  void OpenSkinsPanel();
  /// True once the gold plane's animation set has been downloaded.
  bool HasGoldPlane() const;
  /// The first picture of skin position `position`'s animation set, or
  /// nothing while it has none.
  std::optional<std::string> FirstFrameOfSkin(int32_t position) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  /// Which downloads were there at the last UpdateButtons (bit per item).
  uint32_t DownloadsNow() const;
  template <class Button>
  static void CentreShownButtons(const std::vector<engine::Ref<Button>>& buttons);

  uint32_t downloadsShown_ = 0;
  engine::Subscriptions subs_;
};

}  // namespace skyhop
