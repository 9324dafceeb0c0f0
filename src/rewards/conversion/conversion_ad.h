#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ads/video_button.h"
#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/reactive/subject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/contexts/view_context.h"
#include "items/items_interfaces.h"
#include "ui/feedback/feedback_strategies.h"

namespace lw {

class GenericFeedbackFactory;
class IAdModel;
class IAdvertisementsPersistence;
class IConsumableSpriteService;
class IIapSavegamePersistence;
class IRewardedVideoService;
class ISegmentationBackend;
class ISessionSavegameProxy;
class InstantCashConsumable;

// content/config/conversion_ad.json: the mailman's gift, an instant cash item that is worth a number of production
// seconds drawn anew for each offer, and what the panel says it is worth.
struct ConversionAdConfig {
  int AdRewardId = 0;
  int AdCooldown = 0;  // days played between a refusal and the next offer
  double WorthInSuperCash = 0;
  int ParticleAmount = 0;
  int MinSecondsRange = 0;
  int MaxSecondsRange = 0;
  LW_FIELDS(AdRewardId, AdCooldown, WorthInSuperCash, ParticleAmount, MinSecondsRange, MaxSecondsRange)
};

// The moments at which the gift may be offered: each new shaft.
class ConversionAdTriggers {
 public:
  LW_INJECT(ConversionAdTriggers(IEventBus& bus, IDisposer& disposer));

  Observable<Unit> OnTriggered() const { return trigger_; }

 private:
  Subject<> trigger_;
};

// The players that the gift is meant for: in the backend's segment "conversionAd", who never took it, never finished a
// video and never bought anything, and whose last refusal lies the cool-down's days played back.
class ConversionAdSegment {
 public:
  static constexpr auto FeatureName = "conversionAd";

  LW_INJECT(ConversionAdSegment(ISegmentationBackend& segments, IAdvertisementsPersistence& persistence,
                                const ConversionAdConfig& config, ISessionSavegameProxy& sessions,
                                IIapSavegamePersistence& purchases, IDisposer& disposer));

  ReadOnlyProperty<bool> IsWithinSegment() const { return isWithinSegment_; }
  // A refusal: the cool-down starts from today's count of days played.
  void ResetCooldown();
  // 0 before the first refusal, else the day on which the gift may be offered again.
  std::int64_t CoolDown() const;

 private:
  IAdvertisementsPersistence& persistence_;
  const ConversionAdConfig& config_;
  ISessionSavegameProxy& sessions_;
  ReactiveProperty<bool> inSegment_;
  Subject<> resetCooldown_;
  ReadOnlyProperty<bool> isWithinSegment_;
};

// The mailman's popup after the gift: the cash, which flies to its counter when the popup shows.
struct ConversionAdFeedback {
  double Cash = 0;
  int Particles = 0;
  std::string Sprite;
};

// The gift for one video. Nothing else opens its panel than the mailman: a trigger while the gift is available only
// announces the chance (PanelTrigger), and nobody acts on that.
class ConversionAdSystem {
 public:
  LW_INJECT(ConversionAdSystem(IAdvertisementsPersistence& persistence, ConversionAdSegment& segment,
                               const ConversionAdTriggers& triggers, const ConversionAdConfig& config,
                               IConsumableItemModelPool& items, IAdModel& ads, IConsumableSpriteService& sprites,
                               Factory<IFeedbackStrategy(ConversionAdFeedback)> feedbacks,
                               GenericFeedbackFactory& popups, IEventBus& bus, IDisposer& disposer));

  Observable<Unit> PanelTrigger() const { return panelTrigger_; }
  IConsumable& ConversionAdReward() const;
  double GiftCash() const;
  // Draws the gift's worth anew, in whole seconds of production.
  void ResetConsumableInstantCashValue();
  // Plays the video, and for Finished, Failed or NoAdsRewarded grants the gift and shows its popup, from which the
  // cash flies to its counter; the counter leaves it out until then. `afterVideo` runs whatever the result.
  void WatchAd(Action afterVideo);
  // The panel was closed without the video.
  void NotConverted() { segment_.ResetCooldown(); }

 private:
  void Grant();
  InstantCashConsumable& Gift() const;

  IAdvertisementsPersistence& persistence_;
  ConversionAdSegment& segment_;
  const ConversionAdConfig& config_;
  IConsumableItemModelPool& items_;
  IAdModel& ads_;
  IConsumableSpriteService& sprites_;
  Factory<IFeedbackStrategy(ConversionAdFeedback)> feedbacks_;
  GenericFeedbackFactory& popups_;
  IEventBus& bus_;
  IDisposer& disposer_;
  Subject<> panelTrigger_;
  ReadOnlyProperty<bool> isAvailable_;
};

class ConversionAdFeedbackStrategy final : public FlyingRewardFeedbackStrategy {
 public:
  LW_INJECT(ConversionAdFeedbackStrategy(ConversionAdFeedback request, const RewardFlights& flights,
                                         PendingRewards& pending, const GenericFeedbackConfig& config));

  FeedbackVto GetFeedbackVto() const override;

 private:
  ConversionAdFeedback request_;
};

// content/views/ads/conversion_ad.xml: the gift, its worth and the video button.
class ConversionAdPanelView final : public PanelView {
 public:
  VideoButtonView& WatchAdButton = Attach<VideoButtonView>("WatchAd");
  Label& InstantCashAmountText = Child<Label>("Amount");
  Label& ValueText = Child<Label>("Worth");
  Image& RewardImage = Child<Image>("Reward/Picture");
};

// Offers the gift while the panel is open. Whichever way the panel closes, the mailman hears of it once.
class ConversionAdPanelController {
 public:
  LW_INJECT(ConversionAdPanelController(ConversionAdPanelView& view, ConversionAdSystem& system,
                                        const ConversionAdConfig& config, IRewardedVideoService& videos,
                                        IConsumableSpriteService& sprites, IEventBus& bus, IDisposer& disposer));

 private:
  ConversionAdPanelView& view_;
  ConversionAdSystem& system_;
  bool watching_ = false;
  std::shared_ptr<bool> open_ = std::make_shared<bool>(true);
};

class ConversionAdPanelInstaller final : public UiViewInstaller<ConversionAdPanelView> {
  void Install(Container& context) override;
};

}  // namespace lw
