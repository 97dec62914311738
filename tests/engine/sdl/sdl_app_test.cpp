// Real SDL events (pushed under the dummy video driver) travel through the
// window's event pump into the app's input and the UI event system, the
// same path a mouse, a finger or the keyboard takes.
#include "engine/sdl/sdl_input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/headless_app.h"
#include "engine/sdl/demo_scene.h"
#include "engine/sdl/frame_pacer.h"
#include "engine/sdl/sdl_app.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/ui_factory.h"

namespace {

using namespace engine;

// Queues one mouse event the way SDL would report it; the app sees it when PumpEvents next runs.
// SDL_Event is a union and keeps motion and button coordinates in different members, so the type
// decides which one is filled. A failed ASSERT_EQ returns from this helper but does not stop the
// test that called it.
void PushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on an error.
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Fills the keycode but leaves the scancode at zero, so a key lookup by scancode would not
// recognise these events. SDL marks the extra KEYDOWNs of a held key with repeat = 1.
void PushKey(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// SDL gives touch positions as fractions from 0 to 1, not pixels, and the finger id tells
// simultaneous touches apart.
void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

class SdlWindowTest : public ::testing::Test {
 protected:
  // Audio is off so that no sound device is needed, and vsync is off so that frames do not wait
  // for a display refresh.
  SdlWindowTest() {
    SdlAppOptions options;
    options.audio = false;
    options.vsync = false;
    window = std::make_unique<SdlApp>(app, options);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // window-created noise
  }
  // A button "play" at canvas (100, 100) sized 200 x 80, counting clicks.
  Button& PlayButton() {
    // The rect spans x 100 to 300 and y 100 to 180: presses at (200, 140) hit its centre, while
    // (50, 50) and (600, 500) miss it.
    Button& b = UiFactory::CreateButton(nullptr, "play", "Play", UiLayout::At({0, 0}, {100, 100}, {200, 80}));
    b.onClick.AddListener([this] { ++clicks; });
    return b;
  }
  // Pumps the events and runs one frame (what the window's loop does).
  void Frame() {
    // Pumping comes first so that RunFrame handles the events just pushed. With the order swapped,
    // the checks after Frame() would look at a frame that had not seen them yet.
    window->PumpEvents();
    app.RunFrame();
  }

  HeadlessApp app;
  // Declared after app, so it is destroyed first, while the app it was built on still exists.
  std::unique_ptr<SdlApp> window;
  int clicks = 0;
};

TEST_F(SdlWindowTest, AMouseClickOnAButtonClicksIt) {
  Button& b = PlayButton();
  PushMouse(SDL_MOUSEMOTION, 200, 140);
  Frame();
  EXPECT_TRUE(b.IsHovered());
  PushMouse(SDL_MOUSEBUTTONDOWN, 200, 140);
  Frame();
  EXPECT_TRUE(b.IsPressed());
  EXPECT_TRUE(app.GetInput().Tap()) << "a left press is also the game's tap";
  EXPECT_EQ(clicks, 0) << "the click comes with the release";
  // The release is 5 pixels right of and 10 below the press, still inside the button, so a small
  // slip of the hand counts as a click.
  PushMouse(SDL_MOUSEBUTTONUP, 205, 150);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b.IsPressed());
}

TEST_F(SdlWindowTest, APanelOnTopTakesTheClickAndAMissClicksNothing) {
  PlayButton();
  PushMouse(SDL_MOUSEBUTTONDOWN, 50, 50);  // beside the button
  // Press and release go through in a single frame here, so a miss is tested without a frame in
  // between.
  PushMouse(SDL_MOUSEBUTTONUP, 50, 50);
  Frame();
  EXPECT_EQ(clicks, 0);
  // Created after the button, the panel lies above it. It covers x 0 to 640 and y 0 to 360, which
  // includes the click point (200, 140).
  UiFactory::CreatePanel(nullptr, "dialog", UiLayout::At({0, 0}, {0, 0}, {640, 360}));
  PushMouse(SDL_MOUSEBUTTONDOWN, 200, 140);
  PushMouse(SDL_MOUSEBUTTONUP, 200, 140);
  Frame();
  EXPECT_EQ(clicks, 0) << "the dialog covers the button";
}

// A click needs both the press and the release on the button; here the pointer leaves it before
// the release.
TEST_F(SdlWindowTest, PressThenReleaseElsewhereDoesNotClick) {
  PlayButton();
  PushMouse(SDL_MOUSEBUTTONDOWN, 200, 140);
  Frame();
  PushMouse(SDL_MOUSEBUTTONUP, 600, 500);
  Frame();
  EXPECT_EQ(clicks, 0);
}

TEST_F(SdlWindowTest, ATouchTapsAndClicksWithTheFirstFingerOnly) {
  PlayButton();
  // Fingers come in window fractions; (0.15, 0.2) is canvas (192, 144).
  PushFinger(SDL_FINGERDOWN, 1, 0.15f, 0.2f);
  // In canvas pixels this is (1024, 576), well clear of the button.
  PushFinger(SDL_FINGERDOWN, 2, 0.8f, 0.8f);  // a second finger does not press
  Frame();
  EXPECT_TRUE(app.GetInput().Tap());
  // The second finger lifts first, while finger 1 still holds the button. Its release must not end
  // that press, or the click expected below would be lost.
  PushFinger(SDL_FINGERUP, 2, 0.8f, 0.8f);
  PushFinger(SDL_FINGERUP, 1, 0.15f, 0.2f);
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(SdlWindowTest, KeysReachTheGame) {
  struct Case {
    SDL_Keycode sdl;
    Key key;
  };
  // Escape and SDLK_AC_BACK, the back key of Android, share one game key, and both must report
  // BackPressed. Space is the one key of this list that also counts as a tap.
  for (const Case& c : {Case{SDLK_SPACE, Key::Space}, Case{SDLK_ESCAPE, Key::Escape}, Case{SDLK_AC_BACK, Key::Escape},
                        Case{SDLK_d, Key::D}, Case{SDLK_7, Key::Digit7}}) {
    PushKey(SDL_KEYDOWN, c.sdl);
    Frame();
    EXPECT_TRUE(app.GetInput().GetKeyDown(c.key)) << SDL_GetKeyName(c.sdl);
    EXPECT_EQ(app.GetInput().Tap(), c.key == Key::Space) << SDL_GetKeyName(c.sdl);
    EXPECT_EQ(app.GetInput().BackPressed(), c.key == Key::Escape) << SDL_GetKeyName(c.sdl);
    // The release clears the key before the next case. Escape appears twice in a row, and a key
    // still held would not count as newly pressed.
    PushKey(SDL_KEYUP, c.sdl);
    Frame();
    EXPECT_FALSE(app.GetInput().GetKey(c.key));
  }
  // Holding a key repeats KEYDOWN events: only the first is a key press.
  PushKey(SDL_KEYDOWN, SDLK_q);
  Frame();
  PushKey(SDL_KEYDOWN, SDLK_q, true);
  Frame();
  // No KEYUP came between the two events, so the key stays held (GetKey) without being pressed
  // anew (GetKeyDown).
  EXPECT_FALSE(app.GetInput().GetKeyDown(Key::Q));
  EXPECT_TRUE(app.GetInput().GetKey(Key::Q));
}

TEST_F(SdlWindowTest, ClosingTheWindowRequestsQuit) {
  EXPECT_FALSE(window->QuitRequested());
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  // Pumping alone must set the flag; no app frame runs here.
  window->PumpEvents();
  EXPECT_TRUE(window->QuitRequested());
}

TEST_F(SdlWindowTest, RunShutsTheAppDownWhenTheWindowCloses) {
  struct Quitter : Component {
    // Points at a variable of the test body, so the result can be read after Run whatever has
    // become of the component by then.
    bool* told;
    explicit Quitter(bool* t) : told(t) {}
    void OnApplicationQuit() override { *told = true; }
  };
  bool told = false;
  app.GetScene().CreateObject("q").AddComponent<Quitter>(&told);
  // Leaves an unsaved change behind, so that the Dirty() check after Run shows that shutdown saved
  // it.
  app.GetPrefs().SetInt("HighScore", 12);
  SDL_Event e{};
  e.type = SDL_QUIT;
  // The quit event has to be queued before Run is called, because Run keeps looping until a quit
  // is requested.
  SDL_PushEvent(&e);
  EXPECT_EQ(window->Run(), 0);
  EXPECT_TRUE(told);
  EXPECT_FALSE(app.IsPlaying());
  EXPECT_FALSE(app.GetPrefs().Dirty()) << "prefs were saved";
}

// Builds its own window instead of using the fixture because it needs audio left at its default
// and the demo scene installed beforehand.
TEST(SdlWindow, TheLoopRunsRealFramesDrawsAndPlaysTheMusic) {
  HeadlessApp app;
  DemoScene::Install(app);
  SdlAppOptions options;
  options.vsync = false;
  SdlApp window(app, options);
  EXPECT_EQ(app.GetRenderHook(), &window);
  EXPECT_GT(window.RefreshRate(), 0);
  const int64_t before = app.GetClock().FrameCount();
  for (int i = 0; i < 3; ++i) window.RunOneFrame();
  EXPECT_EQ(app.GetClock().FrameCount() - before, 3);
  EXPECT_GT(app.GetClock().UnscaledDeltaTime(), 0.0) << "real time between frames";
  auto* music = app.GetScene().Find("music")->GetComponent<AudioSource>();
  EXPECT_TRUE(music->IsPlaying());
  const Letterbox box = window.CurrentLetterbox();
  // Scale 1 means one output pixel for each canvas pixel, which is why the mouse tests can push
  // canvas coordinates as window coordinates.
  EXPECT_FLOAT_EQ(box.scale, 1.0f);
  EXPECT_FALSE(window.QuitRequested());
  app.GetServices().Quit();  // the game's own quit ends the loop too
  EXPECT_TRUE(window.QuitRequested());
}

TEST(SdlWindow, APictureIsKeptOnceOnTheGpuAndOnlyDrawnOnesLetTheirPixelsGo) {
  HeadlessApp app;
  DemoScene::Install(app);  // the backdrop, pillars, plane and UI pictures from the art files
  SdlAppOptions options;
  options.vsync = false;
  options.audio = false;
  {
    // The window lives in this inner block, so it is gone before the last check and the app
    // outlives it.
    SdlApp window(app, options);
    window.RunOneFrame();
    const auto backdrop = app.GetImages().Find("background_day");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->pixels.empty()) << "uploaded, so the store's copy let its pixels go";
    EXPECT_GT(backdrop->width, 0) << "size and scale stay";
    window.RunOneFrame();  // drawn again from the texture, not uploaded from nothing
    // The same object must come back: a store that had reloaded the picture to draw it again would
    // return a different one.
    EXPECT_EQ(app.GetImages().Find("background_day"), backdrop);
  }
  // A picture the window never drew keeps its pixels (loaded on asking).
  const auto night = app.GetImages().Find("background_night");
  ASSERT_NE(night, nullptr);
  EXPECT_FALSE(night->pixels.empty());
}

// Window points to canvas pixels, for windows of other shapes and densities.
TEST(SdlInputMapping, LetterboxedAndHighDensityWindowsMapToTheCanvas) {
  Input input;
  SdlInput sdl(input);
  struct Case {
    // The output size is in drawn pixels and the window size in the points mouse events use; on a
    // dense display the first is larger.
    int outW, outH, winW, winH;
    float x, y;  // window point
    Vector2 canvas;
  };
  // For 1000 x 1000 the scale is 1000 / 1280 = 0.78125, the picture is 562.5 high and each bar
  // 218.75, so window y 219 is canvas y 0.32, within the 0.6 tolerance. For 2000 x 720 the scale
  // is 1 and each side bar is 360 wide, so window x 360 is canvas x 0.
  const Case cases[] = {
      {1280, 720, 1280, 720, 640, 360, {640, 360}},
      {2560, 1440, 1280, 720, 640, 360, {640, 360}},  // 2x density: same point
      {1000, 1000, 1000, 1000, 500, 219, {640, 0}},   // bars above and below
      {1000, 1000, 1000, 1000, 0, 500, {0, 360}},
      {2000, 720, 2000, 720, 360, 0, {0, 0}},         // bars left and right
  };
  for (const Case& c : cases) {
    sdl.SetMapping(Letterbox::ForOutput(c.outW, c.outH), c.outW, c.outH, c.winW, c.winH);
    const Vector2 p = sdl.WindowToCanvas(c.x, c.y);
    EXPECT_NEAR(p.x, c.canvas.x, 0.6f) << c.outW << "x" << c.outH;
    EXPECT_NEAR(p.y, c.canvas.y, 0.6f) << c.outW << "x" << c.outH;
  }
}

}  // namespace

