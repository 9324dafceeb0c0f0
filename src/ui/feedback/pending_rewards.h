#pragma once

#include <map>
#include <set>

#include "domain/hud_resource_type.h"
#include "engine/reactive/property.h"

namespace lw {

// Rewards that are paid while their popup is still to come. The counters leave them out: or else such a reward would
// show at once, vanish when its particles are announced, and climb a second time.
class PendingRewards {
 public:
  // The amount is pending until the result is disposed, or the game scene ends.
  [[nodiscard]] Disposable Withhold(HudResourceType resource, double amount);
  ReadOnlyProperty<double> AmountOf(HudResourceType resource) { return accounts_[resource].Sum; }

 private:
  struct Account {
    // Summed anew at each change: amounts differ so vastly that a running sum would not come back to 0.
    std::multiset<double> Amounts;
    ReactiveProperty<double> Sum;

    void AddUp() const;
  };

  std::map<HudResourceType, Account> accounts_;
};

}  // namespace lw
