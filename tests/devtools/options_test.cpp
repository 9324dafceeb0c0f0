/*
 * Runs the debug options and the console against a whole game, and a few of their helpers alone.
 * Fixture tests mix three ways in: UseOption by category and name, Play scripts that tap and wait
 * like a player, and raw SendInput for keys and pasted text. Options answer with the value that
 * holds after the call, so one call can write and check. Some settings live in process-wide
 * objects such as Platform and DragSettings, and a test that changes those puts them back.
 */
#include "app/application.h"
#include "devtools/debug_console.h"
#include "devtools/debug_options.h"
#include "devtools/options/application_options.h"
#include "engine/core/engine_log.h"
#include "engine/files/files.h"
#include "engine/platform/desktop.h"
#include "engine/platform/platform.h"
#include "engine/scene/stage.h"
#include "engine/ui/drag_settings.h"
#include "managers/model/manager_effect.h"
#include "mine/bonus/bonus_tree.h"
#include "savegame/storage/savegame_files.h"
#include "savegame/storage/string_compressor.h"
#include "support/game_test.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// Sets the build kind but starts nothing: the tests call Play themselves, since some need options
// set first or no running game at all.
class DevtoolsTest : public GameTest {
 protected:
  DevtoolsTest() { options_.EngineSetup.Build = BuildKind::Development; }

  std::string Use(const std::string& category, const std::string& name, std::optional<std::string> value = {}) {
    return App().UseOption(category, name, std::move(value));
  }
};

TEST_F(DevtoolsTest, EveryOptionWorksOnARunningGame) {
  // Some options log errors on purpose or when used with their present values; these are announced
  // up front so that they do not fail the run.
  Play(
      "ready\nexpect-error \"debug Option Log\"\nexpect-error \"-1000\"\nexpect-error \"The event season cannot "
      "start\"\naway "
      "1");
  Use("Testing", "CustomAppAnalyticsEvent", "probe");
  auto& root = Resolve<DebugOptions>();
  for (const DebugOption& page : root.Options()) {
    // Using a page opens it, which makes ShownOptions list that page's entries.
    page.Use();
    for (const DebugOption* option : root.ShownOptions()) {
      // Entries of the root's own category are skipped, so the inner loop stays on the opened
      // page.
      if (option->Category == DebugOptions::CategoryName) continue;
      if (option->Name == "ThrowReflectionError" || option->Name == "QuitAfterNSeconds") continue;
      SCOPED_TRACE(option->Name);
      // Refilled before each option, so that one option's spending cannot starve the next.
      Use("Cash", "GiveMeAllCurrencies");
      // A writable option gets its own current value back, which must be accepted; an action is
      // called without a value.
      EXPECT_NO_THROW(option->Use(option->Write ? std::optional(option->Read()) : std::nullopt));
      // Gives delayed effects time to show, then waits until the game is ready again, in case the
      // option reloaded it.
      Play("wait 0.05\nready");
    }
  }
}

TEST_F(DevtoolsTest, ValuesAreCheckedAndShowTheRealState) {
  Play("ready");
  EXPECT_EQ(Use("Application", "TargetFramerate"), "60");
  EXPECT_EQ(Use("Application", "TargetFramerate", "20"), "20");
  // Values beyond the range are cut to it, here from 99 to 10, and the answer shows what was
  // really set.
  EXPECT_EQ(Use("Debug Time", "TimeScale", "99"), "10");
  EXPECT_EQ(Use("Debug Time", "OfflineSeconds", "90000"), "90000");
  // Both options share one duration: 90000 / 3600 = 25 hours.
  EXPECT_EQ(Use("Debug Time", "OfflineHours"), "25");
  EXPECT_EQ(Use("Cash", "CashAmount", "1e200"), "1.0e+200");
  EXPECT_EQ(Use("Cash", "CashType", "Ice"), "Ice");
  // CashType picks the currency that CashAmount works on, so the amount just written must not
  // appear under Ice.
  EXPECT_NE(Use("Cash", "CashAmount"), "1.0e+200");

  // Refused in turn: text that is no number, an unknown name, and a value given to an action. An
  // option looked up under the wrong category is reported as a missing key instead.
  EXPECT_THROW(Use("Cash", "CashAmount", "plenty"), ArgumentError);
  EXPECT_THROW(Use("Cash", "CashType", "Mud"), ArgumentError);
  EXPECT_THROW(Use("Cash", "MaxOutMine", "1"), ArgumentError);
  EXPECT_THROW(Use("Testing", "ColorizedLogsWarning", "x"), ArgumentError);
  EXPECT_THROW(Use("Testing", "MaxOutMine"), KeyNotFoundError);
}

