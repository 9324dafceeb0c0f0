/*
 * Turns the rewards of a claim into popups and queues them. Each collection event runs Strategies,
 * which groups the rewards by type, sums the groups that share a popup, and adds the badge last.
 * The Add methods append to strategies_, so the order of the calls is the order on screen.
 */
#include "features/events/rewards/ui/event_reward_feedback.h"

#include <algorithm>
#include <limits>

#include "domain/skill_type.h"
#include "features/events/island/event_island_interfaces.h"
#include "framework/events/event_bus.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "mine/economy/skill_points.h"
#include "ui/feedback/feedback_factory.h"

namespace lw {

namespace {

// The clamp comes before the cast because converting a double outside the int range is undefined:
// 3000000000 becomes 2147483647, and a negative amount 0.
int Saturated(double amount) {
  return static_cast<int>(std::clamp(amount, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

// Keeps the order of the input. Every reward must have a Consumable, as it is dereferenced
// unchecked.
std::vector<EventReward> OfType(const std::vector<EventReward>& rewards, ConsumableType type) {
  std::vector<EventReward> group;
  std::ranges::copy_if(rewards, std::back_inserter(group),
                       [type](const EventReward& reward) { return reward.Consumable->Type() == type; });
  return group;
}

}  // namespace

BadgeFeedbackStrategy::BadgeFeedbackStrategy(EventBadgeFeedback request, const IEventBadgesConfig& badges)
    : request_(request), badges_(badges) {}

FeedbackVto BadgeFeedbackStrategy::GetFeedbackVto() const {
  const std::string name = badges_.GetLocalizedBadgeName(request_.Theme, request_.Badge);
  return {.Header = name,
          .ItemSprite = badges_.GetEventBadgeGraphic(request_.Badge).BadgeSprite,
          .Share = FeedbackShare{"BadgeEarned", ScriptLocalization::Get("ShareLinkEarnedBadge", name)}};
}

EventRewardCollectFeedbackController::EventRewardCollectFeedbackController(
    IEventBus& bus, IDisposer& disposer, GenericFeedbackFactory& popups, IEventIslandModel& island,
    Factory<IFeedbackStrategy(ConsumableFeedback)> consumables, Factory<IFeedbackStrategy(EventBadgeFeedback)> badges)
    : popups_(popups), island_(island), consumables_(std::move(consumables)), badges_(std::move(badges)) {
  bus.OnEvent<CollectEventRewardsEvent>().Subscribe(disposer, [this](const CollectEventRewardsEvent& claim) {
    for (IFeedbackStrategy* popup : Strategies(claim.CollectedEventRewards)) popups_.Enqueue(*popup);
  });
}

std::vector<IFeedbackStrategy*> EventRewardCollectFeedbackController::Strategies(
    const std::vector<EventReward>& collected) {
  // The list is a member reused by all claims; without this the popups of the previous claim would
  // be queued again.
  strategies_.clear();
  AddChests(collected);
  AddSuperCash(collected);
  AddSkillPoints(collected);
  // The outer loop goes by type, so all mystery rewards come before the boosts, however they were
  // mixed in the claim.
  for (ConsumableType oneEach : {ConsumableType::MysteryReward, ConsumableType::Boost}) {
    for (const EventReward& reward : OfType(collected, oneEach)) AddConsumable(*reward.Consumable, 1);
  }

  // The badge comes from the island's current container, not from the collected list, so it gets
  // its popup even when that list is empty.
  if (IEventRewardModelContainer* tiers = island_.EventRewards().Value();
      tiers && tiers->CurrentBadge() != EventBadgeType::None) {
    strategies_.push_back(&badges_.Create(EventBadgeFeedback{.Theme = tiers->Theme(), .Badge = tiers->CurrentBadge()}));
  }
  return strategies_;
}

// Chests, by item: the claim put them on the chest stacks.
void EventRewardCollectFeedbackController::AddChests(const std::vector<EventReward>& collected) {
  // Distinct item ids in the order first met. Chests 5, 8, 5 with amounts 1, 2, 3 give a popup of
  // four for item 5, then one of two for item 8.
  std::vector<int> chestItems;
  for (const EventReward& chest : OfType(collected, ConsumableType::Chest)) {
    if (std::ranges::count(chestItems, chest.Consumable->Id()) == 0) chestItems.push_back(chest.Consumable->Id());
  }
  for (int id : chestItems) {
    int total = 0;
    IConsumable* first = nullptr;
    for (const EventReward& chest : OfType(collected, ConsumableType::Chest)) {
      if (chest.Consumable->Id() != id) continue;
      // The first chest of the id stands for the whole group in the popup.
      first = first ? first : chest.Consumable;
      total += chest.Amount;
    }
    if (total >= 1) AddConsumable(*first, total);
  }
}

// All the super cash in one popup.
void EventRewardCollectFeedbackController::AddSuperCash(const std::vector<EventReward>& collected) {
  const std::vector<EventReward> superCash = OfType(collected, ConsumableType::SuperCash);
  if (!superCash.empty()) {
    // The sum runs in a double, so it may pass the int range until Saturated caps it. Two packs of
    // 30 and one of 100 make 160.
    double total = 0;
    for (const EventReward& reward : superCash) {
      total += reward.Consumable->Amount() * reward.Amount;
    }
    AddConsumable(*superCash.front().Consumable, Saturated(total));
  }
}

// Skill points, one popup for each tree's counter.
void EventRewardCollectFeedbackController::AddSkillPoints(const std::vector<EventReward>& collected) {
  const std::vector<EventReward> skillPoints = OfType(collected, ConsumableType::SkillPoint);
  // The popups follow the order of the skill types, not that of the rewards.
  for (SkillType type : EnumValues<SkillType>()) {
    std::int64_t total = 0;
    IConsumable* first = nullptr;
    for (const EventReward& reward : skillPoints) {
      if (reward.Consumable->Counter() != ToResourceHudType(type)) continue;
      first = first ? first : reward.Consumable;
      // Widened before the multiplication: 100000 times 50000 is 5000000000, which an int cannot
      // hold.
      total += static_cast<std::int64_t>(reward.Consumable->Amount()) * reward.Amount;
    }
    // A type without rewards leaves first null and gets no popup.
    if (first && total >= 1) AddConsumable(*first, Saturated(static_cast<double>(total)));
  }
}

void EventRewardCollectFeedbackController::AddConsumable(IConsumable& item, int amount) {
  strategies_.push_back(&consumables_.Create(ConsumableFeedback{
      .Consumable = item, .Header = ScriptLocalization::Get("Reward"), .Amount = amount, .IsDailyReward = false}));
}

}  // namespace lw
