// Characters the main typeface lacks (Chinese here) are drawn from the
// fallback face: real, different glyphs instead of one missing-glyph box
// repeated, measured as wide as they are drawn.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/sdl/font_cache.h"
#include "engine/sdl/sdl_runtime.h"
#include "engine/sdl/text_cache.h"

namespace engine {
namespace {

/// The alpha of every pixel of a white line, row by row (the shape drawn).
std::vector<uint8_t> Shape(SDL_Surface* surface) {
  std::vector<uint8_t> alpha;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb == nullptr) return alpha;
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = static_cast<const uint32_t*>(argb->pixels) + y * (argb->pitch / 4);
    for (int x = 0; x < argb->w; ++x) alpha.push_back(static_cast<uint8_t>(row[x] >> 24));
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return alpha;
}

class FontFallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fonts_.Available());
    if (!fonts_.FallbackAvailable()) {
      GTEST_SKIP() << "the fallback face " << FontCache::kFallbackFile << " is not installed (./dev installs it)";
    }
  }
  /// How many different shapes the characters of `characters` draw as.
  int DistinctShapes(const std::vector<std::string>& characters) {
    std::set<std::vector<uint8_t>> shapes;
    for (const std::string& c : characters) {
      SDL_Surface* line = text_.Render(c, 32, false, 0);
      if (line == nullptr) {
        ADD_FAILURE() << "nothing drawn for " << c;
        continue;
      }
      shapes.insert(Shape(line));
      SDL_FreeSurface(line);
    }
    return static_cast<int>(shapes.size());
  }

  SdlRuntime runtime_{"dummy"};
  FontCache fonts_;
  SDL_Surface* target_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer_ = SDL_CreateSoftwareRenderer(target_);
  TextCache text_{renderer_, fonts_};

 public:
  ~FontFallbackTest() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
  }
};

TEST_F(FontFallbackTest, TextIsCutIntoRunsWhereTheFaceChanges) {
  const std::vector<FontCache::Run> runs = fonts_.Runs("OK: 接受全部!");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "OK: ");
  EXPECT_FALSE(runs[0].fallback);
  EXPECT_EQ(runs[1].text, "接受全部");
  EXPECT_TRUE(runs[1].fallback);
  EXPECT_EQ(runs[2].text, "!");
  EXPECT_FALSE(runs[2].fallback);
  // Latin, Cyrillic and the plane sign are the main face's own.
  ASSERT_EQ(fonts_.Runs("Skyhop Магазин ✈").size(), 1u);
  EXPECT_FALSE(fonts_.Runs("Skyhop Магазин ✈")[0].fallback);
  // A broken byte stays with the main face (its box), never read past.
  ASSERT_EQ(fonts_.Runs("a\xE6").size(), 1u);
}

TEST_F(FontFallbackTest, ChineseCharactersDrawAsRealGlyphsNotBoxes) {
  const std::vector<std::string> characters{"隐", "私", "政", "策", "设", "置"};
  EXPECT_EQ(DistinctShapes(characters), 6);
  fonts_.SetFallbackEnabled(false);
  EXPECT_EQ(DistinctShapes(characters), 1) << "without the fallback every character is the same box";
}

TEST_F(FontFallbackTest, MixedLinesKeepEveryRunAndMeasureAsDrawn) {
  SDL_Surface* latin = text_.Render("Skyhop", 32, true, 0);
  SDL_Surface* mixed = text_.Render("Skyhop 隐私政策", 32, true, 0);
  ASSERT_NE(latin, nullptr);
  ASSERT_NE(mixed, nullptr);
  // Four full-width characters and a space after the Latin word.
  EXPECT_GT(mixed->w, latin->w + 4 * 28);
  EXPECT_NEAR(fonts_.Width("Skyhop 隐私政策", 32, true), float(mixed->w), 0.08f * float(mixed->w));
  // The Latin part is drawn the same way with or without the Chinese after it.
  const std::vector<uint8_t> all = Shape(mixed);
  const std::vector<uint8_t> alone = Shape(latin);
  int differing = 0;
  for (int y = 0; y < std::min(latin->h, mixed->h); ++y) {
    for (int x = 0; x < latin->w - 2; ++x) differing += all[y * mixed->w + x] != alone[y * latin->w + x] ? 1 : 0;
  }
  EXPECT_LT(differing, latin->w * latin->h / 50);
  SDL_FreeSurface(latin);
  SDL_FreeSurface(mixed);
}

}  // namespace
}  // namespace engine
