// The skin panel: lock, owned and equipped states of the skin and
// background buttons, their labels, equipping (with the skin's speed),
// downloaded content appearing, closing (applied and saved), the splash
// screen's shop link and skins taken away while the panel is open.
#include <nlohmann/json.hpp>

#include "engine/art/art_names.h"
#include "engine/sprite_animation.h"
#include "engine/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/prefs_keys.h"
#include "shop/background_button_controller.h"
#include "shop/plane_skin_button_controller.h"
#include "shop/skin_select_panel_controller.h"
#include "tests/game/game_fixture.h"
#include "tests/game/shop/panel_clicks.h"

namespace skyhop::gametest {
namespace {

using Json = nlohmann::ordered_json;

// The background colour of an equipped button. The tests recognise the selected state by exact
// equality, so it has to match the colour the buttons use.
const engine::Color kSelected = engine::Color::FromBytes(255, 214, 92);

/// One unique skin the inventory holds.
struct OwnedSkin {
  // Together with the name it forms the unique id that decides ownership.
  int id;
  const char* name;
  Json multiplier;  // null: no "starsMultiplier" property
};

// Feeds the game a small catalogue and inventories through the same messages the native side
// sends, then works the panel by clicking buttons by name, so hidden or covered buttons matter as
// they do for a player.
class SkinPanelTest : public GameFixture {
 protected:
  // Blue gives its speed as a text and green as a number, so both forms are read in the ordinary
  // cases. Gold's speed can be chosen, and a null leaves the property out altogether.
  void LoadCatalogue(const Json& goldSpeed = "1.7") {
    Json gold{{"id", 100291}, {"name", "Gold Skin"}, {"isUnique", true}, {"properties", Json::object()}};
    if (!goldSpeed.is_null()) gold["properties"]["speed"] = goldSpeed;
    Json items = Json::array({
        Json{{"id", 49}, {"name", "Blue Skin"}, {"isUnique", true}, {"properties", {{"speed", "1.2"}}}},
        Json{{"id", 52}, {"name", "Green Skin"}, {"isUnique", true}, {"properties", {{"speed", 1.4}}}},
        gold,
    });
    Deliver("OrvexGameDataAvailable", Json{{"items", items}}.dump());
  }
  /// The inventory holds these unique skins and stackable items (id, amount).
  void Own(const std::vector<OwnedSkin>& skins, const std::vector<std::pair<int, int>>& items = {}) {
    Json unique = Json::array();
    for (const OwnedSkin& s : skins) {
      std::string uniqueId = std::string(s.name) + "-" + std::to_string(s.id);
      // Removes the spaces in the name: "Gold Skin" and 100291 become "GoldSkin-100291".
      std::erase(uniqueId, ' ');
      Json item{{"id", s.id}, {"name", s.name}, {"uniqueId", uniqueId}, {"uniqueProperties", Json::object()}};
      // A null multiplier leaves the key out instead of sending null, which is how the skin that
      // scores 1 is set up.
      if (!s.multiplier.is_null()) item["uniqueProperties"]["starsMultiplier"] = s.multiplier;
      unique.push_back(item);
    }
    Json stack = Json::array();
    for (auto [id, amount] : items) stack.push_back(Json{{"id", id}, {"name", "Item"}, {"amount", amount}});
    Json inventory{{"items", stack}, {"uniqueItems", unique}};
    // The wallet and the inventory are JSON texts inside the message, so the empty wallet is the
    // text "{}" and not an object.
    Deliver("UserDataAvailable", Json{{"wallet", "{}"}, {"inventory", inventory.dump()}}.dump());
  }
  /// What the gold plane's download does: the animation set for the controller and the plane.
  void GiveGoldPlane() {
    // The controller and the plane's animator slot 3 get the same clip, as both are needed for the
    // gold plane to count as downloaded.
    Game().goldPlaneController = engine::art::ArtNames::PlaneClip(3);
    Plane().playerSkinAnimators[3] = Game().goldPlaneController;
  }

