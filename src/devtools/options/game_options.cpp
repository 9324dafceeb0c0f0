/*
 * Implements several debug panels that act on the running game: managers, a pretended absence and
 * the game's speed, A/B features, item tickets and a list of shortcuts. Their actions publish an
 * event or look up a registered service at the moment they are pressed, so the panels themselves
 * keep little more than the values typed in. The shortcut panel finds options of other panels by
 * category and name, so renaming one of those means changing its entry here as well.
 */
#include "devtools/options/game_options.h"

#include "analytics/events/sessions.h"
#include "backend/features/item_tickets.h"
#include "devtools/debug_options.h"
#include "engine/core/frame_loop.h"
#include "engine/core/numeric.h"
#include "framework/events/game_events.h"
#include "framework/events/ui_events.h"
#include "managers/model/manager_effect.h"
#include "managers/model/manager_pool.h"
#include "mine/economy/offline_timer.h"
#include "mine/production/tier/tier_model.h"
#include "player_services/ab_tests.h"

namespace lw {

DebugOptionsManagerContainer::DebugOptionsManagerContainer() : AbstractDebugOptionsContainer("Managers") {
  // One callback serves all three preferences, because the settings are replaced as a whole:
  // changing any one of them sends the other two along.
  const Action apply = [this] { ApplyEffectTimes(); };
  AddPreference("UseDebugTime", useDebugTime_, apply);
  AddPreference("DebugActiveEffectTime", activeTime_, apply);
  AddPreference("DebugEffectCooldownTime", cooldownTime_, apply);
  AddAction("AssignRandomManagers", &AssignRandomManagers);
  AddAction("BuyManagersForEverythingAndAssign", &BuyManagersForEverythingAndAssign);
  // Brings the stored preferences into effect at construction, before anyone edits them.
  apply();
}

void DebugOptionsManagerContainer::ApplyEffectTimes() const {
  ManagerEffectDebugSettings::Get() = {useDebugTime_.Get(), activeTime_.Get(), cooldownTime_.Get()};
}

void DebugOptionsManagerContainer::AssignRandomManagers() {
  auto& pool = GetRegisteredInstance<IManagerPoolModel>();
  // Ground and elevator have a single place each, addressed as tier 1; corridors are numbered from
  // 1, hence the inclusive loop below.
  pool.AssignRandomBasicManagerIfAvailable(ManagerArea::Ground, 1);
  pool.AssignRandomBasicManagerIfAvailable(ManagerArea::Elevator, 1);
  for (int tier = 1; tier <= GetRegisteredInstance<TierModel>().CurrentNumberOfCorridors(); ++tier) {
    pool.AssignRandomBasicManagerIfAvailable(ManagerArea::Corridor, tier);
  }
}

// Each hire is paid for, and the first that the cash does not cover ends the option.
void DebugOptionsManagerContainer::BuyManagersForEverythingAndAssign() {
  const int shafts = GetRegisteredInstance<TierModel>().CurrentNumberOfCorridors();
  // The hires are published before AssignRandomManagers draws on the pool, so that the new
  // managers can be among those assigned. With 3 corridors this asks for 5 hires: ground, elevator
  // and tiers 1 to 3.
  Publish(ManagerUnlockEvent{ManagerArea::Ground});
  Publish(ManagerUnlockEvent{ManagerArea::Elevator});
  for (int tier = 1; tier <= shafts; ++tier) Publish(ManagerUnlockEvent{ManagerArea::Corridor, tier});
  AssignRandomManagers();
}

DebugOptionsBarrierContainer::DebugOptionsBarrierContainer() : AbstractDebugOptionsContainer("Play With Friends") {
  AddAction("FastForwardBarriersTo1Minute", [] { Publish<CheatFastForwardMineRegionUnlockEvent>(); });
}

DebugOptionsDebugTimeContainer::DebugOptionsDebugTimeContainer() : AbstractDebugOptionsContainer("Debug Time") {
  AddOfflineTime("OfflineSeconds", 1);
  AddOfflineTime("OfflineHours", 3600);
  AddOfflineTime("OfflineDays", 86'400);
  // Editing the offline fields only stores a number; the absence is announced to the game when
  // this event goes out.
  AddAction("ConfirmTime", [this] { Publish(OfflineTimerEvent{.OfflineTimeInSeconds = offlineSeconds_}); });
  // The lower bound stays above zero, so the game can be slowed to a hundredth of its speed but
  // not halted. The value takes effect with SetTimeScale, not while it is edited.
  AddField("TimeScale", timeScale_).Within(0.01, 10);
  AddAction("SetTimeScale", [this] { FrameLoop::SetTimeScale(timeScale_); });
  AddValue<int>(
      "UniqueDaysPlayed", [] { return GetRegisteredInstance<ISessionSavegameProxy>().UniqueDaysPlayed().Value(); },
      [](int days) { GetRegisteredInstance<ICheatSessionSavegamePersistence>().SetUniqueDaysPlayed(days); })
      .Within(0, 30);
  AddAction("OpenMailman", [] { Publish(MailmanCommand{}); });
}

// All units are views of the same offlineSeconds_, and writing one replaces the total instead of
// adding to it. At 90000 seconds the hours read 25 and the days 1; setting the days to 2 makes it
// 172800, and the hours then read 48. The product is taken in 64 bits, since 30000 days would
// already exceed a 32-bit int.
void DebugOptionsDebugTimeContainer::AddOfflineTime(std::string name, int secondsPerUnit) {
  AddValue<int>(
      std::move(name), [=, this] { return FloorToInt(static_cast<double>(offlineSeconds_) / secondsPerUnit); },
      [=, this](int units) { offlineSeconds_ = std::int64_t{units} * secondsPerUnit; });
}

DebugOptionsAbTestContainer::DebugOptionsAbTestContainer() : AbstractDebugOptionsContainer("A/B Tests") {
  AddField("Feature", feature_);
  AddField("Payload", payload_);
  AddAction("Activate",
            [this] { GetRegisteredInstance<ICheatAbTestFeatureService>().ActivateFeature(feature_, payload_); });
  AddAction("Deactivate", [this] { GetRegisteredInstance<ICheatAbTestFeatureService>().DeactivateFeature(feature_); });
}

DebugOptionsItemTicketsContainer::DebugOptionsItemTicketsContainer(IDisposer& disposer)
    : AbstractDebugOptionsContainer("Item Tickets") {
  AddField("TicketItemId", ticketItemId_).Sorted(0);
  AddField("TicketItemAmount", ticketItemAmount_).Sorted(1);
  // The action keeps a reference to the disposer beyond the constructor, so the disposer must
  // outlive this container.
  AddAction("GrantItemTicket", [this, &disposer] {
    GetRegisteredInstance<IItemTicketBackend>()
        .GrantItemTickets({{.ItemId = ticketItemId_, .Amount = ticketItemAmount_}})
        .Handle(disposer, [] {});
  }).Sorted(2);
}

MostUsedCheatsContainer::MostUsedCheatsContainer(const DebugOptions& root)
    : AbstractDebugOptionsContainer("Most Used") {
  // Adds a shortcut to an option found in the root. The optional third argument changes only the
  // label shown; the search still uses the option's own name, as with SuperCash, which is listed
  // as SuperCashAmount.
  const auto offer = [&](const char* category, const char* name, const char* as = nullptr) {
    AddShortcut(as ? as : name, root.Find(category, name));
  };
  offer("Testing", "ToggleHideGameUI", "ShowHideGameUI");
  offer("Cash", "GiveMeAllCurrencies");
  offer("Cash", "SuperCash", "SuperCashAmount");
  offer("Testing", "CopyPlayerInformation");
  offer("Cash", "GiveMeZeroOfAllCurrencies");
  offer("Consumables", "RemoveAllConsumables");
  offer("Cash", "MaxOutMine");
  offer("Cash", "UnlockAllMinesInNormalContinents");
  offer("Event Mine", "SetFiveSecondsToEventStart");
  offer("Event Mine", "SetFiveSecondsToEventEnd");
  offer("Managers", "BuyManagersForEverythingAndAssign");
  offer("Super Managers", "UnlockAllSuperManagers");
  offer("Event Mine", "Difficulty", "EventMine_DebugDifficulty");
  offer("Expeditions", "FastForwardToEnd", "Expedition_FastForwardToEnd");
}

}  // namespace lw
