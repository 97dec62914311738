#include "game/autopilot.h"

#include <algorithm>
#include <limits>

#include "engine/app.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/game_controller.h"
#include "game/game_scene.h"
#include "game/player_controller.h"
#include "game/prefs_keys.h"

namespace skyhop {

namespace {
/// Seconds the pilot waits on the start and game-over panels.
constexpr double kStartDelay = 0.6;
constexpr double kRestartDelay = 1.6;
/// Seconds the pilot looks at a dialog drawn over the game before answering it.
constexpr double kDialogDelay = 0.8;
/// Shortest time between two taps, seconds.
constexpr double kTapInterval = 0.12;
/// An obstacle counts as ahead while its centre is less than this behind the plane.
constexpr float kPassedMargin = 0.8f;
/// How far off a misjudged aim is, world units (beyond the gap's half height).
constexpr float kMisjudgement = 2.3f;
/// The pilot keeps a little below the aim: each tap lifts the plane.
constexpr float kBelowAim = 0.35f;
}  // namespace

void Autopilot::Start() {
  random_.Seed(GetApp().GetRandom().Next());
  game_ = GameScene::Controller(GetApp().GetScene());
  stateSince_ = GetApp().GetClock().Time();
}

void Autopilot::Update() {
  GameController* game = game_.Get();
  if (game == nullptr) return;
  const double now = GetApp().GetClock().Time();
  // A dialog over the game (consent, a bonus, a notice) is answered first,
  // with its default answer, as most players would.
  if (engine::GameObject* answer = GetApp().GetScene().FindWithTag(engine::kDefaultAnswerTag)) {
    if (answer->InstanceId() != dialogAnswer_) {
      dialogAnswer_ = answer->InstanceId();
      dialogSince_ = now;
    } else if (now - dialogSince_ >= kDialogDelay) {
      QueueClick(*answer);
      dialogSince_ = now;  // one press per wait
    }
    return;
  }
  dialogAnswer_ = 0;
  const GameStates state = game->CurrentState();
  if (state != lastState_) {
    if (state == GameStates::GameOver) {
      summary_.games += 1;
      summary_.bestScore = std::max(summary_.bestScore, game->playerScore);
      summary_.starsEarned += game->playerScore;
      summary_.tappersEarned += game->tapperScore;
    }
    lastState_ = state;
    stateSince_ = now;
  }
  switch (state) {
    case GameStates::Start:
      if (!game->overlayEnabled && now - stateSince_ >= kStartDelay) {
        QueueClick("StartNewGame");
        stateSince_ = now;  // one press per wait
      }
      break;
    case GameStates::InGame:
      Fly(*game);
      break;
    case GameStates::GameOver:
      // After the tapper payout, press the restart button.
      if (now - stateSince_ >= kRestartDelay) {
        QueueClick("Restart");
        stateSince_ = now;
      }
      break;
    case GameStates::Shop:
      break;
  }
}

void Autopilot::Fly(GameController& game) {
  PlayerController* plane = game.player.Get();
  if (plane == nullptr || plane->dead || plane->playerBody == nullptr) return;
  const engine::Vector2 at = plane->GetTransform().Position();
  // The nearest obstacle still ahead; its gap is centred on its origin.
  engine::GameObject* next = nullptr;
  float nextX = std::numeric_limits<float>::max();
  for (const auto& ref : game.listOfObsticles) {
    engine::GameObject* obstacle = ref.Get();
    if (obstacle == nullptr) continue;
    const float x = obstacle->GetTransform().Position().x;
    if (x > at.x - kPassedMargin && x < nextX) {
      nextX = x;
      next = obstacle;
    }
  }
  float aim = 0.0f;
  if (next != nullptr) {
    if (next->InstanceId() != aimedObstacle_) {
      aimedObstacle_ = next->InstanceId();
      aimOffset_ = 0.0f;
      if (random_.Range(0.0f, 1.0f) < misjudgeChance) {
        aimOffset_ = random_.Range(0, 2) == 0 ? -kMisjudgement : kMisjudgement;
      }
    }
    aim = next->GetTransform().Position().y + aimOffset_;
  }
  const double now = GetApp().GetClock().Time();
  const float vy = plane->playerBody->Velocity().y;
  if (at.y < aim - kBelowAim && vy < 0.5f && now - lastTap_ >= kTapInterval) {
    GetApp().GetInput().QueueKeyDown(engine::Key::Space);
    GetApp().GetInput().QueueKeyUp(engine::Key::Space);
    lastTap_ = now;
  }
}

void Autopilot::QueueClick(const std::string& objectName) {
  if (engine::GameObject* object = GetApp().GetScene().Find(objectName)) QueueClick(*object);
}

void Autopilot::QueueClick(engine::GameObject& object) {
  const auto* rt = object.GetComponent<engine::RectTransform>();
  if (rt == nullptr) return;
  const engine::Vector2 centre = rt->ScreenRect().Center();
  engine::Input& input = GetApp().GetInput();
  input.QueuePointerMove(centre);
  input.QueuePointerDown(centre);
  input.QueuePointerUp(centre);
}

std::string Autopilot::SummaryJson() const {
  engine::App& app = GetApp();
  const int highScore = app.GetPrefs().GetInt(prefs::kHighScore, 0);
  return "{\"games\":" + std::to_string(summary_.games) + ",\"bestScore\":" + std::to_string(summary_.bestScore) +
         ",\"starsEarned\":" + std::to_string(summary_.starsEarned) +
         ",\"tappersEarned\":" + std::to_string(summary_.tappersEarned) +
         ",\"highScore\":" + std::to_string(highScore) +
         ",\"frames\":" + std::to_string(app.GetClock().FrameCount()) + "}";
}

}  // namespace skyhop
