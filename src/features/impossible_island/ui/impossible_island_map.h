#pragma once

#include <string_view>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "features/impossible_island/island_medals.h"
#include "framework/contexts/view_context.h"
#include "framework/views/view_pool.h"
#include "map/view/map_interfaces.h"
#include "ui/widgets/vtl_button.h"

// The impossible island on the map: its lock, its mines' places with their panels, and its gates.

namespace lw {

class IActiveImpossibleMineProvider;
class IClosedMineModelsProvider;
class IEventBus;
class IImpossibleGatesContainer;
class IImpossibleGatesData;
class IImpossibleIslandMedalsModel;
class IImpossibleIslandRewardModel;
class IImpossibleIslandUnlockModel;
class IImpossibleMineModel;
class IImpossibleMinesContainer;
class IMineIdentifierData;
class ISelectedMineProvider;
class ITutorialArrows;
class ImpossibleMedalGroupMaker;
class ImpossibleMapMineEnterInstaller;
class ImpossibleMineObjectivesPanelInstaller;
class ImpossibleIslandMilestonePanelInstaller;
class MapImpossibleMineNotificationModel;
class MapMineNotificationView;
class MapMineView;
struct ImpossibleIslandConfig;

// What stands over an island mine: its name and medals once it is bought, or its key price while it is to be bought.
class ImpossibleMapMinePanelsView final : public View {
 public:
  Node& Info = Child("Info");
  Label& InfoName = Child<Label>("Info/Name");
  Label& IdleCash = Child<Label>("Info/IdleCash");
  Node& Unlock = Child("Unlock");
  Label& UnlockName = Child<Label>("Unlock/Name");
  Label& Price = Child<Label>("Unlock/Price");
  VtlButton& BuyButton = Child<VtlButton>("Unlock/Buy");
  Node& BuyOpenLock = Child("Unlock/Buy/Open");
  Node& BuyClosedLock = Child("Unlock/Buy/Closed");
  Node& TutorialArrow = Child("Unlock/Arrow");
};

// A gate's reward: the super manager that the island's medals hire, with the medals so far.
class ImpossibleIslandRewardView final : public View {
 public:
  void SetVisible(bool visible) { SetActive(visible); }
  void SetGateDisabled();
  void SetLocked();
  void SetReadyToUnlock();
  void SetUnlocked() { SetActive(false); }

  Image& Icon = Child<Image>("Icon");
  Label& InfoText = Child<Label>("Info");
  Label& ButtonText = Child<Label>("Hire/Caption");
  VtlButton& UnlockButton = Child<VtlButton>("Hire");
};

// A gate across the island, whose picture follows how far its district has come.
class ImpossibleIslandGateView final : public View {
 public:
  void SetVisible(bool visible) { SetActive(visible); }

  Image& GateImage = Child<Image>("GateImage");
  VtlButton& GateButton = Child<VtlButton>("GateButton");
};

// The text of a gate's medals: the medal icon, and so far out of the cost, red while short.
std::string ImpossibleGateMedalsText(int total, int cost);

// The island's lock, bought with the cash of the mines: the padlock says what is missing, and the tutorial points at
// it.
class ImpossibleIslandLock {
 public:
  LW_INJECT(ImpossibleIslandLock(IImpossibleIslandUnlockModel& unlock,
                                 const IImpossibleIslandTutorialModel* islandTutorial, ITutorialArrows& arrows,
                                 IEventBus& bus))
      : unlock_(unlock), islandTutorial_(islandTutorial), arrows_(arrows), bus_(bus) {}

  void Attach(Node& area, IDisposer& owner);

 private:
  IImpossibleIslandUnlockModel& unlock_;
  const IImpossibleIslandTutorialModel* islandTutorial_;
  ITutorialArrows& arrows_;
  IEventBus& bus_;
};

// What a bought mine's panel shows of its run: the badge of its shafts and barrier, and the island cash of a run
// played elsewhere, which it keeps while the player is away.
class ImpossibleMapMineRun {
 public:
  LW_INJECT(ImpossibleMapMineRun(IActiveImpossibleMineProvider& active, IClosedMineModelsProvider& closed,
                                 const MapImpossibleMineNotificationModel& badges,
                                 IViewPool<MapMineNotificationView>& badgeViews))
      : active_(active), closed_(closed), badges_(badges), badgeViews_(badgeViews) {}

  void Show(int mineId, ImpossibleMapMinePanelsView& panels, IDisposer& owner);

 private:
  void ShowBadge(int mineId, ImpossibleMapMinePanelsView& panels, IDisposer& owner);
  void ShowIdleCash(int mineId, ImpossibleMapMinePanelsView& panels, IDisposer& owner);

