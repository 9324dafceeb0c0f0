/*
 * Builds the flag's triangles and works out its waving shape at a given time. BlowCloth reads the
 * points that BuildClothGrid laid out at rest and writes moved, shaded ones elsewhere; it keeps no
 * state, so the same time gives the same shape.
 */
#include "items/decorations/flag_cloth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lw {

ClothGrid BuildClothGrid(Vec2 lowerLeft, Vec2 upperRight, int columns, int rows) {
  // At least one cell each way keeps the divisions below from dividing by zero.
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  ClothGrid grid;
  grid.Vertices.reserve(static_cast<std::size_t>((columns + 1) * (rows + 1)));
  for (int y = 0; y <= rows; ++y) {
    for (int x = 0; x <= columns; ++x) {
      const Vec2 uv{static_cast<float>(x) / static_cast<float>(columns),
                    static_cast<float>(y) / static_cast<float>(rows)};
      const Vec2 position{lowerLeft.X + (upperRight.X - lowerLeft.X) * uv.X,
                          lowerLeft.Y + (upperRight.Y - lowerLeft.Y) * uv.Y};
      grid.Vertices.push_back({position, uv, Color{}});
    }
  }
  grid.Indices.reserve(static_cast<std::size_t>(6 * columns * rows));
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      // The point above lies one row of columns + 1 points further on. With 8 columns, the cell at
      // x 2, y 1 has corner 11 and above 20: triangles 11, 20, 12 and 12, 20, 21.
      const int corner = y * (columns + 1) + x;
      const int above = corner + columns + 1;
      grid.Indices.insert(grid.Indices.end(), {corner, above, corner + 1, corner + 1, above, above + 1});
    }
  }
  return grid;
}

void BlowCloth(std::span<const MeshVertex> rest, Vec2 lowerLeft, Vec2 upperRight, const ClothWind& wind, double seconds,
               std::span<MeshVertex> blown) {
  const float width = upperRight.X - lowerLeft.X;
  const float height = upperRight.Y - lowerLeft.Y;
  // Only the fraction of a cycle matters to the sine. Taking it in double keeps the motion smooth
  // when seconds is large.
  const double cycle = std::fmod(seconds * wind.CyclesPerSecond, 1.0);
  const auto count = std::min(rest.size(), blown.size());
  for (std::size_t i = 0; i < count; ++i) {
    const MeshVertex& point = rest[i];
    // 0 at the pole and 1 at the far edge. It scales swing, gather and light alike, which holds
    // the pole's column still.
    const float fromPole = width != 0 ? (point.Position.X - lowerLeft.X) / width : 0;
    const auto phase =
        static_cast<float>(2 * std::numbers::pi * (cycle - static_cast<double>(fromPole * wind.WavesAcross)));
    const float swing = std::sin(phase) * fromPole;
    // The cloth is drawn in a little where it bends, so that it keeps its length.
    const float gather = (1 - std::cos(phase)) * fromPole * wind.Amplitude * 0.5f;
    const float light = 1 + wind.Shading * std::cos(phase) * fromPole;
    blown[i] = {{point.Position.X - gather * std::abs(width), point.Position.Y + swing * wind.Amplitude * height},
                point.Uv,
                {std::clamp(point.Tint.R * light, 0.f, 1.f), std::clamp(point.Tint.G * light, 0.f, 1.f),
                 std::clamp(point.Tint.B * light, 0.f, 1.f), point.Tint.A}};
  }
}

}  // namespace lw
