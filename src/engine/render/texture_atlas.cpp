#include "engine/render/texture_atlas.h"

#include <SDL_render.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/background.h"
#include "engine/core/engine_log.h"
#include "engine/core/errors.h"

namespace lw {
namespace {

// What the atlas may hold beyond the pages of the last frame, so that a panel that closes and opens again, or a
// picture that comes and goes, does not have to be loaded again each time.
constexpr long SparePixels = long{TextureAtlas::PageWidth} * TextureAtlas::PageHeight;

// A frame reads ahead the pictures of up to four million pixels, more than the first frame of a mine shows, backdrops
// aside; the rest it reads as it stores them. With a million, the last thirty of the late game's mine were read one by
// one. More than four readers gain little on a mine's pictures. A quarter of a million pixels, 1 MB, are read at a
// time, each batch once the one before is stored, so that a screen's pictures are not all held while the page that
// they go to is made and filled. A picture larger than a batch is not read ahead: it would be a batch alone, read by
// this thread all the same, and its pixels held until it is stored. It is read as it is stored.
constexpr long ReadAheadPixels = 4L << 20;
constexpr long ReadTogetherPixels = 1L << 18;
constexpr std::size_t MostReaders = 4;

// Outlives the application object on purpose, as pictures may, which note the layout in which they were drawn.
std::atomic<std::uint64_t> lastLayout;

std::uint64_t NewLayout() {
  return ++lastLayout;
}

}  // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* target, SDL_Texture* firstPage)
    : target_(target), texturing_(target), layout_(NewLayout()), firstPage_(firstPage) {}

SDL_Texture* TextureAtlas::MakePage(SDL_Renderer* target, int width, int height) {
  SDL_Texture* texture = SDL_CreateTexture(target, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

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
      region = Store(Read(picture), frame);
    } catch (const std::exception& error) {
      EngineLog::Error(error.what());
    }
    // Storing may have let go of pages, and so changed the layout.
    picture.NoteRegion(layout_, regions_.Add(picture.Id(), region));
  }
  return *picture.RegionIn(layout_);
}

// In the order in which the frame shows them, each once, until their pixels would pass the bound.
std::vector<const Picture*> TextureAtlas::ToReadAhead(std::span<const DrawList::Polygon> frame) const {
  std::vector<const Picture*> pictures;
  long pixels = 0;
  const Picture* last = nullptr;
  for (const DrawList::Polygon& polygon : frame) {
    const Picture& picture = *polygon.Source;
    if (std::exchange(last, &picture) == &picture || picture.RegionIn(layout_) || regions_.Find(picture.Id())) continue;
    const PixelSize size = picture.ExpectedSize();
    const long taken = long{size.Width} * size.Height;
    if (taken == 0 || taken > ReadTogetherPixels || pixels + taken > ReadAheadPixels || !picture.LoadsOnAnyThread() ||
        std::ranges::find(pictures, &picture) != pictures.end()) {
      continue;
    }
    pixels += taken;
    pictures.push_back(&picture);
  }
  return pictures;
}

void TextureAtlas::ReadAhead(std::span<const DrawList::Polygon> frame) {
  toRead_ = ToReadAhead(frame);
  if (toRead_.size() < 2) {
    toRead_.clear();
    return;
  }
  ReadTogether();
}

// The next pictures still to be read ahead, as many as the bound of those held at once allows, and at least one.
void TextureAtlas::ReadTogether() {
  std::vector<const Picture*> pictures;
  long pixels = 0;
  for (const Picture* picture : toRead_) {
    const PixelSize size = picture->ExpectedSize();
    pixels += long{size.Width} * size.Height;
    if (!pictures.empty() && pixels > ReadTogetherPixels) break;
    pictures.push_back(picture);
  }
  toRead_.erase(toRead_.begin(), toRead_.begin() + std::ssize(pictures));
  std::vector<ReadPicture> read(pictures.size());
  std::atomic<std::size_t> next = 0;
  const auto readSome = [&] {
    for (std::size_t i = next++; i < pictures.size(); i = next++) {
      read[i].Id = pictures[i]->Id();
      try {
        read[i].Pixels = pictures[i]->Load();
      } catch (...) {
        read[i].Failure = std::current_exception();
      }
    }
  };
  {
    // This thread reads its share too.
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
    const std::size_t readers = std::min({pictures.size(), std::size_t{MostReaders}, std::size_t{cores}});
    std::vector<BackgroundResult<void>> others;
    for (std::size_t i = 1; i < readers; ++i) others.push_back(BackgroundThreads::Get().Run(readSome));
    readSome();
  }
  std::ranges::move(read, std::back_inserter(readAhead_));
}

