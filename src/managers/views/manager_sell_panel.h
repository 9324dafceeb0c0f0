#pragma once

#include "framework/panels/panel_controller.h"
#include "managers/views/manager_stat.h"

namespace lw {

class IBasicManagerPoolModel;

class ManagerSellPanelView final : public PanelView {
 public:
  ManagerCardView& Card = Attach<ManagerCardView>("Card");
  Label& PurchasePrice = Child<Label>("PurchasePrice");
  VtlButton& SellButton = Child<VtlButton>("SellForHalf");
  Label& SellPrice = Child<Label>("SellForHalf/Price");
};

// Opens over the list on ManagerOpenSellPanelEvent, and closes when the manager is sold.
class ManagerSellPanelController final : public LegacyLazyPanelController<ManagerSellPanelView> {
 public:
  LW_INJECT(ManagerSellPanelController(ViewMaker<ManagerSellPanelView> createView, IBasicManagerPoolModel& pool,
                                       ManagerIconConfig& icons, NormalManagerRankConfig& ranks));

 private:
  void InitializeView() override;
  void Offer(BasicManagerModel& manager);

  IBasicManagerPoolModel& pool_;
  const ManagerIconConfig& icons_;
  const NormalManagerRankConfig& ranks_;
  BasicManagerModel* manager_ = nullptr;
  CompositeDisposable card_;
};

}  // namespace lw
