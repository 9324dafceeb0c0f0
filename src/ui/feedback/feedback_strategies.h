#pragma once

#include "engine/json/fields.h"
#include "ui/feedback/feedback_panel.h"
#include "ui/feedback/particle_targets.h"
#include "ui/feedback/pending_rewards.h"

namespace lw {

// The strategies that all kinds of feedback share. A kind that belongs to one feature lives with that feature, and so
// does the configuration of its look.

// content/config/feedback.json.
struct GenericFeedbackConfig {
  // How long an item's view takes to shrink away, and how long a reward waits before it flies.
  double ItemDespawnTime = 0;
  double ParticleReleaseDelay = 0;

  LW_FIELDS(ItemDespawnTime, ParticleReleaseDelay)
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

}  // namespace lw
