/*
 * Runs the wheel's panel together with the question before a purchase, the overlay that reveals
 * rewards and the tooltip. A confirmed tap reaches SpinWheel, which first takes the rewards from
 * the model and then plays the turns towards them. The overlay follows, and closing it leads to
 * the milestones just paid, one overlay at a time; its spin-again button returns through the model
 * to SpinWheel. Tweens, timers and subscriptions hang on lifecycles that are reset between these
 * stages, and spinning_ holds off new purchases, the back button and tooltips during the turns.
 */
#include "features/lucky_games/ui/lucky_wheel_panel.h"

#include "ui/widgets/share_button.h"

#include <cmath>

#include "currency/super_cash.h"
#include "engine/core/errors.h"
#include "engine/reactive/timers.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "framework/lifetime/disposer.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_events.h"
#include "localization/script_localization.h"
#include "rewards/rewards_events.h"
#include "shop/shop_events.h"
#include "ui/audio/sound_service.h"
#include "ui/hud/hud_events.h"
#include "ui/popups/tooltip.h"
#include "ui/widgets/share_button.h"
#include "utility/formatting/factor_text.h"
#include "utility/formatting/number_formatter.h"
#include "utility/random/weighted_random.h"
#include "utility/text/inline_sprites.h"
#include "utility/text/text_helpers.h"

namespace lw {
namespace {

// The slots share the circle equally: with ten of them, each would take 36 degrees.
constexpr float DegreesPerSlot = 360.0F / LuckyWheelSlots;

std::string RarityName(LuckyWheelRarity rarity) {
  switch (rarity) {
    case LuckyWheelRarity::Common: return ScriptLocalization::RarityTypeCommon();
    case LuckyWheelRarity::Rare: return ScriptLocalization::RarityTypeRare();
    case LuckyWheelRarity::Epic: return ScriptLocalization::RarityTypeEpic();
    case LuckyWheelRarity::Legendary: return ScriptLocalization::RarityTypeLegendary();
  }
  // Reached only by a value outside the enumerators, which gets an empty name here, while
  // RarityGradientLow throws for it.
  return {};
}

// A slot of the wheel is narrow: a boost's factor stands over its time.
std::string SlotTime(const IConsumable& reward) {
  // The factor is optional, so it is dereferenced only after this check; a boost without one shows
  // its time alone, as other rewards do.
  if (reward.Type() != ConsumableType::Boost || !reward.IncomeFactor())
    return ConsumableTexts::GetDurationIfTimed(reward);
  return FactorText(*reward.IncomeFactor()) + "\n" + ConsumableTexts::GetDurationIfTimed(reward);
}

// A count is the bare number, as on the wheel's slots: beside a boost's "x2 30 min", "x3" would read as its factor.
std::string Amount(int amount) {
  // An amount of 1 or less gives no text: 1 shows nothing, 3 shows "3".
  return amount >= 2 ? std::to_string(amount) : std::string();
}

// The lower colour of each rarity's word; its upper one is white.
Color RarityGradientLow(LuckyWheelRarity rarity) {
  switch (rarity) {
    case LuckyWheelRarity::Common: return Color::FromBytes(211, 211, 211);
    case LuckyWheelRarity::Rare: return Color::FromBytes(84, 150, 201);
    case LuckyWheelRarity::Epic: return Color::FromBytes(255, 0, 255);
    case LuckyWheelRarity::Legendary: return Color::FromBytes(254, 236, 1);
  }
  throw ArgumentOutOfRangeError("rarity");
}

}  // namespace

LuckyWheelConfirmController::LuckyWheelConfirmController(ViewMaker<LuckyWheelConfirmView> createView,
                                                         IPremiumCurrencyProvider& superCash)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released), superCash_(superCash) {}

void LuckyWheelConfirmController::InitializeView() {
  Panel().ConfirmButton.OnClickAsObservable().Subscribe(ViewDisposer(), [this] {
    // Answered before the close. OnPanelClosed answers no, but this yes has emptied answer_ by
    // then, so that no finds nothing to call.
    Answer(true);
    Panel().ClosePanelWithAnimation();
  });
  superCash_.SuperCash().Subscribe(ViewDisposer(), [this](double balance) {
    Panel().SuperCashAmount.SetText(NumberFormatter::MinifySuperCash(balance));
  });
}

void LuckyWheelConfirmController::Ask(const LuckyWheelModel::Confirmation& question, Callback<void(bool)> answer) {
  // A question still waiting is answered no before the new one takes its place, so its asker is
  // not left without an answer.
  Answer(false);
  answer_ = std::move(answer);
  Panel().Confirmation.SetText(question.Text);
  Panel().ConfirmText.SetText(question.ButtonText);
  OpenPanel();
}

void LuckyWheelConfirmController::OnPanelClosed() {
  // However the panel closes, a question not yet confirmed counts as refused.
  Answer(false);
  LegacyLazyPanelController::OnPanelClosed();
}

void LuckyWheelConfirmController::Answer(bool confirmed) {
  // The member is emptied before the call, so each callback runs at most once, and a callback that
  // asks a new question does not have its new answer wiped afterwards.
  if (Callback<void(bool)> answer = std::exchange(answer_, {})) answer(confirmed);
}

