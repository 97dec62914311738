// Pictures loaded when first asked for: the image store over a source, the
// art library's folder and index, and the density chosen from the output.
#include "engine/art_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "engine/headless_app.h"
#include "engine/image_store.h"
#include "engine/log_capture.h"
#include "engine/png_codec.h"
#include "engine/sdl/offscreen_renderer.h"
#include "engine/sprite_renderer.h"
#include "engine/ui/panel.h"
#include "engine/ui/ui_factory.h"

namespace {

namespace fs = std::filesystem;
using engine::ArtLibrary;
using engine::ImageStore;
using engine::RgbaImage;

/// A source of "a" and "b" at tiers 1 and 2 that counts its loads; "broken" never loads.
class CountingSource : public engine::ImageSource {
 public:
  // Mutable because Load is const. The tests read it to tell a picture served from the store from
  // one loaded again.
  mutable std::map<std::string, int> loads;
  // "broken" is offered although it never loads, so the store can learn of the failure only by
  // trying.
  bool Offers(std::string_view name) const override { return name == "a" || name == "b" || name == "broken"; }
  std::vector<std::string> Names() const override { return {"a", "b", "broken"}; }
  float TierFor(std::string_view, float density) const override { return density > 1.0f ? 2.0f : 1.0f; }
  std::optional<RgbaImage> Load(std::string_view name, float tier) const override {
    // Counted before the failure is decided, so failed attempts show up too.
    ++loads[std::string(name)];
    if (name == "broken") return std::nullopt;
    // Side and scale grow together: 4 pixels at 72 per unit for tier 1, 8 pixels at 144 for tier
    // 2, the same size in the world.
    RgbaImage image(int(4 * tier), int(4 * tier), engine::Color::White());
    image.pixelsPerUnit = 72 * tier;
    return image;
  }
  std::optional<engine::art::SliceBorders> NineSlice(std::string_view name, const RgbaImage& image) const override {
    if (name != "a") return std::nullopt;
    // The scale gives the tier back: 144 / 72 makes borders of 2 pixels.
    const float k = image.pixelsPerUnit / 72;
    return engine::art::SliceBorders{k, k, k, k};
  }
};

TEST(ImageStoreSource, LoadsOnFirstFindOnceAndKeepsAddedPicturesFirst) {
  ImageStore store;
  auto source = std::make_shared<CountingSource>();
  store.SetSource(source);
  EXPECT_EQ(store.Count(), 0u) << "nothing is read before it is asked for";
  EXPECT_TRUE(store.Has("a"));
  EXPECT_EQ(store.Names(), (std::vector<std::string>{"a", "b", "broken"}));
  // Taken before the first Find, because that call does the loading and must raise the revision.
  const uint64_t before = store.Revision();
  ASSERT_NE(store.Find("a"), nullptr);
  EXPECT_EQ(store.Find("a")->width, 4);
  EXPECT_EQ(source->loads["a"], 1);
  EXPECT_GT(store.Revision(), before) << "renderers see the new picture";
  EXPECT_EQ(store.Count(), 1u);

  store.Add("b", RgbaImage(9, 9));
  EXPECT_EQ(store.Find("b")->width, 9) << "an added picture wins over the source";
  // Looking up a name that was never loaded inserts a zero, so this passes only if Load was not
  // called for "b".
  EXPECT_EQ(source->loads["b"], 0);
  EXPECT_EQ(store.Find("nothing"), nullptr);
}

TEST(ImageStoreSource, AFailedLoadIsNotRetriedEveryFrame) {
  ImageStore store;
  auto source = std::make_shared<CountingSource>();
  store.SetSource(source);
  EXPECT_EQ(store.Find("broken"), nullptr);
  EXPECT_EQ(store.Find("broken"), nullptr);
  EXPECT_EQ(source->loads["broken"], 1);
  // The source still offers the name, but after the failed load the store no longer claims to have
  // it.
  EXPECT_FALSE(store.Has("broken"));
}

TEST(ImageStoreSource, ADensityOfAnotherTierReloadsWhatTheSourceGave) {
  ImageStore store;
  auto source = std::make_shared<CountingSource>();
  store.SetSource(source);
  store.Find("a");
  store.Add("b", RgbaImage(3, 3));
  store.SetPixelDensity(1.0f);  // same tier: nothing dropped
  EXPECT_EQ(store.Count(), 2u);
  // Moves the source from tier 1 to tier 2. The loaded "a" is dropped and comes back at 8 pixels
  // on the next Find, its second load; the added "b" stays.
  store.SetPixelDensity(2.0f);
  EXPECT_EQ(store.Count(), 1u) << "only the source's pictures are dropped";
  EXPECT_EQ(store.Find("a")->width, 8);
  EXPECT_EQ(store.Find("b")->width, 3);
  EXPECT_EQ(source->loads["a"], 2);
  ASSERT_TRUE(store.NineSlice("a").has_value());
  EXPECT_FLOAT_EQ(store.NineSlice("a")->left, 2.0f) << "borders in the loaded picture's own pixels";
  EXPECT_FALSE(store.NineSlice("b").has_value());
}

TEST(ImageStoreSource, ReleasedPixelsKeepSizeAndScaleAndOnlyForTheSamePicture) {
  ImageStore store;
  store.SetSource(std::make_shared<CountingSource>());
  // Held for the whole test, so releasing must put a bare picture in the store and leave this one
  // as it is.
  const auto a = store.Find("a");
  const uint64_t revision = store.Revision();
  const auto bare = store.ReleasePixels("a", a);
  EXPECT_TRUE(bare->pixels.empty());
  EXPECT_EQ(bare->width, a->width);
  EXPECT_EQ(bare->pixelsPerUnit, a->pixelsPerUnit);
  EXPECT_EQ(store.Find("a"), bare);
  // Dropping the pixels does not count as a new picture, so the revision must not move.
  EXPECT_EQ(store.Revision(), revision);
  EXPECT_EQ(a->pixels.size(), 4u * 4 * 4) << "a holder of the old picture keeps its pixels";
  // A picture replaced meanwhile is not touched.
  store.Add("a", RgbaImage(5, 5));
  const auto replaced = store.Find("a");
  // `a` is no longer what the store holds, so it is handed back unchanged and the 5 pixel picture
  // keeps its place.
  EXPECT_EQ(store.ReleasePixels("a", a), a);
  EXPECT_EQ(store.Find("a"), replaced);
}

class ArtFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("skyhop-art-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // library opens.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  void Picture(const std::string& file, int side) {
    ASSERT_TRUE(engine::PngCodec::Save(RgbaImage(side, side, engine::Color::White()), dir / file));
  }
  fs::path dir;
};

