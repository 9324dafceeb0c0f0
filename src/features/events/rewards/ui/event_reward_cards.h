#pragma once

#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/reactive/observable.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "features/events/rewards/event_rewards_interfaces.h"
#include "framework/views/view_factory.h"
#include "ui/widgets/reward_package_view.h"

namespace lw {

class IEventBadgesConfig;
class IEventBus;
class IEventMineProxyService;
class IEventMineRewardExperienceImporter;
class IEventMineService;
class IEventSeasonModel;

// What a tier of the current event is worth in the latest season: its experience while the season is active and
// started before the event's original end (a card asks for a start strictly before it, the notification of a tier just
// reached also takes a start at the end itself); else 0. The season's start holds local ticks and the event's end UTC
// ones, and the two are compared as they stand.
struct EventSeasonExperienceOfTiers {
  IEventSeasonModel* Seasons = nullptr;
  const IEventMineRewardExperienceImporter* Experience = nullptr;
  const IEventMineService* Events = nullptr;

  int Of(int tier, bool startAtEndCounts) const;
};

// content/views/events/reward_badge_line.xml: the badge that a tier earns, in its card.
class EventRewardBadgeView final : public View {
 public:
  void SetBadgeImage(const Sprite& sprite) { badge_.SetSprite(sprite); }
  void SetBadgeIconImage(const Sprite& sprite) { icon_.SetSprite(sprite); }
  void SetDescription(std::string text) { description_.SetText(std::move(text)); }

 private:
  Image& badge_ = Child<Image>("Badge");
  Image& icon_ = Child<Image>("Badge/Icon");
  Label& description_ = Child<Label>("Text");
};

// Makes the cards of an event's tiers: the title of what each asks, a line per item it grants, its badge on top (the
// Elite one with its time limit), the season experience it is worth, its state, and its info button.
class EventRewardCards final : public Implements<IEventRewardCards> {
 public:
  LW_INJECT(EventRewardCards(IViewFactory<RewardPackageView>& packages, IViewFactory<EventRewardTextLineView>& lines,
                             IViewFactory<EventRewardBadgeView>& badgeLines, const IEventBadgesConfig& badges,
                             const IEventMineProxyService& proxy, IEventBus& bus, IEventSeasonModel* seasons,
                             const IEventMineRewardExperienceImporter* experience, const IEventMineService* events));

  // One card per tier of `tiers`, in tier order. Each shows its state now and whenever `refresh` emits.
  std::vector<RewardPackageView*> Create(Node& layout, IEventRewardModelContainer& tiers, Observable<Unit> refresh,
                                         IDisposer& owner);
  int FillReachedCard(RewardPackageView& card, const EventRewardUnlockedEvent& reached, IDisposer& owner) override;

 private:
  void AddRewardLines(RewardPackageView& card, const std::vector<EventReward>& rewards, IDisposer& owner);
  void AddTextLine(RewardPackageView& card, const std::string& text, IDisposer& owner);
  void AddBadgeLine(RewardPackageView& card, EventMineResource theme, EventBadgeType badge, IDisposer& owner);

  IViewFactory<RewardPackageView>& packages_;
  IViewFactory<EventRewardTextLineView>& lines_;
  IViewFactory<EventRewardBadgeView>& badgeLines_;
  const IEventBadgesConfig& badges_;
  const IEventMineProxyService& proxy_;
  IEventBus& bus_;
  EventSeasonExperienceOfTiers seasonExperience_;
};

}  // namespace lw
