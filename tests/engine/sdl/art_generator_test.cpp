// The generated art: every documented name is painted, sized for the camera,
// anti-aliased, and fit for its use (backdrops repeat seamlessly, pillars
// cap toward the gap, skins differ, UI images slice).
#include "engine/art/art_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/art/art_names.h"
#include "engine/art/ground_art.h"
#include "engine/image_store.h"

namespace {

using namespace engine;
using engine::art::ArtGenerator;
using engine::art::ArtNames;
using engine::art::GroundArt;

// Paints pictures by name and judges them by measuring pixels; no reference pictures are compared.
// Get is the way in: an unknown name records a failure and gives an empty image, so the calling
// test decides whether to go on. OpaqueMean and ColumnDifference then boil an image down to
// numbers that the colour and seam tests hold against a margin. Pixels are read as four bytes,
// red, green, blue and alpha, with row 0 at the top.
RgbaImage Get(const std::string& name) {
  std::optional<RgbaImage> image = ArtGenerator::Generate(name);
  EXPECT_TRUE(image.has_value()) << name;
  return image ? *image : RgbaImage{};
}

// Channel averages on the pixels' own 0 to 255 scale. They stay zero when no pixel is visible
// enough to count.
struct Mean {
  double r = 0, g = 0, b = 0;
};

// Average colour of the clearly visible pixels.
Mean OpaqueMean(const RgbaImage& image) {
  Mean m;
  double n = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.At(x, y);
      // Soft edge pixels are left out along with the clear ones, so the mean describes the painted
      // surface.
      if (p[3] < 200) continue;
      m.r += p[0];
      m.g += p[1];
      m.b += p[2];
      ++n;
    }
  }
  if (n > 0) m = {m.r / n, m.g / n, m.b / n};
  return m;
}

// Sums the red, green and blue differences of two columns and averages them over the rows; alpha
// is ignored. Columns that differ by 2 in each channel on every row give 6.
double ColumnDifference(const RgbaImage& image, int a, int b) {
  double sum = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int c = 0; c < 3; ++c) sum += std::abs(int(image.At(a, y)[c]) - int(image.At(b, y)[c]));
  }
  return sum / image.height;
}

TEST(ArtGenerator, EveryNameIsPaintedOnceAndBuiltInAndDownloadableAreApart) {
  const auto& builtIn = ArtGenerator::BuiltInNames();
  const auto& downloadable = ArtGenerator::DownloadableNames();
  std::set<std::string> all(builtIn.begin(), builtIn.end());
  EXPECT_EQ(all.size(), builtIn.size()) << "unique names";
  // The set already holds the built-in names, so a failed insert means a name is in both lists or
  // twice in this one.
  for (const std::string& name : downloadable) EXPECT_TRUE(all.insert(name).second) << name;
  EXPECT_EQ(std::set<std::string>(downloadable.begin(), downloadable.end()),
            (std::set<std::string>{"plane_gold_0", "plane_gold_1", "plane_gold_2", "plane_gold_3", "background_ruins",
                                   "background_town"}));
  for (const std::string& name : all) {
    const RgbaImage image = Get(name);
    ASSERT_FALSE(image.Empty()) << name;
    EXPECT_EQ(image.pixels.size(), std::size_t(image.width) * image.height * 4) << name;
  }
  EXPECT_FALSE(ArtGenerator::Generate("no_such_art").has_value());

  // The store is filled in two steps, so the downloadable pictures must be missing after the first
  // and present after the second.
  ImageStore store;
  ArtGenerator::AddBuiltIn(store);
  EXPECT_EQ(store.Count(), builtIn.size());
  EXPECT_FALSE(store.Has("plane_gold_0")) << "the gold plane comes with its bundle";
  EXPECT_FALSE(store.Has(ArtNames::kRuinsBackground));
  for (int skin = 0; skin < 3; ++skin) {
    for (const std::string& frame : ArtNames::PlaneClip(skin).frames) EXPECT_TRUE(store.Has(frame)) << frame;
  }
  ArtGenerator::AddDownloadable(store);
  EXPECT_TRUE(store.Has("plane_gold_3"));
  EXPECT_TRUE(store.Has(ArtNames::kTownBackground));
}

