#pragma once

#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "features/social/expeditions/ui/expedition_panel.h"
#include "framework/panels/panel_controller.h"

namespace lw {

class SocialNetworkLoginService;

// The tickets to start, one item each, and their reroll. It closes with the expeditions panel, when an expedition
// starts, and when the server can no longer be reached.
class SelectExpeditionPanelController final : public LegacyLazyPanelController<SelectExpeditionPanelView> {
 public:
  LW_INJECT(SelectExpeditionPanelController(ViewMaker<SelectExpeditionPanelView> createView,
                                            ExpeditionSystemStateModel& state, const ExpeditionItems& items,
                                            ITutorialModel& tutorial, IExpeditionCapModel& cap,
                                            const SocialNetworkLoginService& socialNetwork));
  ~SelectExpeditionPanelController() override;

 private:
  void OnOpenPanelEvent();
  void InitializeView() override;
  void CreateStartableExpedition(const ExpeditionTicketPtr& ticket);
  void RemoveStartableExpedition(const ExpeditionTicketPtr& ticket);
  void SetUpRerollButton();

  ExpeditionSystemStateModel& state_;
  const ExpeditionItems& items_;
  ITutorialModel& tutorial_;
  IExpeditionCapModel& cap_;
  const SocialNetworkLoginService& socialNetwork_;
  std::vector<std::unique_ptr<StartableExpeditionController>> startable_;
};

// Asks before all tickets are exchanged for new ones; it closes when they arrive.
class ExpeditionConfirmRerollPanelController final
    : public LegacyLazyPanelController<ExpeditionConfirmRerollPanelView> {
 public:
  LW_INJECT(ExpeditionConfirmRerollPanelController(ExpeditionSystemStateModel& state,
                                                   ViewMaker<ExpeditionConfirmRerollPanelView> createView));

 private:
  void InitializeView() override;
  void RerollExpeditions();

  ExpeditionSystemStateModel& state_;
};

// The rules behind the panel's info button, with the day's maximum.
class ExpeditionInfoPanelController final : public LegacyLazyPanelController<ExpeditionInfoPanelView> {
 public:
  LW_INJECT(ExpeditionInfoPanelController(ViewMaker<ExpeditionInfoPanelView> createView, IExpeditionCapModel& cap));

 private:
  void InitializeView() override;

  IExpeditionCapModel& cap_;
};

}  // namespace lw
