/*
 * Puts the state of one card on its child nodes, each setter switching, colouring or captioning
 * the few nodes it is concerned with. The setters share two remembered flags: discovered_ decides
 * what a click or a progress update may show, and selected_ lets the marker and the button caption
 * be restored after a click ends. Some setters touch the same nodes, so the later call wins.
 */
#include "features/collection/ui/collectible_view.h"

#include <algorithm>

#include "features/collection/ui/collection_config.h"
#include "localization/script_localization.h"
#include "utility/formatting/number_formatter.h"

namespace lw {
namespace {

// A selected card lies in front of its neighbours and of the darkened grid.
constexpr int SelectedOrder = 12;
constexpr int RestingOrder = 11;
constexpr const char* LockedSprite = "icons/lock";
constexpr const char* OpenedLockSprite = "icons/unlock";

}  // namespace

void CollectibleView::SetRarityColor(Color color) {
  rarityColor_ = color;
  Border.SetColor(color);
  progressFill_.SetColor(color);
  // The question mark takes the rarity's hue but keeps its own alpha.
  questionMark_.SetColor(color.WithAlpha(questionMark_.GetColor().A));
}

// A negative requirement means there is no further level. A requirement of 0 fills the bar instead
// of dividing by zero. The caption caps the parts: 12 parts of 10 read "10 / 10".
void CollectibleView::SetProgress(std::int64_t parts, std::int64_t required) {
  if (required < 0) {
    ShowCompleted();
    return;
  }
  progress_.GetNode().SetActive(discovered_);
  progress_.SetProgress(required == 0 ? 1.0 : static_cast<double>(parts) / static_cast<double>(required));
  progressText_.SetText(std::to_string(std::min(parts, required)) + " / " + std::to_string(required));
}

void CollectibleView::ShowCompleted() {
  progress_.GetNode().SetActive(true);
  progress_.SetProgress(1);
  progressText_.SetText(ScriptLocalization::Get("Completed"));
}

// An undiscovered card never gets the activate panel, only the plain glow.
void CollectibleView::SetClicked(bool clicked) {
  if (discovered_) {
    ActivatePanel.SetActive(clicked);
    GetNode().SetOrder(clicked ? SelectedOrder : RestingOrder);
    DiscoveredGlow.SetActive(clicked);
    Glow.SetActive(false);
  } else {
    ActivatePanel.SetActive(false);
    Glow.SetActive(clicked);
  }
  // Letting go of the card puts marker and caption back to the remembered selection.
  if (!clicked) SetSelected(selected_);
}

void CollectibleView::SetSelected(bool selected) {
  selected_ = selected;
  SelectedMarker.SetActive(selected);
  buttonText_.SetText(ScriptLocalization::Get(selected ? "Active" : "Activate"));
}

void CollectibleView::SetDiscovered(bool discovered) {
  discovered_ = discovered;
  Cover.GetNode().SetActive(!discovered);
  levelText_.GetNode().SetActive(discovered);
  progress_.GetNode().SetActive(discovered);
}

// Puts the closed padlock back, so ShowJustUnlocked must come after this call or its open padlock
// is lost.
void CollectibleView::SetLevel(int level) {
  levelText_.SetText(ScriptLocalization::Get("Level") + " " + std::to_string(level));
  lockImage_.SetSprite(LockedSprite);
  UnlockImage.SetActive(level == 0);
  CardImage.SetColor(Color{}.WithAlpha(level < 1 ? 0.5f : 1.0f));
}

void CollectibleView::ShowJustUnlocked() {
  lockImage_.SetSprite(OpenedLockSprite);
  UnlockImage.SetActive(true);
}

void CollectibleView::SetMultiplier(double factor, CollectibleState state) {
  multiplier_.SetActive(state != CollectibleState::Locked);
  multiplierText_.SetText(NumberFormatter::Factor(factor));
}

void CollectibleView::SetSecondaryEffect(const CollectionConfig& config, CollectibleState state,
                                         CollectibleSecondaryEffect effect, int targetId,
                                         const IMineIdentifierData& mines) {
  const bool shown = state != CollectibleState::Locked && effect != CollectibleSecondaryEffect::NoEffect;
  secondaryBadge_.SetActive(shown);
  // The sprite is looked up only for a visible badge.
  if (shown) secondaryImage_.SetSprite(config.GetSecondaryEffectSprite(effect, targetId, mines));
}

void CollectibleView::SetTutorialArrows(bool atCard, bool atButton) {
  TutorialArrow.SetActive(atCard);
  ActivateTutorialArrow.SetActive(atButton);
}

// Leaves selected_ and discovered_ as they were, so the next user of a pooled card must set them.
void CollectibleView::ResetView() {
  GetNode().SetScale({1, 1});
  GetNode().SetAlpha(1);
  CollectibleButton.GetNode().SetActive(true);
  SetClicked(false);
  SetTutorialArrows(false, false);
  NewCardEffect.SetActive(false);
}

}  // namespace lw
