/*
 * Gives UI tests a fresh canvas, a way to build XML on it, and simulated pointer gestures. Show
 * defines the XML under a new name, builds it and runs frames, so areas can be read at once. The
 * finders expect the node to exist.
 */
#pragma once

#include "engine/scene/space.h"
#include "engine/scene/stage.h"
#include "engine/ui/pointer.h"
#include "engine/ui/template_library.h"
#include "engine/ui/view.h"
#include "support/test_support.h"

namespace lw {

// A canvas in a window of 540 by 960, so that a window pixel is a design pixel.
class UiFixture : public testing::Test {
 protected:
  Node& Show(std::string_view xml) {
    const std::string name = "test/view" + std::to_string(++templates_);
    TemplateLibrary::Get().DefineTemplate(name, xml);
    Node& root = BuildTemplate(name, canvas_);
    RunFrames();
    return root;
  }

  template <class T>
  T& The(std::string_view name) const {
    return *canvas_.Find(name)->Get<T>();
  }

  // In window pixels.
  Rect AreaOf(std::string_view name) const {
    return Stage::Get().GetScreen().ToWindow().Apply(canvas_.Find(name)->ScreenRect());
  }

  // Moves in equal steps with a frame after each, so the UI sees a movement over time. With no
  // frames it would release without moving.
  static void Drag(Vec2 from, Vec2 to, int frames) {
    Pointer::Get().Press(from);
    for (int i = 1; i <= frames; ++i) {
      Pointer::Get().Move(from + (to - from) * static_cast<float>(i) / static_cast<float>(frames));
      RunFrames();
    }
    Pointer::Get().Release(to);
    RunFrames();
  }
  static void Tap(Vec2 pixel) { Drag(pixel, pixel, 1); }

  Node& canvas_ = Stage::Get().CreateScene("Ui").AddChild().Add<Canvas>().GetNode();
  CompositeDisposable owner_;

 private:
  int templates_ = 0;
};

}  // namespace lw
