// The overlay layer: on top of the game, through scene loads, and its text
// height guess.

#include <gtest/gtest.h>

#include "engine/headless_app.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_factory.h"
#include "host/native_sdk/screens/dialog_screen.h"
#include "host/native_sdk/screens/main_thread_queue.h"
#include "host/native_sdk/screens/screen_kit.h"
#include "host/native_sdk/screens/screen_layer.h"

namespace host::screens {
namespace {

// The game's button is created after the dialog and fills the whole screen, so creation order
// alone would put it on top. The click is aimed at that button and must still land on the dialog.
TEST(ScreenLayer, StaysAboveWidgetsTheGameCreatesLaterAndSurvivesSceneLoads) {
  engine::HeadlessApp app;
  int gameClicks = 0;
  int dialogClicks = 0;
  ScreenLayer& layer = ScreenLayer::Of(app);
  DialogScreen::Show(layer, {"nativeDialog", "Title", "Text",
                             {{"nativeDialogButton", "Ok", ButtonRole::Primary, [&] { ++dialogClicks; }}}});
  // A full-screen game button made after the dialog.
  engine::Button& play = engine::UiFactory::CreateButton(nullptr, "playButton", "Play", engine::UiLayout::Fill());
  play.onClick.AddListener([&] { ++gameClicks; });
  app.RunFrame();
  app.Click("playButton");
  EXPECT_EQ(gameClicks, 0) << "the dialog's backdrop takes the click";

  // The new scene is built empty, so a dialog found afterwards can only have been carried over by
  // the layer. Its button must still work and close the screen.
  app.RegisterScene("next", [](engine::Scene&) {});
  app.LoadScene("next");
  app.RunFrame();
  ASSERT_NE(layer.Find("nativeDialog"), nullptr);
  app.Click("nativeDialogButton");
  EXPECT_EQ(dialogClicks, 1);
  EXPECT_TRUE(layer.OpenScreens().empty());
}

// Clearing the scene also destroys the layer's root object. The layer reference stays usable, and
// the next Open has to create the root again.
TEST(ScreenLayer, ReopensItsRootAfterTheSceneIsCleared) {
  engine::HeadlessApp app;
  ScreenLayer& layer = ScreenLayer::Of(app);
  layer.Open("first");
  app.GetScene().Clear();
  EXPECT_TRUE(layer.OpenScreens().empty());
  layer.Open("second");
  EXPECT_NE(layer.Find("second"), nullptr);
  EXPECT_NE(app.GetScene().Find(ScreenLayer::kRootName), nullptr);
}

// Drain counts four tasks: the two first posted recorders, the one that throws, and the one posted
// from inside a running task. An exception neither stops the queue nor lowers the count, and
// nested work runs within the same Drain.
TEST(MainThreadQueue, RunsInOrderSurvivesAFailingTaskAndDropsAfterClose) {
  MainThreadQueue queue;
  std::vector<int> ran;
  queue.Post([&] { ran.push_back(1); });
  queue.Post([] { throw std::runtime_error("broken task"); });
  queue.Post([&] {
    ran.push_back(2);
    queue.Post([&] { ran.push_back(3); });
  });
  EXPECT_EQ(queue.Drain(), 4);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  // Once the queue is closed, Post reports the refusal by returning false and the task is not
  // kept.
  queue.Close();
  EXPECT_FALSE(queue.Post([&] { ran.push_back(4); }));
  EXPECT_EQ(queue.Drain(), 0);
}

// The run of 400 letters has no space to break at, so the estimate must also split overlong words.
// Explicit line breaks count as well: three short lines must come out more than 2.5 times as high
// as one.
TEST(ScreenKit, TextHeightGrowsWithTextAndWrapsWideGlyphs) {
  const float one = ScreenKit::TextHeight("Short", 600, 24);
  EXPECT_GT(one, 0);
  EXPECT_GT(ScreenKit::TextHeight(std::string(400, 'a') + " word", 600, 24), one * 3);
  EXPECT_GT(ScreenKit::TextHeight("one\ntwo\nthree", 600, 24), one * 2.5f);
  // Fifty CJK glyphs (3 bytes each) do not fit one 600-pixel line at 24 px.
  std::string cjk;
  // If each glyph is about as wide as the text size, 50 of them need 1200 pixels, or two lines.
  for (int i = 0; i < 50; ++i) cjk += "\xE9\x9A\x90";
  EXPECT_GT(ScreenKit::TextHeight(cjk, 600, 24), one);
}

}  // namespace
}  // namespace host::screens
