#pragma once

#include <string>

#include "domain/cash_type.h"
#include "domain/collection_types.h"
#include "domain/gem_type.h"
#include "domain/mine_types.h"
#include "domain/skill_type.h"

namespace lw {

// The tags that place small icons inside texts. content/config/inline_sprites.json gives each number its sprite.
class InLineStringSpriteService {
 public:
  static std::string Sprite(int spriteId);
  // The same icon, tinted by the colour of the text around it instead of keeping its own.
  static std::string Tinted(int spriteId) { return "<sprite=" + std::to_string(spriteId) + " tint=1>"; }

  static std::string GetStarIcon() { return Sprite(24); }
  static std::string GetTintedStarIcon() { return Tinted(24); }
  static std::string GetEmptyStarIcon() { return Sprite(91); }
  static std::string GetArrowIcon() { return Sprite(34); }
  static std::string GetInfinityIcon() { return Sprite(35); }
  static std::string GetPlayArrowIcon() { return Sprite(36); }
  static std::string GetUnlockIcon() { return Sprite(38); }
  static std::string GetSuperCashIconInlineString() { return Sprite(39); }
  static std::string GetClockIcon() { return Sprite(40); }
  static std::string GetIncomeFactorIcon() { return Sprite(41); }
  static std::string GetGemsChest() { return Sprite(60); }
  static std::string GetExperienceIcon() { return Sprite(69); }
  static std::string GetImpossibleIslandMedalIcon() { return Sprite(89); }

  // These throw ArgumentOutOfRangeError for a value that has no icon.
  static std::string GetCashSymbolIcon(CashType cashType);
  static std::string GetResourceIcon(MineResource mineResource);
  static std::string GetGemsIcon(GemType gemType);
  static std::string GetSkillpointIcon(SkillType skillType);
  // The four chest looks; a target chest has none of its own.
  static std::string GetChestIcon(ChestType type);

  // The icon of a boost, instant cash or mystery item by its id. One that has none logs an Error and gives the super
  // cash icon.
  static std::string GetConsumableInlineSprite(int consumableId);
};

}  // namespace lw
