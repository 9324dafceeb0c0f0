/*
 * Sets up the economy's models for tests in two containers: one for the project, which lasts for
 * the whole test, and a child for the open mine, which Open replaces. The savegame, the clock and
 * the notifications belong to the fixture and outlive both, so what a closed scene left in the
 * records is found by the next one. A test adds its mines first, then calls Open, and from then on
 * reaches the models through Get.
 */
#pragma once

#include "analytics/transactions.h"
#include "currency/super_cash.h"
#include "engine/clock/clock.h"
#include "engine/container/container.h"
#include "engine/runtime/app_events.h"
#include "framework/contexts/level.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/boosts.h"
#include "mine/economy/economy_installer.h"
#include "mine/economy/mine_models.h"
#include "mine/economy/offline_timer.h"
#include "player_services/local_notifications.h"
#include "savegame/model/offer_records.h"
#include "savegame/model/records.h"
#include "savegame/model/savegame_provider.h"
#include "shop/shop_interfaces.h"
#include "support/analytics_recorder.h"
#include "support/recorder.h"
#include "support/test_support.h"
#include "utility/logging/logger.h"

namespace lw {

struct BarrierNotifications final : Implements<ILocalNotificationService> {
  // Scheduling and updating both overwrite the mine's entry, so a mine has at most one pending
  // time.
  void ScheduleBarrierNotification(DateTime time, int mineId) override { Pending.Set(mineId, time); }
  void UpdateBarrierNotification(DateTime time, int mineId) override { Pending.Set(mineId, time); }
  void CancelBarrierNotification(int mineId) override { Pending.Remove(mineId); }
  void ScheduleDailyRewardNotification(DateTime) override {}
  void CancelDailyRewardNotification() override {}

  OrderedMap<int, DateTime> Pending;
};

// The doublers as the savegame held them when the mine was opened.
struct RecordedDoublers final : Implements<IIapSavegamePersistence> {
  // The values are copied, so a change to the savegame's offers has no effect until the next Open.
  // The setters change these properties and leave the record alone.
  explicit RecordedDoublers(const IapSavegame& record)
      : cash_(record.DoubleCashOfferBought()), idle_(record.DoubleIdleOfferBought()) {}

  ReadOnlyProperty<bool> IsDoubleIdleOfferBought() const override { return idle_; }
  ReadOnlyProperty<bool> IsDoubleCashOfferBought() const override { return cash_; }
  void SetDoubleIdleOfferBought(bool value) override { idle_.Set(value); }
  void SetDoubleCashOfferBought(bool value) override { cash_.Set(value); }
  ReadOnlyProperty<bool> HasBoughtAnything() const override { return ReadOnlyProperty<bool>::Constant(false); }

  ReactiveProperty<bool> cash_;
  ReactiveProperty<bool> idle_;
};

// The economy's models on the real tables, without a scene. A test shapes the savegame, then opens a mine.
class EconomyTest : public testing::Test {
 protected:
  EconomyTest() {
    RequestNewDisposer(project_, DisposerType::Project);
    InstallEconomyTables(project_);
    project_.BindInstance(*savegame_);
    project_.BindInstance(notifications_);
    project_.BindSingle<AnalyticsRecorder>();
    InstallTransactions(project_);
    project_.BindSingle<SavegameService>().Resolve().SetSavegame(savegame_);
    project_.BindSingle<SuperCashCurrencyService>();
    // Resolved at once, since no test asks for the timer by name. It belongs to the project and so
    // stays the same when the mine changes.
    project_.BindSingle<OfflineTimer>().Resolve();
  }
  void TearDown() override { project_.Dispose(); }

