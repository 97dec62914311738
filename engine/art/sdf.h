#pragma once
// Signed distance functions for the art generator. Every function returns the
// distance from point `p` to the shape's outline in pixels: negative inside,
// positive outside. The canvas turns that distance into anti-aliased coverage,
// so outlines stay smooth at any size without supersampling.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace engine::art {

/// A point or direction in canvas pixels (x right, y down).
struct P2 {
  float x = 0;
  float y = 0;
  constexpr P2 operator+(P2 o) const { return {x + o.x, y + o.y}; }
  constexpr P2 operator-(P2 o) const { return {x - o.x, y - o.y}; }
  constexpr P2 operator*(float s) const { return {x * s, y * s}; }
};

inline float Dot(P2 a, P2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(P2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline float SmoothStep(float e0, float e1, float x) {
  const float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

/// `p` rotated by `degrees` clockwise on screen about `centre` (y down).
inline P2 RotateAbout(P2 p, P2 centre, float degrees) {
  const float r = degrees * 3.14159265f / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  const P2 d = p - centre;
  return {centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
}

/// Circle of `radius` around `centre`.
inline float SdCircle(P2 p, P2 centre, float radius) { return Length(p - centre) - radius; }

/// Ellipse with half-axes `radii` around `centre` (a close approximation that
/// is exact on the outline, which is all anti-aliasing needs).
inline float SdEllipse(P2 p, P2 centre, P2 radii) {
  const P2 d = p - centre;
  const float k0 = std::sqrt((d.x / radii.x) * (d.x / radii.x) + (d.y / radii.y) * (d.y / radii.y));
  const float k1 = std::sqrt((d.x / (radii.x * radii.x)) * (d.x / (radii.x * radii.x)) +
                             (d.y / (radii.y * radii.y)) * (d.y / (radii.y * radii.y)));
  if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
  return k0 * (k0 - 1.0f) / k1;
}

/// Axis-aligned box with half-size `half` and corner radius `radius` around `centre`.
inline float SdRoundBox(P2 p, P2 centre, P2 half, float radius) {
  radius = std::min({radius, half.x, half.y});
  const float qx = std::fabs(p.x - centre.x) - half.x + radius;
  const float qy = std::fabs(p.y - centre.y) - half.y + radius;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

/// Box from its top-left corner and size, with corner radius `radius`.
inline float SdRoundRect(P2 p, float x, float y, float w, float h, float radius) {
  return SdRoundBox(p, {x + w / 2, y + h / 2}, {w / 2, h / 2}, radius);
}

/// Segment from `a` to `b` thickened to `radius` (a capsule).
inline float SdCapsule(P2 p, P2 a, P2 b, float radius) {
  const P2 pa = p - a, ba = b - a;
  const float len2 = Dot(ba, ba);
  const float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0.0f;
  return Length(pa - ba * h) - radius;
}

/// Segment from `a` (radius `ra`) to `b` (radius `rb`): a tapered capsule.
inline float SdTaperedCapsule(P2 p, P2 a, P2 b, float ra, float rb) {
  p = p - a;
  const P2 pb = b - a;
  const float h = Dot(pb, pb);
  if (h < 1e-8f) return Length(p) - std::max(ra, rb);
  P2 q{(p.x * pb.y - p.y * pb.x) / h, Dot(p, pb) / h};
  q.x = std::fabs(q.x);
  const float dr = ra - rb;
  const P2 c{std::sqrt(std::max(0.0f, h - dr * dr)), dr};
  const float k = c.x * q.y - c.y * q.x;
  const float m = Dot(c, q);
  const float n = Dot(q, q);
  if (k < 0.0f) return std::sqrt(h * n) - ra;
  if (k > c.x) return std::sqrt(std::max(0.0f, h * (n + 1.0f - 2.0f * q.y))) - rb;
  return m - ra;
}

/// Any simple polygon (`n` points in order, either winding).
inline float SdPolygon(P2 p, const P2* v, std::size_t n) {
  if (n < 3) return 1e9f;
  float d = Dot(p - v[0], p - v[0]);
  bool inside = false;
  for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const P2 e = v[j] - v[i];
    const P2 w = p - v[i];
    const float len2 = Dot(e, e);
    const float t = len2 > 0 ? Clamp01(Dot(w, e) / len2) : 0.0f;
    const P2 b = w - e * t;
    d = std::min(d, Dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y;
    const bool c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}
inline float SdPolygon(P2 p, std::initializer_list<P2> v) { return SdPolygon(p, v.begin(), v.size()); }
inline float SdPolygon(P2 p, const std::vector<P2>& v) { return SdPolygon(p, v.data(), v.size()); }

/// Regular star with `points` tips, outer radius `outer`, inner radius `inner`,
/// first tip pointing up, as a polygon.
inline std::vector<P2> StarPoints(P2 centre, float outer, float inner, int points) {
  std::vector<P2> v;
  for (int i = 0; i < points * 2; ++i) {
    const float a = -3.14159265f / 2 + i * 3.14159265f / points;
    const float r = (i % 2 == 0) ? outer : inner;
    v.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return v;
}

/// Shape operations on distances.
inline float SdUnion(float a, float b) { return std::min(a, b); }
inline float SdIntersect(float a, float b) { return std::max(a, b); }
inline float SdSubtract(float a, float cut) { return std::max(a, -cut); }
/// Union that blends the two shapes over `k` pixels (soft organic joins).
inline float SdSmoothUnion(float a, float b, float k) {
  const float h = Clamp01(0.5f + 0.5f * (b - a) / k);
  return Mix(b, a, h) - k * h * (1 - h);
}

}  // namespace engine::art
