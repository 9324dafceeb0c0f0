/*
 * Builds affine maps from position, angle and scale, encloses mapped rectangles and inverts maps.
 */
#include "engine/core/transform.h"

#include <cmath>
#include <numbers>

namespace lw {

Transform Transform::From(Vec2 position, float degrees, Vec2 scale) {
  if (degrees == 0) return {{scale.X, 0}, {0, scale.Y}, position};
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  const float sine = std::sin(radians);
  const float cosine = std::cos(radians);
  return {Vec2{cosine, sine} * scale.X, Vec2{-sine, cosine} * scale.Y, position};
}

Rect Transform::Apply(const Rect& rect) const {
  const float width = std::abs(rect.Width());
  const float height = std::abs(rect.Height());
  // Absolute values add up what both sides reach along each axis: a 4 by 2 rectangle turned by 90
  // degrees becomes about 2 by 4.
  return Rect::FromCenter(Apply(rect.Center()), {std::abs(XAxis.X) * width + std::abs(YAxis.X) * height,
                                                 std::abs(XAxis.Y) * width + std::abs(YAxis.Y) * height});
}

Transform Transform::Inverse() const {
  const float determinant = XAxis.X * YAxis.Y - YAxis.X * XAxis.Y;
  if (determinant == 0) return {{0, 0}, {0, 0}, {0, 0}};
  Transform inverse{Vec2{YAxis.Y, -XAxis.Y} / determinant, Vec2{-YAxis.X, XAxis.X} / determinant, {0, 0}};
  // The inverse must take the old Origin to zero, hence the negated image of it under the inverted
  // axes.
  inverse.Origin = -inverse.ApplyToDirection(Origin);
  return inverse;
}

}  // namespace lw
