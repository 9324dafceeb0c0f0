#include "features/collection/ui/bubble/card_feedback_strategy.h"

#include "engine/tween/node_tweens.h"
#include "features/collection/collection_interfaces.h"
#include "features/collection/ui/collectible_view.h"
#include "features/collection/ui/collection_config.h"
#include "localization/script_localization.h"
#include "ui/feedback/feedback_strategies.h"

namespace lw {

FeedbackVto CollectibleFeedbackStrategy::GetFeedbackVto() const {
  FeedbackVto feedback{.Header = ScriptLocalization::Get(isLeveledUp_ ? "Leveled Up" : "New gear unlocked!")};
  // Only the rare finds are worth telling friends of.
  if (card_.Rarity() == CollectibleRarity::Epic || card_.Rarity() == CollectibleRarity::Legendary) {
    feedback.Share = FeedbackShare{
        "CollectibleEarned",
        ScriptLocalization::Get(isLeveledUp_ ? "ShareLinkLeveledUpCollectible" : "ShareLinkUnlockedCollectible",
                                config_.GetLocalizedCollectibleName(card_.Identifier()))};
  }
  return feedback;
}

void CollectibleFeedbackStrategy::ShowFeedback(Node& item) {
  CollectibleView& view = views_.Spawn(item);
  view_ = view;
  view.GetNode().SetScale(1);
  view.SetSprite(config_.GetSprite(card_.Identifier()));
  view.SetRarityColor(config_.GetColor(card_.Rarity()));
  view.SetDiscovered(true);
  view.SetLevel(card_.Level().Value());
  view.SetProgress(card_.Parts().Value(), card_.RequiredPartsForNextLevelUp().Value());
  view.SetClicked(false);
  view.SetSelected(false);
  view.HideSecondaryEffect();
  view.CollectibleButton.SetInteractable(false);
  // A card that levelled up shows no lock; one just unlocked shows it opened.
  if (!isLeveledUp_) view.ShowJustUnlocked();
}

void CollectibleFeedbackStrategy::CloseFeedback() {
  if (!view_) return;
  const Disposable lease = views_.Store().LeaseOf(*view_);
  // A popup that has gone already may be back at once with the next feedback.
  if (!view_->IsRunning()) return lease.Dispose();
  TweenScale(*view_, view_->GetNode(), 0.0f, feedback_.ItemDespawnTime).OnKill([lease] { lease.Dispose(); });
}

}  // namespace lw
