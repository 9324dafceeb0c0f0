/*
 * Maps gem types, difficulties and blocks to localized terms, colours, shard currencies and HUD
 * counters. Each conversion first turns its value into a range-checked number, which then serves
 * as a table index or as an offset from the first enumerator of the target type.
 */
#include "features/mainland/super_mines/mainland_texts.h"

#include <fmt/core.h>

#include "engine/core/errors.h"
#include "localization/script_localization.h"
#include "utility/text/inline_sprites.h"

namespace lw {
namespace {

// An enum can hold a number without an enumerator, for example after a cast from stored data, so
// the range is checked before the number is used.
int GemNumber(GemType gemType) {
  const int number = static_cast<int>(gemType);
  if (number < 0 || number > 2) throw ArgumentOutOfRangeError("gemType: " + std::to_string(number));
  return number;
}

int DifficultyNumber(MainlandDifficulty difficulty) {
  const int number = static_cast<int>(difficulty);
  if (number < 0 || number > 2) throw ArgumentOutOfRangeError("mainlandDifficulty: " + std::to_string(number));
  return number;
}

// The check allows 0 to 2 whatever the table's size, so each table needs three entries in the
// order of the difficulties.
template <class Value, std::size_t Count>
const Value& ByDifficulty(MainlandDifficulty difficulty, const Value (&values)[Count]) {
  return values[DifficultyNumber(difficulty)];
}

}  // namespace

namespace GemTypeExtensions {

HudResourceType ToHudResourceType(GemType gemType) {
  // Relies on the gem counters being consecutive and in GemType's order: gem type 2 becomes
  // RegularGem + 2.
  return static_cast<HudResourceType>(static_cast<int>(HudResourceType::RegularGem) + GemNumber(gemType));
}

}  // namespace GemTypeExtensions

namespace MainlandDifficultiesExtensions {

std::string GetLocalizedString(MainlandDifficulty difficulty) {
  static const char* const terms[] = {"Easy", "Medium", "Hard"};
  return ScriptLocalization::Get(ByDifficulty(difficulty, terms));
}

std::string GetLocalizedColorizedString(MainlandDifficulty difficulty) {
  static const char* const colours[] = {"#00FF00", "#00FFFF", "#FF0000"};
  return fmt::format("<color={0}>{1}</color>", ByDifficulty(difficulty, colours), GetLocalizedString(difficulty));
}

CashType ToShardsType(MainlandDifficulty difficulty) {
  // The shard currencies must likewise stay consecutive, from easy to hard.
  return static_cast<CashType>(static_cast<int>(CashType::RegularShards) + DifficultyNumber(difficulty));
}

std::string ToLocalizedShardsType(MainlandDifficulty difficulty) {
  static const char* const terms[] = {"GreenShards", "BlueShards", "RedShards"};
  return ScriptLocalization::Get(ByDifficulty(difficulty, terms));
}

}  // namespace MainlandDifficultiesExtensions

namespace SuperMineBlockExtensions {

std::string GetLocalizedString(MainlandBlockType block) {
  const int number = static_cast<int>(block);
  // MysticCanyon is the upper bound, so a block added after it throws until this limit is moved.
  if (number < 0 || number > static_cast<int>(MainlandBlockType::MysticCanyon))
    throw ArgumentOutOfRangeError("mainlandDifficulty: " + std::to_string(number));
  // The enumerator's name is the localization key, so renaming a block also changes the term that
  // is looked up.
  return ScriptLocalization::Get(EnumName(block));
}

}  // namespace SuperMineBlockExtensions

}  // namespace lw