  SkinSelectPanelController& Panel() { return *Game().skinPanelController; }
  // The asserts return from this helper alone, not from the test that called it; a failed opening
  // is reported, but the test runs on.
  void Open() {
    App().RunFrame();  // the start panel's button follows the shop at the next frame
    ASSERT_TRUE(ClickNamed(App(), "OpenSkinsPanel"));
    ASSERT_TRUE(Panel().GetGameObject().ActiveInHierarchy());
  }
  PlaneSkinButtonController& Skin(int position) { return *Panel().skinButtons.at(static_cast<size_t>(position)).Get(); }
  BackgroundButtonController& Background(int position) {
    return *Panel().backgroundButtons.at(static_cast<size_t>(position)).Get();
  }
  // Looks at the image's own flag, not at its parents, so a lock can count as shown on a button
  // that is itself hidden.
  static bool Shown(const engine::Ref<engine::Image>& image) { return image->GetGameObject().ActiveSelf(); }
};

// Visibility, ownership and selection are separate: gold that is owned but not downloaded is
// hidden yet unlocked, and gold that is downloaded but not owned is visible and locked.
TEST_F(SkinPanelTest, SkinButtonStates) {
  struct Case {
    const char* name;
    std::vector<OwnedSkin> owned;
    bool goldDownloaded;
    int storedSkin;
    int position;
    bool visible;
    bool locked;
    const char* multiplier;
    bool selected;
    const char* state;
    const char* speed;
  };
  // The default plane reads "1 x Coins" and owned skins read "x Stars", while a locked skin has an
  // empty multiplier text. The speed label comes from the catalogue and is shown even for locked
  // skins.
  const Case cases[] = {
      {"default, not equipped", {}, false, 1, 0, true, false, "1 x Coins", false, "TAP TO EQUIP", "Speed x1.0"},
      {"default, equipped", {}, false, 0, 0, true, false, "1 x Coins", true, "EQUIPPED", "Speed x1.0"},
      {"blue not owned", {}, false, 0, 1, true, true, "", false, "LOCKED", "Speed x1.2"},
      {"blue owned and equipped", {{49, "Blue Skin", 2}}, false, 1, 1, true, false, "2 x Stars", true, "EQUIPPED",
       "Speed x1.2"},
      {"green, multiplier as text", {{52, "Green Skin", "3"}}, false, 0, 2, true, false, "3 x Stars", false,
       "TAP TO EQUIP", "Speed x1.4"},
      {"green without a multiplier scores 1", {{52, "Green Skin", nullptr}}, false, 0, 2, true, false, "1 x Stars",
       false, "TAP TO EQUIP", "Speed x1.4"},
      {"another skin's item owns nothing", {{49, "Blue Skin", 2}}, false, 0, 2, true, true, "", false, "LOCKED",
       "Speed x1.4"},
      {"gold owned, not downloaded", {{100291, "Gold Skin", 5}}, false, 0, 3, false, false, "5 x Stars", false,
       "TAP TO EQUIP", "Speed x1.7"},
      {"gold owned and downloaded", {{100291, "Gold Skin", 5}}, true, 3, 3, true, false, "5 x Stars", true,
       "EQUIPPED", "Speed x1.7"},
      {"gold downloaded, not owned", {}, true, 0, 3, true, true, "", false, "LOCKED", "Speed x1.7"},
  };
  for (const Case& c : cases) {
    // Each row gets a fresh game. This TearDown ends the set-up gtest made before the test body,
    // and the last SetUp of the loop is ended by gtest's own TearDown, so the pairs stay balanced.
    TearDown();
    SetUp();
    // The stored skin is written before Build, so the game starts with it already chosen.
    Prefs().SetInt(prefs::kSkin, c.storedSkin);
    Build();
    LoadCatalogue();
    // With nothing owned no player data is sent at all, so those rows also cover the panel before
    // an inventory has arrived.
    if (!c.owned.empty()) Own(c.owned);
    if (c.goldDownloaded) GiveGoldPlane();
    Open();
    PlaneSkinButtonController& skin = Skin(c.position);
    EXPECT_EQ(skin.GetGameObject().ActiveSelf(), c.visible) << c.name;
    EXPECT_EQ(Shown(skin.lockImage), c.locked) << c.name;
    // `owned` is the opposite of the lock in every row, including the hidden gold button.
    EXPECT_EQ(skin.owned, !c.locked) << c.name;
    EXPECT_EQ(skin.coinMultiplier->text, c.multiplier) << c.name;
    EXPECT_EQ(skin.backgroundImage->color == kSelected, c.selected) << c.name;
    EXPECT_EQ(skin.stateText->text, c.state) << c.name;
    EXPECT_EQ(skin.speedText->text, c.speed) << c.name;
  }
}

// A press writes three settings together: skin, speed and unique id. The locked row must leave all
// three at their starting values, while an unreadable, absent or zero speed is stored as 1.0 so
// the game keeps moving.
TEST_F(SkinPanelTest, PressingASkinEquipsItOnlyWhenOwned) {
  struct Case {
    const char* name;
    int position;
    Json goldSpeed;
    bool owned;
    int skin;
    float speed;
    const char* uniqueId;
  };
  // Before each case: "Skin" 2, "Speed" 1.4, "SkinUniqueId" "GreenSkin-52".
  const Case cases[] = {
      {"default plane", 0, "1.7", false, 0, 1.0f, ""},
      {"blue, speed as text", 1, "1.7", true, 1, 1.2f, "BlueSkin-49"},
      {"blue, locked", 1, "1.7", false, 2, 1.4f, "GreenSkin-52"},
      {"gold, speed unreadable", 3, "fast", true, 3, 1.0f, "GoldSkin-100291"},
      {"gold, no speed property", 3, nullptr, true, 3, 1.0f, "GoldSkin-100291"},
      {"gold, speed 0 would stop the game", 3, "0", true, 3, 1.0f, "GoldSkin-100291"},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Prefs().SetInt(prefs::kSkin, 2);
    Prefs().SetFloat(prefs::kSpeed, 1.4f);
    Prefs().SetString(prefs::kSkinUniqueId, "GreenSkin-52");
    Build();
    LoadCatalogue(c.goldSpeed);
    // Green is owned in every row because it is the skin stored as equipped; the other skins are
    // added as the row needs them.
    std::vector<OwnedSkin> owned{{52, "Green Skin", 3}};
    if (c.owned && c.position == 1) owned.push_back({49, "Blue Skin", 2});
    if (c.owned && c.position == 3) owned.push_back({100291, "Gold Skin", 5});
    Own(owned);
    // Given in every row, since the gold button is hidden, and so cannot be clicked, until its
    // download is there.
    GiveGoldPlane();
    Open();
    // The lock lies over the button but never takes the press.
    ASSERT_TRUE(ClickNamed(App(), "skinButton" + std::to_string(c.position))) << c.name;
    // The fallbacks -1 and "?" are values no row expects, so a setting that was not written cannot
    // pass as a right one.
    EXPECT_EQ(Prefs().GetInt(prefs::kSkin, -1), c.skin) << c.name;
    EXPECT_FLOAT_EQ(Prefs().GetFloat(prefs::kSpeed, -1.0f), c.speed) << c.name;
    EXPECT_EQ(Prefs().GetString(prefs::kSkinUniqueId, "?"), c.uniqueId) << c.name;
    // The buttons follow the choice at once.
    EXPECT_EQ(Skin(c.skin).stateText->text, "EQUIPPED") << c.name;
  }
}

// Day and night are free. Ruins and town need two things: the download makes the button visible,
// and an item held in an amount above 0 unlocks it.
TEST_F(SkinPanelTest, BackgroundButtonStates) {
  struct Case {
    const char* name;
    bool ruinArrived;
    bool townArrived;
    std::vector<std::pair<int, int>> items;
    int stored;
    int position;
    bool visible;
    bool locked;
    const char* state;
    int storedAfterPress;
  };
  // Position 3 goes with item 100401 and position 4 with 100402. In the "town not downloaded" row
  // the ruins have arrived, which shows that one download does not reveal the other's button.
  const Case cases[] = {
      {"day, free and equipped", false, false, {}, 0, 0, true, false, "EQUIPPED", 0},
      {"night, free", false, false, {}, 0, 2, true, false, "TAP TO USE", 2},
      {"ruins not downloaded", false, false, {{100401, 1}}, 0, 3, false, false, "TAP TO USE", 0},
      {"ruins downloaded, not bought", true, false, {}, 0, 3, true, true, "LOCKED", 0},
      {"ruins downloaded and bought", true, false, {{100401, 1}}, 0, 3, true, false, "TAP TO USE", 3},
      {"ruins bought, amount 0", true, false, {{100401, 0}}, 0, 3, true, true, "LOCKED", 0},
      {"town not downloaded", true, false, {{100402, 1}}, 0, 4, false, true, "", 0},
      {"town downloaded and bought, equipped", false, true, {{100402, 1}}, 4, 4, true, false, "EQUIPPED", 4},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Prefs().SetInt(prefs::kBackground, c.stored);
    Build();
    if (c.ruinArrived) Game().backgroundRuin = engine::art::ArtNames::kRuinsBackground;
    if (c.townArrived) Game().backgroundTown = engine::art::ArtNames::kTownBackground;
    if (!c.items.empty()) Own({}, c.items);
    Open();
    BackgroundButtonController& background = Background(c.position);
    EXPECT_EQ(background.GetGameObject().ActiveSelf(), c.visible) << c.name;
    // A hidden button cannot be clicked, so the lock, state and press columns of such rows are not
    // compared.
    if (!c.visible) continue;
    EXPECT_EQ(Shown(background.lockImage), c.locked) << c.name;
    EXPECT_EQ(background.stateText->text, c.state) << c.name;
    // The highlight is checked before the press and therefore follows the stored background, not
    // the one about to be chosen.
    EXPECT_EQ(background.backgroundImage->color == kSelected, c.stored == c.position) << c.name;
    if (c.position == 3) EXPECT_EQ(background.playerImage->sprite, engine::art::ArtNames::kRuinsBackground) << c.name;
    if (c.position == 4) EXPECT_EQ(background.playerImage->sprite, engine::art::ArtNames::kTownBackground) << c.name;
    ASSERT_TRUE(ClickNamed(App(), "backgroundButton" + std::to_string(c.position))) << c.name;
    // A press on a locked button leaves the stored value alone, so locked ruins keep 0, while
    // night changes 0 to 2.
    EXPECT_EQ(Prefs().GetInt(prefs::kBackground, -1), c.storedAfterPress) << c.name;
  }
}

// Gold and ruins are already owned when the panel opens, so the downloads are the one thing still
// holding their buttons back.
TEST_F(SkinPanelTest, DownloadsShowTheirButtonsWhileThePanelIsOpen) {
  Build();
  LoadCatalogue();
  Own({{100291, "Gold Skin", 5}}, {{100401, 1}});
  Open();
  EXPECT_FALSE(Skin(3).GetGameObject().ActiveSelf());
  EXPECT_FALSE(Background(3).GetGameObject().ActiveSelf());
  GiveGoldPlane();
  Game().backgroundRuin = engine::art::ArtNames::kRuinsBackground;
  // One frame has to be enough: the panel stays open and nothing else tells it about the arrivals.
  App().RunFrame();
  EXPECT_TRUE(Skin(3).GetGameObject().ActiveSelf());
  // The picture is the first frame of plane 3, the one just given to the game.
  EXPECT_EQ(Skin(3).planeImage->sprite, engine::art::ArtNames::PlaneFrame(3, 0));
  EXPECT_TRUE(Background(3).GetGameObject().ActiveSelf());
  EXPECT_FALSE(Shown(Background(3).lockImage));
  // Shown buttons sit side by side without the gap of a hidden one.
  const float x2 = engine::RectTransform::Of(Skin(2).GetGameObject()).anchoredPosition.x;
  const float x3 = engine::RectTransform::Of(Skin(3).GetGameObject()).anchoredPosition.x;
  EXPECT_GT(x3, x2);
  // The town was not delivered, so its button has to stay hidden while its neighbour appears.
  EXPECT_FALSE(Background(4).GetGameObject().ActiveSelf());
}

// Choices go into the local settings at each press. Closing the panel applies them to the scene
// and sends them to the native side in a single save, however many presses came before.
TEST_F(SkinPanelTest, ClosingAppliesAndSavesTheChoice) {
  Build();
  LoadCatalogue();
  Own({{49, "Blue Skin", 2}});
  Open();
  // Opening the panel asks the native side for the splash screen under the name "shop".
  EXPECT_EQ(CallsOf("requestSplashScreen").size(), 1u);
  EXPECT_EQ(CallsOf("requestSplashScreen")[0].args[0], S("shop"));
  ASSERT_TRUE(ClickNamed(App(), "skinButton1"));
  ASSERT_TRUE(ClickNamed(App(), "backgroundButton2"));
  EXPECT_TRUE(CallsOf("setPrivateGameState").empty()) << "saved when the panel closes, not on each press";
  ASSERT_TRUE(ClickNamed(App(), "CloseSkinsPanel"));
  EXPECT_FALSE(Panel().GetGameObject().ActiveInHierarchy());
  ASSERT_EQ(CallsOf("setPrivateGameState").size(), 1u);
  // Compared as text, so the order of the keys and the form of the numbers count: the speed has to
  // read 1.2 and not its longer float value.
  EXPECT_EQ(CallsOf("setPrivateGameState")[0].args[0],
            S(R"({"Background":2,"Skin":1,"SkinUniqueId":"BlueSkin-49","Speed":1.2})"));
  // Background 2 reaches the scene's renderer at closing, without a restart of the game.
  EXPECT_EQ(Game().backgroundSpriteRenderes[0]->sprite, Game().backgroundSprites[2]);
  // Each gap now scores the blue skin's multiplier.
  Game().AddToScore();
  // The blue skin was given a multiplier of 2, so one gap takes the score from 0 to 2.
  EXPECT_EQ(Game().playerScore, 2);
}

// The link has the same effect as the close button, with the save included, and then shows the
// shop. The panel may listen for it only while it is open.
TEST_F(SkinPanelTest, TheSplashScreensShopLinkClosesThePanelAndOpensTheShop) {
  Build();
  LoadCatalogue();
  Own({{52, "Green Skin", 3}});
  // While the panel is hidden the link is not the panel's.
  Deliver("SplashScreenOpenShop", "");
  EXPECT_TRUE(CallsOf("setPrivateGameState").empty());
  // Hidden here so that the later check for a visible shop is met by the second link and not left
  // over from the first.
  SetShown(Game().shopPanel, false);
  Open();
  ASSERT_TRUE(ClickNamed(App(), "skinButton2"));
  Deliver("SplashScreenOpenShop", "");
  EXPECT_FALSE(Panel().GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(IsShown(Game().shopPanel));
  // The link saves once, with the skin pressed just before it, so a choice is not lost when the
  // panel is left this way.
  ASSERT_EQ(CallsOf("setPrivateGameState").size(), 1u);
  EXPECT_EQ(CallsOf("setPrivateGameState")[0].args[0],
            S(R"({"Background":0,"Skin":2,"SkinUniqueId":"GreenSkin-52","Speed":1.4})"));
  // Opening the panel again subscribes once: one more link, one more save.
  SetShown(Game().shopPanel, false);
  Open();
  ASSERT_TRUE(ClickNamed(App(), "CloseSkinsPanel"));
  Open();
  Deliver("SplashScreenOpenShop", "");
  // The three saves are the first link, the close button and the last link. A subscription left
  // over from an earlier opening would save more than once for a link.
  EXPECT_EQ(CallsOf("setPrivateGameState").size(), 3u);
}

// The shop and the start panel each have a button named "OpenSkinsPanel", and the click by name
// has to land on the one in use.
TEST_F(SkinPanelTest, InTheShopTheShopsOwnSkinsButtonTakesTheClick) {
  Build();
  ASSERT_TRUE(ClickNamed(App(), "shopButton"));
  // The start panel's button follows the shop's visibility at the next frame, so without this
  // frame the click could still find the wrong button.
  App().RunFrame();
  ASSERT_TRUE(ClickNamed(App(), "OpenSkinsPanel"));
  EXPECT_TRUE(Panel().GetGameObject().ActiveInHierarchy());
  ASSERT_TRUE(ClickNamed(App(), "CloseSkinsPanel"));
  SetShown(Game().shopPanel, false);
  // Gives the start panel a frame to bring its button back after the shop was hidden.
  App().RunFrame();
  // Back on the start panel its own button is there again.
  Open();
}

// The server can take back the skin that is equipped. The open panel must lock its button, clear
// the multiplier and fall back to the default plane without being reopened.
TEST_F(SkinPanelTest, ASkinTakenAwayLocksItsButtonAtOnce) {
  // The blue skin is stored as equipped before Build, with its matching unique id, so its removal
  // hits the skin in use.
  Prefs().SetInt(prefs::kSkin, 1);
  Prefs().SetString(prefs::kSkinUniqueId, "BlueSkin-49");
  Build();
  LoadCatalogue();
  Own({{49, "Blue Skin", 2}});
  Open();
  ASSERT_EQ(Skin(1).coinMultiplier->text, "2 x Stars");
  Json removed{{"id", 49}, {"name", "Blue Skin"}, {"uniqueId", "BlueSkin-49"}, {"status", "REMOVE"}};
  // The update names the removed skin with status REMOVE and also carries an inventory without it,
  // so both parts of the message agree.
  Json update{{"reason", "Server Update"},
              {"uniqueItems", Json::array({removed})},
              {"wallet", "{}"},
              {"inventory", Json{{"items", Json::array()}, {"uniqueItems", Json::array()}}.dump()}};
  Deliver("PlayerDataUpdated", update.dump());
  EXPECT_TRUE(Shown(Skin(1).lockImage));
  EXPECT_FALSE(Skin(1).owned);
  EXPECT_EQ(Skin(1).coinMultiplier->text, "");
  EXPECT_EQ(Skin(0).stateText->text, "EQUIPPED");
  EXPECT_FALSE(Shown(Skin(0).lockImage));
  // The button still receives the click, but the skin is no longer owned, so the stored choice
  // stays at the default plane, 0.
  ASSERT_TRUE(ClickNamed(App(), "skinButton1"));
  EXPECT_EQ(Prefs().GetInt(prefs::kSkin, -1), 0);
}

}  // namespace
}  // namespace skyhop::gametest
