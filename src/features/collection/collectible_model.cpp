/*
 * Turns parts into card levels and keeps the bonus tree in step with the active cards. Parts
 * arrive through the pool or straight at a card, whose AddParts loop pays for one level after
 * another. Each level change runs the card's own subscriptions, which save the level and renew the
 * price, the factors and, for an active card, the bonuses. The loop depends on that renewal being
 * done when the level's Set returns, because it reads the price again at once.
 */
#include "features/collection/collectible_model.h"

#include <fmt/core.h>
#include <algorithm>
#include <limits>

#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "features/collection/collection_events.h"
#include "framework/events/event_bus.h"
#include "mine/bonus/bonus_tree.h"

namespace lw {

namespace {

// Enough parts to take any card to its top.
constexpr std::int64_t AllTheParts = 4611686018427387903;

BonusNodeType AffectedNodeType(CollectibleType type) {
  switch (type) {
    case CollectibleType::Corridor: return BonusNodeType::AllCorridors;
    case CollectibleType::Ground: return BonusNodeType::Warehouse;
    case CollectibleType::Elevator: return BonusNodeType::Elevator;
  }
  throw ArgumentOutOfRangeError("type");
}

std::optional<BonusNodeType> SecondaryNodeType(CollectibleSecondaryEffect effect) {
  switch (effect) {
    case CollectibleSecondaryEffect::NoEffect: return std::nullopt;
    case CollectibleSecondaryEffect::MineIncome: return BonusNodeType::Mine;
    case CollectibleSecondaryEffect::ContinentalIncome: return BonusNodeType::Continent;
    case CollectibleSecondaryEffect::GlobalIncome: return BonusNodeType::Everything;
  }
  throw ArgumentOutOfRangeError("secondaryEffect");
}

}  // namespace

// ---- CollectiblePersistence ----

CollectiblePersistence::CollectiblePersistence(CollectibleSavegame& record, IDisposer& disposer)
    : record_(record), level_(record.Level), parts_(record.Parts), state_(record.State) {
  // The properties already hold the record's values, so from here on each change is written
  // through to it. The lambdas refer to the record, which must outlive these subscriptions.
  level_.Subscribe(disposer, [&record](int level) { record.Level = level; });
  parts_.Subscribe(disposer, [&record](std::int64_t parts) { record.Parts = parts; });
  state_.Subscribe(disposer, [&record](CollectibleState state) { record.State = state; });
}

// ---- CollectibleModel ----

CollectibleModel::CollectibleModel(CollectiblePersistence persistence, std::vector<int> unlockedMines,
                                   IDisposer& disposer, IBonusTree& bonusTree, const ICollectibleData& data,
                                   IEventBus& bus)
    : persistence_(std::move(persistence)),
      unlockedMines_(std::move(unlockedMines)),
      bonusTree_(bonusTree),
      data_(data),
      bus_(bus),
      identifier_{data.CollectibleType(Id()), data.Rarity(Id()), data.Variant(Id())},
      secondaryEffect_(data.SecondaryEffect(Id())),
      secondaryTargetId_(data.SecondaryEffectTargetId(Id())),
      maxLevel_(data.MaxLevel(Id())),
      skeletonId_(data.GetSkeletonId(Id())),
      bonuses_(CustomLifecycle::Create(disposer)) {
  // Unlike the two subscriptions further down, this one also receives the current level, which
  // fills the price and both factors at construction.
  persistence_.Level().Subscribe(disposer, [this](int level) {
    requiredParts_.Set(RequiredPartsAtLevel(level));
    productionFactor_.Set(data_.ProductionFactor(Id(), level));
    secondaryFactor_.Set(data_.SecondaryEffectFactor(Id(), level));
  });
  if (const std::optional<BonusNodeType> kind = SecondaryNodeType(secondaryEffect_)) {
    secondaryNode_ = bonusTree_.GetNode(*kind, secondaryTargetId_);
  }
  // A card saved as Active has to put its bonuses into the tree again, and needs secondaryNode_
  // from the step above for it. The next subscription skips the current level because this call
  // has applied it.
  if (State().Value() == CollectibleState::Active) SetActive();
  persistence_.Level().SkipLatestValueOnSubscribe().Subscribe(disposer, [this](int level) {
    if (State().Value() == CollectibleState::Active) UpdateBonus(level);
  });
  persistence_.Level().SkipLatestValueOnSubscribe().Subscribe(disposer, [this] { newParts_.Set(true); });
  bus_.Publish(CollectibleInitializedEvent{this});
}

// Looks the nodes up at the first activation and keeps the pointers. An empty list of mines still
// counts as looked up, since the optional is then set.
const std::vector<IBonusNode*>& CollectibleModel::PrimaryNodes() {
  if (!primaryNodes_) {
    primaryNodes_.emplace();
    for (const int mine : unlockedMines_) primaryNodes_->push_back(&bonusTree_.At(AffectedNodeType(Type()), mine));
  }
  return *primaryNodes_;
}

// The reset undoes the bonuses of the earlier level. Without it they would pile up: after a factor
// of 2, a new factor of 3 would leave the node multiplied by 6 instead of 3.
void CollectibleModel::UpdateBonus(int level) {
  bonuses_.Reset();
  const double factor = data_.ProductionFactor(Id(), level);
  for (IBonusNode* node : PrimaryNodes()) bonuses_.Add(node->AddBonus(factor, true));
  if (secondaryNode_ != nullptr) bonuses_.Add(secondaryNode_->AddBonus(data_.SecondaryEffectFactor(Id(), level), true));
  bus_.Publish(BonusTreeChangedUpdateIdleCashEvent{});
}

void CollectibleModel::SetActive() {
  if (State().Value() == CollectibleState::Locked) return;
  // The bonuses go in before the state changes, so an observer of the state finds the tree already
  // updated.
  UpdateBonus(Level().Value());
  persistence_.State().Set(CollectibleState::Active);
  bus_.Publish(CollectibleSelectedEvent{this});
}

void CollectibleModel::SetInactive() {
  bonuses_.Reset();
  bus_.Publish(BonusTreeChangedUpdateIdleCashEvent{});
  persistence_.State().Set(CollectibleState::Unlocked);
}

void CollectibleModel::AddParts(std::int64_t amount) {
  if (amount < 1 || Level().Value() >= maxLevel_) return;
  const ReactiveProperty<std::int64_t> parts = persistence_.Parts();
  // Saturates: the developer tools give the most parts there are.
  parts.Set(parts.Value() > std::numeric_limits<std::int64_t>::max() - amount ? std::numeric_limits<std::int64_t>::max()
                                                                              : parts.Value() + amount);
  // With 3 parts held, 10 added and prices of 5 and then 6, the count runs 13, 8, 2 and the card
  // gains two levels. At the top the price is -1, so even 0 parts enter the loop, where the level
  // check drops the rest and ends it.
  while (parts.Value() >= requiredParts_.Value()) {
    if (Level().Value() >= maxLevel_) {
      parts.Set(0);
      return;
    }
    // Paid before LevelUp, which replaces requiredParts_ with the next level's price; the reverse
    // order would charge the wrong one.
    parts.Set(parts.Value() - requiredParts_.Value());
    LevelUp();
  }
}

// Does not check maxLevel_ itself; AddParts does so before each call. The level is set first, so
// listeners to either event already see the new one.
void CollectibleModel::LevelUp() {
  persistence_.Level().Set(Level().Value() + 1);
  if (State().Value() == CollectibleState::Locked) {
    persistence_.State().Set(CollectibleState::Unlocked);
    bus_.Publish(CollectibleUnlockedEvent{this});
  }
  bus_.Publish(CollectibleLeveledUpEvent{this});
}

// The table files a price under the level it leads to, hence the + 1: leaving level 3 costs the
// entry for level 4.
std::int64_t CollectibleModel::RequiredPartsAtLevel(int level) const {
  return data_.PartsRequired(Id(), level + 1);
}

// ---- CollectiblePool ----

template <class Keep>
std::vector<ICollectible*> CollectiblePool::Filter(Keep keep) const {
  std::vector<ICollectible*> kept;
  std::copy_if(cards_.begin(), cards_.end(), std::back_inserter(kept), [&](ICollectible* card) { return keep(*card); });
  return kept;
}

void CollectiblePool::AddParts(const std::vector<CollectibleGain>& gains) {
  for (const CollectibleGain& gain : gains) AddPartsToCollectibleByIdentifier(gain.Identifier, gain.Amount);
  partsAdded_.OnNext();
}

void CollectiblePool::AddPartsToCollectibleByIdentifier(const CollectibleIdentifier& identifier, std::int64_t amount) {
  if (ICollectible* card = GetCollectibleByIdentifier(identifier)) card->AddParts(amount);
}

// Stops at the first match, which relies on an area having at most one other active card.
void CollectiblePool::DeSelectOther(const ICollectible& card) {
  for (ICollectible* other : cards_) {
    if (other != &card && other->Type() == card.Type() && other->State().Value() == CollectibleState::Active) {
      other->SetInactive();
      return;
    }
  }
}

std::vector<ICollectible*> CollectiblePool::GetCollectiblesOfType(CollectibleType type) const {
  return Filter([type](const ICollectible& card) { return card.Type() == type; });
}

std::vector<ICollectible*> CollectiblePool::GetCollectiblesOfRarity(CollectibleRarity rarity) const {
  return Filter([rarity](const ICollectible& card) { return card.Rarity() == rarity; });
}

std::vector<ICollectible*> CollectiblePool::GetCollectiblesByTypeAndRarity(CollectibleType type,
                                                                           CollectibleRarity rarity) const {
  return Filter([=](const ICollectible& card) { return card.Type() == type && card.Rarity() == rarity; });
}

ICollectible* CollectiblePool::GetCollectibleByIdentifier(const CollectibleIdentifier& identifier) const {
  const auto card = std::find_if(cards_.begin(), cards_.end(),
                                 [&](const ICollectible* candidate) { return candidate->Identifier() == identifier; });
  return card == cards_.end() ? nullptr : *card;
}

ICollectible& CollectiblePool::GetActiveCollectible(CollectibleType type) const {
  for (ICollectible* card : cards_) {
    if (card->Type() == type && card->State().Value() == CollectibleState::Active) return *card;
  }
  throw InvalidOperationError(fmt::format("The area {} has no active card", EnumName(type)));
}

std::vector<ICollectible*> CollectiblePool::GetActiveCollectibles() const {
  return Filter([](const ICollectible& card) { return card.State().Value() == CollectibleState::Active; });
}

void CollectiblePool::AddPartsRandomly(int amount) {
  for (int given = 0; given < amount; ++given) {
    // Collected anew for each part, because the one just given may have taken a card to its top.
    const std::vector<ICollectible*> open =
        Filter([](const ICollectible& card) { return card.Level().Value() < card.MaxLevel(); });
    if (open.empty()) return;
    open[static_cast<std::size_t>(Random::Range(0, static_cast<int>(open.size())))]->AddParts(1);
  }
}

void CollectiblePool::AddAllParts() {
  for (ICollectible* card : cards_) {
    if (card->Level().Value() >= card->MaxLevel()) continue;
    // SetInactive makes even a locked card Unlocked, so the level-ups that follow publish no
    // CollectibleUnlockedEvent for it.
    if (card->State().Value() == CollectibleState::Locked) card->SetInactive();
    card->AddParts(AllTheParts);
  }
}

void CollectiblePool::AddPartsToCollectibleToCompleteLevel(const CollectibleIdentifier& identifier) {
  ICollectible* card = GetCollectibleByIdentifier(identifier);
  if (card == nullptr || card->Level().Value() + 1 > card->MaxLevel()) return;
  // Adds just what is missing: with 14 of 20 parts, 6 more bring one level and leave 0. The check
  // above keeps out a card at its top, whose price of -1 is no amount to fill up to.
  card->AddParts(card->RequiredPartsForNextLevelUp().Value() - card->Parts().Value());
  partsAdded_.OnNext();
}

// ---- CollectibleSortingStrategy ----

std::vector<ICollectible*> CollectibleSortingStrategy::Sort(std::vector<ICollectible*> cards) const {
  // Tuples compare from the left and false comes before true, so cards above level 0 lead; the
  // minus signs make rarity and level descend. A Legendary at level 2, (false, -4, -2, 1),
  // precedes a Rare at level 5, (false, -2, -5, 1), and a Legendary at level 0, (true, -4, 0, 1),
  // follows both.
  const auto key = [](const ICollectible* card) {
    return std::tuple(card->Level().Value() == 0, -static_cast<int>(card->Rarity()), -card->Level().Value(),
                      card->Variant());
  };
  std::stable_sort(cards.begin(), cards.end(),
                   [&](const ICollectible* a, const ICollectible* b) { return key(a) < key(b); });
  return cards;
}

}  // namespace lw
