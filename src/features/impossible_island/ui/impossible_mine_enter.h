#pragma once

#include <typeindex>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/impossible_island/ui/impossible_medals.h"
#include "framework/contexts/view_context.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/panel_view.h"
#include "map/view/notifications.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IActiveImpossibleMineCompletionService;
class IActiveImpossibleMineProvider;
class IClosedMineModelsProvider;
class IEventBus;
class IImpossibleMineKeyWallet;
class IImpossibleMineModel;
class IImpossibleMinesContainer;
class IMineIdentifierData;
class MapImpossibleMineNotificationModel;

// The small panel of an island mine that is bought or being played: its medals, what it has stored while the player
// is elsewhere, the time to its next lost medal, its shafts and barrier while it runs, and the way to its objectives,
// with the replay's price.
class ImpossibleMapMineEnterView final : public PanelView {
 public:
  std::vector<std::type_index> ParentViewTypes() const override;

  Image& MineResourceIcon = Child<Image>("Icon");
  Label& CurrentMineCashText = Child<Label>("StoredCash");
  Label& TimeLeftText = Child<Label>("TimeLeft");
  Label& ReplayCostText = Child<Label>("ReplayCost");
  Node& ReplayCostPill = Child("ReplayCostPill");
  Label& EnterMineButtonText = Child<Label>("EnterMineButton/Caption");
  VtlButton& EnterMineButton = Child<VtlButton>("EnterMineButton");
  ImpossibleMineMedalGroupView& MedalGroup = Attach<ImpossibleMineMedalGroupView>("Medals");
  MapMineNotificationView& Notification = Attach<MapMineNotificationView>("Notification");
};

// Closes when the map goes, a drawer opens, another mine is tapped, or all the mines' panels are asked to close.
class ImpossibleMapMineEnterController final
    : public Implements<PanelController<ImpossibleMapMineEnterView>, IInitializable> {
 public:
  LW_INJECT(ImpossibleMapMineEnterController(ImpossibleMapMineEnterView& view, int mineId,
                                             IImpossibleMinesContainer& mines, IActiveImpossibleMineProvider& active,
                                             IActiveImpossibleMineCompletionService& completion,
                                             IClosedMineModelsProvider& closed, IImpossibleMineKeyWallet& keys,
                                             const IMineIdentifierData& identifiers, ImpossibleMedalGroupMaker& medals,
                                             const MapImpossibleMineNotificationModel& badges, IEventBus& bus,
                                             IDisposer& disposer));

  void Initialize() override;

 private:
  void SetupOpenAndCloseEvents();
  void ShowTimeAndCash(ImpossibleMapMineEnterView& view);
  void ShowEnterOrReplay(ImpossibleMapMineEnterView& view, IImpossibleMineModel& mine);

  int mineId_;
  IImpossibleMinesContainer& mines_;
  IActiveImpossibleMineProvider& active_;
  IActiveImpossibleMineCompletionService& completion_;
  IClosedMineModelsProvider& closed_;
  IImpossibleMineKeyWallet& keys_;
  const IMineIdentifierData& identifiers_;
  ImpossibleMedalGroupMaker& medals_;
  const MapImpossibleMineNotificationModel& badges_;
  IEventBus& bus_;
  IDisposer& disposer_;
};

// The arguments: the mine's id.
class ImpossibleMapMineEnterInstaller final : public UiViewInstaller<ImpossibleMapMineEnterView> {
 public:
  using Arguments = TypeList<int>;

 private:
  void Install(Container& context) override { context.BindSingle<ImpossibleMapMineEnterController>(); }
};

}  // namespace lw
