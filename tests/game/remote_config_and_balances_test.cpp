// The game's remote-configuration defaults (once per installation, secrets
// as numbers and never logged) and the balances on the start panel.
#include <nlohmann/json.hpp>

#include "engine/settings.h"
#include "engine/ui/text_label.h"
#include "tests/game/game_fixture.h"

namespace skyhop::gametest {
namespace {

using Json = nlohmann::ordered_json;

class RemoteConfigTest : public GameFixture {
 protected:
  // Settings live in one process-wide object, so the secrets a test sets would otherwise still be
  // there for the next test. They are cleared before the base fixture takes the rest down.
  void TearDown() override {
    engine::Settings::Current().Reset();
    GameFixture::TearDown();
  }
  // Picks calls by substring and keeps their order, so comparing the result with a list checks
  // which remote-config calls were made, how often and in what sequence.
  std::vector<std::string> RemoteConfigCalls() const {
    std::vector<std::string> names;
    for (const std::string& name : NativeCalls()) {
      if (name.find("FirebaseRemoteConfig") != std::string::npos) names.push_back(name);
    }
    return names;
  }
};

TEST_F(RemoteConfigTest, DefaultsAreSetOncePerInstallationThenOnlyRequested) {
  struct Case {
    const char* name;
    int defaultsSet;
    std::vector<std::string> calls;
  };
  // The mark is tested as zero or non-zero: 0 expects defaults and then a request, while 1 and 7
  // both expect the request alone.
  const Case cases[] = {
      {"first start", 0, {"setFirebaseRemoteConfigDefaults", "requestFirebaseRemoteConfig"}},
      {"later start", 1, {"requestFirebaseRemoteConfig"}},
      {"any non-zero mark", 7, {"requestFirebaseRemoteConfig"}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh fixture inside the one test body. The framework's own SetUp precedes
    // the first pass and its TearDown follows the last, so the pairs stay balanced.
    TearDown();
    SetUp();
    Prefs().SetInt("firebaseConfigDefaultsSet", c.defaultsSet);
    // This is 2^53 + 1, which a double cannot hold: a detour through floating point would give
    // 9007199254740992 and fail the comparison below.
    engine::Settings::Current().Set("gameSecret1", "9007199254740993");
    engine::Settings::Current().Set("gameSecret2", "2.5");
    Build();
    // Drops whatever Build() recorded, so the lists below hold only the calls made by
    // InitComponents().
    Java().Clear();
    Game().InitComponents();
    EXPECT_EQ(RemoteConfigCalls(), c.calls) << c.name;
    EXPECT_EQ(CallsOf("requestFirebaseRemoteConfig").at(0).args.at(0), bridge::JValue(int64_t{60})) << c.name;
    // A mark of 0 becomes 1 once the defaults are sent; an existing mark is left as it was, so 7
    // stays 7 and is not normalised to 1.
    EXPECT_EQ(Prefs().GetInt("firebaseConfigDefaultsSet", 0), c.defaultsSet == 0 ? 1 : c.defaultsSet) << c.name;
    if (c.defaultsSet == 0) {
      // Four members in order, the secrets as numbers (a 64-bit one kept exactly).
      EXPECT_EQ(CallsOf("setFirebaseRemoteConfigDefaults")[0].args[0],
                S(R"({"showSkyhopWheel":false,"skyhopWheelButtonText":"The Wheel","gameSecret1":9007199254740993,"gameSecret2":2.5})"))
          << c.name;
    }
    for (const std::string& line : LogLines()) {
      EXPECT_EQ(line.find("9007199254740993"), std::string::npos) << line;
    }
  }
}

TEST_F(RemoteConfigTest, ASecretThatIsNoNumberFallsBackWithoutShowingItself) {
  engine::Settings::Current().Set("gameSecret1", "open-sesame");
  // It reads like a number but overflows a double, whose largest value is about 1.8e308, so it
  // must take the same fallback as plain text.
  engine::Settings::Current().Set("gameSecret2", "1e999");
  Build();
  Game().SetupRemoteConfig();
  ASSERT_EQ(CallsOf("setFirebaseRemoteConfigDefaults").size(), 1u);
  const Json defaults = Json::parse(CallsOf("setFirebaseRemoteConfigDefaults")[0].args[0].AsString());
  EXPECT_EQ(defaults["gameSecret1"], Json(7340153));
  EXPECT_EQ(defaults["gameSecret2"], Json(0.6180339887));
  EXPECT_EQ(Logged(R"(Setting "gameSecret1" is not a number; the built-in value is used)"), 1);
  EXPECT_EQ(Logged(R"(Setting "gameSecret2" is not a number; the built-in value is used)"), 1);
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find("open-sesame"), std::string::npos) << line;
}

class StartPanelBalancesTest : public GameFixture {
 protected:
  // The name must belong to an object with a text label, as both lookups are dereferenced
  // directly.
  std::string Text(const char* name) {
    return App().GetScene().Find(name, true)->GetComponent<engine::TextLabel>()->text;
  }
};

TEST_F(StartPanelBalancesTest, TheStartPanelShowsStarsAndTappersFromEveryPlayerDataEvent) {
  Build();
  EXPECT_EQ(Text("startStarsAmountText"), "0");
  EXPECT_EQ(Text("startTapperAmountText"), "0");
  // Returns serialised text, not an object: the events below carry the wallet and inventory as
  // JSON strings nested inside the outer JSON.
  auto wallet = [](int stars) {
    return Json{{"currencies", Json::array({Json{{"id", 25}, {"name", "Stars"}, {"currentBalance", stars}}})}}.dump();
  };
  auto inventory = [](int tappers) {
    return Json{{"items", Json::array({Json{{"id", 100077}, {"name", "Tappers"}, {"amount", tappers}}})},
                {"uniqueItems", Json::array()}}
        .dump();
  };
  Deliver("UserDataAvailable", Json{{"wallet", wallet(120)}, {"inventory", inventory(7)}}.dump());
  EXPECT_EQ(Text("startStarsAmountText"), "120");
  EXPECT_EQ(Text("startTapperAmountText"), "7");
  Deliver("PlayerDataUpdated", Json{{"reason", "Level Complete"}, {"wallet", wallet(124)}, {"inventory", inventory(9)}}.dump());
  EXPECT_EQ(Text("startStarsAmountText"), "124");
  EXPECT_EQ(Text("startTapperAmountText"), "9");
  // The tappers drop from 9 to 1 here, which shows that an event replaces the displayed amount and
  // does not add to it.
  Deliver("UserDataMergeSuccessful", Json{{"wallet", wallet(300)}, {"inventory", inventory(1)}}.dump());
  EXPECT_EQ(Text("startStarsAmountText"), "300");
  EXPECT_EQ(Text("startTapperAmountText"), "1");
}

}  // namespace
}  // namespace skyhop::gametest
