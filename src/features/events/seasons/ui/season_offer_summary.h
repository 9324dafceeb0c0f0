#pragma once

#include <string>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "framework/views/view_factory.h"
#include "shop/offer_views/offer_panel.h"

namespace lw {

class IConsumableItemModelPool;
class IConsumableSpriteService;
class IEventSeasonModel;
class IEventSeasonProxy;
class IEventSeasonRewardsModel;
class IPremiumVisualsService;

// One tile of the summary: a kind of reward and its count.
class EventSeasonOfferRewardView final : public View {
 public:
  void SetRewardImage(const Sprite& sprite) { rewardImage_.SetSprite(sprite); }
  void SetAmountText(std::string text) { amount_.SetText(std::move(text)); }
  void SetBorderColor(Color color) { border_.SetColor(color); }
  void SetVisible(bool visible) { SetActive(visible); }

 private:
  Image& rewardImage_ = Child<Image>("RewardImage");
  Label& amount_ = Child<Label>("AmountText");
  Image& border_ = Child<Image>("Border");
};

// content/views/seasons/offer_summary.xml: what the season pass of an offer opens.
class EventSeasonOfferConsumableView final : public View {
 public:
  EventSeasonOfferRewardView& Boosts = Attach<EventSeasonOfferRewardView>("Boosts");
  EventSeasonOfferRewardView& SkillPoints = Attach<EventSeasonOfferRewardView>("SkillPoints");
  EventSeasonOfferRewardView& Avatars = Attach<EventSeasonOfferRewardView>("Avatars");
  EventSeasonOfferRewardView& ManyMore = Attach<EventSeasonOfferRewardView>("ManyMore");

  void SetHeaderText(std::string text) { headerText_.SetText(std::move(text)); }
  void SetHeaderColor(Color color) { headerImage_.SetColor(color); }

 private:
  Label& headerText_ = Child<Label>("HeaderText");
  Image& headerImage_ = Child<Image>("HeaderImage");
};

// What the latest season's premium track holds, counted by kind.
struct SeasonPassSummary {
  int Boosts = 0;
  int SkillPoints = 0;
  int Avatars = 0;
  std::string AvatarSprite;
};

// Draws the summary of the season pass in the offers' item lists.
class EventSeasonOfferConsumableController final : public Implements<IOfferKindLines> {
 public:
  LW_INJECT(EventSeasonOfferConsumableController(IViewFactory<EventSeasonOfferConsumableView>& views,
                                                 IEventSeasonModel& season, IEventSeasonRewardsModel& rewards,
                                                 IEventSeasonProxy& proxy, IPremiumVisualsService& visuals,
                                                 IConsumableItemModelPool& items, IConsumableSpriteService& sprites))
      : views_(views),
        season_(season),
        rewards_(rewards),
        proxy_(proxy),
        visuals_(visuals),
        items_(items),
        sprites_(sprites) {}

  // After the pass's own line.
  ConsumableType Kind() const override { return ConsumableType::SeasonPass; }
  bool ReplacesTheItemLine() const override { return false; }
  Node& CreateLine(Node& parent, const IConsumable& item, IDisposer& owner) override;

  // Rewards whose item the pool does not know are left out.
  SeasonPassSummary Summarize(int seasonId) const;

 private:
  IViewFactory<EventSeasonOfferConsumableView>& views_;
  IEventSeasonModel& season_;
  IEventSeasonRewardsModel& rewards_;
  IEventSeasonProxy& proxy_;
  IPremiumVisualsService& visuals_;
  IConsumableItemModelPool& items_;
  IConsumableSpriteService& sprites_;
};

}  // namespace lw
