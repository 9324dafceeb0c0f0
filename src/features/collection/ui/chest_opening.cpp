/*
 * Builds the animations of a chest opening: the chest itself, and the cards that fly out of it,
 * gain parts and perhaps unlock or level up. CollectibleAnimationData works out the resulting
 * level in advance, GridPositionsUi supplies the landing place, and OpenChestFactory creates the
 * view and its CollectibleCardAnimator. The animator chains short clips into one sequence, built
 * completely before it plays. Code outside the callbacks therefore runs at build time, and state
 * that must change during play is set in callbacks.
 */
#include "features/collection/ui/chest_opening.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/node_tweens.h"
#include "engine/ui/view.h"
#include "features/collection/ui/collection_config.h"
#include "features/collection/ui/open_chest_panel.h"
#include "localization/script_localization.h"
#include "ui/audio/sound_service.h"

namespace lw {
namespace {

constexpr float CardStartScale = 0.1f;
constexpr float NewPartsStartScale = 2.5f;
constexpr float BorderPeakScale = 1.1f;
constexpr double BorderDelay = 0.05;
constexpr float CardRise = 100;

// A to-and-fro turn about the node's own rotation, dying away as it goes.
Tween TweenShakeRotation(IDisposer& owner, Node& node, float degrees, double seconds, int vibrato) {
  // The sine passes through vibrato half swings while the factor 1 - t shrinks them. With 10
  // degrees and a vibrato of 10, t = 0.05 gives +9.5 degrees and t = 0.15 gives -8.5. The rest
  // angle is read once and shared by the steps; reading it in each step would add up the swings.
  return TweenWith(owner, seconds,
                   [&node, degrees, vibrato]() -> TweenStep {
                     const float rest = node.Rotation();
                     return [&node, rest, degrees, vibrato](double t) {
                       const double swing = std::sin(t * vibrato * 3.14159265358979) * (1 - t);
                       node.SetRotation(rest + static_cast<float>(degrees * swing));
                       if (t >= 1) node.SetRotation(rest);
                     };
                   })
      .SetEase(Ease::Linear);
}

// Sets the starting alpha explicitly instead of fading from whatever the node has, so a clip looks
// the same after an earlier one changed it.
Tween TweenAlpha(IDisposer& owner, Node& node, float from, float to, double seconds) {
  return TweenWith(owner, seconds, [&node, from, to]() -> TweenStep {
    node.SetAlpha(from);
    return [&node, from, to](double t) { node.SetAlpha(from + (to - from) * static_cast<float>(t)); };
  });
}

}  // namespace

// Takes a snapshot of the card as it is before the new parts are added. Built after the card has
// received them, it would count the parts twice. NewLevel is computed from the copied values, and
// GetsUnlocked needs NewLevel, hence the order in the body.
CollectibleAnimationData::CollectibleAnimationData(ICollectible& card, std::int64_t partsToAdd)
    : Card(&card),
      Identifier(card.Identifier()),
      Level(card.Level().Value()),
      PartsToAdd(partsToAdd),
      CurrentRequiredParts(card.RequiredPartsForNextLevelUp().Value()),
      Parts(card.Parts().Value()),
      State(card.State().Value()) {
  NewLevel = CalculateLevelAfterAnimation();
  GetsUnlocked = State == CollectibleState::Locked && Level < NewLevel;
}

// Pays for one level after another out of the combined parts. At level 1 with 3 parts and 20
// added, and requirements of 5, 10 and 20, the total goes 23, 18, 8 and the result is level 3, as
// 8 does not cover 20. A negative requirement ends the climb, as does the maximum level.
int CollectibleAnimationData::CalculateLevelAfterAnimation() const {
  int level = Level;
  std::int64_t total = Parts + PartsToAdd;
  while (level < Card->MaxLevel()) {
    const std::int64_t required = RequiredPartsAtLevel(level);
    if (required < 0 || total < required) break;
    total -= required;
    ++level;
  }
  return level;
}

GridPositionsUi::GridPositionsUi(Node& rectangle, int columns, float spaceBetweenRowsPercent, float padding)
    : rectangle_(rectangle),
      columns_(std::max(columns, 1)),
      spaceBetweenRows_(spaceBetweenRowsPercent),
      padding_(padding) {}

// Treats cards_ as a zero-based cell index, filled row by row from the top left, and returns the
// centre of that cell. With 4 columns, a width of 8, a height of 10, row spacing of 30 percent and
// no padding, index 5 is column 1 of row 1: 3 to the right of the left edge and 4.5 below the top.
Vec2 GridPositionsUi::LastCardPosition() const {
  const Rect rect = rectangle_.WorldRect();
  const float width = rect.Max.X - rect.Min.X;
  const float height = rect.Max.Y - rect.Min.Y;
  const float columnSpacing = width / static_cast<float>(columns_);
  const float rowSpacing = spaceBetweenRows_ * height / 100;
  const int n = std::max(cards_, 0);
  const int column = n % columns_;
  const int row = n / columns_;
  return {rect.Min.X + padding_ + columnSpacing * 0.5f + columnSpacing * static_cast<float>(column),
          rect.Max.Y - (padding_ + rowSpacing * 0.5f + rowSpacing * static_cast<float>(row))};
}

void AnimatedCollectibleView::SetRarityColor(Color color) {
  CollectibleView::SetRarityColor(color);
  // The new colour keeps the alpha the image already has, so recolouring does not alter how
  // strongly the glow shows.
  GlowImage.SetColor(color.WithAlpha(GlowImage.GetColor().A));
  const Color big{0.5f * color.R, 0.5f * color.G, 0.5f * color.B, BigGlowImage.GetColor().A};
  BigGlowImage.SetColor(big);
  // The ring that bursts from a card as it unlocks or gains a level.
  Outblast.SetColor(color.WithAlpha(Outblast.GetColor().A));
  extraCard1_.SetColor(color);
  extraCard2_.SetColor(color);
  // Copied from GlowImage, so these two lines must follow its recolouring above.
  glowExtra1_.SetColor(GlowImage.GetColor());
  glowExtra2_.SetColor(GlowImage.GetColor());
}

void AnimatedCollectibleView::SetIsUnlock(bool unlock) {
  UpgradeArrow.SetActive(!unlock);
  UnlockedLockImage.SetActive(unlock);
}

// Remembers the highest number shown and ignores a smaller one, so the label never counts down.
// Zero or less hides the label but leaves the remembered number alone.
void AnimatedCollectibleView::SetNewParts(std::int64_t parts) {
  NewPartsText.GetNode().SetActive(parts > 0);
  if (parts < 1 || parts < addedCards_) return;
  addedCards_ = parts;
  NewPartsText.SetText("+" + std::to_string(parts));
  ShouldDisplayExtraCards(parts);
}

void AnimatedCollectibleView::ShouldDisplayExtraCards(std::int64_t parts) {
  if (parts < minCardsToShowOneExtraCard_) {
    ChangeExtraCardsVisibility(false, false);
  } else if (parts < minCardsToShowTwoExtraCards_) {
    ChangeExtraCardsVisibility(true, false);
  } else {
    ChangeExtraCardsVisibility(true, true);
  }
}

void AnimatedCollectibleView::ChangeExtraCardsVisibility(bool one, bool two) {
  extraCard1_.GetNode().SetActive(one);
  extraCard2_.GetNode().SetActive(two);
  // Common cards have no glow at all, and an extra card glows only while it is itself visible. The
  // rarity must therefore be set before this is called.
  const bool glows = rarity_ != CollectibleRarity::Common;
  ChangeGlowVisibility(glows, glows && one, glows && two);
}

void AnimatedCollectibleView::ChangeGlowVisibility(bool main, bool one, bool two) {
  GlowImage.GetNode().SetActive(main);
  BigGlowImage.GetNode().SetActive(main);
  glowExtra1_.GetNode().SetActive(one);
  glowExtra2_.GetNode().SetActive(two);
}

// Takes fractional parts so that the bar can move smoothly, while the text shows whole parts
// capped at the requirement. With 7.6 of 10 the bar stands at 0.76 and the text reads 7 / 10. On a
// bar 200 wide centred on 0, the glow then sits at -100 + 152 = 52. A requirement below 1 means
// there is nothing left to fill.
void AnimatedCollectibleView::SetFloatProgress(double parts, std::int64_t required) {
  if (required < 1) {
    ShowCompleted();
    return;
  }
  const double share = std::clamp(parts / static_cast<double>(required), 0.0, 1.0);
  progress_.SetProgress(share);
  const auto whole = static_cast<std::int64_t>(parts);
  progressText_.SetText(std::to_string(std::min(whole, required)) + " / " + std::to_string(required));
  // The glow sits on the edge of the fill.
  Node& bar = progress_.GetNode();
  ProgressGlow.SetPosition(
      {bar.Position().X - bar.Size().X / 2 + bar.Size().X * static_cast<float>(share), ProgressGlow.Position().Y});
}

void AnimatedCollectibleView::ShowLevel(int level) {
  // Must come first, as the animated label copies the text that SetLevel has just put into
  // levelText_.
  SetLevel(level);
  AnimationLevelText.SetText(levelText_.Text());
}

CollectibleCardAnimator::CollectibleCardAnimator(AnimatedCollectibleView& view, GridPositionsUi& grid,
                                                 const AnimationTimes& times, CollectibleAnimationData data)
    : view_(view), grid_(grid), times_(times), data_(std::move(data)) {
  // Claims a cell before asking for its position, so the order in which animators are created
  // decides where the cards land.
  grid_.AddCard();
  target_ = grid_.LastCardPosition();
}

// Flight first, then the new-parts label together with the progress bar, then any unlock and
// level-up clips. The start position is read while building, so the view must already stand at the
// chest.
Tween CollectibleCardAnimator::CreateStartAnimationSequence(IDisposer& owner, double initialDelay) {
  Sequence sequence = TweenSequence(owner);
  Node& card = view_.GetNode();
  Node& glow = view_.GlowImage.GetNode();
  const double tm = times_.MoveToGridTime;
  const Vec2 start = card.WorldPosition();
  sequence.AppendInterval(initialDelay);
  sequence.AppendCallback([&card, &glow] {
    SoundService::PlaySfxTreasureItemsAppear();
    card.SetScale(CardStartScale);
    card.SetAlpha(0);
    glow.SetAlpha(0);
  });
  sequence.Append(TweenScale(sequence, card, 1.0f, tm).SetEase(Ease::InOutQuad));
  // Up on one curve and sideways on another, so that the card swings out of the chest.
  sequence.Join(TweenWith(sequence, tm, [&card, start, target = target_]() -> TweenStep {
                  return [&card, start, target](double t) {
                    const auto x = static_cast<float>(EaseValue(Ease::InQuart, t));
                    const auto y = static_cast<float>(EaseValue(Ease::InOutCubic, t));
                    card.SetWorldPosition({start.X + (target.X - start.X) * x, start.Y + (target.Y - start.Y) * y});
                  };
                }).SetEase(Ease::Linear));
  sequence.Join(TweenAlpha(sequence, card, 0, 1, 0.2 * tm).SetEase(Ease::InQuint));
  sequence.Join(TweenAlpha(sequence, glow, 0, 1, 0.5 * tm).SetEase(Ease::InOutQuad));
  sequence.Append(NewPartsClip(sequence));
  sequence.Join(SliderClip(sequence, data_.Parts, data_.CurrentRequiredParts, data_.PartsToAdd));
  if (data_.NewLevel > data_.Level) AddLevelUpOrUnlockClips(sequence);
  return sequence;
}

Tween CollectibleCardAnimator::NewPartsClip(IDisposer& owner) {
  const double ts = times_.SliderProgressTime;
  Label& text = view_.NewPartsText;
  // Done at build time, so the label and any extra cards are already in place when the card fades
  // in; the label itself stays transparent until this clip plays.
  view_.SetNewParts(data_.PartsToAdd);
  text.GetNode().SetAlpha(0);
  text.GetNode().SetScale(NewPartsStartScale);
  Sequence clip = TweenSequence(owner);
  clip.Append(TweenScale(clip, text.GetNode(), 1.0f, 0.6 * ts).SetEase(Ease::OutBounce));
  clip.Join(TweenShakeRotation(clip, text.GetNode(), 10, 0.6 * ts, 10));
  clip.Join(TweenAlpha(clip, text.GetNode(), 0, 1, 0.2 * ts).SetEase(Ease::InOutQuad));
  return clip;
}

// Moves the bar from one amount to another and stops at the requirement; what is left over belongs
// to the next bar. The bar takes 0.4 of the slider time, while the glow pulses in four passes of
// 0.25 and so sets the length of the clip. With a negative requirement the amount stays at from.
Tween CollectibleCardAnimator::SliderClip(IDisposer& owner, std::int64_t from, std::int64_t required,
                                          std::int64_t added) {
  const double ts = times_.SliderProgressTime;
  Node& glow = view_.ProgressGlow;
  Sequence clip = TweenSequence(owner);
  clip.AppendCallback([&glow] {
    glow.SetActive(true);
    glow.SetAlpha(0.3f);
  });
  clip.Append(TweenAlpha(clip, glow, 0.3f, 0.5f, 0.25 * ts).SetEase(Ease::InOutQuad).SetLoops(4, LoopType::Yoyo));
  const double to = required < 0 ? static_cast<double>(from) : static_cast<double>(std::min(from + added, required));
  clip.Join(TweenValue(clip, static_cast<double>(from), to, 0.4 * ts,
                       [this, required](double parts) { view_.SetFloatProgress(parts, required); }));
  return clip;
}

// Continues the example of level 1 with 3 + 20 parts and requirements of 5, 10 and 20. The first
// bar leaves 18. The clip to level 2 fills 10 of 10 and leaves 8, and the clip to level 3 fills 8
// of 20 and ends the loop. This count has to agree with CalculateLevelAfterAnimation, or bars and
// levels drift apart.
void CollectibleCardAnimator::AddLevelUpOrUnlockClips(Sequence& sequence) {
  int level = data_.Level;
  std::int64_t remaining = data_.Parts + data_.PartsToAdd - data_.CurrentRequiredParts;
  // Each step fills the bar of the next level from empty, with what is left over.
  const auto nextBar = [&] {
    const std::int64_t required = data_.RequiredPartsAtLevel(level + 1);
    // Joined to the clip appended just before, so the next bar fills while that clip plays. A call
    // to nextBar therefore always follows an Append.
    sequence.Join(SliderClip(sequence, 0, required, std::max<std::int64_t>(remaining, 0)));
    ++level;
    // A negative requirement counts as zero here, so it cannot increase the remainder.
    remaining -= std::max<std::int64_t>(data_.RequiredPartsAtLevel(level), 0);
  };
  // The unlock takes the place of the first level-up, and nextBar raises level, so the loop below
  // starts one level higher.
  if (data_.GetsUnlocked) {
    const double u = 0.1 * times_.CollectibleUnlock;
    sequence.Append(UnlockClip(sequence, u));
    nextBar();
  }
  while (level < data_.NewLevel) {
    sequence.Append(LevelUpClip(sequence, times_.LevelUpTime, level));
    nextBar();
  }
}

// Shows the first level of a card that was locked, which is why the level is fixed at 1. The lock
// fades in last, after the border has settled.
Tween CollectibleCardAnimator::UnlockClip(IDisposer& owner, double u) {
  view_.SetIsUnlock(true);
  Node& border = view_.Border.GetNode();
  Node& outblast = view_.Outblast.GetNode();
  Node& unlock = view_.UnlockImage;
  Node& levelText = view_.AnimationLevelText.GetNode();
  Node& lock = view_.UnlockedLockImage;
  // Scales are read while building, before anything has moved, so the border returns to its
  // resting size and the others grow relative to theirs.
  const Vec2 borderScale = border.Scale();
  const Vec2 outblastScale = outblast.Scale();
  const Vec2 unlockScale = unlock.Scale();
  const Vec2 levelScale = levelText.Scale();
  Sequence clip = TweenSequence(owner);
  clip.AppendCallback([&outblast, &unlock, &levelText, &lock] {
    outblast.SetAlpha(1);
    unlock.SetAlpha(1);
    levelText.SetActive(true);
    levelText.SetAlpha(1);
    lock.SetAlpha(0);
  });
  clip.AppendInterval(BorderDelay);
  clip.Append(TweenScale(clip, border, borderScale * BorderPeakScale, 0.17 * u).SetEase(Ease::InSine));
  // The level changes when the border is at its largest, so the switch coincides with the peak of
  // the movement.
  clip.AppendCallback([this] {
    view_.ShowLevel(1);
    SoundService::PlaySfxLevelUpWorkers();
  });
  clip.Append(TweenScale(clip, border, borderScale, 0.83 * u).SetEase(Ease::OutBack));
  clip.Join(TweenScale(clip, outblast, outblastScale * 2.0f, 0.3 * u).SetEase(Ease::InOutQuad));
  clip.Join(TweenAlpha(clip, outblast, 1, 0, 0.3 * u).SetEase(Ease::InCubic));
  clip.Join(TweenScale(clip, unlock, unlockScale * 3.0f, 0.5 * u).SetEase(Ease::InQuad));
  clip.Join(TweenAlpha(clip, unlock, 1, 0, 0.5 * u).SetEase(Ease::InQuad));
  clip.Join(TweenAlpha(clip, levelText, 1, 0, 0.4 * u).SetEase(Ease::InOutQuad));
  clip.Join(TweenScale(clip, levelText, levelScale * 3.0f, 0.4 * u).SetEase(Ease::InQuad));
  clip.Append(TweenAlpha(clip, lock, 0, 1, 0.3 * u).SetEase(Ease::InOutQuad));
  return clip;
}

// Plays one step from level to level + 1 and may occur several times in a sequence.
Tween CollectibleCardAnimator::LevelUpClip(IDisposer& owner, double v, int level) {
  Node& border = view_.Border.GetNode();
  Node& outblast = view_.Outblast.GetNode();
  Node& levelText = view_.AnimationLevelText.GetNode();
  Node& arrow = view_.UpgradeArrow;
  const Vec2 borderScale = border.Scale();
  const Vec2 outblastScale = outblast.Scale();
  Sequence clip = TweenSequence(owner);
  // The reset happens in a callback because an unlock or an earlier level-up leaves the ring
  // enlarged and transparent, and perhaps the arrow visible. Calling SetIsUnlock while building
  // would already hide the lock that a preceding unlock clip still has to show.
  clip.AppendCallback([this, &levelText, &arrow, &outblast] {
    view_.SetIsUnlock(false);
    levelText.SetActive(true);
    levelText.SetAlpha(1);
    levelText.SetScale(1);
    arrow.SetAlpha(0);
    arrow.SetScale(NewPartsStartScale);
    outblast.SetScale(1);
    outblast.SetAlpha(1);
  });
  clip.AppendInterval(BorderDelay);
  clip.Append(TweenScale(clip, border, borderScale * BorderPeakScale, 0.17 * v).SetEase(Ease::InSine));
  // The level is captured by value, since the callback runs long after this function has returned.
  clip.AppendCallback([this, level] {
    view_.ShowLevel(level + 1);
    SoundService::PlaySfxCardLevelUp();
  });
  clip.Append(TweenAlpha(clip, levelText, 1, 0, 0.4 * v).SetEase(Ease::InOutQuart));
  clip.Join(TweenAlpha(clip, arrow, 0, 1, 0.3 * v).SetEase(Ease::InOutQuad));
  clip.Join(TweenScale(clip, arrow, 1.0f, 0.4 * v).SetEase(Ease::OutBounce));
  clip.Join(TweenScale(clip, levelText, 2.0f, 0.4 * v).SetEase(Ease::InQuad));
  clip.Join(TweenScale(clip, border, borderScale, 0.83 * v).SetEase(Ease::OutBack));
  clip.Join(TweenScale(clip, outblast, outblastScale * 2.0f, 0.3 * v).SetEase(Ease::InOutQuad));
  clip.Join(TweenAlpha(clip, outblast, 1, 0, 0.3 * v).SetEase(Ease::InCubic));
  return clip;
}

Tween CollectibleCardAnimator::CreateEndAnimationSequence(IDisposer& owner) {
  Node& card = view_.GetNode();
  const double to = times_.MoveOutTime;
  Sequence clip = TweenSequence(owner);
  // The height is read while building, so this sequence has to be created after the card has
  // landed; created earlier, it would aim above the starting point.
  clip.Append(TweenMoveY(clip, card, card.Position().Y + CardRise, to).SetEase(Ease::InQuad));
  clip.Join(TweenFade(clip, card, 0, to).SetEase(Ease::InOutQuad));
  return clip;
}

std::unique_ptr<CollectibleCardAnimator> OpenChestFactory::CreateCardAnimator(const CollectibleAnimationData& data,
                                                                              Node& startingPosition,
                                                                              GridPositionsUi& grid) const {
  AnimatedCollectibleView& view =
      Instantiate<AnimatedCollectibleView>(config_.Templates.CollectibleAnimationPrefab, startingPosition);
  // Placed at the chest before the animator is used, because CreateStartAnimationSequence takes
  // the flight's start from here.
  view.GetNode().SetWorldPosition(startingPosition.WorldPosition());
  InitializeCollectibleView(view, data);
  return std::make_unique<CollectibleCardAnimator>(view, grid, config_.AnimationTimeConfig, data);
}

// Gives the view the look from before the new parts: old level, old progress, no extra cards. It
// is shown as discovered even when still locked, and does not react to taps.
void OpenChestFactory::InitializeCollectibleView(AnimatedCollectibleView& view,
                                                 const CollectibleAnimationData& data) const {
  view.SetRarity(data.Identifier.Rarity);
  view.SetRarityColor(config_.GetColor(data.Identifier.Rarity));
  view.SetSprite(config_.GetSprite(data.Identifier));
  view.SetDiscovered(true);
  view.ShowLevel(data.Level);
  view.SetProgress(data.Parts, data.CurrentRequiredParts);
  view.CollectibleButton.SetInteractable(false);
  view.SetClicked(false);
  view.ShowMultiplier(false);
  view.HideSecondaryEffect();
  view.GetNode().SetActive(true);
  // Active but transparent, so the card stays invisible until its start sequence fades it in.
  view.GetNode().SetAlpha(0);
  view.UpgradeArrow.SetAlpha(0);
  view.UnlockedLockImage.SetAlpha(0);
  view.SetIsUnlock(data.State == CollectibleState::Locked);
  view.ChangeExtraCardsVisibility(false, false);
}

// The animator keeps a reference to the destroyed view, so it must not be used afterwards, and its
// sequences must no longer be running.
void OpenChestFactory::Delete(CollectibleCardAnimator& animator) {
  animator.CardView().GetNode().Destroy();
}

// Closes the chest at build time, then shakes it, rattles the lid, opens it and gives it a punch.
// The parts take 0.4, 0.5 and 0.3 of t, so the clip lasts 1.2 t.
Tween ChestOpeningClip(IDisposer& owner, ChestView& chest, const ChestSpritePack& pack, double t) {
  chest.ChestTopImage.SetSprite(pack.ChestTopClosedSprite);
  chest.ChestShineEffect.SetActive(false);
  chest.ChestTopImage.GetNode().SetActive(true);
  chest.ChestCanvasGroup.SetAlpha(1);
  Node& lid = chest.ChestTopImage.GetNode();
  Sequence clip = TweenSequence(owner);
  clip.AppendCallback([] { SoundService::PlaySfxOpenTreasureChestBeginning(); });
  clip.Append(TweenShakeRotation(clip, chest.ChestGroup, 5, 0.4 * t, 10));
  clip.AppendCallback([&lid] { lid.SetRotation(-3); });
  // Eight passes of 0.0625 t swing the lid between -3 and 3 degrees. An even number ends at -3, so
  // the next callback sets it straight before the sprite changes.
  clip.Append(TweenRotate(clip, lid, 3, 0.5 * t * 0.125).SetLoops(8, LoopType::Yoyo));
  clip.AppendCallback([&chest, &lid, open = pack.ChestTopOpenSprite] {
    SoundService::PlayStingOpenChest();
    lid.SetRotation(0);
    chest.ChestTopImage.SetSprite(open);
    chest.ChestShineEffect.SetActive(true);
    chest.ChestParticleSystem.Play();
  });
  clip.Append(TweenPunchScale(clip, chest.ChestGroup, 0.2f, 0.3 * t, PunchStyle{10, 0}));
  return clip;
}

Tween ChestEndClip(IDisposer& owner, ChestView& chest, const ChestSpritePack& pack, double t, bool comesBack) {
  Node& lid = chest.ChestTopImage.GetNode();
  Sequence clip = TweenSequence(owner);
  clip.Append(TweenRotate(clip, lid, 0, 0.4 * t));
  clip.Join(TweenAlpha(clip, chest.ChestCanvasGroup, 1, 0, 0.4 * t).SetEase(Ease::InQuad));
  if (comesBack) {
    clip.AppendCallback([&chest, closed = pack.ChestTopClosedSprite] {
      chest.ChestCanvasGroup.SetAlpha(1);
      chest.ChestTopImage.SetSprite(closed);
      chest.ChestShineEffect.SetActive(false);
      chest.ChestGroup.SetScale(2.5f);
    });
    clip.Append(TweenScale(clip, chest.ChestGroup, 1.0f, 0.4 * t).SetEase(Ease::OutBounce));
  }
  return clip;
}

}  // namespace lw
