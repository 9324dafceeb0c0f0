/*
 * Loads the three reward tables once, checks them, and answers what a tier asks and gives under
 * the rotation in use. After loading, the rows stay as they are: a new mine config or
 * UpdateBalancing only switches `rotation_`. GetRewardData joins the tables, taking the
 * requirements by tier, the items by tier and rotation, and the badge by theme. Its answer
 * therefore depends on the rotation set at the time of the call.
 */
#include "features/events/rewards/event_reward_tables.h"

#include <fmt/core.h>
#include <algorithm>

#include "engine/core/errors.h"
#include "engine/tables/table.h"
#include "utility/logging/logger.h"

namespace lw {

namespace {

constexpr std::string_view TiersTable = "EventRewardTiers";
constexpr std::string_view RewardsTable = "EventRewards";
constexpr std::string_view BadgesTable = "EventRewardsBadges";

Table LoadShipped(std::string_view name) {
  return Table::Load(name);
}

}  // namespace

EventRewardsImporter::EventRewardsImporter(IEventMineProxyService& proxy, ILogger& logger, IDisposer& disposer)
    : EventRewardsImporter(proxy, logger, disposer, LoadShipped) {}

EventRewardsImporter::EventRewardsImporter(IEventMineProxyService& proxy, ILogger& logger, IDisposer& disposer,
                                           const TableLoader& load)
    : proxy_(proxy), logger_(logger) {
  // Captures a copy of the subject instead of `this`, so the callback does not reach into an
  // importer that may already be gone.
  disposer.OnDisposal([changed = changed_] { changed.OnCompleted(); });
  Read(load);
  // Gives `rotation_` a value that the tables have, even if no config has arrived yet.
  SetUp();
  proxy_.EventMineConfig().Subscribe(disposer, [this](const std::shared_ptr<const IEventMineConfig>& config) {
    // A null config keeps the rotation that was set before.
    if (config) SetUp();
  });
}

// Tiers come first, because ReadRewards refuses a row whose tier is not known yet.
void EventRewardsImporter::Read(const TableLoader& load) {
  ReadTiers(load(TiersTable));
  ReadRewards(load(RewardsTable));
  ReadBadges(load(BadgesTable));
  // Later code counts on these three checks: KnownRotation takes the front of `rotations_`, and
  // GetEventRewardBadgeTiers the last entry of `badges_`, without testing for empty.
  if (tierOrder_.empty()) throw ContentError(fmt::format("tables/{}.csv", TiersTable), 0, "the table has no row");
  if (rotations_.empty()) throw ContentError(fmt::format("tables/{}.csv", RewardsTable), 0, "the table has no row");
  if (badges_.empty()) throw ContentError(fmt::format("tables/{}.csv", BadgesTable), 0, "the table has no row");
}

void EventRewardsImporter::ReadTiers(const Table& table) {
  for (TableRow row : table) {
    const int tier = row.Int("RewardTier");
    // The tier is also the card's position and is compared with stored counts, so the rows count 0, 1, 2, ...
    if (tier != static_cast<int>(tierOrder_.size())) row.Fail(fmt::format("tier {} stands out of order", tier));
    tierOrder_.push_back(tier);
    tiers_[tier] = TierRow{.ShaftRequired = row.Int("MineShaftRequired"),
                           .TotalLevelRequired = row.Int("TotalLevelRequired"),
                           .ShaftLevelRequired = row.Int("MineLevelRequired"),
                           .ItemsAmount = row.Int("ItemsAmount")};
  }
}

void EventRewardsImporter::ReadRewards(const Table& table) {
  std::map<int, bool> rewardIds;
  for (TableRow row : table) {
    if (!rewardIds.emplace(row.Int("RewardId"), true).second) row.Fail("the RewardId stands twice");
    RewardRow reward{.Rotation = row.Int("RotationId"),
                     .Tier = row.Int("RewardTier"),
                     .ItemId = row.Int("ItemId"),
                     .Amount = row.Int("Amount"),
                     .Type = row.Text("Type")};
    if (!tiers_.contains(reward.Tier)) row.Fail(fmt::format("tier {} has no row in {}", reward.Tier, TiersTable));
    if (reward.Amount < 1) row.Fail("the Amount is below 1");
    // GetRewardData assigns amounts by item id, so a repeated item with 2 and 3 would end up as 3,
    // not 5. Refusing the row keeps an amount from being lost.
    for (const RewardRow& earlier : rewards_) {
      if (earlier.Rotation == reward.Rotation && earlier.Tier == reward.Tier && earlier.ItemId == reward.ItemId) {
        row.Fail("the item stands twice in its tier and rotation");
      }
    }
    // Keeps the order of first appearance: rows of rotations 2, 1, 2 give 2, 1, and 2 becomes the
    // fallback, not the lowest number.
    if (std::ranges::find(rotations_, reward.Rotation) == rotations_.end()) rotations_.push_back(reward.Rotation);
    rewards_.push_back(std::move(reward));
  }
}

// The tier that each badge of a theme asks for.
void EventRewardsImporter::ReadBadges(const Table& table) {
  for (TableRow row : table) {
    const int theme = row.Int("EventMineId");
    EventBadgeTiers thresholds{
        {EventBadgeType::None, NoUnlockedEventRewardTier}, {EventBadgeType::Participation, row.Int("Participation")},
        {EventBadgeType::Bronze, row.Int("Bronze")},       {EventBadgeType::Silver, row.Int("Silver")},
        {EventBadgeType::Gold, row.Int("Gold")},           {EventBadgeType::Elite, row.Int("Elite")}};
    // The key goes through the enum and back, to match the ToInt(theme) used for the lookup. An
    // emplace on a taken key changes nothing and reports false.
    if (!badges_.emplace(ToInt(EventMineResourceFromInt(theme)), std::move(thresholds)).second) {
      row.Fail("the EventMineId stands twice");
    }
  }
}

// The rotation is set before listeners are told, so those that read the tables in response get the
// new items. UpdateBalancing switches it without telling them.
void EventRewardsImporter::SetUp() {
  rotation_ = KnownRotation(proxy_.RotationId());
  changed_.OnNext();
}

// With rotations 1 and 2 in the tables, asking for 7 returns 1 each time but warns only the first
// time.
int EventRewardsImporter::KnownRotation(int rotationId) {
  if (std::ranges::find(rotations_, rotationId) != rotations_.end()) return rotationId;
  if (std::ranges::find(replacedOnce_, rotationId) == replacedOnce_.end()) {
    replacedOnce_.push_back(rotationId);
    logger_.Warning("The event's reward rotation {0} is not in the tables; its rewards are those of rotation {1}",
                    rotationId, rotations_.front());
  }
  return rotations_.front();
}

const EventRewardsImporter::TierRow& EventRewardsImporter::Tier(int tier) const {
  const auto found = tiers_.find(tier);
  if (found == tiers_.end()) throw KeyNotFoundError(fmt::format("No event reward tier {}", tier));
  return found->second;
}

// A tier without items in this rotation is returned with an empty RewardAmountsById and its
// ItemsAmount kept; EventRewardModel::CanPay compares the two.
EventRewardTierData EventRewardsImporter::GetRewardData(int tier, EventMineResource theme) const {
  const TierRow& row = Tier(tier);
  EventRewardTierData data{.Tier = tier,
                           .ShaftUnlockRequirement = row.ShaftRequired,
                           .ShaftLevelRequirement = row.ShaftLevelRequired,
                           .TotalLevelRequirement = row.TotalLevelRequired,
                           .Badge = BadgeForTier(GetEventRewardBadgeTiers(theme), tier),
                           .ItemsAmount = row.ItemsAmount};
  for (const RewardRow& reward : rewards_) {
    if (reward.Tier == tier && reward.Rotation == rotation_) data.RewardAmountsById[reward.ItemId] = reward.Amount;
  }
  return data;
}

const EventBadgeTiers& EventRewardsImporter::GetEventRewardBadgeTiers(EventMineResource theme) const {
  // Themes newer than the table share its newest row. An older theme without a row of its own earns no badge.
  const int newest = badges_.rbegin()->first;
  // With rows for themes 1, 2 and 5, theme 8 uses row 5, while theme 3 finds none and gets
  // `noBadges_`. Either way the reference points into this importer and is valid only as long as
  // it lives.
  const auto found = badges_.find(std::min(ToInt(theme), newest));
  return found == badges_.end() ? noBadges_ : found->second;
}

}  // namespace lw
