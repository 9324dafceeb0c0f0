/*
 * Turns saved flags, currency balances and bus events into the properties that decide which
 * mainland and super manager hints show. A purchase of the mainland runs in a circle: enough cash
 * enables the command, the command spends the cash and publishes an event, and
 * MainlandUnlockTutorialModel answers the event by setting its flag, which is written to the
 * record and disables the command again. The assignment model likewise loads its flag at
 * construction and writes it back through a subscription.
 */
#include "features/tutorials/mainland_tutorials.h"

#include "analytics/milestone_tracking.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "features/tutorials/tutorial_events.h"
#include "framework/events/event_bus.h"
#include "managers/area/manager_events.h"
#include "managers/model/manager_model.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/gems.h"
#include "savegame/model/mainland_records.h"
#include "ui/feedback/generic_feedback.h"

namespace lw {

// A balance equal to the price is enough: 100 gems against a price of 100 turn the hint on, 99 do
// not.
SuperManagerTutorialModel::SuperManagerTutorialModel(ISuperManagerUnlockModel& hiring, IGemCurrencyModel& gems,
                                                     IDisposer& disposer) {
  // How many were bought with gems is no property: it is read again whenever the count of hires changes.
  active_ =
      CombineLatest(hiring.UnlockedSuperManagerCount(), gems.GetGems(GemType::RegularGem), hiring.NextUnlockCost(),
                    [&hiring](int, double regularGems, double nextCost) {
                      return regularGems >= nextCost && hiring.AmountOfSuperManagerBoughtWithGems() <= 0;
                    })
          .ToReadOnlyProperty(disposer);
}

SuperManagerAssignmentTutorialModel::SuperManagerAssignmentTutorialModel(SuperFeatureSavegame& record,
                                                                         ISuperManagerPoolModel& pool, IEventBus& bus,
                                                                         IDisposer& disposer)
    : pool_(pool), hired_(pool.Managers().Count() > 0), assigned_(record.HasAssignedFirstSuperManager) {
  UpdateAreas();
  bus.OnEvent<SuperManagerUnlockConfirmedEvent>().Subscribe(disposer, [this] {
    // The areas go first: setting hired_ can turn inProgress_ on, and whoever reacts to that
    // should find the new manager's area already listed.
    UpdateAreas();
    hired_.Set(pool_.Managers().Count() > 0);
  });
  assigned_.Subscribe(disposer, [&record](bool assigned) { record.HasAssignedFirstSuperManager = assigned; });
  if (!assigned_.Value()) {
    // The filter stands before Take(1), so the assignment of an ordinary manager does not use up
    // the one event awaited.
    bus.OnEvent<ManagerAssignedEvent>()
        .Where([](const ManagerAssignedEvent& e) { return e.ManagerModel && e.ManagerModel->IsSuperManager(); })
        .Take(1)
        .Subscribe(disposer, [this] { assigned_.Set(true); });
  }
  inProgress_ = CombineLatest(hired_, assigned_, [](bool hired, bool assigned) {
                  return hired && !assigned;
                }).ToReadOnlyProperty(disposer);
  // Needs both flags, so it stays false while no super manager is owned, even if the record says
  // that one was assigned.
  complete_ = CombineLatest(hired_, assigned_, std::logical_and()).ToReadOnlyProperty(disposer);
}

// Adds areas and removes none, so it can run again after each hire; two super managers of one area
// give a single entry.
void SuperManagerAssignmentTutorialModel::UpdateAreas() {
  for (const ISuperManagerModel* model : pool_.Managers())
    if (!areas_.Contains(model->Area())) areas_.Add(model->Area());
}

MainlandUnlockTutorialModel::MainlandUnlockTutorialModel(SuperFeatureSavegame& record, ICashModel& cash,
                                                         IMainlandData& mainland, IEventBus& bus, IDisposer& disposer)
    : unlocked_(record.HasBoughtMainlandContinent) {
  unlocked_.Subscribe(disposer, [&record](bool unlocked) { record.HasBoughtMainlandContinent = unlocked; });
  bus.OnEvent<MainLandUnlockedEvent>().Subscribe(disposer, [this] { unlocked_.Set(true); });
  // Read once, so canBuy compares each balance with the price at construction, while
  // MainlandUnlockModel::UnlockCost asks again on each call.
  const double cost = mainland.GetMainlandUnlockCost();
  const ReadOnlyProperty<bool> canBuy = cash.GetCash(CashType::Regular)
                                            .Select([cost](double regular) { return regular >= cost; })
                                            .ToReadOnlyProperty(disposer);
  tutorialActive_ = CombineLatest(canBuy, unlocked_, [](bool affordable, bool unlocked) {
                      return affordable && !unlocked;
                    }).ToReadOnlyProperty(disposer);
}

MainlandUnlockModel::MainlandUnlockModel(IMainlandUnlockTutorialModel& unlock, ISuperManagerTutorialModel& hiring,
                                         IMainlandData& mainland, ICashModel& cash, IGenericFeedbackFactory& feedback,
                                         IMilestoneTrackingService& milestones, IEventBus& bus, IDisposer& disposer)
    : unlock_(unlock),
      hiring_(hiring),
      mainland_(mainland),
      cash_(cash),
      feedback_(feedback),
      milestones_(milestones),
      bus_(bus),
      buy_(disposer, unlock.MainlandUnlockTutorialActive()) {
  buy_.Subscribe(disposer, [this] { Buy(); });
}

double MainlandUnlockModel::UnlockCost() const {
  return mainland_.GetMainlandUnlockCost();
}

// A failed spend returns before anything is published, tracked or shown. The event is what marks
// the mainland as bought, through MainlandUnlockTutorialModel; this class keeps no flag of its
// own.
void MainlandUnlockModel::Buy() const {
  // The command is allowed only while the cash covers the price; the checked spend keeps it so if both change at once.
  if (!cash_.GetCash(CashType::Regular).TrySpend(UnlockCost(), {TransactionSource::UnlockMainland})) return;
  bus_.Publish(MainLandUnlockedEvent{});
  milestones_.MainlandUnlocked();
  feedback_.ShowFeedbackForContinentUnlocked(ContinentType::Super);
}

// Not started gives true, whatever the other flags say; started but not completed gives false;
// completed but not ended gives true; ended gives false.
MainlandTutorialModel::MainlandTutorialModel(IMainlandUnlockTutorial& unlock,
                                             ISuperFeatureSavegamePersistence& progress, IDisposer& disposer)
    : unlock_(unlock), progress_(progress) {
  featureTutorialActive_ =
      CombineLatest(progress.IsTutorialMainlandMineStarted(), progress.IsTutorialMainlandMineCompleted(),
                    progress.IsTutorialMainlandMineEnded(),
                    [](bool started, bool completed, bool ended) { return !started || (completed && !ended); })
          .ToReadOnlyProperty(disposer);
}

}  // namespace lw
