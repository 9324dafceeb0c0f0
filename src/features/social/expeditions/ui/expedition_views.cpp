/*
 * Turns the values handed over by the expedition controllers into text, colours, sprites, bars and
 * animations. Most setters write straight to child nodes. ExpeditionView also carries state
 * between calls: its progress bar and its reduction text each have a tween holder, cleared before
 * a new tween starts so that an old one does not compete for the same node.
 */
#include "features/social/expeditions/ui/expedition_views.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/animation/animator.h"
#include "engine/tween/ease.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "localization/script_localization.h"
#include "ui/widgets/progress_bar.h"
#include "ui/widgets/skeletal_animator.h"
#include "utility/formatting/number_formatter.h"

namespace lw {
namespace {

constexpr float ReductionSourceY = 36;
constexpr float ReductionTargetY = 70;
constexpr double ReductionSeconds = 2;

std::string ThreeUnits(std::int64_t seconds) {
  return NumberFormatter::ConvertTimeToString(static_cast<double>(seconds), TimeSuffix::d, TimeSuffix::s, 3);
}

// Rarity 1 and any number outside 2 to 4 get the common gem, so an unknown rarity still has a
// sprite.
const char* RaritySprite(int rarity) {
  switch (rarity) {
    case 2: return "expeditions/rarity_rare";
    case 3: return "expeditions/rarity_epic";
    case 4: return "expeditions/rarity_legendary";
    default: return "expeditions/rarity_common";
  }
}

}  // namespace

std::vector<Node*> ExpeditionPanelView::WalkerSlots() const {
  std::vector<Node*> slots;
  for (int i = 1; i <= 5; ++i) slots.push_back(&Child("Walker" + std::to_string(i)));
  return slots;
}

void ExpeditionPanelView::SetUnlockTier(int tier) {
  lockedText_.SetText(ScriptLocalization::Get("ExpeditionLocked", tier));
}

void ExpeditionView::SetTitle(const std::string& title) {
  TitleText.SetText(title);
}

void ExpeditionView::SetRarity(int rarity, Color color) {
  HeadImage.SetColor(color);
  BorderImage.SetColor({color.R, color.G, color.B, 0.45f});
  RarityGem.SetSprite(RaritySprite(rarity));
}

void ExpeditionView::SetButtonText(const std::string& text) {
  buttonText_.SetText(text);
}

// A lone player gets no count: 1 of 5 is hidden, 3 of 5 reads 3 / 5.
void ExpeditionView::SetPlayerCount(int count, int maximum) {
  playerCount_.GetNode().SetActive(count > 1);
  playerCount_.SetText(std::to_string(count) + " / " + std::to_string(maximum));
}

// Fills the labelled places in child order; children without a label are left alone and use up no
// name. Two names and four places fill the first two and switch the others off; names beyond the
// last place are not shown.
void ExpeditionView::SetParticipants(const std::vector<ParticipantName>& participants) {
  participants_.SetActive(!participants.empty());
  std::size_t shown = 0;
  for (Node* place : participants_.Children()) {
    Label* name = place->Get<Label>();
    if (!name) continue;
    place->SetActive(shown < participants.size());
    // With every name placed, going on would read past the end of the vector.
    if (shown == participants.size()) continue;
    const ParticipantName& participant = participants[shown++];
    name->SetText(participant.Name);
    name->SetColor(participant.Top);
    name->SetGradientBottom(participant.Bottom);
  }
}

void ExpeditionView::SetRemainingTime(std::int64_t seconds) {
  remainingTime_.SetText(seconds < 1 ? ScriptLocalization::Get("Done") : ThreeUnits(seconds));
}

void ExpeditionView::SetExpeditionProgressBar(double progress, bool withAnimation, double nextDiscount) {
  // A tween still running would overwrite the width set below. The first call also empties the
  // bar, so an animated one grows from 0.
  progressTween_.Clear();
  if (!progressBarInitialized_) {
    progressBarInitialized_ = true;
    progressBar_.SetProgress(0);
  }
  // Progress above 0.0001 is mapped onto the range from the minimum width to 1, so that a small
  // share can be seen. With a minimum of 0.1, a progress of 0.5 gives 0.1 + 0.9 * 0.5 = 0.55.
  const double width =
      progress <= 0.0001 ? 0 : MinWidthSoProgressBarIsVisible + (1 - MinWidthSoProgressBarIsVisible) * progress;
  if (withAnimation) {
    TweenValue(progressTween_, progressBar_.Progress(), width, 1,
               [this](double share) { progressBar_.SetProgress(share); });
  } else {
    progressBar_.SetProgress(width);
  }
  // The preview starts from the target width, not the animated one, so it stands still while the
  // main bar catches up.
  previewBar_.GetNode().SetActive(nextDiscount > 0);
  previewBar_.SetProgress(width + nextDiscount);
}

void ExpeditionView::ShowReductionInSeconds(std::int64_t seconds) {
  reductionTween_.Clear();
  Node& text = reductionTime_.GetNode();
  // Clearing may have cut an earlier run off in mid-fade, so alpha and visibility are set afresh.
  text.SetAlpha(1);
  reductionTime_.SetText("-" + ThreeUnits(seconds));
  text.SetActive(true);
  // Move and fade run together and the callback follows both. InExpo starts slowly: halfway
  // through the 2 seconds the fade is only about 3 percent done, which keeps the text readable.
  Sequence rise = TweenSequence(reductionTween_);
  rise.Append(TweenMoveY(rise, text, ReductionTargetY, ReductionSeconds).SetEase(Ease::InExpo))
      .Join(TweenFade(rise, text, 0, ReductionSeconds).SetEase(Ease::InExpo))
      .AppendCallback([&text] {
        text.SetPosition({text.Position().X, ReductionSourceY});
        text.SetAlpha(1);
        text.SetActive(false);
      });
}

void ExpeditionRewardIconView::SetConsumableImage(const std::string& sprite, bool active) {
  image_.SetSprite(sprite);
  image_.GetNode().SetActive(active);
}

void ExpeditionRewardIconView::SetCount(int amount) {
  count_.SetText(amount > 1 ? "x" + std::to_string(amount) : "");
}

void ExpeditionRewardIconView::SetHidden() {
  hidden_.SetActive(true);
  count_.SetText("");
  details_.SetActive(false);
}

// A caption's longest word widens the reward, which keeps it legible and clear of the next one.
void ExpeditionRewardIconView::SetDescription(const std::string& text) {
  // The text is set before LeastWidth measures it. The width only grows here, so a shorter caption
  // later does not narrow the reward.
  descriptionText_.GetNode().SetActive(true);
  descriptionText_.SetText(text);
  GetNode().SetWidth(std::max(GetNode().Size().X, descriptionText_.LeastWidth()));
}

void ExpeditionRewardIconView::SetTime(const std::string& text) {
  timeText_.GetNode().SetActive(true);
  timeText_.SetText(text);
}

void ExpeditionRewardIconView::SetIncreaseFactor(double factor) {
  amountText_.GetNode().SetActive(true);
  amountText_.SetText(fmt::format("{:g}x", NumberFormatter::Round(factor, 3)));
}

void ExpeditionAnimatedBackgroundView::StartAnimation() {
  animator_.SetBool("Play", true);
}

void ExpeditionAnimatedBackgroundView::StopAnimation() {
  animator_.SetBool("Play", false);
}

// Animation names are built from the enumerator's name, so renaming an ExpeditionCharacter needs
// matching skin and animation names in the skeleton.
void ExpeditionWalkerAnimation::SetWalking(bool walking) {
  const std::string name(EnumName(character_));
  animator_.SetAnimation(walking ? "walk" + name : "idle" + name + "Breathe", true);
}

// This starts the walk at once; a walker meant to stand needs SetWalking(false) afterwards.
void ExpeditionWalkerAnimation::SetCharacterType(ExpeditionCharacter character) {
  character_ = character;
  const std::string name(EnumName(character));
  animator_.SetSkin(name);
  animator_.SetAnimation("walk" + name, true);
}

void ExpeditionWalkerAnimation::SetSortingOrder(int order) {
  animator_.SetSortingOrder(order);
}

void SelectExpeditionPanelView::SetExpeditionsToJoinVisible(bool visible) {
  joinTitle_.SetActive(visible);
  joinGroup_.SetActive(visible);
  noneToJoin_.SetActive(visible);
}

void SelectExpeditionPanelView::SetRerollButtonText(const std::string& text) {
  rerollText_.SetText(text);
}

void SelectExpeditionPanelView::SetRemainingExpeditions(const std::string& text) {
  remaining_.SetText(text);
}

// Names both views beneath the confirmation: the selection whose button opens it, and the
// expeditions panel that the selection closes with.
std::vector<std::type_index> ExpeditionConfirmRerollPanelView::ParentViewTypes() const {
  return {typeid(ExpeditionPanelView), typeid(SelectExpeditionPanelView)};
}

}  // namespace lw
