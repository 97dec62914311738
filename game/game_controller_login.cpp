// GameController: the three ways to tie progress to an account (the social
// network, the games-platform sign-in and the maker's account service), the
// SDK's login and logout answers, and the user-data sync with its dialogs.
//
// Tokens, authorisation codes and id tokens go to the SDK's login only: no
// log line, label or dialog carries them.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "game/game_controller.h"
#include "game/player_controller.h"
#include "game/prefs_keys.h"
#include "game/sign_in_services.h"
#include "sdk/callbacks/merge_conflict.h"
#include "sdk/callbacks/merge_conflict_data.h"
#include "sdk/callbacks/velmora_connect_response.h"
#include "sdk/core/json_helper.h"
#include "sdk/core/orvex.h"
#include "sdk/core/orvex_error_message.h"
#include "sdk/privacy/social_login_networks.h"

namespace skyhop {

namespace {

// Does two jobs: HandleResult picks the token out of the network's answer by this key, and both it
// and ResultText use the key to keep the token's value out of the log. It must therefore match the
// spelling in the answer.
constexpr const char* kAccessToken = "access_token";
// Counted in characters, not bytes; FirstCharacters applies it to the given name in the welcome
// line.
constexpr std::size_t kWelcomeNameLength = 15;

/// The status panel's line.
void SetStatusText(const engine::Ref<engine::GameObject>& panel, const std::string& text) {
  // A missing panel, child or label component ends the chain at null, and the text is then dropped
  // without a log line.
  engine::GameObject* object = panel.Get();
  engine::GameObject* label = object != nullptr ? object->FindChild("socialLoginStatusText") : nullptr;
  if (auto* t = label != nullptr ? label->GetComponent<engine::TextLabel>() : nullptr) t->text = text;
}

// Switches the button's whole game object, so its caption goes with it. A reference that gives
// null is skipped, which lets a scene leave out a button.
void Show(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) b->GetGameObject().SetActive(shown);
}

std::string Message(const orvex::OrvexErrorMessage& error) { return error.message.value_or(""); }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

/// The first `count` characters of UTF-8 `text` (a character is never cut).
std::string FirstCharacters(const std::string& text, std::size_t count) {
  // In UTF-8, each byte after the first of a character has 10 as its top two bits, so the mask
  // test is true for first bytes only. The cut falls just before the first byte of character
  // number count + 1. Take "Zoë", four bytes, with count 2: Z and o raise the counter to 2, and
  // the first byte of ë at index 2 returns substr(0, 2), "Zo". With count 3 the loop runs out and
  // the whole text comes back.
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80) {
      if (characters == count) return text.substr(0, i);
      ++characters;
    }
  }
  return text;
}

/// The result's text form for the log, with the token's value left out.
std::string ResultText(const SocialLoginResult& result) {
  // ordered_json keeps insertion order, so the log shows the keys in the dictionary's own order
  // with "cancelled" last. A result without a dictionary still gives an object holding that one
  // field.
  nlohmann::ordered_json text = nlohmann::ordered_json::object();
  if (result.ResultDictionary) {
    for (const auto& [key, value] : *result.ResultDictionary) {
      text[key] = key == kAccessToken ? std::string("(left out)") : value;
    }
  }
  text["cancelled"] = result.Cancelled;
  return text.dump();
}

// A default-constructed value is JSON null, not an empty object; the three UserLogin calls here
// pass it as their last argument.
nlohmann::ordered_json NoValidationData() { return nlohmann::ordered_json(); }

}  // namespace

// ---- wake and start-up steps ----

void GameController::HideAppleLoginButton() { Show(AppleLoginButton, false); }

void GameController::InitFacebook() {
  // The callback holds a Ref instead of a bare this and checks it when the answer comes, so an
  // answer that finds no controller is dropped. The other sign-in callbacks follow the same
  // pattern.
  engine::Ref<GameController> self(*this);
  SignInServices::Social().Init([self] {
    if (GameController* c = self.Get()) c->OnFBInitComplete();
  });
}

