// Game over: the stars payout at once, the tapper payout 1.1 s later (also
// when it is 0), the tracking events 2 s later, the panels, the spawn timer.
#include "game/game_controller.h"
#include "game/prefs_keys.h"
#include "tests/game/game_fixture.h"

namespace skyhop::gametest {
namespace {

// Plays a short game to its end, then steps the clock to either side of each delayed effect.
// PlayAndCrash does the shared part and returns once the state is GameOver, so the times passed to
// Advance count from there. It empties the call recorder after the crash, which leaves the tests
// the native calls made from then on. The last test needs no crash and drives the start and the
// spawn timer directly.
class GameOverTest : public GameFixture {
 protected:
  /// Starts a game, gives it `stars` and `tappers`, crashes the plane and
  /// runs until GameOver has happened (the payouts' clock starts there).
  void PlayAndCrash(int stars, int tappers) {
    Build();
    Game().StartNewGame();
    App().RunFrame();
    for (int i = 0; i < stars; ++i) Game().AddToScore();
    for (int i = 0; i < tappers; ++i) Game().AddToTapper();
    // A crash into a pillar: the game ends after the crash's delay.
    Java().Clear();
    // With no gravity and an obstacle at the plane's own x, the very next frame brings the
    // collision.
    Plane().playerBody->SetGravityScale(0.0f);
    PlaceObstacle(Plane().GetTransform().Position().x, 2.6f);
    App().RunFrame();
    // The loop below has no frame limit; this assertion leaves the helper before it if the plane
    // survived.
    ASSERT_TRUE(Plane().dead);
    Java().Clear();
    while (Game().CurrentState() != GameStates::GameOver) App().RunFrame();
  }
};

TEST_F(GameOverTest, StarsGoToTheWalletAtOnceAndTappersToTheInventoryLater) {
  PlayAndCrash(3, 2);
  const std::vector<bridge::JValue> wallet{I(25), I(3), S("Level Complete"), S("Game Over Screen"), Null(), Null(),
                                           Null()};
  ASSERT_EQ(CallsOf("addCurrencyToWallet").size(), 1u);
  EXPECT_EQ(CallsOf("addCurrencyToWallet")[0].args, wallet);
  // The stars counter is emptied with its payout, while the tappers stay counted until theirs has
  // gone out.
  EXPECT_EQ(Game().tempPlayerScore, 0);
  EXPECT_EQ(Game().tempTapperScore, 2);
  App().Advance(1.0);
  EXPECT_TRUE(CallsOf("addItemToInventory").empty());
  // 1.0 s was still too early; 1.15 s in all is past the 1.1 s delay.
  App().Advance(0.15);
  const std::vector<bridge::JValue> inventory{I(100077), I(2), S("Level Complete"), S("Game Over Screen"), Null(),
                                              Null(), Null()};
  ASSERT_EQ(CallsOf("addItemToInventory").size(), 1u);
  EXPECT_EQ(CallsOf("addItemToInventory")[0].args, inventory);
  EXPECT_EQ(Game().tempTapperScore, 0);
}

TEST_F(GameOverTest, NoStarsNoWalletCallButTheTapperCallStillComesWithZero) {
  PlayAndCrash(0, 0);
  App().Advance(1.2);
  EXPECT_TRUE(CallsOf("addCurrencyToWallet").empty());
  ASSERT_EQ(CallsOf("addItemToInventory").size(), 1u);
  EXPECT_EQ(CallsOf("addItemToInventory")[0].args[1], I(0));
}

TEST_F(GameOverTest, TracksDeathAndLevelCompleteTwoSecondsLater) {
  PlayAndCrash(1, 0);
  App().Advance(1.9);
  EXPECT_TRUE(CallsOf("trackEvent").empty());
  // 1.9 + 0.2 = 2.1 s, just past the two-second delay.
  App().Advance(0.2);
  const auto events = CallsOf("trackEvent");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].args[0], S("playerDies"));
  EXPECT_EQ(events[1].args[0], S("levelComplete"));
  EXPECT_NE(events[1].args[1].AsString().find("SkyhopLevel"), std::string::npos);
}

TEST_F(GameOverTest, PanelsAndTheAdsPanelForThreeSeconds) {
  PlayAndCrash(1, 0);
  EXPECT_TRUE(Logged("GameOver") == 1);
  EXPECT_NE(App().GetScene().Find("gameoverPanel"), nullptr);
  EXPECT_EQ(App().GetScene().Find("ingamePanel"), nullptr);
  EXPECT_NE(App().GetScene().Find("showAdsPanel"), nullptr);
  EXPECT_EQ(App().TextOf("starsScoreText"), "1");
  App().Advance(3.05);
  EXPECT_EQ(App().GetScene().Find("showAdsPanel"), nullptr);
}

TEST_F(GameOverTest, SpawnTimerStopsButSpawnedObstaclesKeepMoving) {
  PlayAndCrash(0, 0);
  const size_t spawned = Game().listOfObsticles.size();
  // PlaceObstacle adds its pillar to this same list, so at least one entry is expected, and index
  // 0 below relies on it.
  ASSERT_GE(spawned, 1u);
  engine::GameObject* first = Game().listOfObsticles[0].Get();
  ASSERT_NE(first, nullptr);
  const float x = first->GetTransform().Position().x;
  App().Advance(3.0);
  EXPECT_EQ(Game().listOfObsticles.size(), spawned);
  EXPECT_LT(first->GetTransform().Position().x, x - 5.0f);
}

TEST_F(GameOverTest, RestartSendsThePublicStateAndShowsTheStartPanel) {
  PlayAndCrash(2, 0);
  Java().Clear();
  ASSERT_TRUE(App().Click("Restart"));
  ASSERT_EQ(CallsOf("setPublicGameState").size(), 1u);
  EXPECT_EQ(CallsOf("setPublicGameState")[0].args[0], S(R"({"HighScore":2})"));
  EXPECT_EQ(Game().CurrentState(), GameStates::Start);
  EXPECT_NE(App().GetScene().Find("startPanel"), nullptr);
  EXPECT_EQ(App().GetScene().Find("gameoverPanel"), nullptr);
}

TEST_F(GameOverTest, OverlayBlocksTheStartAndASpawnIntervalChangeWaitsForTheNextGame) {
  Build();
  Game().overlayEnabled = true;
  ASSERT_TRUE(App().Click("StartNewGame"));
  EXPECT_EQ(Game().CurrentState(), GameStates::Start);
  EXPECT_TRUE(Plane().idleMode);
  Game().overlayEnabled = false;

  Game().obsitcleSpawnFrequency = 1.0f;
  Game().StartNewGame();
  HoldPlaneAt(0.0f);
  Game().obsitcleSpawnFrequency = 0.25f;  // a configuration arriving mid-game
  // Three obstacles at one-second intervals appear at 0, 1 and 2 s, so these frames must span at
  // least two seconds and less than three. Had the running timer taken up 0.25 s, two seconds
  // alone would give nine.
  for (int i = 0; i < 125; ++i) {
    HoldPlaneAt(0.0f);
    App().RunFrame();
  }
  // One at once, then one per second of the interval the game started with.
  EXPECT_EQ(Game().listOfObsticles.size(), 3u);
}

}  // namespace
}  // namespace skyhop::gametest
