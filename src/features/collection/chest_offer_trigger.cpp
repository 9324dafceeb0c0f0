/*
 * Adds up the counts of the stacks, leaving out the tutorial's, and fires on the first drop of
 * that sum to 0.
 */
#include "features/collection/chest_offer_trigger.h"

#include <vector>

#include "features/collection/collection_interfaces.h"

namespace lw {

ChestOfferTriggerStrategy::ChestOfferTriggerStrategy(const ICollectibleChestsPool& chests) {
  std::vector<Observable<int>> counts;
  for (ICollectibleChestTypeModel* stack : chests.GetAllChestTypeModels()) {
    if (stack->Type() != ChestType::Tutorial) counts.push_back(stack->ChestsAmount());
  }
  const Observable<int> held = CombineLatest(counts).Select([](const std::vector<int>& amounts) {
    int total = 0;
    for (const int amount : amounts) total += amount;
    return total;
  });
  // A step from 1 to 0 fires. Starting at 0 does not, since Pairwise needs an earlier value to
  // compare.
  trigger_ = held.Pairwise()
                 .First([](const Change<int>& change) { return change.Previous > 0 && change.Current == 0; })
                 .AsUnit();
}

}  // namespace lw
