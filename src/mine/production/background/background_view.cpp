/*
 * Dresses the backdrop in the continent's sprites, lays the earth and fossils once at
 * construction, and later sizes the tunnel to the number of shafts. The looks come from the view's
 * data: colours, fossil kinds, lanes and seconds. FollowShafts is a separate call, and until it is
 * made the tunnel keeps the size it came with.
 */
#include "mine/production/background/background_view.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/image.h"
#include "mine/economy/mine_resources.h"
#include "mine/production/background/clouds_view.h"
#include "mine/production/corridor/corridor_config.h"
#include "mine/production/visuals/sprite_mesh.h"

namespace lw {

BackgroundView::BackgroundView(const ContinentResourceEntity& continent) : tunnel_(Child("Tunnel")) {
  Child<Image>("Sky").SetSprite(continent.SkySprite);
  Child<Image>("Landscape").SetSprite(continent.LandScapeSprite);
  Child<Image>("Turf").SetSprite(continent.Turf);
  Child<Image>("Tunnel").SetSprite(continent.ElevatorTunnelBackground);
  Child<Image>("TunnelEnd").SetSprite(continent.ElevatorTunnelEnd);
  Attach<BackgroundCloudsView>("Clouds", continent.CloudSprite);
  LayEarth(continent);
  ScatterFossils();
}

void BackgroundView::FollowShafts(const ReadOnlyProperty<int>& shaftCount, const CorridorConfig& corridors) {
  const auto tunnelSize = [this, &corridors](int count) {
    // Floor positions are negative, so the sign is turned to get a height. With the first floor at
    // -300 and an offset of -200, three shafts give 700, and none gives 300, as for one.
    return Vec2{tunnel_.Size().X, -corridors.GetCorridorPosition(std::max(count, 1)).Y};
  };
  tunnel_.SetSize(tunnelSize(shaftCount.Value()));
  // The present count was applied at once above; skipping it here keeps the tunnel from being dug
  // anew on opening. The config is captured by reference and must outlive this subscription.
  shaftCount.SkipLatestValueOnSubscribe().Select(tunnelSize).Subscribe(*this, [this](Vec2 size) {
    TweenSize(digging_, tunnel_, size, Data().Float("dig-seconds"));
  });
}

// One strip for each row of tiles, so that each can be a little darker than the one above, and is culled by itself.
void BackgroundView::LayEarth(const ContinentResourceEntity& continent) {
  Node& earth = Child("Earth");
  const Vec2 size = earth.Size();
  const float tileHeight = continent.Earth.Size().Y;
  const Color deepest = Data().Colour("deepest-earth");
  // A tile without height would never advance the depth, so it lays no strips.
  for (float depth = 0; tileHeight > 0 && depth < size.Y; depth += tileHeight) {
    Node& strip = earth.AddChild();
    strip.SetSize({size.X, tileHeight});
    // Counts from the middle of the earth: for a height of 300 and tiles of 100, the strips lie at
    // 100, 0 and -100.
    strip.SetY((size.Y - tileHeight) / 2 - depth);
    Image& image = strip.Add<Image>(continent.Earth);
    image.SetTiled(true);
    // The top strip keeps the default colour, and in that example the next two go a third and two
    // thirds of the way to the deepest one.
    image.SetColor(Color{} + (deepest - Color{}) * (depth / size.Y));
  }
}

// One in each band of earth between two shafts. The seed is fixed, so they lie where they lay the last time.
void BackgroundView::ScatterFossils() {
  // Kept in a local because the kinds are views, not strings of their own.
  const std::string names = Data().Text("fossils");
  const std::vector<std::string_view> kinds = SplitWords(names);
  // Also guards the remainder by the number of kinds below.
  if (kinds.empty()) return;
  const Vec2 lane = Data().Pair("fossil-lane");
  const Vec2 rows = Data().Pair("fossil-rows");
  const auto count = static_cast<int>(Child("Earth").Size().Y / -rows.Y);

  RandomSource random(42);
  std::vector<std::vector<SpriteData>> layouts(kinds.size());
  for (int row = 0; row < count; ++row) {
    // Kinds take turns by row and are gathered by kind, so that each needs one mesh. Another
    // random draw in this loop would move the fossils that follow.
    layouts[row % kinds.size()].push_back({.X = random.Range(lane.X, lane.Y),
                                           .Y = rows.X + rows.Y * static_cast<float>(row),
                                           .Rotation = random.Range(-12.0f, 12.0f)});
  }
  for (std::size_t kind = 0; kind < kinds.size(); ++kind)
    SpriteMesh(Sprite::Named(kinds[kind]), layouts[kind]).AddTo(Child("Fossils"));
}

}  // namespace lw
