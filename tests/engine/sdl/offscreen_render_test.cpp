// Offscreen frames show what the window shows: the demo scene drawn to a
// PNG, checked region by region (no golden images: the art may change, the
// layout contract may not).
#include "engine/sdl/offscreen_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "engine/art/art_generator.h"
#include "engine/headless_app.h"
#include "engine/png_codec.h"
#include "engine/sdl/demo_scene.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_factory.h"

namespace {

using namespace engine;

struct Rgb {
  int r, g, b;
};

Rgb At(const RgbaImage& image, int x, int y) {
  const uint8_t* p = image.At(x, y);
  return {p[0], p[1], p[2]};
}

// Distinct colours in a region (sampled every other pixel).
std::size_t Colours(const RgbaImage& image, const Rect& r) {
  std::set<int> seen;
  for (int y = int(r.y); y < int(r.Bottom()); y += 2) {
    for (int x = int(r.x); x < int(r.Right()); x += 2) {
      const Rgb c = At(image, x, y);
      seen.insert((c.r << 16) | (c.g << 8) | c.b);
    }
  }
  return seen.size();
}

// Pixels in a region that are clearly red (the default plane's body).
int RedPixels(const RgbaImage& image, const Rect& r) {
  int n = 0;
  for (int y = int(r.y); y < int(r.Bottom()); ++y) {
    for (int x = int(r.x); x < int(r.Right()); ++x) {
      const Rgb c = At(image, x, y);
      if (c.r > 180 && c.g < 110 && c.b < 110) ++n;
    }
  }
  return n;
}

class OffscreenTest : public ::testing::Test {
 protected:
  std::filesystem::path Temp(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("skyhop_offscreen_" + std::to_string(::getpid()) + "_" + name);
  }
  HeadlessApp app;
};

TEST_F(OffscreenTest, DemoScreenshotShowsPlaneBackgroundAndButton) {
  DemoScene::Install(app);
  const std::filesystem::path file = Temp("demo.png");
  ASSERT_TRUE(RenderOffscreen(app, 30, file));
  const std::optional<RgbaImage> shot = PngCodec::Load(file);
  std::filesystem::remove(file);
  ASSERT_TRUE(shot.has_value());
  ASSERT_EQ(shot->width, 1280);
  ASSERT_EQ(shot->height, 720);

  // The plane, where the camera puts it.
  GameObject* plane = app.GetScene().Find("plane");
  ASSERT_NE(plane, nullptr);
  const Vector2 at = app.GetCamera().WorldToCanvas(plane->GetTransform().Position());
  const Rect planeRect{at.x - 50, at.y - 36, 100, 72};
  EXPECT_GT(RedPixels(*shot, planeRect), 300) << "plane at " << at.x << "," << at.y;
  EXPECT_GT(Colours(*shot, planeRect), 40u);

  // The backdrop: sky at the top differs from hills at the bottom, both textured.
  const Rect sky{300, 200, 200, 100}, hills{300, 600, 200, 100};
  EXPECT_GT(Colours(*shot, hills), 10u);
  const Rgb skyColour = At(*shot, 400, 250), hillColour = At(*shot, 400, 680);
  EXPECT_GT(skyColour.b, skyColour.g);
  EXPECT_GT(hillColour.g, hillColour.b);
  (void)sky;

  // The restart button: green face, and its caption drawn over it.
  GameObject* button = app.GetScene().Find("restartButton");
  ASSERT_NE(button, nullptr);
  const Rect r = button->GetComponent<Button>()->ScreenRect();
  const Rgb face = At(*shot, int(r.x + 12), int(r.y + r.height * 0.55f));
  EXPECT_GT(face.g, face.r + 60) << "green button face";
  EXPECT_GT(Colours(*shot, r), 20u) << "caption and shading, not a flat box";
  // White caption pixels in the middle of the button.
  int white = 0;
  for (int y = int(r.y); y < int(r.Bottom()); ++y) {
    for (int x = int(r.x); x < int(r.Right()); ++x) {
      const Rgb c = At(*shot, x, y);
      white += c.r > 235 && c.g > 235 && c.b > 235;
    }
  }
  EXPECT_GT(white, 200);
}

TEST_F(OffscreenTest, OtherOutputShapesAreLetterboxed) {
  DemoScene::Install(app);
  OffscreenOptions options;
  options.width = 800;
  options.height = 800;
  const RgbaImage shot = OffscreenRenderer::Render(app, 2, options);
  ASSERT_EQ(shot.width, 800);
  ASSERT_EQ(shot.height, 800);
  // 1280 x 720 scaled to 800 x 450, centred: bars of 175 rows above and below.
  EXPECT_EQ(Colours(shot, {0, 0, 800, 170}), 1u);
  EXPECT_EQ(Colours(shot, {0, 630, 800, 170}), 1u);
  const Rgb bar = At(shot, 10, 10);
  EXPECT_EQ(bar.r, SceneRenderer::kBarGray);
  EXPECT_GT(Colours(shot, {0, 180, 800, 440}), 100u);
}

TEST_F(OffscreenTest, DarkTextStaysInsideItsLabel) {
  // A long caption in a small label on a plain white card.
  Panel& card = UiFactory::CreatePanel(nullptr, "card", UiLayout::At({0, 0}, {100, 100}, {600, 400}));
  card.color = Color::White();
  card.cornerRadius = 0;
  TextLabel& label = UiFactory::CreateLabel(&card.GetGameObject(), "caption",
                                            "A rather long caption that has to wrap and shrink to fit this box",
                                            UiLayout::At({0, 0}, {100, 100}, {220, 90}));
  label.color = Color::Black();
  label.fontSize = 40;
  const RgbaImage shot = OffscreenRenderer::Render(app, 1);
  const Rect box = label.ScreenRect();
  int inside = 0, outside = 0;
  for (int y = 100; y < 500; ++y) {
    for (int x = 100; x < 700; ++x) {
      const Rgb c = At(shot, x, y);
      const bool ink = c.r < 128;
      if (!ink) continue;
      const bool in = x >= box.x - 1 && x < box.Right() + 1 && y >= box.y - 1 && y < box.Bottom() + 1;
      (in ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 200) << "the text is drawn";
  EXPECT_EQ(outside, 0) << "no ink outside the label's rect";
}

TEST_F(OffscreenTest, ScrollViewClipsItsContentAndSpritesFollowTheCamera) {
  art::ArtGenerator::AddBuiltIn(app.GetImages());
  app.GetCamera().background = Color::White();
  // A column of tall red images in a short viewport.
  ScrollView& view = UiFactory::CreateScrollView(nullptr, "list", UiLayout::At({0, 0}, {100, 100}, {200, 150}),
                                                 {200, 600});
  GameObject* content = view.Content();
  ASSERT_NE(content, nullptr);
  Image& tall = UiFactory::CreateImage(content, "tall", "", UiLayout::At({0, 0}, {0, 0}, {200, 600}));
  tall.color = Color{1, 0, 0, 1};
  // A sprite at the world origin lands at the canvas centre.
  GameObject& star = app.GetScene().CreateObject("star");
  star.AddComponent<SpriteRenderer>().sprite = "icon_star";
  const RgbaImage shot = OffscreenRenderer::Render(app, 1);
  EXPECT_GT(RedPixels(shot, {110, 110, 180, 130}), 180 * 130 - 10) << "inside the viewport";
  EXPECT_EQ(RedPixels(shot, {100, 260, 200, 300}), 0) << "below the viewport nothing shows";
  const Rgb centre = At(shot, 640, 362);
  EXPECT_GT(centre.r, 200);
  EXPECT_LT(centre.b, 120) << "the gold star at the origin";
  // Scrolling moves the content, still inside the viewport.
  view.SetScrollOffset({0, 1000});
  EXPECT_FLOAT_EQ(view.ScrollOffset().y, 450.0f);
  const RgbaImage scrolled = OffscreenRenderer::Render(app, 1);
  EXPECT_GT(RedPixels(scrolled, {110, 110, 180, 130}), 180 * 130 - 10);
  EXPECT_EQ(RedPixels(scrolled, {100, 0, 200, 95}), 0) << "nothing above the viewport";
}

TEST_F(OffscreenTest, TheAppsOwnRenderHookComesBack) {
  struct Counting : RenderHook {
    int frames = 0;
    void Render(App&) override { ++frames; }
  } hook;
  app.SetRenderHook(&hook);
  OffscreenRenderer::Render(app, 3);
  EXPECT_EQ(hook.frames, 0);
  EXPECT_EQ(app.GetRenderHook(), &hook);
  app.RunFrame();
  EXPECT_EQ(hook.frames, 1);
}

TEST_F(OffscreenTest, AnUnwritablePathFailsWithAnErrorLine) {
  EXPECT_FALSE(RenderOffscreen(app, 1, "/nonexistent-folder/shot.png"));
}

}  // namespace
