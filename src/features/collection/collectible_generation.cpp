/*
 * Works out what a chest contains: how many parts of each rarity, over how many different cards,
 * and which cards. CollectibleGenerator leads: it adds up the room left on the provider's cards,
 * lets a strategy turn that into parts and card counts per rarity, then draws the cards and
 * spreads the parts over them. The regular strategy rolls its parts one at a time, while the
 * target strategy starts from fixed amounts and moves what does not fit. No card is changed here;
 * the result is a list of gains for the caller to apply. The searches for a neighbouring rarity
 * rely on the enum's values running from 1 to 4.
 */
#include "features/collection/collectible_generation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/core/errors.h"
#include "engine/core/random.h"

namespace lw {

namespace {

// An index in [0, count), from the game's one source of chance.
std::size_t RandomIndex(std::size_t count) {
  // Range leaves out its upper bound, which is also why GetRandomRarity passes high + 1. The count
  // must be at least 1, as an empty range has no index to give.
  return static_cast<std::size_t>(Random::Range(0, static_cast<int>(count)));
}

template <class T>
void Shuffle(std::vector<T>& items) {
  // A Fisher-Yates shuffle from the back: each slot swaps with a random one at or before it,
  // itself included, which makes all orders equally likely. Lists of zero or one item skip the
  // loop, so RandomIndex is never asked for an index out of 0.
  for (std::size_t index = items.size(); index > 1; --index) std::swap(items[index - 1], items[RandomIndex(index)]);
}

int Sum(const RarityCounts& counts) {
  int total = 0;
  for (const auto& entry : counts) total += entry.second;
  return total;
}

int SaturatedInt(std::int64_t value) {
  // Clamps where a plain cast would wrap: 3,000,000,000 would turn negative and read as no room at
  // all.
  return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

// What the card can still take up to its top level.
std::int64_t PartsLeft(const ICollectible& card) {
  // Parts already held count against the need, so the sum starts below zero. A card at level 3 of
  // 5 that holds 4 parts and needs 10 and then 20 has -4 + 10 + 20 = 26 left. A surplus gives 0,
  // so it cannot reduce the room counted for other cards.
  std::int64_t left = -card.Parts().Value();
  for (int level = card.Level().Value(); level < card.MaxLevel(); ++level) left += card.RequiredPartsAtLevel(level);
  return std::max<std::int64_t>(left, 0);
}

// The list is taken by value because it is filtered in place; the cards that stay keep their
// order.
std::vector<ICollectible*> Upgradeable(std::vector<ICollectible*> cards) {
  std::erase_if(cards, [](const ICollectible* card) { return card->Level().Value() >= card->MaxLevel(); });
  return cards;
}

// The rarities that take the overflow of one, nearest first: below it downwards, then above it upwards.
std::vector<CollectibleRarity> FillOrder(CollectibleRarity rarity) {
  std::vector<CollectibleRarity> order;
  const int own = static_cast<int>(rarity);
  // Rarity 3, for example, gives the order 2, 1, 4.
  for (int lower = own - 1; lower >= 1; --lower) order.push_back(static_cast<CollectibleRarity>(lower));
  for (int higher = own + 1; higher <= 4; ++higher) order.push_back(static_cast<CollectibleRarity>(higher));
  return order;
}

}  // namespace

// ---- CollectibleGenerator ----

std::vector<CollectibleGain> CollectibleGenerator::GenerateCollectibles(
    ChestType chestType, const ICollectiblesPerRarityStrategy& strategy,
    const IUpgradeableCollectiblesProvider& provider) const {
  RarityCounts remaining = ZeroRarityCounts();
  for (const CollectibleRarity rarity : AllCollectibleRarities) {
    std::int64_t left = 0;
    for (const ICollectible* card : provider.AllUpgradeableCollectiblesOfRarity(rarity)) left += PartsLeft(*card);
    remaining[rarity] = SaturatedInt(left);
  }
  const RarityCounts parts = strategy.GetCollectiblesPerRarity(chestType, remaining);
  // Must follow the parts, since the regular strategy derives its card counts from them.
  const RarityCounts cards = strategy.GetUniqueCollectiblesPerRarity(chestType, parts, provider);

  std::vector<CollectibleGain> gains;
  int awarded = 0;
  for (const CollectibleRarity rarity : AllCollectibleRarities) {
    const int rarityParts = parts.At(rarity);
    // Parts of a rarity that gets no cards are not lost: they are missing from `awarded` and so
    // turn up in `leftover` below.
    if (rarityParts <= 0 || cards.At(rarity) <= 0) continue;
    const std::vector<ICollectible*> chosen = provider.GetAwardedCollectiblesOfRarity(rarity, cards.At(rarity));
    if (chosen.empty()) continue;
    // The list already holds the cards of earlier rarities, so the random draws below must start
    // from this offset.
    const std::size_t first = gains.size();
    // One part each first, then the rest at random: 10 parts over 3 cards give 1 each and deal out
    // 7 more, perhaps ending as 4, 1 and 5.
    for (const ICollectible* card : chosen) gains.push_back({card->Identifier(), 1});
    for (int part = static_cast<int>(chosen.size()); part < rarityParts; ++part) {
      ++gains[first + RandomIndex(chosen.size())].Amount;
    }
    // When cards outnumber parts, each card still gets its one part, so 2 parts over 3 cards count
    // as 3 awarded. This can push `leftover` below zero, which the test below treats as nothing
    // left.
    awarded += std::max(rarityParts, static_cast<int>(chosen.size()));
  }

  const int leftover = Sum(parts) - awarded;
  if (leftover > 0) {
    // Parts remain but no rarity produced a card. Stopping here also protects front() below, which
    // needs an element. A chest with no parts at all skips this block and returns an empty list.
    if (gains.empty()) throw InvalidOperationError("The chest's parts found no card to go to");
    // Gains were added rarity by rarity, so the front one belongs to the first rarity awarded.
    // Shuffling before this point would put a random rarity there.
    const CollectibleRarity lowest = gains.front().Identifier.Rarity;
    std::vector<std::size_t> lowestGains;
    for (std::size_t index = 0; index < gains.size(); ++index) {
      if (gains[index].Identifier.Rarity == lowest) lowestGains.push_back(index);
    }
    for (int part = 0; part < leftover; ++part) ++gains[lowestGains[RandomIndex(lowestGains.size())]].Amount;
  }
  Shuffle(gains);
  return gains;
}

// ---- RandomCollectibleRarityProviderService ----

CollectibleRarity RandomCollectibleRarityProviderService::GetRandomRarity(
    const std::vector<CollectibleRarityCondition>& conditions, const std::vector<CollectibleRarity>& excluded) const {
  const auto isExcluded = [&](CollectibleRarity rarity) {
    return std::find(excluded.begin(), excluded.end(), rarity) != excluded.end();
  };
  // The bounds start crossed and stay so if the list is empty or every condition is excluded,
  // which the check below turns into an error.
  int low = std::numeric_limits<int>::max();
  int high = std::numeric_limits<int>::min();
  for (const CollectibleRarityCondition& condition : conditions) {
    if (isExcluded(condition.Rarity)) continue;
    low = std::min(low, condition.MinRoll);
    high = std::max(high, condition.MaxRoll);
  }
  if (low > high) throw ArgumentOutOfRangeError("No valid rarity was found for.");
  // Only excluded ranges at the ends are cut off. With ranges 1-60, 61-90 and 91-100 and the
  // middle one excluded, the roll still runs from 1 to 100; a 75 hits the excluded rarity and
  // moves to the nearest allowed one below.
  const int roll = Random::Range(low, high + 1);
  const auto hit = std::find_if(conditions.begin(), conditions.end(), [roll](const CollectibleRarityCondition& c) {
    return c.MinRoll <= roll && roll <= c.MaxRoll;
  });
  // The ranges are expected to join up: a roll that falls into a gap between them ends here.
  if (hit == conditions.end()) throw ArgumentOutOfRangeError("No loot was found in range for random value.");
  if (!isExcluded(hit->Rarity)) return hit->Rarity;
  const int own = static_cast<int>(hit->Rarity);
  for (int lower = own - 1; lower >= 1; --lower) {
    if (!isExcluded(static_cast<CollectibleRarity>(lower))) return static_cast<CollectibleRarity>(lower);
  }
  for (int higher = own + 1; higher <= 4; ++higher) {
    if (!isExcluded(static_cast<CollectibleRarity>(higher))) return static_cast<CollectibleRarity>(higher);
  }
  throw ArgumentOutOfRangeError("No valid rarity was found for.");
}

// ---- CollectibleChestCollectiblePerRarityStrategy ----

CollectibleChestCollectiblePerRarityStrategy::CollectibleChestCollectiblePerRarityStrategy(
    std::vector<CollectibleRarityCondition> conditions, const ICollectibleChestsData& chests)
    : conditions_(std::move(conditions)), chests_(chests) {}

RarityCounts CollectibleChestCollectiblePerRarityStrategy::GetCollectiblesPerRarity(
    ChestType chestType, const RarityCounts& remaining) const {
  RarityCounts given = ZeroRarityCounts();
  const int left = Sum(remaining);
  int total = std::min(chests_.PartsInChest(static_cast<int>(chestType)), left);
  // The chest holds at least as much as the cards can take, so each rarity simply gets its full
  // room. With 50 parts in the chest and room for 30, the total is 30 and nothing is rolled.
  if (total == left) return remaining;
  for (const CollectibleRarity rarity : AllCollectibleRarities) {
    const int guaranteed = GuaranteedPartsAmount(chestType, rarity);
    if (guaranteed <= 0) continue;
    given[rarity] = std::min(guaranteed, remaining.At(rarity));
    // Guaranteed parts are part of the chest's total, not a bonus: of 20 parts with 5 and 1
    // guaranteed, 14 are left to roll.
    total -= given[rarity];
  }
  std::vector<CollectibleRarity> excluded;
  // After the early return there is more room than parts, so some rarity has room while the total
  // is above zero. Each pass either gives a part or excludes a full rarity, which is not returned
  // again, so the loop ends. A pass that only excludes costs no part.
  while (total > 0) {
    const CollectibleRarity rarity = rarities_.GetRandomRarity(conditions_, excluded);
    if (given[rarity] < remaining.At(rarity)) {
      ++given[rarity];
      --total;
    } else {
      excluded.push_back(rarity);
    }
  }
  return given;
}

RarityCounts CollectibleChestCollectiblePerRarityStrategy::GetUniqueCollectiblesPerRarity(
    ChestType chestType, const RarityCounts& parts, const IUpgradeableCollectiblesProvider& provider) const {
  const int chestId = static_cast<int>(chestType);
  const float partsInChest = static_cast<float>(chests_.PartsInChest(chestId));
  const float different = static_cast<float>(chests_.DifferentPartsAmount(chestId));
  std::vector<CollectibleRarity> order(std::begin(AllCollectibleRarities), std::end(AllCollectibleRarities));
  // All rarities draw on one shared limit of cards, so those with the fewest parts choose first;
  // otherwise the larger ones could use up the limit. The stable sort keeps ties in the usual
  // rarity order.
  std::stable_sort(order.begin(), order.end(),
                   [&](CollectibleRarity a, CollectibleRarity b) { return parts.At(a) < parts.At(b); });
  RarityCounts cards = ZeroRarityCounts();
  int left = chests_.DifferentPartsAmount(chestId);
  for (const CollectibleRarity rarity : order) {
    const float share = static_cast<float>(parts.At(rarity)) / partsInChest;
    // Rounding up gives each rarity with parts a claim to at least one card. For 50 parts over 5
    // cards, rarities with 4, 15 and 31 parts want 1, 2 and 4 cards; the last gets only the 2 that
    // are left.
    const int wanted = static_cast<int>(std::ceil(share * different));
    const int available = static_cast<int>(provider.AllUpgradeableCollectiblesOfRarity(rarity).size());
    cards[rarity] = std::max(0, std::min({wanted, available, left}));
    left -= cards[rarity];
  }
  return cards;
}

// The answer depends only on the conditions given at construction, whatever the chest type. A
// rarity without a condition has no guarantee.
int CollectibleChestCollectiblePerRarityStrategy::GuaranteedPartsAmount(ChestType, CollectibleRarity rarity) const {
  for (const CollectibleRarityCondition& condition : conditions_) {
    if (condition.Rarity == rarity) return condition.MinAmount;
  }
  return 0;
}

// ---- TargetChestCollectiblesPerRarityStrategy ----

RarityCounts TargetChestCollectiblesPerRarityStrategy::GetCollectiblesPerRarity(ChestType chestType,
                                                                                const RarityCounts& remaining) const {
  return RedistributeRarities(targets_.GetCollectiblesAmount(chestType), remaining);
}

RarityCounts TargetChestCollectiblesPerRarityStrategy::GetUniqueCollectiblesPerRarity(
    ChestType chestType, const RarityCounts&, const IUpgradeableCollectiblesProvider& provider) const {
  // Room is counted in cards here, not in parts, and the parts argument is ignored. The two
  // redistributions are independent, so a rarity may end up with parts but no cards; the generator
  // then passes those parts on.
  RarityCounts room = ZeroRarityCounts();
  for (const CollectibleRarity rarity : AllCollectibleRarities) {
    room[rarity] = static_cast<int>(provider.AllUpgradeableCollectiblesOfRarity(rarity).size());
  }
  return RedistributeRarities(targets_.GetUniqueCollectiblesAmount(chestType), room);
}

int TargetChestCollectiblesPerRarityStrategy::GuaranteedPartsAmount(ChestType chestType,
                                                                    CollectibleRarity rarity) const {
  return targets_.GetCollectibles(chestType, rarity);
}

RarityCounts RedistributeRarities(const RarityCounts& wanted, const RarityCounts& room) {
  const auto all = [&](auto holds) {
    return std::all_of(std::begin(AllCollectibleRarities), std::end(AllCollectibleRarities), holds);
  };
  if (all([&](CollectibleRarity r) { return room.At(r) >= wanted.At(r); })) return wanted;
  // No rarity has room to spare, so all are filled and the surplus has nowhere to go.
  if (all([&](CollectibleRarity r) { return wanted.At(r) >= room.At(r); })) return room;
  RarityCounts given = ZeroRarityCounts();
  for (const CollectibleRarity rarity : AllCollectibleRarities) {
    // Room already taken by an earlier rarity's overflow is subtracted first. With 5, 1, 3, 0
    // wanted and room for 2, 4, 3, 1, the first rarity keeps 2 and moves 3 to the second, which
    // still fits its own 1, giving 2, 4, 3, 0.
    const int own = std::max(0, std::min(wanted.At(rarity), room.At(rarity) - given[rarity]));
    given[rarity] += own;
    int leftover = wanted.At(rarity) - own;
    for (const CollectibleRarity fill : FillOrder(rarity)) {
      if (leftover < 1) break;
      const int taken = std::max(0, std::min(leftover, room.At(fill) - given[fill]));
      given[fill] += taken;
      leftover -= taken;
    }
  }
  // The result never exceeds a rarity's room; an amount that found no place in any rarity is
  // dropped, so the sum can be below what was wanted.
  return given;
}

// ---- The providers ----

std::vector<ICollectible*> CollectibleChestUpgradeableCollectiblesProvider::AllUpgradeableCollectiblesOfRarity(
    CollectibleRarity rarity) const {
  return Upgradeable(pool_.GetCollectiblesOfRarity(rarity));
}

std::vector<ICollectible*> CollectibleChestUpgradeableCollectiblesProvider::GetAwardedCollectiblesOfRarity(
    CollectibleRarity rarity, int count) const {
  std::vector<ICollectible*> cards = AllUpgradeableCollectiblesOfRarity(rarity);
  // Shuffling the whole list and keeping its front draws cards without repeats. With fewer cards
  // than asked for, all are returned, and a negative count gives none.
  Shuffle(cards);
  if (static_cast<int>(cards.size()) > count) cards.resize(static_cast<std::size_t>(std::max(count, 0)));
  return cards;
}

// The area plays no part here, because cards of other areas can be chosen too and their room must
// be counted.
std::vector<ICollectible*> TargetChestUpgradeableCollectiblesProvider::AllUpgradeableCollectiblesOfRarity(
    CollectibleRarity rarity) const {
  return Upgradeable(pool_.GetCollectiblesOfRarity(rarity));
}

std::vector<ICollectible*> TargetChestUpgradeableCollectiblesProvider::GetAwardedCollectiblesOfRarity(
    CollectibleRarity rarity, int count) const {
  std::vector<ICollectible*> own;
  std::vector<ICollectible*> others;
  for (ICollectible* card : AllUpgradeableCollectiblesOfRarity(rarity))
    (card->Type() == area_ ? own : others).push_back(card);
  // The groups are shuffled separately, so chance decides within a group but never puts another
  // area's card before one of the chest's own. With a count of 3 and 2 own cards, both are chosen
  // and one other fills the last place.
  Shuffle(own);
  Shuffle(others);
  std::vector<ICollectible*> chosen;
  for (ICollectible* card : own) {
    if (static_cast<int>(chosen.size()) < count) chosen.push_back(card);
  }
  for (ICollectible* card : others) {
    if (static_cast<int>(chosen.size()) < count) chosen.push_back(card);
  }
  return chosen;
}

}  // namespace lw
