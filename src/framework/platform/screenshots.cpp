/*
 * Captures wait for the end of the frame, read the whole window, and cut the full bitmap down
 * afterwards. Both cropping and scaling go through one painter that fills a new bitmap from a
 * per-pixel function.
 */
#include "framework/platform/screenshots.h"

#include <algorithm>
#include <cmath>

namespace lw {
namespace {

// The result is a separate bitmap, so `pixelAt` may read the very picture that the caller then
// overwrites.
template <class PixelAt>
Bitmap Painted(int width, int height, PixelAt pixelAt) {
  Bitmap result(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) result.At(x, y) = pixelAt(x, y);
  }
  return result;
}

Bitmap Cropped(const Bitmap& screen, Rect area) {
  const auto within = [](float position, int size) { return static_cast<int>(std::clamp<float>(position, 0, size)); };
  const int left = within(area.Min.X, screen.Width);
  // Flooring the start before adding the width keeps the size whole: from 10.5, 100 wide, gives
  // columns 10 to 109.
  const int right = within(std::floor(area.Min.X) + area.Width(), screen.Width);
  const int bottom = within(area.Min.Y, screen.Height);
  const int top = within(std::floor(area.Min.Y) + area.Height(), screen.Height);
  // Areas count up from the bottom but rows count down from the top. In a window 600 high, an area
  // from 100 to 300 starts at row 300. An area outside the window gives an empty bitmap.
  return Painted(std::max(right - left, 0), std::max(top - bottom, 0),
                 [&](int x, int y) { return screen.At(left + x, screen.Height - top + y); });
}

// With a share from 0 to 1 each channel stays between its two ends, so it fits a byte.
Pixel Blend(Pixel from, Pixel to, float share) {
  const auto channel = [share](int a, int b) { return static_cast<std::uint8_t>(std::lrint(a + (b - a) * share)); };
  return {channel(from.R, to.R), channel(from.G, to.G), channel(from.B, to.B), channel(from.A, to.A)};
}

}  // namespace

Promise<Bitmap> ScreenShotService::CaptureScreenShot() {
  const PromiseFacade<Bitmap> result;
  NextFrame(FrameCountType::EndOfFrame).Subscribe(disposer_, [this, result] { result.Resolve(readScreen_()); });
  return result;
}

Promise<Bitmap> ScreenShotService::CaptureScreenShot(Rect area) {
  return CaptureScreenShot().ThenSelect(disposer_, [area](const Bitmap& screen) { return Cropped(screen, area); });
}

Promise<Bitmap> ScreenShotService::CaptureMiddleSquare() {
  return CaptureScreenShot().ThenSelect(disposer_, [](const Bitmap& screen) {
    const float side = std::min(screen.Width, screen.Height);
    return Cropped(screen, Rect::FromCenter({screen.Width / 2.0f, screen.Height / 2.0f}, {side, side}));
  });
}

void TextureScale::Point(Bitmap& picture, int width, int height) {
  // Multiplying before dividing keeps the index whole and below the source size: 2 columns widened
  // to 4 read 0, 0, 1, 1.
  picture = Painted(width, height,
                    [&](int x, int y) { return picture.At(x * picture.Width / width, y * picture.Height / height); });
}

void TextureScale::Bilinear(Bitmap& picture, int width, int height) {
  const int lastX = picture.Width - 1;
  const int lastY = picture.Height - 1;
  picture = Painted(width, height, [&](int x, int y) {
    const float sourceX = static_cast<float>(x * lastX) / width;
    const float sourceY = static_cast<float>(y * lastY) / height;
    const int left = static_cast<int>(sourceX);
    const int top = static_cast<int>(sourceY);
    const auto inRow = [&](int row) {
      // From 4 columns to 8, x = 7 gives 2.625: columns 2 and 3, the latter weighing 0.625. The
      // cap matters for a source one pixel wide, which has no right neighbour.
      return Blend(picture.At(left, row), picture.At(std::min(left + 1, lastX), row), sourceX - left);
    };
    return Blend(inRow(top), inRow(std::min(top + 1, lastY)), sourceY - top);
  });
}

}  // namespace lw
