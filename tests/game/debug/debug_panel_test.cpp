// The debug panel: its pages of sorted event names and paging labels, the
// event each name sends with its placeholder values, the console's two
// prefixes, and a developer paging through and firing an event.
#include <thread>

#include "debug/debug_panel_controller.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "tests/game/game_fixture.h"
#include "tests/game/shop/panel_clicks.h"

namespace skyhop::gametest {
namespace {

// Checks the panel both by calling its controller directly and by clicking through it as a
// developer would. The page number and a button's index together select an event name, and firing
// it sends a trackEvent call to the scripted Java side. The game also logs what it sends and
// receives, and the console picks its text from those log lines, so events and console are tied
// together through the log alone. The direct tests set the page themselves, while the last one
// goes the whole way from the debug button to the closed panel.
class DebugPanelTest : public GameFixture {
 protected:
  // The panel starts hidden and is also looked up after it was closed, so the search has to
  // include inactive objects. Build() must have run before, because the result is dereferenced
  // unchecked.
  DebugPanelController& Panel() {
    return *App().GetScene().Find("debugPanel", true)->GetComponent<DebugPanelController>();
  }
  // The label is found even when it is inactive, which the check of the hidden seventh button
  // depends on.
  static std::string Label(const engine::Ref<engine::Button>& button) {
    return button->GetGameObject().GetComponentInChildren<engine::TextLabel>(true)->text;
  }
};

// With seven buttons to a page, 48 names fill six pages and leave six names for the seventh. The
// label of a paging button is empty where there is no further page in that direction, so page 1
// has no up label and page 7 no down label.
TEST_F(DebugPanelTest, PagesShowSevenSortedNamesAndTheirPagingLabels) {
  struct Case {
    int page;
    std::vector<std::string> names;  // the shown buttons' labels, in order
    const char* up;
    const char* down;
  };
  // Case matters for the order on page 6. After the common "time" the names go on with d and E,
  // and a plain byte comparison would put the capital E first, with timeElapLoad ahead of
  // timedAction.
  const Case cases[] = {
      {1, {"deckUpdated", "dialogueChosen", "endlessModeEnd", "endlessModeStart", "equip", "errorShown", "friendAdded"},
       "", "^"},
      {2, {"gameObjectInteraction", "gameResult", "invite", "itemCrafted", "itemCreated", "itemUpdated",
           "levelAppeared"}, "^", "^"},
      // Letters compare without regard to case: timedAction before timeElapLoad.
      {6, {"playerLeagueChanged", "register", "sendGift", "share", "timedAction", "timeElapLoad", "timeoutDetected"},
       "^", "^"},
      {7, {"transitionToGame", "transitionToMenu", "tutorialComplete", "tutorialSkipped", "uiElementClicked",
           "upgrade"}, "^", ""},
  };
  Build();
  DebugPanelController& panel = Panel();
  for (const Case& c : cases) {
    // Setting the page by hand changes only the number. The buttons keep their old names until
    // configureButtons() is called.
    panel.currentPage = c.page;
    panel.configureButtons();
    std::vector<std::string> shown;
    for (const auto& button : panel.eventButtons) {
      // The panel itself is still hidden here, so the button's own flag is asked. Its state in the
      // hierarchy would be inactive for every button.
      if (button->GetGameObject().ActiveSelf()) shown.push_back(Label(button));
    }
    EXPECT_EQ(shown, c.names) << "page " << c.page;
    EXPECT_EQ(Label(panel.eventBtnUp), c.up) << "page " << c.page;
    EXPECT_EQ(Label(panel.eventBtnDown), c.down) << "page " << c.page;
  }
  // The seventh button of the last page is hidden and has an empty label.
  EXPECT_EQ(Label(panel.eventButtons[6]), "");
  // Paging stops at both ends.
  panel.eventBtnDownClick();
  EXPECT_EQ(panel.currentPage, 7);
  panel.currentPage = 1;
  panel.eventBtnUpClick();
  EXPECT_EQ(panel.currentPage, 1);
  // Past the end nothing is sent.
  panel.currentPage = 7;
  // Earlier calls are dropped so that the empty list below speaks for this click alone.
  Java().Clear();
  // Index 6 on page 7 is position 6 * 7 + 6 = 48 in the sorted list, one past the last name at 47.
  // The click must be ignored and not read beyond the end.
  panel.eventBtnClick(6);
  EXPECT_TRUE(CallsOf("trackEvent").empty());
}

TEST_F(DebugPanelTest, EveryEventGoesOutWithItsPlaceholderValues) {
  // The parameters are compared as text and not as parsed JSON. The order of the keys and the form
  // of the numbers therefore count: 0.0 for a score and 0 for an iteration are not
  // interchangeable. An event without parameters sends an empty object. A new or changed event
  // needs its exact text here.
  const std::map<std::string, std::string> expected = {
      {"notificationSent", R"({"uniqueNotificationId":"uniqueNotificationId","type":"local"})"},
      {"notificationReceived", R"({"uniqueNotificationId":"uniqueNotificationId","type":"local"})"},
      {"notificationOpened", R"({"uniqueNotificationId":"uniqueNotificationId","didLaunchApp":false,"type":"local"})"},
      {"notificationDismissed", R"({"uniqueNotificationId":"uniqueNotificationId","type":"local"})"},
      {"milestoneAchieved", R"({"name":"name","score":0.0,"location":"location","iteration":0,"description":"milestoneDescription"})"},
      {"levelStart", R"({"level":"level","achievement":"achievement","activeBooster":["activeBooster"],"creatorId":"creatorId","customCreated":true,"difficulty":"difficulty","iteration":0,"levelId":"levelId"})"},
      {"levelComplete", R"({"level":"level","achievement":"achievement","avgCombos":0.0,"creatorId":"creatorId","customCreated":false,"difficulty":"difficulty","iteration":0,"levelId":"levelId","moves":0,"movesLeft":0,"objectUsed":[{"objectId":"objectId","objectType":"objectType","objectCount":0,"objectTimings":[0,1,2]}],"rating":"rating","score":0.0,"speed":0,"stars":0,"timeLeft":0,"turns":0})"},
      {"levelFailed", R"({"level":"level","achievement":"achievement","avgCombos":0.0,"creatorId":"creatorId","customCreated":false,"difficulty":"difficulty","iteration":0,"levelId":"levelId","moves":0,"movesLeft":0,"objectUsed":[{"objectId":"objectId","objectType":"objectType","objectCount":0,"objectTimings":[0,1,2]}],"rating":"rating","score":0.0,"speed":0,"stars":0,"timeLeft":0,"turns":0})"},
      {"levelUp", R"({"level":"level","objectId":"objectId","objectUniqueId":"uniqueId","objectUniqueIdType":"uniqueIdType","skillId":"skillId","sourceId":"sourceId","sourceUniqueId":"sourceUniqueId"})"},
      {"equip", R"({"equippedItem":"equippedItem","equippedTo":"equippedTo","unequippedFrom":"equippedFrom"})"},
      {"upgrade", R"({"upgradeId":"upgradeId","level":"level","key":"key","reason":"reason","iteration":0,"achievement":"achievement"})"},
      {"levelCreate", R"({"levelId":"levelId","level":"level","creatorId":"creatorId"})"},
      {"levelDownload", R"({"levelId":"levelId","creatorId":"creatorId","rating":0.0})"},
      {"levelRate", R"({"levelId":"levelId","creatorId":"creatorId","rating":0.0})"},
      {"endlessModeStart", "{}"},
      {"endlessModeEnd", R"({"distance":0})"},
      {"playerDies", R"({"level":"level"})"},
      {"tutorialComplete", "{}"},
      {"tutorialSkipped", "{}"},
      {"register", R"({"platform":"platform"})"},
      {"share", R"({"platform":"platform","reason":"reason","location":"location"})"},
      {"invite", R"({"platform":"platform","location":"location"})"},
      {"levelAppeared", R"({"level":"level","difficulty":"difficulty"})"},
      {"levelDiscarded", R"({"level":"level","difficulty":"difficulty"})"},
      {"errorShown", R"({"reason":"reason"})"},
      {"timeElapLoad", R"({"timeElap":0,"pointInGame":"pointInGame","startPoint":"Screen"})"},
      {"timeoutDetected", R"({"timeElap":0,"pointInGame":"pointInGame"})"},
      {"objectStateChanged", R"({"changedObject":"changedObject","status":"status","reason":"reason","situation":"situation","involvedParties":"involvedParties","allChoiceResults":"allChoiceResults","optionConditions":"optionConditions","changedProperties":"changedProperties","allSelectedChoices":"allSelectedChoices"})"},
      {"uiElementClicked", R"({"element":"element","type":"type","grade":0,"location":"location","screenName":"screenName"})"},
      {"sendGift", R"({"platform":"platform","location":"location"})"},
      {"levelTimeOut", "{}"},
      {"dialogueChosen", R"({"name":"name","choice":"choice","choiceType":"choiceType","hasToken":false,"isPremiumChoice":false,"isQuiz":false,"isForced":false,"isTimed":false,"time":0,"iteration":0,"iterationReason":["iterationReason"]})"},
      {"friendAdded", R"({"friend":"friend","platform":"platform"})"},
      {"gameObjectInteraction", "{}"},
      {"gameResult", R"({"label":"label","itemId":"itemId","matchId":"matchId","itemType":"itemType"})"},
      {"itemCrafted", R"({"itemId":"itemId","itemType":"itemType"})"},
      {"itemCreated", R"({"itemId":"itemId","itemType":"itemType"})"},
      {"itemUpdated", R"({"content":"content","itemId":"itemId","itemType":"itemType"})"},
      {"deckUpdated", R"({"content":"content","itemId":"itemId","label":"label","itemType":"itemType"})"},
      {"matchComplete", R"({"label":"label","itemId":"itemId","matchId":"matchId","itemType":"itemType"})"},
      {"matchLost", R"({"label":"label","itemId":"itemId","matchId":"matchId","itemType":"itemType"})"},
      {"matchTie", R"({"label":"label","itemId":"itemId","matchId":"matchId","itemType":"itemType"})"},
      {"matchWon", R"({"label":"label","itemId":"itemId","matchId":"matchId","itemType":["itemType"]})"},
      {"pawnMoved", R"({"name":"name","kind":"kind","delta":"delta","label":"label","energy":"energy","rarity":"rarity","reason":"reason","location":"location"})"},
      {"playerLeagueChanged", "{}"},
      {"timedAction", R"({"timedAction":"timedAction","label":"label","timedObject":"timeObject","timeToFinish":0,"effectMultiplier":0.0})"},
      {"transitionToMenu", "{}"},
      {"transitionToGame", R"({"type":"type"})"},
  };
  Build();
  DebugPanelController& panel = Panel();
  // A map silently drops a second entry with the same key, so the count also catches a name that
  // was listed twice.
  ASSERT_EQ(expected.size(), 48u);
  // Every name on every page, fired through its button's index.
  for (panel.currentPage = 1; panel.currentPage <= 7; ++panel.currentPage) {
    // The page counter of the outer loop is the panel's own field, so the calls below work on the
    // right page without a separate step. Names are looked up from page and index, which is why
    // the buttons need not be configured here.
    for (int k = 0; k < 7; ++k) {
      const std::string name = panel.getEnumNameForButton(k);
      // Seven pages of seven buttons give 49 places for 48 names, so the last place has an empty
      // name and is skipped.
      if (name.empty()) continue;
      // Clearing before each click makes the count of one below apply to this event only.
      Java().Clear();
      panel.eventBtnClick(k);
      const auto calls = CallsOf("trackEvent");
      // The count is asserted first because the next lines read the first call. In the same way
      // the name must be known before at() is used, which throws for a missing key.
      ASSERT_EQ(calls.size(), 1u) << name;
      EXPECT_EQ(calls[0].args[0], bridge::JValue(name)) << name;
      ASSERT_TRUE(expected.count(name)) << name;
      EXPECT_EQ(calls[0].args[1], bridge::JValue(expected.at(name))) << name;
    }
  }
}

// A line counts only if it starts with one of the two prefixes. A sent event replaces the
// console's text, while a response is added below what is already there.
TEST_F(DebugPanelTest, TheConsoleKeepsTheLastSentEventAndEveryResponseAfterIt) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string console;
  };
  // These lines are written straight to the log, so the console is tested without sending an event
  // or delivering a response.
  const std::string sent = "OrvexSDK: SendCustomEvent equip {}";
  const std::string r1 = "OrvexSDK: OrvexSDK-Client OnResponseReceived {\"name\":\"a\"}";
  const std::string r2 = "OrvexSDK: OrvexSDK-Client OnResponseReceived {\"name\":\"b\"}";
  // The leading space in the first row shows that the prefix must stand at the very start of the
  // line. In the third row two responses follow one event, each set off by two line breaks. The
  // last row shows that a new event discards the earlier event together with its response.
  const Case cases[] = {
      {"other lines are ignored", {"GameOver", "OrvexSDK: something else", " OrvexSDK: SendCustomEvent x"}, "before"},
      {"a sent event replaces the text", {sent}, sent},
      {"responses are appended after a blank line", {sent, r1, r2}, sent + "\r\n\r\n" + r1 + "\r\n\r\n" + r2},
      {"the next event starts over", {sent, r1, "OrvexSDK: SendCustomEvent share {}"},
       "OrvexSDK: SendCustomEvent share {}"},
  };
  Build();
  engine::GameObject& screen = Panel().GetGameObject();
  // The console listens only while the panel is active, so it has to be shown before the first
  // line is logged.
  screen.SetActive(true);
  for (const Case& c : cases) {
    // Each row starts from a known text, so a row whose lines are all ignored can be told from one
    // that cleared the console.
    Panel().debugConsoleText->text = "before";
    // Lines logged on the game's own thread appear at once, so no frame is run before the
    // comparison.
    for (const std::string& line : c.lines) engine::Log::Info(line);
    EXPECT_EQ(Panel().debugConsoleText->text, c.console) << c.name;
  }
  // A hidden panel does not listen.
  screen.SetActive(false);
  // The text expected below is the one left by the last row, which shows that hiding the panel
  // neither clears the console nor lets new lines in.
  engine::Log::Info(sent + " hidden");
  EXPECT_EQ(Panel().debugConsoleText->text, "OrvexSDK: SendCustomEvent share {}");
  // Lines from another thread reach the console at the next frame.
  screen.SetActive(true);
  // The thread is joined before the frame runs, so the line is certain to be waiting by then and
  // the result does not depend on timing.
  std::thread([&] { engine::Log::Info(sent); }).join();
  App().RunFrame();
  EXPECT_EQ(Panel().debugConsoleText->text, sent);
}

