#pragma once
// Vector2: a 2D point or direction in float units. World space is y-up (world
// units); UI space is the 1280x720 reference canvas, y-down (reference pixels).

#include <cmath>

namespace engine {

/// A 2D vector. Plain value type; the unit depends on where it is used.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  friend constexpr bool operator==(Vector2, Vector2) = default;

  /// Euclidean length.
  float Length() const { return std::sqrt(x * x + y * y); }
  /// Component-wise product (used for scales).
  constexpr Vector2 Scaled(Vector2 o) const { return {x * o.x, y * o.y}; }
  /// This vector rotated counter-clockwise by `degrees` (y-up convention).
  Vector2 Rotated(float degrees) const {
    const float r = degrees * 3.14159265358979323846f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {x * c - y * s, x * s + y * c};
  }
};

}  // namespace engine
