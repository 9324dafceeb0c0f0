/*
 * Checks that a load share becomes a percentage cut down, not rounded (0.999 gives 99%), and that
 * the step follows only when asked for.
 */
#include "app/loading_screen.h"

#include "support/test_support.h"

namespace lw {
namespace {

TEST(LoadingScreen, WritesTheProgressTruncatedAndTheStepOnlyInADevelopmentBuild) {
  const struct {
    float Share;
    bool ShowsStep;
    std::string Text;
  } cases[] = {{0.999F, false, "99%"}, {1, false, "100%"}, {0.4F, true, "40% Managers"}, {0, false, "0%"}};
  for (const auto& each : cases) EXPECT_EQ(LoadProgressText(each.Share, "Managers", each.ShowsStep), each.Text);
}

}  // namespace
}  // namespace lw
