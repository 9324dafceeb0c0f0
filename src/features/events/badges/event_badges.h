#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "engine/reactive/subject.h"
#include "features/events/badges/event_badges_interfaces.h"
#include "features/events/events_interfaces.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class IEventRewardData;
class IRemoteCustomAttributeModel;

// The badge that an event earned: the one of the highest tier reached, the earlier in the list on a tie.
EventBadgeType EarnedBadge(const EventBadgeTiers& tiers, int highestUnlockedRewardTier);

// Puts the themes in the badge order: those the backend ranked, the later ranked first, then the rest by number, the
// higher first. Each theme is ranked once, so the order is total; equal ranks keep their places.
void SortByBadgeOrder(std::vector<IEventBadgeModel*>& badges, const std::vector<int>& badgeOrder);

class EventBadgeModel final : public Implements<AbstractModel, IEventBadgeModel> {
 public:
  EventBadgeModel(lw::EventMineResource theme, IEventMineService& events, IEventMineProxyService& proxy,
                  IEventRewardData& rewards);

  lw::EventMineResource EventMineResource() const override { return theme_; }
  bool ShouldShowBadge() const override;
  std::optional<TimeSpan> TimeToComplete() const override;
  lw::EventBadgeType EventBadgeType() const override { return badge_; }
  void UpdateBadge() override;

 private:
  // The stored event of the theme, while the service still holds it: a savegame put in place of another takes the
  // service's events with it.
  IEventDataModel* Event() const;

  lw::EventMineResource theme_;
  IEventMineService& events_;
  IEventMineProxyService& proxy_;
  const EventBadgeTiers& tiers_;
  IEventDataModel* event_ = nullptr;
  lw::EventBadgeType badge_ = lw::EventBadgeType::None;
};

// One badge model per theme, the newest theme first, sorted anew whenever a stored event changes.
class EventBadgesMapModel final : public Implements<AbstractModel, IEventBadgesMapModel> {
 public:
  LW_INJECT(EventBadgesMapModel(IEventMineService& events, IEventMineProxyService& proxy, IEventRewardData& rewards));

  void SortBadges() override;
  ReadOnlyProperty<std::vector<IEventBadgeModel*>> EventBadgeModels() const override { return list_; }
  Observable<Unit> HasUnlockedBadgeCommand() const override { return unlocked_; }

 private:
  IEventMineService& events_;
  std::vector<std::unique_ptr<EventBadgeModel>> models_;
  ReactiveProperty<std::vector<IEventBadgeModel*>> list_;
  Subject<Unit> unlocked_;
};

// The tallies of earned and collected badges over all stored events, following each signalled change.
class EventBadgeAmountService final : public Implements<IEventBadgeAmountService, IInitializable> {
 public:
  LW_INJECT(EventBadgeAmountService(IEventMineService& events, IEventRewardData& rewards, IDisposer& disposer));

  void Initialize() override;
  ReadOnlyProperty<int> BadgesEarned(EventBadgeType badge) const override { return earned_.Counts.at(badge); }
  ReadOnlyProperty<int> BadgesCollected(EventBadgeType badge) const override { return collected_.Counts.at(badge); }

 private:
  // Event id to its badge, and how many entries each badge has.
  struct Index {
    Index();
    void Set(int eventId, EventBadgeType badge);
    void Remove(int eventId);
    std::map<int, EventBadgeType> Badges;
    std::map<EventBadgeType, ReactiveProperty<int>> Counts;
  };

  EventBadgeType BadgeOf(const IEventDataModel& event) const;
  void Follow(const IEventDataModel& event);

  IEventMineService& events_;
  IEventRewardData& rewards_;
  IDisposer& disposer_;
  Index earned_;
  Index collected_;
};

// Tells the player-relationship service how many silver, gold and elite badges were collected, and whether event mines
// are open to the player.
class EventRemoteCustomAttributeService final : public Implements<IInitializable> {
 public:
  LW_INJECT(EventRemoteCustomAttributeService(IEventBadgeAmountService& badges, IEventMinesStateService& state,
                                              IRemoteCustomAttributeModel& attributes, IDisposer& disposer))
      : badges_(badges), state_(state), attributes_(attributes), disposer_(disposer) {}
  void Initialize() override;

 private:
  IEventBadgeAmountService& badges_;
  IEventMinesStateService& state_;
  IRemoteCustomAttributeModel& attributes_;
  IDisposer& disposer_;
};

}  // namespace lw
