#include "game/player_controller.h"

#include <algorithm>

#include "engine/app.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/game_controller.h"
#include "game/prefs_keys.h"

namespace skyhop {

namespace {
/// Backwards-and-up knock of a crash, newton-seconds.
constexpr engine::Vector2 kCrashImpulse{-5.0f, 10.0f};
/// Range of the crash spin, newton-metres (one physics step of force).
constexpr float kCrashTorque = 200.0f;
/// The sprite leans with the climb (degrees per metre per second), within limits.
constexpr float kLeanPerSpeed = 6.0f;
constexpr float kLeanUp = 25.0f;
constexpr float kLeanDown = -35.0f;
}  // namespace

bool PlayerController::FlightTapThisFrame(engine::App& app) {
  const engine::Input& input = app.GetInput();
  if (!input.Tap()) return false;
  // A pointer press that a widget takes (a button, a panel) is not a flight
  // tap; the space bar and presses on the open play area are.
  // The press is judged where it landed when it arrived: a button's click
  // in this same frame may already have hidden the button.
  if (input.GetMouseButtonDown(0) &&
      (input.PressTakenByWidget() || app.GetEventSystem().IsPointerOverWidget(input.PointerPosition()))) {
    return false;
  }
  return true;
}

void PlayerController::Start() { SetupPlayerSkin(); }

void PlayerController::Update() {
  // The quit panel holds the flight: no taps, no bobbing.
  if (gameController != nullptr && gameController->IsPaused()) return;
  if (FlightTapThisFrame(GetApp())) Jump();
  if (idleMode && GetTransform().Position().y < 0.0f) Jump();
  if (playerBody != nullptr && playerBody->Velocity().y > maxYVelocity) {
    playerBody->SetVelocity({0.0f, maxYVelocity});
  }
  // The picture (a child) leans with the climb while the plane flies; a
  // crashed plane tumbles with its body instead.
  if (engine::SpriteAnimation* animator = Animator(); animator != nullptr && playerBody != nullptr) {
    engine::GameObject& picture = animator->GetGameObject();
    if (&picture != &GetGameObject()) {
      const float lean = dead ? 0.0f : std::clamp(playerBody->Velocity().y * kLeanPerSpeed, kLeanDown, kLeanUp);
      picture.GetTransform().SetLocalRotation(lean);
    }
  }
}

void PlayerController::Jump() {
  if (dead && !idleMode) return;
  if (!dead && !idleMode) {
    tapperCount += 1;
    if (tapperCount % 10 == 0 && gameController != nullptr) gameController->AddToTapper();
  }
  if (playerBody != nullptr) playerBody->AddForce({0.0f, jumpForce}, engine::ForceMode2D::Impulse);
  if (!idleMode) {
    if (engine::AudioSource* sounds = Sounds()) sounds->PlayOneShot(engine::audio::AudioClips::kTap, 0.5f);
  }
}

void PlayerController::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.GetGameObject().Name() == kGroundName) {
    HitGround();
    return;
  }
  if (dead) return;
  if (other.CompareTag("Obsticle")) Die();
  if (!dead && other.CompareTag("ScoreChecker")) {
    if (gameController != nullptr) gameController->AddToScore();
    other.GetGameObject().SetActive(false);
    if (engine::AudioSource* sounds = Sounds()) sounds->PlayOneShot(engine::audio::AudioClips::kScore, 0.7f);
  }
}

void PlayerController::Die() {
  dead = true;
  if (playerBody != nullptr) {
    playerBody->AddForce(kCrashImpulse, engine::ForceMode2D::Impulse);
    playerBody->AddTorque(GetApp().GetRandom().Range(-kCrashTorque, kCrashTorque), engine::ForceMode2D::Force);
  }
  if (engine::AudioSource* sounds = Sounds()) sounds->PlayOneShot(engine::audio::AudioClips::kCrash, 0.8f);
  Invoke(kGameOverTimer, [this] { GameOver(); }, kGameOverDelay);
}

void PlayerController::HitGround() {
  if (idleMode) return;
  if (!dead) {
    dead = true;
    if (engine::AudioSource* sounds = Sounds()) sounds->PlayOneShot(engine::audio::AudioClips::kCrash, 0.8f);
  } else if (!IsInvoking(kGameOverTimer)) {
    return;  // this game has ended already
  }
  // The plane lies on the ground in plain sight: the game ends now rather
  // than after the crash's delay.
  CancelInvoke(kGameOverTimer);
  GameOver();
}

void PlayerController::GameOver() {
  if (gameController != nullptr) gameController->GameOver();
}

void PlayerController::SetupPlayerSkin() {
  const int skin = GetApp().GetPrefs().GetInt(prefs::kSkin, 0);
  engine::SpriteAnimation* animator = Animator();
  if (animator == nullptr) return;
  if (skin >= 0 && skin < kSkinSlots && playerSkinAnimators[static_cast<size_t>(skin)].has_value()) {
    animator->SetClip(*playerSkinAnimators[static_cast<size_t>(skin)]);
  } else if (playerSkinAnimators[0].has_value()) {
    animator->SetClip(*playerSkinAnimators[0]);
  }
}

engine::SpriteAnimation* PlayerController::Animator() const {
  return GetGameObject().GetComponentInChildren<engine::SpriteAnimation>(true);
}

engine::AudioSource* PlayerController::Sounds() const { return GetComponent<engine::AudioSource>(); }

}  // namespace skyhop
