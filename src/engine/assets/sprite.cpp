#include "engine/assets/sprite.h"

#include <fmt/core.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/assets/bitmap_filters.h"
#include "engine/assets/picture.h"
#include "engine/core/background.h"
#include "engine/core/content_files.h"
#include "engine/core/engine_log.h"
#include "engine/core/process_wide.h"
#include "engine/core/text_table.h"

namespace lw {
namespace {

// A sprite's renditions, each half the size of the one before. The first two are files; the others are computed.
enum Rendition { HighDefinition, StandardDefinition, HalfSize, QuarterSize, RenditionCount };

Rendition RenditionFor(float scale, Vec2 size) {
  // At its own size, a sprite that lies between pixels is sharper from its twin. Large ones are not worth the memory.
  constexpr float SmallArea = 160 * 160;
  if (scale > (size.X * size.Y <= SmallArea ? 0.9f : 1.05f)) return HighDefinition;
  if (scale > 0.5f) return StandardDefinition;
  return scale > 0.25f ? HalfSize : QuarterSize;
}

class SpritePicture;

// Renditions larger than this on either side are cut into tiles of TileSide where only part of them shows.
constexpr int LargestWhole = 512;
constexpr int TileSide = 128;

// Keeps the last whole rendition that tiles were cut from, so that the tiles of one frame share one reading of their
// file; the atlas lets go of it between frames.
class TileSources {
 public:
  static TileSources& Get() { return ProcessWide<TileSources>(); }

  void Keep(std::shared_ptr<const Bitmap> whole) {
    // One, as a frame asks for one picture's tiles together: a second whole rendition would mostly add its pixels
    // to the peak.
    constexpr std::size_t MostKept = 1;
    std::shared_ptr<const Bitmap> replaced;
    {
      const std::lock_guard lock(mutex_);
      if (kept_.size() == MostKept) {
        replaced = std::move(kept_.front());
        kept_.erase(kept_.begin());
      }
      kept_.push_back(std::move(whole));
    }
    GiveBack(std::move(replaced));
  }
  void LetGo() {
    std::vector<std::shared_ptr<const Bitmap>> released;
    {
      const std::lock_guard lock(mutex_);
      released.swap(kept_);
    }
    for (std::shared_ptr<const Bitmap>& whole : released) GiveBack(std::move(whole));
  }

 private:
  // A whole rendition is a block of megabytes among the tiles' small ones, which take its room once it is freed, so
  // that the next is read into fresh pages and the heap keeps them all resident: the map zoomed in over three
  // continents and the island grew by 6 MB so while what it held stayed the same. So the last holder frees it here
  // and its pages go back to the system at once. One that a tile being cut still holds is freed by that tile's reader,
  // and given back with the next.
  static void GiveBack(std::shared_ptr<const Bitmap> whole) {
    if (!whole || whole.use_count() > 1) return;
    whole.reset();
    malloc_trim(0);
  }

  std::mutex mutex_;
  std::vector<std::shared_ptr<const Bitmap>> kept_;
};

// One tile of a rendition: its part and the pixel of its neighbours' around it, from the top left.
class SpriteTilePicture final : public Picture {
 public:
  SpriteTilePicture(const SpritePicture& whole, int x, int y, int width, int height)
      : whole_(whole), x_(x), y_(y), width_(width), height_(height) {}

  Bitmap Load() const override;
  PixelSize ExpectedSize() const override { return {width_, height_}; }
  bool LoadsOnAnyThread() const override;

 private:
  const SpritePicture& whole_;
  int x_, y_, width_, height_;
};

class SpritePicture final : public Picture {
 public:
  SpritePicture(std::string name, Vec2 size, Rendition rendition, float greyscale,
                std::shared_ptr<const SpriteSource> source)
      : name_(std::move(name)), size_(size), rendition_(rendition), greyscale_(greyscale), source_(std::move(source)) {}

  Bitmap Load() const override { return reading_.Valid() ? reading_.Take() : Read(); }

