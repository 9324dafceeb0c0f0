#include "ui/feedback/feedback_strategies.h"

#include "domain/mine_identifier.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/image.h"
#include "localization/script_localization.h"
#include "map/model/map_config.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/mine_resources.h"
#include "mine/economy/prestige.h"
#include "utility/formatting/factor_text.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/inline_sprites.h"

namespace lw {
namespace {

constexpr int CashParticles = 30;
constexpr int SuperCashParticles = 20;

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
  throw ArgumentOutOfRangeError(Format("No Footer for {0}", type));
}

}  // namespace

void FlyingRewardFeedbackStrategy::AddReward(HudResourceType resource, double amount, int particles) {
  rewards_.emplace_back(RewardFlights::Reward{resource, amount, particles, config_.ParticleReleaseDelay, closing_},
                        pending_.Withhold(resource, amount));
}

void FlyingRewardFeedbackStrategy::ShowFeedback(Node& item) {
  for (const auto& [reward, withheld] : rewards_) {
    flights_.Launch(item, reward);
    withheld.Dispose();
  }
}

MapMineCollectFeedbackStrategy::MapMineCollectFeedbackStrategy(std::vector<CollectAllIdleCashEvent> collected,
                                                               const RewardFlights& flights, PendingRewards& pending,
                                                               const GenericFeedbackConfig& config)
    : FlyingRewardFeedbackStrategy(flights, pending, config), collected_(std::move(collected)) {
  for (const CollectAllIdleCashEvent& cash : collected_)
    AddReward(ToHudResourceType(cash.CashType), cash.CollectedCash, CashParticles);
}

FeedbackVto MapMineCollectFeedbackStrategy::GetFeedbackVto() const {
  const std::string what = collected_.size() == 1
                               ? NumberFormatter::MoneyMinifyFormat(collected_[0].CollectedCash, collected_[0].CashType)
                               : ScriptLocalization::AllContinents();
  return {.Footer = Format("{0} {1}", what, ScriptLocalization::Collected()),
          .ItemSprite = Sprite::Named(config_.MapMineCollectSprite)};
}

PrestigeFeedbackStrategy::PrestigeFeedbackStrategy(int mineId, IPrestigeModel& prestige, IMineIdentifierData& mines,
                                                   const RewardFlights& flights, PendingRewards& pending,
                                                   const GenericFeedbackConfig& config)
    : FlyingRewardFeedbackStrategy(flights, pending, config), mineId_(mineId), prestige_(prestige), mines_(mines) {
  AddReward(HudResourceType::SuperCash, prestige.CurrentSuperCashGainForPrestige(), SuperCashParticles);
}

FeedbackVto PrestigeFeedbackStrategy::GetFeedbackVto() const {
  using Icons = InLineStringSpriteService;
  const auto income = [this](double factor) { return FactorText(factor * prestige_.MineBonusFactorWithoutPassives()); };
  const std::string superCash = Icons::GetSuperCashIconInlineString() +
                                NumberFormatter::MinifySuperCash(prestige_.CurrentSuperCashGainForPrestige(), false);
  return {.Header = ScriptLocalization::PrestigeSuccessful(prestige_.PrestigeCount(), mines_.GetMineName(mineId_)),
          .Footer = Format("{0}: {4}{1} {2} {4}{3} \n\n{5}", ScriptLocalization::income(),
                           income(prestige_.PreviousIncomeFactor()), Icons::GetArrowIcon(),
                           income(prestige_.CurrentIncomeFactor()), Icons::GetIncomeFactorIcon(), superCash),
          .ItemSprite = Sprite::Named(config_.PrestigeSprite)};
}

void MineUnlockedFeedbackItemView::SetResource(MineResource resource) {
  const MineResourceEntity ore = MineResourceEntity::Load(resource);
  Child<Image>("Ore").SetSprite(ore.Icon);
  for (Image* heap : Child("Heaps").GetAllInChildren<Image>()) heap->SetSprite(ore.MineCorridorStash);
}

FeedbackVto MineUnlockedFeedbackStrategy::GetFeedbackVto() const {
  return {.Header = mines_.IsEventMine(mineId_) ? EventScriptLocalization::CurrentEventMineName()
                                                : mines_.GetMineName(mineId_)};
}

void MineUnlockedFeedbackStrategy::ShowFeedback(Node& item) {
  view_ = views_.Spawn(item);
  view_->GetNode().SetScale(1);
  view_->SetResource(mines_.GetMineResource(mineId_));
}

void MineUnlockedFeedbackStrategy::CloseFeedback() {
  if (!view_) return;
  const Disposable lease = views_.Store().LeaseOf(*view_);
  // A popup that has gone already may be back at once with the next feedback.
  if (!view_->IsRunning()) return lease.Dispose();
  TweenScale(*view_, view_->GetNode(), 0.0f, config_.ItemDespawnTime).OnKill([lease] { lease.Dispose(); });
}

FeedbackVto ContinentUnlockedFeedbackStrategy::GetFeedbackVto() const {
  return {.Header = ScriptLocalization::YouUnlocked(),
          .Footer = mines_.GetLocalizedContinentName(continent_),
          .ItemSprite = continents_.GetContinentUnlockSprite(continent_),
          .ItemScale = config_.ContinentItemScale};
}

FeedbackVto CollectBoostTutorialFeedbackStrategy::GetFeedbackVto() const {
  return {.Header = ScriptLocalization::NowAvailable(),
          .Footer = CollectBoostFooter(type_),
          .ItemSprite = Sprite::Named(config_.CollectBoostSprite),
          .ShowNextFeedbackAfterTime = config_.CollectBoostShowNextFeedbackAfterTime};
}

FeedbackVto AdBoostCollectFeedbackStrategy::GetFeedbackVto() const {
  return {.Header = ScriptLocalization::BoostSucceeded(),
          .Footer = ScriptLocalization::Boosted(boostedElement_),
          .ItemSprite = Sprite::Named(config_.AdBoostCollectSprite)};
}

}  // namespace lw
