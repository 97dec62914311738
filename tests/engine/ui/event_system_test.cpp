// Clicking widgets by name through the same hit-testing the window uses.
#include <gtest/gtest.h>

#include "engine/headless_app.h"
#include "engine/log_capture.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"

namespace {

using engine::Button;
using engine::HeadlessApp;
using engine::UiFactory;
using engine::UiLayout;
using engine::Vector2;

// A start panel with two buttons, like the game's first screen.
class UiTest : public ::testing::Test {
 protected:
  // The factory calls take no app, so one must already be alive. Members are built before this
  // body runs, which guarantees that app is.
  UiTest() {
    startPanel = &UiFactory::CreatePanel(nullptr, "startPanel", UiLayout::Fill());
    shop = &UiFactory::CreateButton(&startPanel->GetGameObject(), "shopButton", "SHOP",
                                    UiLayout::At({0.5f, 0.5f}, {0, 0}, {240, 80}));
    // With the centre at y 360, the shop button spans y 320..400 and this one, 120 lower, spans
    // 440..520, so the two never overlap.
    play = &UiFactory::CreateButton(&startPanel->GetGameObject(), "playButton", "PLAY",
                                    UiLayout::At({0.5f, 0.5f}, {0, 120}, {240, 80}));
    shop->onClick.AddListener([this] { ++shopClicks; });
    play->onClick.AddListener([this] { ++playClicks; });
  }
  // Declared ahead of the pointers, which refer to widgets in this app's scene and do not own
  // them.
  HeadlessApp app;
  engine::Panel* startPanel = nullptr;
  Button* shop = nullptr;
  Button* play = nullptr;
  int shopClicks = 0;
  int playClicks = 0;
};

TEST_F(UiTest, ClickByNameFiresOnceAndReadsLabels) {
  EXPECT_TRUE(app.Click("shopButton"));
  EXPECT_EQ(shopClicks, 1);
  EXPECT_EQ(playClicks, 0);
  EXPECT_EQ(app.TextOf("shopButton"), "SHOP");
  EXPECT_FALSE(app.TextOf("nothing").has_value());
}

TEST_F(UiTest, ClickOnTheCaptionReachesTheButton) {
  // The caption has no click listener of its own here, so the click must pass from the child up to
  // its button.
  EXPECT_TRUE(app.Click("Text"));  // the first "Text" is the shop caption
  EXPECT_EQ(shopClicks, 1);
}

TEST_F(UiTest, ButtonCoveredByAPanelDoesNotGetTheClick) {
  // A dialog on top of the start panel: drawn later, so it is hit first.
  engine::Panel& dialog = UiFactory::CreatePanel(nullptr, "quitGamePanel", UiLayout::At({0.5f, 0.5f}, {0, 0}, {600, 200}));
  // Click returns true although the dialog takes the press, so the result does not prove that the
  // named button was reached; the counter does.
  EXPECT_TRUE(app.Click("shopButton"));
  EXPECT_EQ(shopClicks, 0);
  // The play button (y 440..520) sticks out below the dialog (y 260..460)
  // and still works there.
  app.ClickAt({640, 500});
  EXPECT_EQ(playClicks, 1);
  // Once the dialog is hidden the button gets clicks again.
  dialog.GetGameObject().SetActive(false);
  app.Click("shopButton");
  EXPECT_EQ(shopClicks, 1);
}

TEST_F(UiTest, SiblingOrderDecidesWhatIsOnTop) {
  // Created after the shop button under the same parent, so it lies on top, and at 300 by 100 it
  // hides the whole 240 by 80 button.
  engine::Panel& cover = UiFactory::CreatePanel(&startPanel->GetGameObject(), "cover", UiLayout::At({0.5f, 0.5f}, {0, 0}, {300, 100}));
  app.Click("shopButton");
  EXPECT_EQ(shopClicks, 0);
  shop->GetGameObject().SetAsLastSibling();
  app.Click("shopButton");
  EXPECT_EQ(shopClicks, 1);
  // A widget that is not a raycast target lets the pointer through.
  cover.GetGameObject().SetAsLastSibling();
  // The cover was just put back on top, so this flag alone can explain the click getting through.
  cover.raycastTarget = false;
  app.Click("shopButton");
  EXPECT_EQ(shopClicks, 2);
}

TEST_F(UiTest, NonInteractableButtonBlocksButNeverClicks) {
  shop->interactable = false;
  app.Click("shopButton");
  EXPECT_EQ(shopClicks, 0);
  EXPECT_FALSE(shop->IsPressed());
}

TEST_F(UiTest, PressAndReleaseMustBeOverTheSameButton) {
  const Vector2 shopCentre = shop->ScreenRect().Center();
  const Vector2 playCentre = play->ScreenRect().Center();
  app.PointerDown(shopCentre);
  // A frame runs between press and release so that the pressed state can be observed on its own.
  app.RunFrame();
  EXPECT_TRUE(shop->IsPressed());
  app.PointerMove(playCentre);
  app.PointerUp(playCentre);
  app.RunFrame();
  EXPECT_EQ(shopClicks, 0);
  EXPECT_EQ(playClicks, 0);
  EXPECT_FALSE(shop->IsPressed());
  // Hovering follows the pointer, while a click also needs the press to have begun on the same
  // button.
  EXPECT_TRUE(play->IsHovered());
}

TEST_F(UiTest, ButtonHiddenDuringThePressDoesNotClick) {
  const Vector2 centre = shop->ScreenRect().Center();
  app.PointerDown(centre);
  app.RunFrame();
  // The press has already been handled by the frame above, so the button is hidden while it is
  // held down.
  shop->GetGameObject().SetActive(false);
  app.PointerUp(centre);
  app.RunFrame();
  EXPECT_EQ(shopClicks, 0);
  EXPECT_FALSE(app.Click("shopButton")) << "inactive objects cannot be clicked by name";
}

TEST_F(UiTest, ThrowingListenerIsLoggedAndLaterListenersStillRunNextTime) {
  engine::LogCapture capture;
  // Added after the fixture's counting listener, which therefore runs before the throw on each
  // click: two clicks give two counts and two Exception lines.
  shop->onClick.AddListener([] { throw std::runtime_error("shop failed"); });
  app.Click("shopButton");
  app.Click("shopButton");
  EXPECT_EQ(shopClicks, 2);
  EXPECT_EQ(capture.CountAt(engine::LogLevel::Exception), 2u);
  EXPECT_EQ(capture.Lines()[0].stackTrace, "shopButton.onClick ()");
}

TEST_F(UiTest, ToggleFlipsAndReports) {
  engine::Toggle& toggle = UiFactory::CreateToggle(nullptr, "musicToggle", "Music", true, UiLayout::At({0, 0}, {20, 20}, {120, 40}));
  std::vector<bool> values;
  // The toggle was created switched on, so the first click reports false and the second true.
  toggle.onValueChanged.AddListener([&](bool on) { values.push_back(on); });
  app.Click("musicToggle");
  app.Click("musicToggle");
  EXPECT_EQ(values, (std::vector<bool>{false, true}));
  // The value really changes here, from true to false, so an unchanged list shows that the
  // listener was skipped.
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_EQ(values.size(), 2u);
}

// A scroll view of entries below the start panel's buttons.
class ScrollTest : public UiTest {
 protected:
  ScrollTest() {
    // The viewport covers y 100..300 over content 1000 high. Entries sit 100 apart and are 90
    // high, so entry 1 spans y 200..290 on screen and entry 3, at 400..490, starts out of view.
    view = &UiFactory::CreateScrollView(nullptr, "tabPage", UiLayout::At({0, 0}, {100, 100}, {300, 200}), {300, 1000});
    for (int i = 0; i < 10; ++i) {
      Button& entry = UiFactory::CreateButton(view->Content(), "entry" + std::to_string(i), "Entry",
                                              UiLayout::At({0, 0}, {0, 100.0f * i}, {300, 90}));
      // The index is captured by value, because the loop variable is gone by the time an entry is
      // clicked.
      entry.onClick.AddListener([this, i] { clicked.push_back(i); });
    }
  }
  engine::ScrollView* view = nullptr;
  std::vector<int> clicked;
};

TEST_F(ScrollTest, EntriesOutsideTheViewportCannotBeHit) {
  EXPECT_TRUE(app.Click("entry1"));
  EXPECT_FALSE(app.Click("entry5")) << "scrolled out of view";
  // A point below the viewport where entry 3 would be without clipping.
  app.ClickAt({250, 100 + 350});
  EXPECT_EQ(clicked, (std::vector<int>{1}));
}

TEST_F(ScrollTest, WheelScrollsAndClampsAndRevealsEntries) {
  app.Wheel({250, 200}, {0, -5});  // 5 lines down
  app.RunFrame();
  // Five lines give 200, so one line scrolls 40. That lifts entry 3 from y 400 to 200, inside the
  // viewport.
  EXPECT_EQ(view->ScrollOffset(), (Vector2{0, 200}));
  EXPECT_TRUE(app.Click("entry3"));
  EXPECT_EQ(clicked, (std::vector<int>{3}));
  app.Wheel({250, 200}, {0, -100});
  app.RunFrame();
  // A hundred lines would be 4000, but the offset stops at content height minus viewport height,
  // 1000 - 200 = 800. Scrolling back stops at zero in the same way.
  EXPECT_EQ(view->ScrollOffset(), view->MaxOffset());
  EXPECT_EQ(view->MaxOffset(), (Vector2{0, 800}));
  app.Wheel({250, 200}, {0, 100});
  app.RunFrame();
  EXPECT_EQ(view->ScrollOffset(), (Vector2{0, 0}));
}

TEST_F(ScrollTest, DragScrollsInsteadOfClicking) {
  const Vector2 start = app.GetScene().Find("entry1")->GetComponent<Button>()->ScreenRect().Center();
  app.PointerDown(start);
  // Entry 1 moves up 60 with the content, so the pointer is released over the same entry it
  // pressed. Only recognising the movement as a drag keeps this from being a click.
  app.PointerMove(start + Vector2{0, -60});
  app.PointerUp(start + Vector2{0, -60});
  app.RunFrame();
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(view->ScrollOffset(), (Vector2{0, 60}));
}

TEST(RectTransform, LayoutTable) {
  HeadlessApp app;
  // This parent spans x 100..500 and y 50..250, with its centre at (300, 150). A centred 100 by 40
  // child therefore starts at (250, 130). For the bottom-right case, the corner (500, 250) shifted
  // by -10 gives (490, 240), and subtracting the 50 by 50 size gives (440, 190).
  engine::GameObject& parentObject = UiFactory::CreateRect(nullptr, "parent", UiLayout::At({0, 0}, {100, 50}, {400, 200}));
  engine::GameObject& child = app.GetScene().CreateObject("child", &parentObject);
  auto& rt = engine::RectTransform::Of(child);
  const struct {
    const char* what;
    UiLayout layout;
    engine::Rect expected;
  } cases[] = {
      {"centred fixed size", UiLayout::At({0.5f, 0.5f}, {0, 0}, {100, 40}), {250, 130, 100, 40}},
      {"top-left corner", UiLayout::At({0, 0}, {10, 5}, {50, 50}), {110, 55, 50, 50}},
      {"bottom-right corner", UiLayout::At({1, 1}, {-10, -10}, {50, 50}), {440, 190, 50, 50}},
      {"fill", UiLayout::Fill(), {100, 50, 400, 200}},
      {"fill with inset", UiLayout::Fill(20), {120, 70, 360, 160}},
      {"top strip", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30}}, {100, 50, 400, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rt.anchorMin = c.layout.anchorMin;
    rt.anchorMax = c.layout.anchorMax;
    rt.pivot = c.layout.pivot;
    rt.anchoredPosition = c.layout.position;
    // The size is added to the span between the anchors: the top strip stretches across the full
    // width, so its 0 gives 400 wide, while its 30 is the whole height.
    rt.sizeDelta = c.layout.size;
    EXPECT_EQ(rt.ScreenRect(), c.expected);
  }
  // The table leaves the top strip's anchors and pivot behind, so Place must reset those as well
  // as position and size for the next result to be centred.
  rt.Place({0.5f, 0.5f}, {0, 0}, {100, 40});
  // Scaling works about the pivot: 100 by 40 becomes 200 by 80 while the centre stays at (300,
  // 150), which puts the corner at (200, 110).
  rt.scale = 2.0f;
  EXPECT_EQ(rt.ScreenRect(), (engine::Rect{200, 110, 200, 80}));
}

}  // namespace
