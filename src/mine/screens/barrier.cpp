/*
 * Shows the mine's next barrier and the panel that shortens its wait, and turns taps on them into
 * calls on the region model. The controller in the scene redraws its whole sign from the model's
 * present values, while the panel lasts until the first change of state. Both give their disposer
 * to a countdown view, which follows the time left. Clearing takes two steps: the tap asks the
 * model, and the blast, the move and the sound wait for MineRegionUnlockNewRegionEvent.
 */
#include "mine/screens/barrier.h"

#include "engine/animation/particle_emitter.h"
#include "engine/ui/image.h"
#include "framework/events/game_events.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "mine/economy/mine_region.h"
#include "mine/economy/mine_resources.h"
#include "mine/production/corridor/corridor_config.h"
#include "mine/screens/video_offers.h"
#include "ui/audio/sound_service.h"
#include "ui/feedback/purchase_confirmation.h"
#include "ui/widgets/price_color.h"
#include "ui/widgets/progress_bar.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

void MineRegionCountdownView::Follow(IDisposer& owner, const IMineRegionModel& region) {
  region.UnlockTimeLeft().Subscribe(owner, [this, &region](std::int64_t secondsLeft) {
    const auto left = static_cast<double>(secondsLeft);
    // The bar fills as the time runs out: 150 seconds left of 600 give 1 - 150 / 600 = 0.75. The
    // floor of 1 keeps a build time of zero from becoming the divisor. The build time is read at
    // each tick, so a change to it moves the bar at the next one.
    Child<ProgressBar>("").SetProgress(1 - left / std::max(1.0, static_cast<double>(region.BuildTimeInSeconds())));
    Child<Label>("Caption").SetText(NumberFormatter::ConvertTimeToString(left));
  });
}

MineRegionView::MineRegionView(const ContinentResourceEntity& continent, const MineResourceEntity& ore) {
  Child<ParticleEmitter>("Debris").SetSprite(ore.MineResourceSprite);
  Child<Image>("Rocks").SetSprite(continent.Barrier);
}

void MineRegionView::ShowState(UnlockState state) {
  using enum UnlockState;
  // Each part is set on each call, so nothing stays on from the state before. Possible turns on
  // the offer and the glow; Unlocking then turns both off and the waiting part on.
  Place.SetActive(state != NotPossibleAllRegionsUnlocked);
  Child("OutOfReach").SetActive(state == NotPossibleNotEnoughTiers);
  // Without the money the offer stays in sight; SetPrice is what bars its button.
  Child("Offer").SetActive(state == NotPossibleNoMoney || state == Possible);
  Child("Waiting").SetActive(state == Unlocking);
  Child("Done").SetActive(state == Unlocked);
  Child("Glow").SetActive(state == Possible || state == Unlocked);
}

void MineRegionView::SetRequiredTier(int tier) {
  Child<Label>("Requirement").SetText(ScriptLocalization::Get("BarrierNeedsShaft", tier));
}

void MineRegionView::SetPrice(double cost, bool isAffordable) {
  auto& price = Child<Label>("RemoveBarrier/Price");
  price.SetText(NumberFormatter::MoneyMinifyFormat(cost));
  price.SetColor(PriceColor(Data(), isAffordable));
  RemoveButton.SetInteractable(isAffordable);
}

void MineRegionView::SetBuildTime(double seconds) {
  Child<Label>("BuildTime").SetText(NumberFormatter::ConvertTimeToString(seconds));
}

void MineRegionView::PlayUnlockAnimation() {
  Node& blast = Child("Blast");
  blast.SetPosition(Place.Position());
  for (ParticleEmitter* emitter : blast.GetAllInChildren<ParticleEmitter>()) emitter->Play();
}