Bitmap TextureAtlas::Read(const Picture& picture) {
  // A picture still to be read ahead is read with those that follow it.
  if (const auto queued = std::ranges::find(toRead_, &picture); queued != toRead_.end()) {
    std::rotate(toRead_.begin(), queued, queued + 1);
    ReadTogether();
  }
  const auto ahead = std::ranges::find(readAhead_, picture.Id(), &ReadPicture::Id);
  if (ahead == readAhead_.end()) return picture.Load();
  ReadPicture taken = std::move(*ahead);
  readAhead_.erase(ahead);
  if (taken.Failure) std::rethrow_exception(taken.Failure);
  return std::move(taken.Pixels);
}

void TextureAtlas::Trim(std::span<SDL_Texture* const> lastFrame) {
  readAhead_.clear();
  toRead_.clear();
  Sprite::LetGoOfTileSources();
  startedAfresh_ = false;
  packedAfreshForFrame_ = false;
  if (std::exchange(packsNextFrameAfresh_, false)) {
    PackAfreshKeepingBackdrops(lastFrame);
  } else if (pixels_ > PixelsIn(lastFrame) + SparePixels) {
    LetGoOfPagesNotIn(lastFrame);
  }
}

void TextureAtlas::LetGoOfPagesOutside(std::span<SDL_Texture* const> frame,
                                       std::span<const DrawList::Polygon> polygons) {
  if (pixels_ > PixelsIn(frame)) LetGoOfPagesNotIn(frame);
  packsNextFrameAfresh_ = IsSpreadWiderThanItNeeds(frame, polygons);
}

// A page is kept while any picture in it is on screen, and the pictures that a screen loads go to whatever page has
// room, so over a long run a screen comes to draw from several pages, each holding a few of its pictures beside
// other screens' idle ones. It keeps them all for good: it never has to add a page, which is when the atlas would
// pack it afresh. A panel letting go of its view changes the screen anyway, and the frames around it are not the ones
// a player follows closely, so that is when a screen that would fit on one page, at least half a page smaller than
// the pages it draws from, is packed afresh, at the cost of loading its pictures once more. Then it stays so. Sparing
// a quarter of a page, it would be packed afresh at most panels' closing for little.
bool TextureAtlas::IsSpreadWiderThanItNeeds(std::span<SDL_Texture* const> frame,
                                            std::span<const DrawList::Polygon> polygons) const {
  int pages = 0, rows = 0;
  for (const Page& page : pages_) {
    if (!HoldsPictures(page) || std::ranges::find(frame, page.Texture.get()) == frame.end()) continue;
    ++pages;
    rows += page.Height;
  }
  if (pages < 2) return false;
  const int needed = RowsFor(PixelsTakenBy(polygons, true));
  return needed <= PageHeight && rows - needed >= PageHeight / 2;
}

// The frame's backdrops have textures of their own, which it would only read again.
void TextureAtlas::PackAfreshKeepingBackdrops(std::span<SDL_Texture* const> lastFrame) {
  std::vector<SDL_Texture*> backdrops;
  for (const Page& page : pages_) {
    if (!HoldsPictures(page) && std::ranges::find(lastFrame, page.Texture.get()) != lastFrame.end()) {
      backdrops.push_back(page.Texture.get());
    }
  }
  LetGoOfPagesNotIn(backdrops);
  packedAfreshForFrame_ = true;
}

void TextureAtlas::Clear() {
  layout_ = NewLayout();
  pages_.clear();
  regions_.Clear();
  pixels_ = 0;
  packsNextFrameAfresh_ = false;
  blank_.reset();
  firstPage_.reset();
}

TextureAtlas::Region TextureAtlas::Store(const Bitmap& bitmap, std::span<const DrawList::Polygon> frame) {
  if (bitmap.Pixels.empty()) return {};
  const int width = bitmap.Width + 2, height = bitmap.Height + 2;
  const bool isBackdrop = IsBackdrop(width, height);
  if (!isBackdrop) {
    for (Page& page : pages_) {
      if (const auto spot = page.Reserve(width, height)) {
        page.Held += long{width} * height;
        return Upload(page, *spot, bitmap);
      }
    }
  }
  Page& page = isBackdrop ? AddPage(width, height, frame, false) : AddPage(PageWidth, height, frame, true);
  page.Held += long{width} * height;
  return Upload(page, *page.Reserve(width, height), bitmap);
}

