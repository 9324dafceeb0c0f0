#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/picture.h"
#include "engine/core/geometry.h"
#include "engine/core/open_table.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace lw {

// Packs pictures into a few large textures, in the order in which they are first asked for.
class TextureAtlas {
 public:
  static constexpr int PageWidth = 1536;
  static constexpr int PageHeight = 1024;

  // Where a picture lies, as a fraction of its texture. A picture that could not be loaded has no texture.
  struct Region {
    SDL_Texture* Texture = nullptr;
    Rect Uv;
    bool IsOpaque = false;
  };

  explicit TextureAtlas(SDL_Renderer* target) : target_(target) {}

  // Loads the picture if need be; a failure is logged once. The reference holds until the next call.
  const Region& RegionOf(const Picture& picture);
  int PageCount() const { return static_cast<int>(pages_.size()); }

  // Call between frames. Once the atlas has grown well beyond what a frame needed, it starts afresh.
  void Trim();
  void Clear();

 private:
  struct Spot {
    int X = 0, Y = 0;
  };
  struct Shelf {
    Spot Free;
    int Height = 0;
  };
  struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
  };
  struct Page {
    std::optional<Spot> Reserve(int width, int height);

    std::unique_ptr<SDL_Texture, TextureDeleter> Texture;
    int Width = 0, Height = 0;
    std::vector<Shelf> Shelves;
  };

  Region Store(const Bitmap& bitmap);
  Page& AddPage(int width, int height);
  Region Upload(const Page& page, Spot spot, const Bitmap& framed);

  SDL_Renderer* target_;
  std::vector<Page> pages_;
  struct IdHash {
    std::size_t operator()(std::uint64_t id) const { return id; }
  };

  OpenTable<std::uint64_t, Region, IdHash> regions_;
  long pixels_ = 0;
  long pixelsBeforeFrame_ = 0;
  // The most that one frame has added since the last fresh start.
  long pixelsOfOneFrame_ = 0;
};

}  // namespace lw
