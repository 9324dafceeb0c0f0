#include "engine/render/texture_atlas.h"

#include <SDL_render.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine_log.h"
#include "engine/core/errors.h"

namespace lw {
namespace {

// What the atlas may hold beyond the pages of the last frame, so that a panel that closes and opens again, or a
// picture that comes and goes, does not have to be loaded again each time.
constexpr long SparePixels = long{TextureAtlas::PageWidth} * TextureAtlas::PageHeight;

// Outlives the application object on purpose, as pictures may, which note the layout in which they were drawn.
std::atomic<std::uint64_t> lastLayout;

std::uint64_t NewLayout() {
  return ++lastLayout;
}

}  // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* target) : target_(target), layout_(NewLayout()) {}

void TextureAtlas::TextureDeleter::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}

// The picture's note is read in the line that holds its id, where a look-up in the table would read another.
const TextureAtlas::Region& TextureAtlas::RegionOf(const Picture& picture, std::span<const DrawList::Polygon> frame) {
  if (const Region* noted = picture.RegionIn(layout_)) return *noted;
  if (const Region* known = regions_.Find(picture.Id())) {
    picture.NoteRegion(layout_, *known);
  } else {
    Region region;
    try {
      region = Store(picture.Load(), frame);
    } catch (const std::exception& error) {
      EngineLog::Error(error.what());
    }
    // Storing may have let go of pages, and so changed the layout.
    picture.NoteRegion(layout_, regions_.Add(picture.Id(), region));
  }
  return *picture.RegionIn(layout_);
}

void TextureAtlas::Trim(std::span<SDL_Texture* const> lastFrame) {
  startedAfresh_ = false;
  if (pixels_ > PixelsIn(lastFrame) + SparePixels) LetGoOfPagesNotIn(lastFrame);
}

void TextureAtlas::Clear() {
  layout_ = NewLayout();
  pages_.clear();
  regions_.Clear();
  pixels_ = 0;
  blank_.reset();
}

TextureAtlas::Region TextureAtlas::Store(const Bitmap& bitmap, std::span<const DrawList::Polygon> frame) {
  if (bitmap.Pixels.empty()) return {};
  const int width = bitmap.Width + 2, height = bitmap.Height + 2;
  // A backdrop would take the room of hundreds of sprites, so it gets a texture to itself.
  const bool isBackdrop = width > PageWidth || height > PageHeight / 3;
  if (!isBackdrop) {
    for (Page& page : pages_) {
      if (const auto spot = page.Reserve(width, height)) return Upload(page, *spot, bitmap);
    }
  }
  Page& page = isBackdrop ? AddPage(width, height, frame) : AddPage(PageWidth, PageHeight, frame);
  return Upload(page, *page.Reserve(width, height), bitmap);
}

TextureAtlas::Page& TextureAtlas::AddPage(int width, int height, std::span<const DrawList::Polygon> frame) {
  const std::vector needed = TexturesOf(frame);
  if (!startedAfresh_ && PixelsIn(needed) > PixelsTakenBy(frame) + SparePixels) {
    // Pictures are packed in the order in which they are first asked for, so over a long game the few that a screen
    // shares with earlier ones, such as the HUD's, come to be spread over pages that hold mostly other screens'
    // pictures, and keep them all. Packing the frame afresh costs loading its pictures again, but only when it needs a
    // new page anyway.
    Clear();
    ReleaseLetGoPages();
    startedAfresh_ = true;
  } else if (pixels_ + long{width} * height > PixelsIn(needed) + SparePixels) {
    // When one screen gives way to another, the pages of the first would otherwise stay until the frame after.
    LetGoOfPagesNotIn(needed);
  }
  Page page{{SDL_CreateTexture(target_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height), {}},
            width,
            height,
            {}};
  if (!page.Texture) throw InvalidOperationError(std::string("No texture could be made: ") + SDL_GetError());
  SDL_SetTextureScaleMode(page.Texture.get(), SDL_ScaleModeLinear);
  pixels_ += page.Pixels();
  return pages_.emplace_back(std::move(page));
}

// The textures of the pictures in the frame that the atlas holds already.
std::vector<SDL_Texture*> TextureAtlas::TexturesOf(std::span<const DrawList::Polygon> frame) {
  std::vector<SDL_Texture*> textures;
  for (const DrawList::Polygon& polygon : frame) {
    const Region* known = regions_.Find(polygon.Source->Id());
    if (known && known->Texture && std::ranges::find(textures, known->Texture) == textures.end()) {
      textures.push_back(known->Texture);
    }
  }
  return textures;
}

long TextureAtlas::PixelsIn(std::span<SDL_Texture* const> textures) const {
  long pixels = 0;
  for (const Page& page : pages_) {
    if (std::ranges::find(textures, page.Texture.get()) != textures.end()) pixels += page.Pixels();
  }
  return pixels;
}

void TextureAtlas::LetGoOfPagesNotIn(std::span<SDL_Texture* const> textures) {
  const auto isUnused = [textures](SDL_Texture* texture) {
    return std::ranges::find(textures, texture) == textures.end();
  };
  layout_ = NewLayout();
  // A picture that could not be loaded keeps its empty region, so that its failure is logged once.
  regions_.RemoveIf([&](std::uint64_t, const Region& region) { return region.Texture && isUnused(region.Texture); });
  std::erase_if(pages_, [&](const Page& page) { return isUnused(page.Texture.get()); });
  pixels_ = PixelsIn(textures);
  ReleaseLetGoPages();
}

