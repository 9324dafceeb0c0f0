#pragma once

#include "ads/video_button.h"
#include "framework/panels/panel_controller.h"
#include "managers/area/manager_events.h"
#include "managers/model/sell_manager_ad_model.h"
#include "managers/views/manager_stat.h"

namespace lw {

class IBasicManagerPoolModel;
class IRewardedVideoService;

class ManagerSellPanelView final : public PanelView {
 public:
  ManagerCardView& Card = Attach<ManagerCardView>("Card");
  Label& PurchasePrice = Child<Label>("PurchasePrice");
  VtlButton& SellButton = Child<VtlButton>("SellForHalf");
  Label& SellPrice = Child<Label>("SellForHalf/Price");
  VideoButtonView& VideoButton = Attach<VideoButtonView>("SellForVideo");
};

// Opens over the list on ManagerOpenSellPanelEvent, and closes when the manager is sold.
class ManagerSellPanelController final : public LegacyLazyPanelController<ManagerSellPanelView> {
 public:
  LW_INJECT(ManagerSellPanelController(ViewMaker<ManagerSellPanelView> createView, IBasicManagerPoolModel& pool,
                                       SellManagerAdModel& adModel, IRewardedVideoService& videos,
                                       ManagerIconConfig& icons, NormalManagerRankConfig& ranks));

 private:
  void InitializeView() override;
  void Offer(BasicManagerModel& manager);

  IBasicManagerPoolModel& pool_;
  SellManagerAdModel& adModel_;
  const IRewardedVideoService& videos_;
  const ManagerIconConfig& icons_;
  const NormalManagerRankConfig& ranks_;
  BasicManagerModel* manager_ = nullptr;
  CompositeDisposable card_;
};

}  // namespace lw
