/*
 * Fills a milestone panel once, from its own copy of a gate's id and state. Initialize() finds the
 * gate's look in the config and its reward in the gate data, and turns the reward into a super
 * manager's name. It subscribes to nothing, so a later change of the milestone doesn't reach a
 * panel that is already open.
 */
#include "features/impossible_island/ui/impossible_milestone.h"

#include "features/impossible_island/ui/island_view_config.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "localization/script_localization.h"
#include "map/drawers/map_drawer_view.h"

namespace lw {

std::vector<std::type_index> ImpossibleIslandMilestonePanelView::ParentViewTypes() const {
  return MapAndDrawerViewTypes();
}

ImpossibleIslandMilestonePanelController::ImpossibleIslandMilestonePanelController(
    ImpossibleIslandMilestonePanelView& view, const ImpossibleIslandMilestoneVto& gate,
    const ImpossibleIslandConfig& config, const ISuperManagerData& superManagers, const IImpossibleGatesData& gates,
    IDisposer& disposer)
    : Implements(view, disposer), gate_(gate), config_(config), superManagers_(superManagers), gates_(gates) {}

void ImpossibleIslandMilestonePanelController::Initialize() {
  ImpossibleIslandMilestonePanelView& view = Panel();
  const ImpossibleIslandGateLook& look = config_.GetGateConfig(gate_.GateId);
  // The reward's item id is used directly as a super manager's id, so the gate's reward has to be
  // a super manager.
  const int superManagerId = gates_.GetGateReward(gate_.GateId).RewardItemId;
  const std::string name = ScriptLocalization::Get(superManagers_.GetNameTermKey(superManagerId));
  view.HiredSmText.SetText(ScriptLocalization::Get("MilestoneHired", name));
  view.PercentageReachedMilestone.SetText(look.PercentageReachedMilestone);
  view.PercentageHiredSm.SetText(look.PercentageHiredSm);
  const std::string flavor = look.GetFlavorTerm(gate_.State);
  // An empty term stands for a state without a flavour line: the bubble is cleared and no empty
  // key is looked up.
  view.BubbleText.SetText(flavor.empty() ? std::string() : ScriptLocalization::Get(flavor));
  if (Label* headline = view.Headline()) headline->SetText(ScriptLocalization::Get(look.TitleTermKey));
  view.SuperManagerImage.SetSprite(config_.GetMilestoneSprite(gate_.GateId));
}

}  // namespace lw
