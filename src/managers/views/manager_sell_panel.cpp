#include "managers/views/manager_sell_panel.h"

#include "ads/rewarded_video.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "managers/model/manager_pool.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

ManagerSellPanelController::ManagerSellPanelController(ViewMaker<ManagerSellPanelView> createView,
                                                       IBasicManagerPoolModel& pool, SellManagerAdModel& adModel,
                                                       IRewardedVideoService& videos, ManagerIconConfig& icons,
                                                       NormalManagerRankConfig& ranks)
    : LegacyLazyPanelController(std::move(createView)),
      pool_(pool),
      adModel_(adModel),
      videos_(videos),
      icons_(icons),
      ranks_(ranks) {
  Disposer().Add(Disposable::Of(card_));
  Subscribe<ManagerOpenSellPanelEvent>([this](const ManagerOpenSellPanelEvent& event) { Offer(*event.Manager); });
}

void ManagerSellPanelController::InitializeView() {
  Panel().SellButton.OnClick().Subscribe(Disposer(), [this] { pool_.SellManager(*manager_, /*forFullPrice=*/false); });
  BindVideoButton(Disposer(), videos_.VideoState(), Panel().VideoButton,
                  {.Ready = [this] { adModel_.SellWithVideo(*manager_); },
                   .Fallback = [this] { adModel_.SellWithFallbackAd(*manager_); },
                   .NoInternet = &ShowNoInternetBanner});
  Subscribe<ManagerSoldSuccessfullyEvent>([this](const ManagerSoldSuccessfullyEvent& sale) {
    ClosePanel();
    Publish(OpenTextBannerEvent{ScriptLocalization::Manager_sold_for() + ' ' +
                                NumberFormatter::MoneyMinifyFormat(sale.Refund)});
  });
}

void ManagerSellPanelController::Offer(BasicManagerModel& manager) {
  ManagerSellPanelView& view = Panel();
  manager_ = &manager;
  card_.Clear();
  view.Card.Show(card_, manager, icons_, ranks_);
  const std::string fullPrice = NumberFormatter::MoneyMinifyFormat(pool_.PurchasePrice(manager));
  view.PurchasePrice.SetText(fullPrice);
  view.VideoButton.SetRewardText(ScriptLocalization::Get("Sell") + '\n' + fullPrice);
  view.SellPrice.SetText(NumberFormatter::MoneyMinifyFormat(pool_.SellPrice(manager)));
  OpenPanel();
}

}  // namespace lw
