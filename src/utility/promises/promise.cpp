/*
 * Chains two promises so that the second's outcome is taken up once the first settles; a first
 * failure is held back until then.
 */
#include "utility/promises/promise.h"

namespace lw {

Promise<> WaitAll(IDisposer& owner, const Promise<>& first, const Promise<>& second) {
  const auto afterFailure = [&owner, second](const Failure& firstReason) {
    return second.ThenContinueWith(
        owner, [firstReason] { return Promise<>::Rejected(firstReason); },
        [firstReason](const Failure& reason) {
          // Both failed: the first's message leads.
          return Promise<>::Rejected(Error(firstReason.Message() + reason.Message()));
        });
  };
  return first.ThenContinueWith(
      owner, [second] { return second; }, afterFailure);
}

}  // namespace lw
