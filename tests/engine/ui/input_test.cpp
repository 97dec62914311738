// Per-frame input edges as the game reads them.
#include <gtest/gtest.h>

#include "engine/component.h"
#include "engine/headless_app.h"

namespace {

using engine::Key;

// Records what Update saw each frame.
struct Reader : engine::Component {
  // One entry is pushed per Update, and a frame in which nothing was reported leaves an empty
  // string, so the comparison also checks the quiet frames.
  std::vector<std::string> seen;
  void Update() override {
    const engine::Input& in = GetApp().GetInput();
    std::string frame;
    if (in.Tap()) frame += "tap ";
    if (in.BackPressed()) frame += "back ";
    if (in.GetKeyDown('d')) frame += "d ";
    if (in.GetKey(Key::D)) frame += "D-held ";
    if (in.GetKeyUp(Key::D)) frame += "d-up ";
    seen.push_back(frame);
  }
};

TEST(Input, EdgesLastOneFrame) {
  engine::HeadlessApp app;
  auto& reader = app.GetScene().CreateObject("r").AddComponent<Reader>();
  app.Tap();                 // space down, one frame
  app.RunFrame();            // space up
  app.PressKey(Key::Escape);
  // Queued input is seen by the next frame that runs. The first frame after it reports the press
  // and the held state, the second the held state alone.
  app.GetInput().QueueKeyDown(Key::D);
  app.RunFrame();
  app.RunFrame();
  app.GetInput().QueueKeyUp(Key::D);
  app.RunFrame();
  app.ClickAt({10, 10});     // a pointer press is a tap too
  // The seven entries come from the four RunFrame calls plus one frame each run by Tap, PressKey
  // and ClickAt.
  EXPECT_EQ(reader.seen, (std::vector<std::string>{"tap ", "", "back ", "d D-held ", "D-held ", "d-up ", "tap "}));
}

TEST(Input, PointerPositionAndButtons) {
  engine::HeadlessApp app;
  app.PointerMove({30, 40});
  // The press carries its own position and is queued after the move, so {31, 41} replaces {30, 40}
  // within the same frame.
  app.GetInput().QueuePointerDown({31, 41}, 1);
  app.RunFrame();
  EXPECT_EQ(app.GetInput().PointerPosition(), (engine::Vector2{31, 41}));
  EXPECT_TRUE(app.GetInput().GetMouseButtonDown(1));
  EXPECT_FALSE(app.GetInput().Tap()) << "only the primary button taps";
  // No release was queued: the down edge ends with its frame, while the button stays held.
  app.RunFrame();
  EXPECT_FALSE(app.GetInput().GetMouseButtonDown(1));
  EXPECT_TRUE(app.GetInput().GetMouseButton(1));
}

TEST(Input, KeyFromChar) {
  EXPECT_EQ(engine::KeyFromChar('a'), Key::A);
  EXPECT_EQ(engine::KeyFromChar('Z'), Key::Z);
  EXPECT_EQ(engine::KeyFromChar('7'), Key::Digit7);
  EXPECT_EQ(engine::KeyFromChar('#'), Key::None);
}

}  // namespace
