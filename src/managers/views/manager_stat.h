#pragma once

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "managers/area/manager_events.h"
#include "managers/views/manager_config.h"
#include "managers/views/manager_portrait_view.h"
#include "ui/widgets/vtl_button.h"

// A manager's row in a list.

namespace lw {

class BasicManagerModel;
class IManagerPoolModel;
class IMineIdentifierData;
class ISuperManagerData;
class ISuperManagerModel;
class ITutorialModel;

// Who a manager is and what their effect does; the template is "managers/card".
class ManagerCardView final : public View {
 public:
  ManagerPortraitView& Portrait = Attach<ManagerPortraitView>("Portrait");

  // Follows the effect's state until `owner` ends.
  void Show(IDisposer& owner, const IManagerModel& manager, const ManagerIconConfig& icons,
            const NormalManagerRankConfig& ranks);
  // Again, after a super manager's level has changed its strength.
  void ShowEffect(const IManagerModel& manager);

 private:
  Label& name_ = Child<Label>("Name");
  Label& rank_ = Child<Label>("Rank");
  Image& effectIcon_ = Child<Image>("EffectIcon");
  Label& effect_ = Child<Label>("Effect");
  Label& times_ = Child<Label>("Times");
};

// A card with its buttons; the template is "managers/row".
class ManagerStatView final : public View {
 public:
  ManagerCardView& Card = Attach<ManagerCardView>("Card");
  VtlButton& AssignButton = Child<VtlButton>("Assign");
  VtlButton& UnassignButton = Child<VtlButton>("Unassign");
  VtlButton& ActivateButton = Child<VtlButton>("Activate");
  VtlButton& SellButton = Child<VtlButton>("Sell");
  // Over the portrait: opens a super manager's upgrade panel.
  Button& UpgradePanelButton = Child<Button>("UpgradePanel");
};

// What every row works with. The game level binds it.
struct ManagerStatServices {
  LW_INJECT(ManagerStatServices(IManagerPoolModel& pool, ITutorialModel& tutorial, ManagerIconConfig& icons,
                                NormalManagerRankConfig& ranks, IMineIdentifierData& mines,
                                ISuperManagerData* superManagers))
      : Pool(pool), Tutorial(tutorial), Icons(icons), Ranks(ranks), Mines(mines), SuperManagers(superManagers) {}

  IManagerPoolModel& Pool;
  const ITutorialModel& Tutorial;
  const ManagerIconConfig& Icons;
  const NormalManagerRankConfig& Ranks;
  const IMineIdentifierData& Mines;
  // Null until the super managers' tables are bound.
  const ISuperManagerData* SuperManagers;
};

// The ore of a mine on the marker of a manager who works there; an event mine's is the event's coin.
Sprite MineMarkerIcon(const IMineIdentifierData& mines, int mineId);

// Drives a row until its owner ends. `targetId` is the place that the list is shown for: its manager can be activated
// and unassigned, and any other assigned to it or sold. A super manager's row also shows its level, promotions,
// affordable steps and rental, opens its upgrade panel from the portrait, and asks before it takes a super manager
// from where it works, in whichever mine.
class ManagerStatController {
 public:
  ManagerStatController(IDisposer& owner, ManagerStatView& view, IManagerModel& manager, int targetId,
                        const ManagerStatServices& services);

 private:
  bool WorksHere() const;
  void UpdateView();
  void UpdateAssignState();
  void ShowSuperManager(IDisposer& owner, ISuperManagerModel& superManager);
  void ShowWhereElsewhere();

  ManagerStatView& view_;
  IManagerModel& manager_;
  ISuperManagerModel* superManager_;
  int targetId_;
  const ManagerStatServices& services_;
};

}  // namespace lw