  // A file's pixels touch nothing that another picture's do. A missing twin is logged, which is left to the drawing
  // thread, and so are pictures whose pixels come from elsewhere or are being read beside it already.
  bool LoadsOnAnyThread() const override { return !reading_.Valid() && IsReadAnywhere(); }

  // Reads the pixels beside this thread, for the next `Load` to take.
  void ReadBeside() const {
    if (reading_.Valid() || !IsReadAnywhere()) return;
    reading_ = BackgroundThreads::Get().Run([this] { return Read(); });
  }

  // What was read beside and not taken, once the reading is done.
  void LetGoOfReading() const { reading_ = {}; }

  // Reads the pixels where `reading` is to give them, for the next `Load` to take.
  static void ReadInto(const SpritePicture& picture, std::promise<Bitmap>& reading) {
    try {
      reading.set_value(picture.Read());
    } catch (...) {
      reading.set_exception(std::current_exception());
    }
  }
  void AwaitReading(std::future<Bitmap> reading) const { reading_ = BackgroundResult<Bitmap>(std::move(reading)); }

  // The files are drawn at twice the design size and at it, and each rendition after those halves the one before.
  PixelSize ExpectedSize() const override {
    const float scale = 2.f / static_cast<float>(1 << rendition_);
    return {static_cast<int>(std::ceil(size_.X * scale)), static_cast<int>(std::ceil(size_.Y * scale))};
  }

  // Made on the drawing thread as first asked for, before any of them is read.
  std::span<const SpriteTile> Tiles() const {
    const auto [width, height] = ExpectedSize();
    if ((width <= LargestWhole && height <= LargestWhole) || !tiles_.empty()) return tiles_;
    const auto fraction = [](int part, int whole) { return static_cast<float>(part) / static_cast<float>(whole); };
    for (int top = 0; top < height; top += TileSide) {
      for (int left = 0; left < width; left += TileSide) {
        const int right = std::min(width, left + TileSide), bottom = std::min(height, top + TileSide);
        const int x = std::max(0, left - 1), y = std::max(0, top - 1);
        const int tileWidth = std::min(width, right + 1) - x, tileHeight = std::min(height, bottom + 1) - y;
        const Picture* piece =
            tilePictures_.emplace_back(std::make_unique<SpriteTilePicture>(*this, x, y, tileWidth, tileHeight)).get();
        tiles_.push_back({piece,
                          {{fraction(left, width), 1 - fraction(bottom, height)},
                           {fraction(right, width), 1 - fraction(top, height)}},
                          {{fraction(left - x, tileWidth), 1 - fraction(bottom - y, tileHeight)},
                           {fraction(right - x, tileWidth), 1 - fraction(top - y, tileHeight)}}});
      }
    }
    return tiles_;
  }

  // The pixels from (x, y) of the rendition as ExpectedSize gives it, read once for the tiles that a frame reads. Where
  // the file is smaller than its sprite's size says, its last pixels are repeated.
  Bitmap Cut(int x, int y, int width, int height) const {
    const std::shared_ptr<const Bitmap> whole = Whole();
    if (whole->Pixels.empty()) return {};
    Bitmap cut(width, height);
    for (int row = 0; row < height; ++row) {
      const Pixel* from = &whole->At(0, std::min(y + row, whole->Height - 1));
      for (int column = 0; column < width; ++column) cut.At(column, row) = from[std::min(x + column, whole->Width - 1)];
    }
    return cut;
  }

 private:
  std::string TwinFile() const { return fmt::format("art/hd/{}.png", name_); }

  bool IsReadAnywhere() const { return !source_ && (rendition_ != HighDefinition || HasTwin()); }

  Bitmap Read() const {
    Bitmap bitmap = source_ ? source_->HighDefinition() : ReadFile();
    for (int step = source_ ? HighDefinition : StandardDefinition; step < rendition_; ++step) bitmap = Halved(bitmap);
    if (greyscale_ > 0) MakeGreyscale(bitmap, greyscale_);
    BleedColours(bitmap);
    return bitmap;
  }

