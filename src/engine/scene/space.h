#pragma once

#include <optional>
#include <string>

#include "engine/core/transform.h"
#include "engine/scene/component.h"

namespace lw {

// Starts a coordinate system: the node ignores the transforms, clipping and sorting above it, wherever it hangs.
class Space : public Component {
 public:
  // From this space to the screen; nothing while no camera shows it.
  virtual std::optional<Transform> ToScreen() const = 0;

 private:
  friend class Stage;
  virtual void FitScreen() {}
};

// The space of the screen. Its node always covers the play area, and starts in the layer Hud.
class Canvas final : public Space {
 public:
  std::optional<Transform> ToScreen() const override;

 private:
  void OnAttach() override;
  void FitScreen() override;
};

// A space seen through the running camera of the same world name. The root of every scene is in the world "main".
class World final : public Space {
 public:
  static constexpr const char* Main = "main";

  explicit World(std::string name = Main) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }

  std::optional<Transform> ToScreen() const override;

 private:
  std::string name_;
};

}  // namespace lw
