/*
 * Fills the season's reward list, one pooled row per level, with the row at index i standing for
 * level i + 1. The row list must be shown first, since the rewards and the level skips both walk
 * its rows. The rewards part fills the two tracks and passes button clicks to the claims part,
 * which claims and then holds back the check marks until the popup has gone. The skips part puts a
 * paid button on the row after the current level. Most click and value subscriptions live as long
 * as the owner passed to Show, so the season given there must outlive that owner.
 */
#include "features/events/seasons/ui/season_reward_rows.h"

#include <algorithm>
#include <memory>

#include "features/events/seasons/season_interfaces.h"
#include "features/events/seasons/ui/season_rewards_panel.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "framework/views/view_pool.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "shop/offer_views/offer_views_events.h"
#include "ui/feedback/purchase_confirmation.h"
#include "utility/text/inline_sprites.h"

namespace lw {

namespace {

// Keeps the order of the track. A level without rewards gives an empty vector, which later picks
// the background for an empty tile.
std::vector<EventSeasonReward> RewardsOfLevel(const std::vector<EventSeasonReward>& track, int level) {
  std::vector<EventSeasonReward> found;
  for (const EventSeasonReward& reward : track)
    if (reward.UnlockLevel == level) found.push_back(reward);
  return found;
}

}  // namespace

EventSeasonRewardRowList::EventSeasonRewardRowList(EventSeasonRewardView& view,
                                                   IViewPool<EventSeasonRewardRowView>& pool,
                                                   IEventSeasonRewardsImporter& rewardTable,
                                                   IEventSeasonExperiencePointsModel& experience, IDisposer& disposer)
    : view_(view), pool_(pool), rewardTable_(rewardTable), experience_(experience) {
  // Ties the rows to the disposer, so they go back to the pool when it ends, even if no other
  // season was shown.
  Disposable([this] { Despawn(); }).AddTo(disposer);
}

void EventSeasonRewardRowList::Show(int seasonId) {
  // Showing the same season again keeps the rows it has; another season gives them back and spawns
  // as many as its top level.
  if (seasonId == shownSeason_) return;
  shownSeason_ = seasonId;
  Despawn();
  const int count = rewardTable_.GetMaxLevel(seasonId);
  for (int index = 0; index < count; ++index) {
    EventSeasonRewardRowView& row = pool_.Spawn(view_.LayoutParent);
    // A pooled row may have been moved or scaled in earlier use, so its transform is set afresh.
    row.GetNode().SetPosition({});
    row.GetNode().SetScale(1);
    rows_.push_back(&row);
  }
}

void EventSeasonRewardRowList::Despawn() {
  // Rows already returned to the pool are passed over, so none is despawned twice.
  for (EventSeasonRewardRowView* row : rows_)
    if (pool_.IsSpawned(*row)) pool_.Despawn(*row);
  rows_.clear();
}

// Near either end the list snaps to that end, and between them it scrolls to the level's own row.
// If NonScrollingRowCount were 3 with 30 rows, levels up to 3 would go to 1, levels from 28 to 0,
// and level 10 to index 9. An empty list ends in one of the first two branches as long as that
// count is not negative, so front() has a row to return.
void EventSeasonRewardRowList::ScrollToLatestLevel() {
  const int level = experience_.Level().Value();
  const int rows = static_cast<int>(rows_.size());
  if (level <= NonScrollingRowCount) {
    view_.ScrollToNormalizedPosition(1);
  } else if (level > rows - NonScrollingRowCount) {
    view_.ScrollToNormalizedPosition(0);
  } else {
    view_.ScrollToPosition(level - 1, rows_.front()->RowPreferredHeight());
  }
}

EventSeasonRewardClaims::EventSeasonRewardClaims(IEventSeasonRewardsModel& rewards,
                                                 const IEventSeasonAnimationsConfig& animations, IEventBus& bus,
                                                 IDisposer& disposer)
    : rewards_(rewards), animations_(animations), bus_(bus), lifecycle_(CustomLifecycle::Create(disposer)) {}

void EventSeasonRewardClaims::Claim(int level, bool isPremium, EventSeasonRewardRowView& row) {
  rewards_.ClaimRewards(level, isPremium);
  // An earlier claim's marks that have not grown yet show at once.
  lifecycle_.Reset();
  row.PrepareCheckMarks(animations_, isPremium);
  // Shared by the two lambdas below, which outlive this call: the clean-up has to know whether the
  // animation began. Claim level 3 and then level 4 before the popup has gone, and the reset finds
  // false and finishes level 3's marks at once. Had they started growing, the clean-up would leave
  // them alone.
  auto started = std::make_shared<bool>(false);
  Disposable([this, &row, isPremium, started] {
    if (!*started) row.FinishCheckMarks(animations_, isPremium);
  }).AddTo(lifecycle_);
  // The marks grow once the reward's popup, or the missing-out panel, has gone.
  bus_.OnEvent<EventSeasonRewardCollectionFinishedCommand>().First().Subscribe(
      lifecycle_, [this, &row, isPremium, started] {
        *started = true;
        row.AnimateCheckMark(lifecycle_, animations_, isPremium);
      });
  // ShowClaimable runs when the level or the pass changes, not on a claim, so the glow and the
  // button are switched off by hand here.
  row.ToggleEdgeGlow(false, isPremium);
  (isPremium ? row.PremiumCollectButton : row.RegularClaimButton).GetNode().SetActive(false);
}

EventSeasonRowRewards::EventSeasonRowRewards(EventSeasonRewardView& view, EventSeasonRewardRowList& rows,
                                             IConsumableSpriteService& sprites, IConsumableItemModelPool& items,
                                             IEventSeasonRewardsModel& rewards,
                                             IEventSeasonExperiencePointsModel& experience,
                                             const IEventSeasonConfig& config, EventSeasonRewardClaims& claims,
                                             IEventBus& bus)
    : view_(view),
      rows_(rows),
      sprites_(sprites),
      items_(items),
      rewards_(rewards),
      experience_(experience),
      config_(config),
      claims_(claims),
      bus_(bus) {}

// Fetches both tracks once and picks out each row's level from them. ShowTiles has to come before
// ShowItems because it resets the row, and the items are set on the clean row.
void EventSeasonRowRewards::Show(IEventSeasonPersistence& season, const IEventSeasonConfiguration* look,
                                 IDisposer& owner) {
  const std::vector<EventSeasonReward> regular = rewards_.GetRewards(season.SeasonId(), false);
  const std::vector<EventSeasonReward> premium = rewards_.GetRewards(season.SeasonId(), true);
  const std::vector<EventSeasonRewardRowView*>& rows = rows_.Rows();
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const int level = static_cast<int>(index) + 1;
    EventSeasonRewardRowView& row = *rows[index];
    const std::vector<EventSeasonReward> regularOfLevel = RewardsOfLevel(regular, level);
    ShowTiles(look, regularOfLevel, row);
    ShowItems(season, level, false, regularOfLevel, row, owner);
    ShowItems(season, level, true, RewardsOfLevel(premium, level), row, owner);
    row.RegularClaimButton.OnClick().Subscribe(owner, [this, level, &row] { claims_.Claim(level, false, row); });
    row.PremiumCollectButton.OnClick().Subscribe(owner, [this, level, &row] { claims_.Claim(level, true, row); });
    row.ToggleRotunda(config_.IsSpecialItemTier(level));
    // The pass flag serves as a trigger and its value is dropped; ShowClaimable reads it again
    // from the model. Buying the pass therefore refreshes the rows even though the level stays the
    // same.
    CombineLatest(experience_.Level(), rewards_.IsPremiumActive(), [](int current, bool) {
      return current;
    }).Subscribe(owner, [this, &season, level, &row](int current) { ShowClaimable(season, current, level, row); });
    row.SetExperiencePointsText(level);
  }
  // The path ends at the last level, so its row hides the piece leading on below. The check keeps
  // back() off an empty list.
  if (!rows.empty()) rows.back()->SetPathBackgroundBottomActive(false);
}

