/*
 * Draws shapes and textures through one SDL_Renderer. Rounded rectangles, shadows and circles are
 * not computed here: their textures come from the TextureCache and are tinted, and the first two
 * are stretched by DrawNineSlice so that the corners keep their shape. Fully transparent or empty
 * requests return before touching the renderer. SetClip works on renderer state, so a clip holds
 * for later draws until it is set again.
 */
#include "engine/sdl/sdl_painter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rounds to the nearest step: 0.5 gives 127.5 and so 128.
Uint8 Byte(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_FRect ToF(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

void SdlPainter::SetClip(const std::optional<Rect>& clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Rounds outwards so partly covered edge pixels stay visible: 10.2 to 20.5 becomes 10 to 21, a
  // width of 11.
  const int x0 = int(std::floor(clip->x)), y0 = int(std::floor(clip->y));
  const int x1 = int(std::ceil(clip->Right())), y1 = int(std::ceil(clip->Bottom()));
  SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  // An empty clip rect would mean "no clipping" to SDL: clip to a point off the output instead.
  if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlPainter::FillRect(const Rect& rect, const Color& color) {
  if (rect.Empty() || color.a <= 0) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  const SDL_FRect r = ToF(rect);
  SDL_RenderFillRectF(renderer_, &r);
}

// SDL keeps both values on the texture itself, and cached textures are shared between draws. Each
// draw must therefore set them before copying, or it would show the previous tint.
void SdlPainter::Tint(const TextureInfo& texture, const Color& tint) const {
  SDL_SetTextureColorMod(texture.texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(texture.texture, Byte(tint.a));
}

void SdlPainter::DrawTexture(const TextureInfo& texture, const Rect& dest, const Color& tint, double degrees,
                             bool flipX, bool flipY) {
  if (!texture.texture || dest.Empty() || tint.a <= 0) return;
  Tint(texture, tint);
  const SDL_FRect d = ToF(dest);
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (degrees == 0 && flip == 0) {
    SDL_RenderCopyF(renderer_, texture.texture, nullptr, &d);
  } else {
    // The null centre makes SDL rotate about the middle of `d`.
    SDL_RenderCopyExF(renderer_, texture.texture, nullptr, &d, degrees, nullptr, SDL_RendererFlip(flip));
  }
}

void SdlPainter::DrawNineSlice(const TextureInfo& texture, const Rect& dest, const Color& tint, float borderScale) {
  if (!texture.texture || dest.Empty() || tint.a <= 0) return;
  if (!texture.slices) {
    DrawTexture(texture, dest, tint);
    return;
  }
  const art::SliceBorders& b = *texture.slices;
  float l = b.left * borderScale, r = b.right * borderScale, t = b.top * borderScale, bo = b.bottom * borderScale;
  // Borders that do not fit shrink together, keeping their proportions.
  if (l + r > dest.width) {
    // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and leave no
    // middle.
    const float k = dest.width / (l + r);
    l *= k;
    r *= k;
  }
  if (t + bo > dest.height) {
    const float k = dest.height / (t + bo);
    t *= k;
    bo *= k;
  }
  Tint(texture, tint);
  // The four cuts per axis in texture pixels. dx and dy hold the same cuts in output pixels, so
  // piece (col, row) spans entries col to col + 1 and row to row + 1 in both.
  const float sx[4] = {0, b.left, texture.width - b.right, float(texture.width)};
  const float sy[4] = {0, b.top, texture.height - b.bottom, float(texture.height)};
  // Whole output pixels, so the nine pieces meet without seams or overlaps.
  const float dx[4] = {std::round(dest.x), std::round(dest.x + l), std::round(dest.Right() - r), std::round(dest.Right())};
  const float dy[4] = {std::round(dest.y), std::round(dest.y + t), std::round(dest.Bottom() - bo),
                       std::round(dest.Bottom())};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const SDL_Rect src{int(std::lround(sx[col])), int(std::lround(sy[row])),
                         int(std::lround(sx[col + 1] - sx[col])), int(std::lround(sy[row + 1] - sy[row]))};
      const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      // Skips pieces that have no area, such as the middle column when the borders use up the
      // width.
      if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
      SDL_RenderCopyF(renderer_, texture.texture, &src, &dst);
    }
  }
}

void SdlPainter::FillRounded(const Rect& rect, float radius, const Color& color) {
  if (rect.Empty() || color.a <= 0) return;
  // Half the shorter side is the largest radius at which opposite corners do not overlap.
  radius = std::min({radius, rect.width / 2, rect.height / 2});
  if (radius < 1.0f) {
    FillRect(rect, color);
    return;
  }
  // The cache is asked for whole radii, so 7.4 uses the shape for 7. Scale 1 draws its corners at
  // their own size.
  const TextureInfo& shape = textures_->RoundedRect(int(std::lround(radius)));
  DrawNineSlice(shape, rect, color, 1.0f);
}

void SdlPainter::Shadow(const Rect& rect, float radius, float blur, float opacity) {
  if (rect.Empty() || opacity <= 0) return;
  const int r = std::max(1, int(std::lround(std::min({radius, rect.width / 2, rect.height / 2}))));
  const int bl = std::max(1, int(std::lround(blur)));
  const TextureInfo& shadow = textures_->Shadow(r, bl);
  // The shadow reaches `bl` pixels past the rect on each side: a width of 100 with blur 8 becomes
  // 116.
  const Rect grown{rect.x - bl, rect.y - bl, rect.width + 2 * bl, rect.height + 2 * bl};
  // White leaves the texture's own colour unchanged; only its alpha is scaled.
  DrawNineSlice(shadow, grown, Color{1, 1, 1, opacity}, 1.0f);
}

void SdlPainter::FillCircle(float cx, float cy, float radius, const Color& color) {
  if (radius <= 0 || color.a <= 0) return;
  const TextureInfo& disc = textures_->Disc(std::max(1, int(std::lround(radius))));
  // Placed by the texture's size rather than by `radius`, so the disc is centred and copied
  // without scaling.
  const float half = disc.width / 2.0f;
  DrawTexture(disc, Rect{cx - half, cy - half, float(disc.width), float(disc.height)}, color);
}

}  // namespace engine
