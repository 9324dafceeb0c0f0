/*
 * Plays the game's features from prepared savegames and checks the milestones, transactions and
 * purchase interactions that the data platform receives. A test usually begins with PlayFrom, goes
 * on by script or by calls on resolved models, and ends by comparing Milestones() and Sources()
 * with whole lists. Such a comparison fails on a repeated or an additional report just as on a
 * missing one. Reload and Restart in the middle of a test show that what has been sent is
 * remembered, and objects resolved before them have to be resolved again.
 */
#include <algorithm>
#include <stdexcept>

#include "ads/ads_persistence.h"
#include "analytics/milestones/first_time_user.h"
#include "analytics/milestones/milestone_service.h"
#include "currency/super_cash.h"
#include "domain/mine_identifier.h"
#include "engine/json/mapping.h"
#include "features/impossible_island/forge/key_forge_interfaces.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "features/social/social_events.h"
#include "features/tutorials/tutorial_events.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "items/items_interfaces.h"
#include "managers/area/manager_events.h"
#include "mine/economy/cash_model.h"
#include "savegame/model/savegame.h"
#include "savegame/model/tutorial_records.h"
#include "shop/shop_interfaces.h"
#include "support/analytics_recorder.h"
#include "support/analytics_test.h"

namespace lw {
namespace {

// Plays each feature, and looks at what it has reported.
class GameReports : public AnalyticsGameTest {
 protected:
  // The savegame has to be chosen before the game starts, so this stands at the beginning of a
  // test. The script may be empty when the test goes on through the models.
  void PlayFrom(const std::string& savegame, const std::string& script) {
    UseSavegame(savegame);
    Play("ready\nwait 0.5\n" + script);
  }
  Names Sources() { return Arrived("EconomyTransaction", "/Source"); }
  // A transaction that spends nothing gives an empty text, so the entries stay in step with those
  // of Sources().
  Names SpentTypes() { return Arrived("EconomyTransaction", "/Spent/0/Type"); }
  // The one transaction of a source that has arrived.
  Json TransactionOf(const std::string& source) {
    std::vector<Json> payloads;
    for (const EventDto& event : Arrived("EconomyTransaction")) {
      if (event.Payload.At("Source").AsString() == source) payloads.push_back(event.Payload);
    }
    // None and several both fail, and the message tells how many there were. Callers can therefore
    // rely on the payload being the only one of its source.
    if (payloads.size() != 1) throw std::runtime_error(std::to_string(payloads.size()) + " transactions of " + source);
    return payloads[0];
  }
  static TransactionLines LinesOf(const Json& payload, const char* side) {
    return FromJson<TransactionLines>(payload.At(side));
  }
};

TEST_F(GameReports, ANewPlayersFirstStepsAreSentOnce) {
  PlayFrom("rich_beginner.json", R"(tap BuildShaft
      wait 2
      tap Shaft1/LevelButton
      wait 0.5
      tap X10
      tap Upgrade
      back
      wait 0.5)");
  for (const char* area : {"Shaft1", "Elevator", "Ground/Buttons"}) {
    Play("tap " + std::string(area) + "/ManagerSlot/ManagerButton\nwait 0.5\ntap Hire\ntap Hire\nback\nwait 20");
    // Each hire is followed by a reload, so a milestone that was not remembered as sent would
    // appear again in the list below.
    Reload();
  }
  for (const char* area : {"Elevator", "Ground/Buttons"}) {
    Play("tap " + std::string(area) + "/LevelButton\nwait 0.5\ntap X10\ntap Upgrade\ntap Upgrade\nback\nwait 0.5");
  }
  Resolve<FirstTimeUserExperiencePersistence>().MarkFeedbackResponse(true);
  // A second answer, even the opposite one, sends nothing: only GiveFeedbackResponseYes is
  // expected.
  Resolve<FirstTimeUserExperiencePersistence>().MarkFeedbackResponse(false);
  Reload();
  EXPECT_EQ(Milestones(),
            (Names{"FloorUnlocked", "FirstFloorUpgrade", "FirstFloorManagerHired", "FirstElevatorManagerHired",
                   "FirstWarehouseManagerHired", "ElevatorReachesLevel10", "GiveFeedbackResponseYes"}));
  // Members without a value, such as TimeToComplete and Tier here, are sent as null and not left
  // out.
  EXPECT_EQ(Arrived("ProgressionMilestone").at(0).Payload.ToString(),
            R"({"ProgressionMilestone":"FloorUnlocked","PostOfficeId":1,"Prestige":0,"FloorNumber":1,)"
            R"("UnlockedWithSuperCash":false,"TimeToComplete":null,"Tier":null})");

  Play("away 1");
  // The upgrades of three areas are told in a single transaction, UpgradeMilestone, with one
  // received line for each area.
  EXPECT_EQ(Sources(), (Names{"UnlockFloor", "UpgradeMilestone", "CollectIdleCash"}));
  EXPECT_EQ(Arrived("EconomyTransaction", "/Received/1/Context/Milestone").at(1), "Elevator");
  EXPECT_EQ(Arrived("EconomyTransaction", "/Received/2/Context/Milestone").at(1), "Warehouse");
}

TEST_F(GameReports, AShaftAndTheMilestonesOfAllAreasSayWhatChangedHands) {
  PlayFrom("rich_beginner.json", "");
  const auto cash = Resolve<ICashModel>().GetCash(CashType::Regular);
  const auto superCash = Resolve<IPremiumCurrencyProvider>().SuperCash();
  // cash and superCash follow the running game, so their values are copied before anything is
  // bought.
  const double cashBefore = cash.Value();
  const double superCashBefore = superCash.Value();
  Play("tap BuildShaft\nwait 2");
  const Json shaft = Arrived("EconomyTransaction").at(0).Payload;
  // The comparison is exact, so no income may reach the cash between the two readings.
  EXPECT_EQ(*shaft.FindPointer("/Spent/0/Amount"), cashBefore - cash.Value());
  EXPECT_EQ(shaft.At("SourceContext").ToString(), R"({"ShaftId":"1","MineId":"1","PrestigeLevel":"0"})");

  // The warehouse shows its button once ore has arrived.
  Play("tap Shaft1/Miners\nwait 10\ntap Operator\nwait 10\ntap SendWorkers\nwait 10");
  for (const char* area : {"Shaft1", "Elevator", "Ground/Buttons"}) {
    Play("tap " + std::string(area) + "/LevelButton\nwait 0.5\ntap X10\ntap Upgrade\ntap Upgrade\nback\nwait 0.5");
  }
  Play("away 1");
  const Json milestones = Arrived("EconomyTransaction").at(1).Payload;
  Names contexts;
  double gain = 0;
  for (const Json& line : milestones.At("Received").Elements()) {
    contexts.push_back(line.At("Context").ToString());
    // Adds up all the lines, so that the total can be held against what the player's super cash
    // really gained.
    gain += line.At("Amount").AsDouble();
  }
  // All numbers in a context are texts. Only the shaft's line has a MineshaftNumber, since the
  // elevator and the warehouse exist once in a mine.
  EXPECT_EQ(contexts,
            (Names{R"({"Milestone":"Mineshaft","Level":"11","MineId":"1","PrestigeLevel":"0","MineshaftNumber":"1"})",
                   R"({"Milestone":"Elevator","Level":"11","MineId":"1","PrestigeLevel":"0"})",
                   R"({"Milestone":"Warehouse","Level":"21","MineId":"1","PrestigeLevel":"0"})"}));
  EXPECT_EQ(gain, superCash.Value() - superCashBefore);
}

TEST_F(GameReports, AConditionIsSentByWhatMeetsItAlone) {
  PlayFrom("rich_beginner.json", "");
  using enum MilestoneTrigger;
  using enum ManagerArea;
  const MilestoneTrackingConditionConfig config{
      {{"Ten", UpgradeLevel, Elevator, 10},
       {"TenInGold", UpgradeLevel, Elevator, 10, MineResource::Gold},
       {"Twenty", UpgradeLevel, Elevator, 20},
       {.MilestoneName = "Item", .Trigger = ConsumableUsed, .ConsumableId = 7}}};
  AnalyticsRecorder sent;
  // A service of its own beside the game's, fed with the four conditions above and writing to the
  // recorder, so nothing that the game reports gets into the lists.
  MilestoneTrackingService tracking(config, Resolve<Savegame>(), Resolve<IMineIdentifierData>(), sent);
  const auto takeSent = [&sent] {
    Names names;
    // The exchange empties the recorder, so each check sees only what was sent since the one
    // before.
    for (const Json& payload : std::exchange(sent.Payloads, {})) {
      names.push_back(payload.At("ProgressionMilestone").AsString());
    }
    return names;
  };

  // The columns are area, level before, level after, prestige and the names expected. A condition
  // is met when the upgrade passes its level: 9 to 10 reaches 10, 8 to 25 passes both 10 and 20, 1
  // to 9 stops short, and 10 to 11 starts where 10 was already reached. A prestige of 1 or another
  // area meets none, and TenInGold is never sent because this mine is not one of gold.
  const std::tuple<ManagerArea, int, int, int, Names> upgrades[] = {
      {Elevator, 9, 10, 0, {"Ten"}}, {Elevator, 8, 25, 0, {"Ten", "Twenty"}},
      {Elevator, 1, 9, 0, {}},       {Elevator, 10, 11, 0, {}},
      {Elevator, 8, 12, 1, {}},      {Ground, 8, 12, 0, {}},
  };
  for (const auto& [area, from, to, prestige, expected] : upgrades) {
    // Ten is expected from the first row and again from the second, so this service does not
    // itself hold back a repeat.
    tracking.UpgradeLevel(area, from, to, prestige, {});
    EXPECT_EQ(takeSent(), expected) << from << " to " << to;
  }
  // The 6 matches no condition and must add nothing, so the one name below comes from the 7.
  tracking.UseConsumable(6);
  tracking.UseConsumable(7);
  EXPECT_EQ(takeSent(), Names{"Item"});
}

// A new player's first super manager: hired for gems, levelled up, assigned; each step is sent once, also after a
// reload, and a second level-up sends nothing more.
TEST_F(GameReports, TheFirstSuperManagersStepsAreSentOnce) {
  PlayFrom("two_mines_super_managers.json", "");
  auto& hiring = Resolve<ISuperManagerUnlockModel>();
  ASSERT_TRUE(hiring.UnlockCommand().Execute());
  Play("wait 3\ntap KeepButton\nwait 1");
  ISuperManagerModel* hired = Resolve<ISuperManagerPoolModel>().Managers()[0];
  ASSERT_TRUE(hired->UpgradeSuperManager().Execute());
  Reload();
  // The reload builds the models anew, so the pointer from before it must not be used any more.
  hired = Resolve<ISuperManagerPoolModel>().Managers()[0];
  ASSERT_TRUE(hired->UpgradeSuperManager().Execute());
  // The assignment is only announced on the bus. The milestone hangs on this event and not on a
  // manager really taking up work.
  GlobalBus().Publish(ManagerAssignedEvent{hired->Area(), 1, &hired->Manager()});
  // Copied as text now, because hired does not outlive the reload that follows.
  const std::string id = std::to_string(hired->Id());
  Reload();
  EXPECT_EQ(Milestones(), (Names{"FirstSuperManagerHired", "FirstSuperManagerUpgrade", "FirstSuperManagerAssigned"}));

  // What was spent on it says which super manager, and the level that it reached.
  Play("away 1");
  EXPECT_EQ(Sources(), (Names{"HireSuperManager", "LevelUpSuperManager", "LevelUpSuperManager"}));
  EXPECT_EQ(Arrived("EconomyTransaction", "/Received/0/Context/SuperManagerId").at(0), id);
  // The hire has no level to tell and gives an empty text. The two upgrades lead from level 1 to 2
  // and on to 3.
  EXPECT_EQ(Arrived("EconomyTransaction", "/SourceContext/SuperManagerLevel"), (Names{"", "2", "3"}));
}

// A reroll gives the super cash that it cost and the fresh hire for the new super manager, with the number of the
// reroll.
TEST_F(GameReports, ARerollGivesSuperCashAndTheRolledAwaySuperManagerForTheNewOne) {
  PlayFrom("two_mines_super_managers.json", "");
  auto& hiring = Resolve<ISuperManagerUnlockModel>();
  auto& owned = Resolve<ISuperManagerPoolModelWrapper>();
  ASSERT_TRUE(hiring.UnlockCommand().Execute());
  const int first = owned.UnlockedSuperManagerIds().at(0);
  // Read before the reroll, since this is the price of the one about to happen and not of the
  // next.
  const double cost = hiring.GetRerollCost();
  ASSERT_GT(cost, 0);
  Resolve<IEventBus>().Publish(RerollSuperManagerEvent{Resolve<ISuperManagerProvider>().GetSuperManager(first)});
  const int second = owned.UnlockedSuperManagerIds().at(0);
  // With the same super manager on both sides, the spent and the received line could not be told
  // apart.
  ASSERT_NE(second, first);

  const ISuperManagerData& data = Resolve<ISuperManagerData>();
  // Builds the line expected for a super manager, the same for the one given away and the one
  // received. Rarity and area are looked up by id, so the test does not depend on which one was
  // rolled.
  const auto superManager = [&data](int id) {
    return TransactionData{.Amount = 1,
                           .Type = "SuperManager",
                           .Context = AnalyticsContext{{"SuperManagerId", std::to_string(id)},
                                                       {"SuperManagerRarity", EnumName(data.GetRarity(id))},
                                                       {"ManagerArea", EnumName(data.GetArea(id))}}};
  };
  const Json reroll = TransactionOf("RerollSuperManager");
  // Two things are given up, in this order: the super cash and the super manager that was rolled
  // away.
  EXPECT_EQ(LinesOf(reroll, "Spent"),
            (TransactionLines{{.Amount = cost, .Type = "PremiumCurrency"}, superManager(first)}))
      << reroll.ToString();
  EXPECT_EQ(LinesOf(reroll, "Received"), TransactionLines{superManager(second)}) << reroll.ToString();
  EXPECT_EQ(reroll.At("SourceContext").ToString(), R"({"RerollCount":"1"})");
}

// The season pass arrives as the pass of its season, bought in the store.
TEST_F(GameReports, ASeasonPassIsReceivedAsThePassOfItsSeason) {
  // Within the stand-in's first season.
  options_.EngineSetup.Now = DateTime::FromCivil(2026, 1, 6, 12);
  PlayFrom("seasons_five_shafts.json", "wait 5");
  IIapOffer* pass = Resolve<IIapOfferModelProvider>().GetIapOffer(90001);
  ASSERT_NE(pass, nullptr);
  // The text given here is the store's transaction id, which has to come back in the
  // SourceContext.
  pass->Buy("standin-1");

  const Json purchase = TransactionOf("BuyIap");
  EXPECT_EQ(LinesOf(purchase, "Received"),
            (TransactionLines{{.Amount = 1, .Type = "SeasonPass", .Context = AnalyticsContext{{"SeasonId", "1"}}}}))
      << purchase.ToString();
  // A purchase in the store takes no currency of the game, so nothing is listed as spent.
  EXPECT_TRUE(LinesOf(purchase, "Spent").empty());
  // The inner quotes belong to the JSON: the pointer yields a JSON string, and it is compared with
  // one.
  EXPECT_EQ(*purchase.FindPointer("/SourceContext/TransactionId"), Json::Parse(R"("standin-1")"));
}

// The tutorial's expedition by taps: its selection, its start and its collection are first steps, and the ticket
// spent and the rewards received are transactions.
TEST_F(GameReports, TheTutorialsExpeditionFromItsSelectionToItsRewards) {
  PlayFrom("expeditions_nine_shafts.json", R"(tap ScrollToBottom
      wait 1.5
      tap BuildShaft
      wait 3
      tap ExpeditionHud/Button
      wait 2
      tap ExpeditionsButton
      wait 2
      tap "Start"
      wait 2)");
  // Counts only the names it is given and ignores others, because the long script also causes
  // reports that this test is not about, such as those of the new shaft.
  const auto expectOnce = [](const Names& names, std::initializer_list<const char*> expected) {
    for (const char* name : expected) EXPECT_EQ(std::ranges::count(names, name), 1) << name;
  };
  expectOnce(Milestones(), {"FirstExpeditionSelectionOpen", "TutorialExpeditionStarted"});
  expectOnce(Sources(), {"StartExpedition"});
  // The time that passes while the game is closed lets the expedition finish, so that Collect is
  // there to be tapped.
  Restart(600);
  Play("ready\nwait 3\ntap ExpeditionHud/Button\nwait 2\ntap \"Collect\"\nwait 3");
  expectOnce(Milestones(), {"TutorialExpeditionCollected"});
  expectOnce(Sources(), {"ExpeditionComplete"});
}

TEST_F(GameReports, AVeteranHasNoFirstSteps) {
  PlayFrom("map_first_mine.json", "");
  // Set in the savegame, which the restart carries over, so the next run starts as that of a
  // player with progress.
  Resolve<Savegame>().FirstTimeUserExperienceSavegame->PlayerHasAnyProgress = true;
  Restart(1);
  Play("ready\nwait 0.5\ntap MapButton\nwait 1");
  // The same savegame and the same tap on the map give FirstMapOpen in BuyingAMine, so it is the
  // flag that keeps the list empty.
  EXPECT_EQ(Milestones(), Names());
}

TEST_F(GameReports, TheFirstInvitationsFromTheFriendsTabAndTheReferralsAreSentOnceAndOthersNot) {
  PlayFrom("rich_beginner.json", "");
  // The first two origins belong to no milestone. PlayWithFriends comes twice to show that the
  // second click sends nothing.
  for (const FriendInvitationOrigin origin :
       {FriendInvitationOrigin::Expedition, FriendInvitationOrigin::FriendInviteIncentive,
        FriendInvitationOrigin::PlayWithFriends, FriendInvitationOrigin::PlayWithFriends,
        FriendInvitationOrigin::SocialHubReferral}) {
    GlobalBus().Publish(InviteFriendsButtonClickedEvent{.Origin = origin});
  }
  GlobalBus().Publish(OpenFriendReferralRewardsCommand{});
  GlobalBus().Publish(OpenFriendReferralRewardsCommand{});
  Play("wait 0.5");
  Reload();
  // The referral panel's invitation once more, now after the reload: the list still has it only
  // once.
  GlobalBus().Publish(InviteFriendsButtonClickedEvent{.Origin = FriendInvitationOrigin::SocialHubReferral});
  // Eight events on the bus make three milestones: one for each of two origins, and one for the
  // two openings of the referral rewards.
  EXPECT_EQ(Milestones(), (Names{"FriendInvitationStartedInPwf", "FriendInvitationStartedInReferralPanel",
                                 "FirstSocialHubReferralOpen"}));
}

TEST_F(GameReports, TheFirstOpeningsOfTheShopTheInventoryAndTheDecorationsAreSentOnce) {
  // Ends in a line break, so that it can be joined to itself and played several times.
  const std::string openEach = R"(tap IapShopButton
      wait 1
      back
      wait 0.5
      tap ItemShopPlace/Button
      wait 1
      back
      wait 0.5
      tap DecorationButton
      wait 1
      back
      wait 0.5
)";
  PlayFrom("decorations_fourth_mine.json", openEach + openEach);
  Reload();
  // The third round, after a reload. The first round sends all three milestones, and the other two
  // must add none.
  Play("ready\nwait 0.5\n" + openEach);
  EXPECT_EQ(Milestones(), (Names{"FirstShopOpen", "FirstInventoryOpen", "FirstDecorationPanelOpen"}));
}

TEST_F(GameReports, BuyingAMine) {
  PlayFrom("map_first_mine.json", "tap MapButton\nwait 1\ntap NextMine/Zoom/Padlock/Unlock\nready");
  // Opening the map and unlocking the mine are both first steps, but only the unlocking is also a
  // transaction, as it alone costs something.
  EXPECT_EQ(Milestones(), (Names{"FirstMapOpen", "PostOfficeUnlocked"}));
  EXPECT_EQ(Sources(), Names{"UnlockPostOffice"});
}

TEST_F(GameReports, RemovingABarrierWithCashAndSuperCash) {
  PlayFrom("at_barrier.json", R"(tap ScrollToBottom
      wait 1.5
      tap RemoveBarrier
      tap SpeedUpBarrier
      wait 3
      tap RemoveNow
      wait 0.5
      back
      wait 0.5
      tap RemoveNow
      wait 0.5
      tap Confirm)");
  EXPECT_EQ(Sources(), (Names{"RemoveBarrier", "RemoveBarrier"}));
  // Both transactions have the source RemoveBarrier, and only what was spent tells them apart:
  // cash for the start, super cash for finishing at once.
  EXPECT_EQ(SpentTypes(), (Names{"SoftCurrency", "PremiumCurrency"}));
  EXPECT_EQ(Arrived("PurchaseInteractionEvent", "/InteractionPoints/0/Type"), Names(2, "RegionUnlock"));
  // RemoveNow was tapped twice: the first popup was closed with back and the second confirmed.
  // Each makes an interaction of its own, while only the confirmed one makes a transaction.
  EXPECT_EQ(Arrived("PurchaseInteractionEvent", "/InteractionPoints/1/InteractionPoint"),
            (Names{"BuyConfirmationPopupClose", "Purchase"}));
}

TEST_F(GameReports, AMysteryRewardSaysWhichItWasHowItWasBoughtAndItsTicketsKind) {
  PlayFrom("specials_rich.json", "");
  Resolve<IConsumableItemModelPool>().GetConsumableItem(1001)->Buy("");
  EXPECT_EQ(Sources(), Names{"BuyMysteryBoost"});
  EXPECT_EQ(Arrived("EconomyTransaction", "/SourceContext/MysteryRewardId"), Names{"1001"});
  // The purchase goes straight to the item's model without a tap, so the button's name comes from
  // the model's side and not from the interface.
  EXPECT_EQ(Arrived("EconomyTransaction", "/SourceContext/ButtonPressed"), Names{"Buy"});
  EXPECT_EQ(Arrived("EconomyTransaction", "/SourceContext/MysteryRewardType"), Names{"RegularMysteryBoost"});
}

TEST_F(GameReports, APrestige) {
  PlayFrom("before_prestige.json",
           "tap PerformPrestige/Button\nwait 0.5\ntap StartPrestige\nwait 0.5\ntap ConfirmPrestige\nwait 0.2\nready");
  // Opening the panel and going through with the prestige are two steps. Only the second leads to
  // a transaction.
  EXPECT_EQ(Milestones(), (Names{"FirstPrestigePanelOpen", "PostOfficePrestiged"}));
  EXPECT_EQ(Sources(), Names{"PrestigeMine"});
}

TEST_F(GameReports, VideosIdleCashAndAShaftForSuperCash) {
  PlayFrom("automated.json", R"(wait 2
      tap "Boost!"
      wait 0.5
      tap WatchVideo
      wait 10
      back
      wait 0.5
      away 600
      wait 1
      tap WatchVideo
      wait 12
      tap Collect
      wait 1
      drag 300 800 300 300
      wait 2
      tap BuildShaftNow
      wait 0.5
      tap Confirm)");
  EXPECT_EQ(Milestones(), (Names{"FirstAdBoostPanelOpen", "FloorUnlocked"}));
  // Two videos are watched, but WatchAd appears once: the boost's video brings no currency, the
  // one for the idle cash does.
  EXPECT_EQ(Sources(), (Names{"CollectIdleCash", "WatchAd", "UnlockFloor"}));
  // The index 1 is the second video. The first was the one for the boost.
  EXPECT_EQ(Arrived("AdWatched", "/ReasonForAd").at(1), "IdleDollar");
  EXPECT_EQ(Arrived("PurchaseInteractionEvent", "/InteractionPoints/0/Type"), Names{"MineshaftUnlock"});
}

TEST_F(GameReports, IdleCashForSuperCashAndWithAdsRemoved) {
  PlayFrom("automated.json", "");
  Resolve<IPremiumCurrencyUpdater>().AddSuperCash(1000);
  // From here on, WatchVideo gives its reward without a video, which is why the second script
  // below waits only a second after it.
  Resolve<INoAdsPersistence>().SetAdsDisabled(true);
  Play("away 600\nwait 1\ntap CollectTriple\nwait 0.5\ntap Confirm\nwait 5\nback\nwait 1");
  Play("away 600\nwait 1\ntap WatchVideo\nwait 1");
  EXPECT_EQ(Sources(), (Names{"CollectIdleCash", "CollectTripleIdleCash", "CollectIdleCash", "NoAdReward"}));
  // Only the tripled collection costs super cash. The other three entries are empty, the reward in
  // place of a video included.
  EXPECT_EQ(SpentTypes(), (Names{"", "PremiumCurrency", "", ""}));
  EXPECT_EQ(Arrived("EconomyTransaction", "/Received/0/Type"), Names(4, "SoftCurrency"));
}

// A day's super cash of either delivery names its delivery; the item's own id is no context of the data platform.
TEST_F(GameReports, ADeliverysDailySuperCashNamesItsDelivery) {
  PlayFrom("automated.json", "");
  // A frame apart, so that the two are not told as one.
  for (const int item : {3100, 3110}) {
    // Activates the item directly in the context of a delivery, so no delivery has to fall due in
    // the game's calendar first.
    Resolve<IConsumableItemModelPool>().GetConsumableItem(item)->Consumable().Activate(
        ConsumableContext::DailyDelivery);
    Play("wait 0.5");
  }
  EXPECT_EQ(Sources(), (Names{"CollectDailyDelivery", "CollectDailyDelivery"}));
  // Item 3100 belongs to the normal delivery and 3110 to the VIP one, in the order of the loop.
  EXPECT_EQ(Arrived("EconomyTransaction", "/SourceContext/ConsumableName"),
            (Names{"DailyDeliveryPerDayNormal", "DailyDeliveryPerDayVip"}));
  EXPECT_EQ(Arrived("EconomyTransaction", "/SourceContext/Id"), (Names{"", ""}));
}

TEST_F(GameReports, CollectingOnTheMap) {
  PlayFrom("map_first_continent.json",
           "tap MapButton\nwait 1\ntap CollectDrawer/Slider/Handle\nwait 0.5\ntap RegularVideos/Collect\nwait 7.5");
  // Looks at the latest transaction only, since others may have come before the video.
  EXPECT_EQ(Sources().back(), "WatchAd");
  // The transaction and the ad's own event have to give the same reason, so they are compared with
  // each other and not with a fixed text.
  EXPECT_EQ(Arrived("EconomyTransaction", "/SourceContext/ReasonForAd").back(),
            Arrived("AdWatched", "/ReasonForAd").at(0));
}

}  // namespace
}  // namespace lw

