#include <gtest/gtest.h>

#include <filesystem>

#include "features/social/expeditions/expedition_state_model.h"
#include "features/social/expeditions/expeditions_interfaces.h"
#include "framework/lifetime/disposer.h"
#include "savegame/model/service_records.h"
#include "savegame/model/social_records.h"
#include "standins/backend/standin_backend.h"
#include "support/game_test.h"
#include "support/source_path.h"

namespace lw {
namespace {

constexpr auto Paid = R"(state /Data/Inventory/ConsumableInventory/Consumables == [{"Id":1,"Amount":2}])";
constexpr auto Unpaid = R"(state /Data/Inventory/ConsumableInventory/Consumables == [])";

struct CollectCase {
  StandInBackendMode Mode;
  // What the game holds before it starts again, where the mode decides it.
  std::optional<bool> PaidAtOnce;
  std::optional<bool> LeftNoted;
};

// An ended expedition of the staged ticket, which pays two boosts of item 1.
class ExpeditionCollectGame : public GameTest {
 protected:
  ExpeditionCollectGame() {
    UseSavegame("expeditions_open.json");
    std::filesystem::copy_file(SourcePath("tests/saves/expeditions_boost_ticket.json"),
                               dataFolder_.File("standin_backend.json"),
                               std::filesystem::copy_options::overwrite_existing);
  }

  ExpeditionSystemStateModel& State() { return Resolve<ExpeditionSystemStateModel>(); }
  std::size_t Notes() { return Resolve<PendingServerCallsSavegame>().Calls.size(); }

  void EndAnExpedition() {
    Play(
        "ready\nwait 3\ntap ExpeditionButton/Button\nwait 2\ntap \"Choose an Expedition\"\nwait 2\ntap \"Start\"\nwait "
        "3");
    Resolve<ICheatExpeditionBackend>().FastForwardActiveExpedition().Subscribe(GameLevel().Resolve<IDisposer>(),
                                                                               [](Unit) {});
    Play("wait 2\ntap ExpeditionReload/Button\nwait 2\nsee \"Done\"");
  }
};

// Collected while the server misbehaves; the game then starts again with the server working.
class ExpeditionCollect : public ExpeditionCollectGame, public testing::WithParamInterface<CollectCase> {};

TEST_P(ExpeditionCollect, PaysTheRewardsAndMovesTheStreakOnceOnBothSides) {
  EndAnExpedition();
  Play(Unpaid);
  Resolve<StandInBackend>().SetMode(GetParam().Mode);
  Play("tap \"Collect\"\nwait 12");
  if (GetParam().PaidAtOnce) Play(*GetParam().PaidAtOnce ? Paid : Unpaid);
  if (GetParam().LeftNoted) {
    EXPECT_EQ(Notes(), *GetParam().LeftNoted ? 1U : 0U);
  }

  Resolve<StandInBackend>().SetMode(StandInBackendMode::Working);
  Restart();
  Play("ready\nwait 5\ntap ExpeditionButton/Button\nwait 3");
  // A collect that never ran leaves the expedition to collect.
  if (State().ActiveExpedition().Value() && !State().RewardsCollected()) Play("tap \"Collect\"\nwait 3");

  Play(Paid);
  Play("state /Data/PlayWithFriends/ExpeditionSystemState/ContinuousSoloExpeditions == 1");
  Play("state /Data/PlayWithFriends/ExpeditionSystemState/HasActiveExpedition == false");
  EXPECT_EQ(Notes(), 0U);
  Restart();
  Play("ready\nwait 5");
  Play(Paid);
  EXPECT_EQ(State().ActiveExpedition().Value(), nullptr);
}

// The server collected, its answer was lost, and the collect asked again as the mine changes does not reach the
// server: that says nothing of the first ask, so the expedition stays collected and the note open, and the start after
// pays once.
TEST_F(ExpeditionCollectGame, ACollectAskedAgainThatDoesNotReachTheServerStaysNoted) {
  EndAnExpedition();
  StandInBackend& server = Resolve<StandInBackend>();
  server.SetMode(StandInBackendMode::LosesAnswers);
  Play("tap \"Collect\"\nwait 12");
  server.SetMode(StandInBackendMode::Down);
  Reload();
  Play("wait 3");
  EXPECT_EQ(Notes(), 1U);
  EXPECT_TRUE(State().RewardsCollected());
  Play(Unpaid);

  server.SetMode(StandInBackendMode::Working);
  Restart();
  Play("ready\nwait 5");
  Play(Paid);
  EXPECT_EQ(Notes(), 0U);
}

// "Please try again": a collect whose answer was lost is asked again with its id when the player comes back to the
// expeditions, and pays once.
TEST_F(ExpeditionCollectGame, ACollectWhoseAnswerWasLostSettlesWhenThePlayerComesBack) {
  EndAnExpedition();
  StandInBackend& server = Resolve<StandInBackend>();
  server.SetMode(StandInBackendMode::LosesAnswers);
  Play("tap \"Collect\"\nwait 12\ntap \"Okay\"\nwait 1\ntap ExpeditionPanel/panel/btn_close\nwait 2");
  Play(Unpaid);
  server.SetMode(StandInBackendMode::Working);
  Play("tap ExpeditionButton/Button\nwait 3");
  Play(Paid);
  EXPECT_EQ(Notes(), 0U);
  // The player is shown what came.
  Play("see \"Reward\"\ntap Feedback/Next\nwait 1.5\nno \"Reward\"");
  Play("tap ExpeditionPanel/panel/btn_close\nwait 2\ntap ExpeditionButton/Button\nwait 3");
  Play(Paid);
}

INSTANTIATE_TEST_SUITE_P(Modes, ExpeditionCollect,
                         testing::Values(CollectCase{StandInBackendMode::Working, true, false},
                                         CollectCase{StandInBackendMode::Down, false, false},
                                         CollectCase{StandInBackendMode::Silent, false, true},
                                         CollectCase{StandInBackendMode::LosesAnswers, false, true},
                                         CollectCase{StandInBackendMode::Rubbish, std::nullopt, std::nullopt}),
                         [](const auto& info) { return std::string(EnumName(info.param.Mode)); });

// The calls that the game keeps nothing of its own about: the server carries each out and its answer is lost; the
// start after it shows what the server keeps. Asked again, a start or a reroll is refused, and a leave or a cancel
// finds nothing to leave.
struct SettlingCase {
  const char* Name;
  bool Running;  // an expedition runs before the call
  bool RefusedAgain;
  Callback<Observable<Unit>(ExpeditionSystemStateModel&, ICheatExpeditionBackend&)> Call;
  const char* Shown;
};

class ExpeditionSettling : public GameTest, public testing::WithParamInterface<SettlingCase> {
 protected:
  ExpeditionSettling() {
    UseSavegame("expeditions_open.json");
    std::filesystem::copy_file(SourcePath("tests/saves/expeditions_boost_ticket.json"),
                               dataFolder_.File("standin_backend.json"),
                               std::filesystem::copy_options::overwrite_existing);
  }