  IActiveImpossibleMineProvider& active_;
  IClosedMineModelsProvider& closed_;
  const MapImpossibleMineNotificationModel& badges_;
  IViewPool<MapMineNotificationView>& badgeViews_;
};

// What stands over a mine's place: its name and medals with its run once it is bought, or its key price while it is
// to be bought, whose button opens its objectives.
class ImpossibleMapMinePanels {
 public:
  LW_INJECT(ImpossibleMapMinePanels(IImpossibleIslandUnlockModel& unlock, const IMineIdentifierData& identifiers,
                                    ImpossibleMedalGroupMaker& medalGroups, ImpossibleMapMineRun& run,
                                    IViewContextFactory<ImpossibleMineObjectivesPanelInstaller>& objectives,
                                    const IKeyForgeTutorialModel* forgeTutorial, ITutorialArrows& arrows))
      : unlock_(unlock),
        identifiers_(identifiers),
        medalGroups_(medalGroups),
        run_(run),
        objectives_(objectives),
        forgeTutorial_(forgeTutorial),
        arrows_(arrows) {}

  void Show(IImpossibleMineModel& mine, ImpossibleMapMinePanelsView& panels, IDisposer& owner);

 private:
  IImpossibleIslandUnlockModel& unlock_;
  const IMineIdentifierData& identifiers_;
  ImpossibleMedalGroupMaker& medalGroups_;
  ImpossibleMapMineRun& run_;
  IViewContextFactory<ImpossibleMineObjectivesPanelInstaller>& objectives_;
  const IKeyForgeTutorialModel* forgeTutorial_;
  ITutorialArrows& arrows_;
};

// The mines' places: each drawn locked, bought or being played, with its panels; a tap on a mine being played or
// bought opens its small panel, and one on a revealed mine whose keys are short its objectives. The first mine still
// to come says so.
class ImpossibleIslandMinePlaces {
 public:
  LW_INJECT(ImpossibleIslandMinePlaces(IImpossibleMinesContainer& mines, ISelectedMineProvider& selected,
                                       ImpossibleMapMinePanels& panels,
                                       IViewContextFactory<ImpossibleMineObjectivesPanelInstaller>& objectives,
                                       IViewContextFactory<ImpossibleMapMineEnterInstaller>& enterPanels,
                                       IEventBus& bus))
      : mines_(mines),
        selected_(selected),
        panels_(panels),
        objectives_(objectives),
        enterPanels_(enterPanels),
        bus_(bus) {}

  void Attach(Node& area, IDisposer& owner);

 private:
  void AttachMine(IImpossibleMineModel& mine, MapMineView& place, IDisposer& owner);
  void OnMineTapped(IImpossibleMineModel& mine);

  IImpossibleMinesContainer& mines_;
  ISelectedMineProvider& selected_;
  ImpossibleMapMinePanels& panels_;
  IViewContextFactory<ImpossibleMineObjectivesPanelInstaller>& objectives_;
  IViewContextFactory<ImpossibleMapMineEnterInstaller>& enterPanels_;
  IEventBus& bus_;
};

// The gates, once the island is bought. A gate's picture follows how far its district has come, which a tap on it
// tells where its look allows. Its reward shows as locked, ready or gone, with the medals it needs, and its hire
// button opens the super managers' panel in its medal mode; a hire of that super manager anywhere settles the reward.
class ImpossibleIslandGates {
 public:
  LW_INJECT(ImpossibleIslandGates(IImpossibleIslandUnlockModel& unlock, IImpossibleGatesData& gatesData,
                                  IImpossibleGatesContainer& gates, IImpossibleIslandMedalsModel& medals,
                                  const ImpossibleIslandConfig& config,
                                  Factory<ImpossibleIslandGateModel(int, IDisposer&)> gateModels,
                                  IViewContextFactory<ImpossibleIslandMilestonePanelInstaller>& milestones,
                                  IEventBus& bus))
      : unlock_(unlock),
        gatesData_(gatesData),
        gates_(gates),
        medals_(medals),
        config_(config),
        gateModels_(gateModels),
        milestones_(milestones),
        bus_(bus) {}

  void Attach(Node& area, IDisposer& owner);

 private:
  void AttachGate(int gateId, Node& gate, IDisposer& owner);
  void AttachReward(IImpossibleIslandRewardModel& reward, ImpossibleIslandRewardView& view, IDisposer& owner);

  IImpossibleIslandUnlockModel& unlock_;
  IImpossibleGatesData& gatesData_;
  IImpossibleGatesContainer& gates_;
  IImpossibleIslandMedalsModel& medals_;
  const ImpossibleIslandConfig& config_;
  Factory<ImpossibleIslandGateModel(int, IDisposer&)> gateModels_;
  IViewContextFactory<ImpossibleIslandMilestonePanelInstaller>& milestones_;
  IEventBus& bus_;
};

// The island on the map: its land shows from the first opening of the map, and its lock, its mines' places and its
// gates each keep their own part of it.
class ImpossibleIslandMap final : public Implements<IMapArea> {
 public:
  LW_INJECT(ImpossibleIslandMap(ImpossibleIslandLock& lock, ImpossibleIslandMinePlaces& mines,
                                ImpossibleIslandGates& gates))
      : lock_(lock), mines_(mines), gates_(gates) {}

  std::string_view NodeName() const override { return "ImpossibleIsland"; }
  void Attach(Node& area, IDisposer& owner) override;

 private:
  ImpossibleIslandLock& lock_;
  ImpossibleIslandMinePlaces& mines_;
  ImpossibleIslandGates& gates_;
};

}  // namespace lw
