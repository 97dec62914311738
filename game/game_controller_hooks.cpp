// GameController: the steps that later features fill in. Login and user-data
// sync, adverts, asset bundles, remote configuration and the shop's own
// panels plug in here; until they exist these handlers are subscribed (the
// subscription table is complete) and do nothing, and the shop opens as an
// empty panel with its close button.
#include <string>

#include "engine/game_object.h"
#include "engine/ui/text_label.h"
#include "game/game_controller.h"

namespace skyhop {

// ---- account login and user-data sync ----
void GameController::OnVelmoraLoginSuccessful(const std::string&) {}
void GameController::OnVelmoraLoginFailed(const std::string&) {}
void GameController::OnLoginSuccessful(bool, const std::optional<std::string>&, const std::optional<std::string>&,
                                       bool) {}
void GameController::OnLoginFailed(const orvex::OrvexErrorMessage&) {}
void GameController::OnLogoutSuccessful() {}
void GameController::OnLogoutFailed(const orvex::OrvexErrorMessage&) {}
void GameController::OnAuthenticationError(const orvex::OrvexErrorMessage&) {}
void GameController::OnRequestLogin() {}
void GameController::OnUserDataAvailable() {}
void GameController::OnUserDataError(const orvex::OrvexErrorMessage&) {}
void GameController::OnUserDataMergeConflict(const orvex::MergeConflictData&, const orvex::MergeConflictData&) {}
void GameController::OnUserDataMergeSuccessful() {}
void GameController::OnUserDataMergeFailed(const std::optional<std::string>&, const std::optional<std::string>&) {}
void GameController::OnUserDataHandleMerge(const std::string&) {}
void GameController::OnUserDataSyncError() {}
void GameController::OnUserDataLockError() {}
void GameController::HideAppleLoginButton() {}
void GameController::InitFacebook() {}
void GameController::RememberedPlatformSignIn() {}
void GameController::RequestVelmoraConnectUserInfo() {}
void GameController::PlatformSocialLogin() {}
void GameController::PlatformSocialLogout() {}

// ---- adverts ----
void GameController::initVelmoraAds() {}
void GameController::OnOrvexResponseEventReceived(const orvex::OrvexResponse&) {}
void GameController::RequestBannerAd() {}
void GameController::HideBannerAd() {}

// ---- asset bundles ----
void GameController::OnAssetBundlesAvailable() {}
void GameController::OnAssetBundlesNotAvailable() {}

// ---- shop and skin panels ----
void GameController::OpenShop(const orvex::PlayerCurrency&) { OpenShop(); }

void GameController::SetShopLanguageLabel(const std::string& text) {
  engine::GameObject* panel = shopPanel.Get();
  engine::GameObject* label = panel != nullptr ? panel->FindChild("currentLanguage") : nullptr;
  if (label == nullptr) return;
  if (auto* text_label = label->GetComponent<engine::TextLabel>()) text_label->text = text;
}

void GameController::HideChangingLanguagePanel() {
  engine::GameObject* panel = shopPanel.Get();
  if (engine::GameObject* changing = panel != nullptr ? panel->FindChild("changingLanguagePanel") : nullptr) {
    changing->SetActive(false);
  }
}

}  // namespace skyhop
