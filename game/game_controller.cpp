// GameController: game flow, panels, audio, quitting and the keyboard.
#include "game/game_controller.h"

#include <cctype>
#include <string>

#include "engine/app.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/widget.h"
#include "game/in_game_panel_controller.h"
#include "game/player_controller.h"
#include "game/player_data_access.h"
#include "game/prefs_keys.h"
#include "sdk/callbacks/user_data_callbacks.h"
#include "sdk/core/orvex.h"
#include "sdk/player_data/inventory.h"
#include "sdk/player_data/player_currency.h"
#include "sdk/player_data/wallet.h"
#include "sdk/player_data/player_data_update_reasons.h"
#include "sdk/tracking/orvex_tracking.h"

namespace skyhop {

// These are static, so their values outlive any one controller and carry over to the next scene's.
bool GameController::shouldCheckPrivacyPolicy = false;
bool GameController::shouldUseSocialLogin = false;
std::vector<std::string> GameController::userIds;
std::vector<std::string> GameController::userNames;

namespace {
/// How long the ads panel stays after a game ends, seconds.
constexpr double kShowAdsPanelSeconds = 3.0;
/// Delay of the tapper payout after game over, seconds.
constexpr double kTapperPayoutDelay = 1.1;
/// Delay of the game-over tracking events, seconds.
constexpr double kGameOverTrackingDelay = 2.0;
/// The splash screen asked for when a game's score first passes this.
constexpr int32_t kSplashScore = 4;
constexpr const char* kLevelName = "MainGame";
/// How long a daily-bonus reward stays on screen, seconds.
constexpr double kDailyBonusRewardSeconds = 3.0;
}  // namespace

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Asks about the whole parent chain, while SetShown sets just the object's own flag: a panel
// switched on under a hidden parent still counts as not shown. So does an object that is gone.
bool IsShown(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* o = object.Get();
  return o != nullptr && o->ActiveInHierarchy();
}

// Scores are zeroed here and not in SetupNewGame, so going back to the start panel leaves the last
// game's numbers in place.
void GameController::StartNewGame() {
  if (overlayEnabled) return;
  playerScore = 0;
  tapperScore = 0;
  if (PlayerController* plane = player.Get()) {
    plane->idleMode = false;
    plane->dead = false;
  }
  // The interval is the one in force now: a later configuration change takes
  // effect with the next game.
  InvokeRepeating(kSpawnTimer, [this] { SpawnObsticle(); }, 0.0, obsitcleSpawnFrequency);
  UpdateUI(GameStates::InGame);
  orvex::OrvexTracking::LevelStart(kLevelName).Track();
}

void GameController::SetupNewGame() {
  ClearOutOldObsticles();
  if (PlayerController* plane = player.Get()) {
    plane->dead = false;
    plane->idleMode = true;
    // Drops a plane timer still pending from the last game, so that it cannot fire into the fresh
    // one.
    plane->CancelInvoke(PlayerController::kGameOverTimer);
    if (engine::Rigidbody2D* body = plane->playerBody) {
      // Moving the body does not stop it; without this the plane would carry its fall and spin to
      // the start position.
      body->SetVelocity({0.0f, 0.0f});
      body->SetAngularVelocity(0.0f);
    }
    plane->GetTransform().SetPosition(initialPosition);
    plane->GetTransform().SetRotation(initialRotation);
  }
  UpdateUI(GameStates::Start);
  ApplyStoredSkinAndBackground();
  auto& sdk = orvex::Orvex::Instance();
  subs_.Replace(sdk.UserDataCallbacks.OnGameStateUpdated, this, &GameController::OnGameStateUpdated);
  UpdateUI(GameStates::Start);
}

// Places a copy of the template at the spawn point, shifted up or down at random: a point at y 1
// with a variance of 2 gives a y between -1 and 3. Without a spawn point the origin is used.
void GameController::SpawnObsticle() {
  if (obsticleTemplate == nullptr) return;
  engine::App& app = GetApp();
  const float dy = app.GetRandom().Range(-obsticleSpawnYVarience, obsticleSpawnYVarience);
  engine::Vector2 at{};
  if (engine::GameObject* point = obsticleSpawnPoint.Get()) at = point->GetTransform().Position();
  engine::GameObject& copy = app.GetScene().Instantiate(*obsticleTemplate, {at.x, at.y + dy},
                                                        GetTransform().Rotation(), obsticleMaster.Get());
  // The list holds references, so an obstacle destroyed elsewhere, as in the kill zone, leaves an
  // entry that resolves to null. Readers must check for that.
  listOfObsticles.emplace_back(copy);
}

void GameController::ClearOutOldObsticles() {
  engine::Scene& scene = GetApp().GetScene();
  for (const engine::Ref<engine::GameObject>& obstacle : listOfObsticles) {
    // An object whose destruction is already requested can still resolve here, so it is skipped
    // and not destroyed twice.
    if (engine::GameObject* o = obstacle.Get(); o != nullptr && !o->IsDestroyRequested()) scene.Destroy(*o);
  }
  listOfObsticles.clear();
}

// One scored gap is worth the stars multiplier of the chosen skin's item, or 1 when no skin is
// stored, the item is not in the inventory or it has no multiplier.
void GameController::AddToScore() {
  int32_t multiplier = 1;
  engine::Prefs& prefs = GetApp().GetPrefs();
  const std::string skinUniqueId = prefs.GetString(prefs::kSkinUniqueId, "");
  if (!skinUniqueId.empty()) {
    if (auto item = GameInventory().GetUniqueItem(skinUniqueId)) {
      multiplier = StarsMultiplierOf(*item).value_or(1);
    }
  }
  const int32_t old = playerScore;
  playerScore = old + multiplier;
  // Saved during play, the moment it is beaten, so a record does not depend on the game reaching
  // GameOver.
  if (prefs.GetInt(prefs::kHighScore, 0) < playerScore) prefs.SetInt(prefs::kHighScore, playerScore);
  // Comparing the old and new score catches a jump over the threshold: with multiplier 3, going
  // from 3 to 6 asks for the screen, and 6 to 9 does not ask again.
  if (old <= kSplashScore && playerScore > kSplashScore) orvex::Orvex::Instance().RequestSplashScreen("5stars");
}

void GameController::AddToTapper() { tapperScore += 1; }

// Stars are paid at once, tappers by a timer a little later. tempPlayerScore drops to 0 as soon as
// the wallet has the stars, while playerScore keeps the result for whoever reads it after the
// game.
void GameController::GameOver() {
  engine::Log::Info("GameOver");
  SetShown(showAdsPanel, true);
  tempPlayerScore = playerScore;
  tempTapperScore = tapperScore;
  if (playerScore != 0) {
    GameWallet().Add(kStarsCurrencyId, playerScore, orvex::PlayerDataUpdateReasons::LevelComplete, "Game Over Screen");
    tempPlayerScore = 0;
  }
  Invoke(kTapperPayoutTimer, [this] { AddTappersToInventory(); }, kTapperPayoutDelay);
  // Stops new obstacles; those already in the scene stay until SetupNewGame clears them.
  CancelInvoke(kSpawnTimer);
  UpdateUI(GameStates::GameOver);
  Invoke(kHideAdsPanelTimer, [this] { SetShown(showAdsPanel, false); }, kShowAdsPanelSeconds);
  Invoke(kGameOverTrackingTimer, [] {
    orvex::OrvexTracking::PlayerDies(kLevelName).Track();
    orvex::OrvexTracking::LevelComplete("SkyhopLevel").Track();
  }, kGameOverTrackingDelay);
}

// Shows the one panel that belongs to the state and hides the other three. state_ is stored first,
// so whatever runs when a panel is activated already reads the new state.
void GameController::UpdateUI(GameStates state) {
  state_ = state;
  SetShown(startPanel, state == GameStates::Start);
  if (InGamePanelController* panel = ingamePanel.Get()) {
    panel->GetGameObject().SetActive(state == GameStates::InGame);
  }
  SetShown(gameoverPanel, state == GameStates::GameOver);
  SetShown(shopPanel, state == GameStates::Shop);
}

// Unlike UpdateSkins, this leaves a renderer's present picture alone when the stored index is out
// of range, and falls back to the first backdrop only if that picture is empty.
void GameController::ApplyStoredSkinAndBackground() {
  const int background = GetApp().GetPrefs().GetInt(prefs::kBackground, 0);
  for (const auto& slot : backgroundSpriteRenderes) {
    engine::SpriteRenderer* renderer = slot.Get();
    if (renderer == nullptr) continue;
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (background >= 0 && static_cast<size_t>(background) < backgroundSprites.size()) {
      renderer->sprite = backgroundSprites[static_cast<size_t>(background)];
    }
    // A downloadable backdrop that has not arrived (yet) shows the first one
    // instead of an empty sky; its download puts it in place (UpdateSkins).
    if (renderer->sprite.empty() && !backgroundSprites.empty()) renderer->sprite = backgroundSprites.front();
  }
  if (PlayerController* plane = player.Get()) plane->SetupPlayerSkin();
}

// Chooses each picture afresh, so it can run after every download. With 4 stored and three
// pictures known, the first is shown; once the town bundle has grown the list to five, the town
// appears.
void GameController::UpdateSkins() {
  const int background = GetApp().GetPrefs().GetInt(prefs::kBackground, 0);
  for (const auto& slot : backgroundSpriteRenderes) {
    engine::SpriteRenderer* renderer = slot.Get();
    if (renderer == nullptr) continue;
    std::string picture;
    if (background >= 0 && static_cast<size_t>(background) < backgroundSprites.size()) {
      picture = backgroundSprites[static_cast<size_t>(background)];
    }
    if (picture.empty() && !backgroundSprites.empty()) picture = backgroundSprites.front();
    renderer->sprite = picture;
  }
  if (PlayerController* plane = player.Get()) plane->SetupPlayerSkin();
}

// The label names what the next press will do, so turning the sound off shows the "on" text. The
// choice is stored as 0 or 1.
void GameController::ToggleAudio() {
  engine::AudioSource* music = backgroundMusic.Get();
  std::string key;
  if (isAudioOn) {
    if (music != nullptr) music->mute = true;
    GetApp().GetPrefs().SetInt(prefs::kAudioState, 0);
    key = "toggleAudioOnButtonLabel";
    isAudioOn = false;
  } else {
    if (music != nullptr) {
      music->mute = false;
      // Muting leaves the track running, so it is started only if it is not already playing;
      // otherwise it would jump back to its beginning.
      if (!music->IsPlaying()) music->Play();
    }
    GetApp().GetPrefs().SetInt(prefs::kAudioState, 1);
    key = "toggleAudioOffButtonLabel";
    isAudioOn = true;
  }
  SetLabelOf(audioButton.Get(), Localized(key, key).value_or(key));
  ShowAudioIcon();
}

void GameController::ShowAudioIcon() {
  engine::Button* button = audioButton.Get();
  engine::GameObject* icon = button != nullptr ? button->GetGameObject().FindChild("Icon") : nullptr;
  if (auto* image = icon != nullptr ? icon->GetComponent<engine::Image>() : nullptr) {
    image->sprite = isAudioOn ? "icon_music_on" : "icon_music_off";
  }
}

void GameController::ShowDailyBonusReward(const orvex::PlayerCurrency& currency) {
  engine::TextLabel* label = dailyBonusRewardText.Get();
  // Only gains are announced; a zero or negative change shows nothing.
  if (label == nullptr || currency.Delta() <= 0) return;
  std::string name = currency.DisplayName().value_or(currency.Name().value_or(""));
  // value_or steps in only for an absent display name; this handles one that is present but empty.
  if (name.empty()) name = currency.Name().value_or("");
  // The cast to unsigned char is required, as tolower is undefined for negative char values such
  // as the bytes of accented UTF-8 letters.
  for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // Several currencies in one collection read as one line.
  std::string text = "+" + std::to_string(currency.Delta()) + (name.empty() ? "" : " " + name);
  // The label sits on a pill: showing and hiding go to the pill.
  engine::GameObject& notice =
      label->GetGameObject().Parent() != nullptr ? *label->GetGameObject().Parent() : label->GetGameObject();
  // Joins a notice still on screen: "+10 stars" followed by 2 diamonds reads "+10 stars  +2
  // diamonds". The timer check keeps leftover text on a pill with no pending hide from being
  // extended.
  if (notice.ActiveSelf() && IsInvoking(kHideDailyBonusRewardTimer)) text = label->text + "  " + text;
  label->text = text;
  notice.SetActive(true);
  Invoke(kHideDailyBonusRewardTimer, [this] {
    // Looked up again because the label may have been destroyed while the timer ran.
    engine::TextLabel* shown = dailyBonusRewardText.Get();
    if (shown == nullptr) return;
    engine::GameObject& pill = shown->GetGameObject();
    (pill.Parent() != nullptr ? *pill.Parent() : pill).SetActive(false);
  }, kDailyBonusRewardSeconds);
}

// Flips the panel directly and leaves state_ as it was. The splash screen is asked for on closing
// as well as on opening.
void GameController::ToggleShop() {
  if (engine::GameObject* panel = shopPanel.Get()) panel->SetActive(!panel->ActiveSelf());
  orvex::Orvex::Instance().ShowSplashScreen();
}

void GameController::OpenShop() { SetShown(shopPanel, true); }

void GameController::ToggleHighScores() {
  if (engine::GameObject* panel = highScorePanel.Get()) panel->SetActive(!panel->ActiveSelf());
  HideBannerAd();
  // Closing the high scores brings a new banner, as closing the other panels does.
  if (!IsShown(highScorePanel)) RequestBannerAd();
}

void GameController::QuitGame() { GetApp().GetServices().Quit(); }

void GameController::CloseQuitGamePanel() {
  SetShown(quitGamePanel, false);
  SetPaused(false);
}

void GameController::SetPaused(bool paused) {
  // A repeated pause must stop here: it would save the time scale 0 as the one to restore, and
  // resuming would leave the game frozen.
  if (paused == paused_) return;
  paused_ = paused;
  engine::Clock& clock = GetApp().GetClock();
  engine::AudioSource* music = backgroundMusic.Get();
  if (paused) {
    timeScaleBeforePause_ = clock.TimeScale();
    clock.SetTimeScale(0.0f);
    // Remembers whether this pause stopped the music, so that resuming does not start a track that
    // was already silent.
    musicPausedByUs_ = music != nullptr && music->IsPlaying();
    if (musicPausedByUs_) music->Pause();
  } else {
    clock.SetTimeScale(timeScaleBeforePause_);
    // The track may have been stopped or restarted by other code during the pause; it is resumed
    // only if it is still paused.
    if (musicPausedByUs_ && music != nullptr && music->IsPaused()) music->UnPause();
    musicPausedByUs_ = false;
  }
}

// A controller destroyed while paused gives back the saved time scale, or the next scene would
// begin at 0. With no current app the clock is not touched.
void GameController::OnDestroy() {
  // The clock belongs to the app and outlives this scene.
  if (paused_ && engine::App::CurrentOrNull() != nullptr) GetApp().GetClock().SetTimeScale(timeScaleBeforePause_);
  paused_ = false;
}

bool GameController::GameIsTopmost() {
  engine::GameObject* ours = quitGamePanel.Get();
  // With no quit panel there is no root to compare with, so the game counts as topmost; Update
  // then finds no panel to toggle.
  if (ours == nullptr) return true;
  while (ours->Parent() != nullptr) ours = ours->Parent();
  // Screens of other layers (the native side's dialogs, adverts) fill the
  // canvas over the game; one that takes presses at its centre holds the
  // back key. Asked of every widget, not of the draw order: a screen opened
  // this frame takes its place on top only at the end of the frame.
  const engine::Vector2 centre{engine::kCanvasWidth / 2, engine::kCanvasHeight / 2};
  for (engine::Widget* widget : GetApp().GetEventSystem().DrawList()) {
    if (!widget->raycastTarget || !widget->HitTest(centre)) continue;
    engine::GameObject* root = &widget->GetGameObject();
    while (root->Parent() != nullptr) root = root->Parent();
    // Widgets of the game's own canvas share its root and do not count; the first one from another
    // root settles the answer.
    if (root != ours) return false;
  }
  return true;
}

// Changes just what is drawn, not the stored choice, so the next UpdateSkins replaces it. The
// picture name is filled in by the background download.
void GameController::SetRuinBackground() {
  for (const auto& slot : backgroundSpriteRenderes) {
    if (engine::SpriteRenderer* renderer = slot.Get()) renderer->sprite = backgroundRuin;
  }
}

void GameController::SetTownBackground() {
  for (const auto& slot : backgroundSpriteRenderes) {
    if (engine::SpriteRenderer* renderer = slot.Get()) renderer->sprite = backgroundTown;
  }
}

void GameController::Update() {
  if (GetApp().GetInput().BackPressed() && GameIsTopmost()) {
    if (engine::GameObject* panel = quitGamePanel.Get()) {
      panel->SetActive(!panel->ActiveSelf());
      // Reads the flag after the toggle, so pausing follows the panel's new state: open pauses,
      // closed resumes.
      SetPaused(panel->ActiveSelf());
    }
  }
  ReadDeveloperKeys();
}

// The grants go through the same wallet and inventory as rewards from play, so they change the
// player's actual balances.
void GameController::ReadDeveloperKeys() {
  if (!developerMode) return;
  const engine::Input& input = GetApp().GetInput();
  constexpr const char* kReason = "debug";
  constexpr const char* kLocation = "gamecontroller";
  if (input.GetKeyDown(engine::Key::W)) GameInventory().Add(kDeveloperTestItemId, 1, kReason, kLocation);
  if (input.GetKeyDown(engine::Key::T)) GameInventory().Add(kTappersItemId, 10, kReason, kLocation);
  if (input.GetKeyDown(engine::Key::S)) GameWallet().Add(kStarsCurrencyId, 10, kReason, kLocation);
  if (input.GetKeyDown(engine::Key::D)) GameWallet().Add(kDiamondsCurrencyId, 10, kReason, kLocation);
}

// Accepts a null button, so callers can pass an unresolved reference straight in.
void GameController::SetLabelOf(engine::Button* button, const std::string& text) {
  if (button == nullptr) return;
  if (auto* label = button->GetGameObject().GetComponentInChildren<engine::TextLabel>(true)) label->text = text;
}

std::optional<std::string> GameController::Localized(const std::string& key, const std::string& fallback) {
  return orvex::Orvex::Instance().GetLocalization(key, fallback);
}

}  // namespace skyhop
