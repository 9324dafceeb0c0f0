/*
 * Withholds each reward's amount as soon as it is added, and on showing launches the flight before
 * lifting the hold, so the flight's request is out first.
 */
#include "ui/feedback/feedback_strategies.h"

namespace lw {

void FlyingRewardFeedbackStrategy::AddReward(HudResourceType resource, double amount, int particles) {
  rewards_.emplace_back(RewardFlights::Reward{resource, amount, particles, config_.ParticleReleaseDelay, closing_},
                        pending_.Withhold(resource, amount));
}

void FlyingRewardFeedbackStrategy::ShowFeedback(Node& item) {
  for (const auto& [reward, withheld] : rewards_) {
    flights_.Launch(item, reward);
    // Runs even when Launch finds no icon and returns false, so the amount does not stay withheld.
    withheld.Dispose();
  }
}

}  // namespace lw
