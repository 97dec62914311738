// CardPage, the frame of the host's pages: it closes once, and the close
// button and the back key answer false.

#include <gtest/gtest.h>

#include <vector>

#include "host/native_sdk/screens/card_page.h"
#include "host/native_sdk/screens/screen_layer.h"
#include "screen_fixture.h"

namespace host::screens::testing {
namespace {

// Opens a test page and records what it answers, so a test can check both the values and how often
// the page answered.
class CardPageTest : public ScreenTest {
 protected:
  // Opens the page with a button that finishes it with true, then runs a frame so the page is in
  // place before a test acts on it.
  std::shared_ptr<CardPage> Open() {
    auto page = CardPage::Open(ScreenLayer::Of(app_),
                               {"testPage", {600, 400}, "testTitle", "Title", colors::kHeader, "testCloseButton"},
                               [this](bool answer) { answers.push_back(answer); });
    ScreenKit::ButtonRow(page->Card(), {{"testYesButton", "Yes", ButtonRole::Primary, CardPage::Finisher(page, true)}});
    app_.RunFrame();
    return page;
  }
  // In order of arrival. A test that opens several pages has to clear it between them.
  std::vector<bool> answers;
};

TEST_F(CardPageTest, EachWayOutClosesThePageAndAnswersOnce) {
  struct Case {
    const char* label;
    std::function<void(engine::HeadlessApp&, CardPage&)> leave;
    bool answer;
  };
  // In the last case true comes first and false second; the expected answer is true, so the first
  // call wins.
  const Case cases[] = {
      {"button", [](engine::HeadlessApp& app, CardPage&) { app.Click("testYesButton"); }, true},
      {"close button", [](engine::HeadlessApp& app, CardPage&) { app.Click("testCloseButton"); }, false},
      {"back key", [](engine::HeadlessApp& app, CardPage&) { app.PressKey(engine::Key::Escape); }, false},
      {"finish twice", [](engine::HeadlessApp&, CardPage& page) {
         page.Finish(true);
         page.Finish(false);
       }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    answers.clear();
    // Holding the pointer keeps the page object alive after it closes, which the late Finish call
    // below needs.
    std::shared_ptr<CardPage> page = Open();
    EXPECT_EQ(app_.TextOf("testTitle"), "Title");
    c.leave(app_, *page);
    app_.RunFrame();
    EXPECT_FALSE(IsOpen("testPage"));
    // Comparing whole vectors checks the value and the count together: a second answer would fail
    // here.
    EXPECT_EQ(answers, std::vector<bool>{c.answer});
    // The page is already closed, so neither this call nor the Escape key may add to the one
    // answer.
    page->Finish(true);
    app_.PressKey(engine::Key::Escape);
    EXPECT_EQ(answers.size(), 1u);
  }
}

TEST_F(CardPageTest, APageClosedFromOutsideNoLongerAnswers) {
  std::shared_ptr<CardPage> page = Open();
  // Closes the page through the layer, without Finish. The later Finish call must then stay
  // silent.
  ScreenLayer::Of(app_).Close("testPage");
  app_.RunFrame();
  page->Finish(true);
  EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace host::screens::testing
