/*
 * Runs the popups that point a player at the season pass, plus the notice of gained points. The
 * missing-out panel shows the reward just claimed beside the premium tiles, and both ways out of
 * it publish EventSeasonRewardCollectionFinishedCommand: the controller does so on collect, the
 * model on upgrade. The reminder waits in the panel queue once the season nears its end, then
 * follows the season state and timer while it is open. EventSeasonPremiumTiles spawns tiles for
 * both panels but keeps none itself, so a controller must hold its own vector and hand it back on
 * closing.
 */
#include "features/events/seasons/ui/season_popups.h"

#include "analytics/purchase_interaction.h"
#include "domain/offer_types.h"
#include "features/events/seasons/season_interfaces.h"
#include "features/events/seasons/ui/season_overview.h"
#include "features/events/seasons/ui/season_reward_views.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "framework/lifetime/disposer.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "ui/panels/panel_queue_service.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"
#include "utility/text/inline_sprites.h"

namespace lw {

void EventSeasonRewardMissingOutPanelView::ShowPremiumRewards(std::size_t count) {
  body_.SetActive(count > 0);
  PremiumRewards.FitTo(count);
}

// Starts the funnel when the panel is set up. OnClaimReward ends this recording, while the upgrade
// route adds a mid point to it.
void EventSeasonRewardsMissingOutPanelModel::Initialize() {
  funnel_.StartRecording(InteractionAccessPoint::SeasonCollect, {});
}

// The controller skips its own OnClaimReward on an upgrade, so the finished command has to be
// published here for that route, or whoever waits for it, such as a claimed row's check marks,
// would not be told. The offer's number is known only when the door calls back, which is why the
// mid point is recorded inside the callback.
void EventSeasonRewardsMissingOutPanelModel::OpenSeasonPassOffer() {
  bus_.Publish(EventSeasonRewardCollectionFinishedCommand{});
  passOffer_.Open([this](int offer) {
    funnel_.Record(InteractionMidPoint::UpgradeSeasonPass, funnel_.DataGenerator().OfferInteractionData(offer));
  });
}

void EventSeasonRewardsMissingOutPanelModel::OnClaimReward() {
  funnel_.EndRecording(InteractionExitPoint::SeasonCollectClose, {});
}

EventSeasonPremiumTiles::EventSeasonPremiumTiles(IEventSeasonRewardsModel& rewards,
                                                 IEventSeasonRewardItemService& items, IConsumableItemModelPool& pool)
    : rewards_(rewards), items_(items), pool_(pool) {}

std::vector<EventSeasonRewardItemView*> EventSeasonPremiumTiles::Spawn(const IEventSeasonPersistence& season,
                                                                       Node& parent) const {
  return items_.SpawnRewardItems(rewards_.GetAllAvailablePremiumRewards(season), parent, pool_);
}

void EventSeasonPremiumTiles::Despawn(std::vector<EventSeasonRewardItemView*>& tiles) const {
  items_.DespawnRewardItems(tiles);
  // The pointers refer to tiles already handed back. Emptying the vector also lets a second
  // Despawn pass an empty list.
  tiles.clear();
}

EventSeasonClaimedRewardCard::EventSeasonClaimedRewardCard(EventSeasonRewardMissingOutPanelView& view,
                                                           const EventSeasonRewardCollectedDto& reward,
                                                           IConsumableSpriteService& sprites,
                                                           const RewardFlights& flights, PendingRewards& pending)
    : view_(view), reward_(reward), sprites_(sprites), flights_(flights), pending_(pending) {}

// A reward without a consumable leaves the card as it was and withholds nothing, so a later Launch
// does nothing either.
void EventSeasonClaimedRewardCard::Show() {
  if (!reward_.Consumable) return;
  view_.SetClaimedRewardImage(Sprite::Named(sprites_.GetConsumableSprite(reward_.Consumable->Id())));
  const std::string description = ConsumableTexts::GetDescription(*reward_.Consumable);
  // Super cash names its own amount; skill points are counted by the points the row pays.
  const int count = reward_.Consumable->Type() == ConsumableType::SkillPoint
                        ? ConsumableTexts::GetRewardAmount(*reward_.Consumable, reward_.Amount)
                        : reward_.Amount;
  view_.SetItemDescription(ConsumableTexts::Counted(count, description));
  WithholdFlyingReward();
}

// Relies on Show having checked Consumable for null. The amount is the consumable's own amount
// times the number granted: a pack of 50 granted 3 times withholds and later flies 150. Both use
// the same flying_ value, so the counter waits for exactly what the particles bring.
void EventSeasonClaimedRewardCard::WithholdFlyingReward() {
  if (reward_.Consumable->Counter() != HudResourceType::SuperCash) return;
  flying_ = RewardFlights::Reward{
      .Resource = HudResourceType::SuperCash, .Amount = reward_.Consumable->Amount() * reward_.Amount, .Particles = 20};
  withheld_ = pending_.Withhold(flying_->Resource, flying_->Amount);
}

// flying_ is set for super cash alone; other rewards have no flight from this card.
void EventSeasonClaimedRewardCard::Launch() {
  if (flying_) flights_.Launch(view_.ClaimedReward(), *flying_);
}

EventSeasonRewardsMissingOutPanelController::EventSeasonRewardsMissingOutPanelController(
    EventSeasonRewardMissingOutPanelView& view, IEventSeasonRewardsMissingOutPanelModel& model,
    IEventSeasonModel& season, const EventSeasonPremiumTiles& premium, EventSeasonClaimedRewardCard& claimed,
    ISeasonPassOfferDoor& passOffer, IEventBus& bus, IDisposer& disposer)
    : Implements(view, disposer),
      view_(view),
      model_(model),
      season_(season),
      premium_(premium),
      claimed_(claimed),
      passOffer_(passOffer),
      bus_(bus),
      disposer_(disposer) {}

void EventSeasonRewardsMissingOutPanelController::Initialize() {
  // The close button, the backdrop and the back key close the panel as collect does: only the upgrade differs.
  view_.OnPanelClosedCallback().Subscribe(disposer_, [this] { OnClosePanel(); });
  view_.CollectButton.OnClick().Subscribe(disposer_, [this] { view_.ClosePanelWithAnimation(); });
  view_.UpgradeButton.OnClick().Subscribe(disposer_, [this] { OpenSeasonPassOfferPanel(); });
  // The season is read once, at set-up. Without one, spawned_ stays empty and the count of 0
  // passed below hides the body.
  if (IEventSeasonPersistence* latest = season_.LatestEventSeason().Value())
    spawned_ = premium_.Spawn(*latest, view_.RewardsLayout);
  view_.ShowPremiumRewards(spawned_.size());
  claimed_.Show();
  view_.ScrollToTop();
}

// Called from OnClosePanel, not from the collect button, so that button, backdrop and back key
// share one path. The flight is launched before OnClosePanel calls Release, while the amount is
// still withheld.
void EventSeasonRewardsMissingOutPanelController::OnClaimReward() {
  model_.OnClaimReward();
  claimed_.Launch();
  bus_.Publish(EventSeasonRewardCollectionFinishedCommand{});
}

// The check comes before upgrading_ is set: with the flag up, OnClosePanel skips the claim, so an
// unreachable offer must leave it down and the panel open. The flag must also be set before the
// closing starts, because the close callback reads it.
void EventSeasonRewardsMissingOutPanelController::OpenSeasonPassOfferPanel() {
  if (!passOffer_.Reachable()) return;
  upgrading_ = true;
  model_.OpenSeasonPassOffer();
  view_.ClosePanelWithAnimation();
}

// On an upgrade the reward does not fly, yet Release still runs, otherwise the counter would go on
// waiting for super cash.
void EventSeasonRewardsMissingOutPanelController::OnClosePanel() {
  premium_.Despawn(spawned_);
  if (!upgrading_) OnClaimReward();
  claimed_.Release();
}

void EventSeasonRewardsMissingOutPanelInstaller::Install(Container& context) {
  context.BindSingle<EventSeasonRewardsMissingOutPanelModel>();
  context.BindSingle<EventSeasonClaimedRewardCard>();
  context.BindSingle<EventSeasonRewardsMissingOutPanelController>();
}

void EventSeasonInterstitialPanelView::SetIsPromotingOffer(bool promoting) {
  offerPromotion_.SetActive(promoting);
  bottomStripe_.SetActive(promoting);
  description_.SetActive(!promoting);
}

EventSeasonInterstitialPanelController::EventSeasonInterstitialPanelController(
    ViewMaker<EventSeasonInterstitialPanelView> createView,
    IViewContextFactory<EventSeasonOverviewPanelInstaller>& overview, IEventSeasonModel& season,
    IEventSeasonInterstitialModel& interstitials, IEventSeasonProxy& proxy, const EventSeasonPremiumTiles& premium,
    ISeasonPassOfferDoor& passOffer, IPanelQueueService& queue)
    : LegacyLazyPanelController(std::move(createView)),
      overview_(overview),
      season_(season),
      interstitials_(interstitials),
      proxy_(proxy),
      premium_(premium),
      passOffer_(passOffer),
      queue_(queue),
      lifecycle_(CustomLifecycle::Create(Disposer())) {
  interstitials_.IsCloseToSeasonEnd().IfTrue().Subscribe(Disposer(), [this] { SchedulePanel(); });
  // When the season ends, a reminder still waiting in the queue is dropped. The subscriptions made
  // here belong to Disposer(), so they survive the resets of lifecycle_.
  season_.SeasonState()
      .Where([](EventSeasonState state) { return state == EventSeasonState::NoSeason; })
      .Subscribe(Disposer(), [this] { lifecycle_.Reset(); });
}

// Resetting first means a repeated signal replaces the earlier wait instead of adding a second
// one. First() then takes a single opportunity.
void EventSeasonInterstitialPanelController::SchedulePanel() {
  lifecycle_.Reset();
  queue_.OnPanelOpenOpportunity(PanelQueuePriority::EventSeasonReminder, 0).First().Subscribe(lifecycle_, [this] {
    OnOpenPanel();
  });
}

void EventSeasonInterstitialPanelController::OnOpenPanel() {
  season_.LatestEventSeason().Subscribe(Disposer(), [this](IEventSeasonPersistence* latest) {
    if (latest) UpdateEventSeasonVisuals(*latest);
  });
  if (const auto& config = proxy_.Config().Value())
    Panel().SetHeaderSprite(Sprite::Named(config->OfferImages().HeaderSprite));
  interstitials_.OnShowInterstitial();
  OpenPanel();
}

void EventSeasonInterstitialPanelController::InitializeView() {
  season_.EndTimeLeftSeconds().Subscribe(ViewDisposer(), [this](std::int64_t left) { UpdateTimer(left); });
  season_.SeasonState()
      .Where([](EventSeasonState state) { return state == EventSeasonState::NoSeason; })
      .Subscribe(ViewDisposer(), [this] { ClosePanel(); });
  // The pass is read at the click rather than when the button got its text, so a pass bought in
  // the meantime leads to the overview. With no season there is nothing to offer, and the overview
  // opens too.
  Panel().CallToActionButton.OnClick().Subscribe(ViewDisposer(), [this] {
    IEventSeasonPersistence* latest = season_.LatestEventSeason().Value();
    if (!latest || latest->IsPremiumOfferBought().Value()) {
      OpenEventSeasonOverview();
    } else {
      OpenSeasonPassOfferPanel();
    }
  });
}

void EventSeasonInterstitialPanelController::UpdateEventSeasonVisuals(IEventSeasonPersistence& season) {
  EventSeasonInterstitialPanelView& view = Panel();
  if (Label* headline = view.Headline()) headline->SetText(EventSeasonLocalization::SeasonName(season.SeasonId()));
  const bool bought = season.IsPremiumOfferBought().Value();
  view.SetIsPromotingOffer(!bought);
  view.SetCallToActionButtonText(bought ? ScriptLocalization::Go() : ScriptLocalization::Upgrade());
  // Must come before the early return and before Spawn: a buyer gets an empty shelf, and assigning
  // spawned_ over live tiles would lose the pointers needed to give them back.
  DespawnRewards();
  if (bought) return;
  spawned_ = premium_.Spawn(season, view.AdditionalRewardsParent);
  view.PremiumRewards.FitTo(spawned_.size());
  view.ScrollToTop();
}

// A value of 0 or less closes a visible panel and leaves the last time text in place; from 1
// second up the text is rewritten at each tick.
void EventSeasonInterstitialPanelController::UpdateTimer(std::int64_t secondsLeft) {
  if (secondsLeft < 1) {
    if (IsVisible()) Panel().ClosePanelWithAnimation();
    return;
  }
  const std::string time = NumberFormatter::ConvertTimeToString(TimeSpan::FromSeconds(static_cast<double>(secondsLeft)),
                                                                TimeSuffix::d, TimeSuffix::s, 2);
  Panel().SetTimeLeftText(
      Format("{0}{1}", InLineStringSpriteService::GetClockIcon(), ScriptLocalization::Get("TimeLeft", time)));
}

void EventSeasonInterstitialPanelController::OpenEventSeasonOverview() {
  overview_.Create(CloseToDestination::Mine);
  Panel().ClosePanelWithAnimation();
}

void EventSeasonInterstitialPanelController::OpenSeasonPassOfferPanel() {
  // The reminder stays open if the door does not open.
  if (passOffer_.Open()) Panel().ClosePanelWithAnimation();
}

void EventSeasonInterstitialPanelController::DespawnRewards() {
  premium_.Despawn(spawned_);
}

void EventSeasonInterstitialPanelController::OnPanelClosed() {
  DespawnRewards();
  interstitials_.OnCloseInterstitial();
  LegacyLazyPanelController::OnPanelClosed();
}

UpdateInfoController::UpdateInfoController(ViewMaker<UpdateInfoView> createView, IUpdateInfoModel& model)
    : LegacyLazyPanelController(std::move(createView)), model_(model) {
  // Hears of each panel that opens and reacts to the overview alone. The type and the model are
  // checked before the points are taken, so other panels never take them. A gain of 0 shows
  // nothing.
  Subscribe<OpenPanelEvent>([this](const OpenPanelEvent& event) {
    if (!dynamic_cast<EventSeasonOverviewView*>(event.OpeningPanel) || !model_.ShouldShowUpdateInfo()) return;
    const int points = model_.TakeGainedSeasonPoints();
    if (points < 1) return;
    Panel().DisplayedText.SetText(ScriptLocalization::GetCounted("MissingPointsBody", points, points));
    OpenPanel();
  });
}

void UpdateInfoController::InitializeView() {
  Panel().ConfirmButton.OnClick().Subscribe(ViewDisposer(), [this] { Panel().ClosePanelWithAnimation(); });
}

}  // namespace lw