namespace lw {
namespace {

// A new player's island: its purchase, the first key forged and collected, and the first run, each told once.
TEST_F(GameReports, ANewPlayersIslandStepsAreSentOnce) {
  UseSavegame("rich_beginner.json");
  Play("ready\nwait 0.5");
  IImpossibleIslandUnlockModel& unlock = Resolve<IImpossibleIslandUnlockModel>();
  // Sets the balance to exactly the price, in the currency that the island asks for, so that the
  // command can be executed.
  Resolve<ICashModel>().GetCash(unlock.UnlockCashType()).Set(unlock.UnlockCost());
  ASSERT_TRUE(unlock.UnlockImpossibleIslandCommand().Execute());
  IKeyForgeServerState& forge = Resolve<IKeyForgeServerState>();
  forge.StartForgingProcess(KeyResourceType::Bronze, 2);
  Wait(4);
  // The next line dereferences the running process, so the test has to stop here if there is none.
  ASSERT_TRUE(forge.RunningProcess().Value());
  (*forge.RunningProcess().Value())->Finish();
  Wait(1);
  Reload();
  Play("ready\nwait 0.5");
  Names island = Milestones();
  // Keeps only the names that contain Island, so other first steps reported on the way do not
  // disturb the comparison.
  std::erase_if(island, [](const std::string& name) { return name.find("Island") == std::string::npos; });
  EXPECT_EQ(island, (Names{"ImpossibleIslandUnlocked", "FirstImpossibleIslandKeyCraftingStarted",
                           "FirstImpossibleIslandKeyCollected"}));
  EXPECT_EQ(std::ranges::count(Sources(), "UnlockImpossibleMine"), 0) << "the island's purchase is not reported";
}

}  // namespace
}  // namespace lw
