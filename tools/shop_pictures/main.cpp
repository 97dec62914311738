// skyhop_shop_pictures: paints the shop's bundle pictures into a folder as
// small PNGs, one per bundle of the host's catalogue: the game's own art
// (a plane, a backdrop, the chest, a diamond, a star, a gift) on a round
// coloured card.
//
//   skyhop_shop_pictures --out content/images
//
// The build runs it (tools/shop_pictures/CMakeLists.txt); the catalogue's
// "imageUrl" members name the files ("images/blue_plane.png").

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/art/art_generator.h"
#include "engine/art/art_names.h"
#include "engine/color.h"
#include "engine/png_codec.h"
#include "engine/rgba_image.h"

namespace {

// Paints one square PNG for each row of a fixed table in main. A row gives the file name, the art
// and the card colour; the art is generated, drawn over a fresh Card by DrawFitted, and saved
// under a temporary name that is then renamed. The first failure ends the run with status 1 and
// leaves the pictures finished before it in place.
constexpr int kSize = 256;

struct Picture {
  const char* file;
  // Null means a plane: main then takes the next plane skin, counting from 1.
  const char* art;
  engine::Color back;
  /// Fraction of the card the art may fill.
  float fill = 0.78f;
};

/// The art scaled (bilinear) to fit a `box` square, centred on `card`.
void DrawFitted(engine::RgbaImage& card, const engine::RgbaImage& art, float box) {
  // The smaller ratio keeps the proportions and fits both sides. Art of 400x200 in a box of 199.68
  // (256 * 0.78) gets scale 0.4992 and becomes 199x99, placed at x 28 and y 78.
  const float scale = std::min(box / art.width, box / art.height);
  // At least one pixel, so that very thin art does not vanish when the size is cut to a whole
  // number.
  const int w = std::max(1, static_cast<int>(art.width * scale));
  const int h = std::max(1, static_cast<int>(art.height * scale));
  const int x0 = (card.width - w) / 2;
  const int y0 = (card.height - h) / 2;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Maps the centre of a target pixel back into the art. At scale 0.5, x = 0 gives 0.5 / 0.5 -
      // 0.5 = 0.5, halfway between art pixels 0 and 1. The clamp keeps border pixels from reading
      // outside the art.
      const float sx = std::clamp((x + 0.5f) / scale - 0.5f, 0.0f, art.width - 1.0f);
      const float sy = std::clamp((y + 0.5f) / scale - 0.5f, 0.0f, art.height - 1.0f);
      const int ix = static_cast<int>(sx);
      const int iy = static_cast<int>(sy);
      // In the last column or row the neighbour is the pixel itself, so At never gets an index
      // past the edge.
      const int jx = std::min(ix + 1, art.width - 1);
      const int jy = std::min(iy + 1, art.height - 1);
      const float fx = sx - ix;
      const float fy = sy - iy;
      float px[4];
      for (int c = 0; c < 4; ++c) {
        const float top = art.At(ix, iy)[c] * (1 - fx) + art.At(jx, iy)[c] * fx;
        const float bottom = art.At(ix, jy)[c] * (1 - fx) + art.At(jx, jy)[c] * fx;
        px[c] = top * (1 - fy) + bottom * fy;
      }
      uint8_t* d = card.At(x0 + x, y0 + y);
      // Colours are not premultiplied, so the art's alpha weighs them here: 200 at half alpha over
      // a card value of 100 gives 150.
      const float a = px[3] / 255.0f;
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(px[c] * a + d[c] * (1 - a));
      d[3] = static_cast<uint8_t>(std::min(255.0f, px[3] + d[3] * (1 - a)));
    }
  }
}

