/*
 * Runs playtest scripts against a toy game built from one small template, and checks what they
 * print or how they fail. Play starts a new ToyGame for each script, so counts and balances begin
 * at zero every time, while options_ and the folder last for the whole test. The toy's handlers
 * give the scripts something to observe: clicks on Dig raise a number in its savegame, the back
 * key toggles the dialog, and a change of connection logs an error.
 */
#include "playtest/playtest.h"

#include <gmock/gmock.h>

#include <sstream>

#include "engine/assets/picture.h"
#include "engine/core/frame_loop.h"
#include "engine/json/json.h"
#include "engine/runtime/app_events.h"
#include "engine/scene/space.h"
#include "engine/scene/stage.h"
#include "engine/ui/button.h"
#include "engine/ui/screen_listing.h"
#include "engine/ui/template_library.h"
#include "engine/ui/view.h"
#include "support/test_support.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

using testing::HasSubstr;

// A consent screen, two buttons, and a dialog that the back key opens over them.
class ToyGame final : public IPlayedGame {
 public:
  // engine_ has to exist before the template and the scene are made. Broken lies 2000 units to the
  // side, off the screen. AcceptConsent comes last and fills the screen, so Dig can be tapped only
  // once that button is gone.
  explicit ToyGame(const EngineOptions& options) : engine_(options) {
    TemplateLibrary::Get().DefineTemplate("toy", R"(
        <Node name="Toy" anchor="fill">
          <Button name="Dig" size="200 60" pos="0 100" color="#f00"><Label text="Dig #1 now" anchor="fill"/></Button>
          <Button name="Broken" size="200 60" pos="2000 0" color="#f00"/>
          <Node name="Dialog" anchor="fill" blocks="true" active="false">
            <Image anchor="fill" color="#00f"/><Button name="ConfirmQuit" size="400 400" color="#fff"/>
          </Node>
          <Button name="AcceptConsent" anchor="fill" color="#000"/>
        </Node>)");
    Node& root = BuildTemplate("toy", Stage::Get().CreateScene("Game").AddChild().Add<Canvas>().GetNode());
    const auto onClick = [&](const char* name, Action action) {
      root.Find(name)->Get<Button>()->OnClick().Subscribe(owner_, action);
    };
    onClick("AcceptConsent", [&root] { root.Find("AcceptConsent")->Destroy(); });
    onClick("Dig", [this] { ++digs_; });
    onClick("ConfirmQuit", [] { AppEvents::Get().RequestQuit(); });
    // Back toggles the dialog until JamDialog is set; from then on it leaves the dialog open, a
    // dead end for the monkey to find.
    AppEvents::Get().OnBackKey().Subscribe(
        owner_, [this, dialog = root.Find("Dialog")] { dialog->SetActive(isJammed_ || !dialog->IsActiveSelf()); });
  }

