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
class IImpossibleIslandGateModel;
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
class ImpossibleMineMedalGroupView;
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

// The island: its land shows from the first opening of the map, its lock until it is bought, and its gates after.
// Each mine's place is drawn locked, bought or being played, with its name and medals once bought, or its key price
// while it can be bought, and the badge of its shafts and barrier while it is being played; a tap on a mine being
// played or bought opens its small panel, and one on a revealed mine whose keys are short its objectives. A gate's
// reward shows as locked, ready or gone, with the medals it needs, and its hire button opens the super managers' panel
// in its medal mode; a hire of that super manager anywhere settles the reward. A tap on the gate itself shows how far
// its district has come.
class ImpossibleIslandMap final : public Implements<IMapArea> {
 public:
  LW_INJECT(ImpossibleIslandMap(
      IImpossibleIslandUnlockModel& unlock, IImpossibleMinesContainer& mines, IImpossibleGatesData& gatesData,
      IImpossibleGatesContainer& gates, IImpossibleIslandMedalsModel& medals, IActiveImpossibleMineProvider& active,
      ISelectedMineProvider& selected, IClosedMineModelsProvider& closed, const IMineIdentifierData& identifiers,
      IViewContextFactory<ImpossibleMineObjectivesPanelInstaller>& objectives,
      IViewContextFactory<ImpossibleMapMineEnterInstaller>& enterPanels,
      IViewContextFactory<ImpossibleIslandMilestonePanelInstaller>& milestones, ImpossibleMedalGroupMaker& medalGroups,
      const ImpossibleIslandConfig& config, Factory<ImpossibleIslandGateModel(int, IDisposer&)> gateModels,
      const MapImpossibleMineNotificationModel& badges, IViewPool<MapMineNotificationView>& badgeViews,
      const IImpossibleIslandTutorialModel* islandTutorial, const IKeyForgeTutorialModel* forgeTutorial,
      ITutorialArrows& arrows, IEventBus& bus))
      : unlock_(unlock),
        mines_(mines),
        gatesData_(gatesData),
        gates_(gates),
        medals_(medals),
        active_(active),
        selected_(selected),
        closed_(closed),
        identifiers_(identifiers),
        objectives_(objectives),
        enterPanels_(enterPanels),
        milestones_(milestones),
        medalGroups_(medalGroups),
        config_(config),
        gateModels_(gateModels),
        badges_(badges),
        badgeViews_(badgeViews),
        islandTutorial_(islandTutorial),
        forgeTutorial_(forgeTutorial),
        arrows_(arrows),
        bus_(bus) {}

  std::string_view NodeName() const override { return "ImpossibleIsland"; }
  void Attach(Node& area, IDisposer& owner) override;

 private:
  void AttachLock(Node& area, IDisposer& owner);
  void AttachMine(IImpossibleMineModel& mine, MapMineView& place, IDisposer& owner);
  void ShowMinePanels(IImpossibleMineModel& mine, ImpossibleMapMinePanelsView& panels, IDisposer& owner);
  void OnMineTapped(IImpossibleMineModel& mine);
  void AttachGates(Node& area, IDisposer& owner);
  void AttachGate(int gateId, Node& gate, IDisposer& owner);
  void AttachReward(IImpossibleIslandRewardModel& reward, ImpossibleIslandRewardView& view, IDisposer& owner);

  IImpossibleIslandUnlockModel& unlock_;
  IImpossibleMinesContainer& mines_;
  IImpossibleGatesData& gatesData_;
  IImpossibleGatesContainer& gates_;
  IImpossibleIslandMedalsModel& medals_;
  IActiveImpossibleMineProvider& active_;
  ISelectedMineProvider& selected_;
  IClosedMineModelsProvider& closed_;
  const IMineIdentifierData& identifiers_;
  IViewContextFactory<ImpossibleMineObjectivesPanelInstaller>& objectives_;
  IViewContextFactory<ImpossibleMapMineEnterInstaller>& enterPanels_;
  IViewContextFactory<ImpossibleIslandMilestonePanelInstaller>& milestones_;
  ImpossibleMedalGroupMaker& medalGroups_;
  const ImpossibleIslandConfig& config_;
  Factory<ImpossibleIslandGateModel(int, IDisposer&)> gateModels_;
  const MapImpossibleMineNotificationModel& badges_;
  IViewPool<MapMineNotificationView>& badgeViews_;
  const IImpossibleIslandTutorialModel* islandTutorial_;
  const IKeyForgeTutorialModel* forgeTutorial_;
  ITutorialArrows& arrows_;
  IEventBus& bus_;
};

}  // namespace lw