void GameController::RememberedPlatformSignIn() {
  // The flag is 1 after a successful platform sign-in and 0 after a platform logout, so a player
  // who never signed in, or who logged out, is not asked at start-up. The timer calls
  // InitGooglePlayGames directly, so this attempt does not raise the overlay flag as
  // PlatformSocialLogin does.
  if (GetApp().GetPrefs().GetInt(prefs::kPlatformConnected, 0) != 1) return;
  Invoke(kPlatformSignInTimer, [this] { InitGooglePlayGames(); }, 1.0);
}

void GameController::RequestVelmoraConnectUserInfo() {
  // Takes the same lock as VelmoraConnectLogin, so a login button pressed while this query is open
  // does nothing. The success and failure handlers release it.
  velmoraLoginProcessing = true;
  orvex::Orvex::Instance().velmoraConnectUserInfo();
}

// ---- social network ----

void GameController::OnFBInitComplete() {
  engine::Log::Info("Facebook Initialised");
  SocialNetwork& network = SignInServices::Social();
  network.SetAutoLogAppEventsEnabled(true);
  auto& sdk = orvex::Orvex::Instance();
  const int32_t privacy = sdk.GetPrivValue();
  // Collection is switched on for the values 2 and 3; for other values the network's setting is
  // left as it is.
  if (privacy == 2 || privacy == 3) network.SetAdvertiserIDCollectionEnabled(true);
  // Needs both an SDK session and the stored link. Because the flag is already 1, HandleResult
  // then just refreshes the buttons and does not call UserLogin again.
  if (sdk.IsLoggedIn() && GetApp().GetPrefs().GetInt(prefs::kFacebookConnected, 0) == 1) FacebookLogin();
  engine::Ref<GameController> self(*this);
  // One callback serves both the direct and the deferred link request, so DeepLinkCallback has to
  // cope with being called for each.
  auto deepLink = [self](const AppLinkResult& result) {
    if (GameController* c = self.Get()) c->DeepLinkCallback(result);
  };
  network.GetAppLink(deepLink);
  network.FetchDeferredAppLinkData(deepLink);
}

void GameController::FacebookLogin() {
  engine::Log::Info("Requesting Log In information");
  // Raised before the request goes out; HandleResult lowers it before looking at the outcome, so a
  // cancelled or failed login does not leave it up.
  overlayEnabled = true;
  engine::Ref<GameController> self(*this);
  SignInServices::Social().LogInWithReadPermissions({}, [self](const SocialLoginResult& result) {
    if (GameController* c = self.Get()) c->HandleResult(result);
  });
}

void GameController::ShowSocialLoggedIn() {
  Show(FBLoginButton, false);
  Show(FBLogoutButton, true);
  Show(highScoreButton, true);
  Show(FBShareButton, true);
}

