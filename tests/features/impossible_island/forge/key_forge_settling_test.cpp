#include <gtest/gtest.h>

#include <filesystem>

#include "features/impossible_island/forge/key_forge_interfaces.h"
#include "features/impossible_island/forge/key_forge_progress.h"
#include "framework/lifetime/disposer.h"
#include "items/consumables/consumables.h"
#include "items/items_interfaces.h"
#include "savegame/model/service_records.h"
#include "standins/backend/standin_backend.h"
#include "support/game_test.h"
#include "support/source_path.h"

namespace lw {
namespace {

// The forge's calls that the game keeps nothing of its own about: the server carries each out and its answer is
// lost; within seconds, and at the start after it, the forge shows as the server keeps it, and the same call again is
// refused.
struct ForgeCallCase {
  const char* Name;
  bool Forging;  // a key of a second is being forged, and done, before the call
  Callback<Promise<>(IKeyForgeServerState&)> Call;
  bool ForgingAfter;
  std::int64_t BronzeAfter;
};

class KeyForgeSettling : public GameTest, public testing::WithParamInterface<ForgeCallCase> {
 protected:
  KeyForgeSettling() {
    UseSavegame("key_forge_boosts.json");
    std::filesystem::copy_file(SourcePath("tests/saves/standin_no_lucky_games.json"),
                               dataFolder_.File("standin_backend.json"),
                               std::filesystem::copy_options::overwrite_existing);
  }

  IKeyForgeServerState& Forge() { return Resolve<IKeyForgeServerState>(); }
  std::int64_t Bronze() { return Resolve<IKeyCurrencyPersistence>().GetKeys(KeyResourceType::Bronze).Value(); }
  bool Answered(const Promise<>& call) {
    auto answered = std::make_shared<bool>(false);
    call.Then(
        GameLevel().Resolve<IDisposer>(), [answered] { *answered = true; }, [] {});
    Wait(12);
    return *answered;
  }
};

TEST_P(KeyForgeSettling, ACallWhoseAnswerWasLostShowsTheServersForgeWithinSecondsAndAtTheNextStart) {
  Play("ready\nwait 3");
  const std::int64_t bronze = Bronze();
  if (GetParam().Forging) {
    ASSERT_TRUE(Answered(Forge().StartForgingProcess(KeyResourceType::Bronze, 1)));
  }
  Resolve<StandInBackend>().SetMode(StandInBackendMode::LosesAnswers);
  const Promise<> lost = GetParam().Call(Forge());
  Wait(0.5);
  Resolve<StandInBackend>().SetMode(StandInBackendMode::Working);  // this call's answer alone is lost
  EXPECT_FALSE(Answered(lost));
  EXPECT_EQ(Forge().RunningProcess().Value().has_value(), GetParam().ForgingAfter) << "the stored state still shows";
  EXPECT_EQ(Bronze(), bronze + GetParam().BronzeAfter);
  EXPECT_FALSE(Answered(GetParam().Call(Forge()))) << "the same change carried out twice";

  Restart();
  Play("ready\nwait 5");
  EXPECT_EQ(Forge().RunningProcess().Value().has_value(), GetParam().ForgingAfter);
  EXPECT_EQ(Bronze(), bronze + GetParam().BronzeAfter);
  EXPECT_TRUE(Resolve<PendingServerCallsSavegame>().Calls.empty());
}

// A melt that never reached the server gives its boosts back and is a connection's failure; one whose answer was
// lost keeps them taken and says that it waits for the answer, so that the player is told where the boosts went.
TEST_F(KeyForgeSettling, AMeltSaysWhetherItsBoostsCameBackOrWaitForTheAnswer) {
  Play("ready\nwait 3");
  ASSERT_TRUE(Answered(Forge().StartForgingProcess(KeyResourceType::Bronze, 36000)));
  IForgingProcessModel& process = **Forge().RunningProcess().Value();
  auto* boost = dynamic_cast<BoostConsumable*>(&Resolve<IConsumableItemModelPool>().GetConsumableItem(2)->Consumable());
  ASSERT_TRUE(boost);
  ASSERT_EQ(boost->StoredAmount().Value(), 2);
  const auto melt = [&](StandInBackendMode mode) {
    Resolve<StandInBackend>().SetMode(mode);
    auto failure = std::make_shared<Failure>();
    Resolve<ForgeMelting>()
        .Melt(process, {boost})
        .Then(
            GameLevel().Resolve<IDisposer>(), [] {}, [failure](const Failure& why) { *failure = why; });
    Wait(12);
    return *failure;
  };

  const Failure down = melt(StandInBackendMode::Down);
  EXPECT_NE(down, Failure());
  EXPECT_FALSE(down.Is<MeltAwaitsAnswerError>());
  EXPECT_EQ(boost->StoredAmount().Value(), 2);

  EXPECT_TRUE(melt(StandInBackendMode::LosesAnswers).Is<MeltAwaitsAnswerError>());
  EXPECT_EQ(boost->StoredAmount().Value(), 1);
  EXPECT_EQ(Resolve<PendingServerCallsSavegame>().Calls.size(), 1U);
}

Promise<> Running(IKeyForgeServerState& forge, Promise<> (IForgingProcessModel::*call)()) {
  if (!forge.RunningProcess().Value()) return Promise<>::Rejected(Error("No key is being forged"));
  return ((**forge.RunningProcess().Value()).*call)();
}

INSTANTIATE_TEST_SUITE_P(Calls, KeyForgeSettling,
                         testing::Values(ForgeCallCase{"Start", false,
                                                       [](IKeyForgeServerState& forge) {
                                                         return forge.StartForgingProcess(KeyResourceType::Bronze,
                                                                                          3600);
                                                       },
                                                       true, 0},
                                         ForgeCallCase{"Cancel", true,
                                                       [](IKeyForgeServerState& forge) {
                                                         return Running(forge, &IForgingProcessModel::Cancel);
                                                       },
                                                       false, 0},
                                         ForgeCallCase{"Finish", true,
                                                       [](IKeyForgeServerState& forge) {
                                                         return Running(forge, &IForgingProcessModel::Finish);
                                                       },
                                                       false, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace lw
