#include "app/loading_screen.h"

#include "framework/platform/build_info.h"
#include "support/test_support.h"

namespace lw {
namespace {

TEST(LoadingScreen, WritesTheProgressTruncatedAndTheStepOnlyInADevelopmentBuild) {
  const struct {
    float Share;
    bool ShowsStep;
    std::string Text;
  } cases[] = {
      {0.999F, false, "99 %"}, {1, false, "100 %"}, {0.4F, true, "40 % Managers"}, {0, false, "0 %"}};
  for (const auto& each : cases) EXPECT_EQ(LoadProgressText(each.Share, "Managers", each.ShowsStep), each.Text);
}

TEST(LoadingScreen, NamesTheBuildTheSavegameAndTheAccountLeavingOutWhatIsNotThere) {
  const BuildInfoProvider build(CurrentVersion{.Version = "1.4.0", .BuildNumber = 52});
  const std::string token = build.Token();
  EXPECT_EQ(ComposeSaveGameIDString(build, "0b6e-41", std::string("1D000003")), "1.4.0 52" + token + " 0b6e-41 1D000003");
  EXPECT_EQ(ComposeSaveGameIDString(build, "", std::nullopt), "1.4.0 52" + token);
}

}  // namespace
}  // namespace lw
