#include "engine/assets/bitmap_filters.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace lw {

Bitmap Halved(const Bitmap& bitmap) {
  Bitmap half((bitmap.Width + 1) / 2, (bitmap.Height + 1) / 2);
  for (int y = 0; y < half.Height; ++y) {
    for (int x = 0; x < half.Width; ++x) {
      int red = 0, green = 0, blue = 0, alpha = 0;
      for (int corner = 0; corner < 4; ++corner) {
        const Pixel pixel =
            bitmap.At(std::min(2 * x + corner % 2, bitmap.Width - 1), std::min(2 * y + corner / 2, bitmap.Height - 1));
        red += pixel.R * pixel.A;
        green += pixel.G * pixel.A;
        blue += pixel.B * pixel.A;
        alpha += pixel.A;
      }
      const auto mean = [](int sum, int weight) { return static_cast<std::uint8_t>((sum + weight / 2) / weight); };
      if (alpha > 0) half.At(x, y) = {mean(red, alpha), mean(green, alpha), mean(blue, alpha), mean(alpha, 4)};
    }
  }
  return half;
}

void MakeGreyscale(Bitmap& bitmap, float amount) {
  const int grey = static_cast<int>(std::lround(std::clamp(amount, 0.f, 1.f) * 256));
  const auto towards = [grey](int channel, int target) {
    return static_cast<std::uint8_t>(channel + ((target - channel) * grey) / 256);
  };
  for (Pixel& pixel : bitmap.Pixels) {
    const int target = (77 * pixel.R + 150 * pixel.G + 29 * pixel.B) / 256;
    pixel.R = towards(pixel.R, target);
    pixel.G = towards(pixel.G, target);
    pixel.B = towards(pixel.B, target);
  }
}

namespace {

// The pixels that go together when a span is tested at once.
constexpr int SpanPixels = 8;

// Whether all the pixels of the span that starts at `pixels` are clear, if `clear`, or all fully opaque. The test is
// coarse: a span with some that are only partly transparent fails it.
bool IsAllAlike(const Pixel* pixels, bool clear) {
  constexpr std::array<Pixel, 2> Opaque{Pixel{0, 0, 0, 255}, Pixel{0, 0, 0, 255}};
  constexpr auto Alphas = std::bit_cast<std::uint64_t>(Opaque);
  for (int pair = 0; pair < SpanPixels; pair += 2) {
    std::uint64_t two = 0;
    std::memcpy(&two, pixels + pair, sizeof two);
    if ((two & Alphas) != (clear ? 0 : Alphas)) return false;
  }
  return true;
}

}  // namespace

// A pixel changes only where it, or the next one, is clear and its neighbour is not. Spans that are clear or opaque
// throughout, above and before as well, are passed over, most of a sprite.
void BleedColours(Bitmap& bitmap) {
  const auto bleed = [](Pixel& first, Pixel& second) {
    if (first.A == 0) {
      first = {second.R, second.G, second.B, 0};
    } else {
      second = {first.R, first.G, first.B, 0};
    }
  };
  const int width = bitmap.Width;
  for (int y = 0; y < bitmap.Height; ++y) {
    Pixel* row = bitmap.Pixels.data() + static_cast<std::ptrdiff_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const bool clear = row[x].A == 0;
      const bool isSpanAlike =
          x % SpanPixels == 0 && x + SpanPixels <= width && (x == 0 || clear == (row[x - 1].A == 0));
      if (isSpanAlike && IsAllAlike(row + x, clear) && (y == 0 || IsAllAlike(row + x - width, clear))) {
        x += SpanPixels - 1;
        continue;
      }
      if (x > 0 && clear != (row[x - 1].A == 0)) bleed(row[x], row[x - 1]);
      if (y > 0 && clear != (row[x - width].A == 0)) bleed(row[x], row[x - width]);
    }
  }
}

}  // namespace lw
