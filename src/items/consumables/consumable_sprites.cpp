/*
 * Finds the picture name for an item id, trying the special sources before the configured table.
 * Instant cash goes through the heap of its continent, a registered kind may give its own picture,
 * and the rest comes from the configuration. The daily reward puts a table of overrides in front
 * of that same path.
 */
#include "items/consumables/consumable_sprites.h"

#include "engine/core/errors.h"
#include "items/consumables/consumable_kinds.h"
#include "mine/economy/economy_interfaces.h"
#include "utility/text/format.h"

namespace lw {
namespace {

const std::string& Lookup(const std::map<std::string, std::string>& sprites, const std::string& key) {
  const auto sprite = sprites.find(key);
  // An empty entry counts as a missing one, so a blank in the configuration fails with its key
  // named and doesn't show as a blank picture.
  if (sprite == sprites.end() || sprite->second.empty())
    throw ContentError("config/consumable_sprites.json", 0, "No ConsumableSprite defined for consumable Id: " + key);
  return sprite->second;
}

}  // namespace

std::string ConsumableSpriteService::GetConsumableSprite(int id) const {
  const std::string key = std::to_string(id);
  // Contains guards the type query: an id outside the item table skips both special cases and goes
  // straight to the configured pictures.
  if (items_.Contains(id) && items_.GetConsumableType(id) == ConsumableType::InstantCash) {
    // The entry is no picture but a heap's name, such as "X2", which must parse as the enumeration
    // before the proxy can choose the icon.
    const auto type = ParseEnum<InstantCashIconsType>(Lookup(config_.ContinentSpecificConsumables, key));
    if (!type) throw ContentError("config/consumable_sprites.json", 0, "No instant cash heap for " + key);
    return instantCash_.GetContinentSpecificConsumableIconSprite(*type).Name();
  }
  if (items_.Contains(id)) {
    std::string own = kinds_.Sprite(items_.GetConsumableType(id), id);
    if (!own.empty()) return own;
  }
  return Lookup(config_.ConsumableSprites, key);
}

std::string ConsumableSpriteService::GetGenericConsumableSprite(ConsumableType type) const {
  return Lookup(config_.GenericConsumableSprites, EnumName(type));
}

std::string ConsumableSpriteService::GetDailyRewardConsumableSprite(int id, bool superCashReductionEnabled) const {
  const auto& overrides =
      superCashReductionEnabled ? config_.SuperCashReductionDailyRewardOverrides : config_.DailyRewardOverrides;
  // Just one override table is consulted: with the reduction on, an id that only
  // DailyRewardOverrides lists gets its usual picture.
  const auto sprite = overrides.find(std::to_string(id));
  return sprite != overrides.end() && !sprite->second.empty() ? sprite->second : GetConsumableSprite(id);
}

}  // namespace lw
