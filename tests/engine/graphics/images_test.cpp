// Images by name, PNG in and out, and sprite animation frames.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/hash128.h"
#include "engine/headless_app.h"
#include "engine/image_store.h"
#include "engine/log_capture.h"
#include "engine/png_codec.h"
#include "engine/sprite_animation.h"
#include "engine/sprite_renderer.h"

namespace {

using engine::RgbaImage;

TEST(Png, EncodeDecodeKeepsEveryPixel) {
  RgbaImage image(3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      uint8_t* p = image.At(x, y);
      // Red follows x (0, 40, 80) and green follows y (0, 100), so all six pixels differ and
      // swapped rows or columns would be noticed.
      p[0] = static_cast<uint8_t>(40 * x);
      p[1] = static_cast<uint8_t>(100 * y);
      p[2] = 7;
      p[3] = static_cast<uint8_t>(x == 1 ? 0 : 255);  // transparency survives
    }
  }
  const std::vector<uint8_t> png = engine::PngCodec::Encode(image);
  // Eight bytes is the length of the PNG signature, whose second byte is 'P'. The assertion also
  // guards the index below.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  const std::optional<RgbaImage> back = engine::PngCodec::Decode(png);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  // This compares the colour of the fully transparent middle column too, so the codec may not
  // clear or premultiply it.
  EXPECT_EQ(back->pixels, image.pixels);
}

// A short file whose chunk declares more bytes than it holds is refused
// before decoding: the decoder would first grow its buffer to the declared
// size (gigabytes for a file of a hundred bytes). Bytes after the last chunk
// are ignored as before.
TEST(Png, AChunkLongerThanTheFileIsRefusedBeforeDecoding) {
  RgbaImage image;
  image.width = 2;
  image.height = 2;
  image.pixels.assign(16, 200);
  const std::vector<uint8_t> png = engine::PngCodec::Encode(image);
  ASSERT_FALSE(png.empty());
  const auto idat = std::search(png.begin(), png.end(), std::begin("IDAT"), std::end("IDAT") - 1);
  ASSERT_NE(idat, png.end());

  std::vector<uint8_t> huge = png;
  const std::size_t length = static_cast<std::size_t>(idat - png.begin()) - 4;
  huge[length] = 0x7f, huge[length + 1] = 0xff, huge[length + 2] = 0xff, huge[length + 3] = 0x00;
  std::string error;
  EXPECT_FALSE(engine::PngCodec::Decode(huge, &error).has_value());
  EXPECT_EQ(error, "a chunk runs past the end of the data");

  std::vector<uint8_t> trailing = png;
  trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});
  const std::optional<RgbaImage> decoded = engine::PngCodec::Decode(trailing);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->pixels, image.pixels);
}

TEST(Png, GarbageIsRefusedWithAReason) {
  // Plain junk, a header the decoder reads as a picture of no pixels, and a
  // 16-bit PNM whose data is shorter than it declares (its reader went past
  // its buffer): only the formats the codec names are read at all.
  const std::string shortPnm16("P6 6 6 6555\n\x09\x00\x35\x35\x0d", 16);
  for (const std::string junk : {std::string("not png"), std::string("P6tRNSBP"), shortPnm16}) {
    SCOPED_TRACE(junk);
    std::string error;
    EXPECT_FALSE(engine::PngCodec::Decode(std::vector<uint8_t>(junk.begin(), junk.end()), &error).has_value());
    EXPECT_FALSE(error.empty());
  }
  EXPECT_FALSE(engine::PngCodec::Decode({}).has_value());
  EXPECT_TRUE(engine::PngCodec::Encode(RgbaImage()).empty());
}

