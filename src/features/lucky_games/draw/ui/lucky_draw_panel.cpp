/*
 * Runs the lucky draw's screens, from the widget and the interstitial that lead to the panel to
 * the popup that shows a prize. A confirmed purchase draws the prize first, and the animation then
 * only acts out the result: PlaySelection jumps over the slots and ends in ShowPopup, and closing
 * the popup leads to PlayCollect, which stamps the slot. Buying again from the popup goes through
 * BuyAgain, which stamps the old prize and rolls for the new one in one run. The draw's
 * IsAnimating flag stays set from the start of a roll to the last stamp and holds back the buy and
 * back buttons meanwhile.
 */
#include "features/lucky_games/draw/ui/lucky_draw_panel.h"

#include <algorithm>
#include <string>

#include "analytics/purchase_interaction.h"
#include "currency/super_cash.h"
#include "domain/offer_types.h"
#include "engine/core/errors.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween.h"
#include "features/lucky_games/draw/lucky_draw_config.h"
#include "features/lucky_games/draw/lucky_draw_events.h"
#include "features/lucky_games/draw/lucky_draw_model.h"
#include "features/lucky_games/ui/feature_widgets.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "features/mainland/super_managers/ui/super_managers_ui_events.h"
#include "framework/events/ui_events.h"
#include "framework/lifetime/disposer.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_events.h"
#include "localization/script_localization.h"
#include "rewards/rewards_events.h"
#include "shop/shop_events.h"
#include "ui/audio/sound_service.h"
#include "ui/hud/hud_events.h"
#include "ui/panels/panel_queue_service.h"
#include "ui/popups/feature_popups.h"
#include "ui/widgets/ui_clock.h"
#include "utility/formatting/number_formatter.h"
#include "utility/random/weighted_random.h"
#include "utility/text/inline_sprites.h"
#include "utility/text/text_helpers.h"