// A page for pictures, rather than for one backdrop, is sized to the frame once the atlas knows what it holds for it.
TextureAtlas::Page& TextureAtlas::AddPage(int width, int height, std::span<const DrawList::Polygon> frame,
                                          bool isSizedToFrame) {
  // Starting afresh below would let go of it.
  auto madeAhead = std::move(firstPage_);
  const std::vector needed = TexturesOf(frame);
  const bool startsAfresh = !IsFreshForFrame() && (IsWorthStartingAfresh(PixelsIn(needed), PixelsTakenBy(frame)) ||
                                                   (isSizedToFrame && WouldFitOnePageAfresh(needed, frame, height)));
  if (startsAfresh) {
    Clear();
    ReleaseLetGoPages();
    startedAfresh_ = true;
  }
  if (isSizedToFrame) height = PageHeightFor(height, frame);
  if (!startsAfresh && pixels_ + long{width} * height > PixelsIn(needed) + SparePixels) {
    // When one screen gives way to another, the pages of the first would otherwise stay until the frame after.
    LetGoOfPagesNotIn(needed);
  }
  const bool takesMadeAhead = madeAhead && width == PageWidth && height == PageHeight;
  Page page{{takesMadeAhead ? madeAhead.release() : MakePage(target_, width, height), {}}, width, height, {}};
  if (!page.Texture) throw InvalidOperationError(std::string("No texture could be made: ") + SDL_GetError());
  // A backdrop's texture leaves it for the first page of pictures.
  if (!isSizedToFrame) firstPage_ = std::move(madeAhead);
  pixels_ += page.Pixels();
  return pages_.emplace_back(std::move(page));
}

// A backdrop would take the room of hundreds of sprites, so it gets a texture to itself.
bool TextureAtlas::IsBackdrop(int width, int height) {
  return width > PageWidth || height > PageHeight / 3;
}

// Once the atlas holds a page of pictures, or has just started afresh for the frame, a new one is as tall as what the
// frame still has to load needs, in quarters of a full one: a panel that opens over a screen adds a strip rather than
// another full page, whether the screen's page is full or was sized to it, and a screen packed afresh takes what it
// needs. The first page of a run is full, as the screen that follows the loading screen would otherwise be spread over
// the loading screen's page and another, and take twice the draw calls; so is one for a picture that cannot tell its
// size.
int TextureAtlas::PageHeightFor(int height, std::span<const DrawList::Polygon> frame) const {
  if (!IsFreshForFrame() && std::ranges::none_of(pages_, HoldsPictures)) return PageHeight;
  const std::optional<long> pixels = PixelsToLoad(frame);
  if (!pixels) return PageHeight;
  constexpr int Quarter = PageHeight / 4;
  return std::min(PageHeight, std::max(RowsFor(*pixels), (height + Quarter - 1) / Quarter * Quarter));
}

// The rows, in quarters of a page, that pictures of that many framed pixels take once packed; past a page's rows when
// they would not fit on one.
int TextureAtlas::RowsFor(long pixels) {
  // Packed pictures leave some room between them.
  constexpr long Slack = 4;
  const long rows = (pixels + pixels / Slack) / PageWidth + 1;
  constexpr long Quarter = PageHeight / 4;
  return static_cast<int>(std::min(long{PageHeight} + Quarter, (rows + Quarter - 1) / Quarter * Quarter));
}