// Works in two modes, chosen by the stored Facebook flag. With the flag set, the link already
// exists and each key merely refreshes the buttons. With it at 0, the loop gathers the user id and
// token, reports errors, and the SDK login follows after the loop.
void GameController::HandleResult(const SocialLoginResult& result) {
  engine::Log::Info("HandleResult START");
  engine::Log::Info("result:" + ResultText(result));
  fbLoggedIn = true;
  overlayEnabled = false;
  // Without a dictionary there is nothing to read: no dialog, no login, and the stored flag stays
  // as it was.
  if (!result.ResultDictionary) return;
  auto& sdk = orvex::Orvex::Instance();
  engine::Prefs& prefs = GetApp().GetPrefs();
  std::optional<std::string> socialId;
  std::optional<std::string> token;
  bool errorShown = false;
  for (const auto& [key, value] : *result.ResultDictionary) {
    // For the token just the key is logged; other entries are logged with their value.
    engine::Log::Info(key == kAccessToken ? key : key + " : " + value);
    if (prefs.GetInt(prefs::kFacebookConnected, 0) != 0) {
      ShowSocialLoggedIn();
      continue;
    }
    if (key == "user_id") {
      engine::Log::Info("Saving User Id");
      socialId = value;
    } else if (key == kAccessToken) {
      token = value;
    }
    // A cancelled result satisfies this on whichever key comes first, so errorShown is what keeps
    // a result with four keys from opening four dialogs.
    if ((key == "error" || result.Cancelled) && !errorShown) {
      // One dialog per result, however many keys it has.
      errorShown = true;
      // A player with an SDK session gets the choice of logging in again or playing as a guest;
      // without a session a plain message is enough.
      if (sdk.IsLoggedIn()) {
        ShowAuthErrorDialog();
      } else {
        sdk.ShowNativeDialog("Login Error", "Error communicating with the server!", "Ok");
      }
    }
  }
  // Checked after the loop because the two keys may come in either order. If one is missing,
  // neither the login nor the stored flag happens, so a half-complete answer is not remembered as
  // a link.
  if (socialId && token) {
    sdk.UserLogin(socialId, orvex::SocialLoginNetworks::Facebook, token, NoValidationData());
    ShowSocialLoggedIn();
    prefs.SetInt(prefs::kFacebookConnected, 1);
  }
}

void GameController::FacebookLogout() {
  engine::Prefs& prefs = GetApp().GetPrefs();
  // Cleared before anything else, so a later HandleResult takes the path that gathers the id and
  // token anew.
  prefs.SetInt(prefs::kFacebookConnected, 0);
  SignInServices::Social().LogOut();
  Show(FBLoginButton, true);
  Show(FBLogoutButton, false);
  // The SDK session is shared with the platform sign-in. While that is still connected, the
  // session and the high-score button stay.
  if (prefs.GetInt(prefs::kPlatformConnected, 0) == 0) {
    Show(highScoreButton, false);
    orvex::Orvex::Instance().UserLogout(false);
  }
  Show(FBShareButton, false);
}

void GameController::FBShare() {
  // One setting fills both the first and the last argument, so changing it alters both.
  const std::string logo = GetApp().GetSettings().GetString("logoImageUrl");
  SignInServices::Social().ShareLink(logo, "Skyhop Plane", "Check out Skyhop Plane for iOS and Android!", logo);
}

// ---- games-platform sign-in ----

void GameController::PlatformSocialLogin() {
  engine::Log::Info("Requesting Log In information");
  overlayEnabled = true;
  InitGooglePlayGames();
}

void GameController::InitGooglePlayGames() {
  PlatformSignIn& platform = SignInServices::Platform();
  PlatformSignIn::Configuration configuration;
  // Both requests must be in the configuration before Activate and Authenticate run:
  // OnPlatformAuthenticated later reads the id token from the platform and hands it to UserLogin.
  configuration.requestServerAuthCode = true;
  configuration.forceRefresh = false;
  configuration.requestIdToken = true;
  platform.Configure(configuration);
  platform.Activate(true);
  engine::Ref<GameController> self(*this);
  platform.Authenticate([self](bool success) {
    if (GameController* c = self.Get()) c->OnPlatformAuthenticated(success);
  });
}

