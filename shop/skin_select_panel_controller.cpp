/*
 * Drives the skin panel from its component callbacks: enabling refreshes the buttons, requests the
 * splash screen and subscribes to its shop link, while disabling drops that subscription and asks
 * for the banner again. A bit mask of arrived downloads is stored at each refresh and compared in
 * every Update, so new content triggers another refresh. A refresh first lets the buttons set
 * themselves up and then centres those left active. Scene and stored state are reached through
 * gameController, which is checked for null at each use.
 */
#include "shop/skin_select_panel_controller.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/game_controller.h"
#include "game/player_controller.h"
#include "sdk/callbacks/splash_screen_callbacks.h"
#include "sdk/core/orvex.h"
#include "shop/background_button_controller.h"
#include "shop/plane_skin_button_controller.h"

namespace skyhop {

void SkinSelectPanelController::UpdateButtons() {
  // Update compares against this value, so it has to be stored on each refresh; otherwise one
  // arrived download would cause a refresh every frame.
  downloadsShown_ = DownloadsNow();
  for (const auto& button : backgroundButtons) {
    if (BackgroundButtonController* b = button.Get()) b->SetupButton();
  }
  for (const auto& button : skinButtons) {
    if (PlaneSkinButtonController* b = button.Get()) b->SetupButton();
  }
  // Centring reads the active flags, so it has to follow both SetupButton loops.
  CentreShownButtons(backgroundButtons);
  CentreShownButtons(skinButtons);
}

template <class Button>
void SkinSelectPanelController::CentreShownButtons(const std::vector<engine::Ref<Button>>& buttons) {
  // Hidden buttons (content not downloaded yet) leave no gap: the shown ones
  // sit side by side around the middle of their row.
  std::vector<engine::RectTransform*> shown;
  for (const auto& button : buttons) {
    Button* b = button.Get();
    if (b == nullptr || !b->GetGameObject().ActiveSelf()) continue;
    if (auto* rt = b->GetGameObject().template GetComponent<engine::RectTransform>()) shown.push_back(rt);
  }
  constexpr float kGap = 28.0f;
  for (size_t i = 0; i < shown.size(); ++i) {
    engine::RectTransform& rt = *shown[i];
    const float step = rt.sizeDelta.x + kGap;
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
    // With three shown buttons 100 wide the step is 128 and the offsets are -128, 0 and 128; with
    // two they are -64 and 64. The step uses each button's own width, so even gaps rely on equal
    // widths in a row.
    rt.anchoredPosition = {step * (static_cast<float>(i) - static_cast<float>(shown.size() - 1) / 2.0f), 0.0f};
  }
}

void SkinSelectPanelController::CloseSkinsPanel() {
  if (GameController* game = gameController.Get()) game->UpdateSkins();
  SavePrivateGameState();
  GetGameObject().SetActive(false);
}

void SkinSelectPanelController::SavePrivateGameState() {
  // One record for the whole game: the controller builds it from the same
  // preferences the buttons write.
  if (GameController* game = gameController.Get()) game->SavePrivateGameState();
}

void SkinSelectPanelController::OnSplashScreenOpenShop() {
  CloseSkinsPanel();
  if (GameController* game = gameController.Get()) game->OpenShop();
}

void SkinSelectPanelController::OpenSkinsPanel() { GetGameObject().SetActive(true); }

bool SkinSelectPanelController::HasGoldPlane() const {
  GameController* game = gameController.Get();
  return game != nullptr && game->goldPlaneController.has_value();
}

std::optional<std::string> SkinSelectPanelController::FirstFrameOfSkin(int32_t position) const {
  GameController* game = gameController.Get();
  PlayerController* plane = game != nullptr ? game->player.Get() : nullptr;
  // The range is checked before the cast below, where a negative position would turn into a huge
  // index.
  if (plane == nullptr || position < 0 || position >= PlayerController::kSkinSlots) return std::nullopt;
  const auto& clip = plane->playerSkinAnimators[static_cast<size_t>(position)];
  if (!clip || clip->frames.empty()) return std::nullopt;
  return clip->frames.front();
}

// Bit 1 is the gold plane, 2 the ruin and 4 the town background, so gold plus town gives 5.
// Without a game controller the mask is 0.
uint32_t SkinSelectPanelController::DownloadsNow() const {
  GameController* game = gameController.Get();
  uint32_t bits = HasGoldPlane() ? 1u : 0u;
  if (game != nullptr && !game->backgroundRuin.empty()) bits |= 2u;
  if (game != nullptr && !game->backgroundTown.empty()) bits |= 4u;
  return bits;
}

void SkinSelectPanelController::OnEnable() {
  // The buttons show what is owned now; hidden buttons of downloaded
  // content are looked at again too.
  UpdateButtons();
  auto& sdk = orvex::Orvex::Instance();
  sdk.RequestSplashScreen("shop");
  subs_.Replace(sdk.SplashScreenCallbacks.OnSplashScreenOpenShop, this, &SkinSelectPanelController::OnSplashScreenOpenShop);
  if (GameController* game = gameController.Get()) game->HideBannerAd();
}

void SkinSelectPanelController::OnDisable() {
  // The splash screen's shop link belongs to the panel only while it is shown.
  subs_.Clear();
  if (GameController* game = gameController.Get()) game->RequestBannerAd();
}

void SkinSelectPanelController::Update() {
  if (DownloadsNow() != downloadsShown_) UpdateButtons();
}

}  // namespace skyhop