namespace {

// CPU time used by the calling thread, in seconds. It stands still while the thread sleeps and
// advances while it spins, which is how the test below tells the two apart.
double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Waiting for the next frame sleeps: the old wait spun through the last
// millisecond or more of every frame, a whole core for an idle game.
TEST(FramePacing, WaitingForTheFrameSleeps) {
  using Clock = FramePacer::Clock;
  const double cpuBefore = ThreadCpuSeconds();
  const Clock::time_point start = Clock::now();
  // Each wait counts from a fresh now, so five waits of 10 ms take at least 50 ms together;
  // returning early would fail the check on wall.
  for (int i = 0; i < 5; ++i) FramePacer::WaitUntilDue(Clock::now(), 0.01);
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = ThreadCpuSeconds() - cpuBefore;
  EXPECT_GE(wall, 0.05);
  // A spinning wait would bring cpu close to wall; a tenth leaves room for the wake-ups.
  EXPECT_LT(cpu, 0.1 * wall) << "CPU seconds spent waiting " << cpu << " of " << wall;
  // A frame already late does not wait.
  const Clock::time_point late = Clock::now() - std::chrono::milliseconds(50);
  const Clock::time_point before = Clock::now();
  // The frame began 50 ms ago and lasts 10 ms, so it was due 40 ms ago and the call must return at
  // once.
  FramePacer::WaitUntilDue(late, 0.01);
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - before).count(), 0.005);
}

}  // namespace

