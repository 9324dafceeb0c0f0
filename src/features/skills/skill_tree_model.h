#pragma once

#include "engine/container/inject.h"
#include "features/skills/skills_interfaces.h"

namespace lw {

class ICashModel;
class IDisposer;
class IEventBus;
class IRemoteCustomAttributeModel;
struct GeneralTutorialSavegame;
struct SkillTreeSavegame;

// The skill building, bought once for regular cash. Buying announces itself first, while listeners still see it
// locked and the cash unreduced; then it is stored and paid.
class SkillTreeModel final : public Implements<ISkillTreeModel> {
 public:
  LW_INJECT(SkillTreeModel(SkillTreeSavegame& record, ICashModel& cash, ISkillPointCostProvider& costs,
                           IDisposer& disposer, IEventBus& bus));

  ReadOnlyProperty<bool> IsActive() const override { return isActive_; }
  ReadOnlyProperty<bool> EnoughMoneyToUnlock() const override { return enoughMoneyToUnlock_; }
  ReadOnlyProperty<bool> CanBuy() const override { return canBuy_; }
  ReactiveCommand<> BuyCommand() const override { return buyCommand_; }

 private:
  void Buy();

  SkillTreeSavegame& record_;
  ICashModel& cash_;
  ISkillPointCostProvider& costs_;
  IEventBus& bus_;
  ReactiveProperty<bool> isActive_;
  ReadOnlyProperty<bool> enoughMoneyToUnlock_;
  ReadOnlyProperty<bool> canBuy_;
  ReactiveCommand<> buyCommand_;
};

// The stored progress of the skill tutorial; every value it takes is written back.
class SkillTutorialPersistence final : public Implements<ISkillTutorialPersistence> {
 public:
  LW_INJECT(SkillTutorialPersistence(GeneralTutorialSavegame& record, IDisposer& disposer));

  ReactiveProperty<SkillTutorialProgress> Progress() const override { return progress_; }

 private:
  ReactiveProperty<SkillTutorialProgress> progress_;
};

// Tells the player-relationship service whether the player has bought a first skill.
class SkillTreeUnlockRemoteCustomAttributeService final : public Implements<IInitializable> {
 public:
  LW_INJECT(SkillTreeUnlockRemoteCustomAttributeService(IRemoteCustomAttributeModel& attributes,
                                                        ISkillTutorialPersistence& tutorial, IDisposer& disposer))
      : attributes_(attributes), tutorial_(tutorial), disposer_(disposer) {}

  void Initialize() override;

 private:
  IRemoteCustomAttributeModel& attributes_;
  ISkillTutorialPersistence& tutorial_;
  IDisposer& disposer_;
};

}  // namespace lw
