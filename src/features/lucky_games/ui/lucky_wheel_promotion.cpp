/*
 * Offers the current wheel in two places, a queued popup and a cart in the mine, which both lead
 * to the same wheel panel. Each controller subscribes to the provider's current wheel in its
 * constructor and keeps what belongs to one wheel on a lifecycle, current_ or shown_. That
 * lifecycle is reset before the next wheel is used, because the callbacks on it hold the wheel by
 * reference or pointer. The popup waits for its condition and then for a turn in the panel queue;
 * the cart follows the unlocked state directly.
 */
#include "features/lucky_games/ui/lucky_wheel_promotion.h"

#include "analytics/purchase_interaction.h"
#include "engine/container/container.h"
#include "framework/contexts/view_context.h"
#include "framework/lifetime/disposer.h"
#include "framework/scenes/game_roots.h"
#include "framework/views/view_bindings.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "ui/panels/panel_queue_service.h"
#include "ui/popups/feature_popups.h"

namespace lw {
namespace {

constexpr std::int64_t SecondsInADay = 86'400;

// The milestone of the largest bonus slot.
const LuckyWheelBonusRewardModel* MainReward(const LuckyWheelSpinBonusModel& bonus) {
  // Stays null when there are no milestones, which callers must check. With slots 2, 4, 1 it moves
  // from 2 to 4 and stays there; of equal slots the first is kept.
  const LuckyWheelBonusRewardModel* main = nullptr;
  for (const auto& reward : bonus.AllBonusRewards()) {
    if (!main || reward->BonusSlot() > main->BonusSlot()) main = reward.get();
  }
  return main;
}

}  // namespace

LuckyWheelInterstitialPanelScheduler::LuckyWheelInterstitialPanelScheduler(
    LuckyWheelModelProvider& provider, IPanelQueueService& queue,
    IViewContextFactory<GenericInterstitialPanelInstaller>& popups, LuckyWheelPanelController& panel,
    const IConsumableSpriteService& sprites, IPurchaseInteractionTrackingService& funnel)
    : queue_(queue),
      popups_(popups),
      panel_(panel),
      provider_(provider),
      sprites_(sprites),
      funnel_(funnel),
      current_(CustomLifecycle::Create(Disposer())) {
  provider.CurrentLuckyWheel().Subscribe(Disposer(), [this](LuckyWheelModel* wheel) {
    // Reset comes before the null check, so a wheel that goes away also takes its pending wait for
    // the queue with it.
    current_.Reset();
    if (wheel) Schedule(*wheel);
  });
}

void LuckyWheelInterstitialPanelScheduler::Schedule(LuckyWheelModel& wheel) {
  wheel.ShouldShowInterstitial().IfTrue().Subscribe(current_, [this, &wheel] {
    queue_.OnPanelOpenOpportunity(PanelQueuePriority::LuckyWheel, 0).First().Subscribe(current_, [this, &wheel] {
      // The queue's opportunity may come long after the condition turned true, so it is checked
      // again. First() has used up this opportunity by then; a failed check waits for the
      // condition to fire anew.
      if (wheel.ShouldShowInterstitial().Value()) ShowInterstitial(wheel);
    });
  });
}

void LuckyWheelInterstitialPanelScheduler::ShowInterstitial(LuckyWheelModel& wheel) {
  const LuckyWheelSpinBonusModel* bonus = provider_.CurrentSpinBonus().Value();
  const LuckyWheelBonusRewardModel* main = bonus ? MainReward(*bonus) : nullptr;
  // Without a spin bonus or a milestone there is nothing to picture. Leaving before
  // MarkInterstitialShown keeps the wheel unmarked.
  if (!main) return;
  wheel.MarkInterstitialShown();
  const LuckyWheelConfig& config = wheel.Config();
  // Read once, as the popup opens: 86,399 seconds left give the banner, 86,400 do not. The
  // countdown, in contrast, is passed on as a live value.
  const bool lastDay = wheel.SecondsRemainingToEnd().Value() < SecondsInADay;
  open_.Dispose();
  open_ = popups_.Create(
      GenericInterstitialVto{.Header = config.GetHeaderText(wheel.Id()),
                             .OneLiner = config.GetOneLinerText(wheel.Id()),
                             .MainRewardName = ConsumableTexts::GetLuckyWheelHighlightedItemDescription(main->Reward()),
                             .Banner = lastDay ? ScriptLocalization::LuckyWheelLastDay() : std::string(),
                             .MainRewardSprite = Sprite::Named(sprites_.GetConsumableSprite(main->Reward().Id())),
                             .MainRewardRaysColor = config.GetColorForRarity(main->Rarity()),
                             .FullBackground = Sprite::Named(config.GetInterstitialBackgroundSprite(wheel.Id())),
                             .SecondsRemainingToEnd = wheel.SecondsRemainingToEnd(),
                             .OnClickAction = [this] { panel_.Open(); },
                             .TargetType = TransformTargetType::Widget,
                             .FeatureType = SuperCashInteractionType::LuckyWheel});
  open_.AddTo(Disposer());
  // The funnel starts with the showing itself, not with a press of the popup's button.
  funnel_.StartRecording(InteractionAccessPoint::Interstitial,
                         funnel_.DataGenerator().SuperCashFeatureInteractionData(SuperCashInteractionType::LuckyWheel));
}

LuckyWheelMineEntranceController::LuckyWheelMineEntranceController(Container& game, LuckyWheelModelProvider& provider,
                                                                   LuckyWheelPanelController& panel,
                                                                   IPurchaseInteractionTrackingService& funnel)
    : game_(game), panel_(panel), funnel_(funnel), shown_(CustomLifecycle::Create(Disposer())) {
  provider.CurrentLuckyWheel().Subscribe(Disposer(), [this](LuckyWheelModel* wheel) {
    RemoveFeatureEntrance();
    if (!wheel) return;
    // Without DistinctUntilChanged a repeated true would run AddFeatureEntrance again and put a
    // second click handler on the same button.
    wheel->IsFeatureUnlocked().DistinctUntilChanged().Subscribe(shown_, [this, wheel](bool unlocked) {
      if (unlocked) AddFeatureEntrance(*wheel);
    });
  });
}

void LuckyWheelMineEntranceController::AddFeatureEntrance(LuckyWheelModel& wheel) {
  const std::optional<std::string> entrance = wheel.Config().GetEntranceView(wheel.Id());
  if (!entrance) return;
  // The view is built on first need and afterwards only hidden and shown. If the mine has no
  // anchor node, no cart appears.
  if (!view_) {
    Node* anchor = game_.Resolve<Node>(GameRoots::Mine).Find("Background/LuckyWheelEntrance");
    if (!anchor) return;
    view_ = &CreateView<LuckyWheelEntranceView>(game_, *entrance, *anchor);
  }
  view_->SetActive(true);
  // These subscriptions live on shown_ and not on the view, which outlasts a wheel; otherwise
  // handlers would pile up and one tap would open the panel several times.
  view_->OpenLuckyWheelButton.OnClickAsObservable().Subscribe(shown_, [this] {
    panel_.Open();
    funnel_.StartRecording(InteractionAccessPoint::LinkLuckyWheel, {});
  });
  wheel.SecondsRemainingToEnd().Subscribe(shown_, [this](std::int64_t seconds) { view_->TimeLeft(seconds); });
  wheel.IsFeatureUnlocked().IfFalse().Subscribe(shown_, [this] { RemoveFeatureEntrance(); });
}

void LuckyWheelMineEntranceController::RemoveFeatureEntrance() {
  // Ends the click, countdown and unlock subscriptions together, and does no harm before a view
  // exists.
  shown_.Reset();
  if (view_) view_->SetActive(false);
}

}  // namespace lw