namespace {

// Without a display the window refuses to start and says what to use instead.
TEST(SdlWindow, NoDisplayIsSaidWithTheWayOut) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    bool usable;
  };
  // A DISPLAY that is set but empty counts as no display, while naming a video driver is enough
  // without one.
  const Case cases[] = {
      {"nothing set", {}, false},
      {"empty DISPLAY", {{"DISPLAY", ""}}, false},
      {"X display", {{"DISPLAY", ":0"}}, true},
      {"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
      {"explicit driver", {{"SDL_VIDEODRIVER", "dummy"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The environment is passed in as a lookup, so the result does not depend on the machine
    // running the test. A missing variable gives nullopt, which stays distinct from one set to an
    // empty string.
    const std::string reason = SdlApp::NoDisplayReason([&](const char* name) -> std::optional<std::string> {
      auto it = c.env.find(name);
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    });
    // An empty reason means that the window can start.
    EXPECT_EQ(reason.empty(), c.usable) << reason;
    if (!c.usable) {
      EXPECT_NE(reason.find("--headless"), std::string::npos);
      EXPECT_NE(reason.find("--screenshot"), std::string::npos);
    }
  }
}

}  // namespace

namespace {

TEST(SdlAppRenderer, SoftwareOnlyWithoutAGpuDeviceAndWithoutTheUsersChoice) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("skyhop-dev-" + std::to_string(::getpid()));
  struct Case {
    const char* name;
    std::vector<std::string> devices;  // files made under the fake /dev
    std::map<std::string, std::string> env;
    bool software;
  };
  // A card node alone still means software; a render node or an NVIDIA device means hardware. The
  // last two cases have no device at all, so the false there comes from the user's variable.
  const std::vector<Case> cases = {
      {"no GPU at all", {}, {}, true},
      {"only a display card node", {"dri/card0"}, {}, true},
      {"a render node", {"dri/card0", "dri/renderD128"}, {}, false},
      {"an NVIDIA device", {"nvidia0"}, {}, false},
      {"renderer chosen by the user", {}, {{"SDL_RENDER_DRIVER", "opengl"}}, false},
      {"framebuffer chosen by the user", {}, {{"SDL_FRAMEBUFFER_ACCELERATION", "1"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Device files left by the previous case would otherwise change the answer of this one.
    fs::remove_all(root);
    fs::create_directories(root);
    for (const std::string& device : c.devices) {
      // For dri/card0 this makes the dri folder; for nvidia0 the parent is root itself, which
      // already exists, and that is no error.
      fs::create_directories((root / device).parent_path());
      std::ofstream(root / device).put('\n');
    }
    EXPECT_EQ(SdlApp::PreferSoftwareRenderer(root, [&](const char* name) -> std::optional<std::string> {
                auto it = c.env.find(name);
                if (it == c.env.end()) return std::nullopt;
                return it->second;
              }),
              c.software);
  }
  fs::remove_all(root);
}

}  // namespace
