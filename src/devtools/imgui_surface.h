#pragma once

#include <deque>
#include <memory>

#include "engine/core/callback.h"
#include "engine/runtime/input.h"

struct ImGuiContext;

namespace lw {

class Picture;

// Dear ImGui on the play area: it takes the engine's input, measures in design pixels, and draws into a draw list.
// There is one at a time.
class ImGuiSurface {
 public:
  ImGuiSurface();

  void Feed(const InputEvent& event) { pending_.push_back(event); }
  // Runs one frame, in which `layOut` makes the ImGui calls. Draw shows the latest.
  void RunFrame(double seconds, const Action& layOut);
  void Draw(DrawList& list) const;

 private:
  void ApplyPendingInput();

  std::unique_ptr<ImGuiContext, void (*)(ImGuiContext*)> context_;
  std::shared_ptr<const Picture> fontSheet_;
  std::deque<InputEvent> pending_;
};

}  // namespace lw
