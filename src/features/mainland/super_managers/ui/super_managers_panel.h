#pragma once

#include <map>

#include "engine/container/inject.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "features/mainland/super_managers/ui/super_managers_ui_events.h"
#include "framework/contexts/view_context.h"
#include "framework/lifetime/disposer.h"
#include "framework/panels/panel_controller.h"
#include "framework/views/view_factory.h"
#include "managers/views/manager_portrait_view.h"
#include "ui/hud/resource_item_strategies.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IEventBus;
class IMainlandTutorialModel;
class IScreenFadingService;
class ISuperManagerData;
class ISuperManagerModel;
class ISuperManagerPoolModel;
class ISuperManagerPreviewModel;
class ISuperManagerPreviewModelPool;
class ISuperManagerUnlockModel;
class ITutorialArrowPool;
class SuperManagerTeasers;
struct SuperManagerRarityConfig;

// One super manager of the collection: its portrait with name, rarity and level, and the arrows that say that a
// level-up or a promotion can be paid.
class SuperManagerTileView final : public View {
 public:
  ManagerPortraitView& Portrait = Attach<ManagerPortraitView>("Portrait");
  Button& OpenButton = Child<Button>("OpenButton");
  Label& Name = Child<Label>("Name");
  Label& Rarity = Child<Label>("Rarity");
  Image& RarityBackground = Child<Image>("RarityBackground");
  Label& Level = Child<Label>("Level");
  Node& LevelPlate = Child("LevelPlate");
  Node& BlueArrow = Child("BlueArrow");
  Node& RedArrow = Child("RedArrow");
  Node& RentalTimer = Child("RentalTimer");
  Label& RentalTime = Child<Label>("RentalTime");
  Node& VipRibbon = Child("VipRibbon");
};

// The tile that hires the next super manager for green gems.
class SuperManagerHireEntryView final : public View {
 public:
  void SetCost(double gems);
  // Hidden while no one is left to hire; the price in red while the gems fall short.
  void SetState(SuperManagerUnlockState state);

  VtlButton& HireButton = Child<VtlButton>("HireButton");
  Node& TutorialArrow = Child("TutorialArrowPlace");

 private:
  Label& cost_ = Child<Label>("Cost");
};

// The collection of super managers: the owned ones with the hire tile after them, then those still to be hired.
class SuperManagersPanelView final : public PanelView {
 public:
  Label& Counter = Child<Label>("Counter");
  Button& InfoButton = Child<Button>("InfoButton");
  Button& FooterMainlandButton = Child<Button>("MainlandButton");
  Node& MainlandTutorialArrowParent = Child("MainlandButton/ArrowPlace");
  Button& InstantGemsButton = Child<Button>("InstantGemsButton");
  Node& Offers = Child("Offers");
  Node& Owned = Child("Owned");
  Node& Rentals = Child("Rentals");
  Node& Locked = Child("Locked");
  Node& ComingSoon = Child("ComingSoon");
};

// What the three colours of gems are for. It opens over the collection.
class SuperManagersInfoPanelView final : public PanelView {
 public:
  std::vector<std::type_index> ParentViewTypes() const override { return {typeid(SuperManagersPanelView)}; }

  Label& Green = Child<Label>("Green");
  Label& Blue = Child<Label>("Blue");
  Label& Red = Child<Label>("Red");
};

class SuperManagersInfoPanelController final : public LegacyLazyPanelController<SuperManagersInfoPanelView> {
 public:
  LW_INJECT(SuperManagersInfoPanelController(ViewMaker<SuperManagersInfoPanelView> createView));

 private:
  void InitializeView() override;
};

// Opens the collection behind a fade, when OpenSuperManagersPanelCommand asks.
class SuperManagersPanelInstaller;
class SuperManagersPanelOpener {
 public:
  LW_INJECT(SuperManagersPanelOpener(IViewContextFactory<SuperManagersPanelInstaller>& panels,
                                     IScreenFadingService& fading, IEventBus& bus, IDisposer& disposer));

 private:
  IViewContextFactory<SuperManagersPanelInstaller>& panels_;
  SubContext open_;
};

class SuperManagersPanelInstaller final : public UiViewInstaller<SuperManagersPanelView> {
 public:
  using Arguments = TypeList<OpenSuperManagersPanelCommand>;

 private:
  void Install(Container& context) override;
};

// Fills the collection while it is open: an entry per owned super manager (rarest first), one that is hired while it
// is open after them, the hire tile last; below, those that gems can still hire (commonest first), each hidden once
// owned. It closes behind a fade, back to the map where it came from there.
class SuperManagersPanelController final : public Implements<PanelController<SuperManagersPanelView>, IInitializable> {
 public:
  LW_INJECT(SuperManagersPanelController(
      SuperManagersPanelView& view, const OpenSuperManagersPanelCommand& command, ISuperManagerUnlockModel& hiring,
      ISuperManagerPoolModel& pool, ISuperManagerPreviewModelPool& previews, ISuperManagerData& data,
      IMainlandTutorialModel& mainland, ITutorialArrowPool& arrows, IViewFactory<SuperManagerTileView>& tiles,
      IViewFactory<SuperManagerHireEntryView>& hireEntries, SuperManagerTeasers& teasers,
      const SuperManagerRarityConfig& rarities, ResourceHudItemModel& shop, IScreenFadingService& fading,
      IEventBus& bus, IDisposer& disposer));

  void Initialize() override;

 private:
  void OnBackButtonPressed() override { CloseWithFade(); }
  void OnPanelClosed() override {}
  void CloseWithFade();

  void AddOwned(ISuperManagerModel& model);
  void RemoveOwned(int superManagerId);
  void AddPreview(const ISuperManagerPreviewModel& preview);
  void CreateHireEntry();
  void UpdateCounter();
  SuperManagerTileView& NewTile(Node& group, IDisposer& owner);

  const OpenSuperManagersPanelCommand command_;
  ISuperManagerUnlockModel& hiring_;
  ISuperManagerPoolModel& pool_;
  ISuperManagerPreviewModelPool& previews_;
  ISuperManagerData& data_;
  IMainlandTutorialModel& mainland_;
  ITutorialArrowPool& arrows_;
  IViewFactory<SuperManagerTileView>& tiles_;
  IViewFactory<SuperManagerHireEntryView>& hireEntries_;
  SuperManagerTeasers& teasers_;
  const SuperManagerRarityConfig& rarities_;
  ResourceHudItemModel& shop_;
  IScreenFadingService& fading_;
  IEventBus& bus_;
  IDisposer& disposer_;
  std::map<int, ICustomLifecycle*> ownedEntries_;
  Node* hireEntry_ = nullptr;
};

// The sprites of a super manager: its portrait, and the frame of its rarity.
std::string SuperManagerPortrait(const ISuperManagerData& data, int superManagerId);
std::string SuperManagerFrame(SuperManagerRarity rarity);

}  // namespace lw
