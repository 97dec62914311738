/*
 * Turns stored pictures and generated shapes into SDL textures and keeps them until they are
 * replaced, pruned or the cache dies. Pictures are keyed by name and checked against the store on
 * each lookup, while shapes are keyed by kind and sizes and painted once. Both paths end in
 * Upload, which reports failure as a TextureInfo without a texture, so callers must check that
 * field. Map nodes do not move, so a returned pointer or reference lasts until its entry is
 * erased.
 */
#include "engine/sdl/texture_cache.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/art/paint_canvas.h"
#include "engine/art/ui_art.h"
#include "engine/log.h"

namespace engine {
namespace {

enum ShapeKind { kRounded = 0, kShadow = 1, kDisc = 2 };

RgbaImage FromCanvas(const art::PaintCanvas& canvas) {
  RgbaImage image;
  image.width = canvas.Width();
  image.height = canvas.Height();
  image.pixels = canvas.ToRgba8();
  return image;
}

}  // namespace

// Must run while the renderer still exists, because SDL frees a renderer's textures together with
// it.
TextureCache::~TextureCache() {
  for (auto& [name, entry] : images_) {
    (void)name;
    if (entry.info.texture) SDL_DestroyTexture(entry.info.texture);
  }
  for (auto& [key, info] : shapes_) {
    (void)key;
    if (info.texture) SDL_DestroyTexture(info.texture);
  }
}

TextureInfo TextureCache::Upload(const RgbaImage& image) {
  TextureInfo info;
  info.width = image.width;
  info.height = image.height;
  info.pixelsPerUnit = image.pixelsPerUnit;
  // A buffer shorter than width * height * 4 bytes would make SDL_UpdateTexture read past its end.
  // The casts come before the multiplication so that large sizes do not overflow int.
  if (image.Empty() || image.pixels.size() < std::size_t(image.width) * std::size_t(image.height) * 4) return info;
  info.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width,
                                   image.height);
  if (!info.texture) {
    Log::Warning(std::string("Could not make a texture: ") + SDL_GetError());
    return info;
  }
  // The pitch is in bytes: a 64-pixel row of RGBA is 256.
  SDL_UpdateTexture(info.texture, nullptr, image.pixels.data(), image.width * 4);
  SDL_SetTextureBlendMode(info.texture, SDL_BLENDMODE_BLEND);
  return info;
}

const TextureInfo* TextureCache::Image(const ImageStore& store, std::string_view name) {
  if (name.empty()) return nullptr;
  std::shared_ptr<const RgbaImage> image = store.Find(name);
  auto it = images_.find(name);
  if (!image) {
    if (it != images_.end()) {
      if (it->second.info.texture) SDL_DestroyTexture(it->second.info.texture);
      images_.erase(it);
    }
    return nullptr;
  }
  // Identity of the shared image, not its content, tells whether the texture is current. A failed
  // upload is remembered too, so it is not retried until the store hands out another image.
  if (it != images_.end() && it->second.source == image) return &it->second.info;
  if (it != images_.end() && it->second.info.texture) SDL_DestroyTexture(it->second.info.texture);
  Entry entry{image, Upload(*image)};
  entry.info.slices = store.NineSlice(name);
  // The window keeps a picture once, on the GPU: the store's copy drops its
  // pixels (it keeps size and scale) once they are uploaded.
  if (releasePixels_ && entry.info.texture) entry.source = store.ReleasePixels(name, image);
  auto [slot, inserted] = images_.insert_or_assign(std::string(name), std::move(entry));
  (void)inserted;
  return &slot->second.info;
}

void TextureCache::Prune(const ImageStore& store) {
  const uint64_t revision = store.Revision();
  if (revision == prunedAt_) return;
  // Later calls return at once until the store's revision changes again.
  prunedAt_ = revision;
  for (auto it = images_.begin(); it != images_.end();) {
    if (!store.Has(it->first)) {
      if (it->second.info.texture) SDL_DestroyTexture(it->second.info.texture);
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
}

const TextureInfo& TextureCache::Shape(int kind, int a, int b) {
  // The key holds the sizes as passed, before clamping, so radius 0 and radius 1 get separate
  // entries that look the same.
  const auto key = std::make_tuple(kind, a, b);
  if (auto it = shapes_.find(key); it != shapes_.end()) return it->second;
  TextureInfo info;
  if (kind == kRounded) {
    // Corners of r + 1 pixels and a 2-pixel middle that stretches.
    const int r = std::max(1, a);
    // Radius 8 gives a side of 20: two borders of 9 and the middle 2.
    const int side = 2 * (r + 1) + 2;
    info = Upload(FromCanvas(art::UiArt::RoundedRect(side, side, float(r))));
    info.slices = art::SliceBorders{float(r + 1), float(r + 1), float(r + 1), float(r + 1)};
  } else if (kind == kShadow) {
    const int r = std::max(1, a), blur = std::max(1, b);
    // The blur needs room outside the rectangle. Radius 8 with blur 4 gives a side of 28, an inner
    // rectangle of 20 inset by 4, and borders of 13.
    const int side = 2 * (r + blur + 1) + 2;
    art::PaintCanvas canvas(side, side);
    const float inset = float(blur);
    canvas.FillSolid(canvas.All(), [&](art::P2 p) {
      return art::SdRoundRect(p, inset, inset, side - 2 * inset, side - 2 * inset, float(r));
    }, Color::Black(), 2.0f * blur);
    info = Upload(FromCanvas(canvas));
    const float border = float(r + blur + 1);
    info.slices = art::SliceBorders{border, border, border, border};
  } else {
    const int r = std::max(1, a);
    // Leaves one pixel around the disc for its soft edge: radius 8 gives an 18-pixel square
    // centred at 9, 9.
    art::PaintCanvas canvas(2 * r + 2, 2 * r + 2);
    canvas.FillSolid(canvas.All(), [&](art::P2 p) { return art::SdCircle(p, {r + 1.0f, r + 1.0f}, float(r)); },
                     Color::White());
    info = Upload(FromCanvas(canvas));
  }
  info.pixelsPerUnit = 0;
  return shapes_.emplace(key, info).first->second;
}

const TextureInfo& TextureCache::RoundedRect(int radius) { return Shape(kRounded, radius, 0); }
const TextureInfo& TextureCache::Shadow(int radius, int blur) { return Shape(kShadow, radius, blur); }
const TextureInfo& TextureCache::Disc(int radius) { return Shape(kDisc, radius, 0); }

}  // namespace engine