// What the pictures of the frame that the atlas does not hold yet will take, framed, backdrops aside; nothing when one
// of them cannot tell its size.
std::optional<long> TextureAtlas::PixelsToLoad(std::span<const DrawList::Polygon> frame) const {
  std::vector<const Picture*> unheld;
  for (const DrawList::Polygon& polygon : frame) {
    const Picture* picture = polygon.Source;
    if ((unheld.empty() || unheld.back() != picture) && !regions_.Find(picture->Id())) unheld.push_back(picture);
  }
  std::ranges::sort(unheld);
  const auto [end, last] = std::ranges::unique(unheld);
  unheld.erase(end, last);
  long pixels = 0;
  for (const Picture* picture : unheld) {
    const auto [pictureWidth, pictureHeight] = picture->ExpectedSize();
    if (pictureWidth <= 0 || pictureHeight <= 0) return std::nullopt;
    if (!IsBackdrop(pictureWidth + 2, pictureHeight + 2)) pixels += long{pictureWidth + 2} * (pictureHeight + 2);
  }
  return pixels;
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

// Pictures are packed in the order in which they are first asked for, so over a long game the few that a screen shares
// with earlier ones, such as the HUD's, come to be spread over pages that hold mostly other screens' pictures, and keep
// them all. Packing the frame afresh costs loading again the pictures that it shares with them, and so it is done when
// those are few (a quarter of their pages or less) and it frees more than a page.
bool TextureAtlas::IsWorthStartingAfresh(long neededPixels, long takenPixels) {
  return takenPixels * 4 < neededPixels && neededPixels - takenPixels > SparePixels;
}

// A screen that has to add a page for a few new pictures of its own, while its full page still holds pictures that are
// no longer shown (those of a panel that has closed), would be spread over two pages from then on: its parts that
// overlap take turns between them, and each turn is a draw call, some forty for a mine in place of a handful. When
// what it shows, and what it still needs, fit on one page, and what it no longer shows would make room for the new
// pictures, it is packed afresh instead, at the cost of loading its pictures once more. A new screen that shares part
// of the last, as a mine does with the next, has more to load than a quarter of what it shares, and keeps the pages:
// loading the HUD and the characters again would cost a mine switch half as much again.
// So is a screen that comes back to strips sized to another, as the mine after a shop packed afresh: it shares most of
// them, and one more strip would take it past the rows of a whole page, which would hold it all. Each strip keeps the
// other screens' pictures that it holds, and a third one kept the mine on three pages, half as much again as one.
bool TextureAtlas::WouldFitOnePageAfresh(std::span<SDL_Texture* const> needed, std::span<const DrawList::Polygon> frame,
                                         int height) const {
  long held = 0;
  int rows = 0;
  bool spansFullPage = false;
  for (const Page& page : pages_) {
    if (page.Width != PageWidth || std::ranges::find(needed, page.Texture.get()) == needed.end()) continue;
    held += page.Held;
    rows += page.Height;
    spansFullPage = spansFullPage || page.Height == PageHeight;
  }
  if (rows == 0) return false;
  const std::optional<long> toLoad = PixelsToLoad(frame);
  if (!toLoad) return false;
  const long taken = PixelsTakenBy(frame, true);
  const long shown = taken + *toLoad;
  // Packed pictures leave some room between them.
  constexpr long Slack = 8;
  if (shown + shown / Slack > long{PageWidth} * PageHeight) return false;
  if (spansFullPage) return held - taken >= *toLoad && *toLoad * 4 <= taken;
  return *toLoad <= taken && rows + PageHeightFor(height, frame) > PageHeight;
}

// What the pictures of the frame that the atlas holds take up of their pages, each counted once with its frame.
long TextureAtlas::PixelsTakenBy(std::span<const DrawList::Polygon> frame, bool onPicturePagesOnly) const {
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
    if (!page || (onPicturePagesOnly && page->Width != PageWidth)) continue;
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
  // Making or filling the pages, or the blank itself, left texturing off: drawn so, the pixel would take a way of
  // drawing of its own, which a software driver compiles in the middle of the frame that changes screens.
  texturing_.TurnOn();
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

// Each picture goes where its bottom edge lies highest, over the stretches of columns that it spans, and leftmost of
// those. Rows of pictures of mixed heights then fill a page about twice as densely as shelves of one height each would.
std::optional<TextureAtlas::Spot> TextureAtlas::Page::Reserve(int width, int height) {
  if (width > Width || height > Height) return std::nullopt;
  if (Skyline.empty()) Skyline.push_back({0, Width, 0});
  std::optional<std::size_t> best;
  int bestTop = 0;
  for (std::size_t first = 0; first < Skyline.size() && Skyline[first].X + width <= Width; ++first) {
    const int top = TopOver(first, width);
    if (top + height <= Height && (!best || top < bestTop)) {
      best = first;
      bestTop = top;
    }
  }
  if (!best) return std::nullopt;
  const Spot spot{Skyline[*best].X, bestTop};
  Cover(*best, width, bestTop + height);
  return spot;
}

// The lowest row taken among the columns that a picture this wide, starting at that stretch, would span.
int TextureAtlas::Page::TopOver(std::size_t first, int width) const {
  int top = 0;
  for (std::size_t next = first; width > 0; width -= Skyline[next++].Width) top = std::max(top, Skyline[next].Top);
  return top;
}

// The columns that a picture spans are taken down to its bottom edge, as one stretch that joins its neighbours when
// they reach as far.
void TextureAtlas::Page::Cover(std::size_t first, int width, int bottom) {
  const int left = Skyline[first].X, right = left + width;
  auto covered = Skyline.begin() + static_cast<std::ptrdiff_t>(first);
  auto end = covered;
  while (end != Skyline.end() && end->X + end->Width <= right) ++end;
  if (end != Skyline.end() && end->X < right) {
    end->Width -= right - end->X;
    end->X = right;
  }
  auto placed = Skyline.insert(Skyline.erase(covered, end), Segment{left, width, bottom});
  if (const auto after = placed + 1; after != Skyline.end() && after->Top == bottom) {
    placed->Width += after->Width;
    placed = Skyline.erase(after) - 1;
  }
  if (placed != Skyline.begin() && (placed - 1)->Top == bottom) {
    (placed - 1)->Width += placed->Width;
    Skyline.erase(placed);
  }
}

}  // namespace lw