void GameController::OnPlatformAuthenticated(bool success) {
  engine::Log::Info(std::string("GPG Login status success: ") + TrueFalse(success));
  // A failed attempt leaves the stored flag alone, so a remembered sign-in is tried again at the
  // next start-up.
  if (!success) {
    overlayEnabled = false;
    return;
  }
  PlatformSignIn& platform = SignInServices::Platform();
  const std::string userId = platform.UserId();
  // This line and the token line below log their heading without a value; the user id is the one
  // value written out.
  engine::Log::Info("GPG Server Auth: ");
  engine::Log::Info("GPG User Id: " + userId);
  engine::Log::Info("GPG Token Id: ");
  engine::Ref<GameController> self(*this);
  // The code arrives through its own callback, so the SDK login further down does not wait for it.
  platform.RequestServerSideAccess(false, [self](const std::string& code) {
    if (GameController* c = self.Get()) c->Target(code);
  });
  engine::Prefs& prefs = GetApp().GetPrefs();
  prefs.SetInt(prefs::kPlatformConnected, 1);
  overlayEnabled = false;
  Show(platformLoginButton, false);
  Show(platformLogoutButton, true);
  if (prefs.GetInt(prefs::kFacebookConnected, 0) == 0) Show(highScoreButton, false);
  orvex::Orvex::Instance().UserLogin(userId, orvex::SocialLoginNetworks::GooglePlayGames, platform.IdToken(),
                                     NoValidationData());
}

// The parameter is left unnamed because the code is not used; the log line records just that an
// answer came.
void GameController::Target(const std::string&) { engine::Log::Info("GPG Server Another Auth: "); }

void GameController::PlatformSocialLogout() {
  engine::Log::Info("Logout");
  engine::Prefs& prefs = GetApp().GetPrefs();
  prefs.SetInt(prefs::kPlatformConnected, 0);
  Show(platformLoginButton, true);
  Show(platformLogoutButton, false);
  // Mirror of the test in FacebookLogout: whichever link is cut last ends the SDK session. With
  // both flags at 1, FacebookLogout followed by this method calls UserLogout once, here, since the
  // first call still sees the platform flag at 1.
  if (prefs.GetInt(prefs::kFacebookConnected, 0) != 0) return;
  Show(highScoreButton, false);
  orvex::Orvex::Instance().UserLogout(false);
}

// ---- account service ----

void GameController::VelmoraAllLogin() { VelmoraConnectLogin(""); }
void GameController::VelmoraGoogleLogin() { VelmoraConnectLogin("google"); }
void GameController::VelmoraAppleLogin() { VelmoraConnectLogin("apple"); }
void GameController::VelmoraFacebookLogin() { VelmoraConnectLogin("facebook"); }

void GameController::VelmoraConnectLogin(const std::string& provider) {
  // Refuses a second login while one is signed in or still being answered.
  if (velmoraConnectLoggedIn || velmoraLoginProcessing) return;
  velmoraLoginProcessing = true;
  orvex::Orvex::Instance().velmoraConnectLogin(provider);
  // Releases the lock after the set time even if no answer comes, so that an abandoned login page
  // does not block the buttons for good.
  StartRoutine([this]() -> engine::Routine {
    co_await engine::WaitSeconds{kVelmoraLoginSeconds};
    velmoraLoginProcessing = false;
  });
}

void GameController::OnVelmoraLoginSuccessful(const std::string& data) {
  velmoraLoginProcessing = false;
  std::optional<orvex::VelmoraConnectResponse> response;
  try {
    response = orvex::JsonHelper::getObjectFromJson<std::optional<orvex::VelmoraConnectResponse>>(data);
  } catch (const std::exception&) {
    // Leaves response empty, so a parse failure and an empty answer share the exit below. The lock
    // is already released there, and the buttons still show the signed-out state, so the player
    // can try again.
    response.reset();  // JsonHelper logged why
  }
  if (!response) {
    engine::Log::Info("Account service answer could not be read");
    return;
  }
  if (engine::TextLabel* welcome = velmoraWelcomeText.Get()) {
    welcome->text = "Welcome" + FirstCharacters(response->given_name.value_or(""), kWelcomeNameLength);
    welcome->GetGameObject().SetActive(true);
  }
  Show(dashboardButton, true);
  Show(velmoraLogoutButton, true);
  Show(velmoraConnectButton, false);
  Show(FBLoginButton, false);
  Show(GoogleLoginButton, false);
  // Blocks further logins and is what lets VelmoraConnectLogout through.
  velmoraConnectLoggedIn = true;
  orvex::Orvex::Instance().UserLogin(response->email, orvex::SocialLoginNetworks::VelmoraConnect, response->token,
                                     NoValidationData());
}