LuckyWheelRewardOverlayController::LuckyWheelRewardOverlayController(ViewMaker<LuckyWheelRewardOverlayView> createView,
                                                                     const IConsumableSpriteService& sprites,
                                                                     IPremiumCurrencyProvider& superCash,
                                                                     IFeedbackSharing* sharing, IEventBus& bus)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released),
      sprites_(sprites),
      superCash_(superCash),
      sharing_(sharing),
      bus_(bus) {}

void LuckyWheelRewardOverlayController::InitializeView() {
  // Holds what belongs to a single showing, such as tweens, delays and the price check. Show and
  // OnPanelClosed reset it, while the button subscriptions below last as long as the view.
  shown_ = &CustomLifecycle::Create(ViewDisposer());
  LuckyWheelRewardOverlayView& view = Panel();
  view.SpinAgainButton.Button.OnClickAsObservable().Subscribe(ViewDisposer(), [this] { SpinAgain(); });
  // A tap on the disabled button means the balance does not cover another spin. The overlay closes
  // without setting spinAgain_, so onDone_ still runs, and the player is sent to the panel for
  // missing currency with the price needed.
  view.SpinAgainButton.Button.OnClickNonInteractableAsObservable().Subscribe(ViewDisposer(), [this] {
    const double price = wheel_ ? wheel_->GetSpinCost(shownType_) : 0;
    Panel().ClosePanelWithAnimation();
    bus_.Publish(OpenNotEnoughSuperCashPanelEvent{.RequiredSuperCash = price});
  });
  view.OkButton.OnClickAsObservable().Subscribe(ViewDisposer(), [this] { Panel().ClosePanelWithAnimation(); });
  superCash_.SuperCash().Subscribe(ViewDisposer(), [this](double balance) {
    Panel().Balance.Amount.SetText(NumberFormatter::MinifySuperCash(balance));
  });
  view.Balance.ShopButton.OnClickAsObservable().Subscribe(ViewDisposer(), [this] {
    Panel().ClosePanelWithAnimation();
    bus_.Publish(OpenShopCommand{.ShopCategoryType = ShopCategoryType::SuperCash});
  });
}

// Serves both the spins' rewards and the milestones. The wheel must outlive the showing, since its
// address is kept; the rewards are read only during this call.
void LuckyWheelRewardOverlayController::Show(LuckyWheelModel& wheel,
                                             std::vector<const ILuckyWheelGenericRewardModel*> rewards,
                                             bool isSpinBonus, Action onDone) {
  // Comes first because InitializeView sets shown_, so the view has to exist before the Reset in
  // the next line.
  LuckyWheelRewardOverlayView& view = Panel();
  shown_->Reset();
  wheel_ = &wheel;
  isSpinBonus_ = isSpinBonus;
  spinAgain_ = false;
  boostShown_ = false;
  onDone_ = std::move(onDone);
  // The layout follows from the number of rewards: exactly one is shown as a single spin, which
  // includes a milestone, and any other number as a ten-spin.
  shownType_ = rewards.size() == 1 ? LuckyWheelSpinType::Single : LuckyWheelSpinType::Ten;
  view.Headline.SetText(isSpinBonus ? ScriptLocalization::LuckyWheelSpinBonus() : ScriptLocalization::YouReceived());
  view.Single.SetActive(shownType_ == LuckyWheelSpinType::Single);
  view.TenGroup.SetActive(shownType_ == LuckyWheelSpinType::Ten);
  const double price = wheel.GetSpinCost(shownType_);
  view.SpinAgainButton.Caption.SetText(ScriptLocalization::LuckyWheelSpinAgain() + "\n" +
                                       InLineStringSpriteService::GetSuperCashIconInlineString() + " " +
                                       NumberFormatter::MinifySuperCash(price, false));
  const ReadOnlyProperty<bool> affordable =
      shownType_ == LuckyWheelSpinType::Single ? wheel.OneSpinAvailable() : wheel.TenSpinAvailable();
  // Tied to this showing, so the button follows the balance while the overlay is open. Once
  // disabled, it leads its taps to the handler for missing currency.
  affordable.Subscribe(*shown_, [this](bool can) { Panel().SpinAgainButton.Button.SetInteractable(can); });
  sharingNow_ = false;
  if (isSpinBonus && sharing_) {
    // Offered for milestones only. While sharing runs, the buttons are hidden and sharingNow_
    // keeps the overlay from being closed by other panels.
    OfferShare(*shown_, view.ShareButton, *sharing_, bus_,
               {"LuckyWheelSpinBonusRoll", ScriptLocalization::Get("ShareLinkLuckyWheelSpinBonus")},
               [this](bool sharing) {
                 sharingNow_ = sharing;
                 EnableButtons(!sharing);
               });
  }
  // Placed after the share offer, so the reveal starts with the buttons hidden whatever that
  // callback has done. ShowSingle and ShowTen bring them back once the rewards have appeared.
  EnableButtons(false);
  OpenPanel();
  SoundService::PlaySfxOpenTreasureChestBeginning();
  Flash();
  if (shownType_ == LuckyWheelSpinType::Single) {
    ShowSingle(*rewards.front(), isSpinBonus);
  } else {
    ShowTen(rewards);
  }
}

