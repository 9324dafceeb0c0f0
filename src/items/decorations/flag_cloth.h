#pragma once

#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/draw_list.h"

namespace lw {

// A flag's cloth as a grid of (columns + 1) x (rows + 1) points between two corners, row by row from the bottom, with
// the sprite laid over it whole. Each cell is two triangles.
struct ClothGrid {
  std::vector<MeshVertex> Vertices;
  std::vector<int> Indices;
};
ClothGrid BuildClothGrid(Vec2 lowerLeft, Vec2 upperRight, int columns, int rows);

// The wind in the cloth: waves that run from the pole outwards. Amplitude is a fraction of the cloth's height.
struct ClothWind {
  float Amplitude = 0.08f;
  float WavesAcross = 1.2f;
  float CyclesPerSecond = 0.7f;
  // How much lighter a crest and darker a trough look.
  float Shading = 0.14f;
};

// Writes the grid as the wind has moved it at that time into `blown`, which is as long as `rest`. The column at the
// pole stays where it is; the farther a point from it, the more it moves.
void BlowCloth(std::span<const MeshVertex> rest, Vec2 lowerLeft, Vec2 upperRight, const ClothWind& wind, double seconds,
               std::span<MeshVertex> blown);

}  // namespace lw