  std::size_t Notes() { return Resolve<PendingServerCallsSavegame>().Calls.size(); }

  // Whether the call ended in an answer; it is asked at once, as the panels do.
  bool Answered(const SettlingCase& call) {
    auto answered = std::make_shared<bool>(false);
    call.Call(Resolve<ExpeditionSystemStateModel>(), Resolve<ICheatExpeditionBackend>())
        .Subscribe(
            GameLevel().Resolve<IDisposer>(), [answered](Unit) { *answered = true; }, [](const Failure&) {});
    Wait(12);
    return *answered;
  }
};

TEST_P(ExpeditionSettling, ACallWhoseAnswerWasLostShowsTheServersStateAtTheNextStart) {
  Play("ready\nwait 3\ntap ExpeditionButton/Button\nwait 2");
  if (GetParam().Running) Play("tap \"Choose an Expedition\"\nwait 2\ntap \"Start\"\nwait 3");
  const std::string hash = Resolve<ExpeditionSystemStateSavegame>().ExpeditionTicketsHash;
  Resolve<StandInBackend>().SetMode(StandInBackendMode::LosesAnswers);
  EXPECT_FALSE(Answered(GetParam()));
  Resolve<StandInBackend>().SetMode(StandInBackendMode::Working);
  EXPECT_EQ(Answered(GetParam()), !GetParam().RefusedAgain);

  Restart();
  Play("ready\nwait 5");
  Play(GetParam().Shown);
  EXPECT_EQ(Notes(), 0U);
  if (std::string(GetParam().Name) == "Reroll") {
    EXPECT_NE(Resolve<ExpeditionSystemStateSavegame>().ExpeditionTicketsHash, hash);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ExpeditionSettling,
    testing::Values(SettlingCase{"Start", false, true,
                                 [](ExpeditionSystemStateModel& state, ICheatExpeditionBackend&) {
                                   return state.StartExpedition(**state.ExpeditionTickets().begin());
                                 },
                                 "state /Data/PlayWithFriends/ExpeditionSystemState/HasActiveExpedition == true"},
                    SettlingCase{"Reroll", false, true,
                                 [](ExpeditionSystemStateModel& state, ICheatExpeditionBackend&) {
                                   return state.RerollExpeditions();
                                 },
                                 "state /Data/PlayWithFriends/ExpeditionSystemState/SecondsRemainingToReroll > 0"},
                    SettlingCase{"Leave", true, false,
                                 [](ExpeditionSystemStateModel&, ICheatExpeditionBackend& cheats) {
                                   return cheats.LeaveExpedition();
                                 },
                                 "state /Data/PlayWithFriends/ExpeditionSystemState/HasActiveExpedition == false"},
                    SettlingCase{"Cancel", true, false,
                                 [](ExpeditionSystemStateModel&, ICheatExpeditionBackend& cheats) {
                                   return cheats.CancelExpedition();
                                 },
                                 "state /Data/PlayWithFriends/ExpeditionSystemState/HasActiveExpedition == false"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace lw
