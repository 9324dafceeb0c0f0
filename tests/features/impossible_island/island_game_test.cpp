/*
 * Plays the Impossible Island through the running game, from its price and first key to the
 * rewards of a run, its restarts and its tutorials. Keys belong to the forge's server, so a test
 * sets them there and passes the answer on to the client. Starting a run is a server call that
 * takes the key first, which is why a start can be refused, fail or stay unsettled. Completing a
 * run and ending it are separate steps: the first stops the clock, the second closes the run and
 * leads to its popup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "backend/backend_events.h"
#include "currency/super_cash.h"
#include "domain/mine_identifier.h"
#include "features/impossible_island/forge/key_forge_interfaces.h"
#include "features/impossible_island/impossible_island_events.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "features/impossible_island/ui/impossible_island_ui_events.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "items/decorations/decorations_interfaces.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "map/model/map_model.h"
#include "mine/economy/cash_model.h"
#include "savegame/model/selected_savegame_service.h"
#include "savegame/model/service_records.h"
#include "savegame/model/tutorial_records.h"
#include "standins/backend/key_forge.h"
#include "standins/backend/standin_backend.h"
#include "support/game_test.h"

namespace lw {
namespace {

// The island's first mine, Locked from the beginning. Dangerous Shores stays Hidden until a
// completed run here turns it to Locked.
constexpr int DarkShores = 3001;
constexpr int DangerousShores = 3002;

// The helpers resolve their service on each call instead of keeping it, so they also read the
// right game after a Restart or Reload.
class ImpossibleIslandGame : public GameTest {
 protected:
  IImpossibleMinesContainer& Mines() { return Resolve<IImpossibleMinesContainer>(); }
  IImpossibleMineModel& Mine(int id) { return Mines().GetMineForId(id); }
  IActiveImpossibleMineCompletionService& Runs() { return Resolve<IActiveImpossibleMineCompletionService>(); }

  // The forge's server holds the keys; the client takes what it answers.
  void GiveKeys(std::int64_t bronze) {
    // Sets the counts rather than adding to them, and sets silver and gold to 0. The server's
    // answer has to be handed to the updater, or the client would go on showing the old keys.
    Resolve<ICheatsKeyForgeBackend>()
        .SetKeys(bronze, 0, 0)
        .Then(GameLevel().Resolve<IDisposer>(),
              [this](const ForgingStateDto& state) { Resolve<IKeyForgeServerStateUpdater>().UpdateState(state); });
    // Lets the answer arrive, so that the caller can read the keys at once.
    Wait(1);
  }
  // Whether the run started; nullopt when the start failed rather than was refused.
  std::optional<bool> TryStart(int mineId, double seconds = 1) {
    // The results are shared with the callbacks because an answer may come after this function has
    // returned or thrown; references to locals would dangle then.
    auto started = std::make_shared<std::optional<bool>>();
    auto failed = std::make_shared<bool>(false);
    Runs().StartImpossibleMine(mineId).Then(
        GameLevel().Resolve<IDisposer>(), [started](bool ok) { *started = ok; }, [failed] { *failed = true; });
    // The wait has to outlast the way the server fails: one second does for a server that is down,
    // while a lost answer is given 12.
    Wait(seconds);
    // Neither callback ran. Throwing keeps a start that is still waiting from passing as one that
    // failed.
    if (!*started && !*failed) throw std::runtime_error("the start was not answered");
    return *started;
  }
  // For tests with a working server: a failure throws, so false can only mean that the start was
  // refused.
  bool Start(int mineId) {
    const std::optional<bool> started = TryStart(mineId);
    if (!started) throw std::runtime_error("the start failed");
    return *started;
  }
  double IslandCash() { return Resolve<ICashModel>().GetCash(CashType::ImpossibleCash).Value(); }
  // Read from the savegame, so the tests see the progress as it is stored.
  KeyForgeTutorialProgress Progress() { return Resolve<GeneralTutorialSavegame>().KeyForgeTutorialProgress; }
};

TEST_F(ImpossibleIslandGame, ADamagedIslandStartsRepairedAndLosesNothingElse) {
  UseSavegame("island_damaged.json");
  Play("ready");
  EXPECT_EQ(Mine(DarkShores).MedalsEarned().Value(), 0);
  // The medals of the other mine and the unlocked island come through the repair, and the total of
  // 3 is made up of that mine's medals alone.
  EXPECT_EQ(Mine(DangerousShores).MedalsEarned().Value(), 3);
  EXPECT_EQ(Mine(DarkShores).State().Value(), ImpossibleMineState::Locked);
  EXPECT_EQ(Resolve<IActiveImpossibleMineProvider>().CurrentActiveMine().Value(), nullptr);
  EXPECT_FALSE(Runs().ActiveMineId().Value().has_value());
  EXPECT_TRUE(Resolve<IImpossibleIslandUnlockModel>().IsImpossibleIslandUnlocked().Value());
  EXPECT_EQ(Resolve<IImpossibleIslandMedalsModel>().TotalMedalsEarnedAmount().Value(), 3);
  // The repair is in the stored data as well as in the models.
  Play(
      "state /Data/ImpossibleIsland/HasActiveImpossibleMine == false\n"
      "state /Data/ImpossibleIsland/ImpossibleMines/0/MedalsEarned == 0");
}

TEST_F(ImpossibleIslandGame, TheIslandTakesItsPriceOnceTheBalanceCoversIt) {
  Play("ready");
  IImpossibleIslandUnlockModel& island = Resolve<IImpossibleIslandUnlockModel>();
  const CashBalance ice = Resolve<ICashModel>().GetCash(island.UnlockCashType());
  // One short of the price is refused, while the exact price below is enough and leaves 0.
  ice.Set(island.UnlockCost() - 1);
  EXPECT_FALSE(island.UnlockImpossibleIslandCommand().Execute());
  int unlocked = 0;
  const Disposable watch = GlobalBus().OnEvent<ImpossibleIslandUnlockedEvent>().Subscribe(
      GameLevel().Resolve<IDisposer>(), [&] { ++unlocked; });
  ice.Set(island.UnlockCost());
  EXPECT_TRUE(island.UnlockImpossibleIslandCommand().Execute());
  EXPECT_TRUE(island.IsImpossibleIslandUnlocked().Value());
  EXPECT_EQ(ice.Value(), 0);
  EXPECT_EQ(unlocked, 1);
  EXPECT_FALSE(island.UnlockImpossibleIslandCommand().Execute());
}

TEST_F(ImpossibleIslandGame, ACompletedRunPaysItsTiersOnceAndRevealsTheNextMine) {
  Play("ready");
  EXPECT_EQ(Mine(DarkShores).State().Value(), ImpossibleMineState::Locked);
  EXPECT_FALSE(Mine(DarkShores).CanPurchase().Value());
  // Without a key the start is answered with a refusal. It does not fail, or Start would throw.
  EXPECT_FALSE(Start(DarkShores));

  GiveKeys(1);
  EXPECT_TRUE(Mine(DarkShores).CanPurchase().Value());
  // An amount that a fresh run would not have, so that the 10 read after the start shows that the
  // old cash was wiped.
  Resolve<ICashModel>().GetCash(CashType::ImpossibleCash).Set(500);
  int wiped = 0;
  GlobalBus().OnEvent<ImpossibleMineStateWipedEvent>().Subscribe(GameLevel().Resolve<IDisposer>(), [&] { ++wiped; });
  ASSERT_TRUE(Start(DarkShores));
  EXPECT_EQ(wiped, 1);
  EXPECT_EQ(Mine(DarkShores).State().Value(), ImpossibleMineState::Active);
  EXPECT_EQ(Resolve<IKeyCurrencyPersistence>().GetKeys(KeyResourceType::Bronze).Value(), 0);
  EXPECT_EQ(IslandCash(), 10);
  EXPECT_FALSE(Start(DarkShores)) << "a second run while one is in progress";

  // Noted after the start and before the end, so the difference below is the run's reward alone.
  const double superCash = Resolve<IPremiumCurrencyProvider>().SuperCash().Value();
  std::optional<ActiveImpossibleMineEndData> popup;
  Resolve<IImpossibleMineRewardPopupPanelModel>().ShowRewardPopup().Subscribe(
      GameLevel().Resolve<IDisposer>(), [&popup](const ActiveImpossibleMineEndData& end) { popup = end; });
  // Ten minutes pass before the completion and ten more after it. Only the first ten may count,
  // hence a time of at least 600 and less than 1200 seconds in the popup.
  Play("away 600");
  Runs().CompleteCurrentActiveMine();
  Play("away 600");
  Runs().EndCurrentActiveMine();
  Wait(1);

  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->MineWasCompleted);
  // One quick run earns all three tiers at once, listed from 3 down to 1, with a medal for each.
  EXPECT_EQ(popup->RewardTiersEarned, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(popup->TotalMedalsEarned, 3);
  EXPECT_EQ(popup->MedalsEarned, 3);
  EXPECT_EQ(popup->NextMineUnlockedName, "Dangerous Shores");
  // The clock stopped at the completion.
  ASSERT_TRUE(popup->SecondsPassed);
  EXPECT_GE(*popup->SecondsPassed, 600);
  EXPECT_LT(*popup->SecondsPassed, 1200);

  EXPECT_EQ(Mine(DarkShores).State().Value(), ImpossibleMineState::Unlocked);
  EXPECT_EQ(Mine(DarkShores).MedalsEarned().Value(), 3);
  EXPECT_EQ(Mine(DangerousShores).State().Value(), ImpossibleMineState::Locked);
  EXPECT_EQ(Resolve<IPremiumCurrencyProvider>().SuperCash().Value(), superCash + 100);
  EXPECT_TRUE(Resolve<IDecorationPersistence>().IsUnlocked(40));
  EXPECT_FALSE(Runs().ActiveMineId().Value().has_value());
  Play("state /Data/ImpossibleIsland/ImpossibleMines/0/BestTime > 599");
}

// The popups after a run show the named rewards, the decorations and avatars, by their picture and their own name.
TEST_F(ImpossibleIslandGame, EveryNamedRewardOfTheIslandHasItsPopup) {
  Play("ready");
  const IImpossibleMineRewardService& rewards = Resolve<IImpossibleMineRewardService>();
  int named = 0;
  for (int mineId : Resolve<IMineIdentifierData>().ImpossibleMineIds()) {
    for (int tier = 1; tier <= 3; ++tier) {
      for (int itemId : rewards.GetRewardIds(mineId, tier)) {
        const IConsumable* item = rewards.GetConsumableForRewardId(itemId);
        ASSERT_NE(item, nullptr) << itemId;
        // Other kinds of reward are passed over here, but their ids must still lead to an item.
        if (item->Type() != ConsumableType::WarehouseDecoration && item->Type() != ConsumableType::Avatar) continue;
        ++named;
        EXPECT_TRUE(rewards.GetRewardSprite(itemId)) << itemId;
        EXPECT_TRUE(rewards.GetRewardDescriptionText(itemId)) << itemId;
      }
    }
  }
  // Without this the test would also pass if the loops had met no named reward at all.
  EXPECT_GT(named, 0);
  EXPECT_EQ(rewards.GetRewardDescriptionText(5040), "Shore Flag");
}

TEST_F(ImpossibleIslandGame, ARunEndedEarlyPaysNothingAndTheNextStartPaysTheReplayPrice) {
  Play("ready");
  // Three keys, less one for each of the two starts, leave 1 at the end.
  GiveKeys(3);
  EXPECT_EQ(Mine(DarkShores).GetKeyCost(KeyResourceType::Bronze), 1);
  ASSERT_TRUE(Start(DarkShores));
  const double superCash = Resolve<IPremiumCurrencyProvider>().SuperCash().Value();
  // Ended without being completed: the mine becomes Unlocked all the same, but there are no
  // medals, no super cash, and the next mine stays Hidden.
  Runs().EndCurrentActiveMine();
  Wait(1);
  EXPECT_EQ(Mine(DarkShores).State().Value(), ImpossibleMineState::Unlocked);
  EXPECT_EQ(Mine(DarkShores).MedalsEarned().Value(), 0);
  EXPECT_EQ(Mine(DangerousShores).State().Value(), ImpossibleMineState::Hidden);
  EXPECT_EQ(Resolve<IPremiumCurrencyProvider>().SuperCash().Value(), superCash);
  // The keys held over the keys needed: the first start has left 2, and the next costs 1.
  EXPECT_NE(Mine(DarkShores).GetKeyCostString(true, false).find("2/1"), std::string::npos);
  ASSERT_TRUE(Start(DarkShores));
  EXPECT_EQ(Resolve<IKeyCurrencyPersistence>().GetKeys(KeyResourceType::Bronze).Value(), 1);
}

// A start asks the server for the key before the run begins. A call that never reached it takes nothing; one whose
// answer was lost stays noted in the savegame, and the next start asks again with the same id: the key is taken once
// and the run begins.
TEST_F(ImpossibleIslandGame, AStartWhoseAnswerIsLostBeginsItsRunOnceAtTheNextStart) {
  Play("ready");
  GiveKeys(3);
  StandInBackend& server = Resolve<StandInBackend>();
  // Resolves at each call because it is used again after the restart, when the game has been built
  // anew.
  const auto bronze = [this] { return Resolve<IKeyCurrencyPersistence>().GetKeys(KeyResourceType::Bronze).Value(); };
  server.SetMode(StandInBackendMode::Down);
  EXPECT_EQ(TryStart(DarkShores), std::nullopt);
  EXPECT_TRUE(Resolve<PendingServerCallsSavegame>().Calls.empty());

  server.SetMode(StandInBackendMode::LosesAnswers);
  // The server carries this call out and takes the key, but the client can't know it. The start
  // therefore counts as failed, no run begins, and the call stays noted.
  EXPECT_EQ(TryStart(DarkShores, 12), std::nullopt);
  EXPECT_FALSE(Runs().ActiveMineId().Value().has_value());
  ASSERT_EQ(Resolve<PendingServerCallsSavegame>().Calls.size(), 1U);
  // Not a refusal either: until the first call is settled, a second could take another key for the
  // same run.
  EXPECT_EQ(TryStart(DarkShores), std::nullopt) << "a second start while the first is unsettled";

  // The server has to work before the restart, since the noted call is sent again as the game
  // starts.
  server.SetMode(StandInBackendMode::Working);
  Restart();
  Play("ready");
  Wait(3);
  EXPECT_EQ(Runs().ActiveMineId().Value(), DarkShores);
  // Three less one. A server that took the repeated call for a new one would leave 1.
  EXPECT_EQ(bronze(), 2);
  EXPECT_TRUE(Resolve<PendingServerCallsSavegame>().Calls.empty());
  Play("state /Data/ImpossibleIsland/HasActiveImpossibleMine == true");
}

// Unlock on Dark Shores with two bronze keys, while the server or the forge fails: the start is not refused, so the
// player hears of the connection rather than of too few keys, and no run begins; the keys stay.
struct FailedStartCase {
  const char* Name;
  StandInBackendMode Backend;
  StandInKeyForgeMode Forge;
};

class IslandStartFailure : public ImpossibleIslandGame, public testing::WithParamInterface<FailedStartCase> {};

TEST_P(IslandStartFailure, TellsOfTheConnectionRatherThanOfKeys) {
  Play("ready");
  GiveKeys(2);
  std::vector<std::string> banners;
  int connectivity = 0;
  IDisposer& owner = GameLevel().Resolve<IDisposer>();
  GlobalBus().OnEvent<OpenTextBannerEvent>().Subscribe(
      owner, [&banners](const OpenTextBannerEvent& banner) { banners.push_back(banner.Text); });
  GlobalBus().OnEvent<ConnectivityIssuesBannerEvent>().Subscribe(owner, [&connectivity] { ++connectivity; });
  // Opens the mine's panel, which holds the UnlockButton tapped below.
  GlobalBus().Publish(OpenImpossibleMineObjectivesCommand{DarkShores});
  Wait(1);
  // The modes change only now, because GiveKeys above needs a server that answers.
  Resolve<StandInBackend>().SetMode(GetParam().Backend);
  SetKeyForgeMode(GetParam().Forge);
  // Long enough for a silent server too, where the failure shows only once the client stops
  // waiting.
  Play("tap UnlockButton\nwait 12");
  // This mode is set by a free function and not on a service of this game, so it is put back for
  // the tests that follow, ahead of the checks.
  SetKeyForgeMode(StandInKeyForgeMode::Working);
  EXPECT_EQ(connectivity, 1);
  // Counts only the banner about too few keys; other texts may appear.
  EXPECT_EQ(std::ranges::count(banners, ScriptLocalization::Get("ImpossibleIslandForgeKeysFloater")), 0);
  EXPECT_FALSE(Runs().ActiveMineId().Value().has_value());
  EXPECT_EQ(Resolve<IKeyCurrencyPersistence>().GetKeys(KeyResourceType::Bronze).Value(), 2);
}

// The case's name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, IslandStartFailure,
    testing::Values(FailedStartCase{"BackendDown", StandInBackendMode::Down, StandInKeyForgeMode::Working},
                    FailedStartCase{"BackendSilent", StandInBackendMode::Silent, StandInKeyForgeMode::Working},
                    FailedStartCase{"BackendRubbish", StandInBackendMode::Rubbish, StandInKeyForgeMode::Working},
                    FailedStartCase{"AnswerLost", StandInBackendMode::LosesAnswers, StandInKeyForgeMode::Working},
                    FailedStartCase{"ForgeFailing", StandInBackendMode::Working, StandInKeyForgeMode::Failing}),
    [](const auto& info) { return std::string(info.param.Name); });

// The forge's own refusal, too few keys on the server, is the one that sends the player to forge more.
TEST_F(ImpossibleIslandGame, AStartRefusedForTooFewKeysSendsThePlayerToTheForge) {
  Play("ready");
  GiveKeys(2);
  // GiveKeys would pass the 0 on to the client. Here the client must go on believing in 2 keys, so
  // that it sends the start and the refusal comes from the server.
  Resolve<ICheatsKeyForgeBackend>().SetKeys(0, 0, 0);  // the server alone knows
  Wait(1);
  std::vector<std::string> banners;
  GlobalBus().OnEvent<OpenTextBannerEvent>().Subscribe(
      GameLevel().Resolve<IDisposer>(),
      [&banners](const OpenTextBannerEvent& banner) { banners.push_back(banner.Text); });
  GlobalBus().Publish(OpenImpossibleMineObjectivesCommand{DarkShores});
  Play("wait 1\ntap UnlockButton\nwait 3");
  // The whole list is compared, so a second banner would fail the test as well.
  EXPECT_EQ(banners, std::vector<std::string>{ScriptLocalization::Get("ImpossibleIslandForgeKeysFloater")});
  EXPECT_FALSE(Runs().ActiveMineId().Value().has_value());
}

TEST_F(ImpossibleIslandGame, TheRunsClockCountsTimeAwayAndClosedAndStopsAtCompletion) {
  Play("ready");
  GiveKeys(1);
  ASSERT_TRUE(Start(DarkShores));
  Play("away 3600");
  IActiveImpossibleMineModel* run = Resolve<IActiveImpossibleMineProvider>().CurrentActiveMine().Value();
  ASSERT_TRUE(run);
  EXPECT_GE(run->SecondsPassed().Value(), 3600);
  // The argument is the time that passes while the game is closed. Together with the hour away the
  // run must reach at least 3600 + 7200 = 10800 seconds.
  Restart(7200);
  Play("ready");
  // The run's model belonged to the game before the restart, so the old pointer must not be used
  // any more.
  run = Resolve<IActiveImpossibleMineProvider>().CurrentActiveMine().Value();
  ASSERT_TRUE(run);
  EXPECT_GE(run->SecondsPassed().Value(), 3600 + 7200);
  EXPECT_EQ(run->AmountOfPossibleMedals().Value(), 3);
  Runs().CompleteCurrentActiveMine();
  // A day closed follows. Both the completion and its time have to be stored, or the clock would
  // go on from the run's start.
  const std::int64_t atCompletion = run->SecondsPassed().Value();
  Restart(86400);
  Play("ready");
  run = Resolve<IActiveImpossibleMineProvider>().CurrentActiveMine().Value();
  ASSERT_TRUE(run);
  EXPECT_TRUE(run->IsComplete().Value());
  EXPECT_EQ(run->SecondsPassed().Value(), atCompletion);
}

// The end switches to the first mine inside the publish; the grant and the medals come first, the popups in the new
// scene.
TEST_F(ImpossibleIslandGame, AnEndFromInsideTheMineLandsInTheFirstMineWithItsPopup) {
  Play("ready");
  GiveKeys(1);
  ASSERT_TRUE(Start(DarkShores));
  // The player has to be inside the run's mine, as only then does the end have to leave it.
  Resolve<MapModel>().EnterImpossibleMine(DarkShores);
  Wait(3);
  CompositeDisposable owner;  // outlives the scene that the end leaves
  std::optional<ActiveImpossibleMineEndData> popup;
  Resolve<IImpossibleMineRewardPopupPanelModel>().ShowRewardPopup().Subscribe(
      owner, [&popup](const ActiveImpossibleMineEndData& end) { popup = end; });
  ASSERT_EQ(Resolve<ISelectedSavegameService>().SelectedMineNumber(), DarkShores);
  EXPECT_EQ(IslandCash(), 10);
  Runs().CompleteCurrentActiveMine();
  Runs().EndCurrentActiveMine();
  // The end has already run here, but its popup waits for the first mine's scene, which the wait
  // below lets load.
  EXPECT_FALSE(popup) << "before the new scene is built";
  Play("wait 3");
  ASSERT_TRUE(popup);
  // The popup still tells that the player was in the run's mine, although the first mine is
  // selected by now.
  EXPECT_TRUE(popup->SelectedMineIsCurrentActiveMine);
  EXPECT_EQ(Resolve<ISelectedSavegameService>().SelectedMineNumber(), 1);
  EXPECT_EQ(Mine(DarkShores).MedalsEarned().Value(), 3);
  EXPECT_EQ(Mine(DangerousShores).State().Value(), ImpossibleMineState::Locked);
  Play("state /Data/Mines/0/MineNumber == 1");
  // The island's mine was wiped with the run: the next run starts from an empty mine.
  for (const auto& mine : Resolve<ISelectedSavegameService>().Mines()) EXPECT_NE(mine->MineNumber, DarkShores);
}

}  // namespace
}  // namespace lw

namespace lw {
namespace {

// The island's tutorial shows while its price is there and it is locked. The forge's steps follow the player: the
// island bought, a bronze key forged to its end, the key collected (and with it Dark Shores purchasable at once), Dark
// Shores entered. Each step's flag shows only at its step, and the progress never goes back, also across a new scene.
TEST_F(ImpossibleIslandGame, TheTutorialsFollowTheIslandsPurchaseTheFirstKeyAndTheFirstRun) {
  using enum KeyForgeTutorialProgress;
  Play("ready");
  // The order is the whole tutorial, the building with its bronze key, the collect button, the
  // first mine. The model is resolved at each call because the test reloads halfway.
  const auto flags = [this] {
    const IKeyForgeTutorialModel& tutorial = Resolve<IKeyForgeTutorialModel>();
    return std::vector<bool>{
        tutorial.KeyForgeTutorialActive().Value(), tutorial.BuildingAndBronzeKeyTutorialActive().Value(),
        tutorial.CollectButtonTutorialActive().Value(), tutorial.FirstMineNotEnteredTutorialActive().Value()};
  };
  EXPECT_EQ(Progress(), ImpossibleIslandLocked);
  EXPECT_EQ(flags(), (std::vector<bool>{false, false, false, false}));

  IImpossibleIslandUnlockModel& island = Resolve<IImpossibleIslandUnlockModel>();
  const IImpossibleIslandTutorialModel& unlockTutorial = Resolve<IImpossibleIslandTutorialModel>();
  const CashBalance price = Resolve<ICashModel>().GetCash(island.UnlockCashType());
  price.Set(island.UnlockCost() - 1);
  EXPECT_FALSE(unlockTutorial.IsImpossibleIslandTutorialActive());
  // Twice the price, so that what is left after the purchase would still cover it. The tutorial
  // can then end only because the island is unlocked.
  price.Set(island.UnlockCost() * 2);
  EXPECT_TRUE(unlockTutorial.IsImpossibleIslandTutorialActive());
  ASSERT_TRUE(island.UnlockImpossibleIslandCommand().Execute());
  EXPECT_FALSE(unlockTutorial.IsImpossibleIslandTutorialActive()) << "bought, whatever the balance";
  EXPECT_EQ(Progress(), ForgingNotStarted);
  EXPECT_EQ(flags(), (std::vector<bool>{true, true, false, false}));

  IKeyForgeServerState& forge = Resolve<IKeyForgeServerState>();
  forge.StartForgingProcess(KeyResourceType::Bronze, 600);
  Wait(1);
  EXPECT_EQ(Progress(), ForgingNotComplete);
  // While the key is being forged the player has nothing to do, so no flag shows.
  EXPECT_EQ(flags(), (std::vector<bool>{false, false, false, false}));
  // A speed-up moves the end in place: the countdown never passes through 0 on its way.
  ASSERT_TRUE(forge.RunningProcess().Value());
  (*forge.RunningProcess().Value())->SpeedUp(595);
  // 600 - 1 - 595 leaves about 4 seconds. The key is still being forged after this second, and
  // done within the five that follow.
  Wait(1);
  EXPECT_EQ(Progress(), ForgingNotComplete);
  Wait(5);
  EXPECT_EQ(Progress(), KeyNotCollected);
  EXPECT_EQ(flags(), (std::vector<bool>{true, false, true, false}));

  const auto& running = forge.RunningProcess().Value();
  ASSERT_TRUE(running);
  (*running)->Finish();
  // The progress moves on only when the server's answer to Finish has brought the key.
  Wait(1);
  EXPECT_EQ(Progress(), FirstMineNotEntered) << "the key makes Dark Shores purchasable at once";
  EXPECT_EQ(flags(), (std::vector<bool>{true, false, false, true}));

  // A new scene builds the tutorial again from the stored progress, which must show the same step.
  Reload();
  Play("ready");
  EXPECT_EQ(flags(), (std::vector<bool>{true, false, false, true}));
  ASSERT_TRUE(Start(DarkShores));
  EXPECT_EQ(Progress(), Complete);
  EXPECT_EQ(flags(), (std::vector<bool>{false, false, false, false}));
}

// A player who holds a bronze key before the forge's tutorial asks for one skips the forging steps.
TEST_F(ImpossibleIslandGame, AKeyHeldBeforeTheTutorialSkipsItsForgingSteps) {
  Play("ready");
  // The step is written straight into the savegame, and the reload makes the tutorial start from
  // it.
  Resolve<GeneralTutorialSavegame>().KeyForgeTutorialProgress = KeyForgeTutorialProgress::WaitingForKeys;
  Reload();
  Play("ready");
  // Without a key the step stays as it was, so the jump below is due to the key alone.
  EXPECT_EQ(Progress(), KeyForgeTutorialProgress::WaitingForKeys);
  GiveKeys(1);
  EXPECT_EQ(Progress(), KeyForgeTutorialProgress::FirstMineNotEntered);
  EXPECT_TRUE(Resolve<IKeyForgeTutorialModel>().FirstMineNotEnteredTutorialActive().Value());
}

}  // namespace
}  // namespace lw
