#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

struct SDL_Texture;

namespace lw {

// A colour as it is stored, its alpha not multiplied in.
struct Pixel {
  std::uint8_t R = 0, G = 0, B = 0, A = 0;

  bool operator==(const Pixel&) const = default;
};

struct PixelSize {
  int Width = 0, Height = 0;
};

// Pixels in memory, row by row from the top left.
struct Bitmap {
  Bitmap() = default;
  Bitmap(int width, int height, Pixel fill = {})
      : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * height, fill) {}

  Pixel& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
  const Pixel& At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }

  int Width = 0;
  int Height = 0;
  std::vector<Pixel> Pixels;
};

// Both throw, naming the file, when it cannot be read or written.
Bitmap LoadPng(const std::string& file);
void SavePng(const Bitmap& bitmap, const std::string& file);
// A PNG file's bytes; `name` is for the message when they are not one.
Bitmap DecodePng(std::string_view bytes, const std::string& name);

// Writes a PNG file a band of rows at a time, so that a large picture need not be held whole. Each step throws IoError,
// naming the file, when it cannot be written.
class PngWriter {
 public:
  PngWriter(const std::string& file, int width, int height);
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;
  ~PngWriter();

  // The next rows down, as wide as the picture. Rows beyond its height are an InvalidOperationError.
  void Write(const Bitmap& rows);
  // Completes the file, once every row has been written; before that, it is an InvalidOperationError.
  void Finish();

 private:
  struct Png;

  std::unique_ptr<Png> png_;
};

// Where a texture atlas holds a picture: its texture, and the part of that which it covers, as fractions. A picture
// that could not be loaded has no texture.
struct AtlasRegion {
  SDL_Texture* Texture = nullptr;
  Rect Uv;
  bool IsOpaque = false;
};

// Anything that can be drawn from a texture: one rendition of a sprite, a glyph, a font sheet. Its pixels never change,
// and are asked for only when a renderer is about to show them and does not hold them already.
//
// What drawing reads of it lies in one cache line.
class alignas(64) Picture {
 public:
  Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  virtual ~Picture() = default;

  // No other picture ever has the same one.
  std::uint64_t Id() const { return id_; }
  virtual Bitmap Load() const = 0;
  // About the width and height that Load gives, found without loading; zero where that cannot be told.
  virtual PixelSize ExpectedSize() const { return {}; }
  // True when Load may run on another thread while other pictures load: it then touches nothing that another
  // picture's Load does, logs nothing, and reports a failure only by throwing.
  virtual bool LoadsOnAnyThread() const { return false; }

  // An atlas notes here where it put the picture, so that drawing it finds that without a look-up. The note holds for
  // one layout of one atlas: layouts are numbered across all atlases, and an atlas that forgets regions takes a new
  // one.
  const AtlasRegion* RegionIn(std::uint64_t atlasLayout) const {
    return atlasLayout_ == atlasLayout ? &atlasRegion_ : nullptr;
  }
  void NoteRegion(std::uint64_t atlasLayout, const AtlasRegion& region) const {
    atlasLayout_ = atlasLayout;
    atlasRegion_ = region;
  }

 private:
  std::uint64_t id_;
  mutable std::uint64_t atlasLayout_ = 0;
  mutable AtlasRegion atlasRegion_;
};

}  // namespace lw
