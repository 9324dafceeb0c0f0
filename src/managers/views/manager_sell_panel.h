#pragma once

#include "ads/video_button.h"
#include "framework/panels/panel_controller.h"
#include "managers/area/manager_events.h"
#include "managers/views/manager_stat.h"

namespace lw {

class IAdModel;
class IBasicManagerPoolModel;
class IRewardedVideoService;

// Sells a manager for the whole price, once a video or the fallback ad has been watched.
class SellManagerAdModel final : public AbstractModel {
 public:
  LW_INJECT(SellManagerAdModel(IBasicManagerPoolModel& pool, IAdModel& ads)) : pool_(pool), ads_(ads) {}

  void SellWithVideo(BasicManagerModel& manager);
  void SellWithFallbackAd(BasicManagerModel& manager);

 private:
  IBasicManagerPoolModel& pool_;
  IAdModel& ads_;
};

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
