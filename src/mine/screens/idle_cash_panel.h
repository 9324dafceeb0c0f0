#pragma once

#include "ads/video_button.h"
#include "framework/contexts/controller_installer.h"
#include "framework/contexts/view_context.h"
#include "mine/screens/screen_events.h"

namespace lw {

class IdleCashModel;
class IIdleData;
class IOfferToasterHost;
class IPurchaseConfirmPopupService;
class RewardFlights;
class VideoOffers;
struct ContinentResourceEntity;

// What both idle cash panels have: a heap of the continent's coins over an amount, and a button to take it.
class AbstractIdleCashView : public PanelView {
 public:
  void Inject(const ContinentResourceEntity& continent);
  void SetAmount(double cash);

  Node& Heap = Child("Picture");
  VtlButton& CollectButton = Child<VtlButton>("Collect");
};

class IdleCashView final : public AbstractIdleCashView {
 public:
  void SetTimeAway(double seconds);
  // The parts of the amount; they are shown when a boost is among them.
  void SetParts(double plain, double boosts);
  void SetVideoOffer(double factor);
  // The super cash collect names what it pays, so that its price can be weighed against the amount.
  void SetSuperCashOffer(double yield, double price);

  VideoButtonView& VideoButton = Attach<VideoButtonView>("WatchVideo");
  VtlButton& SuperCashButton = Child<VtlButton>("CollectTriple");
};

// Offers the open mine's idle cash, with the toaster of its place below. It closes when that has been paid, and pays it
// when it closes.
class IdleCashPanelController {
 public:
  LW_INJECT(IdleCashPanelController(IdleCashView& view, IdleCashModel& model, IIdleData& data, VideoOffers& videos,
                                    IPurchaseConfirmPopupService& confirmations, RewardFlights& flights,
                                    IOfferToasterHost* toasters, IDisposer& disposer));

 private:
  void Show(double cash);
  void Collect();

  IdleCashView& view_;
  IdleCashModel& model_;
  IIdleData& data_;
  const RewardFlights& flights_;
};

class IdleCashPanelInstaller final : public ControllerInstaller<IdleCashView, IdleCashPanelController> {};

// Opens the panel on OpenIdleCashPanelCommand, unless it is open: that one follows the growing offer by itself.
class IdleCashPanelLauncher final : public AbstractController {
 public:
  LW_INJECT(IdleCashPanelLauncher(IViewContextFactory<IdleCashPanelInstaller>& panels));

 private:
  SubContext panel_;
};

class IdleBonusRewardView final : public AbstractIdleCashView {
 public:
  void SetMessage(std::string message) { Child<Label>("Message").SetText(std::move(message)); }
};

// Shows the multiplied amount, which flies to its counter when the panel closes.
class IdleCashAdBonusPanelController {
 public:
  LW_INJECT(IdleCashAdBonusPanelController(IdleBonusRewardView& view, const OpenIdleCashAdBonusPanelCommand& bonus,
                                           RewardFlights& flights, IDisposer& disposer));
};

class IdleCashAdBonusPanelInstaller final
    : public ControllerInstaller<IdleBonusRewardView, IdleCashAdBonusPanelController, OpenIdleCashAdBonusPanelCommand> {
};

}  // namespace lw