namespace lw {
namespace {

// The price as the buttons say it: the super cash icon and the plain number, which never reads as thousands.
std::string CostText(double cost) {
  return InLineStringSpriteService::GetSuperCashIconInlineString() + " " + NumberFormatter::Decimal(cost);
}

Sprite ItemSprite(const IConsumableSpriteService& sprites, const ILuckyDrawRewardModel& prize) {
  return Sprite::Named(sprites.GetConsumableSprite(prize.ConsumableId()));
}

// A slot's few words: a boost's factor over its duration, or the item's short description.
std::string SlotName(const IConsumable& item) {
  if (item.Type() != ConsumableType::Boost) return ConsumableTexts::GetSimpleDescription(item);
  return ConsumableTexts::GetBoostFactor(item) + "\n" + ConsumableTexts::GetConsumableDuration(item);
}

// The super manager that a prize item gives; a prize of another kind has none.
int SuperManagerIdOf(const IConsumable& item) {
  const auto* superManager = dynamic_cast<const ISuperManagerConsumable*>(&item);
  return superManager ? superManager->SuperManagerId() : 0;
}

// Called for super manager prizes only, as SuperManagerIdOf gives 0 for an item of another kind.
std::string SuperManagerName(const ISuperManagerData& superManagers, const IConsumable& item) {
  return ScriptLocalization::Get(superManagers.GetNameTermKey(SuperManagerIdOf(item)));
}

// The cast goes by number, so the two enums must give each rarity the same value; a rarity added
// to one needs its match in the other.
RewardChancesRarityType ChancesRarity(LuckyDrawRewardRarity rarity) {
  return static_cast<RewardChancesRarityType>(static_cast<int>(rarity));
}

}  // namespace

// ---- Views ----

void LuckyDrawRewardView::Show(const Sprite& picture, Color border, Color overlay, std::string name, bool superManager,
                               bool featured) {
  picture_.SetSprite(picture);
  border_.SetColor(border);
  overlay_.SetColor(overlay);
  name_.SetText(std::move(name));
  banner_.SetActive(superManager);
  effects_.SetActive(featured);
}

// Sets the resting state at once. Alpha and scale go back to 1 even when the mark is hidden,
// because the tweens change them and DoBlink and DoSelected read the overlay's alpha as their
// target.
void LuckyDrawRewardView::SetCollected(bool collected) {
  overlay_.GetNode().SetActive(collected);
  overlay_.GetNode().SetAlpha(1);
  collected_.SetActive(collected);
  collected_.SetAlpha(1);
  collectedBand_.SetScale(1);
}

void LuckyDrawRewardView::ResetColorOverlayForFadeIn() {
  overlay_.GetNode().SetActive(true);
  overlay_.GetNode().SetAlpha(0);
}

// Appends one flash of the overlay, half the duration up and half down: 0.4 gives 0.2 each way.
void LuckyDrawRewardView::DoBlink(Sequence& sequence, float duration, Ease fadeIn, Ease fadeOut) {
  Node& overlay = overlay_.GetNode();
  // Read while the sequence is being built, before its steps play, so that several blinks of the
  // same slot in one sequence all fade up to the same alpha.
  const float lit = overlay.Alpha();
  sequence.AppendCallback([this] { ResetColorOverlayForFadeIn(); });
  sequence.Append(TweenFade(sequence, overlay, lit, duration / 2).SetEase(fadeIn));
  sequence.Append(TweenFade(sequence, overlay, 0, duration / 2).SetEase(fadeOut));
  // The fade out ends at alpha 0. The hidden overlay gets its full alpha back, or the next blink
  // built for this slot would fade from 0 to 0 and stay unseen.
  sequence.AppendCallback([&overlay, lit] {
    overlay.SetActive(false);
    overlay.SetAlpha(lit);
  });
}

// Appends the flashes that mark the drawn slot, with a ding at the start and one after each blink:
// 2 loops give 3 dings, and no loops still give one ding and the last fade.
void LuckyDrawRewardView::DoSelected(Sequence& sequence, const LuckyDrawRewardSelectTweenSettings& settings) {
  Node& overlay = overlay_.GetNode();
  const float lit = overlay.Alpha();
  sequence.AppendCallback([this] {
    ResetColorOverlayForFadeIn();
    SoundService::PlaySfxGachaSelectDing();
  });
  for (int loop = 0; loop < settings.NumberOfLoops; ++loop) {
    DoBlink(sequence, settings.Duration, settings.FadeInEase, settings.FadeOutEase);
    sequence.AppendCallback([] { SoundService::PlaySfxGachaSelectDing(); });
  }
  sequence.AppendCallback([this] { ResetColorOverlayForFadeIn(); });
  // This fade has no counterpart, so the overlay stays lit while the popup shows the prize.
  sequence.Append(TweenFade(sequence, overlay, lit, settings.Duration * 0.5).SetEase(settings.FadeInEase));
}

void LuckyDrawRewardView::DoCollect(Sequence& sequence, const LuckyDrawRewardCollectTweenSettings& settings) {
  // Runs as a step of the sequence, so the stamp does not appear before its turn. SetCollected
  // puts everything at its final value, and the next two lines take the parts to be animated back
  // to their start: a transparent stamp and a band of no width.
  sequence.AppendCallback([this] {
    SetCollected(true);
    collected_.SetAlpha(0);
    collectedBand_.SetScale(Vec2{0, 1});
  });
  sequence.Append(TweenFade(sequence, collected_, 1, settings.FadeInDuration).SetEase(settings.FadeInEase));
  // Joined rather than appended, so the band widens while the stamp fades in.
  sequence.Join(TweenScale(sequence, collectedBand_, 1.0f, settings.ScaleDuration).SetEase(settings.ScaleEase));
}

void LuckyDrawRewardView::DoGlow(IDisposer& owner) {
  glow_.SetActive(true);
  glow_.SetAlpha(1);
  // Swings between alpha 1 and 0 without end, one second each way, and so needs an owner whose
  // disposal stops it.
  TweenFade(owner, glow_, 0, 1).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

// Completion outranks time: a completed draw shows the congratulations whether or not it still
// runs. One that ended incomplete shows only the time's up text, and one that is running and
// incomplete shows the button with its caption.
void LuckyDrawPanelView::ShowState(bool stillActive, bool completed) {
  LuckyDrawButton.GetNode().SetActive(stillActive && !completed);
  ctaText_.GetNode().SetActive(stillActive || completed);
  SetCtaText(completed ? ScriptLocalization::Get("RatingPanelHeader") : ScriptLocalization::Get("ChristmasGachaDraw"));
  timesUpText_.GetNode().SetActive(!stillActive && !completed);
  congratulationsText_.GetNode().SetActive(completed);
}

// Places are found by node name, slot 3 in the node "Slot3", so every SlotId of the prize table
// needs such a node in the layout.
Node& LuckyDrawPanelView::GetRewardParent(int slotId) const {
  Node* slot = GetNode().Find("Slot" + std::to_string(slotId));
  if (!slot) throw ContentError("views/lucky_draw/panel.xml", 0, "no place for the slot " + std::to_string(slotId));
  return *slot;
}

void LuckyDrawPanelView::DoOverlayFade(Sequence& sequence, bool visible,
                                       const LuckyDrawOverlayFadeTweenSettings& settings) {
  Node& overlay = BlackOverlay.GetNode();
  // The overlay is switched on before fading either way, since a fade on an inactive node would
  // not be seen, and it is switched off only once a fade to 0 is done.
  sequence.AppendCallback([&overlay] { overlay.SetActive(true); });
  sequence.Append(TweenFade(sequence, overlay, visible ? settings.OverlayAlpha : 0.0f, settings.FadeTime));
  if (!visible) sequence.AppendCallback([&overlay] { overlay.SetActive(false); });
}

void LuckyDrawRewardPopupView::SetRarity(std::string text, Color color, Color gradientLow) {
  rarity_.SetText(std::move(text));
  rarity_.SetColor(color);
  rarityGlow_.SetColor(gradientLow);
}

// ---- The panel ----

LuckyDrawPanelController::LuckyDrawPanelController(LuckyDrawPanelView& view, const LuckyDrawPanelArguments& arguments,
                                                   const LuckyDrawConfig& config, IUiClockPool& clocks,
                                                   ILuckyDrawInteractionTrackingModel& tracking,
                                                   const LuckyDrawBoard& board,
                                                   IViewContextFactory<LuckyDrawInfoPanelInstaller>& info,
                                                   IViewContextFactory<LuckyDrawRewardPopupInstaller>& popups,
                                                   IDisposer& disposer)
    : view_(view),
      draw_(*arguments.Draw),
      config_(config),
      tracking_(tracking),
      board_(board),
      popups_(popups),
      disposer_(disposer),
      animation_(CustomLifecycle::Create(disposer)),
      popupToken_(std::make_shared<int>(0)) {
  // Apart from here the flag is cleared only at the end of PlayCollect. A panel that was closed in
  // the middle of an animation can leave it set, and the buy and back buttons would then stay dead
  // in the next one.
  draw_.SetIsAnimating(false);
  view.BlackOverlay.GetNode().SetActive(false);
  view.BlackOverlay.GetNode().SetAlpha(0);
  if (Label* headline = view.Headline()) headline->SetText(config.GetHeaderText(draw_.Id()));
  view.SetCongratulationsText(config.GetCongratulationsText(draw_.Id()));
  view.SetTimesUpText(config.GetTimesUpText(draw_.Id()));

  ShowTimeLeft(clocks);
  GlobalBus().OnEvent<ResourceHudRequestCloseCommand>().Subscribe(disposer, [&view](const auto& command) {
    if (command.Is(ResourceBarType::LuckyDraw) && view.Visible()) view.ClosePanelWithAnimation();
  });
  view.LuckyDrawButton.OnClick().Subscribe(disposer, [this] {
    if (draw_.IsAnimating().Value()) return;
    // The purchase goes on only if the confirmation yields true; a refusal leaves the panel as it
    // was.
    draw_.ConfirmBuyLuckyDraw().ThenIfTrue(disposer_, [this] { OnBuyConfirmed(); });
  });
  draw_.NextDrawCost().Subscribe(disposer, [&view](double cost) { view.SetBuyButtonText(CostText(cost)); });
  // The arguments are captured by value, because the click comes long after the constructor's
  // reference parameter may be gone.
  view.InfoButton.OnClick().Subscribe(disposer, [&info, arguments] { info.Create(arguments); });
  view.ProbabilitiesButton.OnClick().Subscribe(disposer, [this] { OpenOdds(); });
  view.BackButtonCallback.Subscribe(disposer, [this] {
    if (!draw_.IsAnimating().Value()) view_.ClosePanelWithAnimation();
  });
  view.OnPanelClosedCallback().Subscribe(disposer, [&tracking] { tracking.TrackFeatureClose(); });

  if (draw_.ShouldShowNotification().Value()) draw_.MarkNotificationShown();
  // The rules open by themselves until the tutorial is marked as completed, which happens as soon
  // as they have been opened here.
  if (!draw_.TutorialCompleted().Value()) {
    info.Create(arguments);
    draw_.MarkTutorialCompleted();
  }
}

// The clock ticks with each second that passes, the timer counts down to the end, and the panel shows whether the draw
// still runs and whether all its rewards are taken.
void LuckyDrawPanelController::ShowTimeLeft(IUiClockPool& clocks) {
  IUiClock& clock = clocks.GetClock(view_.ClockParent, false, Ease::OutBounce, 0.36f);
  // The value that is already there when the panel opens is skipped, so the clock's first tick
  // comes with the first second that passes.
  draw_.SecondsRemainingToEnd().SkipLatestValueOnSubscribe().Subscribe(disposer_,
                                                                       [&clock](std::int64_t) { clock.Tick(); });
  draw_.SecondsRemainingToEnd().Subscribe(disposer_, [this](std::int64_t seconds) {
    view_.SetTimerText(ScriptLocalization::Get("Event ends in") + " " +
                       NumberFormatter::ConvertTimeToString(static_cast<double>(seconds)));
  });
  // The seconds are reduced to a yes or no before they are combined, so ShowState runs on a real
  // change only: going from 2 to 1 second changes nothing, from 1 to 0 ends the draw.
  CombineLatest(draw_.SecondsRemainingToEnd().Select([](std::int64_t seconds) { return seconds > 0; }),
                draw_.AllRewardsCollected(),
                [](bool active, bool completed) {
                  return std::pair{active, completed};
                })
      .DistinctUntilChanged()
      .Subscribe(disposer_, [this](std::pair<bool, bool> state) { view_.ShowState(state.first, state.second); });
}

// Fills each prize's place in the panel with a slot view and keeps the views by slot id, which is
// how the controller finds the one to animate.
LuckyDrawBoard::LuckyDrawBoard(LuckyDrawPanelView& view, const LuckyDrawPanelArguments& arguments,
                               const LuckyDrawConfig& config, IConsumableSpriteService& sprites,
                               IViewFactory<LuckyDrawRewardView>& slots, const ISuperManagerData& superManagers,
                               IDisposer& disposer)
    : draw_(*arguments.Draw), disposer_(disposer) {
  for (ILuckyDrawRewardModel* prize : draw_.RewardModels()) {
    Node& parent = view.GetRewardParent(prize->SlotId());
    // The first prize of a slot keeps it, so no place ever holds two views.
    if (slots_.contains(prize->SlotId())) continue;
    LuckyDrawRewardView* slot = &slots.Instantiate(parent);
    const bool superManager = prize->ConsumableType() == ConsumableType::SuperManager;
    const std::string name =
        superManager ? SuperManagerName(superManagers, prize->Consumable()) : SlotName(prize->Consumable());
    slot->Show(ItemSprite(sprites, *prize), config.GetRewardBackgroundColor(prize->Rarity()),
               config.GetRewardCollectedColor(prize->Rarity()), name, superManager,
               prize->SlotId() < 3 || superManager);
    // Read once and not subscribed to. A later draw shows its stamp through DoCollect, so the slot
    // does not give the result away while the roll is still running.
    slot->SetCollected(prize->Collected().Value());
    if (superManager) SetupSuperManagerSlot(*slot, *prize);
    slots_[prize->SlotId()] = slot;
  }
}

// The info of a super manager prize: its preview until it is drawn, then the upgrade panel of the one now owned.
void LuckyDrawBoard::SetupSuperManagerSlot(LuckyDrawRewardView& slot, ILuckyDrawRewardModel& prize) {
  const int id = SuperManagerIdOf(prize.Consumable());
  slot.SuperManagerInfoButton.OnClick().Subscribe(disposer_, [&prize, id] {
    // The state is read at the click, so the same button changes its target once the prize is
    // drawn.
    if (prize.Collected().Value()) {
      GlobalBus().Publish(OpenSuperManagerUpgradePanelCommand{.SuperManagerId = id});
    } else {
      GlobalBus().Publish(OpenSuperManagerPreviewUpgradePanelCommand{.ManagerId = id});
    }
  });
  draw_.IsAnimating().Subscribe(disposer_,
                                [&slot](bool animating) { slot.SetSuperManagerInfoButtonVisible(!animating); });
  slot.DoGlow(disposer_);
}

void LuckyDrawPanelController::OnBuyConfirmed() {
  ILuckyDrawRewardModel* prize = draw_.DrawNextReward(false);
  // Without a prize nothing is played, and IsAnimating, which PlaySelection would set, stays
  // clear.
  if (prize) PlaySelection(*prize);
}

// Called from the popup's button while that popup is still open; the popup closes itself right
// afterwards.
void LuckyDrawPanelController::BuyAgain(ILuckyDrawRewardModel& previous) {
  // The price is read before DrawNextReward, since the draw moves on to the price of the purchase
  // after it.
  tracking_.TrackBuyAgain(draw_.NextDrawCost().Value());
  if (!draw_.EnoughSuperCash()) {
    GlobalBus().Publish(OpenNotEnoughSuperCashPanelEvent{.RequiredSuperCash = draw_.NextDrawCost().Value()});
    // The token is left alone here, so the popup's closing still counts as current: it stamps the
    // previous prize and clears IsAnimating through PlayCollect.
    return;
  }
  // The popup's closing no longer stamps the previous prize: the next draw does, and then plays.
  ++*popupToken_;
  animation_.Reset();
  ILuckyDrawRewardModel* prize = draw_.DrawNextReward(true);
  if (!prize) {
    // The raised token has already silenced the popup's closing, so the stamp and the release of
    // IsAnimating have to be started from here.
    PlayCollect(previous, false, {});
    return;
  }
  view_.BlackOverlay.GetNode().SetActive(true);
  // The previous slot is stamped first and the new roll starts from the callback at the end.
  // Passing true keeps the overlay dark and IsAnimating set in between.
  PlayCollect(previous, true, [this, prize] { PlaySelection(*prize); });
}

// Each popup takes the next token number, and its closing counts only while that number is the
// latest. The first popup gets 1 and stamps its prize when it closes; if BuyAgain has raised the
// token to 2 by then, the closing does nothing, and the next popup gets 3.
void LuckyDrawPanelController::ShowPopup(ILuckyDrawRewardModel& prize) {
  const int token = ++*popupToken_;
  // The controller holds the only strong reference, so an expired token tells the popup's
  // callbacks that the controller is gone. They must check it before they touch this.
  const std::weak_ptr<int> alive = popupToken_;
  popups_.Create(LuckyDrawPanelArguments{&draw_},
                 LuckyDrawPrizeArguments{.Prize = &prize,
                                         .BuyAgain =
                                             [this, alive](ILuckyDrawRewardModel& shown) {
                                               if (!alive.expired()) BuyAgain(shown);
                                             },
                                         .OnClosed =
                                             [this, alive, token, &prize] {
                                               const auto current = alive.lock();
                                               if (current && *current == token) PlayCollect(prize, false, {});
                                             }});
}

void LuckyDrawPanelController::OpenOdds() {
  OpenRewardChancesPanelCommand odds{.PresentationType = RewardChancePresentationType::IndividualProbabilities};
  for (ILuckyDrawRewardModel* prize : draw_.RewardModels()) {
    const bool collected = prize->Collected().Value();
    // A collected prize can't be drawn again and is listed with a chance of 0. The list is a
    // snapshot taken at the click.
    odds.Rewards.push_back({.Consumable = &prize->Consumable(),
                            .Probability = collected ? 0.0f : draw_.GetWeightedProbabilityForReward(*prize),
                            .ChancesRarity = ChancesRarity(prize->Rarity()),
                            .IsCollected = collected});
  }
  GlobalBus().Publish(odds);
}

// Lists the slots to flash before the drawn one lights up. No slot comes twice in a row, and the
// last is never the drawn one, so the final step is always a visible move.
std::vector<int> LuckyDrawPanelController::GetSlotSequence(const ILuckyDrawRewardModel& selected) const {
  std::vector<int> candidates;
  for (ILuckyDrawRewardModel* prize : draw_.RewardModels()) {
    // The drawn prize is let in by identity, because it may already count as collected by the time
    // the animation is built.
    if (!prize->Collected().Value() || prize == &selected) candidates.push_back(prize->SlotId());
  }
  const int jumps = std::max(0, config_.AnimationSettings.NumberOfJumps);
  std::vector<int> sequence;
  // With the drawn prize as the only candidate there is nowhere to jump, and an empty list takes
  // PlaySelection straight to the selection.
  if (candidates.size() < 2) return sequence;
  // Two candidates can only alternate. Whole pairs that start with the drawn slot end on the other
  // one, so an odd count loses a jump: 5 jumps give drawn, other, drawn, other.
  if (candidates.size() == 2) {
    const int other = candidates[0] == selected.SlotId() ? candidates[1] : candidates[0];
    for (int pair = 0; pair < jumps / 2; ++pair) {
      sequence.push_back(selected.SlotId());
      sequence.push_back(other);
    }
    return sequence;
  }
  for (int jump = 0; jump < jumps; ++jump) {
    // At least three candidates are left here and at most two are barred, the previous slot and,
    // on the last jump, the drawn one. One always remains for RandomElement: of slots 1, 2 and 3
    // with 2 drawn and 1 just shown, the last jump goes to 3.
    std::vector<int> allowed;
    for (const int slot : candidates) {
      if (!sequence.empty() && slot == sequence.back()) continue;
      if (jump == jumps - 1 && slot == selected.SlotId()) continue;
      allowed.push_back(slot);
    }
    sequence.push_back(RandomElement(allowed));
  }
  return sequence;
}

// Builds the whole roll as one sequence: the overlay darkens, the jumps flash one after another,
// the drawn slot lights up and the popup opens. The prize is kept by reference until that last
// step, so its model must outlive the animation.
void LuckyDrawPanelController::PlaySelection(ILuckyDrawRewardModel& prize) {
  draw_.SetIsAnimating(true);
  animation_.Reset();
  const std::vector<int> jumps = GetSlotSequence(prize);
  const auto& settings = config_.AnimationSettings;
  Sequence sequence = TweenSequence(animation_);
  view_.DoOverlayFade(sequence, true, settings.OverlayFadeTweenSettings);
  for (std::size_t index = 0; index < jumps.size(); ++index) {
    // The roll sounds go round from 1 to 4, so the fifth jump plays 1 again. The index is captured
    // by value because the callback runs after the loop has moved on.
    sequence.AppendCallback([index] { SoundService::PlaySfxGachaRoll(static_cast<int>(index % 4) + 1); });
    // Progress through the roll, from 0 to just below 1, from which the settings derive each
    // blink's length: 5 jumps give 0, 0.2, 0.4, 0.6 and 0.8. An empty list never gets here, so the
    // division is by at least 1.
    const float lifetime = static_cast<float>(index) / static_cast<float>(jumps.size());
    const auto& blink = settings.BlinkTweenSettings;
    board_.Slot(jumps[index]).DoBlink(sequence, blink.GetBlinkDuration(lifetime), blink.FadeInEase, blink.FadeOutEase);
  }
  board_.Slot(prize.SlotId()).DoSelected(sequence, settings.SelectTweenSettings);
  sequence.AppendCallback([this, &prize] { ShowPopup(prize); });
}

// Stamps the prize's slot and then either ends the run or passes it on. With rollingAgain false
// the overlay fades away and IsAnimating is cleared at the end; with true both stay as they are
// for the roll that the callback starts.
void LuckyDrawPanelController::PlayCollect(ILuckyDrawRewardModel& prize, bool rollingAgain, Action then) {
  Sequence sequence = TweenSequence(animation_);
  if (!rollingAgain) view_.DoOverlayFade(sequence, false, config_.AnimationSettings.OverlayFadeTweenSettings);
  board_.Slot(prize.SlotId()).DoCollect(sequence, config_.AnimationSettings.CollectTweenSettings);
  sequence.AppendCallback([this, rollingAgain, then] {
    if (!rollingAgain) draw_.SetIsAnimating(false);
    if (then) then();
  });
}

void LuckyDrawPanelInstaller::Install(Container& context) {
  // Bound as a single, so that the context has one board and with it one set of slot views; the
  // controller is created afterwards and receives it.
  context.BindSingle<LuckyDrawBoard>();
  context.Create<LuckyDrawPanelController>();
}

// ---- The rules ----

LuckyDrawInfoPanelController::LuckyDrawInfoPanelController(LuckyDrawInfoPanelView& view,
                                                           const LuckyDrawPanelArguments& arguments,
                                                           const LuckyDrawConfig& config, IDisposer& disposer) {
  if (Label* headline = view.Headline()) headline->SetText(config.GetHeaderText(arguments.Draw->Id()));
  CloseOnBackButton(disposer, view);
}

// ---- The prize's popup ----

LuckyDrawRewardPopupController::LuckyDrawRewardPopupController(
    LuckyDrawRewardPopupView& view, const LuckyDrawPanelArguments& draw, const LuckyDrawPrizeArguments& prize,
    const LuckyDrawConfig& config, IConsumableSpriteService& sprites, IPremiumCurrencyProvider& superCash,
    const ISuperManagerData& superManagers, IDisposer& disposer) {
  ILuckyDrawRewardModel& shown = *prize.Prize;
  const ConsumableType type = shown.ConsumableType();
  CloseOnBackButton(disposer, view);
  // The type and the callback are copied into the handler, as it runs long after the constructor
  // has returned. It covers every way of closing, so the banner for a boost also follows a
  // purchase made from this popup.
  view.OnPanelClosedCallback().Subscribe(disposer, [type, closed = prize.OnClosed] {
    if (type == ConsumableType::Boost) {
      GlobalBus().Publish(OpenTextBannerEvent{ScriptLocalization::Get("BoostPlacedInInventory")});
    }
    if (closed) closed();
  });
  superCash.SuperCash().Subscribe(disposer, [&view](double balance) {
    view.Balance.Amount.SetText(NumberFormatter::MinifySuperCash(balance, false));
  });
  view.Balance.ShopButton.OnClick().Subscribe(disposer, [&view] {
    view.ClosePanelWithAnimation();
    GlobalBus().Publish(OpenShopCommand{.ShopCategoryType = ShopCategoryType::SuperCash});
  });

  SoundService::PlaySfx("popup_general");
  view.SetItem(ItemSprite(sprites, shown));
  view.SetInfo(type == ConsumableType::SuperManager ? SuperManagerName(superManagers, shown.Consumable())
                                                    : ConsumableTexts::GetDescription(shown.Consumable()));
  // Read once, when the popup is built: after the last prize there is nothing left to buy, and the
  // button stays hidden.
  const bool more = !draw.Draw->AllRewardsCollected().Value();
  view.BuyAgainButton.Button.GetNode().SetActive(more);
  if (more) {
    view.BuyAgainButton.Caption.SetText(ScriptLocalization::Get("MysteryBoostRebuy") + "\n" +
                                        CostText(draw.Draw->NextDrawCost().Value()));
  }
  view.BuyAgainButton.Button.OnClick().Subscribe(disposer, [&view, &shown, buyAgain = prize.BuyAgain] {
    // Must come before the close. BuyAgain raises the token, and the closing then leaves the
    // previous prize alone; the other way round, the closing could stamp the prize and end the run
    // before the new draw starts.
    if (buyAgain) buyAgain(shown);
    view.ClosePanelWithAnimation();
  });
  view.SetRarity(ToUpperText(LocalizedName(shown.Rarity())), config.GetRarityTextColor(shown.Rarity()),
                 config.GetTextGradient(shown.Rarity()));
}

// ---- Entry points ----

LuckyDrawWidgetModel::LuckyDrawWidgetModel(const FeatureWidgetConfig& config, FeatureWidgetPool& pool,
                                           ILuckyDrawModelProvider& draws, IPurchaseInteractionTrackingService& funnel)
    : config_(config), pool_(pool), funnel_(funnel), current_(CustomLifecycle::Create(Disposer())) {
  draws.CurrentLuckyDraw().Subscribe(Disposer(), [this](ILuckyDrawModel* draw) {
    // Drops the subscription to the former draw before its widget goes, so that draw can no longer
    // show or hide anything.
    current_.Reset();
    Hide();
    if (!draw) return;
    // A complete draw, or one that is locked or ends, leaves the carousel.
    draw->ShouldShowWidget().Subscribe(current_, [this, draw](bool shown) { shown ? Show(*draw) : Hide(); });
  });
}

void LuckyDrawWidgetModel::Show(ILuckyDrawModel& draw) {
  // A repeated report that the widget should show must not add a second one for the same draw.
  if (pool_.GetWidgetFor(FeatureWidgetType::LuckyDraw, draw.Id())) return;
  pool_.Add(CreateWidgetPayload(config_, FeatureWidgetType::LuckyDraw, draw.Id(), draw.ShouldShowNotification(),
                                draw.SecondsRemainingToEnd(), [&funnel = funnel_] {
                                  GlobalBus().Publish(OpenLuckyDrawPanelCommand{});
                                  funnel.StartRecording(InteractionAccessPoint::Widget,
                                                        funnel.DataGenerator().SuperCashFeatureInteractionData(
                                                            SuperCashInteractionType::LuckyDraw));
                                }));
}

void LuckyDrawWidgetModel::Hide() {
  // Looks the widget up by type without an id, so it also finds that of the former draw after the
  // current one has changed. Nothing happens if there is none.
  if (auto shown = pool_.GetWidgetFor(FeatureWidgetType::LuckyDraw)) pool_.Remove(shown);
}

LuckyDrawController::LuckyDrawController(ILuckyDrawModelProvider& draws,
                                         IViewContextFactory<LuckyDrawPanelInstaller>& panels) {
  Subscribe<OpenLuckyDrawPanelCommand>([&draws, &panels] {
    // The draw is looked up when the command arrives, and without a current one the command has no
    // effect.
    if (ILuckyDrawModel* draw = draws.CurrentLuckyDraw().Value()) panels.Create(LuckyDrawPanelArguments{draw});
  });
}

LuckyDrawInterstitialPanelScheduler::LuckyDrawInterstitialPanelScheduler(
    ILuckyDrawModelProvider& draws, IPanelQueueService& queue, LuckyDrawInterstitialPanelController& interstitial)
    : current_(CustomLifecycle::Create(Disposer())) {
  draws.CurrentLuckyDraw().Subscribe(Disposer(), [this, &queue, &interstitial](ILuckyDrawModel* draw) {
    // Both the wait for ShouldShowInterstitial and the request in the panel queue live in
    // current_, so a change of draw cancels them together and no popup opens for the former draw.
    current_.Reset();
    if (!draw) return;
    draw->ShouldShowInterstitial().IfTrue().Subscribe(current_, [this, &queue, &interstitial, draw] {
      // First limits each request to a single opportunity, so a request opens the popup at most
      // once.
      queue.OnPanelOpenOpportunity(PanelQueuePriority::LuckyDraw, 0).First().Subscribe(current_, [&interstitial, draw] {
        // The day may have been used up while the request waited, by another way into the draw.
        if (!draw->ShouldShowInterstitial().Value()) return;
        draw->MarkInterstitialShown();
        interstitial.Open(*draw);
      });
    });
  });
}

void LuckyDrawInterstitialPanelController::Open(ILuckyDrawModel& draw) {
  tracking_.TrackInterstitialOpen();
  GenericInterstitialVto popup{.Header = config_.GetHeaderText(draw.Id()),
                               .OneLiner = config_.GetOneLinerText(draw.Id()),
                               .SecondsRemainingToEnd = draw.SecondsRemainingToEnd(),
                               .OnClickAction = [this, &draw] { OpenLuckyDrawPanel(draw); },
                               .TargetType = TransformTargetType::Widget,
                               .FeatureType = SuperCashInteractionType::LuckyDraw};
  // The first reward model is the one advertised. A draw without any still opens the popup, with
  // the main reward fields left at their defaults.
  if (!draw.RewardModels().empty()) {
    const ILuckyDrawRewardModel& main = *draw.RewardModels().front();
    popup.MainRewardName = ConsumableTexts::GetLuckyDrawHighlightedItemDescription(main.Consumable());
    popup.MainRewardSprite = ItemSprite(sprites_, main);
    popup.MainRewardRaysColor = config_.GetRewardBackgroundColor(main.Rarity()).WithAlpha(0.6f);
  }
  popups_.Create(popup);
}

// The funnel that the popup began goes on into the panel, whose close ends it.
void LuckyDrawInterstitialPanelController::OpenLuckyDrawPanel(ILuckyDrawModel& draw) {
  panels_.Create(LuckyDrawPanelArguments{&draw});
}

}  // namespace lw
