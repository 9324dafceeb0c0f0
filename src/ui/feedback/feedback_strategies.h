#pragma once

#include "engine/json/fields.h"
#include "framework/views/view_pool.h"
#include "ui/feedback/feedback_panel.h"
#include "ui/feedback/generic_feedback.h"
#include "ui/feedback/particle_targets.h"
#include "ui/feedback/pending_rewards.h"

namespace lw {

class IMineIdentifierData;
struct ContinentConfig;

// content/config/feedback.json.
struct GenericFeedbackConfig {
  // How long an item's view takes to shrink away, and how long a reward waits before it flies.
  double ItemDespawnTime = 0;
  double ParticleReleaseDelay = 0;

  std::string MapMineCollectSprite;
  std::string PrestigeSprite;
  std::string AdBoostCollectSprite;
  std::string CollectBoostSprite;
  float ContinentItemScale = 1;
  double CollectBoostShowNextFeedbackAfterTime = 0;

  LW_FIELDS(ItemDespawnTime, ParticleReleaseDelay, MapMineCollectSprite, PrestigeSprite, AdBoostCollectSprite,
            CollectBoostSprite, ContinentItemScale, CollectBoostShowNextFeedbackAfterTime)
};

// The base of a feedback whose rewards fly to their counters: after a moment, or when the popup moves on before that.
// They are pending while the feedback waits for its turn.
class FlyingRewardFeedbackStrategy : public IFeedbackStrategy {
 public:
  void ShowFeedback(Node& item) override;
  void CloseFeedback() override { closing_.OnNext(); }

 protected:
  FlyingRewardFeedbackStrategy(const RewardFlights& flights, PendingRewards& pending,
                               const GenericFeedbackConfig& config)
      : config_(config), flights_(flights), pending_(pending) {}

  void AddReward(HudResourceType resource, double amount, int particles);

  const GenericFeedbackConfig& config_;

 private:
  const RewardFlights& flights_;
  PendingRewards& pending_;
  std::vector<std::pair<RewardFlights::Reward, Disposable>> rewards_;
  Subject<> closing_;
};

class MapMineCollectFeedbackStrategy final : public FlyingRewardFeedbackStrategy {
 public:
  LW_INJECT(MapMineCollectFeedbackStrategy(std::vector<CollectAllIdleCashEvent> collected, const RewardFlights& flights,
                                           PendingRewards& pending, const GenericFeedbackConfig& config));

  FeedbackVto GetFeedbackVto() const override;

 private:
  std::vector<CollectAllIdleCashEvent> collected_;
};

class PrestigeFeedbackStrategy final : public FlyingRewardFeedbackStrategy {
 public:
  LW_INJECT(PrestigeFeedbackStrategy(int mineId, IPrestigeModel& prestige, IMineIdentifierData& mines,
                                     const RewardFlights& flights, PendingRewards& pending,
                                     const GenericFeedbackConfig& config));

  FeedbackVto GetFeedbackVto() const override;

 private:
  int mineId_;
  const IPrestigeModel& prestige_;
  const IMineIdentifierData& mines_;
};

// A mine's ore on a heap of it.
class MineUnlockedFeedbackItemView final : public View {
 public:
  void SetResource(MineResource resource);
};

class MineUnlockedFeedbackStrategy final : public IFeedbackStrategy {
 public:
  LW_INJECT(MineUnlockedFeedbackStrategy(int mineId, IMineIdentifierData& mines,
                                         IViewPool<MineUnlockedFeedbackItemView>& views,
                                         const GenericFeedbackConfig& config))
      : mineId_(mineId), mines_(mines), views_(views), config_(config) {}

  FeedbackVto GetFeedbackVto() const override;
  void ShowFeedback(Node& item) override;
  void CloseFeedback() override;

 private:
  int mineId_;
  const IMineIdentifierData& mines_;
  IViewPool<MineUnlockedFeedbackItemView>& views_;
  const GenericFeedbackConfig& config_;
  Handle<MineUnlockedFeedbackItemView> view_;
};

class ContinentUnlockedFeedbackStrategy final : public IFeedbackStrategy {
 public:
  LW_INJECT(ContinentUnlockedFeedbackStrategy(ContinentType continent, IMineIdentifierData& mines,
                                              const ContinentConfig& continents, const GenericFeedbackConfig& config))
      : continent_(continent), mines_(mines), continents_(continents), config_(config) {}

  FeedbackVto GetFeedbackVto() const override;

 private:
  ContinentType continent_;
  const IMineIdentifierData& mines_;
  const ContinentConfig& continents_;
  const GenericFeedbackConfig& config_;
};

class CollectBoostTutorialFeedbackStrategy final : public IFeedbackStrategy {
 public:
  LW_INJECT(CollectBoostTutorialFeedbackStrategy(CollectBoostTutorialType type, const GenericFeedbackConfig& config))
      : type_(type), config_(config) {}

  FeedbackVto GetFeedbackVto() const override;

 private:
  CollectBoostTutorialType type_;
  const GenericFeedbackConfig& config_;
};

class AdBoostCollectFeedbackStrategy final : public IFeedbackStrategy {
 public:
  LW_INJECT(AdBoostCollectFeedbackStrategy(std::string boostedElement, const GenericFeedbackConfig& config))
      : boostedElement_(std::move(boostedElement)), config_(config) {}

  FeedbackVto GetFeedbackVto() const override;

 private:
  std::string boostedElement_;
  const GenericFeedbackConfig& config_;
};

}  // namespace lw
