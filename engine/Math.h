// Vectors, colours and the small numeric helpers the game's rules are written in.
// Floats are 32-bit on purpose: several rules (star thresholds, curve points) are defined in them.
#pragma once
#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(const Vec3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(const Vec3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
};

inline float distance(const Vec3& a, const Vec3& b) { return (a - b).magnitude(); }
inline float clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
inline float lerp(float u, float v, float t) { return u + (v - u) * clamp01(t); }
inline float lerpUnclamped(float u, float v, float t) { return u + (v - u) * t; }
inline Vec3 lerp(const Vec3& u, const Vec3& v, float t) {
  return {lerp(u.x, v.x, t), lerp(u.y, v.y, t), lerp(u.z, v.z, t)};
}
inline Vec3 lerpUnclamped(const Vec3& u, const Vec3& v, float t) {
  return {lerpUnclamped(u.x, v.x, t), lerpUnclamped(u.y, v.y, t), lerpUnclamped(u.z, v.z, t)};
}
// Moves current toward target by at most maxStep; lands exactly on target when it is that close.
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxStep);

// Nearest integer, halves to even (so 0.5 -> 0, 1.5 -> 2, -0.5 -> 0).
int roundToInt(float v);
int ceilToInt(float v);

// Colour with float channels 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // From 0xRRGGBB and an alpha 0..1.
  static constexpr Color hex(std::uint32_t rgb, float a = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
  }
};
inline Color lerp(const Color& u, const Color& v, float t) {
  return {lerp(u.r, v.r, t), lerp(u.g, v.g, t), lerp(u.b, v.b, t), lerp(u.a, v.a, t)};
}

}  // namespace eng