  Engine& GetEngine() override { return engine_; }
  bool IsReady() override { return FrameLoop::Time() > 1; }
  bool IsBackInPlay() override { return !FindOnScreen("Dialog"); }
  std::vector<Balance> Balances() override { return {{"gold", gold_}}; }
  std::string SavegameJson() override {
    // Ticks is too large for a double, whose neighbours are 128 apart here: read as one, it would
    // equal the 639000000000000000 that a script compares it with, and the > would fail.
    return Json::Object({{"Digs", digs_}, {"Now", Clock::UtcNow().ToIso()}, {"Ticks", 639'000'000'000'000'001}})
        .ToString();
  }
  void SetOnline(bool) override { Logger("Toy").Error("The cable is loose"); }
  std::string UseOption(const std::string&, const std::string& name, const std::optional<std::string>& value) override {
    // stod also reads "nan" and "inf", which the monkey's test uses.
    if (name == "Gold") gold_ = std::stod(*value);
    if (name == "JamDialog") isJammed_ = true;
    return "";
  }

 private:
  Engine engine_;
  // Declared after engine_, so the subscriptions go before the engine does.
  CompositeDisposable owner_;
  int digs_ = 0;
  double gold_ = 0;
  bool isJammed_ = false;
};

class Scripts : public testing::Test {
 protected:
  // What the script printed, followed by its failure if there was one.
  std::string Play(const std::string& script) {
    std::ostringstream output;
    options_.EngineSetup.DataDir = options_.ShotFolder = folder_.Path();
    Playtest playtest(
        options_, [](const EngineOptions& options) { return std::make_unique<ToyGame>(options); }, output);
    try {
      // The added line counts in failure messages: a script of an empty line and "see Gold" fails
      // at script:3.
      playtest.Run("ready\n" + script);
      playtest.Quit();
    } catch (const PlaytestFailure& failure) {
      output << failure.what();
    }
    return output.str();
  }

  TemporaryFolder folder_;
  PlaytestOptions options_;
};

TEST_F(Scripts, ReachATargetByPathTextOrPlace) {
  // Three clicks count: by path, by text, and by the hold at 270 380, which is Dig's middle, 100
  // above the centre at 270 480. The drag from the same place adds none. Once back opens the
  // dialog, the listing holds only its button.
  EXPECT_EQ(Play(R"(tap Toy/Dig  # a comment
                    tap "Dig #1"
                    hold 270 380 0.5
                    drag 270 380 270 100
                    state /Digs
                    state /Ticks > 639000000000000000
                    away -3600
                    state /Now == "2026-01-05T09:00:02Z"
                    no Broken
                    back
                    no "Dig"
                    screen)"),
            "3\nbutton 270 480 400 400 Game/Toy/Dialog/ConfirmQuit on\n");
}

TEST_F(Scripts, FailWithTheLineTheReasonAndTheScreen) {
  EXPECT_THAT(Play("\nsee Gold"), testing::AllOf(HasSubstr("script:3: see Gold\n  Gold is not on screen\n"),
                                                 HasSubstr("Game/Toy/Dig \"Dig #1 now\"\n")));
  // With the dialog open, a path still finds Dig and reports what covers it, while a quoted text
  // finds nothing.
  const std::pair<const char*, const char*> cases[] = {
      {"back\ntap Dig", "Dig is covered by Game/Toy/Dialog"},
      {"back\ntap \"Dig\"", "is not on screen"},
      {"tap Broken", "Broken is not on screen"},
      {"no Dig", "Dig is on screen"},
      {"state /Digs >= 1", "the value is 0"},
      {"state /Gold", "nothing at /Gold"},
      {"dance", "no such command"},
      {"wait soon", "expected a number"},
      {"back twice", "did not expect"},
      {"see \"Dig", "not closed"},
      {"type \"x\"", "no text field"},
      {"option \"Cash\" Add", "need --dev"},
      {"back\ntap ConfirmQuit\nback", "the game has quit"},
      {"expect-error \"plug\"\noffline", "an error was logged: [Toy] The cable is loose"},
  };
  for (const auto& [script, reason] : cases) EXPECT_THAT(Play(script), HasSubstr(reason)) << script;
}

TEST_F(Scripts, PassWithAnErrorThatIsAnnouncedOrAllowed) {
  // Both commands log the error, and one announcement covers the two.
  EXPECT_EQ(Play("expect-error \"cable\"\noffline\nonline"), "");
  options_.AllowErrors = true;
  EXPECT_EQ(Play("offline"), "");
}

TEST_F(Scripts, TheMonkeyFollowsItsSeedAndNeverQuits) {
  // The time is the only output, and it depends on how the monkey spent its steps, so it serves as
  // a trace of the run.
  const std::string script = "monkey 300\nstate /Digs > 0\nstate /Now";
  const std::string first = Play(script);
  EXPECT_TRUE(first.starts_with("\"2026-")) << first;
  EXPECT_EQ(Play(script), first);
  options_.EngineSetup.Seed = 2;
  EXPECT_NE(Play(script), first);
}

TEST_F(Scripts, TheMonkeyReportsUnsoundBalancesAndDeadEnds) {
  options_.EngineSetup.Build = BuildKind::Development;
  const std::pair<std::string, const char*> cases[] = {
      {"Gold -1", "gold is -1"},
      {"Gold nan", "gold is nan"},
      {"Gold inf", "gold is inf"},
      {"JamDialog\nback", "cannot be left"},
  };
  for (const auto& [fault, report] : cases) EXPECT_THAT(Play("option Toy " + fault + "\nmonkey 3"), HasSubstr(report));
}

TEST_F(Scripts, AShotShowsTheFrameAtTheChosenSize) {
  options_.EngineSetup.Width = 270;
  options_.EngineSetup.Height = 480;
  EXPECT_EQ(Play("shot frames/shot.png"), "");
  const Bitmap shot = LoadPng(folder_.File("frames/shot.png"));
  EXPECT_EQ(shot.Width, 270);
  // At half the size of the 540 by 960 layout, this is the point 180 360, just inside the corner
  // of Dig, which spans 170 to 370 across and 350 to 410 down.
  EXPECT_EQ(shot.At(90, 180), (Pixel{255, 0, 0, 255}));
}

TEST_F(Scripts, AShotStaysInsideItsFolder) {
  // The last name starts in a subfolder but climbs out by two steps.
  for (const std::string& name :
       {folder_.File("shot.png"), std::string("../shot.png"), std::string("a/../../shot.png")})
    EXPECT_THAT(Play("shot " + name), HasSubstr("is a file inside the shots folder")) << name;
}

}  // namespace
}  // namespace lw