// Restores the signed-out view. The error text is not used, so the player sees the login buttons
// return and no dialog.
void GameController::OnVelmoraLoginFailed(const std::string&) {
  velmoraLoginProcessing = false;
  if (engine::TextLabel* welcome = velmoraWelcomeText.Get()) welcome->GetGameObject().SetActive(false);
  Show(dashboardButton, false);
  Show(velmoraLogoutButton, false);
  Show(FBLoginButton, true);
  Show(GoogleLoginButton, true);
  Show(velmoraConnectButton, true);
  velmoraConnectLoggedIn = false;
}

void GameController::VelmoraConnectLogout() {
  // Without this test, a logout with no service account would still end an SDK session opened by
  // another sign-in.
  if (!velmoraConnectLoggedIn) return;
  Show(dashboardButton, false);
  auto& sdk = orvex::Orvex::Instance();
  sdk.UserLogout(false);
  sdk.velmoraConnectLogout();
  velmoraConnectLoggedIn = false;
  Show(velmoraConnectButton, true);
  Show(velmoraLogoutButton, false);
  if (engine::TextLabel* welcome = velmoraWelcomeText.Get()) welcome->GetGameObject().SetActive(false);
  Show(FBLoginButton, true);
  Show(GoogleLoginButton, true);
}

void GameController::VelmoraConnectOpenDashboard() { orvex::Orvex::Instance().velmoraConnectOpenDashboard(); }

// ---- SDK login and logout ----

void GameController::OnLoginSuccessful(bool resetData, const std::optional<std::string>&,
                                       const std::optional<std::string>&, bool isGuest) {
  engine::Log::Info("Login Successful!");
  if (isGuest) {
    engine::Log::Info("User is guest!");
    // A guest has no linked account, so both stored flags go to 0 and the login buttons return;
    // otherwise the next start-up would try to sign in again by itself.
    FacebookLogout();
    PlatformSocialLogout();
  }
  SetStatusText(socialLoginStatusPanel, isGuest ? "Playing as a guest" : "Signed in");
  ShowSocialLoginStatusPanel();
  if (resetData) {
    // Local data goes first, so that the skin buttons are redrawn from the state after the reset.
    ResetLocalData();
    engine::Log::Info("Login Successful!3");
    ResetSkinButtons();
  }
}

void GameController::OnLogoutSuccessful() {
  engine::Log::Info("Logout Successful1");
  SetStatusText(socialLoginStatusPanel, "Signed out");
  ShowSocialLoginStatusPanel();
  ResetLocalData();
  ResetSkinButtons();
}

void GameController::ResetLocalData() {
  auto& sdk = orvex::Orvex::Instance();
  // The reset comes before the two requests, which repeat those made at start-up so that events
  // and bonus are fetched for the player now active.
  sdk.ResetData();
  sdk.RequestTieredEvents();
  sdk.RequestDailyBonus();
  engine::Prefs& prefs = GetApp().GetPrefs();
  prefs.SetInt(prefs::kBackground, 0);
  prefs.SetInt(prefs::kSkin, 0);
  prefs.SetString(prefs::kSkinUniqueId, "");
  prefs.SetFloat(prefs::kSpeed, 1.0f);
  ApplyStoredSkinAndBackground();  // the plane's own skin, background 0 in every slot
}

void GameController::OnLoginFailed(const orvex::OrvexErrorMessage& error) {
  engine::Log::Info("Login failed! Error: " + Message(error));
  orvex::Orvex::Instance().ShowNativeDialog("Login Error", Message(error), "Ok");
  // HandleResult stores the Facebook flag without waiting for the SDK's answer; this takes it back
  // when the answer is a refusal. The platform flag is not touched.
  FacebookLogout();
}

