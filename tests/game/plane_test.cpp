// The plane and the obstacles: taps, tappers across games, crashes, gap
// contacts, the ground and the ceiling, speed, skins.
#include <cmath>

#include "engine/sprite_animation.h"
#include "engine/sprite_renderer.h"
#include "engine/art/art_names.h"
#include "game/game_controller.h"
#include "game/prefs_keys.h"
#include "tests/game/game_fixture.h"

namespace skyhop::gametest {
namespace {

class PlaneTest : public GameFixture {
 protected:
  /// Ends the current flight at once (the plane touches the ground) and
  /// runs until the game-over panel shows.
  void CrashAndWaitForGameOver() {
    Body().SetGravityScale(1.6f);
    Plane().GetTransform().SetPosition({Plane().GetTransform().Position().x, -4.5f});
    App().RunFrame();
    ASSERT_TRUE(Plane().dead);
    App().Advance(PlayerController::kGameOverDelay + 0.05);
    ASSERT_EQ(Game().CurrentState(), GameStates::GameOver);
  }
  /// `count` flight taps, each one frame, the plane held in the middle of
  /// the screen so nothing ends the flight.
  void Taps(int count) {
    for (int i = 0; i < count; ++i) {
      HoldPlaneAt(0.0f);
      App().Tap();
    }
  }
};

TEST_F(PlaneTest, TappersCountEveryTenthTapAcrossGames) {
  Build();
  Taps(3);  // on the start screen: they lift the plane but do not count
  EXPECT_EQ(Plane().tapperCount, 0);

  Game().StartNewGame();
  Taps(15);
  EXPECT_EQ(Plane().tapperCount, 15);
  EXPECT_EQ(Game().tapperScore, 1);
  CrashAndWaitForGameOver();
  Taps(4);  // dead: nothing counts
  EXPECT_EQ(Plane().tapperCount, 15);

  Game().SetupNewGame();
  Game().StartNewGame();
  EXPECT_EQ(Game().tapperScore, 0);
  Taps(4);
  EXPECT_EQ(Game().tapperScore, 0);
  Taps(1);  // the fifth tap of this game is the twentieth since the scene loaded
  EXPECT_EQ(Game().tapperScore, 1);
  Taps(4);
  EXPECT_EQ(Game().tapperScore, 1);
}

TEST_F(PlaneTest, StartScreenTapsLiftAndDeadTapsDoNothing) {
  Build();
  HoldPlaneAt(0.5f);  // above the bobbing line: no idle hop this frame
  Body().SetGravityScale(0.0f);
  App().Tap();
  EXPECT_GT(Body().Velocity().y, 1.0f);
  EXPECT_EQ(Plane().tapperCount, 0);

  Game().StartNewGame();
  CrashAndWaitForGameOver();
  HoldPlaneAt(0.0f);
  App().Tap();
  EXPECT_FLOAT_EQ(Body().Velocity().y, 0.0f);
}

TEST_F(PlaneTest, UntappedPlaneCrashesOnTheGroundAndTheCeilingHoldsItIn) {
  Build();
  Game().StartNewGame();
  double crashedAfter = 0;
  while (!Plane().dead && crashedAfter < 5.0) {
    App().RunFrame();
    crashedAfter += App().FrameSeconds();
  }
  EXPECT_TRUE(Plane().dead);
  EXPECT_LT(crashedAfter, 2.0);

  Game().SetupNewGame();
  Game().StartNewGame();
  float highest = -10;
  for (int i = 0; i < 60; ++i) {  // a tap every other frame for two seconds
    App().Tap();
    App().RunFrame();
    highest = std::max(highest, Plane().GetTransform().Position().y);
  }
  EXPECT_FALSE(Plane().dead);
  EXPECT_LT(highest, 5.0f);
}

TEST_F(PlaneTest, PillarAndGapInOneStepCrashesWithoutScoring) {
  Build();
  Game().StartNewGame();
  HoldPlaneAt(0.0f);
  // The top pillar's lower edge and the gap's upper edge both cut the plane.
  const float x = Plane().GetTransform().Position().x;
  engine::GameObject& obstacle = PlaceObstacle(x, -3.3f / 2 + 0.15f);
  App().RunFrame();
  EXPECT_TRUE(Plane().dead);
  EXPECT_EQ(Game().playerScore, 0);
  EXPECT_TRUE(obstacle.FindChild("ScoreChecker")->ActiveSelf());
}

TEST_F(PlaneTest, GapScoresOnceAndIsSwitchedOff) {
  Build();
  Game().StartNewGame();
  HoldPlaneAt(0.0f);
  engine::GameObject& obstacle = PlaceObstacle(Plane().GetTransform().Position().x, 0.0f);
  App().RunFrames(3);
  EXPECT_FALSE(Plane().dead);
  EXPECT_EQ(Game().playerScore, 1);
  EXPECT_FALSE(obstacle.FindChild("ScoreChecker")->ActiveSelf());
  EXPECT_EQ(Prefs().GetInt(prefs::kHighScore, 0), 1);  // stored at once, during the game
}

TEST_F(PlaneTest, StoredSpeedMultipliesObstacleAndBackgroundMotion) {
  struct Case {
    std::optional<float> speed;
    float factor;
  };
  for (const Case& c : {Case{std::nullopt, 1.0f}, Case{1.0f, 1.0f}, Case{2.0f, 2.0f}}) {
    TearDown();
    SetUp();
    if (c.speed) Prefs().SetFloat(prefs::kSpeed, *c.speed);
    Build();
    engine::GameObject& obstacle = PlaceObstacle(5.0f, 0.0f);
    engine::GameObject* strip = App().GetScene().Find("Background0");
    App().RunFrame();
    const float obstacleStart = obstacle.GetTransform().Position().x;
    const double clockStart = App().GetClock().Time();
    App().RunFrames(30);
    const float moved = obstacleStart - obstacle.GetTransform().Position().x;
    const double seconds = App().GetClock().Time() - clockStart;
    EXPECT_NEAR(moved, 3.2f * c.factor * seconds, 1e-3) << "speed " << c.factor;
    // The background's offset is the clock times the speed, modulo its width.
    const double expected = std::fmod(App().GetClock().Time() * c.factor, 1280.0 / 72.0);
    EXPECT_NEAR(strip->GetTransform().Position().x, -expected, 1e-3);
  }
}

TEST_F(PlaneTest, MissingSkinAnimationShowsTheDefaultPlane) {
  struct Case {
    int skin;
    int shown;
  };
  for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{3, 0}, Case{9, 0}}) {
    TearDown();
    SetUp();
    Prefs().SetInt(prefs::kSkin, c.skin);
    Build();
    auto* animator = Plane().GetGameObject().GetComponentInChildren<engine::SpriteAnimation>(true);
    EXPECT_EQ(animator->Clip().name, engine::art::ArtNames::PlaneClip(c.shown).name) << "skin " << c.skin;
  }
}

TEST_F(PlaneTest, SetupNewGameClearsObstaclesAndBringsThePlaneBack) {
  Build();
  const engine::Vector2 start = Game().initialPosition;
  Game().StartNewGame();
  App().Advance(0.5);
  Game().SpawnObsticle();
  EXPECT_EQ(Game().listOfObsticles.size(), 2u);  // the first at the start, and this one
  App().Advance(3.0);  // untapped, the plane reaches the ground: the game is over
  ASSERT_EQ(Game().CurrentState(), GameStates::GameOver);
  Game().SetupNewGame();
  App().RunFrame();
  EXPECT_TRUE(Game().listOfObsticles.empty());
  EXPECT_EQ(App().GetScene().Find("obsticleMaster")->ChildCount(), 0u);
  EXPECT_TRUE(Plane().idleMode);
  EXPECT_FALSE(Plane().dead);
  EXPECT_NEAR(Plane().GetTransform().Position().x, start.x, 0.05f);
  EXPECT_TRUE(App().GetScene().Find("startPanel") != nullptr);
  EXPECT_EQ(App().GetScene().Find("gameoverPanel"), nullptr);
}

}  // namespace
}  // namespace skyhop::gametest