TEST(ArtGenerator, SizesMatchTheCameraScale) {
  struct Case {
    std::string name;
    float worldWidth, worldHeight;
  };
  // Sizes are in world units, written as pixels over 72 per unit: 1280 / 72 is about 17.78, and
  // 10.0 stands for 720 rows.
  const Case cases[] = {
      {"plane_default_0", 100 / 72.0f, 72 / 72.0f},
      {ArtNames::kObstacleTop, 100 / 72.0f, 10.0f},
      {ArtNames::kObstacleBottom, 100 / 72.0f, 10.0f},
      {ArtNames::kGround, 1280 / 72.0f, 96 / 72.0f},
      {"background_day", 1280 / 72.0f, 10.0f},
      {"background_town", 1280 / 72.0f, 10.0f},
  };
  for (const Case& c : cases) {
    // 0.02 units is about 1.4 pixels at 72 per unit, enough for rounding to whole pixels.
    const RgbaImage image = Get(c.name);
    EXPECT_NEAR(image.WorldWidth(), c.worldWidth, 0.02f) << c.name;
    EXPECT_NEAR(image.WorldHeight(), c.worldHeight, 0.02f) << c.name;
  }
}

TEST(ArtGenerator, TheGroundIsSolidBelowItsGrassLineAndTilesWithoutASeam) {
  const RgbaImage ground = Get(ArtNames::kGround);
  ASSERT_FALSE(ground.Empty());
  // Scales the tuft's share of the base height to this image's rows, then goes two rows further to
  // clear the soft edge. If tufts took a quarter of a 96 row image, the check would start at row
  // 26.
  const int line = int(GroundArt::kTuftHeight * ground.height / GroundArt::kBaseHeight) + 2;
  // Below the line the plane hits nothing shows through.
  for (int y = line; y < ground.height; y += 3) {
    for (int x = 0; x < ground.width; x += 5) ASSERT_EQ(ground.At(x, y)[3], 255) << x << "," << y;
  }
  // Above it only grass tufts: mostly clear sky.
  int clear = 0;
  for (int x = 0; x < ground.width; ++x) clear += ground.At(x, 0)[3] == 0 ? 1 : 0;
  EXPECT_GT(clear, ground.width / 2);
  double inside = 0;
  // The largest step between neighbouring columns is the yardstick for the wrap from the last
  // column to the first. If it is 12, the wrap may reach 12.5.
  for (int x = 1; x < ground.width; ++x) inside = std::max(inside, ColumnDifference(ground, x - 1, x));
  EXPECT_LE(ColumnDifference(ground, ground.width - 1, 0), inside + 0.5);
}

TEST(ArtGenerator, BackdropsAreOpaqueAndRepeatWithoutASeam) {
  std::vector<std::string> backdrops(ArtNames::kBuiltInBackgrounds.begin(), ArtNames::kBuiltInBackgrounds.end());
  backdrops.push_back(ArtNames::kRuinsBackground);
  backdrops.push_back(ArtNames::kTownBackground);
  std::vector<Mean> means;
  for (const std::string& name : backdrops) {
    const RgbaImage image = Get(name);
    for (int y = 0; y < image.height; y += 7) {
      for (int x = 0; x < image.width; x += 7) ASSERT_EQ(image.At(x, y)[3], 255) << name;
    }
    // Across the repeat (last column to first) no worse than between
    // neighbouring columns inside the picture.
    double inside = 0;
    for (int x = 1; x < image.width; ++x) inside = std::max(inside, ColumnDifference(image, x - 1, x));
    EXPECT_LE(ColumnDifference(image, image.width - 1, 0), inside + 0.5) << name;
    // Kept in the order of `backdrops`, so one index gives both the mean and the name in the
    // comparison below.
    means.push_back(OpaqueMean(image));
  }
  // Distinct skies: no two backdrops share an average colour.
  for (std::size_t i = 0; i < means.size(); ++i) {
    for (std::size_t j = i + 1; j < means.size(); ++j) {
      // Adds up the distances of the three channels. Two skies that differ by 5 in each reach
      // exactly 15, which is still too close.
      const double d = std::abs(means[i].r - means[j].r) + std::abs(means[i].g - means[j].g) +
                       std::abs(means[i].b - means[j].b);
      EXPECT_GT(d, 15.0) << backdrops[i] << " vs " << backdrops[j];
    }
  }
}

