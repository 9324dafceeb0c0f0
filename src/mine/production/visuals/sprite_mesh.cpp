/*
 * Builds one list of triangles from a layout of sprite copies, each a quad of four vertices and
 * six indices.
 */
#include "mine/production/visuals/sprite_mesh.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"

namespace lw {

SpriteMesh::SpriteMesh(Sprite sprite, std::span<const SpriteData> layout) : sprite_(sprite) {
  for (const SpriteData& copy : layout) {
    // Runs before this copy's vertices are added, so the size is the index of its first corner:
    // the second copy gets 4, 5, 6, 4, 6, 7.
    for (const int corner : {0, 1, 2, 0, 2, 3}) indices_.push_back(static_cast<int>(vertices_.size()) + corner);
    const Transform place = Transform::From({copy.X, copy.Y}, copy.Rotation, sprite.Size() * copy.Scale);
    for (const Vec2 uv : {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}})
      vertices_.push_back({place.Apply(uv - Vec2{0.5f, 0.5f}), uv, Color{}});
  }
}

void SpriteMesh::AddTo(Node& node) const {
  Mesh& mesh = node.Add<Mesh>();
  mesh.SetSprite(sprite_);
  mesh.SetTriangles(vertices_, indices_);
}

}  // namespace lw