void GameController::OnLogoutFailed(const orvex::OrvexErrorMessage& error) {
  engine::Log::Info("Logout failed! Error: " + Message(error));
  // Reports and nothing more: flags and buttons already changed by the logout methods are not put
  // back.
  orvex::Orvex::Instance().ShowNativeDialog("Logout Error", Message(error), "Ok");
}

void GameController::OnAuthenticationError(const orvex::OrvexErrorMessage& error) {
  engine::Log::Info("Authentication Error: " + Message(error));
  ShowAuthErrorDialog();
}

void GameController::ShowAuthErrorDialog() {
  orvex::Orvex::Instance().ShowUnauthorizedDialog(
      "Unauthorized",
      "The account you are currently using is not valid. Please select one of the actions to resolve the issue:",
      "Re-login", "Play as Guest");
}

void GameController::OnRequestLogin() {
  // Both logouts must come before the new login. They bring the Facebook flag to 0, and with it
  // still at 1 HandleResult would refresh the buttons without sending the new id and token to the
  // SDK.
  FacebookLogout();
  PlatformSocialLogout();
  engine::Log::Info("Login requested!");
  FacebookLogin();
}

void GameController::ShowSocialLoginStatusPanel() {
  SetShown(socialLoginStatusPanel, true);
  // A second login or logout keeps the panel up 6 s from the latest one.
  CancelInvoke(kHideStatusPanelTimer);
  Invoke(kHideStatusPanelTimer, [this] { HideSocialLoginStatusPanel(); }, kStatusPanelSeconds);
}

void GameController::HideSocialLoginStatusPanel() {
  engine::Log::Info("**** HIDE ****");
  SetShown(socialLoginStatusPanel, false);
}

// ---- user data ----

void GameController::ApplyPrivateGameState(bool withSkinUniqueId) {
  std::optional<PrivateGameState> state = ReadReceivedPrivateGameState();
  // With no readable state, the stored skin, background and speed stay as they are.
  if (!state) return;
  engine::Prefs& prefs = GetApp().GetPrefs();
  prefs.SetInt(prefs::kBackground, state->Background);
  prefs.SetInt(prefs::kSkin, state->Skin);
  prefs.SetFloat(prefs::kSpeed, state->Speed);
  // OnUserDataAvailable passes true and the merge handler false, so after a merge the stored
  // unique id is kept. When it is written, a missing id becomes an empty text and replaces the old
  // one.
  if (withSkinUniqueId) prefs.SetString(prefs::kSkinUniqueId, state->SkinUniqueId.value_or(""));
  ApplyStoredSkinAndBackground();
}

void GameController::OnUserDataAvailable() {
  ApplyPrivateGameState(true);
  UpdateShopPlayerValues();
  // Fresh data ends any earlier sync trouble, so both dialogs may appear again.
  showSyncDialog = true;
  showMergeDialog = true;
}

void GameController::OnUserDataError(const orvex::OrvexErrorMessage& error) {
  const std::string context =
      error.errorContext ? orvex::JsonHelper::getJSONFromObject(*error.errorContext) : std::string("null");
  engine::Log::Info("Error: " + Message(error) + "\n ErrorContext: " + context);
  // Other error ids are logged and leave the dialog flags as they are.
  if (error.id == 38) {
    showSyncDialog = true;
    showMergeDialog = true;
  }
}