  std::shared_ptr<const Bitmap> Whole() const {
    const std::lock_guard lock(wholeMutex_);
    if (std::shared_ptr<const Bitmap> kept = whole_.lock()) return kept;
    // A rendition that cannot be read fails each of its tiles at once, rather than being tried again for each.
    if (failure_) std::rethrow_exception(failure_);
    std::shared_ptr<const Bitmap> whole;
    try {
      whole = std::make_shared<const Bitmap>(Load());
    } catch (...) {
      failure_ = std::current_exception();
      throw;
    }
    whole_ = whole;
    TileSources::Get().Keep(whole);
    return whole;
  }

  // Asked once, before the picture may be read on another thread.
  bool HasTwin() const {
    if (!hasTwin_) hasTwin_ = ContentExists(TwinFile());
    return *hasTwin_;
  }

  Bitmap ReadFile() const {
    if (rendition_ == HighDefinition && !twinMissing_) {
      if (HasTwin()) return LoadPng(ContentPath(TwinFile()));
      twinMissing_ = true;
      EngineLog::Error("Can't find hd sprite for sd sprite " + name_);
    }
    return LoadPng(ContentPath(fmt::format("art/sd/{}.png", name_)));
  }

  std::string name_;
  Vec2 size_;
  Rendition rendition_;
  float greyscale_;
  std::shared_ptr<const SpriteSource> source_;
  mutable bool twinMissing_ = false;
  mutable std::optional<bool> hasTwin_;
  mutable std::vector<std::unique_ptr<SpriteTilePicture>> tilePictures_;
  mutable std::vector<SpriteTile> tiles_;
  mutable std::mutex wholeMutex_;
  mutable std::weak_ptr<const Bitmap> whole_;
  mutable std::exception_ptr failure_;
  // Last, so that the picture waits for its reading before anything that the reading uses goes.
  mutable BackgroundResult<Bitmap> reading_;
};

Bitmap SpriteTilePicture::Load() const {
  return whole_.Cut(x_, y_, width_, height_);
}

bool SpriteTilePicture::LoadsOnAnyThread() const {
  return whole_.LoadsOnAnyThread();
}

// The lines of one of the art build's lists, by their first column.
TextTable ReadSpriteList(std::string_view name) {
  TextTable rows;
  std::istringstream lines(ReadContent(name));
  for (std::string key, rest; std::getline(lines, key, '\t') && std::getline(lines, rest);) rows.Add(key, rest);
  rows.Seal();
  return rows;
}

}  // namespace

// What drawing reads of a sprite, its size, borders and coloured renditions, lies in its first cache line.
struct alignas(64) Sprite::Entry {
  Vec2 Size;
  SpriteSlice Slice;
  // Made when first drawn, and owned by the catalogue.
  std::array<const Picture*, RenditionCount> Coloured{};
  std::array<const Picture*, RenditionCount> Grey{};
  Vec2 Pivot;
  std::string Name;
  std::shared_ptr<const SpriteSource> Source;
  // The renditions between colour and grey, by their step, made as rarely as they are asked for.
  std::vector<std::pair<int, std::array<const Picture*, RenditionCount>>> PartlyGrey;
};

class SpriteCatalogue {
 public:
  static SpriteCatalogue& Get() { return ProcessWide<SpriteCatalogue>(); }

  bool Contains(std::string_view name) const {
    if (withheld_.contains(name)) return false;
    return metrics_.Contains(name) || entries_.contains(name);
  }

  Sprite Provide(const std::string& name, std::string_view metrics, std::shared_ptr<const SpriteSource> source) {
    if (const auto known = entries_.find(name); known != entries_.end()) return Sprite(&known->second);
    Sprite::Entry& entry = Add(name, metrics);
    entry.Source = std::move(source);
    return Sprite(&entry);
  }