// What the pictures of the frame that the atlas holds take up of their pages, each counted once with its frame.
long TextureAtlas::PixelsTakenBy(std::span<const DrawList::Polygon> frame) const {
  std::vector<std::uint64_t> ids;
  for (const DrawList::Polygon& polygon : frame) {
    if (ids.empty() || ids.back() != polygon.Source->Id()) ids.push_back(polygon.Source->Id());
  }
  std::ranges::sort(ids);
  const auto [end, last] = std::ranges::unique(ids);
  ids.erase(end, last);
  long pixels = 0;
  for (const std::uint64_t id : ids) {
    const Region* known = regions_.Find(id);
    const Page* page = known ? PageOf(known->Texture) : nullptr;
    if (!page) continue;
    pixels += (std::lround(known->Uv.Width() * static_cast<float>(page->Width)) + 2) *
              (std::lround(known->Uv.Height() * static_cast<float>(page->Height)) + 2);
  }
  return pixels;
}

const TextureAtlas::Page* TextureAtlas::PageOf(const SDL_Texture* texture) const {
  if (!texture) return nullptr;
  const auto page = std::ranges::find_if(pages_, [texture](const Page& each) { return each.Texture.get() == texture; });
  return page == pages_.end() ? nullptr : &*page;
}

// The driver frees a destroyed texture only once a draw binds another in its place, which would be well after the
// pages that the frame needs instead are made: drawing one clear pixel of a texture of its own, which the frame then
// clears, frees them now. The driver keeps textures on the heap, which would still hold on to their memory.
void TextureAtlas::ReleaseLetGoPages() {
  if (!blank_) {
    blank_.reset(SDL_CreateTexture(target_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1));
    if (!blank_) return;
    constexpr Pixel clear;
    SDL_UpdateTexture(blank_.get(), nullptr, &clear, sizeof clear);
    // As the pages are drawn, so that the driver has the drawing ready and need not prepare another.
    SDL_SetTextureBlendMode(blank_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(blank_.get(), SDL_ScaleModeLinear);
  }
  constexpr SDL_Rect corner{0, 0, 1, 1};
  SDL_RenderCopy(target_, blank_.get(), nullptr, &corner);
  SDL_RenderFlush(target_);
  malloc_trim(0);
}

// The picture lies within a frame, one pixel wide, that repeats its edge, so that filtering does not mix it with its
// neighbours. The frame is written round it in the texture, rather than into a framed copy of a picture that may be as
// large as the screen.
TextureAtlas::Region TextureAtlas::Upload(const Page& page, Spot spot, const Bitmap& bitmap) {
  const int width = bitmap.Width, height = bitmap.Height;
  const auto write = [&](SDL_Rect area, const Pixel* pixels, int rowPixels) {
    area.x += spot.X;
    area.y += spot.Y;
    SDL_UpdateTexture(page.Texture.get(), &area, pixels, rowPixels * static_cast<int>(sizeof(Pixel)));
  };
  write({1, 1, width, height}, bitmap.Pixels.data(), width);
  write({0, 1, 1, height}, &bitmap.At(0, 0), width);
  write({width + 1, 1, 1, height}, &bitmap.At(width - 1, 0), width);
  std::vector<Pixel> edge(static_cast<std::size_t>(width) + 2);
  for (const auto& [row, y] : {std::pair{0, 0}, std::pair{height - 1, height + 1}}) {
    std::copy_n(&bitmap.At(0, row), width, edge.begin() + 1);
    edge.front() = edge[1];
    edge.back() = edge[width];
    write({0, y, width + 2, 1}, edge.data(), width + 2);
  }
  const SDL_Rect area{spot.X, spot.Y, width + 2, height + 2};
  const auto share = [](int pixels, int side) { return static_cast<float>(pixels) / static_cast<float>(side); };
  return {page.Texture.get(),
          {{share(area.x + 1, page.Width), share(area.y + 1, page.Height)},
           {share(area.x + area.w - 1, page.Width), share(area.y + area.h - 1, page.Height)}},
          std::ranges::all_of(bitmap.Pixels, [](Pixel pixel) { return pixel.A == SDL_ALPHA_OPAQUE; })};
}

std::optional<TextureAtlas::Spot> TextureAtlas::Page::Reserve(int width, int height) {
  Shelf* best = nullptr;
  for (Shelf& shelf : Shelves) {
    const bool fits = shelf.Height >= height && shelf.Free.X + width <= Width;
    if (fits && (!best || shelf.Height < best->Height)) best = &shelf;
  }
  const int top = Shelves.empty() ? 0 : Shelves.back().Free.Y + Shelves.back().Height;
  const bool wasteful = !best || best->Height > height * 3 / 2 + 4;
  if (wasteful && top + height <= Height && width <= Width) best = &Shelves.emplace_back(Shelf{{0, top}, height});
  if (!best) return std::nullopt;
  const Spot spot = best->Free;
  best->Free.X += width;
  return spot;
}

}  // namespace lw
