/*
 * Turns the mainland's config values into sprites, colours and block entries. Sprite names end in
 * NamedOrNone, and difficulty-dependent ones pass through OfDifficulty first. The lookups scan
 * their lists and take the first match, so a duplicate entry further down has no effect. They
 * differ on a missing block: one returns null, the others throw.
 */
#include "features/mainland/super_mines/ui/mainland_look.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/strings.h"
#include "utility/text/colors.h"

namespace lw {

namespace {

// An empty name is a picture left out on purpose.
Sprite NamedOrNone(const std::string& name) {
  return name.empty() ? Sprite() : Sprite::Named(name);
}

Sprite OfDifficulty(const std::string& pattern, MainlandDifficulty difficulty) {
  // For Hard, a pattern such as "mine_*_open" becomes "mine_hard_open". An empty pattern stays
  // empty and so still gives the empty sprite.
  return NamedOrNone(ReplaceAll(pattern, "*", ToLower(EnumName(difficulty))));
}

}  // namespace

const BlockLevelVisualsMapping* MainlandMineBlockLevelConfig::GetVisualsForBlockType(MainlandBlockType block) const {
  const auto found = std::ranges::find(BlockLevelVisualsMappings, block, &BlockLevelVisualsMapping::Block);
  // The pointer leads into the config's own vector, so it holds only while that vector is alive
  // and unchanged.
  return found == BlockLevelVisualsMappings.end() ? nullptr : &*found;
}

Sprite MainlandMineBlockLevelConfig::GetGemLayerForMineDifficulty(MainlandDifficulty difficulty) const {
  switch (difficulty) {
    case MainlandDifficulty::Easy: return NamedOrNone(GreenGemLayer);
    case MainlandDifficulty::Medium: return NamedOrNone(BlueGemLayer);
    case MainlandDifficulty::Hard: return NamedOrNone(RedGemLayer);
  }
  // Reached only by a value cast from outside the enumeration; an empty layer name returns an
  // empty sprite above instead.
  throw ArgumentOutOfRangeError("No layer sprite defined for difficulty");
}

Sprite MainlandMineBlockLevelConfig::MineOpen(MainlandDifficulty difficulty) const {
  return OfDifficulty(MineOpenSprite, difficulty);
}

Sprite MainlandMineBlockLevelConfig::MineActive(MainlandDifficulty difficulty) const {
  return OfDifficulty(MineActiveSprite, difficulty);
}

Sprite MainlandMineBlockLevelConfig::MineClosed(MainlandDifficulty difficulty) const {
  return OfDifficulty(MineClosedSprite, difficulty);
}

Color MainlandMineBlockLevelConfig::GrayOn() const {
  // Text that does not parse as a colour falls back to mid grey.
  return Color::Parse(GrayOnColor).value_or(Color{0.5f, 0.5f, 0.5f});
}

Color MainlandMineBlockLevelConfig::GrayOff() const {
  return Color::Parse(GrayOffColor).value_or(VTLColor::White);
}

Sprite SuperMineEntryConfig::MinesSprite(MainlandBlockType blockName, int mineOrder,
                                         MainlandDifficulty difficulty) const {
  const auto found = std::ranges::find(SuperMineIcons, blockName, &lw::SuperMineIcons::BlockName);
  // The missing block is tested first, since found must not be dereferenced at the end. With three
  // icons, places 0 to 2 pass and 3 throws.
  if (found == SuperMineIcons.end() || mineOrder < 0 || mineOrder >= static_cast<int>(found->IconList.size()))
    throw ArgumentOutOfRangeError("mineOrder");
  return OfDifficulty(found->IconList[static_cast<std::size_t>(mineOrder)], difficulty);
}

Sprite SuperMineEntryConfig::GetEndButtonSpriteBasedOnCompletion(bool isMineComplete) const {
  return NamedOrNone(isMineComplete ? EndMineButtonSprite : EndMineEarlyButtonSprite);
}

const MainlandMineBlockConfig& MainlandFactoryConfig::BlockConfig(MainlandBlockType block) const {
  const auto found = std::ranges::find(BlockConfigs, block, &MainlandMineBlockConfig::BlockIdName);
  if (found == BlockConfigs.end())
    throw ContentError("config/mainland_factory.json", 0, "no block config for " + std::string(EnumName(block)));
  return *found;
}

}  // namespace lw