/// A rounded square with a soft vertical gradient of `back`.
engine::RgbaImage Card(engine::Color back) {
  engine::RgbaImage card(kSize, kSize);
  const float radius = 36.0f;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // The nearest point of the inner square that lies one radius in from each side. Inside that
      // square the distance is 0; near a corner it is measured from the corner circle's centre.
      const float cx = std::clamp(x + 0.5f, radius, kSize - radius);
      const float cy = std::clamp(y + 0.5f, radius, kSize - radius);
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // A ramp one pixel wide smooths the edge. The pixel at (0, 128) is 35.5 away and fully
      // covered, while (0, 0) is about 50.2 away and gets 0.
      const float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
      // Runs from 1.15 at the top to about 0.85 in the bottom row.
      const float light = 1.15f - 0.3f * y / kSize;
      uint8_t* p = card.At(x, y);
      // The cap comes before the conversion, as a full channel times 1.15 would not fit in a byte.
      p[0] = static_cast<uint8_t>(std::min(1.0f, back.r * light) * 255);
      p[1] = static_cast<uint8_t>(std::min(1.0f, back.g * light) * 255);
      p[2] = static_cast<uint8_t>(std::min(1.0f, back.b * light) * 255);
      p[3] = static_cast<uint8_t>(coverage * 255);
    }
  }
  return card;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Paints the shop's bundle pictures"};
  std::string out;
  app.add_option("--out", out, "folder the PNGs are written to")->required();
  // On --help or a bad command line this macro returns from main with the parser's exit code.
  CLI11_PARSE(app, argc, argv);

  using engine::Color;
  using engine::art::ArtNames;
  // The order of the rows without art matters: blue, green and gold take skins 1, 2 and 3. Another
  // such row placed before them would shift their planes.
  const std::vector<Picture> pictures = {
      {"chest.png", "icon_chest", Color::FromBytes(255, 200, 60)},
      {"blue_plane.png", nullptr, Color::FromBytes(120, 180, 255), 0.86f},
      {"green_plane.png", nullptr, Color::FromBytes(130, 220, 140), 0.86f},
      {"gold_plane.png", nullptr, Color::FromBytes(255, 214, 110), 0.86f},
      {"diamonds.png", "icon_diamond", Color::FromBytes(150, 220, 255)},
      {"perks.png", "icon_gift", Color::FromBytes(220, 160, 255)},
      {"ruins.png", ArtNames::kRuinsBackground, Color::FromBytes(200, 170, 130), 0.92f},
      {"town.png", ArtNames::kTownBackground, Color::FromBytes(170, 190, 220), 0.92f},
      {"stars.png", "icon_star", Color::FromBytes(255, 236, 150)},
      {"chest_sale.png", "icon_gift", Color::FromBytes(235, 90, 90)},
  };
  std::error_code error;
  std::filesystem::create_directories(out, error);
  if (error) {
    std::cerr << "skyhop_shop_pictures: cannot create " << out << ": " << error.message() << "\n";
    return 1;
  }
  int skin = 1;
  for (const Picture& picture : pictures) {
    // skin++ runs only for rows without art, so named pictures in between do not use up a skin.
    const std::string art = picture.art != nullptr ? picture.art : ArtNames::PlaneFrame(skin++, 0);
    std::optional<engine::RgbaImage> image = engine::art::ArtGenerator::Generate(art);
    if (!image) {
      std::cerr << "skyhop_shop_pictures: no art named " << art << "\n";
      return 1;
    }
    engine::RgbaImage card = Card(picture.back);
    DrawFitted(card, *image, kSize * picture.fill);
    const std::filesystem::path file = std::filesystem::path(out) / picture.file;
    // The temporary file lies in the same folder, so the rename stays on one file system and the
    // final name never shows a half-written picture.
    const std::filesystem::path temporary = file.string() + ".tmp";
    if (!engine::PngCodec::Save(card, temporary)) {
      std::cerr << "skyhop_shop_pictures: cannot write " << temporary << "\n";
      return 1;
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
      std::cerr << "skyhop_shop_pictures: cannot write " << file << ": " << error.message() << "\n";
      return 1;
    }
  }
  return 0;
}
