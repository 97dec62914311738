#pragma once
// PlayerController: the plane. A tap lifts it (an upward impulse on its
// body), gravity pulls it down; it reports passed gaps, every tenth tap and
// its crash to the GameController.
//
// States: idle (on the start screen it bobs around height 0 and taps do not
// count), flying (taps count towards tappers) and dead (taps do nothing; 2 s
// after the crash the game ends). `tapperCount` is never reset, so the
// tenth-tap rule counts across games.
//
// The flight input is a tap (primary pointer, touch or space) that no UI
// widget takes. Main thread only.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/component.h"
#include "engine/sprite_animation.h"

namespace engine {
class Rigidbody2D;
class AudioSource;
}  // namespace engine

namespace skyhop {

class GameController;

class PlayerController : public engine::Component {
 public:
  /// Skin positions: 0 default, 1 blue, 2 green, 3 gold.
  static constexpr int kSkinSlots = 4;

  engine::Rigidbody2D* playerBody = nullptr;
  GameController* gameController = nullptr;
  /// One animation set per skin position; slot 3 (gold) is filled at run
  /// time when its asset bundle arrives, and is empty until then.
  std::array<std::optional<engine::SpriteAnimationClip>, kSkinSlots> playerSkinAnimators;
  /// Upward impulse per tap, newton-seconds; replaced by the game configuration.
  float jumpForce = 30.0f;
  /// Cap on the upward speed, metres per second.
  float maxYVelocity = 5.5f;
  bool dead = false;
  bool idleMode = true;
  /// Taps counted while flying, since the scene was loaded.
  int32_t tapperCount = 0;

  /// Delay between the crash and GameController::GameOver, seconds.
  static constexpr double kGameOverDelay = 2.0;
  /// Name of the one-shot timer that ends the game after a crash.
  static constexpr const char* kGameOverTimer = "GameOver";
  /// Name of the scene object of the ground: touching it ends the game at once.
  static constexpr const char* kGroundName = "Ground";

  /// The tap: counts (when flying) and lifts the plane (unless dead).
  void Jump();
  /// Shows the animation set of the stored "Skin", or the first one.
  void SetupPlayerSkin();
  /// Run by the one-shot timer 2 s after the crash.
  void GameOver();

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  /// True when this frame's input is a flight tap: a tap that is not a
  /// pointer press on a UI widget (a button, a panel).
  static bool FlightTapThisFrame(engine::App& app);

 private:
  void Die();
  /// The plane reached the ground: a flight ends there and then.
  void HitGround();
  engine::SpriteAnimation* Animator() const;
  engine::AudioSource* Sounds() const;
};

}  // namespace skyhop
