#pragma once

struct SDL_Renderer;

namespace lw {

// Making or filling a texture turns OpenGL's texturing off, and SDL 2.26 turns it on again only after an untextured
// shape, so a textured draw that follows would be drawn untextured, in a way of drawing that the driver prepares for
// it alone. A point drawn after the clear did turn it on, but the driver then prepared a way of drawing for the point,
// which took a software one some 5 ms before the first frame. Where SDL's OpenGL renderer draws from two-dimensional
// textures, as it does wherever a texture's sides need not be powers of two, texturing is turned on again directly;
// elsewhere the point stays.
class Texturing {
 public:
  explicit Texturing(SDL_Renderer* target) : target_(target) {}

  // After textures were made or filled, before anything is drawn from them.
  void TurnOn();

 private:
  enum class Way { Unknown, Directly, ByPoint };
  using Enable = void (*)(unsigned capability);

  void MakeContextCurrent();
  Way ChooseWay();

  SDL_Renderer* target_;
  Way way_ = Way::Unknown;
  Enable enable_ = nullptr;
};

}  // namespace lw
