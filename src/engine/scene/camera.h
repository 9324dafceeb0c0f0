#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/space.h"

namespace lw {

// Shows a world on the whole play area, centred on the camera's node. A world is drawn and hit only while one of its
// cameras runs, so SetEnabled switches between worlds.
class Camera final : public Component {
 public:
  explicit Camera(std::string world = World::Main) : world_(std::move(world)) {}

  const std::string& WorldName() const { return world_; }

  // At zoom 1 a unit of the world is a design pixel; at 2 things look twice as large. The orthographic size says the
  // same in another way: it is half the height of what is visible, in units of the world.
  float Zoom() const { return zoom_; }
  void SetZoom(float zoom);
  float OrthographicSize() const;
  Rect VisibleRect() const;

  // Conversions, which also work while the camera is disabled.
  Transform ToScreen() const;
  Vec2 ScreenToWorld(Vec2 point) const;

  // What fills the play area behind the world.
  Color Background() const { return background_; }
  void SetBackground(Color color) { background_ = color; }

 private:
  void OnEnable() override;
  void OnDisable() override;

  std::string world_;
  float zoom_ = 1;
  Color background_{0, 0, 0, 1};
};

}  // namespace lw
