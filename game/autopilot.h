#pragma once
// Autopilot: a built-in player for unattended runs (--autoplay). It plays
// games back to back through the same input a person uses: it presses the
// start and restart buttons (pointer events through the UI's hit-testing)
// and taps (the space bar) to keep the plane near the centre of the next
// gap. A dialog drawn over the game (consent, a notice) it answers with the
// button tagged as the dialog's default answer. Now and then it misjudges a gap on purpose, so games end and it both
// scores and crashes. Its choices come from its own generator, seeded from
// the app's, so a fixed --seed gives the same games.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/random.h"
#include "game/game_states.h"

namespace skyhop {

class GameController;

class Autopilot : public engine::Component {
 public:
  /// What the pilot has done so far.
  struct Summary {
    int32_t games = 0;          ///< games that ended
    int32_t bestScore = 0;      ///< best stars of one game
    int64_t starsEarned = 0;    ///< stars of every ended game
    int64_t tappersEarned = 0;  ///< tappers of every ended game
  };

  /// Chance that the pilot aims wrong at an obstacle.
  float misjudgeChance = 0.25f;

  const Summary& GetSummary() const { return summary_; }
  /// {"games":n,"bestScore":n,"starsEarned":n,"tappersEarned":n,"highScore":n,"frames":n}
  std::string SummaryJson() const;

  void Start() override;
  void Update() override;

 private:
  void Fly(GameController& game);
  /// Queues a press and release on the centre of the named active button.
  void QueueClick(const std::string& objectName);
  void QueueClick(engine::GameObject& object);

  Summary summary_;
  engine::Random random_{1};
  engine::Ref<GameController> game_;
  GameStates lastState_ = GameStates::Start;
  double stateSince_ = 0.0;
  double lastTap_ = -1.0;
  /// The obstacle being aimed at and the pilot's aim offset for it.
  uint64_t aimedObstacle_ = 0;
  float aimOffset_ = 0.0f;
  /// The dialog answer button in view, and since when.
  uint64_t dialogAnswer_ = 0;
  double dialogSince_ = 0.0;
};

}  // namespace skyhop
