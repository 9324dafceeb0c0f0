/*
 * Presents a newly hired super manager and lets the player keep it or roll again.
 * SuperManagerHireTurns hears of each hire, tracks the one not yet confirmed and announces through
 * Due when its card may show, at once or at a panel queue opportunity. The popup controller then
 * fills the card, plays a shuffle where it applies and reveals it; Keep goes back to the turns,
 * which publish the confirmation. Reroll opens a second panel, whose confirm button publishes the
 * reroll request. What belongs to one card hangs on shown_, which is reset for the next card.
 */
#include "features/mainland/super_managers/ui/super_manager_unlock_popup.h"

#include <algorithm>

#include "currency/super_cash.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "features/mainland/super_managers/ui/super_manager_rarity_config.h"
#include "features/mainland/super_managers/ui/super_manager_texts.h"
#include "features/mainland/super_managers/ui/super_managers_panel.h"
#include "items/items_events.h"
#include "localization/script_localization.h"
#include "managers/model/manager_model.h"
#include "ui/audio/sound_service.h"
#include "ui/widgets/share_button.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/inline_sprites.h"

namespace lw {

void SuperManagerUnlockPopupView::ShowShuffle(bool shown) {
  shuffle_.SetActive(shown);
}

void SuperManagerUnlockPopupView::ShowPopup(bool shown) {
  popup_.SetActive(shown);
}

// Without a reroll there is nothing to choose or pay, so price and balance go and the keep button
// reads "Awesome" instead of "Hire".
void SuperManagerUnlockPopupView::SetRerollVisible(bool visible) {
  superCash_.SetActive(visible);
  RerollButton.GetNode().SetActive(visible);
  keepCaption_.SetText(ScriptLocalization::Get(visible ? "Hire" : "Awesome"));
}

void SuperManagerUnlockPopupView::SetRerollPrice(double superCash) {
  rerollPrice_.SetText(InLineStringSpriteService::GetSuperCashIconInlineString() + " " +
                       NumberFormatter::MinifySuperCash(superCash, false));
}

void SuperManagerUnlockPopupView::SetSuperCash(double superCash) {
  superCashAmount_.SetText(NumberFormatter::MinifySuperCash(superCash, false));
}

SuperManagerHireTurns::SuperManagerHireTurns(ISuperManagerProvider& owned, IPanelQueueService& panelQueue,
                                             SuperManagerPopupConfig& config, IEventBus& bus, IDisposer& disposer)
    : owned_(owned), panelQueue_(panelQueue), config_(config), bus_(bus) {
  // Ends a wait for the panel queue together with the disposer, so its callback cannot reach this
  // object afterwards.
  disposer.Add(Disposable::Of(waiting_));
  bus.OnEvent<SuperManagerUnlockedEvent>().Subscribe(disposer, [this](const SuperManagerUnlockedEvent& unlocked) {
    // An unlock event without a model is ignored.
    if (unlocked.Model) Hired(*unlocked.Model);
  });
}

// Settles the previous hire before the new one takes its place. At most one hire is pending, so if
// a second arrives while the first is unanswered, the first counts as kept and its wait for the
// queue is dropped.
void SuperManagerHireTurns::Hired(ISuperManagerModel& model) {
  ConfirmPending();
  waiting_.Clear();
  const int id = model.Id();
  // Set before Due is raised: a subscriber that called Kept right away would otherwise have its
  // answer overwritten.
  pending_ = id;
  if (!config_.WaitsForPanelQueue(id)) return due_.OnNext(&model);
  // The model is looked up again when the moment comes: it may have gone meanwhile.
  panelQueue_.OnPanelOpenOpportunity(PanelQueuePriority::Random, WaitForPanelQueueSeconds)
      .First()
      .Subscribe(waiting_, [this, id] {
        // Both checks are needed: the super manager must still be owned, and it must still be the
        // one awaiting an answer. If it was confirmed in the meantime, no card appears.
        if (ISuperManagerModel* owned = owned_.GetSuperManager(id); owned && pending_ == id) due_.OnNext(owned);
      });
}

void SuperManagerHireTurns::ConfirmPending() {
  if (!pending_) return;
  // One that was rolled away has left the pool already; only one still owned is kept.
  ISuperManagerModel* replaced = owned_.GetSuperManager(*pending_);
  // Cleared before publishing, so a handler that causes another hire finds nothing pending and the
  // same one is not confirmed twice.
  pending_.reset();
  if (replaced) bus_.Publish(SuperManagerUnlockConfirmedEvent{replaced});
}

void SuperManagerHireTurns::Kept(ISuperManagerModel& model) {
  pending_.reset();
  bus_.Publish(SuperManagerUnlockConfirmedEvent{&model});
}

// The Due subscription lasts as long as the controller, while shown_ is a shorter lifetime within
// it that covers a single card.
SuperManagerUnlockPopupController::SuperManagerUnlockPopupController(
    ViewMaker<SuperManagerUnlockPopupView> createView, ISuperManagerUnlockModel& hiring, SuperManagerHireTurns& turns,
    ISuperManagerData& data, IPremiumCurrencyProvider& superCash, const SuperManagerRarityConfig& rarities,
    const SuperManagerPortraits& portraits, IFeedbackSharing* sharing, IEventBus& bus)
    : LegacyLazyPanelController(std::move(createView)),
      hiring_(hiring),
      turns_(turns),
      data_(data),
      superCash_(superCash),
      rarities_(rarities),
      portraits_(portraits),
      sharing_(sharing),
      bus_(bus),
      shown_(CustomLifecycle::Create(Disposer())) {
  turns.Due().Subscribe(Disposer(), [this](ISuperManagerModel* model) { Show(*model); });
}

// Picks ShuffleSteps ids at random, with no id twice in a row. With two candidates the order
// simply alternates after the first pick, for example 10002, 10001, 10002.
std::vector<int> SuperManagerUnlockPopupController::ShuffleOrder(const std::vector<int>& candidates) {
  std::vector<int> order;
  if (candidates.empty()) return order;
  // No candidate is expected to have the id -1, so the first step chooses among all.
  int previous = -1;
  for (int step = 0; step < ShuffleSteps; ++step) {
    std::vector<int> choices;
    for (const int id : candidates)
      if (id != previous) choices.push_back(id);
    // A single candidate leaves no choice after the first step, so it is allowed to repeat;
    // without this the index below would run into an empty list.
    if (choices.empty()) choices = candidates;
    previous = choices[Random::Looks().Range(0, static_cast<int>(choices.size()) - 1)];
    order.push_back(previous);
  }
  return order;
}

void SuperManagerUnlockPopupController::InitializeView() {
  SuperManagerUnlockPopupView& view = Panel();
  // The balance follows the panel's lifetime and not the card's, so resetting shown_ does not stop
  // it.
  superCash_.SuperCash().Subscribe(Disposer(), [&view](double amount) { view.SetSuperCash(amount); });
}

bool SuperManagerPopupConfig::WaitsForPanelQueue(int superManagerId) const {
  // With an empty list every hire is shown at once.
  return std::ranges::find(SuperManagersToShowInMine, superManagerId) != SuperManagersToShowInMine.end();
}

void SuperManagerUnlockPopupController::Show(ISuperManagerModel& model) {
  SuperManagerUnlockPopupView& view = Panel();
  // Drops the previous card's clicks, portrait and shuffle. It has to come before ShowCard, which
  // binds the new portrait to the same lifetime.
  shown_.Reset();
  // Only a hire paid with gems can be rolled again, and only while the hiring model allows it.
  const bool allowReroll = model.UnlockedWithGems() && hiring_.IsRerollAllowed();
  ShowCard(model);
  view.SetRerollPrice(hiring_.GetRerollCost());
  view.SetRerollVisible(allowReroll);

  // Take(1) keeps a quick double press from confirming twice. The reroll button has no such limit,
  // since the player may back out of the confirm panel and press it again.
  view.KeepButton.OnClick().Take(1).Subscribe(shown_, [this, &model] { Keep(model); });
  if (allowReroll) view.RerollButton.OnClick().Subscribe(shown_, [this, &model] { Reroll(model); });
  // Hidden until Reveal, which shows it only where sharing exists.
  view.ShareButton.GetNode().SetActive(false);
  if (sharing_) {
    OfferShare(shown_, view.ShareButton, *sharing_, bus_,
               {"SuperManagerHired", ScriptLocalization::Get("ShareLinkHiredSuperManager", model.Name())});
  }

  // The hired one is added to those still locked, so it can flash by among the others.
  std::vector<int> candidates = hiring_.LockedSuperManagerIds();
  candidates.push_back(model.Id());
  // Both parts are hidden before the panel opens, so the hired super manager is not seen ahead of
  // the shuffle.
  view.ShowPopup(false);
  view.ShowShuffle(false);
  OpenPanel();
  // The shuffle is for gem hires with at least one other candidate. If the hired one was the last,
  // the list has one entry and the card is revealed directly.
  if (!model.UnlockedWithGems() || candidates.size() < 2) return Reveal();
  Shuffle(candidates);
}

// The hired super manager's card: name, effect, rarity, portrait and level, the maximum for one that is rented.
void SuperManagerUnlockPopupController::ShowCard(ISuperManagerModel& model) {
  SuperManagerUnlockPopupView& view = Panel();
  const int id = model.Id();
  const SuperManagerRarity rarity = model.SuperManagerRarity();
  view.Header.SetText(model.Name());
  const bool percentage = SuperManagerTexts::IsPercentageEffect(id);
  const std::string strength =
      SuperManagerTexts::ToStrengthFormatFloored(model.SuperManagerActiveStrength().Value(), percentage, false);
  view.Description.SetText(SuperManagerTexts::EffectDescription(id, SuperManagerDescriptionType::Short, strength));
  view.Rarity.ShowHired(rarity, rarities_);
  portraits_.ShowOwned(view.Portrait, model, shown_);
  view.Level.SetText(data_.IsRentable(id) ? ScriptLocalization::Get("MAX")
                                          : ScriptLocalization::Get("Level {0}", model.Level().Value()));
}

// The portraits of the candidates flash by in turn before the hired one is revealed.
void SuperManagerUnlockPopupController::Shuffle(const std::vector<int>& candidates) {
  SuperManagerUnlockPopupView& view = Panel();
  view.ShowShuffle(true);
  // Bound to the card's lifetime like the clicks, so that a new card does not share the panel with
  // an old shuffle.
  Sequence shuffle = TweenSequence(shown_);
  for (const int shown : ShuffleOrder(candidates)) {
    // The id is captured by value, because the callback runs long after the loop variable is gone.
    shuffle.AppendCallback([this, &view, shown] {
      SoundService::PlaySfxChangeTab();
      view.ShuffleImage.SetSprite(SuperManagerPortrait(data_, shown));
      view.ShuffleRarity.ShowHired(data_.GetRarity(shown), rarities_);
    });
    shuffle.AppendInterval(ShuffleSeconds / ShuffleSteps);
  }
  // Comes after the last interval, so the last portrait stays as long as the others. The order is
  // random and need not end on the hired one.
  shuffle.AppendCallback([this] { Reveal(); });
}

void SuperManagerUnlockPopupController::Reveal() {
  SuperManagerUnlockPopupView& view = Panel();
  view.ShowShuffle(false);
  view.ShowPopup(true);
  view.ShareButton.GetNode().SetActive(sharing_ != nullptr);
  SoundService::PlaySfxPopupGeneral();
}

void SuperManagerUnlockPopupController::Keep(ISuperManagerModel& model) {
  // The card's subscriptions go first, so a reroll press during the closing animation does
  // nothing.
  shown_.Reset();
  turns_.Kept(model);
  SoundService::PlaySfxButtonHireManager();
  Panel().ClosePanelWithAnimation();
}

void SuperManagerUnlockPopupController::Reroll(ISuperManagerModel& model) {
  const double cost = hiring_.GetRerollCost();
  // Too little super cash leads to the panel for that case with the cost; the card stays open and
  // the hire stays pending.
  if (!hiring_.EnoughSuperCashForRerolling()) return Publish(OpenNotEnoughSuperCashPanelEvent{cost, std::nullopt});
  // Nothing is spent or exchanged yet: this only asks for confirmation, at the cost read just
  // above.
  Publish(OpenSuperManagerRerollConfirmPanel{&model, cost, Sprite::Named(SuperManagerPortrait(data_, model.Id()))});
}

SuperManagerRerollConfirmController::SuperManagerRerollConfirmController(
    ViewMaker<SuperManagerRerollConfirmView> createView, const SuperManagerRarityConfig& rarities)
    : LegacyLazyPanelController(std::move(createView)), rarities_(rarities) {
  Subscribe<OpenSuperManagerRerollConfirmPanel>([this](const OpenSuperManagerRerollConfirmPanel& open) { Open(open); });
}

void SuperManagerRerollConfirmController::InitializeView() {
  Panel().ConfirmButton.OnClick().Subscribe(Disposer(), [this] {
    // The model is forgotten after the request, so a second press while the panel closes publishes
    // nothing. If the panel was closed without confirming, the next Open replaces the old model.
    if (model_) Publish(RerollSuperManagerEvent{model_});
    model_ = nullptr;
    Panel().OnCloseButtonPressed();
  });
}

void SuperManagerRerollConfirmController::Open(const OpenSuperManagerRerollConfirmPanel& request) {
  // A request without a model is ignored, and the panel stays as it was.
  if (!request.SuperManagerModel) return;
  model_ = request.SuperManagerModel;
  SuperManagerRerollConfirmView& view = Panel();
  view.SuperManagerImage.SetSprite(request.CharacterSprite);
  view.Instruction.SetText(ScriptLocalization::Get(
      "Reroll Confirm",
      InLineStringSpriteService::GetSuperCashIconInlineString() + NumberFormatter::MinifyFormat(request.RerollCost)));
  view.Rarity.ShowHired(model_->SuperManagerRarity(), rarities_);
  view.Frame.SetSprite(rarities_.GetFrameSprite(model_->SuperManagerRarity()));
  OpenPanel();
}

}  // namespace lw
