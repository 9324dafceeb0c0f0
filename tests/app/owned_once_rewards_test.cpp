/*
 * Lets the player own a thing first and then claims a reward that pays the same thing, for a
 * season avatar, an island decoration and a gate's super manager. Each case supplies three steps:
 * Own gives the thing by another route, Held counts it, and Pay claims the reward and tells
 * whether it was marked given. The shared loop restarts the game for each case, and the helpers
 * resolve their services on each call, so they keep no reference across a restart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "features/events/seasons/season_interfaces.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "features/mainland/super_managers/ui/super_managers_ui_events.h"
#include "framework/events/event_bus.h"
#include "items/items_interfaces.h"
#include "support/game_test.h"

namespace lw {
namespace {

constexpr int FirstSeason = 1;
constexpr int SeasonAvatar = 9101;
constexpr int ShoreFlag = 5040;
constexpr int FirstGate = 1;

class OwnedOnceRewards : public GameTest {
 protected:
  // Within the stand-in's first season.
  OwnedOnceRewards() { options_.EngineSetup.Now = DateTime::FromCivil(2026, 1, 6, 12); }

  IConsumable& Item(int id) { return Resolve<IConsumableItemModelPool>().GetConsumableItem(id)->Consumable(); }
  int Stored(int id) { return Item(id).StoredAmount().Value(); }
  int SuperManagersOwned() {
    return static_cast<int>(Resolve<ISuperManagerPoolModelWrapper>().UnlockedSuperManagerIds().size());
  }

  // The season's reward row that pays the item, on its premium track.
  EventSeasonReward PremiumRowOf(int itemId) {
    for (const EventSeasonReward& row : Resolve<IEventSeasonRewardsImporter>().GetRewardsForSeason(FirstSeason, true)) {
      if (row.ItemId == itemId) return row;
    }
    // Throwing here separates changed season data from a refused claim, which ClaimSeasonAvatar
    // reports by returning false.
    throw std::runtime_error("the first season pays no such item");
  }
  // Meets the claim's conditions first, with the premium offer bought and experience set to the
  // total for the row's unlock level, so that ownership is what is left to refuse it. The result
  // is whether the row's id reached the collected rewards.
  bool ClaimSeasonAvatar() {
    IEventSeasonPersistence& season = Resolve<IEventSeasonPersistencePool>().GetEventSeason(FirstSeason);
    const EventSeasonReward row = PremiumRowOf(SeasonAvatar);
    season.IsPremiumOfferBought().Set(true);
    season.ExperiencePoints().Set(Resolve<IEventSeasonLevelImporter>().GetTotalExperiencePoints(row.UnlockLevel));
    Resolve<IEventSeasonRewardsModel>().ClaimRewards(row.UnlockLevel, true);
    // A claim that the player made is refused in words.
    Play("wait 0.5\nsee \"You own this already\"");
    return season.CollectedRewards().Contains(row.RewardId);
  }
  // Opens the upgrade panel through its command, with 14 medals earned against an unlock cost of
  // 1, and expects it to show no hire button. The gate's state then tells whether the reward was
  // given.
  bool HireTheGatesSuperManager() {
    IImpossibleIslandRewardModel& gate = Resolve<IImpossibleGatesContainer>().GetRewardModelForId(FirstGate);
    Resolve<IEventBus>().Publish(OpenSuperManagerMedalsUpgradePanelCommand{
        .ManagerId = gate.RewardItemId(), .SuperManagerLevel = 1, .MedalsUnlockCost = 1, .MedalsEarned = 14});
    Play("wait 1\nno MedalsHireButton");
    return gate.CurrentRewardState().Value() == ImpossibleRewardState::Unlocked;
  }
  // Hires the very manager that the gate pays, but through the unlock model, so the gate's own
  // reward state is not set here.
  void HireGateSuperManagerElsewhere() {
    const int id = Resolve<IImpossibleGatesContainer>().GetRewardModelForId(FirstGate).RewardItemId();
    Resolve<ISuperManagerUnlockModel>().CreateNewSuperManager(id, false, 1);
    Wait(1);
  }
};

// A reward that pays a thing owned once, while the player has it already, gives nothing: it is refused with a line,
// never marked given, and the player keeps what they had.
TEST_F(OwnedOnceRewards, ARewardOfAThingOwnedAlreadyIsRefusedAndNeverMarkedGiven) {
  // Own must run before Held is first read, and Pay after it, because the amount held before the
  // claim is what the claim must leave unchanged.
  struct Case {
    std::string Name;
    std::string Savegame;
    std::string Refusal;
    std::function<void()> Own;
    std::function<int()> Held;
    std::function<bool()> Pay;
  };
  const Case cases[] = {
      {"the season pass's avatar", "seasons_five_shafts.json", "is owned already; it is not marked given",
       [this] { Item(SeasonAvatar).Activate(ConsumableContext::DebugCheats); }, [this] { return Stored(SeasonAvatar); },
       [this] { return ClaimSeasonAvatar(); }},
      {"the island's decoration", "impossible_island_fourteen_medals.json", "is owned already; it is not given again",
       [this] { Item(ShoreFlag).Receive(ConsumableContext::DebugCheats); }, [this] { return Stored(ShoreFlag); },
       [this] { return Resolve<IImpossibleMineRewardService>().GiveRewardById(ShoreFlag); }},
      {"the island gate's super manager", "impossible_island_fourteen_medals.json",
       "is owned already; it is not hired again", [this] { HireGateSuperManagerElsewhere(); },
       [this] { return SuperManagersOwned(); }, [this] { return HireTheGatesSuperManager(); }},
  };
  for (const Case& reward : cases) {
    SCOPED_TRACE(reward.Name);
    Restart();
    UseSavegame(reward.Savegame);
    Play("ready\nwait 1");
    reward.Own();
    const int held = reward.Held();
    // The expected refusal is announced before Pay runs, since the claim itself logs it.
    Play("expect-error \"" + reward.Refusal + "\"");
    EXPECT_FALSE(reward.Pay());
    EXPECT_EQ(reward.Held(), held);
  }
}

}  // namespace
}  // namespace lw