void LuckyWheelRewardOverlayController::ShowSingle(const ILuckyWheelGenericRewardModel& reward, bool isSpinBonus) {
  LuckyWheelRewardOverlayView& view = Panel();
  const Color color = wheel_->Config().GetColorForRarity(reward.Rarity());
  view.Single.Reward.SetSprite(sprites_.GetConsumableSprite(reward.Reward().Id()));
  view.Single.Amount.SetText(Amount(reward.Amount()));
  view.Single.Description.SetText(reward.Reward().Description());
  view.Single.SetRarity(ToUpperText(RarityName(reward.Rarity())), color, RarityGradientLow(reward.Rarity()));
  view.Single.Rays.SetColor(color.WithAlpha(0.8F));
  view.Single.SetParticleFx(wheel_->Config().GetParticleFx(reward.Rarity()));
  // Remembered for OnPanelClosed, which then announces that the boost went to the inventory;
  // milestones and ten-spins do not set it.
  boostShown_ = !isSpinBonus && reward.Reward().Type() == ConsumableType::Boost;
  view.Single.Reward.GetNode().SetScale(0.2F);
  TweenScale(*shown_, view.Single.Reward.GetNode(), 1, 0.35).SetEase(Ease::OutBack);
  // The pop-in takes 0.35 s, but the buttons wait a full second, so a hasty tap cannot close the
  // overlay before the reward is seen.
  After(*shown_, 1, [this] { EnableButtons(true); });
}

void LuckyWheelRewardOverlayController::ShowTen(const std::vector<const ILuckyWheelGenericRewardModel*>& rewards) {
  LuckyWheelRewardOverlayView& view = Panel();
  // The items pop in one after another on a single sequence. Ten of them take 0.5 + 10 × 0.15 = 2
  // s before the buttons come.
  Sequence popIn = TweenSequence(*shown_);
  popIn.AppendInterval(0.5);
  for (std::size_t i = 0; i < view.Items().size(); ++i) {
    LuckyWheelRewardItemView& item = *view.Items()[i];
    item.SetActive(i < rewards.size());
    // Views beyond the number of rewards are hidden and add no time to the sequence.
    if (i >= rewards.size()) continue;
    const ILuckyWheelGenericRewardModel& reward = *rewards[i];
    item.Reward.SetSprite(sprites_.GetConsumableSprite(reward.Reward().Id()));
    item.Frame.SetColor(wheel_->Config().GetColorForRarity(reward.Rarity()));
    item.Background.SetColor(wheel_->Config().GetBackgroundColorForRarity(reward.Rarity()));
    item.Rays.SetActive(reward.Rarity() != LuckyWheelRarity::Common);
    item.Amount.SetText(Amount(reward.Amount()));
    item.Duration.SetText(ConsumableTexts::GetFactorAndDurationIfTimed(reward.Reward()));
    item.GetNode().SetScale(0);
    popIn.Append(TweenScale(popIn, item.GetNode(), 1, 0.15).SetEase(Ease::OutBack));
  }
  // Appended last, so it runs after however many items were added.
  popIn.AppendCallback([this] { EnableButtons(true); });
}

// A white square bursts over the overlay and fades.
void LuckyWheelRewardOverlayController::Flash() {
  Node& flash = Panel().Flash.GetNode();
  // An earlier flash leaves the square at scale 100 and alpha 0, so both are set back before the
  // burst.
  flash.SetScale(1);
  flash.SetAlpha(1);
  TweenScale(*shown_, flash, 100, 0.25);
  After(*shown_, 0.25, [this, &flash] { TweenFade(*shown_, flash, 0, 0.5); });
}

// Hides the buttons instead of greying them out; the closing background has to be blocked too, or
// a tap beside the rewards would still close the overlay. A milestone gets the share button in
// place of spin again.
void LuckyWheelRewardOverlayController::EnableButtons(bool enabled) {
  LuckyWheelRewardOverlayView& view = Panel();
  view.SpinAgainButton.Button.GetNode().SetActive(enabled && !isSpinBonus_);
  view.ShareButton.GetNode().SetActive(enabled && isSpinBonus_ && sharing_);
  view.OkButton.GetNode().SetActive(enabled);
  view.CloseButton.GetNode().SetActive(enabled);
  if (Button* background = view.ClosingBackground()) background->SetInteractable(enabled);
}

void LuckyWheelRewardOverlayController::SpinAgain() {
  // Set before the close, so OnPanelClosed skips onDone_. Milestones paid by this purchase then
  // stay in the panel's queue and are shown after the next spin's overlay.
  spinAgain_ = true;
  LuckyWheelModel* wheel = wheel_;
  const LuckyWheelSpinType type = shownType_;
  Panel().ClosePanelWithAnimation();
  // Goes through the model instead of calling the panel: the panel listens to SpinAgain while it
  // is open and starts the spin without asking for confirmation.
  if (wheel) wheel->ActivateSpinAgain(type);
}

bool LuckyWheelRewardOverlayController::ShouldCloseOnOtherPanelOpened(const OpenPanelEvent& event) {
  // A panel that opens during sharing must not take the overlay away; at other times the base
  // class decides.
  return !sharingNow_ && LegacyLazyPanelController::ShouldCloseOnOtherPanelOpened(event);
}