void EventSeasonRowRewards::ShowTiles(const IEventSeasonConfiguration* look,
                                      const std::vector<EventSeasonReward>& regular, EventSeasonRewardRowView& row) {
  // Comes before the null check, so a row is reset even when the season has no look to apply.
  row.Reset();
  if (!look) return;
  row.SetRegularTileBackground(look->GetRegularTileBackgroundSprite(regular.empty()));
  row.SetPremiumTileBackground(look->PremiumTile());
  row.SetBackgroundColor(look->RowBackgroundColor());
  row.SetPathSprite(look->PathTile());
}

void EventSeasonRowRewards::ShowItems(IEventSeasonPersistence& season, int level, bool isPremium,
                                      const std::vector<EventSeasonReward>& rewards, EventSeasonRewardRowView& row,
                                      IDisposer& owner) {
  const auto& slots = row.TrackItems(isPremium);
  // The tables keep a level within the row's slots; one more would have nowhere to go.
  const std::size_t shown = std::min(rewards.size(), slots.size());
  for (std::size_t index = 0; index < shown; ++index) {
    const EventSeasonReward& reward = rewards[index];
    EventSeasonRewardItemView& item = *slots[index];
    item.SetItemSprite(Sprite::Named(sprites_.GetConsumableSprite(reward.ItemId)));
    item.SetEdgeGlowColor(config_.GetEdgeGlowColor(isPremium));
    item.SetItemGlowVisible(true);
    item.SetSparkleParticlesVisible(isPremium);
    item.SetDescriptionText(SeasonRewardDescription(reward, items_));
    // The reward is captured by value because the vector it comes from is gone by the time of a
    // click. The item is a slot of the row and is held by reference.
    item.InfoButton.OnClick().Subscribe(owner, [this, &season, &item, reward] {
      IConsumableItem* entry = items_.GetConsumableItem(reward.ItemId);
      if (!entry) return;
      ConsumableInfoButtonClickedEvent event{.TooltipBoundaries = &view_.TooltipBoundaries,
                                             .ArrowPosition = item.InfoButton.GetNode().WorldPosition(),
                                             .Consumable = &entry->Consumable()};
      // A collected reward gets the plain tooltip. The level requirement and the state of the pass
      // are added while it is still to be collected, both read at the click.
      if (!season.CollectedRewards().Contains(reward.RewardId))
        event.EventSeasonTooltipData =
            EventSeasonTooltipData{.LevelRequirement = std::to_string(reward.UnlockLevel),
                                   .IsPremiumPassBought = season.IsPremiumOfferBought().Value()};
      bus_.Publish(event);
    });
    item.SetActive(true);
  }
  // Claimed means that nothing is left available at this level of the track.
  row.SetClaimed(rewards_.GetAvailableRewards(season, level, isPremium).empty(), isPremium);
}

