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

class IEventMineLook;
class IManagerPoolModel;
class IMineIdentifierData;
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
  // In place of the rank's colour, for managers that carry their own.
  void SetRankText(std::string text);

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

// What a row shows beyond the card of a manager who works in every mine and grows (the super managers fill it from
// their ui): its level, stars, upgrade arrows and rental, its upgrade panel behind the portrait, where it works
// elsewhere, and the question before it leaves a place there.
class IManagerRowExtras {
 public:
  virtual ~IManagerRowExtras() = default;

  // Whether the manager is one of those.
  virtual bool Knows(const IManagerModel& manager) const = 0;
  // Follows the manager on the row until `owner` ends.
  virtual void Show(IDisposer& owner, ManagerStatView& view, IManagerModel& manager) = 0;
  // The portrait's mark while the manager works somewhere other than `targetId`, in this mine or another.
  virtual void ShowWhereElsewhere(ManagerStatView& view, const IManagerModel& manager, int targetId) = 0;
  // Asks before the manager leaves the place where it works, frees that place and then calls `assignHere`.
  virtual void AskToMoveHere(IManagerModel& manager, Action assignHere) = 0;
};

// What every row works with. The game level binds it.
struct ManagerStatServices {
  LW_INJECT(ManagerStatServices(IManagerPoolModel& pool, ITutorialModel& tutorial, ManagerIconConfig& icons,
                                NormalManagerRankConfig& ranks, IMineIdentifierData& mines, IManagerRowExtras* extras))
      : Pool(pool), Tutorial(tutorial), Icons(icons), Ranks(ranks), Mines(mines), Extras(extras) {}

  IManagerPoolModel& Pool;
  const ITutorialModel& Tutorial;
  const ManagerIconConfig& Icons;
  const NormalManagerRankConfig& Ranks;
  const IMineIdentifierData& Mines;
  // Null where no feature brings such managers.
  IManagerRowExtras* Extras;
};

// The ore of a mine on the marker of a manager who works there. An event mine's is the current event's own ore, from
// its content; the default icon stands in while that content is not loaded, or where the game has no events.
Sprite MineMarkerIcon(const IMineIdentifierData& mines, const IEventMineLook* event, int mineId);
Sprite DefaultEventMineIcon();

// Drives a row until its owner ends. `targetId` is the place that the list is shown for: its manager can be activated
// and unassigned, and any other assigned to it or sold. A manager that the extras know shows them too, and moves here
// from where it works only as they ask.
class ManagerStatController {
 public:
  ManagerStatController(IDisposer& owner, ManagerStatView& view, IManagerModel& manager, int targetId,
                        const ManagerStatServices& services);

 private:
  bool WorksHere() const;
  void UpdateView();
  void UpdateAssignState();

  ManagerStatView& view_;
  IManagerModel& manager_;
  // Null for a manager that they do not know.
  IManagerRowExtras* extras_;
  int targetId_;
  const ManagerStatServices& services_;
};

}  // namespace lw