void LuckyWheelRewardOverlayController::OnPanelClosed() {
  sharingNow_ = false;
  // Stops pending delays and tweens, such as the one that would bring the buttons back, before the
  // base class finishes the close.
  shown_->Reset();
  if (boostShown_) bus_.Publish(OpenTextBannerEvent{ScriptLocalization::Get("BoostPlacedInInventory")});
  boostShown_ = false;
  LegacyLazyPanelController::OnPanelClosed();
  // Taken out of the member before it is called, so it runs once, and a showing started from it
  // can store its own callback.
  Action done = std::exchange(onDone_, {});
  if (!spinAgain_ && done) done();
}

void LuckyWheelBonusInfoView::PointAt(Vec2 screenPoint) {
  PointTooltipAt(AnimationTransform, bubble_, screenPoint, TooltipArrowPosition::Center);
}

LuckyWheelBonusInfoController::LuckyWheelBonusInfoController(LuckyWheelBonusInfoView& view,
                                                             const LuckyWheelBonusInfo& info,
                                                             const LuckyWheelConfig& config, IDisposer& disposer)
    : view_(view), info_(info), config_(config) {
  // Two lifetimes: whileOpen_ holds the triggers that can close the tooltip, lifecycle_ the tween
  // that is running. Both also end with the disposer.
  Disposable::Of(whileOpen_).AddTo(disposer);
  Disposable::Of(lifecycle_).AddTo(disposer);
  view.SetText(info.Text);
  view.AnimationTransform.SetScale(0);
  // Until the next frame the tooltip stays at scale 0 and presses are not watched.
  NextFrame().Subscribe(whileOpen_, [this] { OpenTooltip(); });
  After(whileOpen_, config.TooltipTimeOut, [this] { CloseTooltip(); });
  view.BackButtonCallback.Subscribe(whileOpen_, [this] { CloseTooltip(); });
}

void LuckyWheelBonusInfoController::OpenTooltip() {
  view_.PointAt(info_.Position);
  TweenScale(lifecycle_, view_.AnimationTransform, 1, config_.TooltipAnimationTime)
      .SetEase(config_.TooltipSpawnAnimationEase);
  // A press anywhere closes the tooltip, on its own text as well.
  EveryUpdate().Subscribe(whileOpen_, [this] {
    if (Pointer::Get().WentDown()) CloseTooltip();
  });
}

void LuckyWheelBonusInfoController::CloseTooltip() {
  // Ending the triggers first means the timeout, a press and the back button cannot start a second
  // close.
  whileOpen_.Dispose();
  // The opening tween may still run on the same scale and would pull against the closing one. It
  // is cleared, not disposed, because the closing tween is added to it next.
  lifecycle_.Clear();
  TweenScale(lifecycle_, view_.AnimationTransform, 0, config_.TooltipAnimationTime)
      .SetEase(config_.TooltipDespawnAnimationEase)
      .OnComplete([this] { view_.OnCloseButtonPressed(); });
}

LuckyWheelPanelController::LuckyWheelPanelController(ViewMaker<LuckyWheelPanelView> createView,
                                                     LuckyWheelModelProvider& provider,
                                                     LuckyWheelConfirmController& confirmation,
                                                     LuckyWheelRewardOverlayController& overlay,
                                                     const IConsumableSpriteService& sprites, IEventBus& bus,
                                                     IViewContextFactory<LuckyWheelBonusInfoInstaller>& tooltips)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released),
      provider_(provider),
      confirmation_(confirmation),
      overlay_(overlay),
      sprites_(sprites),
      bus_(bus),
      tooltips_(tooltips) {
  // A wheel that stops being current takes its panel along.
  provider_.CurrentLuckyWheel().Subscribe(Disposer(), [this](LuckyWheelModel* wheel) {
    // Opening copies the current wheel into wheel_, so a difference means that the panel shows an
    // outdated one. The overlay and the question go first, because their callbacks look at wheel_,
    // which closing this panel clears.
    if (wheel != wheel_ && IsVisible()) {
      overlay_.ClosePanel();
      confirmation_.ClosePanel();
      ClosePanel();
    }
  });
}