TEST_F(ArtFolderTest, IndexGivesNamesDensitiesAndBorders) {
  // The densities of "ui_panel" are out of order on purpose of the check below, which expects them
  // sorted.
  Write("art.json", R"({"referencePixelsPerUnit": 72, "images": [
      {"name": "ui_panel", "densities": [2, 1, 1.5], "slices": [30, 30, 30, 30]},
      {"name": "../escape", "densities": [1]},
      {"name": "nodensity", "densities": []},
      {"name": "icon_star", "densities": [1, 2]}]})");
  // The only picture on disk. Open still succeeds, as the files named in the index are not needed
  // until Load.
  Picture("ui_panel@1.5x.png", 6);
  engine::LogCapture capture;
  const auto library = ArtLibrary::Open(dir);
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->Names(), (std::vector<std::string>{"icon_star", "ui_panel"}))
      << "a name that is not a plain file name, or without a density, is left out";
  EXPECT_TRUE(capture.Contains("unusable name"));
  EXPECT_EQ(library->Densities("ui_panel"), (std::vector<float>{1.0f, 1.5f, 2.0f}));

  struct Case {
    float density;
    float tier;
  };
  // The smallest density that covers the request wins: 1.2 gives 1.5 and 1.7 gives 2. Requests
  // beyond the largest get the largest, so 3 gives 2.
  for (const Case c : {Case{0.5f, 1.0f}, Case{1.0f, 1.0f}, Case{0.995f, 1.0f}, Case{1.2f, 1.5f}, Case{1.5f, 1.5f},
                       Case{1.7f, 2.0f}, Case{3.0f, 2.0f}}) {
    EXPECT_EQ(library->TierFor("ui_panel", c.density), c.tier) << "density " << c.density;
  }

  const auto panel = library->Load("ui_panel", 1.5f);
  ASSERT_TRUE(panel.has_value());
  EXPECT_EQ(panel->width, 6);
  // The index's 72 per unit times the density 1.5. The border of 30 grows the same way, to 45.
  EXPECT_FLOAT_EQ(panel->pixelsPerUnit, 108.0f);
  EXPECT_FLOAT_EQ(library->NineSlice("ui_panel", *panel)->top, 45.0f);
  EXPECT_FALSE(library->NineSlice("icon_star", *panel).has_value());
}

