#include "items/decorations/flag_cloth.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

// A grid of 4 x 2 cells: its points row by row from the lower left, two triangles a cell, the sprite laid over whole.
TEST(FlagCloth, TheGridSpansTheCornersRowByRow) {
  const ClothGrid grid = BuildClothGrid({10, -20}, {90, 20}, 4, 2);
  ASSERT_EQ(grid.Vertices.size(), 15u);
  ASSERT_EQ(grid.Indices.size(), 48u);
  EXPECT_EQ((std::vector<int>(grid.Indices.begin(), grid.Indices.begin() + 6)), (std::vector<int>{0, 5, 1, 1, 5, 6}));
  EXPECT_EQ((std::vector<int>(grid.Indices.end() - 6, grid.Indices.end())), (std::vector<int>{8, 13, 9, 9, 13, 14}));
  const auto at = [&](int x, int y) { return grid.Vertices[static_cast<std::size_t>(y * 5 + x)]; };
  EXPECT_EQ(at(0, 0).Position, (Vec2{10, -20}));
  EXPECT_EQ(at(4, 2).Position, (Vec2{90, 20}));
  EXPECT_EQ(at(1, 1).Position, (Vec2{30, 0}));
  EXPECT_EQ(at(4, 0).Uv, (Vec2{1, 0}));
  EXPECT_EQ(at(2, 2).Uv, (Vec2{0.5f, 1}));
}

// The cloth hangs from the pole: that edge never moves, the far edge swings, and its light stays a colour.
TEST(FlagCloth, TheWindMovesTheClothButNotItsEdgeAtThePole) {
  const Vec2 lowerLeft{0, 0}, upperRight{80, 40};
  const ClothGrid grid = BuildClothGrid(lowerLeft, upperRight, 4, 2);
  std::vector<MeshVertex> blown(grid.Vertices.size());
  float farthestSwing = 0;
  for (const double seconds : {0.0, 0.3, 0.6, 0.9}) {
    BlowCloth(grid.Vertices, lowerLeft, upperRight, ClothWind{}, seconds, blown);
    for (std::size_t i = 0; i < blown.size(); ++i) {
      const bool atThePole = i % 5 == 0;
      if (atThePole) {
        EXPECT_EQ(blown[i].Position, grid.Vertices[i].Position);
      }
      EXPECT_EQ(blown[i].Uv, grid.Vertices[i].Uv);
      EXPECT_GE(blown[i].Tint.R, 0);
      EXPECT_LE(blown[i].Tint.R, 1);
    }
    farthestSwing = std::max(farthestSwing, std::abs(blown[4].Position.Y - grid.Vertices[4].Position.Y));
  }
  EXPECT_GT(farthestSwing, 1);
  EXPECT_LE(farthestSwing, ClothWind{}.Amplitude * 40 + 0.01f);
}

}  // namespace
}  // namespace lw
