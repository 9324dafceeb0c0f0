#pragma once

#include <map>

#include "engine/container/inject.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "features/mainland/super_managers/ui/super_manager_parts.h"
#include "features/mainland/super_managers/ui/super_manager_teasers.h"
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
class ITutorialArrows;

// One super manager of the collection: its portrait with name, rarity and level, and the arrows that say that a
// level-up or a promotion can be paid.
class SuperManagerTileView final : public View {
 public:
  ManagerPortraitView& Portrait = Attach<ManagerPortraitView>("Portrait");
  Button& OpenButton = Child<Button>("OpenButton");
  Label& Name = Child<Label>("Name");
  SuperManagerRarityPillView& Rarity = Attach<SuperManagerRarityPillView>("RarityBackground");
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

 private:
  Label& cost_ = Child<Label>("Cost");
};

// The collection of super managers: the owned ones with the hire tile after them, then those still to be hired.
class SuperManagersPanelView final : public PanelView {
 public:
  Label& Counter = Child<Label>("Counter");
  Button& InfoButton = Child<Button>("InfoButton");
  Button& FooterMainlandButton = Child<Button>("MainlandButton");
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

// The tile that hires the next super manager for green gems, with the tutorial's arrow, or says why it cannot.
class SuperManagerHireTile {
 public:
  LW_INJECT(SuperManagerHireTile(SuperManagersPanelView& view, ISuperManagerUnlockModel& hiring,
                                 IMainlandTutorialModel& mainland, ITutorialArrows& arrows,
                                 IViewFactory<SuperManagerHireEntryView>& entries, IEventBus& bus,
                                 IDisposer& disposer));

  // Puts the tile after the owned super managers.
  void MoveLast();

 private:
  SuperManagerHireEntryView& entry_;
};

// The tiles of the collection: a super manager's portrait, name and rarity, and the button that opens its detail.
class SuperManagerTiles {
 public:
  LW_INJECT(SuperManagerTiles(ISuperManagerData& data, IViewFactory<SuperManagerTileView>& tiles,
                              const SuperManagerPortraits& portraits, IEventBus& bus))
      : data_(data), tiles_(tiles), portraits_(portraits), bus_(bus) {}

  // An owned one, with its level, the arrows of what can be paid and its rental time, while `owner` lasts.
  void AddOwned(Node& group, ISuperManagerModel& model, IDisposer& owner);
  // One that gems can still hire, hidden once owned; a rental's with its ribbon.
  void AddLocked(Node& group, const ISuperManagerPreviewModel& preview, IDisposer& owner);

 private:
  SuperManagerTileView& NewTile(Node& group, SuperManagerRarity rarity, const std::string& name, IDisposer& owner);

  const ISuperManagerData& data_;
  IViewFactory<SuperManagerTileView>& tiles_;
  const SuperManagerPortraits& portraits_;
  IEventBus& bus_;
};

// The owned super managers, rarest first, each with its level and rental time; one that is hired while the panel is
// open comes after them, and one whose rental ends leaves. The hire tile stays last, and the counter says how many of
// all are hired.
class SuperManagerOwnedTiles {
 public:
  LW_INJECT(SuperManagerOwnedTiles(SuperManagersPanelView& view, ISuperManagerUnlockModel& hiring,
                                   ISuperManagerPoolModel& pool, ISuperManagerData& data, SuperManagerTiles& tiles,
                                   SuperManagerHireTile& hireTile, IEventBus& bus, IDisposer& disposer));

 private:
  void Add(ISuperManagerModel& model);
  void Remove(int superManagerId);
  void UpdateCounter();

  SuperManagersPanelView& view_;
  ISuperManagerPoolModel& pool_;
  ISuperManagerData& data_;
  SuperManagerTiles& tiles_;
  SuperManagerHireTile& hireTile_;
  IDisposer& disposer_;
  std::map<int, ICustomLifecycle*> entries_;
};

// Those that gems can still hire, commonest first, each hidden once owned, and the teasers of the offers and rentals.
class SuperManagerLockedTiles {
 public:
  LW_INJECT(SuperManagerLockedTiles(SuperManagersPanelView& view, ISuperManagerPreviewModelPool& previews,
                                    ISuperManagerData& data, SuperManagerTiles& tiles,
                                    SuperManagerPreSaleTeasers& preSales, SuperManagerRentalTeasers& rentals,
                                    IDisposer& disposer));
};

// The collection's buttons that lead elsewhere: the info panel and the gems in the shop; and the tutorial's arrow on
// the way to the mainland.
class SuperManagersPanelLinks {
 public:
  LW_INJECT(SuperManagersPanelLinks(SuperManagersPanelView& view, ResourceHudItemModel& shop,
                                    IMainlandTutorialModel& mainland, ITutorialArrows& arrows, IEventBus& bus,
                                    IDisposer& disposer));
};

// Opens the collection of super managers, filled by its tiles. It closes behind a fade, back to the map where it came
// from there, and hands over to the mainland behind the same fade.
class SuperManagersPanelController final : public Implements<PanelController<SuperManagersPanelView>, IInitializable> {
 public:
  LW_INJECT(SuperManagersPanelController(SuperManagersPanelView& view, const OpenSuperManagersPanelCommand& command,
                                         SuperManagerLockedTiles& locked, SuperManagerOwnedTiles& owned,
                                         SuperManagersPanelLinks& links, IScreenFadingService& fading, IEventBus& bus,
                                         IDisposer& disposer));

  void Initialize() override;

 private:
  void OnBackButtonPressed() override { CloseWithFade(); }
  void OnPanelClosed() override {}
  void CloseWithFade();
  void OpenMainland();

  const OpenSuperManagersPanelCommand command_;
  IScreenFadingService& fading_;
  IEventBus& bus_;
  IDisposer& disposer_;
};

// The sprites of a super manager: its portrait, and the frame of its rarity.
std::string SuperManagerPortrait(const ISuperManagerData& data, int superManagerId);
std::string SuperManagerFrame(SuperManagerRarity rarity);

}  // namespace lw