// Looks at the level and at what is left, not at the pass. A row of level 5 is not claimable at
// level 4 and is at level 5 if a reward remains.
bool EventSeasonRowRewards::IsClaimable(IEventSeasonPersistence& season, int currentLevel, int level,
                                        bool isPremium) const {
  return currentLevel >= level && !rewards_.GetAvailableRewards(season, level, isPremium).empty();
}

// The premium glow lights without the pass, but the button needs it. At level 7 without the pass,
// an unclaimed premium reward of level 5 glows and shows no button, while a regular one has both.
void EventSeasonRowRewards::ShowClaimable(IEventSeasonPersistence& season, int currentLevel, int level,
                                          EventSeasonRewardRowView& row) {
  const bool reached = currentLevel >= level;
  row.SetItemBackgrounds(reached, config_.LockedItemColor(), config_.DefaultItemBackground(),
                         config_.GetItemBackgroundSprite(false), config_.GetItemBackgroundSprite(true));
  const bool regularClaimable = IsClaimable(season, currentLevel, level, false);
  const bool premiumClaimable = IsClaimable(season, currentLevel, level, true);
  const bool premiumActive = rewards_.IsPremiumActive().Value();
  row.ToggleEdgeGlow(regularClaimable, false);
  row.ToggleEdgeGlow(premiumClaimable, true);
  row.RegularClaimButton.GetNode().SetActive(regularClaimable);
  row.PremiumCollectButton.GetNode().SetActive(premiumClaimable && premiumActive);
  row.SetPremiumUnlocked(premiumActive);
}

