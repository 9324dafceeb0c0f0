/*
 * Defines the small value types for points, upright rectangles and colours. Rect is built from two
 * Vec2 corners, and its size and centre are computed from them on demand. Nothing here checks or
 * clamps: a Rect may have its corners reversed and a Color may leave the range 0 to 1, so callers
 * test or limit where it matters.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lw {

struct Vec2 {
  float X = 0;
  float Y = 0;

  constexpr Vec2 operator+(Vec2 other) const { return {X + other.X, Y + other.Y}; }
  constexpr Vec2 operator-(Vec2 other) const { return {X - other.X, Y - other.Y}; }
  // Multiplies component by component; this is not a dot product.
  constexpr Vec2 operator*(Vec2 other) const { return {X * other.X, Y * other.Y}; }
  constexpr Vec2 operator*(float factor) const { return {X * factor, Y * factor}; }
  constexpr Vec2 operator/(float divisor) const { return {X / divisor, Y / divisor}; }
  constexpr Vec2 operator-() const { return {-X, -Y}; }
  constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
  constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
  // Compares floats exactly, so results of different calculations may differ by rounding.
  bool operator==(const Vec2&) const = default;

  float Length() const;
};

// An upright rectangle between two corners.
struct Rect {
  Vec2 Min;
  Vec2 Max;

  static constexpr Rect FromCenter(Vec2 center, Vec2 size) { return {center - size / 2, center + size / 2}; }

  constexpr float Width() const { return Max.X - Min.X; }
  constexpr float Height() const { return Max.Y - Min.Y; }
  constexpr Vec2 Size() const { return Max - Min; }
  constexpr Vec2 Center() const { return (Min + Max) / 2; }
  // A rectangle with no width or no height is empty, as is one with reversed corners, such as the
  // Intersection of two that lie apart.
  constexpr bool IsEmpty() const { return Max.X <= Min.X || Max.Y <= Min.Y; }

  constexpr bool Contains(Vec2 point) const {
    // The Min edges belong to the rectangle and the Max edges do not, so a point on the border
    // between two neighbours lies in just one of them.
    return point.X >= Min.X && point.X < Max.X && point.Y >= Min.Y && point.Y < Max.Y;
  }
  constexpr bool Overlaps(const Rect& other) const {
    // Strict comparisons: rectangles that merely share an edge do not overlap.
    return Min.X < other.Max.X && other.Min.X < Max.X && Min.Y < other.Max.Y && other.Min.Y < Max.Y;
  }
  Rect Intersection(const Rect& other) const;
  // The smallest rectangle around both. An empty one still counts: a default Rect stretches the
  // result to the origin.
  Rect Union(const Rect& other) const;

  bool operator==(const Rect&) const = default;
};

// Channels run from 0 to 1; alpha is not premultiplied. The default is opaque white.
struct Color {
  float R = 1;
  float G = 1;
  float B = 1;
  float A = 1;

  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    // The conversion comes before the division, which in integers would give 0 for every byte
    // below 255.
    return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
            static_cast<float>(a) / 255};
  }
  // Reads "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa"; the "#" may be left out.
  static std::optional<Color> Parse(std::string_view text);

  constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }
  // The operators treat alpha like the other channels: halving opaque white gives 0.5 in all four.
  // To change brightness alone, set alpha again with WithAlpha.
  constexpr Color operator+(Color other) const { return {R + other.R, G + other.G, B + other.B, A + other.A}; }
  constexpr Color operator-(Color other) const { return {R - other.R, G - other.G, B - other.B, A - other.A}; }
  constexpr Color operator*(Color other) const { return {R * other.R, G * other.G, B * other.B, A * other.A}; }
  constexpr Color operator*(float factor) const { return {R * factor, G * factor, B * factor, A * factor}; }
  bool operator==(const Color&) const = default;
};

}  // namespace lw
