/*
 * Builds the sprite tags that put icons into texts, from fixed tables of sprite numbers. The
 * getters for enumerations pass a table to IconOf, which throws for a value it does not list,
 * whereas the lookup for consumables works on ranges of ids and falls back to a default icon. A
 * number changed here must agree with the sprite list that the header names.
 */
#include "utility/text/inline_sprites.h"

#include "engine/core/errors.h"
#include "utility/logging/logger.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// Searches the pairs in order. An enumeration value added later compiles without an entry and
// throws only when its icon is asked for; argument serves just the message.
template <class E>
std::string IconOf(E value, const char* argument, std::initializer_list<std::pair<E, int>> icons) {
  for (const auto& [key, spriteId] : icons) {
    if (key == value) return InLineStringSpriteService::Sprite(spriteId);
  }
  throw ArgumentOutOfRangeError(Format("{0}: no icon exists for {1}", argument, value));
}

}  // namespace

std::string InLineStringSpriteService::Sprite(int spriteId) {
  return "<sprite=" + std::to_string(spriteId) + ">";
}

// Event has to return before the lookup, since the table has no entry for it and IconOf would
// throw.
std::string InLineStringSpriteService::GetCashSymbolIcon(CashType cashType) {
  using enum CashType;
  // Each event brings its own currency, which takes the place of this private-use character.
  if (cashType == Event) return "\U000FFFFF";
  return IconOf(cashType, "cashType",
                {{Regular, 42},
                 {Ice, 43},
                 {Fire, 44},
                 {Dawn, 66},
                 {Dusk, 72},
                 {Ancient, 80},
                 {RegularShards, 21},
                 {IceShards, 22},
                 {FireShards, 23},
                 {ImpossibleCash, 45}});
}

std::string InLineStringSpriteService::GetResourceIcon(MineResource mineResource) {
  using enum MineResource;
  // This is a plain Error, not the ArgumentOutOfRangeError that IconOf throws for other values
  // without an icon.
  if (mineResource == Event) throw Error("Legacy Usage, events now have their own get resource");
  return IconOf(
      mineResource, "mineResource",
      {{Coal, 0},           {Gold, 1},        {Ruby, 2},       {Diamond, 3},   {Emerald, 4},    {Moonstone, 5},
       {Amethyst, 6},       {Sapphire, 7},    {Crystal, 8},    {Jade, 9},      {Amber, 10},     {Sunstone, 11},
       {Topaz, 12},         {Platinum, 13},   {Obsidian, 14},  {Heliodor, 61}, {Realgar, 62},   {Alexandrite, 63},
       {Celestine, 64},     {Titanite, 65},   {Fluorite, 77},  {Quartz, 76},   {Aragonite, 75}, {Beryl, 74},
       {Calcite, 73},       {Aquamarine, 84}, {Ammolite, 85},  {Azurite, 86},  {Pearl, 87},     {Turquoise, 88},
       {RegularShards, 18}, {IceShards, 19},  {FireShards, 20}});
}

std::string InLineStringSpriteService::GetGemsIcon(GemType gemType) {
  return IconOf(gemType, "gemType", {{GemType::RegularGem, 15}, {GemType::IceGem, 16}, {GemType::FireGem, 17}});
}

std::string InLineStringSpriteService::GetSkillpointIcon(SkillType skillType) {
  using enum SkillType;
  return IconOf(skillType, "skillType", {{Regular, 30}, {Ice, 29}, {Fire, 31}, {Dawn, 67}, {Dusk, 78}, {Ancient, 79}});
}

std::string InLineStringSpriteService::GetChestIcon(ChestType type) {
  using enum ChestType;
  // Tutorial and Normal share one look, so five types give four icons.
  return IconOf(type, "type", {{Tutorial, 28}, {Normal, 28}, {Rare, 27}, {Epic, 26}, {Legendary, 25}});
}

}  // namespace lw

namespace lw {

std::string InLineStringSpriteService::GetConsumableInlineSprite(int consumableId) {
  struct Range {
    int First, Last, SpriteId;
  };
  // Both ends count, and the ranges do not overlap, so their order does not matter. Id 101 falls
  // in 100 to 106 and gives sprite 42; ids 8 and 9 lie between ranges and reach the fallback.
  static constexpr Range Ranges[] = {{1, 7, 48},       {10, 12, 53},     {201, 201, 53},   {203, 203, 53},
                                     {20, 23, 52},     {30, 31, 54},     {202, 202, 54},   {204, 204, 54},
                                     {40, 40, 57},     {90, 91, 57},     {50, 51, 58},     {60, 61, 49},
                                     {70, 70, 56},     {80, 80, 59},     {100, 106, 42},   {205, 207, 42},
                                     {1001, 1002, 71}, {1003, 1003, 70}, {2000, 2001, 39}, {2112, 2112, 39}};
  for (const Range& range : Ranges) {
    if (consumableId >= range.First && consumableId <= range.Last) return Sprite(range.SpriteId);
  }
  QORLogger::Error("Consumable sprite for id {0} doesnt exist in spritesheet", consumableId);
  // Ids 2000, 2001 and 2112 give this same sprite 39, so only the log tells an unknown id apart.
  return GetSuperCashIconInlineString();
}

}  // namespace lw