MineRegionController::MineRegionController(MineRegionView& view, IMineRegionModel& region,
                                           const CorridorConfig& corridors, CashType cashType)
    : view_(view), region_(region), corridors_(corridors), cashType_(cashType) {
  view.Countdown.Follow(Disposer(), region);
  // Bonuses on the build time are complete only with the scene.
  MergeAsUnit(region.UnlockState(), region.UnlockCost(), OnEvent<GameSceneInitializedEvent>())
      .Subscribe(Disposer(), [this] { Show(); });
  // The barrier stands one corridor beyond the tier it asks for: with ToTier() at 5 the sign names
  // 5, and the position is that of corridor 6.
  view.Place.SetPosition(corridors_.GetCorridorPosition(region_.ToTier() + 1));

  view.RemoveButton.OnClickInteractable().Subscribe(Disposer(), [this] { OnRemoveTapped(); });
  view.SpeedUpButton.OnClick().Subscribe(Disposer(), [] { Publish<OpenMineRegionPanelCommand>(); });
  view.ClearButton.OnClick().Subscribe(Disposer(), [this] { region_.UnlockNewRegion(); });
  Subscribe<MineRegionUnlockNewRegionEvent>([this] { OnCleared(); });
}

void MineRegionController::Show() {
  const UnlockState state = region_.UnlockState().Value();
  view_.ShowState(state);
  view_.SetRequiredTier(region_.ToTier());
  // Possible is the one state that counts as affordable, so the button is also off while the wait
  // runs and after it.
  view_.SetPrice(region_.UnlockCost().Value(), state == UnlockState::Possible);
  view_.SetBuildTime(static_cast<double>(region_.BuildTimeInSeconds()));
}

void MineRegionController::OnRemoveTapped() {
  // The model decides whether the wait starts; a refusal ends in the banner for this mine's kind
  // of cash.
  if (region_.StartUnlocking()) return SoundService::PlaySfxStartUnlockingBarrier();
  ShowNotEnoughCashBanner(cashType_);
}

void MineRegionController::OnCleared() {
  // The blast copies the position of the place, so it has to start before the next line moves the
  // place on.
  view_.PlayUnlockAnimation();
  view_.Place.SetPosition(corridors_.GetCorridorPosition(region_.ToTier() + 1));
  SoundService::PlayStingUnlockMineBarrier();
  Publish<MineRegionUnlockedEvent>();
}

void MineRegionPanelView::Inject(const ContinentResourceEntity& continent) {
  Child<Image>("Rocks").SetSprite(continent.Barrier);
  VideoButton.WatchedMaxVideosText().SetTerm("BarrierVideoLimit");
}

void MineRegionPanelView::SetSecondsPerVideo(double seconds) {
  VideoButton.SetRewardText(
      ScriptLocalization::Get("BarrierVideoReward", NumberFormatter::ConvertTimeToString(seconds)));
}

void MineRegionPanelView::SetInstantUnlockCost(double superCash) {
  Child<Label>("RemoveNow/Price").SetText(NumberFormatter::MinifySuperCash(superCash));
}

MineRegionPanelController::MineRegionPanelController(MineRegionPanelView& view, IMineRegionModel& region,
                                                     VideoOffers& videos, IPurchaseConfirmPopupService& confirmations,
                                                     IDisposer& disposer) {
  CloseOnBackButton(disposer, view);
  // The present state is skipped, or the panel would close as soon as it opened. The first change
  // after that closes it, whatever the new state is.
  region.UnlockState().SkipLatestValueOnSubscribe().First().Subscribe(disposer,
                                                                      [&view] { view.ClosePanelWithAnimation(); });
  view.Countdown.Follow(disposer, region);

  view.SetSecondsPerVideo(static_cast<double>(region.SecondsReducedPerVideo()));
  videos.Bind(disposer, view.VideoButton,
              {.Type = RewardedVideoType::MineRegionAdSkip,
               .Fallback = FallbackAdContext::BarrierSkip,
               .OnShowVideo = [] { GlobalBus().Publish<MineRegionAdSkipButtonClickedEvent>(); },
               .OnReward = [&region](RewardedVideoResult) { region.ReduceTimeByVideo(); }},
              region.MaxVideosWatched());

  region.InstantUnlockCost().Subscribe(disposer, [&view](double cost) { view.SetInstantUnlockCost(cost); });
  view.InstantUnlockButton.OnClick().Subscribe(disposer, [&region, &confirmations, &disposer] {
    // The cost is read at the tap, so the popup asks for the price of that moment and not for the
    // one at opening. An answer other than Confirmed leaves the region as it is.
    confirmations.ConfirmRegionUnlockWithSuperCash(region.InstantUnlockCost().Value())
        .Then(disposer, [&region](ConfirmationPopupResult answer) {
          if (answer == ConfirmationPopupResult::Confirmed) region.UnlockInstantly();
        });
  });
}

}  // namespace lw
