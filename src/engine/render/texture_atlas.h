#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/assets/picture.h"
#include "engine/core/geometry.h"
#include "engine/core/open_table.h"
#include "engine/render/draw_list.h"
#include "engine/render/texturing.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace lw {

// Packs pictures into a few large textures, in the order in which they are first asked for.
class TextureAtlas {
 public:
  static constexpr int PageWidth = 1536;
  static constexpr int PageHeight = 1024;

  using Region = AtlasRegion;

  // `firstPage`, when given, is a full page made ahead, which the atlas takes for its first page of pictures.
  explicit TextureAtlas(SDL_Renderer* target, SDL_Texture* firstPage = nullptr);
  // A page as the atlas makes it, or null with SDL's error. Making one ahead, where the driver would wait anyway,
  // spares the first frame the driver's clearing it.
  static SDL_Texture* MakePage(SDL_Renderer* target, int width, int height);

  // Loads the picture if need be; a failure is logged once. The reference holds until the next call. Before the atlas
  // grows well beyond what `frame`, the polygons being drawn, need, it lets go of the pages that they do not use.
  const Region& RegionOf(const Picture& picture, std::span<const DrawList::Polygon> frame);
  // Reads the pictures of `frame` that the atlas does not hold and that load on any thread, several at once on other
  // threads, so that a screen shown for the first time does not wait for them one by one; RegionOf then stores them as
  // read, and reports a failure as it would have. What one frame reads ahead is bounded, and what it did not store is
  // dropped by the next Trim. They are read a few at a time: the next few once those read are stored.
  void ReadAhead(std::span<const DrawList::Polygon> frame);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // What the pages take together.
  long Pixels() const { return pixels_; }
  // Changes whenever the atlas forgets regions. Until then, a region that it gave stays where it is. No two atlases
  // ever have the same layout, and none has 0.
  std::uint64_t Layout() const { return layout_; }

  // Call between frames, with the textures that the last frame drew from. Once the atlas has grown well beyond what
  // that frame needed, it lets go of the pages that the frame did not use, and of the pictures in them.
  void Trim(std::span<SDL_Texture* const> lastFrame);
  // The same whatever room is left, for a moment at which the screen changes, as a panel lets go of its view. It may
  // also be given the textures of a frame just worked out and not yet drawn, whose regions it keeps, with its
  // `polygons`: when they draw from several pages of pictures, and what they show of them would fit on one at least
  // half a page smaller, the next Trim packs the next frame afresh, keeping its backdrops.
  void LetGoOfPagesOutside(std::span<SDL_Texture* const> frame, std::span<const DrawList::Polygon> polygons);
  // True when, since the last Trim, the atlas forgot every region because the pages that the frame drew from held
  // mostly other pictures: whatever was worked out for the frame must then be worked out again. It does so at most
  // once a frame.
  bool StartedAfresh() const { return startedAfresh_; }
  void Clear();

 private:
  struct Spot {
    int X = 0, Y = 0;
  };
  // A stretch of the page's columns, all filled down to the same row.
  struct Segment {
    int X = 0, Width = 0, Top = 0;
  };
  struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
  };
  struct Page {
    std::optional<Spot> Reserve(int width, int height);

    long Pixels() const { return long{Width} * Height; }

    std::unique_ptr<SDL_Texture, TextureDeleter> Texture;
    int Width = 0, Height = 0;
    // What the pictures stored in it take, framed.
    long Held = 0;
    // From left to right, how far down each stretch of columns is taken; empty while nothing is.
    std::vector<Segment> Skyline;

   private:
    int TopOver(std::size_t first, int width) const;
    void Cover(std::size_t first, int width, int bottom);
  };

  // A picture's pixels as read ahead, or its failure to give them.
  struct ReadPicture {
    std::uint64_t Id = 0;
    Bitmap Pixels;
    std::exception_ptr Failure;
  };

  std::vector<const Picture*> ToReadAhead(std::span<const DrawList::Polygon> frame) const;
  void ReadTogether();
  Bitmap Read(const Picture& picture);
  Region Store(const Bitmap& bitmap, std::span<const DrawList::Polygon> frame);
  static bool IsBackdrop(int width, int height);
  static bool HoldsPictures(const Page& page) { return page.Width == PageWidth; }
  static int RowsFor(long pixels);
  bool IsSpreadWiderThanItNeeds(std::span<SDL_Texture* const> frame, std::span<const DrawList::Polygon> polygons) const;
  void PackAfreshKeepingBackdrops(std::span<SDL_Texture* const> lastFrame);
  bool IsFreshForFrame() const { return startedAfresh_ || packedAfreshForFrame_; }
  int PageHeightFor(int height, std::span<const DrawList::Polygon> frame) const;
  Page& AddPage(int width, int height, std::span<const DrawList::Polygon> frame, bool isSizedToFrame);
  std::vector<SDL_Texture*> TexturesOf(std::span<const DrawList::Polygon> frame);
  long PixelsIn(std::span<SDL_Texture* const> textures) const;
  static bool IsWorthStartingAfresh(long neededPixels, long takenPixels);
  bool WouldFitOnePageAfresh(std::span<SDL_Texture* const> needed, std::span<const DrawList::Polygon> frame,
                             int height) const;
  std::optional<long> PixelsToLoad(std::span<const DrawList::Polygon> frame) const;
  long PixelsTakenBy(std::span<const DrawList::Polygon> frame, bool onPicturePagesOnly = false) const;
  const Page* PageOf(const SDL_Texture* texture) const;
  void ReleaseLetGoPages();
  void LetGoOfPagesNotIn(std::span<SDL_Texture* const> textures);
  Region Upload(const Page& page, Spot spot, const Bitmap& bitmap);

  SDL_Renderer* target_;
  Texturing texturing_;
  std::vector<Page> pages_;
  struct IdHash {
    std::size_t operator()(std::uint64_t id) const { return id; }
  };

  // Every region, which each picture drawn in this layout also notes.
  OpenTable<std::uint64_t, Region, IdHash> regions_;
  // Pictures of the frame to read ahead once those read ahead are stored, and those read and not yet stored.
  std::vector<const Picture*> toRead_;
  std::vector<ReadPicture> readAhead_;
  long pixels_ = 0;
  std::uint64_t layout_;
  bool startedAfresh_ = false;
  // Asked for as the screen changed, of the next Trim.
  bool packsNextFrameAfresh_ = false;
  // Since the last Trim, which let go of every page of pictures for the frame.
  bool packedAfreshForFrame_ = false;
  std::unique_ptr<SDL_Texture, TextureDeleter> blank_;
  // Taken by the first page of pictures, and let go of otherwise as that is made.
  std::unique_ptr<SDL_Texture, TextureDeleter> firstPage_;
};

}  // namespace lw
