#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/view.h"
#include "framework/panels/panel_controller.h"
#include "items/tickets/item_tickets.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class HudView;
class IConsumableSpriteService;
class ILoginService;
class IPanelQueueService;
class RewardFlights;

// content/views/items/targeted_gifts.xml: the gifts that the server has granted, and the button that collects them.
class TargetedGiftsCollectionPanelView final : public PanelView {
 public:
  VtlButton& CollectButton = Child<VtlButton>("CollectButton");
  Node& ItemsParent = Child("Items");
  Node& ParticleEffectOrigin = Child("Items");

  // While the server is asked, the button waits.
  void SetLoading(bool loading);
};

// Shows the gifts of new item tickets in a popup that opens by itself while the player is online and logged in.
// Collecting redeems them at the server; the ticket model pays them as they leave the server's list, once. Once the
// popup has closed, super cash flies to its counter, and boosts, instant cash and skill points to the HUD's item
// button. A failed redemption closes the popup with a banner that says why, and what follows: a savegame that could not
// be written, the next start asking again for a redemption that the server did not confirm (and a banner when that
// pays), or else the connection's cause; the gifts are shown again with the next ticket.
class TargetedGiftsCollectionPanelController final
    : public LegacyLazyPanelController<TargetedGiftsCollectionPanelView> {
 public:
  LW_INJECT(TargetedGiftsCollectionPanelController(ViewMaker<TargetedGiftsCollectionPanelView> createView,
                                                   ItemTicketServerStateModel& tickets, IPanelQueueService& queue,
                                                   ILoginService& login, IConsumableSpriteService& sprites,
                                                   RewardFlights& flights, HudView& hud));

 private:
  void InitializeView() override;
  void OnBackButtonPressed() override {}
  void TryOpenPanel();
  void ShowPanel();
  void CollectItems();
  void TellWhyNotCollected(const Failure& failure);
  void AddLine(const ItemTicketModel& line);
  void ClearItemViews();
  void PrepareParticles(const std::vector<ItemTicketModel>& collected);
  void PublishImpression(const std::vector<ItemTicketModel>& lines, bool redeemed);

  ItemTicketServerStateModel& tickets_;
  IPanelQueueService& queue_;
  ILoginService& login_;
  IConsumableSpriteService& sprites_;
  RewardFlights& flights_;
  Node& shopButton_;
  std::vector<ItemTicketModel> shown_;
  SerialDisposable pending_;
  bool collecting_ = false;
};

}  // namespace lw
