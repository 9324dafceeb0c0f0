#pragma once

#include "engine/container/inject.h"
#include "engine/ui/label.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "framework/lifetime/disposer.h"
#include "framework/panels/panel_controller.h"
#include "managers/views/manager_config.h"
#include "managers/views/manager_portrait_view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IEventMineLook;
class IManagerPoolModel;
class IMineIdentifierData;
class ISuperManagerData;
class SuperManagerPortraits;

// Asks before a super manager leaves the place where it works, in this mine or another: its portrait, and where.
class SuperManagerReassignPanelView final : public PanelView {
 public:
  ManagerPortraitView& Portrait = Attach<ManagerPortraitView>("Portrait");
  Label& SuperManagerLocation = Child<Label>("SuperManagerLocation");
  VtlButton& ConfirmButton = Child<VtlButton>("ConfirmButton");
  VtlButton& CancelButton = Child<VtlButton>("CancelButton");
};

// Opens on OpenSuperManagerReassignPanelEvent. On confirmation the super manager leaves its place, which a free normal
// manager of that mine takes, and the event's action assigns it anew. It closes without a change on cancel, and when
// the rental of the one shown ends.
class SuperManagerReassignPanelController final : public LegacyLazyPanelController<SuperManagerReassignPanelView> {
 public:
  LW_INJECT(SuperManagerReassignPanelController(ViewMaker<SuperManagerReassignPanelView> createView,
                                                IManagerPoolModel& managers, ISuperManagerData& data,
                                                IMineIdentifierData& mines, ManagerIconConfig& icons,
                                                NormalManagerRankConfig& looks, const SuperManagerPortraits& portraits,
                                                IEventMineLook* event));

  void ClosePanel() override;

 private:
  void InitializeView() override;
  // Throws InvalidOperationError for a super manager that works nowhere.
  void Open(const OpenSuperManagerReassignPanelEvent& request);
  void ShowPortrait(ISuperManagerModel& superManager);
  void Reassign();

  IManagerPoolModel& managers_;
  const ISuperManagerData& data_;
  const IMineIdentifierData& mines_;
  const ManagerIconConfig& icons_;
  const NormalManagerRankConfig& looks_;
  const SuperManagerPortraits& portraits_;
  // Null where the game has no events.
  const IEventMineLook* event_;
  ICustomLifecycle& shown_;
  ISuperManagerModel* selected_ = nullptr;
  Action assignmentAction_;
};

}  // namespace lw
