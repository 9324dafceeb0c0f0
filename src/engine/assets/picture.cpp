#include "engine/assets/picture.h"

#include <fmt/core.h>
#include <png.h>

#include <atomic>

#include "engine/core/errors.h"

namespace lw {
namespace {

// Outlives the application object on purpose: an id must stay unique for as long as any renderer may remember it.
std::atomic<std::uint64_t> lastPictureId;

// An image for libpng's simple interface. libpng frees what it holds when it has read or written the image, or failed
// to; this frees it also when neither happened.
struct PngImage {
  PngImage() { Image.version = PNG_IMAGE_VERSION; }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
  ~PngImage() { png_image_free(&Image); }

  [[noreturn]] void Fail(const std::string& file) const { throw IoError(fmt::format("{}: {}", file, Image.message)); }

  png_image Image{};
};

}  // namespace

Picture::Picture() : id_(++lastPictureId) {}

// Straight into the bitmap: reading pictures is much of the start's work.
Bitmap LoadPng(const std::string& file) {
  PngImage png;
  if (!png_image_begin_read_from_file(&png.Image, file.c_str())) png.Fail(file);
  png.Image.format = PNG_FORMAT_RGBA;
  Bitmap bitmap(static_cast<int>(png.Image.width), static_cast<int>(png.Image.height));
  if (!png_image_finish_read(&png.Image, nullptr, bitmap.Pixels.data(), 0, nullptr)) png.Fail(file);
  return bitmap;
}

void SavePng(const Bitmap& bitmap, const std::string& file) {
  PngImage png;
  png.Image.format = PNG_FORMAT_RGBA;
  png.Image.width = static_cast<png_uint_32>(bitmap.Width);
  png.Image.height = static_cast<png_uint_32>(bitmap.Height);
  if (!png_image_write_to_file(&png.Image, file.c_str(), 0, bitmap.Pixels.data(), 0, nullptr)) png.Fail(file);
}

}  // namespace lw
