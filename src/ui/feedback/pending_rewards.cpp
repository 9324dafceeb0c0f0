/*
 * Each Withhold and each disposal of its result adds the resource's total up anew.
 */
#include "ui/feedback/pending_rewards.h"

#include <numeric>

namespace lw {

Disposable PendingRewards::Withhold(HudResourceType resource, double amount) {
  Account& account = accounts_[resource];
  const auto entry = account.Amounts.insert(amount);
  account.AddUp();
  return Disposable([&account, entry] {
    // Erasing by iterator removes one entry: of two equal amounts, the other stays pending.
    account.Amounts.erase(entry);
    account.AddUp();
  });
}

void PendingRewards::Account::AddUp() const {
  Sum.Set(std::accumulate(Amounts.begin(), Amounts.end(), 0.0));
}

}  // namespace lw
