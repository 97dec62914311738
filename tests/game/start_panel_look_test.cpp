// The start panel looks as it did when its pictures were painted at start-up:
// a screenshot of the first frame against the one kept in tests/game/data,
// within a small per-pixel tolerance (the pictures now load at the output's
// own density, so anti-aliased edges may differ by a few levels).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/game_runs.h"
#include "bridge/runtime_testing.h"
#include "engine/headless_app.h"
#include "engine/png_codec.h"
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

TEST(StartPanelLook, FirstFrameMatchesTheKeptScreenshot) {
  bridge::testing::ResetRuntime();
  orvex::testing::ResetOrvexForTests();
  const std::filesystem::path shot =
      std::filesystem::temp_directory_path() / ("skyhop-look-" + std::to_string(::getpid()) + ".png");
  app::RunOptions options;
  options.app = engine::HeadlessApp::DefaultOptions();
  ASSERT_EQ(app::RunScreenshot(options, shot, 1), 0);
  const auto now = engine::PngCodec::Load(shot);
  std::filesystem::remove(shot);
  const auto kept = engine::PngCodec::Load(std::filesystem::path(SKYHOP_SOURCE_DIR) / "tests/game/data/start_panel.png");
  orvex::testing::ResetOrvexForTests();
  bridge::testing::ResetRuntime();
  ASSERT_TRUE(now && kept);
  ASSERT_EQ(now->width, kept->width);
  ASSERT_EQ(now->height, kept->height);

  const Difference d = Compare(*now, *kept);
  std::printf("start panel against the kept screenshot: mean %.3f levels, %.4f%% of pixels off by more than %d\n",
              d.meanLevels, 100 * d.farShare, Difference::kFar);
  EXPECT_LT(d.meanLevels, 1.5) << "the picture as a whole changed";
  EXPECT_LT(d.farShare, 0.005) << "something moved, went missing or changed colour";

  // The comparison itself sees a missing picture: the same frame without its
  // top rows (the sky and clouds) is far off.
  engine::RgbaImage blanked = *now;
  std::fill(blanked.pixels.begin(), blanked.pixels.begin() + std::size_t(blanked.width) * 160 * 4, uint8_t(0));
  EXPECT_GT(Compare(blanked, *kept).farShare, 0.1);
}

}  // namespace
