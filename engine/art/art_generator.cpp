/*
 * Paints the game's images from code and hands them out by name. Recipes lists the images, each
 * with a paint function, a scale and optional slice borders, and the public calls look names up
 * there. Cache paints all recipes at their own scale on first use; AddBuiltIn, AddDownloadable and
 * Generate read from it, so the first of these calls pays for every image. PaintAt bypasses the
 * cache, while the name, density and border queries paint nothing.
 */
#include "engine/art/art_generator.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/art/art_names.h"
#include "engine/art/background_art.h"
#include "engine/art/ground_art.h"
#include "engine/art/icon_art.h"
#include "engine/art/obstacle_art.h"
#include "engine/art/plane_art.h"

namespace engine::art {
namespace {

// One image the generator can make. The slice borders stay at scale 1, so NineSlice has to
// multiply them before they fit the cached image.
struct Recipe {
  std::string name;
  bool downloadable;
  float scale;  // image pixels per reference pixel
  std::function<PaintCanvas(float)> paint;  // at a scale
  std::optional<SliceBorders> slices;  // at scale 1
};

// The position is cast to Icon in Recipes, so this order must follow that enum.
constexpr std::array<const char*, 12> kIconNames{"icon_star", "icon_diamond", "icon_tapper", "icon_chest",
                                                 "icon_close", "icon_music_on", "icon_music_off", "icon_trophy",
                                                 "icon_play", "icon_shop", "icon_gift", "icon_check"};
// Likewise cast to ButtonStyle by position.
constexpr std::array<const char*, 7> kButtonNames{"ui_button_green", "ui_button_blue", "ui_button_orange",
                                                  "ui_button_red", "ui_button_purple", "ui_button_gray",
                                                  "ui_button_yellow"};

// Built on the first call and not changed afterwards, so pointers from FindRecipe stay valid.
const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = [] {
    std::vector<Recipe> r;
    const float s = ArtGenerator::kSpriteScale;
    const float b = ArtGenerator::kBackgroundScale;
    for (int skin = 0; skin < 4; ++skin) {
      for (int frame = 0; frame < PlaneArt::kFrames; ++frame) {
        // Skin 3 is the only downloadable plane. The lambda copies skin and frame because it runs
        // after the loop variables are gone.
        r.push_back({ArtNames::PlaneFrame(skin, frame), skin == 3, s,
                     [=](float k) { return PlaneArt::Draw(PlaneSkin(skin), frame, k); }, std::nullopt});
      }
    }
    r.push_back({ArtNames::kObstacleTop, false, s, [=](float k) { return ObstacleArt::DrawPillar(false, k); }, std::nullopt});
    r.push_back({ArtNames::kObstacleBottom, false, s, [=](float k) { return ObstacleArt::DrawPillar(true, k); }, std::nullopt});
    r.push_back({ArtNames::kGround, false, s, [=](float k) { return GroundArt::Draw(k); }, std::nullopt});
    // Paired by index with kBuiltInBackgrounds, so both must keep the same order.
    const BackgroundTheme builtIn[] = {BackgroundTheme::Day, BackgroundTheme::Sunset, BackgroundTheme::Night};
    for (int i = 0; i < 3; ++i) {
      const BackgroundTheme theme = builtIn[i];
      r.push_back({ArtNames::kBuiltInBackgrounds[i], false, b, [=](float k) { return BackgroundArt::Draw(theme, k); },
                   std::nullopt});
    }
    r.push_back({ArtNames::kRuinsBackground, true, b, [=](float k) { return BackgroundArt::Draw(BackgroundTheme::Ruins, k); },
                 std::nullopt});
    r.push_back({ArtNames::kTownBackground, true, b, [=](float k) { return BackgroundArt::Draw(BackgroundTheme::Town, k); },
                 std::nullopt});
    for (std::size_t i = 0; i < kIconNames.size(); ++i) {
      r.push_back({kIconNames[i], false, s, [=](float k) { return IconArt::Draw(Icon(i), k); }, std::nullopt});
    }
    r.push_back({"ui_panel", false, s, [](float k) { return UiArt::Panel(k); }, UiArt::PanelBorders()});
    r.push_back({"ui_panel_dark", false, s, [](float k) { return UiArt::DarkPanel(k); }, UiArt::PanelBorders()});
    for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
      r.push_back({kButtonNames[i], false, s, [=](float k) { return UiArt::Button(ButtonStyle(i), k); },
                   UiArt::ButtonBorders()});
    }
    r.push_back({"ui_toggle_on", false, s, [=](float k) { return UiArt::Toggle(true, k); }, std::nullopt});
    r.push_back({"ui_toggle_off", false, s, [=](float k) { return UiArt::Toggle(false, k); }, std::nullopt});
    return r;
  }();
  return recipes;
}