  // A mine that was last paid now.
  MineSavegame& AddMine(int id, int shafts, bool isAutomated) {
    MineSavegame& mine = *AddRecord(savegame_->Mines, MineSavegame{.MineNumber = id});
    mine.LastDollarCollectTimestamp.Time = Clock::UtcNow();
    for (int tier = 1; tier <= shafts; ++tier) AddRecord(mine.Tier.Corridors, tier);
    if (isAutomated) {
      // Each area gets one manager at tier 1, so in a mine with several shafts the deeper ones
      // stay unmanaged.
      for (ManagerAreaSavegame* area :
           {&mine.ManagerPool.Corridor, &mine.ManagerPool.Elevator, &mine.ManagerPool.Ground}) {
        AddRecord(area->Assignments, ManagerAssignmentSavegame{.ManagerId = 1, .Tier = 1});
      }
    }
    return mine;
  }

  // Builds the scene's models, as after a start or a change of mine.
  void Open(int mineId) {
    // Published while the old models still live, so that they can settle what is open, such as an
    // idle cash offer. After a Kill there is no scene and nothing is published.
    if (game_) GlobalBus().Publish<ReloadGameSceneEvent>();
    Kill();
    game_ = &project_.CreateChild();
    RequestNewDisposer(*game_, DisposerType::Game);
    // Exactly one mine is selected, and this is settled before the models are built from the
    // records.
    for (const auto& mine : savegame_->Mines) mine->Selected = mine->MineNumber == mineId;
    // The container keeps the shared pointer as a value and binds the record it points to, so the
    // record lives as long as the models that refer to it.
    game_->BindInstance(*game_->BindValue(FindRecord(savegame_->Mines, &MineSavegame::MineNumber, mineId)).Resolve());
    game_->BindValue(project_.Resolve<IMineIdentifierData>().GetCashType(mineId));
    game_->BindInstance<IIapSavegamePersistence>(Make<RecordedDoublers>(*game_, *savegame_->Iaps));
    InstallOpenMine(*game_);
    InstallEconomyModels(*game_);
    // Built before the events below, because a model that does not exist yet would miss them.
    Get<INetworthProvider>();
    Get<IPrestigeModelsWrapper>();
    Get<IMineModelContainer>();
    GlobalBus().Publish(MineSwitchedEvent{mineId});
    GlobalBus().Publish<GameSceneInitializedEvent>();
  }

  // Ends the scene without a word.
  void Kill() {
    // The pointer is cleared before the disposal, so a second Kill does nothing.
    if (game_) std::exchange(game_, nullptr)->Dispose();
  }

  // Moves the clock without a pause, so the time does not count as an absence.
  void Pass(double seconds) { clock_.Advance(TimeSpan::FromSeconds(seconds)); }
  // An absence of the running app: pause, time, resume. Negative seconds set the clock back, and
  // it also works with no mine open.
  void Away(double seconds) {
    AppEvents::Get().RaisePause(true);
    Pass(seconds);
    AppEvents::Get().RaisePause(false);
  }

  // Needs an open mine. A reference obtained here ends with the scene, so it must not be kept
  // across Open or Kill.
  template <class T>
  T& Get() {
    return game_->Resolve<T>();
  }
  CashBalance Cash() { return Get<ICashModel>().ActiveCash(); }
  double SuperCash() const { return savegame_->Resources->SuperCash; }
  void SetSuperCash(double balance) { project_.Resolve<ICheatPremiumCurrencySetter>().SetSuperCash(balance); }

  // Declared first, so that the clock is already virtual when the members below are built.
  VirtualClock& clock_ = Clock::UseVirtual(DateTime::FromCivil(2026, 1, 5, 10));
  std::shared_ptr<Savegame> savegame_ = std::make_shared<Savegame>();
  BarrierNotifications notifications_;
  Container project_;
  Container* game_ = nullptr;
};

// The tolerance is relative: an expected 1000 allows 1e-6. It evaluates expected twice and needs a
// positive value, since 0 allows no difference at all.
#define EXPECT_CASH(actual, expected) EXPECT_NEAR(actual, expected, (expected)*1e-9)

}  // namespace lw