TEST(DragThreshold, IsScaledUpOnDenserScreens) {
  // The scale is the density over 160, at least 1, and the result is cut to a whole number: 39 at
  // 320 gives 78, 39 at 161 gives 39.24 and so 39, and 39 at 100 stays as it is.
  const struct {
    int Distance;
    float DotsPerInch;
    int Scaled;
  } cases[] = {{39, 160, 39}, {39, 320, 78}, {39, 100, 39}, {39, 161, 39}, {10, 480, 30}, {0, 480, 0}};
  for (const auto& test : cases) {
    EXPECT_EQ(ScaledDragThreshold(test.Distance, test.DotsPerInch), test.Scaled)
        << test.Distance << " at " << test.DotsPerInch;
  }
}

class DurationPage final : public AbstractDebugOptionsContainer {
 public:
  // The options work on the field itself, not on a copy, so writes to either side show on the
  // other.
  DurationPage() : AbstractDebugOptionsContainer("Durations") { AddDuration(seconds, 0, 1); }

  const DebugOption& Option(const std::string& name) const {
    for (const DebugOption& option : Options()) {
      if (option.Name == name) return option;
    }
    throw KeyNotFoundError(name);
  }

  std::int64_t seconds = 90;
};

// Each unit writes the one stored duration, which the others read back cut to their own unit.
TEST(DurationOptions, EveryUnitWritesTheOneDurationAndReadsItInItsOwnUnit) {
  DurationPage page;
  EXPECT_EQ(page.Option("Seconds").Read(), "90");
  // 90 seconds are one whole minute and no whole hour; the rest is dropped in the answer but stays
  // stored.
  EXPECT_EQ(page.Option("Minutes").Read(), "1");
  EXPECT_EQ(page.Option("Hours").Read(), "0");
  page.Option("Hours").Write("2");
  EXPECT_EQ(page.seconds, 7200);
  EXPECT_EQ(page.Option("Minutes").Read(), "120");
  // A write replaces the whole duration and is not added to the two hours: 3 * 60 = 180.
  page.Option("Minutes").Write("3");
  EXPECT_EQ(page.seconds, 180);
  // 2^40 seconds do not fit a 32-bit int, so the answer stops at its largest value instead of
  // wrapping.
  page.seconds = std::int64_t{1} << 40;
  EXPECT_EQ(page.Option("Seconds").Read(), "2147483647");
}

TEST_F(DevtoolsTest, TheDragThresholdIsKeptAndReachesTheEngineWhenWritten) {
  Play("ready");
  // Both values belong to the process and not to this game, so they are kept here and restored at
  // the end for later tests.
  const float engine = DragSettings::Get().Threshold;
  const float dotsPerInch = Platform::Get().DotsPerInch;
  EXPECT_EQ(Use("Application", "DragThreshold"), "39");
  // Reading the option must leave the engine's threshold alone.
  EXPECT_EQ(DragSettings::Get().Threshold, engine);
  Platform::Get().DotsPerInch = 320;
  EXPECT_EQ(Use("Application", "DragThreshold", "25"), "25");
  // The option keeps the unscaled 25, while the engine gets 25 * 320 / 160 = 50.
  EXPECT_EQ(DragSettings::Get().Threshold, 50);
  Platform::Get().DotsPerInch = dotsPerInch;
  DragSettings::Get().Threshold = engine;
}

TEST_F(DevtoolsTest, AnOptionOfTheGameFailsCleanlyWithoutOne) {
  // No Play has run yet, so there is no game for the option to work on.
  EXPECT_THROW(Use("Cash", "MaxOutMine"), NullReferenceError);
  Play("ready\noption Managers UseDebugTime true");
  Restart();
  Play("ready");
  EXPECT_TRUE(ManagerEffectDebugSettings::Get().UseDebugTime);
}

TEST_F(DevtoolsTest, TheBonusTreeIsCopiedAsAGraph) {
  Play("ready\noption Testing PrintTree");
  const std::string root = Resolve<IBonusTree>().GetAllNodes().front()->Name();
  const std::string graph = Clipboard::Text();
  // The first node must open the graph, with factor and result still at 1 in a fresh game; the
  // check after it wants at least one edge leaving that node.
  EXPECT_TRUE(graph.starts_with("digraph G {\n\t" + root + "[shape=record, label=\"{" + root +
                                "|{Factor:|1}|{Result:|1}}\"];\n"));
  EXPECT_NE(graph.find("\n\t" + root + " -> "), std::string::npos);
}

