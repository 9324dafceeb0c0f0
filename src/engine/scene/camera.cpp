/*
 * Maps a world onto the play area through one transform, which ToScreen builds from the node's
 * world position and the zoom, and which the conversions back to the world invert. The stage lists
 * the camera only from OnEnable to OnDisable.
 */
#include "engine/scene/camera.h"

#include "engine/core/errors.h"
#include "engine/scene/stage.h"

namespace lw {

void Camera::SetZoom(float zoom) {
  // Negated so that NaN is refused as well as zero and less.
  if (!(zoom > 0)) throw ArgumentError("A camera's zoom must be positive");
  zoom_ = zoom;
  Stage::Get().placementsStale_ = true;
}

float Camera::OrthographicSize() const {
  return Stage::Get().GetScreen().Size().Y / 2 / zoom_;
}

Rect Camera::VisibleRect() const {
  return ToScreen().Inverse().Apply(Stage::Get().GetScreen().Area());
}

Transform Camera::ToScreen() const {
  const Vec2 centre = Stage::Get().GetScreen().Size() * 0.5f;
  return Transform::From(centre - GetNode().WorldPosition() * zoom_, 0, {zoom_, zoom_});
}

Vec2 Camera::ScreenToWorld(Vec2 point) const {
  return ToScreen().Inverse().Apply(point);
}

void Camera::OnEnable() {
  Stage::Get().cameras_.push_back(this);
}

void Camera::OnDisable() {
  std::erase(Stage::Get().cameras_, this);
}

}  // namespace lw
