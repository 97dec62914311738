/*
 * Paints the picture from signed distance functions, each giving how far a point lies from a
 * shape's edge, negative inside. Taking the minimum joins shapes, and subtracting a number grows
 * them. Layers are filled back to front on one canvas, whose pixels then move into the store.
 */
#include "shop/lock_icon_art.h"

#include "engine/art/paint_canvas.h"
#include "engine/art/sdf.h"
#include "engine/image_store.h"
#include "engine/rgba_image.h"

namespace skyhop {

void LockIconArt::AddTo(engine::ImageStore& store) {
  if (store.Has(kName)) return;
  using engine::art::Hex;
  using engine::art::P2;
  // 128 x 128 pixels: a 64-unit design at twice the size, like the game's icons.
  constexpr float s = 2.0f;
  engine::art::PaintCanvas canvas(128, 128);
  // Pixel (64, 52) is looked up at design point (32, 26), and the distance is multiplied back so
  // that it stays in pixels.
  auto scaled = [](auto sdf) { return [sdf](P2 p) { return sdf(P2{p.x / s, p.y / s}) * s; }; };
  auto shackle = [](P2 q) {
    // A ring cut below its middle: the shackle's arch.
    const float ring = std::abs(engine::art::SdCircle(q, {32, 26}, 13)) - 4.0f;
    return engine::art::SdSubtract(ring, engine::art::SdRoundRect(q, 0, 28, 64, 40, 0));
  };
  // The legs span x 15 to 23 and 41 to 49, matching the ring's band from radius 9 to 17 around x
  // 32.
  auto legs = [](P2 q) {
    return engine::art::SdUnion(engine::art::SdRoundRect(q, 15, 24, 8, 12, 1), engine::art::SdRoundRect(q, 41, 24, 8, 12, 1));
  };
  auto body = [](P2 q) { return engine::art::SdRoundRect(q, 12, 30, 40, 28, 6); };
  auto keyhole = [](P2 q) {
    return engine::art::SdUnion(engine::art::SdCircle(q, {32, 41}, 4.5f), engine::art::SdRoundRect(q, 30, 42, 4, 10, 1.5f));
  };
  const engine::art::Bounds all = canvas.All();
  // Shadow, outline, then the metal.
  canvas.FillSolid(all, scaled([&](P2 q) { return std::min(body(q - P2{0, 2}), shackle(q - P2{0, 2})) - 2.0f; }),
                   engine::Color{0, 0, 0, 0.3f}, 3.0f * s);
  canvas.FillSolid(all, scaled([&](P2 q) { return std::min({body(q), shackle(q), legs(q)}) - 2.5f; }), Hex(0x3A3F4B));
  canvas.FillSolid(all, scaled([&](P2 q) { return std::min(shackle(q), legs(q)); }), Hex(0xC9CED8));
  // Painted after the shackle, so the body hides the legs' lower ends. The blend runs from 0 at y
  // 30 to 1 at y 58.
  canvas.Fill(all, scaled(body), [](P2 p) { return engine::art::Lerp(Hex(0xFFD766), Hex(0xE59A1C), (p.y / s - 30) / 28); });
  canvas.FillSolid(all, scaled(keyhole), Hex(0x5A3A0A));
  engine::RgbaImage image;
  image.width = canvas.Width();
  image.height = canvas.Height();
  image.pixels = canvas.ToRgba8();
  image.pixelsPerUnit = 144.0f;
  store.Add(kName, std::move(image));
}

}  // namespace skyhop
