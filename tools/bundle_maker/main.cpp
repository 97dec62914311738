// skyhop_bundle_maker: makes an asset bundle.
//
//   skyhop_bundle_maker --source DIR [--paint SET] --out FILE
//
// Every file under DIR (the manifest, templates) goes into the zip under its
// path relative to DIR (links and other non-files are refused); with --paint,
// the pictures of that set go in as PNG files under "pictures/": the
// daily-bonus badges painted here, or the game's own downloadable art (the
// gold plane, the ruins and town backdrops). The output is written to a
// temporary file and renamed, and the same input always gives the same bytes.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/art/art_generator.h"
#include "engine/art/art_names.h"
#include "engine/art/icon_art.h"
#include "engine/art/paint_canvas.h"
#include "engine/bundles/bundle_archive.h"
#include "engine/bundles/bundle_source.h"
#include "engine/png_codec.h"
#include "engine/rgba_image.h"

namespace {

using engine::art::Hex;
using engine::art::Icon;
using engine::art::IconArt;
using engine::art::P2;
using engine::art::PaintCanvas;

constexpr int kBadge = 112;

/// A round badge in `fill` with a ring in `ring` and `icon` in its middle.
std::vector<uint8_t> Badge(uint32_t fill, uint32_t ring, Icon icon, float iconAlpha) {
  PaintCanvas canvas(kBadge, kBadge);
  const P2 centre{kBadge / 2.0f, kBadge / 2.0f};
  canvas.FillSolid(canvas.All(), [&](P2 p) { return engine::art::SdCircle(p, centre, kBadge / 2.0f - 2); },
                   Hex(ring, 0.35f), 6.0f);
  canvas.FillSolid(canvas.All(), [&](P2 p) { return engine::art::SdCircle(p, centre, kBadge / 2.0f - 8); },
                   Hex(ring));
  canvas.FillSolid(canvas.All(), [&](P2 p) { return engine::art::SdCircle(p, centre, kBadge / 2.0f - 14); },
                   Hex(fill));
  PaintCanvas symbol = IconArt::Draw(icon, 1.0f);
  PaintCanvas faded(symbol.Width(), symbol.Height());
  for (int y = 0; y < symbol.Height(); ++y) {
    for (int x = 0; x < symbol.Width(); ++x) {
      engine::Color c = symbol.PixelPremultiplied(x, y);
      if (c.a <= 0) continue;
      faded.Blend(x, y, {c.r / c.a, c.g / c.a, c.b / c.a, c.a * iconAlpha});
    }
  }
  canvas.Draw(faded, (kBadge - faded.Width()) / 2, (kBadge - faded.Height()) / 2);
  engine::RgbaImage image;
  image.width = kBadge;
  image.height = kBadge;
  image.pixels = canvas.ToRgba8();
  return engine::PngCodec::Encode(image);
}

/// A picture of the game's art (engine/art) by its art name, as PNG bytes;
/// empty when the game has no picture of that name.
std::vector<uint8_t> GamePicture(const std::string& artName) {
  std::optional<engine::RgbaImage> image = engine::art::ArtGenerator::Generate(artName);
  return image ? engine::PngCodec::Encode(*image) : std::vector<uint8_t>{};
}

/// Painted picture sets: entry path -> PNG bytes. The downloadable sets are
/// named after their bundles; an entry's file name is the picture's name in
/// the bundle's manifest.
std::map<std::string, std::vector<uint8_t>> Paint(const std::string& set) {
  using engine::art::ArtNames;
  std::map<std::string, std::vector<uint8_t>> out;
  // Bundle picture name -> the game's art name.
  std::vector<std::pair<std::string, std::string>> art;
  if (set == "goldplane_android") {
    for (int frame = 0; frame < 4; ++frame) art.emplace_back(ArtNames::PlaneFrame(3, frame), ArtNames::PlaneFrame(3, frame));
  } else if (set == "ruins_android") {
    art.emplace_back("colored_ruins", ArtNames::kRuinsBackground);
  } else if (set == "town") {
    art.emplace_back("colored_town", ArtNames::kTownBackground);
  }
  for (const auto& [picture, artName] : art) {
    std::vector<uint8_t> png = GamePicture(artName);
    if (png.empty()) return {};
    out["pictures/" + picture + ".png"] = std::move(png);
  }
  if (set == "daily_bonus") {
    out["pictures/day_current.png"] = Badge(0xf6b93b, 0xffe08a, Icon::Gift, 1.0f);
    out["pictures/day_collected.png"] = Badge(0x2fb463, 0x9be8b5, Icon::Check, 1.0f);
    out["pictures/day_not_collected.png"] = Badge(0x3b4868, 0x5d6b8f, Icon::Gift, 0.45f);
  }
  return out;
}

int Usage() {
  std::cerr << "usage: skyhop_bundle_maker --source DIR [--paint SET] --out FILE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path source, out;
  std::string paint;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    if (arg == "--source") source = argv[++i];
    else if (arg == "--out") out = argv[++i];
    else if (arg == "--paint") paint = argv[++i];
    else return Usage();
  }
  if (source.empty() || out.empty()) return Usage();
  try {
    // Sorted, so the archive does not depend on the directory's order.
    engine::BundleSource::Entries entries;
    std::string error;
    if (!engine::BundleSource::Read(source, entries, error)) {
      std::cerr << "skyhop_bundle_maker: " << error << "\n";
      return 1;
    }
    if (!paint.empty()) {
      auto painted = Paint(paint);
      if (painted.empty()) {
        std::cerr << "skyhop_bundle_maker: no painted set \"" << paint << "\"\n";
        return 1;
      }
      entries.merge(painted);
    }
    engine::BundleWriter writer;
    for (auto& [path, bytes] : entries) writer.Add(path, std::move(bytes));
    const std::vector<uint8_t> zip = writer.Finish();
    std::filesystem::create_directories(out.parent_path());
    const std::filesystem::path temporary = out.string() + ".tmp";
    {
      std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
      file.write(reinterpret_cast<const char*>(zip.data()), static_cast<std::streamsize>(zip.size()));
      if (!file.flush()) {
        std::cerr << "skyhop_bundle_maker: cannot write " << temporary << "\n";
        return 1;
      }
    }
    std::filesystem::rename(temporary, out);
  } catch (const std::exception& failure) {
    std::cerr << "skyhop_bundle_maker: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
