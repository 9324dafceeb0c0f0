/*
 * Sells the skill building for regular cash, and links the skill tutorial's progress to the
 * savegame and to a remote attribute. The purchase runs through a command that is enabled only
 * while the price is covered and the building is not yet owned.
 */
#include "features/skills/skill_tree_model.h"

#include "features/skills/skills_events.h"
#include "framework/events/event_bus.h"
#include "mine/economy/cash_model.h"
#include "player_services/remote_custom_attribute_interfaces.h"
#include "savegame/model/player_records.h"
#include "savegame/model/tutorial_records.h"

namespace lw {

SkillTreeModel::SkillTreeModel(SkillTreeSavegame& record, ICashModel& cash, ISkillPointCostProvider& costs,
                               IDisposer& disposer, IEventBus& bus)
    : record_(record), cash_(cash), costs_(costs), bus_(bus), isActive_(record.SkillBuildingBought) {
  const CashBalance regular = cash.GetCash(CashType::Regular);
  enoughMoneyToUnlock_ = CombineLatest(Observable<double>(regular), Observable<double>(costs.SkillTreeUnlockCost()),
                                       [](double balance, double price) { return balance >= price; })
                             .ToReadOnlyProperty(disposer, regular.Value() >= costs.SkillTreeUnlockCost().Value());
  // The second argument repeats the condition with current values as the starting state, so both
  // must stay in step.
  canBuy_ =
      CombineLatest(Observable<bool>(enoughMoneyToUnlock_), Observable<bool>(isActive_), [](bool enough, bool active) {
        return enough && !active;
      }).ToReadOnlyProperty(disposer, enoughMoneyToUnlock_.Value() && !isActive_.Value());
  buyCommand_ = ReactiveCommand<>(disposer, canBuy_, canBuy_.Value());
  buyCommand_.Subscribe(disposer, [this](Unit) { Buy(); });
}

// Checks nothing itself and relies on the command's canBuy_ condition. The event is published
// before the state changes, so a listener that runs at once still sees the building as inactive
// and the cash unspent.
void SkillTreeModel::Buy() {
  bus_.Publish(SkillBuildingBoughtEvent{});
  isActive_.Set(true);
  record_.SkillBuildingBought = true;
  cash_.GetCash(CashType::Regular).Subtract(costs_.SkillTreeUnlockCost().Value());
}

SkillTutorialPersistence::SkillTutorialPersistence(GeneralTutorialSavegame& record, IDisposer& disposer)
    : progress_(record.SkillTutorialProgress) {
  // The lambda keeps a reference to the record, which must therefore outlive this subscription.
  progress_.Subscribe(disposer, [&record](SkillTutorialProgress progress) { record.SkillTutorialProgress = progress; });
}

void SkillTreeUnlockRemoteCustomAttributeService::Initialize() {
  tutorial_.Progress().Subscribe(disposer_, [this](SkillTutorialProgress progress) {
    // True for exactly this progress value; every other one reports the tree as locked.
    attributes_.SetSkillTreeUnlocked(progress == SkillTutorialProgress::FirstSkillBought);
  });
}

}  // namespace lw