TEST_F(DevtoolsTest, ABlockedSavegameCannotBeWritten) {
  // The writer throws, and leaves the report to its caller.
  Play("ready\noption Application SavegameWriteAccessBlocked true");
  EXPECT_THROW(Resolve<ISavegameFileWriter>().WriteJsonFile(App().SavegameJson()), IoError);
  // Lifting the block makes the same write succeed, which ties the failure above to the switch.
  Use("Application", "SavegameWriteAccessBlocked", "false");
  EXPECT_NO_THROW(Resolve<ISavegameFileWriter>().WriteJsonFile(App().SavegameJson()));
}

TEST_F(DevtoolsTest, ErrorsAndExceptionsFlashAsSwitched) {
  Play("ready\nexpect-error \"boom\"\noption Testing ShowErrors false");
  const Node& flash = *Stage::Get().Find("ExceptionFlash");
  QORLogger::Error("boom");
  // With ShowErrors off a logged error leaves the flash dark, but an exception caught by Guarded
  // still lights it.
  EXPECT_EQ(flash.Alpha(), 0);
  Guarded([] { throw Error("boom"); });
  EXPECT_EQ(flash.Alpha(), 1);
  Play("wait 0.5\noption Testing ReloadGame");
  EXPECT_EQ(flash.Alpha(), 0);
}

TEST_F(DevtoolsTest, TheConsoleKeepsInputFromTheGameWhileItIsOpen) {
  // The tap on SettingsButton must not reach the game behind the console, and back must close the
  // console instead of asking to quit.
  Play("ready\ntap OpenConsole\ntap SettingsButton\nwait 0.5\nno MusicToggle\nback\nwait 0.5\nno ConfirmQuit");
  EXPECT_FALSE(Resolve<DebugConsole>().IsOpen());

  // The first button of the page is that of the most used options.
  SendInput({.Kind = InputKind::ConsoleKey});
  Play("wait 0.1\ntap 40 100\nwait 0.1");
  EXPECT_EQ(Resolve<DebugOptions>().ChosenAction(), "MostUsed");
}

TEST_F(DevtoolsTest, AnOptionThatFailsInTheConsoleEndsOnlyItself) {
  struct Page final : AbstractDebugOptionsContainer {
    // The blanks sort it to the top.
    Page() : AbstractDebugOptionsContainer("  Trial") {
      // Counts before it throws, so Uses tells how often the action ran although it never
      // finishes.
      AddAction("Fail", [this] { throw Error("trial " + std::to_string(++Uses)); });
    }
    int Uses = 0;
  };
  Play("ready\nexpect-error \"trial\"");
  Page& page = Make<Page>(App().ProjectContainer());
  // Registering puts the page into the console's options, and Use opens it, so the taps below land
  // on its Fail button.
  Resolve<DebugOptions>().Register("Trial", page).Use();
  Play("tap OpenConsole\nwait 0.1\ntap 30 100\nwait 0.1\ntap 30 100\nwait 0.1");
  // The second tap ran too: the first exception left the console and its button working.
  EXPECT_EQ(page.Uses, 2);
  Play("back\ntap BuildShaft");
}

TEST_F(DevtoolsTest, ADamagedSavegameChangesNothing) {
  // Loading the damaged text may log errors, which are not what is tested here.
  options_.AllowErrors = true;
  Play("ready\noption Cash SuperCash 41\ntap SavegameButton\nwait 0.5\ntap SavegameInput\ntype \"{oops\"");
  // The amount of 41 set before must survive the failed load, and the screens must still close and
  // respond.
  Play("tap LoadSavegame\nwait 0.5\nstate /Data/Resources/SuperCash == 41\nback\nwait 0.5\ntap SettingsButton");
}

TEST_F(DevtoolsTest, ASavegameLoadsFromPastedTextInBothFormsAndFromAFile) {
  Play("ready\noption Cash SuperCash 41");
  const std::string json = App().SavegameJson();
  files::CreateFolder(Platform::Get().DataDir + "/savegames");
  files::Replace(Platform::Get().DataDir + "/savegames/kept.json", json);
  // Spending down to 0 before each load means that a later 41 can only come from the loaded
  // savegame.
  const std::string spendAndOpen = "option Cash SuperCash 0\ntap SavegameButton\nwait 0.5\n";
  const std::string isRestored = "ready\nstate /Data/Resources/SuperCash == 41";

  for (const std::string& pasted : {json, StringCompressor::CompressString(json)}) {
    Play(spendAndOpen + "tap SavegameInput");
    // The leading blank checks that pasted text is accepted with white space around it, as JSON
    // and compressed.
    SendInput({.Kind = InputKind::Text, .Text = " " + pasted});
    Play("tap LoadSavegame\n" + isRestored);
  }
  // The file is listed by its name without the extension.
  Play(spendAndOpen + "tap EverydaySavegames\nwait 0.5\ntap \"kept\"\n" + isRestored);
}

}  // namespace
}  // namespace lw
