/*
 * Drives the mainland panel's entries: super mine levels, block headers and block completion
 * rewards. Each controller subscribes to its model's state and pushes sprites, texts and colours
 * into its view, while taps travel back through the controller to the model or out as events on
 * the bus. Unlock celebrations hang on two flags in the inter-scene state. A pending flag keeps
 * the locked look in place, the animation waits for any screen fade, and the flag is cleared when
 * the animation ends or, for a block, also when its reward is claimed.
 */
#include "features/mainland/super_mines/ui/mainland_levels.h"

#include "ui/friends/friends_progress.h"

#include <cmath>
#include <optional>

#include "engine/core/errors.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween.h"
#include "features/mainland/super_mines/super_mines_events.h"
#include "features/mainland/super_mines/ui/mainland_look.h"
#include "features/mainland/super_mines/ui/super_mines_ui_events.h"
#include "features/tutorials/mainland_tutorial_interfaces.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "items/owned_once.h"
#include "localization/script_localization.h"
#include "mine/economy/cash_model.h"
#include "savegame/model/inter_scene_state.h"
#include "ui/audio/sound_service.h"
#include "ui/feedback/generic_feedback.h"
#include "ui/popups/screen_fading.h"
#include "ui/popups/tutorial_arrows.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/colors.h"
#include "utility/text/format.h"
#include "utility/text/inline_sprites.h"