void LuckyWheelPanelController::InitializeView() {
  // Three spans with different ends: opened_ lasts for one opening, spin_ for the animation and
  // delays of one purchase, and cartWheels_ for the repeated swapping of the cart wheels.
  // Resetting one leaves the others running.
  opened_ = &CustomLifecycle::Create(ViewDisposer());
  spin_ = &CustomLifecycle::Create(ViewDisposer());
  cartWheels_ = &CustomLifecycle::Create(ViewDisposer());
  LuckyWheelPanelView& view = Panel();
  bus_.OnEvent<ResourceHudRequestCloseCommand>().Subscribe(
      ViewDisposer(), [this](const ResourceHudRequestCloseCommand& command) {
        // The close request comes from the HUD over the bus, so it needs its own check that the
        // panel is visible, that it is the one meant and that no turn is running.
        if (IsVisible() && command.Is(ResourceBarType::LuckyWheel) && !spinning_) OnBackButtonPressed();
      });
  view.Single.Button.OnClickInteractable().Subscribe(
      ViewDisposer(), [this](bool interactable) { Tap(LuckyWheelSpinType::Single, interactable); });
  view.Ten.Button.OnClickInteractable().Subscribe(
      ViewDisposer(), [this](bool interactable) { Tap(LuckyWheelSpinType::Ten, interactable); });
  view.InfoButton.OnClickAsObservable().Subscribe(ViewDisposer(), [this] {
    if (spinning_ || !wheel_) return;
    OpenRewardChancesPanelCommand odds;
    // The rarity is carried over by its number, so LuckyWheelRarity and RewardChancesRarityType
    // must keep the same values for the same rarities.
    for (const auto& reward : wheel_->AllPossibleRewards())
      odds.Rewards.push_back({.Consumable = &reward->Reward(),
                              .Probability = wheel_->GetProbabilityFor(*reward),
                              .ChancesRarity = static_cast<RewardChancesRarityType>(reward->Rarity())});
    bus_.Publish(odds);
  });
  view.SpinBonusButton.OnClickAsObservable().Subscribe(ViewDisposer(), [this] {
    if (!spinning_ && wheel_)
      OpenTooltip(Panel().SpinBonusTooltipAnchor, ScriptLocalization::LuckyWheelTooltipSpins(wheel_->SpinCount()));
  });
  // A ten-spin can be skipped: the first tap on the wheel shows the button that does it.
  view.SkipOverlay.OnClick().Subscribe(ViewDisposer(), [this] { Panel().SkipButton.GetNode().SetActive(true); });
  view.OnPanelClosedCallback().Subscribe(ViewDisposer(), [this] {
    // The model is told while wheel_ is still set. The lifecycles are then reset before the
    // pointers are cleared, because their callbacks use wheel_ and bonus_ without a null check.
    if (wheel_) wheel_->OnPanelCloseInteraction();
    opened_->Reset();
    spin_->Reset();
    cartWheels_->Reset();
    spinning_ = false;
    wheel_ = nullptr;
    bonus_ = nullptr;
    queue_.clear();
  });
}

void LuckyWheelPanelController::Open() {
  LuckyWheelModel* wheel = provider_.CurrentLuckyWheel().Value();
  LuckyWheelSpinBonusModel* bonus = provider_.CurrentSpinBonus().Value();
  // Both models are needed throughout the panel, so without either of them it does not open. A
  // second call while it is visible changes nothing and leaves a running spin alone.
  if (!wheel || !bonus || IsVisible()) return;
  Panel();
  wheel_ = wheel;
  bonus_ = bonus;
  OpenPanel();
  Setup();
}

void LuckyWheelPanelController::OnBackButtonPressed() {
  if (!spinning_) Panel().ClosePanelWithAnimation();
}

void LuckyWheelPanelController::Setup() {
  opened_->Reset();
  queue_.clear();
  // The way back from the overlay's spin-again button. The price is the full one, the same that
  // the button's caption shows.
  wheel_->SpinAgain().Subscribe(*opened_, [this](LuckyWheelSpinType type) {
    SpinWheel(type, AnalyticsContextTypes::BuyAgain, wheel_->GetSpinCost(type));
  });
  // The model reports paid milestones here; they wait in order until the spins' overlay has
  // closed, when ShowBonusRewards takes them out one at a time.
  bonus_->Paid().Subscribe(*opened_, [this](const LuckyWheelBonusRewardModel* paid) { queue_.push_back(paid); });
  ResetForSpin(1);
  Panel().SetDarkenLayerInvisible(false);
  SetupSlots();
  SetupButtons();
  UpdateSpinCounter(wheel_->SpinCount());
  // Opening the panel settles a waiting notification; the check keeps the stamp from being
  // rewritten when none was due.
  if (wheel_->ShouldShowNotification().Value()) wheel_->MarkNotificationShown();
}

void LuckyWheelPanelController::SetupSlots() {
  LuckyWheelPanelView& view = Panel();
  const LuckyWheelConfig& config = wheel_->Config();
  for (int i = 0; i < LuckyWheelSlots; ++i) {
    LuckyWheelSlotView& slot = *view.Slots()[static_cast<std::size_t>(i)];
    for (const auto& reward : wheel_->AllPossibleRewards()) {
      // Slot ids count from 1 and the views from 0, so the view at index 0 shows the reward of
      // slot 1. The first match wins.
      if (reward->SlotId() != i + 1) continue;
      slot.Reward.SetSprite(sprites_.GetConsumableSprite(reward->Reward().Id()));
      slot.Background.SetColor(config.GetColorForRarity(reward->Rarity()));
      slot.SetAmount(reward->Amount());
      slot.Duration.SetText(SlotTime(reward->Reward()));
      break;
    }
  }
  for (int i = 0; i < LuckyWheelBonusSlots; ++i) {
    LuckyWheelBonusSlotView& slot = *view.BonusSlots()[static_cast<std::size_t>(i)];
    for (const auto& bonus : bonus_->AllBonusRewards()) {
      if (bonus->BonusSlot() != i + 1) continue;
      slot.Reward.SetSprite(sprites_.GetConsumableSprite(bonus->Reward().Id()));
      slot.Background.SetColor(config.GetColorForRarity(bonus->Rarity()));
      slot.Spins.SetText(std::to_string(bonus->TotalSpinsRequired()));
      slot.Amount.SetText(Amount(bonus->Amount()));
      slot.Duration.SetText(ConsumableTexts::GetFactorAndDurationIfTimed(bonus->Reward()));
      // A milestone paid from now on is stamped when its overlay comes.
      slot.Collected.SetActive(bonus->State().Value() == LuckyWheelBonusRewardState::Collected);
      // Bound to opened_, so closing the panel drops it and a later Setup does not leave two
      // handlers on one button.
      slot.Button.OnClickAsObservable().Subscribe(*opened_, [this, &slot, required = bonus->TotalSpinsRequired()] {
        if (!spinning_) OpenTooltip(slot.TooltipAnchor, ScriptLocalization::LuckyWheelTooltipSpinBonusReward(required));
      });
      break;
    }
  }
}

