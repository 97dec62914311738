#pragma once
// AdSize: a banner's size in density-independent pixels. The smart banner
// (`Smart`) is -1 by -2; the Java SDK gives those values their meaning
// (full width, height by screen), and they are passed to it unchanged.

#include <cstdint>

namespace velmora::ads {

class AdSize {
 public:
  constexpr AdSize(int32_t width, int32_t height) : _width(width), _height(height) {}

  constexpr int32_t Width() const { return _width; }
  constexpr int32_t Height() const { return _height; }

  static const AdSize BANNER;
  static const AdSize Full;
  static const AdSize Large;
  static const AdSize LEADERBOARD;
  static const AdSize MEDIUM_RECTANGLE;
  static const AdSize Smart;

  friend constexpr bool operator==(const AdSize&, const AdSize&) = default;

 private:
  int32_t _width;
  int32_t _height;
};

inline constexpr AdSize AdSize::BANNER{320, 50};
inline constexpr AdSize AdSize::Full{468, 60};
inline constexpr AdSize AdSize::Large{320, 100};
inline constexpr AdSize AdSize::LEADERBOARD{728, 90};
inline constexpr AdSize AdSize::MEDIUM_RECTANGLE{300, 250};
inline constexpr AdSize AdSize::Smart{-1, -2};

}  // namespace velmora::ads