namespace lw {

namespace {

// The grey level from which the unlock animations brighten up to 1.
constexpr float DimmedLightness = 0.5f;

Color Lightness(double value) {
  const auto l = static_cast<float>(value);
  return {l, l, l, 1};
}

// Runs once no screen fade is playing: at once, or when the running one ends.
void WhenNoFade(IScreenFadingService& fading, IDisposer& owner, Action action) {
  fading.FadeAnimating().First([](bool animating) { return !animating; }).Subscribe(owner, [action](bool) {
    action();
  });
}

// Jerks the node's rotation to and fro, 20 times a second, dying down to where it began.
Tween ShakeRotation(IDisposer& owner, Node& node, float degrees, double seconds) {
  constexpr double Vibrato = 20;
  return TweenWith(owner, seconds, [&node, degrees, seconds] {
    const float start = node.Rotation();
    return TweenStep([&node, degrees, seconds, start](double t) {
      // The factor (1 - t) brings the swing to zero at t = 1, so the node ends at its starting
      // angle. With 90 degrees over 0.5 seconds, t = 0.025 is a quarter of a swing: the sine is 1
      // and the offset 90 * 0.975 = 87.75 degrees.
      const double swing = std::sin(t * seconds * Vibrato * 2 * 3.14159265358979) * (1 - t);
      node.SetRotation(start + degrees * static_cast<float>(swing));
    });
  });
}

// Adds the difficulty's number to the first shard currency, so the shard values of CashType must
// follow each other in the order of MainlandDifficulty. Reordering either enum would put the wrong
// icon in front of level names.
CashType DifficultyCash(MainlandDifficulty difficulty) {
  return static_cast<CashType>(static_cast<int>(CashType::RegularShards) + static_cast<int>(difficulty));
}

}  // namespace

void MainlandGemRewardView::SetAmount(double amount, GemType gem) {
  // A mine that pays nothing of this gem shows no entry for it, rather than a zero.
  SetActive(amount > 0);
  amount_.SetText(NumberFormatter::GemsMinifyFormat(amount, gem));
}

void MainlandMineLevelView::SetRewardsCollected(bool collected) {
  // The check marks are looked up by their path below this view, so renaming those nodes in the
  // layout must be matched here.
  for (std::string_view check : {"Rewards/Green/Check", "Rewards/Blue/Check", "Rewards/Red/Check"})
    Child(check).SetActive(collected);
}

// Mirrors the entry without keeping track of its current side. The distance from the middle comes
// from the absolute x, so a node at -120 goes to 120 when it belongs on the right and stays there
// if the call is repeated.
void MainlandMineLevelView::SetMineAndRewardOrientation(bool flipped) {
  mine_.SetFlipped(flipped);
  background_.SetFlipped(flipped);
  // The mine stands left of the middle and the rewards right of it, or the other way round.
  const auto side = [](Node& node, bool left) { node.SetX((left ? -1.0f : 1.0f) * std::abs(node.Position().X)); };
  for (Node* node : {&mine_.GetNode(), &padlock_, &unlockCost_.GetNode()}) side(*node, !flipped);
  for (Node* node : {&rewards_, &gemsLayer_.GetNode()}) side(*node, flipped);
}

void MainlandMineLevelView::SetBlendingForImages(Color color) {
  for (Image* image : {&mine_, &background_, &gemsLayer_}) image->SetColor(color);
  // The frame has a tint of its own, so the colour is multiplied into it instead of replacing it.
  // It starts from the constant, not from the current colour, so repeated dimming doesn't add up:
  // a grey of 0.5 gives half the tint each time, and white gives the full tint back.
  const Color frame = VTLColor::MainlandLevelFrameColor;
  levelBackground_.SetColor({frame.R * color.R, frame.G * color.G, frame.B * color.B, frame.A * color.A});
}

// Active means the mine is being played: the button then stands for its objectives, otherwise for
// a replay.
void MainlandMineLevelView::SetReplayButtonIcon(bool active) {
  objectivesIcon_.SetActive(active);
  replayIcon_.SetActive(!active);
}

// Plays the padlock phase for unlockTime, then brightens the images for colorFadeInTime, then
// fades the price out while the context button springs up for uiTime. The start state is set here
// in full, so the view need not show the padlock beforehand.
Disposable MainlandMineLevelView::AnimateLevelUnlock(Action onEnd, double unlockTime, double colorFadeInTime,
                                                     double uiTime, bool firstMineInBlock) {
  padlockClosed_.GetNode().SetActive(true);
  padlockOpened_.GetNode().SetActive(false);
  padlockOpened_.GetNode().SetAlpha(1);
  padlock_.SetActive(true);
  // Remembered in a member because ResetAfterUnlock puts the padlock back there once the tweens
  // have moved it.
  padlockRest_ = padlock_.Position();
  ContextButton.GetNode().SetScale(0);
  SetBlendingForImages(Lightness(DimmedLightness));

  const double half = unlockTime / 2;
  Sequence unlock = TweenSequence(*this);
  SoundService::PlaySfx("open_treasure_chest_beginning");
  // The first mine of a block gets a quieter padlock: it rests for the first half and fades out in
  // the second. Both branches last unlockTime, so the brightening starts at the same moment in
  // either.
  if (firstMineInBlock) {
    unlock.AppendInterval(half).Append(TweenFade(unlock, padlockClosed_.GetNode(), 0, half));
  } else {
    // The padlock rises by 30 and doubles in size while shaking, swaps its closed picture for the
    // open one at the halfway point, then sinks to 30 below its rest while the open picture fades.
    unlock.Append(TweenMoveY(unlock, padlock_, padlockRest_.Y + 30, half))
        .Join(TweenScale(unlock, padlock_, 2, half))
        .Join(ShakeRotation(unlock, padlock_, 90, half))
        .AppendCallback([this] {
          padlockClosed_.GetNode().SetActive(false);
          padlockOpened_.GetNode().SetActive(true);
        })
        .Append(TweenMoveY(unlock, padlock_, padlockRest_.Y - 30, half))
        .Join(TweenFade(unlock, padlockOpened_.GetNode(), 0, half));
  }
  unlock
      .Append(TweenValue(unlock, DimmedLightness, 1.0, colorFadeInTime,
                         [this](double l) { SetBlendingForImages(Lightness(l)); }))
      .AppendCallback([] { SoundService::PlaySfx("organic_inventory_pickup"); })
      .Append(TweenFade(unlock, unlockCost_.GetNode(), 0, uiTime))
      .Join(TweenScale(unlock, ContextButton.GetNode(), 1, uiTime).SetEase(Ease::OutElastic))
      .OnComplete([this, onEnd] {
        // The view is back in its resting state before the caller's callback runs, so whatever
        // onEnd changes is not overwritten by the reset.
        ResetAfterUnlock();
        if (onEnd) onEnd();
      });
  // Ending the sequence early through its handle is meant to complete it, so that the reset and
  // onEnd are not skipped and the view isn't left half animated.
  unlock.CompleteOnDispose();
  return unlock.AsDisposable();
}

// Undoes everything the animation touched. Padlock and price end up hidden but with full alpha,
// scale and position, because a later show only switches them active again. It relies on
// padlockRest_, which AnimateLevelUnlock sets first.
void MainlandMineLevelView::ResetAfterUnlock() {
  padlock_.SetPosition(padlockRest_);
  padlock_.SetScale(1);
  padlock_.SetRotation(0);
  padlockClosed_.GetNode().SetActive(true);
  padlockOpened_.GetNode().SetActive(false);
  padlockClosed_.GetNode().SetAlpha(1);
  padlockOpened_.GetNode().SetAlpha(1);
  padlock_.SetActive(false);
  ContextButton.GetNode().SetScale(1);
  unlockCost_.GetNode().SetAlpha(1);
  unlockCost_.GetNode().SetActive(false);
}

MainlandUnlockCelebrations::MainlandUnlockCelebrations(IScreenFadingService& fading, InterSceneStateModel& interScene)
    : fading_(fading), interScene_(interScene) {}

// The flag lives in the inter-scene state, not here, and stays set until LevelPlayed clears it.
// The block's flag is separate, so one celebration can be over while the other is still pending.
bool MainlandUnlockCelebrations::LevelPending() const {
  return interScene_.ShouldPlayLevelUnlockCelebration;
}

bool MainlandUnlockCelebrations::BlockPending() const {
  return interScene_.ShouldPlayBlockUnlockCelebration;
}

void MainlandUnlockCelebrations::LevelPlayed() {
  interScene_.ShouldPlayLevelUnlockCelebration = false;
}

void MainlandUnlockCelebrations::BlockPlayed() {
  interScene_.ShouldPlayBlockUnlockCelebration = false;
}

void MainlandUnlockCelebrations::AfterFade(IDisposer& owner, Action action) const {
  WhenNoFade(fading_, owner, std::move(action));
}

MainlandLevelGuide::MainlandLevelGuide(IMainlandSystemStateModel& mainland, IMainlandTutorialModel& tutorial,
                                       ITutorialArrows& arrows)
    : mainland_(mainland), tutorial_(tutorial), arrows_(arrows) {}

// With no mine active every level is tappable. With mine 12 active, level 12 and an Unlockable
// level stay tappable, while an Unlocked or Finished level 11 does not. The id is copied into the
// lambda, which therefore holds no reference to the level.
Observable<bool> MainlandLevelGuide::Tappable(IMainlandLevelModel& level) const {
  return CombineLatest(level.State(), mainland_.ActiveSuperMineId(),
                       [id = level.MainlandMineId()](MainlandMineState state, int active) {
                         return active == 0 || state == MainlandMineState::Unlockable || active == id;
                       });
}

// An unlocked mine waiting to be opened always gets the arrow. One that can be bought gets it when
// the player can pay, or during the mainland tutorial whatever the player's cash. Other states get
// none.
void MainlandLevelGuide::PointAtNextStep(IDisposer& owner, IMainlandLevelModel& level, Node& button) const {
  const Observable<bool> nextStep =
      CombineLatest(tutorial_.MainlandFeatureTutorialActive(), level.State(), level.IsUnlockAffordable(),
                    [](bool tutorialActive, MainlandMineState state, bool affordable) {
                      if (state == MainlandMineState::Unlocked) return true;
                      return state == MainlandMineState::Unlockable && (tutorialActive || affordable);
                    });
  arrows_.PointWhile(owner, nextStep, button, ArrowPriority::Step, ArrowSide::Right);
}

MainlandMineLevelController::MainlandMineLevelController(MainlandMineLevelView& view, IMainlandLevelModel& model,
                                                         IMainlandData& data, const MainlandMineBlockLevelConfig& look,
                                                         MainlandUnlockCelebrations& celebrations,
                                                         MainlandMinePanelViewContextModel& panel,
                                                         const MainlandLevelGuide& guide, IEventBus& bus,
                                                         IDisposer& disposer)
    : view_(view),
      model_(model),
      data_(data),
      look_(look),
      celebrations_(celebrations),
      panel_(panel),
      bus_(bus),
      disposer_(disposer),
      animations_(Make<CompositeDisposable>(disposer)) {
  const MainlandDifficulty difficulty = data.GetDifficultyType(model.MainlandMineId());
  ShowLook(difficulty);
  // Both values are needed together: the state picks the button's text and sprite, and
  // affordability colours the price while the mine is Unlockable.
  CombineLatest(model.State(), model.IsUnlockAffordable(), [](MainlandMineState state, bool affordable) {
    return std::pair{state, affordable};
  }).Subscribe(disposer, [this](std::pair<MainlandMineState, bool> shown) {
    ShowContextButton(shown.first, shown.second);
  });
  BindTaps(guide);
  FollowState(difficulty);
  guide.PointAtNextStep(disposer, model, view.ContextButton.GetNode());
}

// What the level looks like whatever its state: its name with the cash of its difficulty, its block's background and
// its side.
void MainlandMineLevelController::ShowLook(MainlandDifficulty difficulty) {
  view_.SetMineLevelText(Format("<size=80%>{0}</size> {1}",
                                InLineStringSpriteService::GetCashSymbolIcon(DifficultyCash(difficulty)),
                                model_.LevelName()));
  const BlockLevelVisualsMapping* visuals =
      look_.GetVisualsForBlockType(data_.GetBlockNameByMineId(model_.MainlandMineId()));
  // A block type without configured visuals yields null, and the level then gets an empty
  // background sprite instead of a failure.
  view_.SetBackgroundLayer(visuals ? Sprite::Named(visuals->Background) : Sprite());
  view_.SetGemsLayer(look_.GetGemLayerForMineDifficulty(difficulty));
  view_.GetNode().SetName("Level" + std::to_string(model_.Level()));
  // Even levels are mirrored, so neighbours alternate: level 1 has its mine on the left, level 2
  // on the right.
  const bool flipped = model_.Level() % 2 == 0;
  view_.SetMineAndRewardOrientation(flipped);
  view_.SetGemsLayerOrientation(flipped);
}

// The context button, the whole entry and the replay button, tappable as the guide allows.
void MainlandMineLevelController::BindTaps(const MainlandLevelGuide& guide) {
  // The click carries whether the button was interactable, and a click on one that is not still
  // gets here: OpenObjectives uses it to explain the refusal. The state is read at the moment of
  // the tap, not at binding time.
  view_.ContextButton.OnClickInteractable().Subscribe(
      disposer_, [this](bool interactable) { OnTap(model_.State().Value(), interactable, false); });
  view_.WholeLevelButton.OnClickInteractable().Subscribe(
      disposer_, [this](bool interactable) { OnTap(model_.State().Value(), interactable, true); });
  // The replay button of the running mine opens its objectives; elsewhere it does what the context button does.
  view_.ReplayButton.OnClickInteractable().Subscribe(disposer_, [this](bool interactable) {
    const MainlandMineState state = model_.State().Value();
    OnTap(state, interactable, state == MainlandMineState::Active);
  });
  // All three buttons share one answer, so a tap is accepted or explained alike wherever on the
  // entry it lands.
  guide.Tappable(model_).Subscribe(disposer_, [this](bool interactable) {
    for (VtlButton* button : {&view_.ContextButton, &view_.ReplayButton, &view_.WholeLevelButton})
      button->SetInteractable(interactable);
  });
}

// The replay button, the price, the mine's picture, the gems and the padlock as the level's state changes.
void MainlandMineLevelController::FollowState(MainlandDifficulty difficulty) {
  model_.State().Subscribe(disposer_, [this](MainlandMineState state) {
    view_.SetRewardsCollected(state == MainlandMineState::Finished);
    view_.SetReplayButtonIcon(state == MainlandMineState::Active);
    view_.ShowReplayButton(state == MainlandMineState::Active || state == MainlandMineState::Finished);
  });
  // Rebuilt when affordability changes, because the price's colour is part of the text.
  model_.IsUnlockAffordable().Subscribe(disposer_, [this](bool affordable) {
    view_.SetUnlockCost(Format("{0} {1}", ScriptLocalization::Get("Cost:"), UnlockCostText(affordable)));
  });
  model_.State().Subscribe(disposer_, [this, difficulty](MainlandMineState state) {
    // Unlocked and finished mines share the open picture. Of the rest, only the active mine has
    // its own; FutureMine and Unlockable both show the closed one.
    if (state == MainlandMineState::Unlocked || state == MainlandMineState::Finished) {
      view_.SetMineSprite(look_.MineOpen(difficulty));
    } else {
      view_.SetMineSprite(state == MainlandMineState::Active ? look_.MineActive(difficulty)
                                                             : look_.MineClosed(difficulty));
    }
  });
  const IMainlandMineRewards& gems = model_.Rewards();
  gems.GreenGems().Subscribe(disposer_, [this](double amount) { view_.SetGreenGems(amount); });
  gems.BlueGems().Subscribe(disposer_, [this](double amount) { view_.SetBlueGems(amount); });
  gems.RedGems().Subscribe(disposer_, [this](double amount) { view_.SetRedGems(amount); });
  model_.State().Subscribe(disposer_, [this](MainlandMineState state) { ShowLockedLook(state); });
}

std::string MainlandMineLevelController::UnlockCostText(bool affordable) const {
  const std::string cost = NumberFormatter::MoneyMinifyFormat(model_.UnlockCost(), model_.UnlockCurrency());
  // The colour is written into the text as a tag, so the price can turn red without recolouring
  // the words around it, such as the cost label.
  return Format("<color={0}>{1}</color>", ToHexString(affordable ? VTLColor::White : VTLColor::Red), cost);
}

// Unlockable puts the price itself on the green button, while Unlocked and Active offer a blue
// button that opens or enters the mine. FutureMine and Finished have no context button.
void MainlandMineLevelController::ShowContextButton(MainlandMineState state, bool affordable) {
  const auto show = [this](std::string text, const std::string& sprite) {
    view_.ShowContextButton(true);
    view_.SetContextButtonText(std::move(text));
    view_.SetContextButtonSprite(Sprite::Named(sprite));
  };
  switch (state) {
    case MainlandMineState::FutureMine:
    case MainlandMineState::Finished: view_.ShowContextButton(false); return;
    case MainlandMineState::Unlockable: show(UnlockCostText(affordable), look_.GreenButtonSprite); return;
    case MainlandMineState::Unlocked: show(ScriptLocalization::Get("Open"), look_.BlueButtonSprite); return;
    case MainlandMineState::Active: show(ScriptLocalization::Get("Enter"), look_.BlueButtonSprite); return;
  }
  // Each named state returns inside the switch, so this is reached only by a value outside the
  // enum.
  throw ArgumentOutOfRangeError("state");
}

// Shows padlock, price and grey images for a future mine, and also for an Unlockable one whose
// celebration is still pending. Without that second case the level would appear open first and
// then lock itself again for the animation.
void MainlandMineLevelController::ShowLockedLook(MainlandMineState state) {
  const bool celebrate = celebrations_.LevelPending() && state == MainlandMineState::Unlockable;
  const bool shown = celebrate || state == MainlandMineState::FutureMine;
  view_.SetPadlockVisible(shown);
  view_.ShowUnlockCost(shown);
  view_.SetBlendingForImages(shown ? look_.GrayOn() : look_.GrayOff());
  // The pending flag is cleared only at the animation's end, so a state arriving meanwhile would
  // start a second one; celebrated_ prevents that. The && leaves celebrated_ untouched as long as
  // there is nothing to celebrate.
  if (celebrate && !std::exchange(celebrated_, true)) celebrations_.AfterFade(disposer_, [this] { Celebrate(); });
}

void MainlandMineLevelController::Celebrate() {
  // Input stays blocked until the end callback below releases it, so the two calls must remain a
  // pair: a path that skips the callback would leave the panel blocked.
  panel_.BlockInput.Set(true);
  // Position 0 is the block's first mine, which gets the quieter padlock animation. An id outside
  // the order gives -1 and counts as not first.
  const bool first = data_.GetPositionWithinBlock(model_.MainlandMineId()) == 0;
  animations_.Add(view_.AnimateLevelUnlock(
      [this] {
        celebrations_.LevelPlayed();
        panel_.BlockInput.Set(false);
      },
      look_.UnlockAnimationTime, look_.ColorFadeInAnimationTime, look_.UiAnimationTime, first));
}

// Decides by state what a tap does. The parameter wholeEntry separates a tap on the entry at large
// from one on the context button, and matters for two states: a future mine explains itself only
// for the entry, and the active mine opens its objectives for the entry but is entered through the
// button. The replay button of an active mine passes true to reach its objectives.
void MainlandMineLevelController::OnTap(MainlandMineState state, bool interactable, bool wholeEntry) {
  switch (state) {
    case MainlandMineState::FutureMine:
      if (wholeEntry) bus_.Publish(OpenTextBannerEvent{ScriptLocalization::Get("CompletePreviousLevels")});
      return;
    case MainlandMineState::Unlockable: TryUnlock(); return;
    case MainlandMineState::Unlocked:
    case MainlandMineState::Finished: OpenObjectives(interactable); return;
    case MainlandMineState::Active:
      if (wholeEntry) {
        OpenObjectives(interactable);
      } else {
        model_.Enter();
      }
      return;
  }
}

// For the Unlocked and Finished states that lead here, a button that is not interactable means
// another mine is active, as Tappable defines it. The player is then told so and the home button
// is alerted, instead of the panel opening.
void MainlandMineLevelController::OpenObjectives(bool interactable) {
  if (interactable) {
    bus_.Publish(OpenSuperMineObjectivesPanelEvent{model_.MainlandMineId()});
    return;
  }
  bus_.Publish(OpenTextBannerEvent{ScriptLocalization::Get("AnotherMineIsAlreadyActive")});
  panel_.HomeButtonAlert.OnNext();
}

void MainlandMineLevelController::TryUnlock() {
  const int id = model_.MainlandMineId();
  if (!model_.Unlock()) {
    bus_.Publish(OpenTextBannerEvent{NotEnoughCashText(model_.UnlockCurrency())});
    return;
  }
  // Published only after Unlock succeeded, so listeners can take the mine as bought.
  bus_.Publish(MainlandMineBoughtEvent{id, data_.GetBlockName(data_.GetBlockId(id)), data_.GetMineOrder(id),
                                       model_.LevelName()});
}

void MainlandBlockCompletionRewardView::SetBlendingForImages(Color color) {
  frame_.SetColor(color);
  item_.SetColor(color);
  activeTimeText_.SetColor(color);
}

void MainlandBlockCompletionRewardView::SetUnlockMessageVisible(bool visible) {
  unlockMessage_.GetNode().SetActive(visible);
  // The unlock animation leaves the message at alpha 0, so it is restored here; otherwise a
  // message switched on again would stay invisible.
  unlockMessage_.GetNode().SetAlpha(1);
}

// Nothing moves for unlockTime, the length of the padlock phase in a level's own animation. Then
// the images brighten while the message fades, and last the claim button springs up from scale 0.
Disposable MainlandBlockCompletionRewardView::AnimateRewardUnlock(double unlockTime, double colorFadeInTime,
                                                                  double uiTime) {
  ContextButton.GetNode().SetActive(true);
  ContextButton.GetNode().SetScale(0);
  SetBlendingForImages(Lightness(DimmedLightness));
  Sequence unlock = TweenSequence(*this);
  unlock.AppendInterval(unlockTime)
      .Append(TweenValue(unlock, DimmedLightness, 1.0, colorFadeInTime,
                         [this](double l) { SetBlendingForImages(Lightness(l)); }))
      .Join(TweenFade(unlock, unlockMessage_.GetNode(), 0, uiTime))
      .Append(TweenScale(unlock, ContextButton.GetNode(), 1, uiTime).SetEase(Ease::OutElastic))
      .OnComplete([this] { unlockMessage_.GetNode().SetActive(false); });
  unlock.CompleteOnDispose();
  return unlock.AsDisposable();
}

MainlandBlockCompletionRewardController::MainlandBlockCompletionRewardController(
    MainlandBlockCompletionRewardView& view, IMainlandBlockCompletionRewardModel& model,
    const MainlandMineBlockLevelConfig& look, IConsumableSpriteService& sprites,
    MainlandUnlockCelebrations& celebrations, IGenericFeedbackFactory& feedback, IEventBus& bus, IDisposer& disposer)
    : view_(view),
      model_(model),
      look_(look),
      sprites_(sprites),
      celebrations_(celebrations),
      feedback_(feedback),
      bus_(bus),
      disposer_(disposer) {
  model.State().Subscribe(disposer, [this](MainlandBlockCompletionRewardState state) { Show(state); });
  view.ContextButton.OnClick().Subscribe(disposer, [this] { Claim(); });
  view.SetUnlockMessage(ScriptLocalization::Get("MainlandBlockBonusCompleteLevel", model.LevelRequirement()));
  ShowItem();
}

// Locked shows the message and grey images, Unlocked the claim button, Collected the claimed mark.
// A reward that can be claimed may also start the block's celebration.
void MainlandBlockCompletionRewardController::Show(MainlandBlockCompletionRewardState state) {
  const bool locked = state == MainlandBlockCompletionRewardState::Locked;
  const bool claimable = state == MainlandBlockCompletionRewardState::Unlocked;
  view_.SetUnlockMessageVisible(locked);
  view_.SetBlendingForImages(locked ? look_.GrayOn() : look_.GrayOff());
  view_.ShowContextButton(claimable);
  view_.SetClaimed(state == MainlandBlockCompletionRewardState::Collected);
  // The celebration belongs to the moment the block is finished: once, and never for a reward already claimed.
  if (!claimable || !celebrations_.BlockPending() || std::exchange(celebrated_, true)) return;
  celebrations_.AfterFade(disposer_, [this] {
    // The fade may take a while and the state may have moved on in the meantime. Without this
    // second look the animation would bring the claim button back for a reward that is already
    // collected.
    if (model_.State().Value() != MainlandBlockCompletionRewardState::Unlocked) return;
    disposer_.Add(
        view_.AnimateRewardUnlock(look_.UnlockAnimationTime, look_.ColorFadeInAnimationTime, look_.UiAnimationTime));
  });
}

void MainlandBlockCompletionRewardController::ShowItem() {
  const MainlandBlockCompletionRewardData& reward = model_.RewardData();
  view_.SetItemSprite(Sprite::Named(sprites_.GetConsumableSprite(reward.ItemId)));
  // Gems and super cash show a bare number, other items a count: 50 gems read "50", two boosts
  // read "x2".
  const bool bare = reward.Type == ConsumableType::Gems || reward.Type == ConsumableType::SuperCash;
  view_.SetItemDescription(bare ? std::to_string(reward.Amount) : "x" + std::to_string(reward.Amount));
  // A boost says how long it runs, instant cash how much of the production it pays.
  const std::optional<std::int64_t> seconds = model_.RewardConsumable().Seconds();
  view_.SetActiveTimeVisible(seconds.has_value());
  if (seconds) view_.SetBoostActiveTime(NumberFormatter::ConvertTimeToShortString(static_cast<double>(*seconds), true));
}

void MainlandBlockCompletionRewardController::Claim() {
  // Guards against a click that arrives when the reward is not, or no longer, claimable.
  if (model_.State().Value() != MainlandBlockCompletionRewardState::Unlocked) return;
  // The block's celebration is over once its reward is taken.
  celebrations_.BlockPlayed();
  if (!model_.ClaimReward()) {
    // The reward stays to be taken; the player hears why nothing came.
    if (IsOwnedAlready(model_.RewardConsumable()))
      bus_.Publish(OpenTextBannerEvent{ScriptLocalization::Get("RewardOwnedAlready")});
    return;
  }
  // Reached only when the item was granted, so the feedback never announces a reward that did not
  // come.
  feedback_.ShowFeedbackForConsumable(model_.RewardConsumable(), ScriptLocalization::Get("Reward"),
                                      model_.RewardData().Amount, false);
}

void MainlandBlockView::SetOverlayColor(Color color) {
  Header.SetColor(color);
  // The ribbon has its own tint, multiplied from the stored ribbonColor_ so that repeated calls
  // don't darken it further. Its alpha stays as stored, unlike the level frame's, which is
  // multiplied too.
  ribbon_.SetColor({ribbonColor_.R * color.R, ribbonColor_.G * color.G, ribbonColor_.B * color.B, ribbonColor_.A});
}

// Mind the argument order: the colour time comes before the padlock time, the reverse of the level
// view's animation, and both are doubles, so a swap compiles unnoticed. The header isn't dimmed
// here; ShowUnlockState has already given it the locked look.
Disposable MainlandBlockView::AnimateLevelUnlock(Action onEnd, double colorFadeInTime, double padlockTime) {
  padlockOpened_.GetNode().SetAlpha(1);
  padlockClosed_.GetNode().SetActive(true);
  padlockOpened_.GetNode().SetActive(false);
  padlock_.SetActive(true);
  // Kept by value for the completion handler, since the tweens move the padlock away from its
  // place.
  const Vec2 rest = padlock_.Position();

  const double half = padlockTime / 2;
  SoundService::PlaySfx("open_treasure_chest_beginning");
  Sequence unlock = TweenSequence(*this);
  unlock.Append(TweenMoveY(unlock, padlock_, rest.Y + 30, half))
      .Join(TweenScale(unlock, padlock_, 1.2f, half))
      .Join(ShakeRotation(unlock, padlock_, 90, half))
      .AppendCallback([this] {
        padlockClosed_.GetNode().SetActive(false);
        padlockOpened_.GetNode().SetActive(true);
      })
      .Append(TweenMoveY(unlock, padlock_, rest.Y - 30, half))
      .Join(TweenFade(unlock, padlockOpened_.GetNode(), 0, half))
      .Append(TweenValue(unlock, DimmedLightness, 1.0, colorFadeInTime,
                         [this](double l) { SetOverlayColor(Lightness(l)); }))
      .OnComplete([this, rest, onEnd] {
        // The padlock is restored and hidden before onEnd runs, ready for SetPadlockVisible to
        // show it at its proper place and size.
        padlock_.SetPosition(rest);
        padlock_.SetScale(1);
        padlock_.SetRotation(0);
        padlock_.SetActive(false);
        padlockOpened_.GetNode().SetAlpha(1);
        if (onEnd) onEnd();
      });
  unlock.CompleteOnDispose();
  return unlock.AsDisposable();
}

MainlandBlockController::MainlandBlockController(MainlandBlockView& view, int blockId,
                                                 IMainlandSystemStateModel& mainland, IMainlandData& data,
                                                 const MainlandMineBlockLevelConfig& look,
                                                 const MainlandFactoryConfig& factory,
                                                 MainlandUnlockCelebrations& celebrations,
                                                 FriendsProgressMarkers* friends, IDisposer& disposer)
    : view_(view),
      look_(look),
      celebrations_(celebrations),
      friends_(friends),
      superMineIds_(data.OrderedSuperMinesIds()),
      disposer_(disposer) {
  ShowHeader(blockId, data, factory);
  mainland.HighestUnlockedBlockId().Subscribe(disposer, [this, blockId](int highest) {
    // Block ids are compared as numbers, so they must rise in unlocking order. With block 3 the
    // highest, blocks 1 to 3 are unlocked, 4 is locked, and only 3 can celebrate.
    ShowUnlockState(highest >= blockId, highest == blockId && celebrations_.BlockPending());
  });
}

void MainlandBlockController::ShowFriendsProgress(MainlandMineLevelView& level, int mineId) {
  // The friends' markers are optional: without them the level simply shows none.
  if (!friends_) return;
  friends_->ShowOnMainlandLevel(disposer_, level.FriendsProgressParent,
                                [this, mineId](const FriendProgress& friendProgress) {
                                  return PlaysMainlandLevel(friendProgress, superMineIds_, mineId);
                                });
}

void MainlandBlockController::ShowHeader(int blockId, IMainlandData& data, const MainlandFactoryConfig& factory) {
  view_.GetNode().SetName("Block" + std::to_string(blockId));
  const MainlandBlockType type = data.GetBlockName(blockId);
  const BlockLevelVisualsMapping* visuals = look_.GetVisualsForBlockType(type);
  view_.Header.SetSprite(visuals ? Sprite::Named(visuals->Path) : Sprite());
  const MainlandMineBlockConfig& place = factory.BlockConfig(type);
  view_.SetHeaderSize(static_cast<float>(place.BackgroundHeight16x9));
  view_.SetHeaderBackgroundPosition(static_cast<float>(place.BackgroundYPosition16x9));
  // The enumerator's name doubles as the localization key, so renaming a block type also changes
  // which text is looked up.
  view_.Title.SetText(ScriptLocalization::Get(EnumName(type)));
}

void MainlandBlockController::ShowUnlockState(bool unlocked, bool celebrate) {
  // An unlocked block still looks locked while its celebration is pending, since the animation has
  // to start from the padlock and the grey header.
  const bool lockedLook = !unlocked || celebrate;
  view_.SetOverlayColor(lockedLook ? look_.GrayOn() : look_.GrayOff());
  view_.SetPadlockVisible(lockedLook);
  if (!celebrate || std::exchange(celebrated_, true)) return;
  celebrations_.AfterFade(disposer_, [this] {
    // The flag is cleared in the end callback, not at the start. The completion reward's
    // controller reads the same flag, so until then it can still begin its own celebration.
    disposer_.Add(view_.AnimateLevelUnlock([this] { celebrations_.BlockPlayed(); }, look_.ColorFadeInAnimationTime,
                                           look_.UnlockAnimationTime));
  });
}

}  // namespace lw
