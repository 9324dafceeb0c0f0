#pragma once

#include <vector>

#include "engine/container/inject.h"

namespace lw {

class ICustomLifecycle;
class IConsumableItemModelPool;
class IConsumableSpriteService;
class IDisposer;
class IEventBus;
class IEventSeasonAnimationsConfig;
class IEventSeasonConfig;
class IEventSeasonConfiguration;
class IEventSeasonExperiencePointsModel;
class IEventSeasonLevelImporter;
class IEventSeasonPersistence;
class IEventSeasonProxy;
class IEventSeasonRewardsImporter;
class IEventSeasonRewardsModel;
class IPurchaseConfirmPopupService;
class EventSeasonRewardRowView;
class EventSeasonRewardView;
struct EventSeasonReward;
template <class TView>
class IViewPool;

// The season pass screen's rows, one per level of the season on show, taken from the pool for as long as the panel
// shows that season.
class EventSeasonRewardRowList {
 public:
  LW_INJECT(EventSeasonRewardRowList(EventSeasonRewardView& view, IViewPool<EventSeasonRewardRowView>& pool,
                                     IEventSeasonRewardsImporter& rewardTable,
                                     IEventSeasonExperiencePointsModel& experience, IDisposer& disposer));

  static constexpr int NonScrollingRowCount = 2;

  // Spawns the season's rows unless they are shown already.
  void Show(int seasonId);
  // From level 1.
  const std::vector<EventSeasonRewardRowView*>& Rows() const { return rows_; }
  // The first and last levels keep the list at its ends; one between sits near the middle.
  void ScrollToLatestLevel();

 private:
  void Despawn();

  EventSeasonRewardView& view_;
  IViewPool<EventSeasonRewardRowView>& pool_;
  IEventSeasonRewardsImporter& rewardTable_;
  IEventSeasonExperiencePointsModel& experience_;
  std::vector<EventSeasonRewardRowView*> rows_;
  int shownSeason_ = 0;
};

// Claims a row's rewards, and grows its check marks once the reward's popup, or the missing-out panel, has gone.
class EventSeasonRewardClaims {
 public:
  LW_INJECT(EventSeasonRewardClaims(IEventSeasonRewardsModel& rewards, const IEventSeasonAnimationsConfig& animations,
                                    IEventBus& bus, IDisposer& disposer));

  void Claim(int level, bool isPremium, EventSeasonRewardRowView& row);

 private:
  IEventSeasonRewardsModel& rewards_;
  const IEventSeasonAnimationsConfig& animations_;
  IEventBus& bus_;
  ICustomLifecycle& lifecycle_;
};

// Fills each row with the rewards of its level on both tracks, their tooltips, and the claim buttons of those that
// are reached and still to be claimed.
class EventSeasonRowRewards {
 public:
  LW_INJECT(EventSeasonRowRewards(EventSeasonRewardView& view, EventSeasonRewardRowList& rows,
                                  IConsumableSpriteService& sprites, IConsumableItemModelPool& items,
                                  IEventSeasonRewardsModel& rewards, IEventSeasonExperiencePointsModel& experience,
                                  const IEventSeasonConfig& config, EventSeasonRewardClaims& claims, IEventBus& bus));

  // Until `owner` ends; the season's look gives the tiles, when it has come.
  void Show(IEventSeasonPersistence& season, const IEventSeasonConfiguration* look, IDisposer& owner);

 private:
  void ShowTiles(const IEventSeasonConfiguration* look, const std::vector<EventSeasonReward>& regular,
                 EventSeasonRewardRowView& row);
  void ShowItems(IEventSeasonPersistence& season, int level, bool isPremium,
                 const std::vector<EventSeasonReward>& rewards, EventSeasonRewardRowView& row, IDisposer& owner);
  void ShowClaimable(IEventSeasonPersistence& season, int currentLevel, int level, EventSeasonRewardRowView& row);
  bool IsClaimable(IEventSeasonPersistence& season, int currentLevel, int level, bool isPremium) const;

  EventSeasonRewardView& view_;
  EventSeasonRewardRowList& rows_;
  IConsumableSpriteService& sprites_;
  IConsumableItemModelPool& items_;
  IEventSeasonRewardsModel& rewards_;
  IEventSeasonExperiencePointsModel& experience_;
  const IEventSeasonConfig& config_;
  EventSeasonRewardClaims& claims_;
  IEventBus& bus_;
};

// With the pass, the skip from the current level to the next, on the next level's row, for super cash; none beyond
// the last level.
class EventSeasonLevelSkips {
 public:
  LW_INJECT(EventSeasonLevelSkips(EventSeasonRewardRowList& rows, IEventSeasonLevelImporter& levels,
                                  IEventSeasonRewardsImporter& rewardTable,
                                  IEventSeasonExperiencePointsModel& experience,
                                  const IEventSeasonAnimationsConfig& animations, const IEventSeasonProxy& seasons,
                                  IPurchaseConfirmPopupService& confirmations, IDisposer& disposer));

  void Show(IEventSeasonPersistence& season, IDisposer& owner);

 private:
  void ShowSkip(int level, IEventSeasonPersistence& season);
  void ConfirmSkip(int level);

  EventSeasonRewardRowList& rows_;
  IEventSeasonLevelImporter& levels_;
  IEventSeasonRewardsImporter& rewardTable_;
  IEventSeasonExperiencePointsModel& experience_;
  const IEventSeasonAnimationsConfig& animations_;
  const IEventSeasonProxy& seasons_;
  IPurchaseConfirmPopupService& confirmations_;
  IDisposer& disposer_;
  ICustomLifecycle& skipLifecycle_;
};

}  // namespace lw
