/*
 * Drives two hand-fed sources through the operations that chain, recover and wrap them, and
 * compares all that a Recorder collects. Recorders attach before the sources move where the course
 * of the bar matters, and afterwards where a late subscriber must still get the outcome.
 */
#include "utility/progress/operation_progress.h"

#include "support/recorder.h"
#include "support/test_support.h"

namespace lw {
namespace {

class OperationProgressTest : public testing::Test {
 protected:
  CompositeDisposable owner;
  Progression<int> first;
  Progression<int> second;
};

TEST_F(OperationProgressTest, ContinueWithGivesEachHalfOfTheBar) {
  const auto both = first.ContinueWith(owner, [this] { return second; }).Select(owner, std::negate<int>());
  Recorder bar(both.Progress());
  first.OnProgress(0.5F);
  first.OnSuccess(1);
  // The second source fills the upper half, so its 0.5 shows as 0.5 + 0.5 / 2 = 0.75. The 1.7
  // counts as 1, and the success after it does not repeat that 1.
  second.OnProgress(0.5F);
  second.OnProgress(1.7F);
  second.OnSuccess(2);
  EXPECT_EQ(bar.Values, (std::vector{0.F, 0.25F, 0.5F, 0.75F, 1.F}));
  EXPECT_EQ(Recorder(both.Success()).Values, std::vector{-2});
}

TEST_F(OperationProgressTest, AFallbackHidesTheFirstFailureButNotItsOwn) {
  const auto either = first.ToFallback(owner, [this] { return second; });
  Recorder bar(either.Progress());
  Recorder errors(either.Error().Select([](const Failure& failure) { return failure.Message(); }));
  first.OnProgress(0.8F);
  first.OnError(IoError("cache"));
  // The bar drops from 0.8 to 0.5, because the fallback starts at the upper half however far the
  // first source got.
  second.OnProgress(0.5F);
  second.OnError(IoError("server"));
  EXPECT_EQ(bar.Values, (std::vector{0.F, 0.8F, 0.5F, 0.75F}));
  EXPECT_EQ(errors.Values, std::vector<std::string>{"server"});
}

TEST_F(OperationProgressTest, WrapsPromises) {
  const auto rejected = Promise<int>::Rejected(IoError("x"));
  const auto failed = ToProgress(owner, rejected);
  EXPECT_EQ(Recorder(failed.Start()).Values.size(), 1U);
  EXPECT_EQ(failed.Progress().Value(), 1);
  EXPECT_EQ(Recorder(failed.Error()).Values.size(), 1U);
  EXPECT_TRUE(Recorder(failed.Success()).Values.empty());
  EXPECT_EQ(Recorder(ToProgress(owner, Promise<int>::Resolved(0)).Success()).Values, std::vector{0});

  // The promise has already failed, so the fallback's 0.3 shows unscaled, not as 0.65.
  second.OnProgress(0.3F);
  EXPECT_EQ(ToProgressWithFallback(owner, rejected, [this] { return second; }).Progress().Value(), 0.3F);
}

}  // namespace
}  // namespace lw
