/*
 * Keeps the invitation to the two social pages and decides when its HUD button shows. The
 * savegame's flags become reactive properties that write themselves back; the model watches them
 * and the shafts being built, and recomputes the button on each change. Marking a page or closing
 * the window therefore only has to set a flag, and saving and hiding follow from it.
 */
#include "features/platform/like_us.h"

#include "engine/platform/desktop.h"
#include "features/platform/platform_events.h"
#include "framework/lifetime/disposer.h"
#include "mine/production/tier/tier_events.h"
#include "savegame/model/tutorial_records.h"

namespace lw {
namespace {

// A flag that starts with its stored value and writes every change back, for as long as the savegame level lives.
ReactiveProperty<bool> StoredFlag(bool& field, IDisposer& disposer) {
  ReactiveProperty<bool> flag{field};
  // The first value came from the field itself, so only later changes are written. `field` is held
  // by reference and must outlive the subscription.
  flag.SkipLatestValueOnSubscribe().Subscribe(disposer, [&field](bool value) { field = value; });
  disposer.Add(Disposable([flag] { flag.Dispose(); }));
  return flag;
}

void OpenPage(const std::string& address) {
  if (!address.empty()) OpenAddress(address);
}

}  // namespace

LikeUsPersistence::LikeUsPersistence(Notifiers& notifiers, IDisposer& disposer)
    : likedFacebook_(StoredFlag(notifiers.LikeUs.HasLikedUs, disposer)),
      likedInstagram_(StoredFlag(notifiers.InstagramLikeUsNotifier.HasLikedUs, disposer)),
      closedWindow_(StoredFlag(notifiers.InstagramLikeUsNotifier.HasPressedHudButton, disposer)) {}

LikeUsModel::LikeUsModel(ILikeUsPersistence& persistence, const LikeUsConfig& config)
    : persistence_(persistence), config_(config) {
  Subscribe<CorridorUnlockEvent>([this](const CorridorUnlockEvent& built) {
    latestBuiltTier_ = built.Tier;
    UpdateShouldShow();
  });
  for (const ReactiveProperty<bool>& flag :
       {persistence.LikedFacebook(), persistence.LikedInstagram(), persistence.ClosedWindow()})
    flag.SkipLatestValueOnSubscribe().Subscribe(Disposer(), [this] { UpdateShouldShow(); });
  Disposer().Add(Disposable([flag = shouldShowHudButton_] { flag.Dispose(); }));
}

void LikeUsModel::UpdateShouldShow() {
  // Until a shaft is built in this scene the button stays hidden, whatever the flags do.
  if (!latestBuiltTier_) return;
  const bool bothLiked = persistence_.LikedFacebook().Value() && persistence_.LikedInstagram().Value();
  // A shaft at tier 8 with one page marked shows the button; tier 7, or both pages marked, does
  // not.
  shouldShowHudButton_.Set(*latestBuiltTier_ >= LikeUsPanelTriggerTier && !persistence_.ClosedWindow().Value() &&
                           !bothLiked);
}

void LikeUsModel::GrantLike(const ReactiveProperty<bool>& liked) {
  if (liked.Value()) return;
  Publish<LikedUsEvent>();
  liked.Set(true);
}

void LikeUsModel::CloseWindow() {
  if (!persistence_.ClosedWindow().Value()) persistence_.ClosedWindow().Set(true);
}

void LikeUsModel::OpenFacebookPage() {
  Publish<FacebookButtonClickedEvent>();
  Publish<LikingUsEvent>();
  OpenPage(config_.FacebookPageUrl);
}

void LikeUsModel::OpenInstagramPage() {
  Publish<InstagramButtonClickedEvent>();
  Publish<LikingUsEvent>();
  OpenPage(config_.InstagramPageUrl);
}

}  // namespace lw