void LuckyWheelPanelController::SetupButtons() {
  const std::string fullSingle =
      NumberFormatter::ToInvariantCultureString(wheel_->GetSpinCost(LuckyWheelSpinType::Single));
  AnimateDecelerate();
  // The full price stands beside the current one only while the discount lasts. Being subscribed,
  // the text changes back by itself when the discount is used or ends.
  wheel_->IsDiscountAvailable().Subscribe(*opened_, [this, fullSingle](bool discount) {
    Panel().Single.SetPrice(NumberFormatter::MinifySuperCash(wheel_->Get1XSpinCost()), discount ? fullSingle : "");
  });
  // Ten single spins are the comparison: at 50 for one spin, 500 is shown beside the price of the
  // ten.
  Panel().Ten.SetPrice(NumberFormatter::MinifySuperCash(wheel_->GetSpinCost(LuckyWheelSpinType::Ten)),
                       NumberFormatter::ToInvariantCultureString(10 * wheel_->GetSpinCost(LuckyWheelSpinType::Single)));
  // Each of the two subscriptions refreshes all the buttons, since their state depends on
  // spinning_ as well as on the balance.
  wheel_->OneSpinAvailable().Subscribe(*opened_, [this] { UpdateButtons(); });
  wheel_->TenSpinAvailable().Subscribe(*opened_, [this] { UpdateButtons(); });
}

// Call it after each change of spinning_, which is a plain flag and notifies nobody.
void LuckyWheelPanelController::UpdateButtons() {
  if (!wheel_) return;
  Panel().Single.Button.SetInteractable(!spinning_ && wheel_->OneSpinAvailable().Value());
  Panel().Ten.Button.SetInteractable(!spinning_ && wheel_->TenSpinAvailable().Value());
  Panel().CloseButton.SetInteractable(!spinning_);
}

void LuckyWheelPanelController::OpenTooltip(Node& anchor, std::string text) {
  tooltips_.Create(LuckyWheelBonusInfo{.Text = std::move(text), .Position = anchor.ScreenPosition()});
}

void LuckyWheelPanelController::Tap(LuckyWheelSpinType type, bool interactable) {
  if (spinning_ || !wheel_) return;
  // A disabled button still reports its taps, and they lead to the panel for missing currency with
  // the price after discount.
  if (!interactable) {
    bus_.Publish(OpenNotEnoughSuperCashPanelEvent{.RequiredSuperCash = wheel_->GetSpinCostWithDiscount(type)});
    return;
  }
  const LuckyWheelModel::Confirmation question = wheel_->ConfirmLuckyWheelSpin(type);
  // The price is taken from the question, so the record and the purchase get the figure the player
  // was shown, even if a discount has changed by the time of the answer.
  confirmation_.Ask(question, [this, type, price = question.Price, wheel = wheel_](bool confirmed) {
    // The answer may come after the panel was closed or opened for another wheel; it is then
    // dropped, with nothing bought or recorded.
    if (wheel != wheel_) return;
    wheel->RecordConfirmation(price, confirmed);
    if (confirmed) SpinWheel(type, AnalyticsContextTypes::Buy, price);
  });
}

void LuckyWheelPanelController::SpinWheel(LuckyWheelSpinType type, AnalyticsContextTypes button, double shownPrice) {
  if (!wheel_ || spinning_) return;
  // Drops what is left of the previous spin, such as counter tweens, so it cannot interfere with
  // the new sequence.
  spin_->Reset();
  // The purchase is settled here, before anything moves: the animation only plays out rewards
  // already given, so skipping or closing does not change them.
  const std::vector<const LuckyWheelRewardModel*> rewards = wheel_->GiveSpinRewards(type, button, shownPrice);
  // No rewards means no purchase, so the panel stays ready: spinning_ is not set and the buttons
  // remain as they are.
  if (rewards.empty()) return;
  spinning_ = true;
  UpdateButtons();
  Panel().SkipOverlay.GetNode().SetActive(type == LuckyWheelSpinType::Ten);
  Panel().SkipButton.GetNode().SetActive(false);
  // Bound to spin_, so the handler and its rewards go with this spin and a later one does not
  // answer with old rewards.
  Panel().SkipButton.OnClickAsObservable().Subscribe(*spin_, [this, rewards] { SkipAnimation(rewards); });
  GetWheelSpinSequence(rewards, type);
}

