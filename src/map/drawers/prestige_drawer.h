/*
 * Splits the prestige drawer into a model with the shared state, a view and a controller for each
 * mine's row, and a controller that makes and ends the rows. Figures flow from the mine and bonus
 * models through the row's controller into its view, and clicks on the view's buttons come back to
 * that controller. The installer binds the model and starts the drawer's controller.
 */
#pragma once

#include "domain/cash_type.h"
#include "framework/contexts/sub_context.h"
#include "map/drawers/map_drawer.h"

namespace lw {

class IBonusTree;
class IMineIdentifierData;
class IMineLevelData;
class ITutorialModel;
class MapView;

class PrestigeDrawerModel final : public Implements<MapDrawerModel> {
 public:
  LW_INJECT(PrestigeDrawerModel(Savegame& savegame, IMineModelContainer& models, IEventBus& bus, IDisposer& disposer));

  // True while at least one of the drawer's mines can be prestiged; the drawer's button glows by
  // it.
  ReadOnlyProperty<bool> AnyPrestigePossible() const { return anyPrestigePossible_; }
  // Kept in the savegame.
  ReactiveProperty<bool> IsPrestigeUnlocked() const { return isPrestigeUnlocked_; }

 private:
  ReadOnlyProperty<bool> anyPrestigePossible_;
  ReactiveProperty<bool> isPrestigeUnlocked_;
};

// One line of a mine's multipliers.
class MineMultiplierItemView final : public View {
 public:
  // Unless it is always shown, the line shows only a multiplier above 1.
  void SetupMultiplierItem(double multiplier, bool alwaysShow);
};

// The members are tied to child nodes by name as the view is made, so a node renamed in the row's
// layout must be renamed here as well.
class MapDrawerPrestigeItemView final : public AbstractMapDrawerItemView {
 public:
  // A boosted figure is yellow.
  void SetBonusFactor(double factor);
  void SetBonusFactorBoosted(bool boosted);
  void SetIdleCash(double perSecond);
  void SetIdleCashBoosted(bool boosted);
  void SetPrestigeLevel(int level);

  // The box that says what the bonus factor is made of.
  void SetupMultiplierInfo(double ore, double prestige, double research, double superManager);
  void SetMultiplierInfoVisible(bool visible);
  // Asks the box itself whether it is open, so the answer stays right after the controller has
  // folded it.
  void ToggleMultiplierInfo() { SetMultiplierInfoVisible(!multiplierInfoBox_.IsActiveSelf()); }

  Button& PrestigeButton = Child<Button>("Prestige");
  Button& MultiplierInfoButton = Child<Button>("MultiplierInfo");
  Node& ShinyEffect = Child("Shine");
  Node& PrestigeTutorialArrow = Child("TutorialArrow");

 private:
  Label& bonusFactorText_ = Child<Label>("BonusFactor");
  Label& idleCashText_ = Child<Label>("IdleCash");
  Node& multiplierInfoBox_ = Child("Multipliers");
  MineMultiplierItemView& ore_ = Attach<MineMultiplierItemView>("FromOre");
  MineMultiplierItemView& prestige_ = Attach<MineMultiplierItemView>("FromPrestige");
  MineMultiplierItemView& research_ = Attach<MineMultiplierItemView>("FromResearch");
  MineMultiplierItemView& superManager_ = Attach<MineMultiplierItemView>("FromSuperManagers");
  // Gets its factor from SetBonusFactor, while the four lines above get theirs from
  // SetupMultiplierInfo.
  MineMultiplierItemView& total_ = Attach<MineMultiplierItemView>("Total");
};

// Adds a mine's row to the drawer, and keeps it up to date.
class PrestigeDrawerItemController {
 public:
  LW_INJECT(PrestigeDrawerItemController(UnlockedMineModel& mine, PrestigeDrawerModel& drawer,
                                         PrestigeDrawerView& drawerView, IViewPool<MapDrawerPrestigeItemView>& rows,
                                         ITutorialModel& tutorial, IBonusTree& bonuses, IMineLevelData& levels,
                                         IEventBus& bus, IDisposer& disposer));

 private:
  void ShowPrestige(const ITutorialModel& tutorial, IEventBus& bus, IDisposer& disposer);
  void ShowIncome(IDisposer& disposer);
  void ShowMultipliers();

  const UnlockedMineModel& mine_;
  const IBonusTree& bonuses_;
  const IMineLevelData& levels_;
  // Comes from the pool, and is this row's only until the row's disposer ends.
  MapDrawerPrestigeItemView& view_;
};

// Its subscriptions hold the controller and several constructor arguments by reference, so those
// must live until the disposer ends.
class PrestigeDrawerController final : public MapDrawerController {
 public:
  LW_INJECT(PrestigeDrawerController(PrestigeDrawerModel& model, PrestigeDrawerView& view, ITutorialModel& tutorial,
                                     IMineModelContainer& models, IMineIdentifierData& mines, MapView& map,
                                     IViewPool<MapDrawerPrestigeItemView>& rowViews, ISubContextFactory& contexts,
                                     IEventBus& bus, IDisposer& disposer));

 private:
  // To be called only while rows_ is disposed, as it puts a new context there.
  void MakeRows(PrestigeDrawerView& view, IMineModelContainer& models, IMineIdentifierData& mines,
                ISubContextFactory& contexts);

  // The rows, with what they follow of their mines, while the map is open.
  SubContext rows_;
};

class PrestigeDrawerInstaller {
 public:
  void InstallBindings(Container& context);
};

}  // namespace lw
