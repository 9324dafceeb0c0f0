#include "engine/assets/picture.h"

#include <fmt/core.h>
#include <png.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/core/errors.h"

namespace lw {
namespace {

// Outlives the application object on purpose: an id must stay unique for as long as any renderer may remember it.
std::atomic<std::uint64_t> lastPictureId;

// An image for libpng's simple interface, which reads. libpng frees what it holds when it has read the image, or failed
// to; this frees it also when neither happened.
struct PngImage {
  PngImage() { Image.version = PNG_IMAGE_VERSION; }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
  ~PngImage() { png_image_free(&Image); }

  [[noreturn]] void Fail(const std::string& file) const { throw IoError(fmt::format("{}: {}", file, Image.message)); }

  png_image Image{};
};

// libpng reports an error by a long jump back to where the step that failed began. Nothing between may need destroying,
// so each step is a plain call, and the failure becomes an exception outside.
void KeepPngError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

template <class Step>
bool RanCleanly(png_structp png, const Step& step) {
  if (setjmp(png_jmpbuf(png))) return false;
  step();
  return true;
}

}  // namespace

struct PngWriter::Png {
  Png(const std::string& file, int width, int height) : File(file), Width(width), Height(height) {}
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;
  ~Png() {
    png_destroy_write_struct(&Write, &Info);
    if (Stream) std::fclose(Stream);
  }

  template <class Step>
  void Run(const Step& step) {
    if (!RanCleanly(Write, step)) throw IoError(fmt::format("{}: {}", File, Message));
  }

  std::string File;
  int Width, Height;
  int RowsWritten = 0;
  std::FILE* Stream = nullptr;
  png_structp Write = nullptr;
  png_infop Info = nullptr;
  std::string Message;
};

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

Bitmap DecodePng(std::string_view bytes, const std::string& name) {
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.Image, bytes.data(), bytes.size())) png.Fail(name);
  png.Image.format = PNG_FORMAT_RGBA;
  Bitmap bitmap(static_cast<int>(png.Image.width), static_cast<int>(png.Image.height));
  if (!png_image_finish_read(&png.Image, nullptr, bitmap.Pixels.data(), 0, nullptr)) png.Fail(name);
  return bitmap;
}

void SavePng(const Bitmap& bitmap, const std::string& file) {
  PngWriter png(file, bitmap.Width, bitmap.Height);
  png.Write(bitmap);
  png.Finish();
}

// Colours in sRGB, eight bits a channel with straight alpha, and libpng's usual compression.
PngWriter::PngWriter(const std::string& file, int width, int height)
    : png_(std::make_unique<Png>(file, width, height)) {
  png_->Stream = std::fopen(file.c_str(), "wb");
  if (!png_->Stream) throw IoError(fmt::format("{}: {}", file, std::strerror(errno)));
  png_->Write = png_create_write_struct(PNG_LIBPNG_VER_STRING, &png_->Message, KeepPngError, IgnorePngWarning);
  if (png_->Write) png_->Info = png_create_info_struct(png_->Write);
  if (!png_->Info) throw IoError(file + ": out of memory");
  png_->Run([&] {
    png_init_io(png_->Write, png_->Stream);
    png_set_IHDR(png_->Write, png_->Info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_sRGB(png_->Write, png_->Info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_write_info(png_->Write, png_->Info);
  });
}

PngWriter::~PngWriter() = default;

void PngWriter::Write(const Bitmap& rows) {
  if (rows.Width != png_->Width || png_->RowsWritten + rows.Height > png_->Height) {
    throw InvalidOperationError(fmt::format("{}: {} rows {} wide do not fit", png_->File, rows.Height, rows.Width));
  }
  png_->Run([&] {
    for (int y = 0; y < rows.Height; ++y) png_write_row(png_->Write, reinterpret_cast<png_const_bytep>(&rows.At(0, y)));
  });
  png_->RowsWritten += rows.Height;
}

void PngWriter::Finish() {
  if (png_->RowsWritten != png_->Height) {
    throw InvalidOperationError(fmt::format("{}: {} of {} rows written", png_->File, png_->RowsWritten, png_->Height));
  }
  png_->Run([&] { png_write_end(png_->Write, png_->Info); });
  const bool closed = std::fclose(std::exchange(png_->Stream, nullptr)) == 0;
  if (!closed) throw IoError(fmt::format("{}: {}", png_->File, std::strerror(errno)));
}

}  // namespace lw
