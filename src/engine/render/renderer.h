#pragma once

#include <memory>

#include "engine/assets/picture.h"
#include "engine/core/callback.h"
#include "engine/core/geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace lw {

class DrawList;
class Texturing;

// Shows draw lists. Sprites and glyphs are packed into shared atlas pages when they are first drawn, and polygons that
// do not overlap are reordered to share a draw call. It must be destroyed before its SDL renderer.
class Renderer {
 public:
  // It takes `firstPage`, when given, as the atlas's first page.
  explicit Renderer(SDL_Renderer* target, SDL_Texture* firstPage = nullptr);
  ~Renderer();

  // Clears the target and draws the list. Presenting is left to the window's owner.
  void Draw(const DrawList& list, Color background = {0, 0, 0, 1});
  // The two halves of Draw: sorting the list into batches, and handing the last batches to SDL. The list is drawn from
  // where it lies, so it must be kept, unchanged, until it has been submitted; a list changed in between is not drawn.
  void Prepare(const DrawList& list);
  void Submit(Color background = {0, 0, 0, 1});
  // What has been drawn and not yet presented; SavePng makes it a screenshot.
  Bitmap ReadPixels() const;
  // The same, handed over a band of rows at a time from the top, so that a screenshot need not be held whole. The
  // band is valid during the call.
  void ReadPixels(const Callback<void(const Bitmap& rows)>& readRows) const;

  // Lets go of the atlas pages that the prepared list does not draw from, and of their pictures, which otherwise stay
  // while there is room for them. Call it between Prepare and Submit.
  void LetGoOfUnshownPictures();
  // Frees all textures, for when memory is short or the device has lost them. They come back as they are needed.
  void ReleaseTextures();

  // What the last list takes.
  struct Statistics {
    int DrawCalls = 0;
    int Polygons = 0;
    int AtlasPages = 0;
    long AtlasPixels = 0;
  };
  Statistics LastFrame() const { return statistics_; }

 private:
  struct State;

  SDL_Renderer* target_;
  std::unique_ptr<State> state_;
  std::unique_ptr<Texturing> texturing_;
  Statistics statistics_;
};

}  // namespace lw
