#pragma once
// ShopPictures: the pictures on the shop's bundle cards. A card shows the
// bundle's own picture once it is in the app's image store (under
// BundlePictureName(id)); until then, a picture of what the bundle holds
// from the game's art (the plane of a skin, the backdrop of a background,
// the chest, a diamond, a star, a gift for perks).
//
// Fetch puts a bundle's picture into the store: a file path, a "file://"
// address or an "http(s)://" address (through the engine's web requests),
// read once per name and app.

#include <cstdint>
#include <string>

namespace engine {
class Component;
}

namespace orvex {
class Bundle;
class OrvexGameDataHelper;
}  // namespace orvex

namespace skyhop {

class ShopPictures {
 public:
  static constexpr const char* kFallback = "icon_shop";

  /// Image-store name of bundle `bundleId`'s own picture.
  static std::string BundlePictureName(int32_t bundleId);
  /// The image-store name a card of `bundle` shows.
  static std::string CardPicture(const orvex::Bundle& bundle, const orvex::OrvexGameDataHelper& gameData);
  /// Reads `pathOrAddress` into the store as `name` on a routine of `owner`
  /// (in a later frame); a picture already stored or being read is not read
  /// again. A failure is one Warning line and stores nothing.
  static void Fetch(engine::Component& owner, const std::string& pathOrAddress, const std::string& name);
};

}  // namespace skyhop
