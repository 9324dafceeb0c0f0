#pragma once

#include <typeindex>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "framework/contexts/view_context.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/panel_view.h"

// What a tap on a gate of the island shows: the gate's super manager, a word from them on how far its district has
// come, and how far the island's miners got.

namespace lw {

class ISuperManagerData;
struct ImpossibleIslandConfig;

// The gate and its milestone when it was tapped: the panel shows that moment.
struct ImpossibleIslandMilestoneVto {
  int GateId = 0;
  MilestoneStates State = MilestoneStates::LockedArea;
};

class ImpossibleIslandMilestonePanelView final : public PanelView {
 public:
  std::vector<std::type_index> ParentViewTypes() const override;

  Image& SuperManagerImage = Child<Image>("SuperManager");
  Label& BubbleText = Child<Label>("BubbleText");
  Label& PercentageReachedMilestone = Child<Label>("PercentageReached");
  Label& PercentageHiredSm = Child<Label>("PercentageHired");
  Label& HiredSmText = Child<Label>("HiredText");
};

class ImpossibleIslandMilestonePanelController final
    : public Implements<PanelController<ImpossibleIslandMilestonePanelView>, IInitializable> {
 public:
  LW_INJECT(ImpossibleIslandMilestonePanelController(ImpossibleIslandMilestonePanelView& view,
                                                     const ImpossibleIslandMilestoneVto& gate,
                                                     const ImpossibleIslandConfig& config,
                                                     const ISuperManagerData& superManagers,
                                                     const IImpossibleGatesData& gates, IDisposer& disposer));

  void Initialize() override;

 private:
  ImpossibleIslandMilestoneVto gate_;
  const ImpossibleIslandConfig& config_;
  const ISuperManagerData& superManagers_;
  const IImpossibleGatesData& gates_;
};

class ImpossibleIslandMilestonePanelInstaller final : public UiViewInstaller<ImpossibleIslandMilestonePanelView> {
 public:
  using Arguments = TypeList<ImpossibleIslandMilestoneVto>;

 private:
  void Install(Container& context) override { context.BindSingle<ImpossibleIslandMilestonePanelController>(); }
};

}  // namespace lw
