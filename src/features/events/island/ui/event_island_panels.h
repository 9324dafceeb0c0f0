#pragma once

#include <typeindex>
#include <vector>

#include "engine/container/inject.h"
#include "engine/reactive/subject.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/panel_view.h"
#include "ui/objectives/mine_objectives_views.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IEventIslandModel;
class IMineModelContainer;
class IMineSwitchService;
class IPremiumCurrencyProvider;
class ISuperCashInteractionService;

// The confirmation of an hour more: what it adds and what it costs.
class EventExtraTimePurchaseConfirmView final : public PanelView {
 public:
  VtlButton& PurchaseButton = Child<VtlButton>("PurchaseButton");
  Label& TimeText = Child<Label>("TimeText");
  Label& PriceText = Child<Label>("PriceText");

  // A tap on the close button or beside the panel, which also closes it.
  Observable<Unit> CloseTapped() const { return closeTapped_; }

 private:
  void OnCloseTapped() override;
  Subject<Unit> closeTapped_;
};

// Opens on EventExtraTimeConfirmPurchaseEvent; its button buys the hour, after which the restarted end countdown closes
// it. The funnel hears of its opening and of a close without purchase.
class EventExtraTimePurchaseConfirmController final
    : public LegacyLazyPanelController<EventExtraTimePurchaseConfirmView> {
 public:
  LW_INJECT(EventExtraTimePurchaseConfirmController(ViewMaker<EventExtraTimePurchaseConfirmView> createView,
                                                    IEventIslandModel& island, ISuperCashInteractionService& funnel));

 private:
  void InitializeView() override;
  void OnBackButtonPressed() override;
  void Open();

  IEventIslandModel& island_;
  ISuperCashInteractionService& funnel_;
};

// The end of an event, seen from inside its mine: an hour more for super cash, the way to the rewards on the map, or
// the congratulation on a finished event. Its close leads back to the first mine.
class EventMineEndedView final : public PanelView {
 public:
  Label& Message = Child<Label>("Message");
  VtlButton& ConfirmButton = Child<VtlButton>("ConfirmButton");
  VtlButton& GetExtraTimeButton = Child<VtlButton>("GetExtraTimeButton");
  Label& GetExtraTimeText = Child<Label>("GetExtraTimeButton/Caption");
  Node& SuperCashIndicator = Child("SuperCash");
  Label& SuperCashAmount = Child<Label>("SuperCash/Amount");

  std::vector<std::type_index> ParentViewTypes() const override;
  void SetExtraTimeMode(bool on);
  // A tap on the close button or beside the panel, which leaves the closing to the controller.
  Observable<Unit> CloseTapped() const { return closeTapped_; }

 private:
  void OnCloseTapped() override { closeTapped_.OnNext(); }
  Subject<Unit> closeTapped_;
};

// Opens on EndEventMineEvent, and, for a player inside the event mine, whenever the island is or becomes anything but
// Unlocked: at the end, and at the end of a bought hour, but never while the event runs.
class EventMineEndedController final : public LegacyLazyPanelController<EventMineEndedView> {
 public:
  LW_INJECT(EventMineEndedController(ViewMaker<EventMineEndedView> createView, IMineSwitchService& switcher,
                                     IEventIslandModel& island, IMineModelContainer& mines,
                                     IPremiumCurrencyProvider& superCash));

 private:
  void InitializeView() override;
  bool ShouldCloseOnOtherPanelOpened(const OpenPanelEvent&) override { return false; }
  void OnBackButtonPressed() override { OnCloseButton(); }
  void Open();
  void SetupView();
  void OnCloseButton();

  IMineSwitchService& switcher_;
  IEventIslandModel& island_;
  IPremiumCurrencyProvider& superCash_;
};

// Once every tier but the Elite one is reached, after the tier's notification has closed: claim everything now.
class EventMineObjectivesCompletedPanelController final
    : public LegacyLazyPanelController<MineObjectivesCompletedPanelView> {
 public:
  LW_INJECT(EventMineObjectivesCompletedPanelController(ViewMaker<MineObjectivesCompletedPanelView> createView,
                                                        IEventIslandModel& island));

 private:
  void InitializeView() override;
  void Open();

  IEventIslandModel& island_;
  bool opened_ = false;
  bool waiting_ = false;
};

}  // namespace lw
