#include "engine/assets/picture.h"

#include <SDL_image.h>
#include <fmt/core.h>

#include <atomic>
#include <memory>

#include "engine/core/errors.h"

namespace lw {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Outlives the application object on purpose: an id must stay unique for as long as any renderer may remember it.
std::atomic<std::uint64_t> lastPictureId;

}  // namespace

Picture::Picture() : id_(++lastPictureId) {}

Bitmap LoadPng(const std::string& file) {
  Surface rgba(IMG_Load(file.c_str()), SDL_FreeSurface);
  if (rgba && rgba->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba.reset(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  if (!rgba) throw IoError(fmt::format("{}: {}", file, SDL_GetError()));
  Bitmap bitmap(rgba->w, rgba->h);
  SDL_ConvertPixels(rgba->w, rgba->h, SDL_PIXELFORMAT_RGBA32, rgba->pixels, rgba->pitch, SDL_PIXELFORMAT_RGBA32,
                    bitmap.Pixels.data(), rgba->w * static_cast<int>(sizeof(Pixel)));
  return bitmap;
}

void SavePng(const Bitmap& bitmap, const std::string& file) {
  const Surface surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(bitmap.Pixels.data()), bitmap.Width, bitmap.Height, 32,
                                         bitmap.Width * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
    throw IoError(fmt::format("{}: {}", file, SDL_GetError()));
  }
}

}  // namespace lw