  Sprite Find(std::string_view name) {
    if (!withheld_.contains(name)) {
      if (const auto known = entries_.find(name); known != entries_.end()) return Sprite(&known->second);
      if (const std::optional<std::string_view> row = metrics_.Find(name)) return Sprite(&Add(std::string(name), *row));
    }
    if (missing_.emplace(name).second) EngineLog::Error(fmt::format("There is no sprite \"{}\"", name));
    return {};
  }

  void SetInline(const std::string& key, Sprite sprite) {
    if (sprite) {
      replaced_[key] = sprite;
    } else {
      replaced_.erase(key);
    }
  }

  void Withhold(std::string_view name) { withheld_.emplace(name); }

  Sprite FindInline(std::string_view key) {
    if (const auto replaced = replaced_.find(key); replaced != replaced_.end()) return replaced->second;
    return Find(inline_.Find(key).value_or(key));
  }

  // Owns the renditions of sprites for as long as sprites are valid.
  const Picture* Keep(std::unique_ptr<const Picture> picture) {
    return renditions_.emplace_back(std::move(picture)).get();
  }

  bool HighDefinitionAllowed = true;

 private:
  Sprite::Entry& Add(const std::string& name, std::string_view metrics) {
    Sprite::Entry& entry = entries_[name];
    entry.Name = name;
    std::istringstream(std::string(metrics)) >> entry.Size.X >> entry.Size.Y >> entry.Slice.Left >> entry.Slice.Top >>
        entry.Slice.Right >> entry.Slice.Bottom >> entry.Pivot.X >> entry.Pivot.Y;
    return entry;
  }

