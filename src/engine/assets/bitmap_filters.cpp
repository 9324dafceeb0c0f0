#include "engine/assets/bitmap_filters.h"

#include <algorithm>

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

void MakeGreyscale(Bitmap& bitmap) {
  for (Pixel& pixel : bitmap.Pixels) {
    pixel.R = pixel.G = pixel.B = static_cast<std::uint8_t>((77 * pixel.R + 150 * pixel.G + 29 * pixel.B) / 256);
  }
}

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
      if (x > 0 && clear != (row[x - 1].A == 0)) bleed(row[x], row[x - 1]);
      if (y > 0 && clear != (row[x - width].A == 0)) bleed(row[x], row[x - width]);
    }
  }
}

}  // namespace lw
