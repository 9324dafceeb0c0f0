#include <gtest/gtest.h>

#include <filesystem>

#include "features/social/expeditions/expedition_state_model.h"
#include "features/social/expeditions/expeditions_interfaces.h"
#include "framework/lifetime/disposer.h"
#include "savegame/model/service_records.h"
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

// An ended expedition of the staged ticket, which pays two boosts of item 1, collected while the server misbehaves;
// the game then starts again with the server working.
class ExpeditionCollect : public GameTest, public testing::WithParamInterface<CollectCase> {
 protected:
  ExpeditionCollect() {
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

TEST_P(ExpeditionCollect, PaysTheRewardsAndMovesTheStreakOnceOnBothSides) {
  EndAnExpedition();
  Play(Unpaid);
  Resolve<StandInBackend>().SetMode(GetParam().Mode);
  Play("tap \"Collect\"\nwait 12");
  if (GetParam().PaidAtOnce) Play(*GetParam().PaidAtOnce ? Paid : Unpaid);
  if (GetParam().LeftNoted) EXPECT_EQ(Notes(), *GetParam().LeftNoted ? 1U : 0U);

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

INSTANTIATE_TEST_SUITE_P(Modes, ExpeditionCollect,
                         testing::Values(CollectCase{StandInBackendMode::Working, true, false},
                                         CollectCase{StandInBackendMode::Down, false, false},
                                         CollectCase{StandInBackendMode::Silent, false, true},
                                         CollectCase{StandInBackendMode::LosesAnswers, false, true},
                                         CollectCase{StandInBackendMode::Rubbish, std::nullopt, std::nullopt}),
                         [](const auto& info) { return std::string(EnumName(info.param.Mode)); });

}  // namespace
}  // namespace lw