void GameController::OnUserDataMergeConflict(const orvex::MergeConflictData& local,
                                             const orvex::MergeConflictData& remote) {
  // Returns before the copies below are replaced, so while the dialog is held back the stored pair
  // remains the one the player was shown.
  if (!showMergeDialog) return;
  // Copies are kept because the player's choice arrives later, in OnUserDataHandleMerge, when the
  // two references may be gone.
  localData = std::make_shared<orvex::MergeConflictData>(local);
  remoteData = std::make_shared<orvex::MergeConflictData>(remote);
  const std::string message = "Local time: " + std::to_string(local.metaData.clientTime) +
                              "\nLocal device model: " + local.metaData.deviceModel.value_or("") +
                              "\n\nRemote time: " + std::to_string(remote.metaData.clientTime) +
                              "\nRemote device model: " + remote.metaData.deviceModel.value_or("");
  orvex::Orvex::Instance().ShowMergeConflictDialog("Merge Conflict", message, "Local", "Remote", "Merge");
  // The two flags work against each other. A conflict shows its dialog, then blocks the next
  // conflict dialog and allows the sync one; a sync error does the reverse. Three conflicts in a
  // row therefore open one dialog, and a sync error between them allows a second.
  showSyncDialog = true;
  showMergeDialog = false;
}

// Gives the JSON to send for the chosen side. The result is empty when no conflict has been stored
// or the type is none of the three known ones, and OnUserDataHandleMerge passes that emptiness on.
std::optional<std::string> GameController::MergeDataFor(const std::string& mergeType) const {
  if (!localData || !remoteData) return std::nullopt;
  if (mergeType == orvex::MergeConflict::Local) return orvex::JsonHelper::getJSONFromObject(*localData);
  if (mergeType == orvex::MergeConflict::Remote) return orvex::JsonHelper::getJSONFromObject(*remoteData);
  if (mergeType == orvex::MergeConflict::Merge) {
    // The mix is fixed: player data, missions and metadata from this device, game state from the
    // remote side. Nothing is compared field by field.
    orvex::MergeConflictData merged;
    merged.playerData = localData->playerData;
    merged.gameState = remoteData->gameState;
    merged.missionData = localData->missionData;
    merged.metaData = localData->metaData;
    return orvex::JsonHelper::getJSONFromObject(merged);
  }
  return std::nullopt;
}

void GameController::OnUserDataHandleMerge(const std::string& mergeType) {
  orvex::Orvex::Instance().MergeUserData(MergeDataFor(mergeType), mergeType);
}

void GameController::OnUserDataMergeSuccessful() {
  orvex::Orvex::Instance().ShowNativeDialog("Merge Successful", "The User Data was merged succesfully!", "Ok!");
  ApplyPrivateGameState(false);
  UpdateShopPlayerValues();
  showSyncDialog = true;
  showMergeDialog = true;
}

void GameController::OnUserDataMergeFailed(const std::optional<std::string>& mergeData,
                                           const std::optional<std::string>& mergeType) {
  showSyncDialog = true;
  showMergeDialog = true;
  // The data and type go along with the dialog so that a retry can repeat the same merge without
  // rebuilding it.
  orvex::Orvex::Instance().ShowMergeFailedDialog("Merge Failed", "User Data could not be merged. Please try again!",
                                                 "Try Again", mergeData, mergeType);
}

void GameController::OnUserDataSyncError() {
  // Set before the early return, so even a sync error whose own dialog is held back lets the next
  // conflict be shown.
  showMergeDialog = true;
  if (!showSyncDialog) return;
  orvex::Orvex::Instance().ShowSyncErrorDialog(
      "Sync Error", "User Data synchronization error occurred. Please initiate merging process.",
      "Start merging process");
  showSyncDialog = false;
}

void GameController::OnUserDataLockError() {
  // Errors during the pause return before the timer is set again, so they do not lengthen it; the
  // dialog is allowed again kLockDialogSeconds after it was last shown.
  if (!showLockDialog) return;
  orvex::Orvex::Instance().ShowNativeDialog(
      "Lock Error", "User Data could not be written to the backend. Please try again in a few moments.", "Ok");
  showLockDialog = false;
  Invoke(kLockDialogTimer, [this] { SetShowLockDialog(); }, kLockDialogSeconds);
}

void GameController::SetShowLockDialog() { showLockDialog = true; }

}  // namespace skyhop
