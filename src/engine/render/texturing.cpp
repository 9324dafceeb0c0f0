/*
 * Turns OpenGL's texturing back on, directly or by drawing a point; the first call settles which,
 * and later ones reuse it.
 */
#include "engine/render/texturing.h"

#include <SDL_render.h>
#include <SDL_video.h>

#include <string_view>

namespace lw {
namespace {

constexpr unsigned TwoDimensionalTextures = 0x0DE1;

}  // namespace

void Texturing::TurnOn() {
  if (way_ == Way::Unknown) way_ = ChooseWay();
  if (way_ == Way::ByPoint) {
    SDL_RenderDrawPoint(target_, 0, 0);
    return;
  }
  MakeContextCurrent();
  enable_(TwoDimensionalTextures);
}

// SDL makes the context current on the thread that runs the renderer's work.
void Texturing::MakeContextCurrent() {
  if (!SDL_GL_GetCurrentContext()) SDL_RenderFlush(target_);
}

Texturing::Way Texturing::ChooseWay() {
  SDL_RendererInfo info{};
  // The name is looked at only after a successful query, as it may otherwise still be null, which
  // a string_view cannot take.
  if (SDL_GetRendererInfo(target_, &info) != 0 || std::string_view(info.name) != "opengl") return Way::ByPoint;
  MakeContextCurrent();
  // SDL can answer for an extension only while a context is current.
  if (!SDL_GL_GetCurrentContext() || !SDL_GL_ExtensionSupported("GL_ARB_texture_non_power_of_two")) {
    return Way::ByPoint;
  }
  enable_ = reinterpret_cast<Enable>(SDL_GL_GetProcAddress("glEnable"));
  return enable_ ? Way::Directly : Way::ByPoint;
}

}  // namespace lw