TEST(ImageStore, NamesRevisionsAndEncodedImages) {
  engine::ImageStore store;
  const uint64_t r0 = store.Revision();
  store.Add("plane_default_0", RgbaImage(4, 4, engine::Color::White()));
  EXPECT_TRUE(store.Has("plane_default_0"));
  // Taken before the name is given a new image, to see what happens to a reader that still holds
  // the old one.
  auto held = store.Find("plane_default_0");
  store.Add("plane_default_0", RgbaImage(8, 8));
  EXPECT_EQ(held->width, 4) << "an image handed out keeps its pixels";
  EXPECT_EQ(store.Find("plane_default_0")->width, 8);
  // Two images were added since r0 was read, so the revision must have risen by at least two.
  // Replacing a name counts as a change.
  EXPECT_GT(store.Revision(), r0 + 1);
  engine::LogCapture capture;
  EXPECT_FALSE(store.AddEncoded("broken", {1, 2, 3}));
  EXPECT_TRUE(capture.Contains("'broken'"));
  EXPECT_TRUE(store.AddEncoded("icon", engine::PngCodec::Encode(RgbaImage(2, 2, engine::Color::Black()))));
  // "icon" was added last but comes first, so the names are sorted and the refused "broken" is not
  // among them.
  EXPECT_EQ(store.Names(), (std::vector<std::string>{"icon", "plane_default_0"}));
  EXPECT_TRUE(store.Remove("icon"));
  EXPECT_EQ(store.Find("icon"), nullptr);
}

TEST(SpriteAnimation, FramesFollowGameTime) {
  engine::HeadlessApp app;
  engine::GameObject& plane = app.GetScene().CreateObject("plane");
  auto& renderer = plane.AddComponent<engine::SpriteRenderer>();
  auto& anim = plane.AddComponent<engine::SpriteAnimation>(
      engine::SpriteAnimationClip{"fly", {"f0", "f1", "f2"}, 10.0f, true});
  app.RunFrame(0.0);  // Start shows frame 0
  EXPECT_EQ(renderer.sprite, "f0");
  app.RunFrame(0.15);
  // At 10 frames per second each frame lasts 0.1 s, so 0.15 s falls in frame 1.
  EXPECT_EQ(anim.CurrentFrame(), 1);
  EXPECT_EQ(renderer.sprite, "f1");
  app.RunFrame(0.2);  // 0.35 s: frame 3 -> wraps to 0
  EXPECT_EQ(anim.CurrentFrame(), 0);

  // A new clip starts from its first frame, and the renderer shows it at once without waiting for
  // the next frame of the app.
  anim.SetClip({"crash", {"c0", "c1"}, 10.0f, false});
  EXPECT_EQ(renderer.sprite, "c0");
  // 0.5 s would be frame 5 of a clip with two frames. As it does not loop, it stops at c1.
  app.RunFrame(0.5);
  EXPECT_EQ(renderer.sprite, "c1");
  EXPECT_FALSE(anim.IsPlaying()) << "a one-shot clip holds its last frame";
}

TEST(Hash128, ParseAndPrint) {
  const auto h = engine::Hash128::TryParse("0123456789ABCDEFfedcba9876543210");
  ASSERT_TRUE(h.has_value());
  // The first 16 digits are the high half. Parsing accepts both cases, while ToString prints lower
  // case only.
  EXPECT_EQ(h->high, 0x0123456789abcdefULL);
  EXPECT_EQ(h->low, 0xfedcba9876543210ULL);
  EXPECT_EQ(h->ToString(), "0123456789abcdeffedcba9876543210");
  EXPECT_TRUE(h->IsValid());
  // No digits, too few, two too many, and the right length with a letter that is not hexadecimal.
  for (const char* bad : {"", "0123", "0123456789abcdef0123456789abcdefff", "g123456789abcdef0123456789abcdef"}) {
    EXPECT_FALSE(engine::Hash128::TryParse(bad).has_value()) << bad;
  }
  // Parse reports failure through an invalid hash, where TryParse returns an empty optional.
  EXPECT_FALSE(engine::Hash128::Parse("").IsValid());
}

}  // namespace
