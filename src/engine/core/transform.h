#pragma once

#include "engine/core/geometry.h"

namespace lw {

// An affine map of the plane, given by where it takes the two unit vectors and the origin. The default changes nothing.
struct Transform {
  Vec2 XAxis{1, 0};
  Vec2 YAxis{0, 1};
  Vec2 Origin;

  // Scales, then turns anticlockwise, then moves.
  static Transform From(Vec2 position, float degrees = 0, Vec2 scale = {1, 1});

  constexpr Vec2 ApplyToDirection(Vec2 v) const {
    return {XAxis.X * v.X + YAxis.X * v.Y, XAxis.Y * v.X + YAxis.Y * v.Y};
  }
  constexpr Vec2 Apply(Vec2 point) const { return ApplyToDirection(point) + Origin; }
  // The upright rectangle that encloses the image.
  Rect Apply(const Rect& rect) const;

  // First `inner`, then this.
  constexpr Transform operator*(const Transform& inner) const {
    return {ApplyToDirection(inner.XAxis), ApplyToDirection(inner.YAxis), Apply(inner.Origin)};
  }
  // A map that flattens the plane has no inverse; it gives the one that takes everything to the origin.
  Transform Inverse() const;

  bool operator==(const Transform&) const = default;
};

}  // namespace lw
