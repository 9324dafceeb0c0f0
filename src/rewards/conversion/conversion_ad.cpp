/*
 * Offers a rewarded video for an instant cash gift and pays the gift out. ConversionAdTriggers
 * signals when a corridor is unlocked, and ConversionAdSegment combines the player's segment,
 * history and cooldown into one flag. ConversionAdSystem joins that flag with the video's
 * readiness and asks for the panel when a trigger finds both true. The panel's controller rolls
 * the gift's value, shows it and starts the video, after which the system grants the gift, queues
 * its feedback and requests a save. Closing the panel without starting the video is reported as a
 * refusal.
 */
#include "rewards/conversion/conversion_ad.h"

#include "ads/ads_persistence.h"
#include "ads/rewarded_video.h"
#include "analytics/events/sessions.h"
#include "backend/features/segmentation.h"
#include "engine/container/container.h"
#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "framework/events/ui_events.h"
#include "items/consumables/consumables.h"
#include "localization/script_localization.h"
#include "mine/production/tier/tier_events.h"
#include "rewards/rewards_events.h"
#include "savegame/model/savegame_events.h"
#include "shop/shop_interfaces.h"
#include "ui/feedback/feedback_factory.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"
#include "utility/text/inline_sprites.h"

namespace lw {

ConversionAdTriggers::ConversionAdTriggers(IEventBus& bus, IDisposer& disposer) {
  bus.OnEvent<CorridorUnlockEvent>().Subscribe(disposer, [this] { trigger_.OnNext(); });
}

ConversionAdSegment::ConversionAdSegment(ISegmentationBackend& segments, IAdvertisementsPersistence& persistence,
                                         const ConversionAdConfig& config, ISessionSavegameProxy& sessions,
                                         IIapSavegamePersistence& purchases, IDisposer& disposer)
    : persistence_(persistence), config_(config), sessions_(sessions) {
  const ReadOnlyCollection<std::string> features = segments.AvailableSegmentedFeatures();
  // The membership is looked up afresh on each change, so it does not matter which feature was
  // added, removed or replaced.
  const auto refresh = [this, features] { inSegment_.Set(features.Contains(FeatureName)); };
  // The observed streams report changes, so the state at the start has to be read separately.
  refresh();
  MergeAsUnit(features.ObserveAdd(), features.ObserveRemove(), features.ObserveReset(), features.ObserveReplace())
      .Subscribe(disposer, refresh);
  const Observable<bool> rules = CombineLatest(
      CombineLatest(inSegment_, persistence.IsConversionAdWatched(), resetCooldown_.AsUnit().StartWith(Unit{}),
                    [](bool inSegment, bool watched, Unit) { return inSegment && !watched; }),
      sessions.UniqueDaysPlayed(), persistence.LastVideoAdWatchedInHours(), purchases.HasBoughtAnything(),
      [this](bool open, int daysPlayed, int hours, bool bought) {
        // CoolDown reads stored data that is not among the combined sources, which is why
        // ResetCooldown has to signal a new evaluation. The offer also needs a player who has
        // bought nothing.
        return open && CoolDown() <= daysPlayed && hours < 1 && !bought;
      });
  isWithinSegment_ = rules.DistinctUntilChanged().ToReadOnlyProperty(disposer, false);
}

// The first day count at which the offer may return. Last day 5 with a cooldown of 3 gives 8, so 7
// days played is too early and 8 is enough. A negative last day stands for none recorded and gives
// 0, which holds nobody back. The sum is made in 64 bits so that a large cooldown cannot overflow.
std::int64_t ConversionAdSegment::CoolDown() const {
  const int lastDay = persistence_.ConversionAdLastDayChecked();
  return lastDay < 0 ? 0 : std::int64_t{lastDay} + config_.AdCooldown;
}

void ConversionAdSegment::ResetCooldown() {
  // The day is stored before the signal, because the signal makes the rules read it again.
  persistence_.SetConversionAdLastDayChecked(sessions_.UniqueDaysPlayed().Value());
  resetCooldown_.OnNext();
}

ConversionAdSystem::ConversionAdSystem(IAdvertisementsPersistence& persistence, ConversionAdSegment& segment,
                                       const ConversionAdTriggers& triggers, const ConversionAdConfig& config,
                                       IConsumableItemModelPool& items, IAdModel& ads,
                                       IConsumableSpriteService& sprites,
                                       Factory<IFeedbackStrategy(ConversionAdFeedback)> feedbacks,
                                       GenericFeedbackFactory& popups, IEventBus& bus, IDisposer& disposer)
    : persistence_(persistence),
      segment_(segment),
      config_(config),
      items_(items),
      ads_(ads),
      sprites_(sprites),
      feedbacks_(std::move(feedbacks)),
      popups_(popups),
      bus_(bus),
      disposer_(disposer) {
  Gift();  // a gift that is no instant cash fails the build, naming the configuration
  isAvailable_ = CombineLatest(segment.IsWithinSegment(), ads.VideoIsReady(), [](bool inSegment, bool ready) {
                   return inSegment && ready;
                 }).ToReadOnlyProperty(disposer, false);
  triggers.OnTriggered().Subscribe(disposer, [this] {
    // A trigger that comes while the offer is unavailable is dropped, not kept for later; the next
    // one is checked anew.
    if (isAvailable_.Value()) panelTrigger_.OnNext();
  });
}

InstantCashConsumable& ConversionAdSystem::Gift() const {
  IConsumableItem* entry = items_.GetConsumableItem(config_.AdRewardId);
  // An unknown item id and an item of another type both end as null here, and so in the same
  // configuration error.
  auto* gift = entry ? dynamic_cast<InstantCashConsumable*>(&entry->Consumable()) : nullptr;
  if (!gift)
    throw ContentError("config/conversion_ad.json", 0, Format("item {0} is no instant cash", config_.AdRewardId));
  return *gift;
}

IConsumable& ConversionAdSystem::ConversionAdReward() const {
  return Gift();
}

double ConversionAdSystem::GiftCash() const {
  return Gift().MoneyToGetByInstantCash().Value();
}

void ConversionAdSystem::ResetConsumableInstantCashValue() {
  // Replaces the gift's value with a random one from the configured range, so it must run before
  // GiftCash is read for display.
  Gift().OverrideMoneyToGetByInstantCash(Random::Range(config_.MinSecondsRange, config_.MaxSecondsRange));
}

void ConversionAdSystem::WatchAd(Action afterVideo) {
  // The result is bound to the system's own disposer and not to the panel's, so the gift is
  // granted even if the panel closes during the video.
  ads_.ShowVideo(RewardedVideoType::Mailman).Then(disposer_, [this, afterVideo](RewardedVideoResult result) {
    switch (result) {
      case RewardedVideoResult::Failed:
      case RewardedVideoResult::Finished:
        Grant();
        persistence_.UpdateLastAdWatchedTimeStamp();
        break;
      // Here the gift is given without recording a watched ad, and the loading screen is switched
      // off explicitly.
      case RewardedVideoResult::NoAdsRewarded:
        Grant();
        bus_.Publish(ToggleLoadingScreenEvent{.Active = false});
        break;
      default: break;
    }
    // Runs after any result, also one that grants nothing, and may be empty.
    if (afterVideo) afterVideo();
  });
}

void ConversionAdSystem::Grant() {
  // Read before the activation, so the feedback shows the amount the gift stood at when it was
  // used.
  const double cash = GiftCash();
  Gift().Activate(ConsumableContext::ConversionAd);
  persistence_.SetConversionAdWatched();
  popups_.Enqueue(feedbacks_.Create(
      ConversionAdFeedback{cash, config_.ParticleAmount, sprites_.GetConsumableSprite(config_.AdRewardId)}));
  // Comes after the activation and the watched mark, so that the requested save follows both
  // changes.
  bus_.Publish(SaveSavegameNowCommand{});
}

ConversionAdFeedbackStrategy::ConversionAdFeedbackStrategy(ConversionAdFeedback request, const RewardFlights& flights,
                                                           PendingRewards& pending, const GenericFeedbackConfig& config)
    : FlyingRewardFeedbackStrategy(flights, pending, config), request_(std::move(request)) {
  // Reads the member, since the request parameter has already been moved from. The base class is
  // constructed before this body, so the reward can be added here.
  AddReward(HudResourceType::ActiveCash, request_.Cash, request_.Particles);
}

FeedbackVto ConversionAdFeedbackStrategy::GetFeedbackVto() const {
  return {.Header = ScriptLocalization::Get("MailmanGiftHeader"),
          .Footer = NumberFormatter::MoneyMinifyFormat(request_.Cash),
          .ItemSprite = Sprite::Named(request_.Sprite)};
}

ConversionAdPanelController::ConversionAdPanelController(ConversionAdPanelView& view, ConversionAdSystem& system,
                                                         const ConversionAdConfig& config,
                                                         IRewardedVideoService& videos,
                                                         IConsumableSpriteService& sprites, IEventBus& bus,
                                                         IDisposer& disposer)
    : view_(view), system_(system) {
  CloseOnBackButton(disposer, view);
  // Must come before the amount is shown below, or the panel would show the value of an earlier
  // roll.
  system.ResetConsumableInstantCashValue();
  view.InstantCashAmountText.SetText(NumberFormatter::MoneyMinifyFormat(system.GiftCash()));
  view.ValueText.SetText(
      ScriptLocalization::Get("PriceTagWorth", InLineStringSpriteService::GetSuperCashIconInlineString() +
                                                   NumberFormatter::MinifySuperCash(config.WorthInSuperCash, false)));
  view.RewardImage.SetSprite(sprites.GetConsumableSprite(system.ConversionAdReward().Id()));
  view.WatchAdButton.SetRewardText(ScriptLocalization::Get("watch"));
  BindVideoButton(disposer, videos.VideoState(), view.WatchAdButton, {.Ready = [this, &bus] {
                    // Set before the video starts, so a panel that closes while it plays does not
                    // count as a refusal.
                    watching_ = true;
                    bus.Publish(ConversionAdShowVideoEvent{});
                    // The panel may have been closed by another while the video played.
                    system_.WatchAd([this, open = std::weak_ptr<bool>(open_)] {
                      if (!open.expired()) view_.ClosePanelWithAnimation();
                    });
                  }});
  // Closed without a video, by any way: a refusal. Either way the mailman may come again.
  disposer.OnDisposal([this, &bus] {
    // Drops the owner of the token that the video's callback checks, so a late callback leaves the
    // view alone.
    open_.reset();
    if (!watching_) system_.NotConverted();
    bus.Publish(CloseMailmanPopupEvent{});
  });
}

void ConversionAdPanelInstaller::Install(Container& context) {
  context.Create<ConversionAdPanelController>();
}

}  // namespace lw