  // The sizes and borders of every sprite in the art, which are many more than a run draws.
  TextTable metrics_ = ReadSpriteList("art/index.tsv");
  TextTable inline_ = ReadSpriteList("art/inline.tsv");
  std::map<std::string, Sprite, std::less<>> replaced_;
  std::map<std::string, Sprite::Entry, std::less<>> entries_;
  std::set<std::string> missing_;
  std::set<std::string, std::less<>> withheld_;
  std::vector<std::unique_ptr<const Picture>> renditions_;
};

Sprite Sprite::Named(std::string_view name) {
  return name.empty() ? Sprite() : SpriteCatalogue::Get().Find(name);
}

bool Sprite::Exists(std::string_view name) {
  return SpriteCatalogue::Get().Contains(name);
}

Sprite Sprite::Provide(const std::string& name, std::string_view metrics, std::shared_ptr<const SpriteSource> source) {
  return SpriteCatalogue::Get().Provide(name, metrics, std::move(source));
}

void Sprite::Withhold(std::string_view name) {
  SpriteCatalogue::Get().Withhold(name);
}

Sprite Sprite::Inline(std::string_view key) {
  return SpriteCatalogue::Get().FindInline(key);
}

void Sprite::SetInline(const std::string& key, Sprite sprite) {
  SpriteCatalogue::Get().SetInline(key, sprite);
}

void Sprite::AllowHighDefinition(bool allowed) {
  SpriteCatalogue::Get().HighDefinitionAllowed = allowed;
}

bool Sprite::IsHighDefinitionAllowed() {
  return SpriteCatalogue::Get().HighDefinitionAllowed;
}

const std::string& Sprite::Name() const {
  static const std::string none;
  return entry_ ? entry_->Name : none;
}

Vec2 Sprite::Size() const {
  return entry_ ? entry_->Size : Vec2{};
}

Vec2 Sprite::Pivot() const {
  return entry_ ? entry_->Pivot : Vec2{0.5f, 0.5f};
}

void Sprite::ReadBeforeShowing(float scale) const {
  if (!entry_) return;
  // Every rendition of a sprite is one of these.
  static_cast<const SpritePicture&>(*PictureFor(scale, false)).ReadBeside();
}

std::span<const SpriteTile> Sprite::TilesFor(float scale, float greyscale) const {
  if (!entry_) return {};
  return static_cast<const SpritePicture&>(*PictureFor(scale, greyscale)).Tiles();
}

void Sprite::LetGoOfTileSources() {
  TileSources::Get().LetGo();
}

void Sprite::LetGoOfPixelsNotShown() const {
  if (!entry_) return;
  for (const Picture* picture : entry_->Coloured) {
    if (picture) static_cast<const SpritePicture*>(picture)->LetGoOfReading();
  }
}

SpriteSlice Sprite::Slice() const {
  return entry_ ? entry_->Slice : SpriteSlice{};
}

std::shared_ptr<const Picture> Sprite::PictureFor(float scale, float greyscale) const {
  if (!entry_) return nullptr;
  Rendition rendition = RenditionFor(scale, entry_->Size);
  if (rendition == HighDefinition && !SpriteCatalogue::Get().HighDefinitionAllowed) rendition = StandardDefinition;
  const int step = static_cast<int>(std::lround(std::clamp(greyscale, 0.f, 1.f) * GreyscaleSteps));
  const auto renditions = [this, step]() -> std::array<const Picture*, RenditionCount>& {
    if (step == 0) return entry_->Coloured;
    if (step == GreyscaleSteps) return entry_->Grey;
    for (auto& [partly, pictures] : entry_->PartlyGrey) {
      if (partly == step) return pictures;
    }
    return entry_->PartlyGrey.emplace_back(step, std::array<const Picture*, RenditionCount>{}).second;
  };
  const Picture*& picture = renditions()[rendition];
  if (!picture) {
    picture = SpriteCatalogue::Get().Keep(std::make_unique<SpritePicture>(
        entry_->Name, entry_->Size, rendition, static_cast<float>(step) / GreyscaleSteps, entry_->Source));
  }
  // Shares in the ownership of nothing.
  return {std::shared_ptr<const Picture>(), picture};
}

namespace {

// As many as the atlas reads a frame's pictures with.
constexpr std::size_t ReadersAhead = 4;

struct ReadingAhead {
  const SpritePicture* Picture;
  std::promise<Bitmap> Pixels;
};

}  // namespace

SpritesReadAhead::SpritesReadAhead(std::span<const Picture* const> pictures, long mostPixels) {
  std::array<std::vector<ReadingAhead>, ReadersAhead> shares;
  long pixels = 0;
  for (const Picture* picture : pictures) {
    const auto* sprite = dynamic_cast<const SpritePicture*>(picture);
    if (!sprite || !sprite->LoadsOnAnyThread() || std::ranges::find(pictures_, picture) != pictures_.end()) continue;
    const PixelSize size = sprite->ExpectedSize();
    const long taken = long{size.Width} * size.Height;
    if (pixels + taken > mostPixels) continue;
    pixels += taken;
    // Dealt in turn, so that each reader comes to the first pictures first.
    std::vector<ReadingAhead>& share = shares[pictures_.size() % ReadersAhead];
    share.push_back({sprite, {}});
    sprite->AwaitReading(share.back().Pixels.get_future());
    pictures_.push_back(picture);
  }
  for (std::vector<ReadingAhead>& share : shares) {
    if (share.empty()) continue;
    readers_.push_back(BackgroundThreads::Get().Run([share = std::move(share)]() mutable {
      for (ReadingAhead& reading : share) SpritePicture::ReadInto(*reading.Picture, reading.Pixels);
    }));
  }
}

SpritesReadAhead& SpritesReadAhead::operator=(SpritesReadAhead&& other) noexcept {
  LetGo();
  pictures_ = std::move(other.pictures_);
  readers_ = std::move(other.readers_);
  return *this;
}

void SpritesReadAhead::LetGo() {
  readers_.clear();
  for (const Picture* picture : pictures_) static_cast<const SpritePicture*>(picture)->LetGoOfReading();
  pictures_.clear();
}

}  // namespace lw
