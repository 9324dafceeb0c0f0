/*
 * Turns a feedback request into the texts, sprite, share link and flying rewards of its popup. The
 * strategies take what they need out of the request when they are built, and GetFeedbackVto
 * composes the popup from that, the mine data and the configuration. The popup of an unlocked mine
 * has a pooled view as well: ShowFeedback spawns it, and CloseFeedback shrinks it and ends its
 * lease. That popup is also requested here, from a flag in the mine's savegame.
 */
#include "map/view/map_feedback.h"

#include <utility>

#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "engine/reactive/timers.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/image.h"
#include "localization/script_localization.h"
#include "map/model/map_config.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/mine_resources.h"
#include "savegame/model/mine_records.h"
#include "utility/formatting/number_formatter.h"

namespace lw {
namespace {

// Passed for each collected entry whatever its amount, so two entries make two rewards of 30.
constexpr int CashParticles = 30;

// The continent's name stands twice, as a heading and, after a blank line, within the sentence
// about its mines.
std::string CollectBoostFooter(CollectBoostTutorialType type) {
  const auto forContinent = [](const std::string& name) {
    return name + "\n\n" + ScriptLocalization::BoostCollectAllMines(name);
  };
  switch (type) {
    case CollectBoostTutorialType::Starter: return forContinent(ScriptLocalization::RegularContinent());
    case CollectBoostTutorialType::Ice: return forContinent(ScriptLocalization::IceContinent());
    case CollectBoostTutorialType::Fire: return forContinent(ScriptLocalization::FireContinent());
    case CollectBoostTutorialType::All:
      return ScriptLocalization::AllContinents() + "\n\n" + ScriptLocalization::BoostCollectAllContinents();
  }
  // The switch has no default, so a value outside its four cases ends here instead of giving an
  // empty footer.
  throw ArgumentOutOfRangeError(Format("No Footer for {0}", type));
}

}  // namespace

MineUnlockedFeedbackController::MineUnlockedFeedbackController(MineSavegame& mine, IGenericFeedbackFactory& feedback,
                                                               IDisposer& disposer) {
  constexpr double Delay = 0.5;
  // The flag is read and cleared in one step, before the delay starts, so a controller built again
  // for the same mine requests no second popup.
  if (!std::exchange(mine.IsNewMineUnlocked, false)) return;
  // The number is copied into the callback, which therefore reads nothing from the savegame when
  // it fires; the feedback factory is held by reference and must still exist then.
  After(disposer, Delay, [&feedback, id = mine.MineNumber] { feedback.ShowFeedbackForMineUnlocked(id); });
}

void MineUnlockedFeedbackItemView::SetResource(MineResource resource) {
  const MineResourceEntity ore = MineResourceEntity::Load(resource);
  Child<Image>("Ore").SetSprite(ore.Icon);
  for (Image* heap : Child("Heaps").GetAllInChildren<Image>()) heap->SetSprite(ore.MineCorridorStash);
}

FeedbackVto MineUnlockedFeedbackStrategy::GetFeedbackVto() const {
  const bool eventMine = mines_.IsEventMine(mineId_);
  const std::string name = eventMine ? EventScriptLocalization::CurrentEventMineName() : mines_.GetMineName(mineId_);
  return {.Header = name,
          .Share = FeedbackShare{
              "MineUnlock",
              ScriptLocalization::Get(eventMine ? "ShareLinkUnlockedEventMine" : "ShareLinkUnlockedMine", name)}};
}

// The scale is set back to 1 because CloseFeedback shrinks the view to 0, and a pooled view may
// return in that state.
void MineUnlockedFeedbackStrategy::ShowFeedback(Node& item) {
  view_ = views_.Spawn(item);
  view_->GetNode().SetScale(1);
  view_->SetResource(mines_.GetMineResource(mineId_));
}

// Does nothing if no view was shown. The callback holds a copy of the lease and not this strategy,
// so the view can be given back after the strategy is gone.
void MineUnlockedFeedbackStrategy::CloseFeedback() {
  if (!view_) return;
  const Disposable lease = views_.Store().LeaseOf(*view_);
  // A popup that has gone already may be back at once with the next feedback.
  if (!view_->IsRunning()) return lease.Dispose();
  TweenScale(*view_, view_->GetNode(), 0.0f, config_.ItemDespawnTime).OnKill([lease] { lease.Dispose(); });
}

// Super is tested before the lookup, so the continents' configuration is never asked for its
// sprite.
FeedbackVto ContinentUnlockedFeedbackStrategy::GetFeedbackVto() const {
  return {
      .Header = ScriptLocalization::YouUnlocked(),
      .Footer = mines_.GetLocalizedContinentName(continent_),
      .ItemSprite = continent_ == ContinentType::Super ? Sprite::Named(config_.MainlandUnlockSprite)
                                                       : continents_.GetContinentUnlockSprite(continent_),
      .ItemScale = config_.ContinentItemScale,
      .Share = FeedbackShare{"ContinentUnlock", ScriptLocalization::Get("ShareLinkUnlockedContinent",
                                                                        mines_.GetLocalizedContinentName(continent_))}};
}

MapMineCollectFeedbackStrategy::MapMineCollectFeedbackStrategy(MapMineCollectFeedback request,
                                                               const RewardFlights& flights, PendingRewards& pending,
                                                               const GenericFeedbackConfig& shared,
                                                               const MapFeedbackConfig& config)
    : FlyingRewardFeedbackStrategy(flights, pending, shared),
      collected_(std::move(request.Collected)),
      mapConfig_(config) {
  // Reads the member, not the request, whose list has already been moved from.
  for (const CollectAllIdleCashEvent& cash : collected_)
    AddReward(ToHudResourceType(cash.CashType), cash.CollectedCash, CashParticles);
}

FeedbackVto MapMineCollectFeedbackStrategy::GetFeedbackVto() const {
  // A single entry is named by its amount, two or more by the text for all continents. An empty
  // list takes the general text too, so entry 0 is read only where there is one.
  const std::string what = collected_.size() == 1
                               ? NumberFormatter::MoneyMinifyFormat(collected_[0].CollectedCash, collected_[0].CashType)
                               : ScriptLocalization::AllContinents();
  return {.Footer = Format("{0} {1}", what, ScriptLocalization::Collected()),
          .ItemSprite = Sprite::Named(mapConfig_.MapMineCollectSprite)};
}

FeedbackVto CollectBoostTutorialFeedbackStrategy::GetFeedbackVto() const {
  return {.Header = ScriptLocalization::NowAvailable(),
          .Footer = CollectBoostFooter(type_),
          .ItemSprite = Sprite::Named(config_.CollectBoostSprite),
          .ShowNextFeedbackAfterTime = config_.CollectBoostShowNextFeedbackAfterTime};
}

}  // namespace lw