const Recipe* FindRecipe(std::string_view name) {
  for (const Recipe& r : Recipes()) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

RgbaImage PaintRecipe(const Recipe& recipe, float scale) {
  const PaintCanvas canvas = recipe.paint(scale);
  RgbaImage image;
  image.width = canvas.Width();
  image.height = canvas.Height();
  image.pixels = canvas.ToRgba8();
  // Pixels per unit grow with the scale, so the image keeps its size in world units: at scale 2 an
  // edge has twice the pixels and twice the pixels per unit.
  image.pixelsPerUnit = ArtGenerator::kReferencePixelsPerUnit * scale;
  return image;
}

RgbaImage Paint(const Recipe& recipe) { return PaintRecipe(recipe, recipe.scale); }

// Every image painted once per process, in parallel.
const std::map<std::string, std::shared_ptr<const RgbaImage>, std::less<>>& Cache() {
  static std::once_flag once;
  static std::map<std::string, std::shared_ptr<const RgbaImage>, std::less<>> cache;
  // The first caller paints while any others wait here; afterwards the map is only read, so it
  // needs no lock.
  std::call_once(once, [] {
    const auto& recipes = Recipes();
    // Sized up front so that each worker writes only to its own slots and nothing reallocates
    // under the threads.
    std::vector<std::shared_ptr<const RgbaImage>> painted(recipes.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
      // The atomic post-increment hands every index to exactly one thread; a thread stops when it
      // draws an index past the end.
      for (std::size_t i = next++; i < recipes.size(); i = next++) {
        painted[i] = std::make_shared<const RgbaImage>(Paint(recipes[i]));
      }
    };
    // hardware_concurrency may return 0, which becomes 1. The calling thread works too: a count of
    // 8 starts 7 extra threads, and 1 starts none.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    // The slots are certain to be filled only after the joins; the workers also refer to locals of
    // this lambda, which must outlive them.
    for (std::thread& t : pool) t.join();
    for (std::size_t i = 0; i < recipes.size(); ++i) cache.emplace(recipes[i].name, painted[i]);
  });
  return cache;
}

std::vector<std::string> NamesWhere(bool downloadable) {
  std::vector<std::string> names;
  for (const Recipe& r : Recipes()) {
    if (r.downloadable == downloadable) names.push_back(r.name);
  }
  return names;
}

void AddWhere(ImageStore& store, bool downloadable) {
  const auto& cache = Cache();
  for (const Recipe& r : Recipes()) {
    // find needs no check for a miss, since Cache has an entry for each recipe name.
    if (r.downloadable == downloadable) store.Add(r.name, *cache.find(r.name)->second);
  }
}

}  // namespace

const std::vector<std::string>& ArtGenerator::BuiltInNames() {
  static const std::vector<std::string> names = NamesWhere(false);
  return names;
}

const std::vector<std::string>& ArtGenerator::DownloadableNames() {
  static const std::vector<std::string> names = NamesWhere(true);
  return names;
}

void ArtGenerator::AddBuiltIn(ImageStore& store) { AddWhere(store, false); }

void ArtGenerator::AddDownloadable(ImageStore& store) { AddWhere(store, true); }

std::optional<RgbaImage> ArtGenerator::Generate(std::string_view name) {
  const Recipe* recipe = FindRecipe(name);
  if (!recipe) return std::nullopt;
  return *Cache().find(recipe->name)->second;
}

std::vector<float> ArtGenerator::Densities(std::string_view name) {
  const Recipe* recipe = FindRecipe(name);
  if (!recipe) return {};
  std::vector<float> densities;
  // A recipe at scale 1.5 yields 1.0 and 1.5, because a density above its own scale is left out.
  for (const float d : {1.0f, 1.5f, 2.0f}) {
    if (d <= recipe->scale) densities.push_back(d);
  }
  return densities;
}

std::optional<RgbaImage> ArtGenerator::PaintAt(std::string_view name, float density) {
  const Recipe* recipe = FindRecipe(name);
  if (!recipe) return std::nullopt;
  // Repaints on each call and accepts densities that Densities does not list.
  return PaintRecipe(*recipe, density);
}

std::optional<SliceBorders> ArtGenerator::ReferenceNineSlice(std::string_view name) {
  const Recipe* recipe = FindRecipe(name);
  if (!recipe) return std::nullopt;
  return recipe->slices;
}

std::optional<SliceBorders> ArtGenerator::NineSlice(std::string_view name) {
  const Recipe* recipe = FindRecipe(name);
  if (!recipe || !recipe->slices) return std::nullopt;
  const SliceBorders& b = *recipe->slices;
  const float s = recipe->scale;
  // A border of 10 at scale 2 becomes 20, matching the image from Generate.
  return SliceBorders{b.left * s, b.top * s, b.right * s, b.bottom * s};
}

}  // namespace engine::art
