// The start panel looks as it did when its pictures were painted at start-up:
// the first frame drawn with pictures loaded from the art files against the
// same frame with every picture painted in the process, at several output
// sizes, within a small per-pixel tolerance (the files hold each picture at
// the density the output needs, so anti-aliased edges may differ by a few
// levels from a larger painting scaled down).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "app/native_sides.h"
#include "bridge/runtime_testing.h"
#include "engine/art/art_generator.h"
#include "engine/headless_app.h"
#include "engine/sdl/offscreen_renderer.h"
#include "game/game_scene.h"
#include "sdk/core/orvex_testing.h"

namespace {

struct Difference {
  double meanLevels = 0;    // mean over every channel of every pixel
  double farShare = 0;      // share of pixels with a channel off by more than kFar
  static constexpr int kFar = 40;
};

Difference Compare(const engine::RgbaImage& a, const engine::RgbaImage& b) {
  Difference d;
  const std::size_t pixels = std::size_t(a.width) * a.height;
  std::size_t far = 0;
  double sum = 0;
  for (std::size_t i = 0; i < pixels; ++i) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int delta = std::abs(int(a.pixels[i * 4 + c]) - int(b.pixels[i * 4 + c]));
      sum += delta;
      worst = std::max(worst, delta);
    }
    if (worst > Difference::kFar) ++far;
  }
  d.meanLevels = sum / double(pixels * 3);
  d.farShare = double(far) / double(pixels);
  return d;
}

/// The first frame of the start panel, drawn offscreen at `width` x
/// `height`; with `painted`, every built-in picture is painted in the
/// process first (as the game did at start-up before its art became files),
/// otherwise the pictures load from the build's art folder.
engine::RgbaImage StartPanel(bool painted, int width, int height) {
  bridge::testing::ResetRuntime();
  orvex::testing::ResetOrvexForTests();
  engine::RgbaImage shot;
  {
    engine::HeadlessApp app(engine::HeadlessApp::DefaultOptions());
    if (painted) engine::art::ArtGenerator::AddBuiltIn(app.GetImages());
    app::NativeSideOptions native;
    native.synchronous = true;
    auto side = app::InstallNativeSide(app::NativeSide::Script, app, native);
    skyhop::GameScene::Install(app);
    engine::OffscreenOptions size;
    size.width = width;
    size.height = height;
    shot = engine::OffscreenRenderer::Render(app, 1, size);
    side.reset();
    app.Shutdown();
  }
  orvex::testing::ResetOrvexForTests();
  bridge::testing::ResetRuntime();
  return shot;
}

TEST(StartPanelLook, PicturesFromFilesLookAsPaintedOnesAtEverySize) {
  struct Case {
    int width, height;
  };
  // 1x, between tiers (1.5x files), and a double-density screen (2x files).
  for (const Case c : {Case{1280, 720}, Case{1600, 900}, Case{2560, 1440}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const engine::RgbaImage painted = StartPanel(true, c.width, c.height);
    const engine::RgbaImage loaded = StartPanel(false, c.width, c.height);
    ASSERT_EQ(painted.width, c.width);
    ASSERT_EQ(loaded.width, c.width);
    const Difference d = Compare(loaded, painted);
    std::printf("%d x %d: mean %.3f levels, %.4f%% of pixels off by more than %d\n", c.width, c.height,
                d.meanLevels, 100 * d.farShare, Difference::kFar);
    EXPECT_LT(d.meanLevels, 1.5) << "the picture as a whole changed";
    EXPECT_LT(d.farShare, 0.005) << "something moved, went missing or changed colour";
  }
}

TEST(StartPanelLook, TheComparisonSeesAMissingPicture) {
  const engine::RgbaImage painted = StartPanel(true, 1280, 720);
  // The top rows blanked, as if the sky and its clouds had not loaded.
  engine::RgbaImage blanked = painted;
  std::fill(blanked.pixels.begin(), blanked.pixels.begin() + std::size_t(blanked.width) * 160 * 4, uint8_t(0));
  EXPECT_GT(Compare(blanked, painted).farShare, 0.1);
  EXPECT_LT(Compare(painted, painted).meanLevels, 1e-9);
}

}  // namespace
