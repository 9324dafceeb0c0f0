#pragma once

#include "engine/assets/picture.h"
#include "engine/container/inject.h"
#include "engine/core/geometry.h"
#include "utility/promises/promise.h"

namespace lw {

// Captures the window when the current frame ends, never earlier.
class IScreenShotService {
 public:
  virtual ~IScreenShotService() = default;

  // All of it; an area, in window pixels from the bottom left and cut to the window; the largest square in its middle.
  virtual Promise<Bitmap> CaptureScreenShot() = 0;
  virtual Promise<Bitmap> CaptureScreenShot(Rect area) = 0;
  virtual Promise<Bitmap> CaptureMiddleSquare() = 0;
};

class ScreenShotService final : public Implements<IScreenShotService> {
 public:
  // Draws the frame and gives its pixels.
  using ScreenReader = Callback<Bitmap()>;

  LW_INJECT(ScreenShotService(ScreenReader readScreen, IDisposer& disposer))
      : readScreen_(std::move(readScreen)), disposer_(disposer) {}

  Promise<Bitmap> CaptureScreenShot() override;
  Promise<Bitmap> CaptureScreenShot(Rect area) override;
  Promise<Bitmap> CaptureMiddleSquare() override;

 private:
  ScreenReader readScreen_;
  IDisposer& disposer_;
};

// Resizes a picture in place, by taking the nearest pixel or by blending four.
class TextureScale {
 public:
  static void Point(Bitmap& picture, int width, int height);
  static void Bilinear(Bitmap& picture, int width, int height);
};

}  // namespace lw