EventSeasonLevelSkips::EventSeasonLevelSkips(EventSeasonRewardRowList& rows, IEventSeasonLevelImporter& levels,
                                             IEventSeasonRewardsImporter& rewardTable,
                                             IEventSeasonExperiencePointsModel& experience,
                                             const IEventSeasonAnimationsConfig& animations,
                                             const IEventSeasonProxy& seasons,
                                             IPurchaseConfirmPopupService& confirmations, IDisposer& disposer)
    : rows_(rows),
      levels_(levels),
      rewardTable_(rewardTable),
      experience_(experience),
      animations_(animations),
      seasons_(seasons),
      confirmations_(confirmations),
      disposer_(disposer),
      skipLifecycle_(CustomLifecycle::Create(disposer)) {}

void EventSeasonLevelSkips::Show(IEventSeasonPersistence& season, IDisposer& owner) {
  const std::vector<EventSeasonRewardRowView*>& rows = rows_.Rows();
  // The row at index i shows the cost of leaving level i, which is the skip that reaches the row's
  // own level: index 3, the row of level 4, shows GetCostToSkipLevel(3).
  for (std::size_t index = 1; index < rows.size(); ++index)
    rows[index]->SetSkipCostText(ScriptLocalization::Get(
        "EventSeasonSkip", InLineStringSpriteService::GetSuperCashIconInlineString() +
                               std::to_string(levels_.GetCostToSkipLevel(static_cast<int>(index)))));
  // As with the rewards, the purchase flag only triggers the refresh, and ShowSkip reads its
  // current value.
  CombineLatest(experience_.Level(), season.IsPremiumOfferBought(), [](int level, bool) {
    return level;
  }).Subscribe(owner, [this, &season](int level) { ShowSkip(level, season); });
}

// The level doubles as an index: at level 4 the row at index 4, that of level 5, carries the
// button. It needs the pass and a level below the maximum.
void EventSeasonLevelSkips::ShowSkip(int level, IEventSeasonPersistence& season) {
  // Drops the click handler and the arrow of the last call. Without this, a second update at the
  // same level would leave two handlers on one button, and a click would ask twice.
  skipLifecycle_.Reset();
  const bool bought = season.IsPremiumOfferBought().Value();
  const int maxLevel = rewardTable_.GetMaxLevel(season.SeasonId());
  const std::vector<EventSeasonRewardRowView*>& rows = rows_.Rows();
  // Walks all the rows so that the button shown for an earlier level is hidden again.
  for (std::size_t index = 0; index < rows.size(); ++index)
    rows[index]->ShowSkipButton(static_cast<int>(index) == level && bought && level < maxLevel);
  // Repeats the button's condition and adds the bounds, since the rows and the table's maximum are
  // counted apart and the level is about to be used as an index.
  if (level < maxLevel && level >= 0 && level < static_cast<int>(rows.size()) && bought) {
    EventSeasonRewardRowView& row = *rows[static_cast<std::size_t>(level)];
    row.SkipButton.OnClick().Subscribe(skipLifecycle_, [this, level] { ConfirmSkip(level); });
    row.GetArrowAnimation(skipLifecycle_, animations_);
  }
}

// Shows the price and the points to the next level, and skips on Confirmed alone; any other result
// changes nothing. The level passed on is the one the question was asked for. Without a season
// config the currency falls back to the super cash icon.
void EventSeasonLevelSkips::ConfirmSkip(int level) {
  const int cost = levels_.GetCostToSkipLevel(level);
  const auto& config = seasons_.Config().Value();
  const Sprite currency = config ? config->GetCurrencySprite(true) : Sprite::Named("icons/super_cash");
  confirmations_
      .ConfirmSkipEventSeasonLevelWithSuperCash(level, levels_.GetExperiencePointsToNextLevel(level), currency, cost)
      .Then(disposer_, [this, level](ConfirmationPopupResult result) {
        if (result == ConfirmationPopupResult::Confirmed) experience_.SkipLevel(level);
      });
}

}  // namespace lw