// One turn per reward, each ending with its slot under the pointer, all on the one curve of the purchase. A turn's
// time grows with its angle; the counter steps up a little after each turn begins.
void LuckyWheelPanelController::GetWheelSpinSequence(const std::vector<const LuckyWheelRewardModel*>& rewards,
                                                     LuckyWheelSpinType type) {
  SoundService::PlaySfxOpenPanel();
  const LuckyWheelConfig& config = wheel_->Config();
  const float perDegree = config.GetWheelWheelSpinDurationFor(type);
  const float hold = config.GetEndHoldDuration(type);
  const int fullTurns = config.GetFullWheelRotations(type);
  const std::vector<float> curve = config.GetWheelSpinEaseCurveFor(type, wheel_->SpinCount(), [](int count) {
    return static_cast<int>(detail::ChooseIndex(static_cast<std::size_t>(count)));
  });
  // The model has already counted this purchase, so the start is worked back, with the enum's
  // value standing for the number of spins. At 27 after a ten-spin the start is 17, and the turns
  // show 18 to 27.
  const int countBefore = wheel_->SpinCount() - static_cast<int>(type);
  Node& spinner = Panel().Spinner;
  // Brings any rotation into 0 up to 360: -450 gives -90, then 270. It only affects the turns'
  // times, not their angles.
  const float resting = std::fmod(std::fmod(spinner.Rotation(), 360.0F) + 360.0F, 360.0F);
  Sequence turns = TweenSequence(*spin_);
  double at = 0;
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    // Counted in one direction and never negative: from slot 3 to slot 5 is 2 steps, from slot 5
    // to slot 3 is LuckyWheelSlots - 2.
    const int steps = LuckyWheelHelper::PositiveMod(rewards[i]->SlotId() - slotOnTop_, LuckyWheelSlots);
    slotOnTop_ = rewards[i]->SlotId();
    // Two full turns and 3 steps of 36 degrees would make 720 + 108 = 828 degrees.
    const float angle = static_cast<float>(fullTurns) * 360 + static_cast<float>(steps) * DegreesPerSlot;
    // With 0.001 s per degree, 828 degrees and a resting angle of 72, the turn takes 0.9 s; the
    // lower bound keeps very short turns visible.
    const double seconds = std::max(0.3, static_cast<double>(perDegree * (resting + angle)));
    turns.InsertCallback(at, [this] { BeforeEachSpin(); });
    // The starting rotation is read inside the function, not in this loop, because the earlier
    // turns have not moved the spinner yet while the sequence is being built. The easing is linear
    // because the curve already shapes the motion.
    turns.Insert(at, TweenWith(turns, seconds, [&spinner, angle, curve]() -> TweenStep {
                       const float from = spinner.Rotation();
                       return [&spinner, from, angle, curve](double progress) {
                         spinner.SetRotation(from - angle * EvaluateCurve(curve, static_cast<float>(progress)));
                       };
                     }).SetEase(Ease::Linear));
    // Fires shortly before the turn ends, and the next turn waits as long after it. With 3 s and a
    // hold of 0.5, a turn from 0 has its effects at 2.5, stops at 3, and the next begins at 3.5.
    turns.InsertCallback(at + seconds - hold, [this, type, turn = static_cast<int>(i), rarity = rewards[i]->Rarity()] {
      AfterEachSpin(type, turn, rarity);
    });
    turns.InsertCallback(at + config.SpinCounterDelay,
                         [this, count = countBefore + static_cast<int>(i) + 1] { UpdateSpinCounter(count); });
    at += seconds + hold;
  }
  // The time already includes the last hold, so the result comes that hold plus one second after
  // the last turn stops.
  turns.InsertCallback(at + 1, [this, rewards] { WheelSequenceComplete(rewards); });
}

void LuckyWheelPanelController::BeforeEachSpin() {
  Panel().Highlight.TurnOnLightFx();
  AnimateAccelerate(wheel_->Config().BackgroundSpeed);
  Panel().SpinnerFx.Play();
  SpinCartWheels();
}

void LuckyWheelPanelController::AfterEachSpin(LuckyWheelSpinType type, int turn, LuckyWheelRarity rarity) {
  SoundService::PlaySfxGachaRoll(static_cast<int>(rarity) + 1);
  Panel().Highlight.FlashMainSlot(wheel_->Config().HighlightFrequency);
  Panel().SpinnerFx.Stop();
  // Between the turns of a ten-spin the background and the cart wheels keep moving; only the last
  // turn slows them down.
  if (turn + 1 < static_cast<int>(type)) return;
  AnimateDecelerate();
  cartWheels_->Reset();
}

void LuckyWheelPanelController::AnimateAccelerate(float speed) {
  Panel().SetDarkenLayer(0.65F, 0.5, true);
  Panel().SetAnimationSpeed(speed);
  for (LuckyCartWheel* wheel : Panel().CartWheels()) wheel->ParticleFx(true);
}

// Leaves the dark layer as it is; ShowRewardOverlay and ShowBonusRewards set it afterwards.
void LuckyWheelPanelController::AnimateDecelerate() {
  Panel().SetAnimationSpeed(0);
  for (LuckyCartWheel* wheel : Panel().CartWheels()) wheel->ParticleFx(false);
}

void LuckyWheelPanelController::SpinCartWheels() {
  Every(*cartWheels_, wheel_->Config().WheelAnimSpeed, [this] {
    for (LuckyCartWheel* wheel : Panel().CartWheels()) wheel->SwapWheels();
  });
}

void LuckyWheelPanelController::SkipAnimation(const std::vector<const LuckyWheelRewardModel*>& rewards) {
  cartWheels_->Reset();
  spin_->Reset();
  WheelSequenceComplete(rewards);
  // Has to follow WheelSequenceComplete, which resets spin_ and would otherwise stop the counter's
  // tweens at once.
  UpdateSpinCounter(wheel_->SpinCount());
}