TEST(ArtGenerator, PlaneSkinsHaveTheirColoursAndTheFramesMove) {
  const Mean red = OpaqueMean(Get("plane_default_0"));
  const Mean blue = OpaqueMean(Get("plane_blue_0"));
  const Mean green = OpaqueMean(Get("plane_green_0"));
  const Mean gold = OpaqueMean(Get("plane_gold_0"));
  // Each skin is told by the gap between its channels, not by exact colours. Gold needs both red
  // and green well above blue, which also sets it apart from a plain red.
  EXPECT_GT(red.r, red.b + 40);
  EXPECT_GT(blue.b, blue.r + 40);
  EXPECT_GT(green.g, green.r + 30);
  EXPECT_GT(gold.r, gold.b + 60);
  EXPECT_GT(gold.g, gold.b + 40);
  for (int skin = 0; skin < 4; ++skin) {
    const auto frames = ArtNames::PlaneClip(skin).frames;
    ASSERT_EQ(frames.size(), 4u);
    // Starts at 1 so that there is a frame before it. Each pair of neighbours must differ in at
    // least one byte, or the animation would stand still there.
    for (std::size_t f = 1; f < frames.size(); ++f) {
      EXPECT_NE(Get(frames[f]).pixels, Get(frames[f - 1]).pixels) << frames[f];
    }
  }
}

TEST(ArtGenerator, EdgesAreAntiAliasedWithoutDarkFringes) {
  const RgbaImage plane = Get("plane_blue_1");
  int partial = 0, darkClear = 0, clearNextToVisible = 0;
  for (int y = 1; y < plane.height - 1; ++y) {
    for (int x = 1; x < plane.width - 1; ++x) {
      const uint8_t* p = plane.At(x, y);
      if (p[3] > 0 && p[3] < 255) ++partial;
      // A clear pixel just left of a visible one. Filtering mixes its hidden colour into the edge,
      // so black here would draw as a dark outline.
      if (p[3] == 0 && plane.At(x + 1, y)[3] > 128) {
        ++clearNextToVisible;
        if (p[0] + p[1] + p[2] < 30) ++darkClear;
      }
    }
  }
  EXPECT_GT(partial, 200) << "smooth edges";
  ASSERT_GT(clearNextToVisible, 0);
  // The quarter is a whole-number division: with 200 such pixels, at most 49 may be nearly black.
  EXPECT_LT(darkClear, clearNextToVisible / 4) << "clear pixels carry their neighbours' colour";
}

TEST(ArtGenerator, PillarCapsFaceTheGap) {
  // Count visible pixels in a row: the cap is wider than the shaft.
  auto width = [](const RgbaImage& image, int y) {
    int n = 0;
    for (int x = 0; x < image.width; ++x) n += image.At(x, y)[3] > 128;
    return n;
  };
  const RgbaImage top = Get(ArtNames::kObstacleTop);
  const RgbaImage bottom = Get(ArtNames::kObstacleBottom);
  // With 720 rows this is row 21. The bottom pillar has its cap at the top of the image, so row 21
  // is used as it is; the top pillar hangs down, so its cap is measured at row 698.
  const int capRow = int(0.03 * top.height);  // within the cap
  EXPECT_GT(width(top, top.height - 1 - capRow), width(top, top.height / 2));
  EXPECT_GT(width(bottom, capRow), width(bottom, bottom.height / 2));
  // Both shafts must be equally wide, so that the two pillars of a pair line up.
  EXPECT_EQ(width(top, top.height / 2), width(bottom, bottom.height / 2));
}

TEST(ArtGenerator, UiImagesSliceAndIconsDoNot) {
  for (const char* name : {"ui_panel", "ui_panel_dark", "ui_button_green", "ui_button_gray"}) {
    const auto slices = ArtGenerator::NineSlice(name);
    ASSERT_TRUE(slices.has_value()) << name;
    const RgbaImage image = Get(name);
    // The borders must leave at least one column, and below one row, in the middle to stretch; a
    // sum equal to the size would leave none.
    EXPECT_LT(slices->left + slices->right, image.width) << name;
    EXPECT_LT(slices->top + slices->bottom, image.height) << name;
  }
  // These names are asked for their borders alone: having none is an empty result, not borders of
  // zero.
  for (const char* name : {"icon_star", "ui_toggle_on", "plane_default_0"}) {
    EXPECT_FALSE(ArtGenerator::NineSlice(name).has_value()) << name;
  }
}

}  // namespace
