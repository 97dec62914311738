#pragma once
// Rect: an axis-aligned rectangle in UI reference pixels (x, y = top-left
// corner, y grows downwards).

#include <algorithm>

#include "engine/vector2.h"

namespace engine {

/// Axis-aligned rectangle; `x`, `y` is the top-left corner, sizes are >= 0 for
/// a non-empty rectangle.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  friend constexpr bool operator==(const Rect&, const Rect&) = default;

  constexpr float Right() const { return x + width; }
  constexpr float Bottom() const { return y + height; }
  constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  /// Half-open containment: the left/top edges belong to the rect, the
  /// right/bottom edges to its neighbour, so adjacent rects never both hit.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  /// The overlap of two rects (empty, with zero size, when they do not meet).
  constexpr Rect Intersect(const Rect& o) const {
    const float l = std::max(x, o.x), t = std::max(y, o.y);
    const float r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
  }
};

}  // namespace engine
