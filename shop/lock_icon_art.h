#pragma once
// LockIconArt: the padlock drawn over skins and backgrounds the player does
// not own yet, painted once into the app's image store as "icon_lock".

namespace engine {
class ImageStore;
}

namespace skyhop {

class LockIconArt {
 public:
  static constexpr const char* kName = "icon_lock";
  /// Adds "icon_lock" to `store` unless it is there already.
  static void AddTo(engine::ImageStore& store);
};

}  // namespace skyhop