TEST_F(ArtFolderTest, MissingOrBrokenFilesAreWarningsNotCrashes) {
  std::string error;
  EXPECT_EQ(ArtLibrary::Open(dir, &error), nullptr);
  EXPECT_NE(error.find("art.json"), std::string::npos) << error;
  Write("art.json", "{not json");
  EXPECT_EQ(ArtLibrary::Open(dir, &error), nullptr);
  EXPECT_NE(error.find("not an art index"), std::string::npos) << error;

  Write("art.json", R"({"images": [{"name": "a", "densities": [1]}, {"name": "b", "densities": [1]}]})");
  // The two names fail differently: "a" has no file at all, while "b" has one that does not
  // decode. Each must give a null picture and its own warning.
  Write("b@1x.png", "not a png");
  const auto library = ArtLibrary::Open(dir);
  ASSERT_NE(library, nullptr);
  ImageStore store;
  store.SetSource(library);
  engine::LogCapture capture;
  EXPECT_EQ(store.Find("a"), nullptr);
  EXPECT_TRUE(capture.Contains("'a' cannot be read"));
  EXPECT_EQ(store.Find("b"), nullptr);
  EXPECT_TRUE(capture.Contains("is not a picture"));
  EXPECT_EQ(ArtLibrary::FileName("ui_panel", 1.5f), "ui_panel@1.5x.png");
}

// The build's art folder, as the game uses it: the output's size picks the density.
TEST(BuiltArt, TheOutputSizePicksTheDensityAndOnlyDrawnPicturesLoad) {
  engine::HeadlessApp app(engine::HeadlessApp::DefaultOptions());
  ASSERT_TRUE(ArtLibrary::Install(app.GetImages()));
  engine::Panel& panel =
      engine::UiFactory::CreatePanel(nullptr, "card", engine::UiLayout::At({0, 0}, {100, 100}, {300, 200}));
  panel.sprite = "ui_panel";
  struct Case {
    int width, height;
    float pixelsPerUnit;
  };
  // The scale follows the output: 1080 rows over 10 world units is 108. 640 x 360 would need only
  // 36, so it gets the lowest density, 72, which also tests going back down from 144.
  for (const Case c : {Case{1280, 720, 72}, Case{1920, 1080, 108}, Case{2560, 1440, 144}, Case{640, 360, 72}}) {
    engine::OffscreenOptions size;
    size.width = c.width;
    size.height = c.height;
    // Must come before Find, since rendering at this size is what moves the store to the matching
    // density.
    engine::OffscreenRenderer::Render(app, 1, size);
    const auto image = app.GetImages().Find("ui_panel");
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->pixelsPerUnit, c.pixelsPerUnit) << c.width << " x " << c.height;
    // The panel is 96 pixels wide at 72 per unit, so 144 at 108 and 192 at 144.
    EXPECT_EQ(image->width, int(96 * c.pixelsPerUnit / 72));
  }
  // After four sizes one picture is held, so those loaded for earlier densities are gone as well.
  EXPECT_EQ(app.GetImages().Count(), 1u) << "a picture nothing draws is not loaded";
  EXPECT_TRUE(app.GetImages().Has("background_night"));
}

}  // namespace
