/*
 * Leads from a space to the screen: by the identity for a canvas, by its camera's transform for a
 * world.
 */
#include "engine/scene/space.h"

#include "engine/scene/camera.h"
#include "engine/scene/stage.h"

namespace lw {

std::optional<Transform> Canvas::ToScreen() const {
  return Transform{};
}

void Canvas::OnAttach() {
  GetNode().SetLayer(Layer::Hud);
  FitScreen();
}

void Canvas::FitScreen() {
  const Vec2 size = Stage::Get().GetScreen().Size();
  GetNode().SetSize(size);
  // With the pivot at (0.5, 0.5), 1000 by 600 gives (500, 300).
  GetNode().SetPosition(size * GetNode().Pivot());
}

std::optional<Transform> World::ToScreen() const {
  const Camera* camera = Stage::Get().CameraOf(name_);
  return camera ? std::optional(camera->ToScreen()) : std::nullopt;
}

}  // namespace lw
