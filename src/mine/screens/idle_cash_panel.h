#pragma once

#include "ads/video_button.h"
#include "framework/contexts/controller_installer.h"
#include "framework/contexts/view_context.h"
#include "framework/panels/panel_controller.h"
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

 private:
  Label& amount_ = Child<Label>("Amount");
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

 private:
  // Found once: each welcome back fills them afresh.
  Label& timeAway_ = Child<Label>("TimeAway");
  Node& parts_ = Child("Parts");
  Label& plain_ = Child<Label>("Plain/Value");
  Label& boosts_ = Child<Label>("Boosts/Value");
  Label& videoHint_ = Child<Label>("VideoHint");
  Label& superCashCaption_ = Child<Label>("CollectTriple/Caption");
  Label& superCashPrice_ = Child<Label>("CollectTriple/Price");
};

// Offers the open mine's idle cash, with the toaster of its place below, on OpenIdleCashPanelCommand, unless the panel
// is open: that one follows the growing offer by itself. The panel closes when the offer has been paid, and pays it
// when it closes. It opens on every return worth an upgrade, so its view and what it subscribes to are made once and
// kept: an opening only fills the panel afresh and attaches the toaster.
class IdleCashPanelController final : public LazyPanelController<IdleCashView> {
 public:
  LW_INJECT(IdleCashPanelController(ViewMaker<IdleCashView> createView, IdleCashModel& model, IIdleData& data,
                                    VideoOffers& videos, IPurchaseConfirmPopupService& confirmations,
                                    RewardFlights& flights, IOfferToasterHost* toasters, IDisposer& disposer));

 private:
  void InitializeView() override;
  void OnPanelClosed() override;
  void Open();
  void Show(double cash);
  void Collect();

  IdleCashModel& model_;
  IIdleData& data_;
  VideoOffers& videos_;
  IPurchaseConfirmPopupService& confirmations_;
  const RewardFlights& flights_;
  IOfferToasterHost* toasters_;
  IDisposer& disposer_;
  // What lasts while the panel is open: the toaster's offer.
  CompositeDisposable opening_;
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