TEST_F(DebugPanelTest, ADeveloperPagesThroughAndFiresAnEventThatShowsInTheConsole) {
  Build();
  // One frame is run first, so the missing button is the result of an update and not just of the
  // game not having started yet.
  App().RunFrame();
  EXPECT_EQ(App().GetScene().Find("debugButton"), nullptr) << "only developers see the debug panel";
  Game().developerMode = true;
  // Developer mode is switched on while the game runs, and the button appears with the next frame.
  App().RunFrame();
  ASSERT_TRUE(ClickNamed(App(), "debugButton"));
  ASSERT_TRUE(ClickNamed(App(), "eventBtnDown"));
  ASSERT_TRUE(ClickNamed(App(), "eventBtnDown"));
  // Two clicks down and one up lead from page 1 over 2 and 3 back to 2, so both directions are
  // used.
  ASSERT_TRUE(ClickNamed(App(), "eventBtnUp"));
  EXPECT_EQ(Panel().currentPage, 2);
  EXPECT_EQ(App().GetScene().Find("pageText")->GetComponent<engine::TextLabel>()->text, "Page 2 / 7");
  Java().Clear();
  ASSERT_TRUE(ClickNamed(App(), "eventBtn3"));
  ASSERT_EQ(CallsOf("trackEvent").size(), 1u);
  // The buttons' names count from one. The third button of page 2 has index 2 and position 1 * 7 +
  // 2 = 9 in the sorted list, which is invite.
  EXPECT_EQ(CallsOf("trackEvent")[0].args[0], S("invite"));
  // Here the line comes from the real sending code, so this ties the logged text to the prefix
  // that the console looks for.
  EXPECT_EQ(Panel().debugConsoleText->text,
            R"(OrvexSDK: SendCustomEvent invite {"platform":"platform","location":"location"})");
  // A native response arrives and is shown below it.
  Deliver("OnResponseReceived", R"({"name":"invite","type":"tracking"})");
  EXPECT_EQ(Panel().debugConsoleText->text,
            std::string(R"(OrvexSDK: SendCustomEvent invite {"platform":"platform","location":"location"})") +
                "\r\n\r\n" + R"(OrvexSDK: OrvexSDK-Client OnResponseReceived {"name":"invite","type":"tracking"})");
  ASSERT_TRUE(ClickNamed(App(), "CloseDebugPanel"));
  // Closing hides the panel but keeps the object, so it can still be looked up here.
  EXPECT_FALSE(Panel().GetGameObject().ActiveInHierarchy());
}

}  // namespace
}  // namespace skyhop::gametest