void LuckyWheelPanelController::ResetForSpin(int slot) {
  LuckyWheelPanelView& view = Panel();
  // Slot 1 lies at 0 and each further slot one step lower, the direction in which the turns run.
  // Slot 4 gives -3 × DegreesPerSlot, without the full turns that piled up.
  view.Spinner.SetRotation(-static_cast<float>(slot - 1) * DegreesPerSlot);
  view.SkipOverlay.GetNode().SetActive(false);
  view.SkipButton.GetNode().SetActive(false);
  view.SpinnerFx.Stop();
  AnimateDecelerate();
}

void LuckyWheelPanelController::WheelSequenceComplete(const std::vector<const LuckyWheelRewardModel*>& rewards) {
  // Ends the sequence and the skip handler; it must come before the delay below, which hangs on
  // the same lifecycle.
  spin_->Reset();
  slotOnTop_ = rewards.back()->SlotId();
  ResetForSpin(slotOnTop_);
  // Set directly, since the Reset may have dropped a delayed number from UpdateSpinCounter that
  // was still waiting.
  Panel().SetSpinCount(wheel_->SpinCount());
  spinning_ = false;
  UpdateButtons();
  // The overlay takes the general reward type, which spins and milestones share, so the pointers
  // are copied into a list of that type.
  std::vector<const ILuckyWheelGenericRewardModel*> shown(rewards.begin(), rewards.end());
  After(*spin_, 0.2, [this, shown] { ShowRewardOverlay(shown, false); });
}

void LuckyWheelPanelController::ShowRewardOverlay(std::vector<const ILuckyWheelGenericRewardModel*> rewards,
                                                  bool isSpinBonus) {
  Panel().SetDarkenLayerForRewardOverlay();
  // Closing the overlay continues with ShowBonusRewards, which opens the next milestone's overlay
  // through this same method until the queue is empty.
  overlay_.Show(*wheel_, std::move(rewards), isSpinBonus, [this] { ShowBonusRewards(); });
}

// The milestones that the purchase paid, one after another: each slot punches and is stamped, then its overlay opens.
void LuckyWheelPanelController::ShowBonusRewards() {
  if (!wheel_) return;
  if (queue_.empty()) {
    // With the queue empty, the bar can leave the paid milestones and move towards the next one.
    After(*spin_, 1, [this] { UpdateSpinCounterFill(wheel_->SpinCount()); });
    Panel().SetDarkenLayerInvisible(false);
    return;
  }
  const LuckyWheelBonusRewardModel* bonus = queue_.front();
  queue_.pop_front();
  // Milestone slots count from 1, their views from 0.
  LuckyWheelBonusSlotView& slot = *Panel().BonusSlots()[static_cast<std::size_t>(bonus->BonusSlot() - 1)];
  const LuckyWheelConfig& config = wheel_->Config();
  Panel().SetDarkenLayerInvisible(true);
  TweenPunchScale(
      *spin_, slot.Reward.GetNode(), config.GrantBonusRewardPunchScale, config.GrantBonusRewardAnimDuration,
      PunchStyle{.Vibrato = config.GrantBonusRewardVibrato, .Elasticity = config.GrantBonusRewardElasticity});
  // With an animation of 0.6 s, the stamp lands at 0.3 s and the overlay opens at 0.6 s.
  After(*spin_, config.GrantBonusRewardAnimDuration / 2, [&slot] { slot.Collected.SetActive(true); });
  After(*spin_, config.GrantBonusRewardAnimDuration, [this, bonus] { ShowRewardOverlay({bonus}, true); });
}

void LuckyWheelPanelController::UpdateSpinCounter(int count) {
  const LuckyWheelConfig& config = wheel_->Config();
  UpdateSpinCounterFill(count);
  TweenPunchScale(*spin_, Panel().SpinCounter.GetNode(), config.SpinCounterPunchScale,
                  config.SpinCounterFillAnimDuration,
                  PunchStyle{.Vibrato = config.SpinCounterVibrato, .Elasticity = config.SpinCounterElasticity});
  // The number changes in the middle of the punch. It hangs on spin_ like the tweens, so a reset
  // before then leaves the old number standing.
  After(*spin_, config.SpinCounterFillAnimDuration / 2, [this, count] { Panel().SetSpinCount(count); });
}

// The bar fills from the last milestone below the next one up to it, and stays full while paid ones wait.
void LuckyWheelPanelController::UpdateSpinCounterFill(int count) {
  const LuckyWheelConfig& config = wheel_->Config();
  // A paid milestone that still waits is the target, so the bar does not jump ahead to the next
  // one before its overlay has been shown.
  const LuckyWheelBonusRewardModel* target = queue_.empty() ? bonus_->GetNextBonusReward(count) : queue_.front();
  const auto fraction = static_cast<float>(bonus_->GetPercentageToReward(count, target));
  // Runs in a straight line between the two positions: from -200 empty to 0 full, a fraction of
  // 0.25 gives -150.
  const float x = config.SpinCounterFillEmptyPosition +
                  (config.SpinCounterFillFullPosition - config.SpinCounterFillEmptyPosition) * fraction;
  TweenMoveX(*spin_, Panel().CounterFill.GetNode(), x, config.SpinCounterFillAnimDuration);
}

}  // namespace lw
