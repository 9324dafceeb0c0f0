#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/background.h"
#include "engine/core/geometry.h"

namespace lw {

class Picture;
struct Bitmap;

// The borders of a nine-slice sprite, which keep their size when it is stretched.
struct SpriteSlice {
  float Left = 0, Top = 0, Right = 0, Bottom = 0;

  bool operator==(const SpriteSlice&) const = default;
};

// A part of a large rendition of a sprite, drawn in its place where only some of the rendition shows, so that what the
// screen does not show is never stored. It holds a pixel of its neighbours' around its part, so that filtering across
// the seam reads what the whole rendition would.
struct SpriteTile {
  const Picture* Piece = nullptr;
  // The part of the sprite that it shows, and where that lies within the tile's own pixels, both as fractions from the
  // bottom left.
  Rect Part;
  Rect Uv;
};

// The pixels of a sprite that comes from elsewhere than content/art, such as a downloaded bundle: its high-definition
// rendition, twice its size in design pixels. Asked for on the main thread, when the sprite is first drawn.
class SpriteSource {
 public:
  virtual ~SpriteSource() = default;
  virtual Bitmap HighDefinition() const = 0;
};

// A picture from content/art, by name. It is as cheap to copy as a pointer and valid as long as the application object.
// Its pixels are not read until it is drawn. The empty sprite has no name and no size, and draws nothing.
class Sprite {
 public:
  Sprite() = default;

  // The sprite "<sheet>/<name>". An unknown name logs an error, once, and gives the empty sprite; so does "", silently.
  static Sprite Named(std::string_view name);
  static bool Exists(std::string_view name);
  // The sprite of a text's <sprite=...> tag: a key of content/config/inline_sprites.json, or else a sprite's name.
  static Sprite Inline(std::string_view key);
  // Lets an inline key stand for another sprite from now on, as content that arrives later brings its own icons; an
  // empty sprite takes the key back to what the config says.
  static void SetInline(const std::string& key, Sprite sprite);
  // Adds a sprite whose pixels come from `source`, with its metrics as art/index.tsv writes them ("width height left
  // top right bottom pivotX pivotY"). A name that is taken keeps its first sprite. Valid as long as the application.
  static Sprite Provide(const std::string& name, std::string_view metrics, std::shared_ptr<const SpriteSource> source);
  // For a test of missing art: the sprite counts as absent until the process-wide state is reset. Sprites of that name
  // already handed out stay valid.
  static void Withhold(std::string_view name);

  explicit operator bool() const { return entry_ != nullptr; }
  bool operator==(const Sprite&) const = default;

  // The size is in design pixels, the pivot a fraction of it from the bottom left.
  const std::string& Name() const;
  Vec2 Size() const;
  Vec2 Pivot() const;
  SpriteSlice Slice() const;
  bool IsSliced() const { return Slice() != SpriteSlice{}; }

  // The rendition that looks best where one of its design pixels covers `scale` pixels of the window. The catalogue of
  // sprites keeps it as long as the sprite is valid, so the pointer owns nothing, and copying it touches no count.
  // `greyscale` is how far its colours give way to grey, from 0 to 1, in steps of 1 / GreyscaleSteps.
  std::shared_ptr<const Picture> PictureFor(float scale, float greyscale) const;
  static constexpr int GreyscaleSteps = 20;
  // The rendition that PictureFor gives, cut into tiles, when it is too large to be stored whole for a part of it;
  // empty for a smaller one.
  std::span<const SpriteTile> TilesFor(float scale, float greyscale) const;
  // The whole renditions that tiles are cut from are kept while the tiles of a frame are read: call between frames.
  static void LetGoOfTileSources();

  // Begins reading the pixels of the rendition that looks best at `scale` beside this thread, for a screen that is
  // shown before anything else is ready, as the loading screen, to take when it is first drawn. They are not kept
  // once drawn, as a backdrop as large as the window would hold 2 MB while it is away: each showing reads them again.
  // What no frame took by the time the screen goes, as in a run without a window, `LetGoOfPixelsNotShown` lets go of.
  void ReadBeforeShowing(float scale) const;
  void LetGoOfPixelsNotShown() const;

  // Whether magnified sprites use their high-definition twins, as they do at first. A sprite without a twin logs an
  // error, once, and stays in standard definition.
  static void AllowHighDefinition(bool allowed);
  static bool IsHighDefinitionAllowed();

 private:
  friend class SpriteCatalogue;
  struct Entry;

  explicit Sprite(Entry* entry) : entry_(entry) {}

  Entry* entry_ = nullptr;
};

// Sprites' pixels read beside the drawing thread before any frame asks for them, as for a window's first frame while
// its renderer is being made: a few threads read them in the order given, each picture's next `Load` takes what was
// read for it, and letting go of this waits for the reading and lets go of what no `Load` took.
class SpritesReadAhead {
 public:
  SpritesReadAhead() = default;
  // Those of `pictures` that are sprites read from their files, and not being read already, up to `mostPixels`.
  SpritesReadAhead(std::span<const Picture* const> pictures, long mostPixels);
  SpritesReadAhead(SpritesReadAhead&&) = default;
  SpritesReadAhead& operator=(SpritesReadAhead&& other) noexcept;
  SpritesReadAhead(const SpritesReadAhead&) = delete;
  ~SpritesReadAhead() { LetGo(); }

  int Count() const { return static_cast<int>(pictures_.size()); }

 private:
  void LetGo();

  std::vector<const Picture*> pictures_;
  std::vector<BackgroundResult<void>> readers_;
};

}  // namespace lw
