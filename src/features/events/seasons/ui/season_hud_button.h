#pragma once

#include "engine/container/inject.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "framework/contexts/view_context.h"
#include "framework/lifetime/base_classes.h"
#include "ui/widgets/round_button_view.h"

namespace lw {

class EventSeasonOverviewPanelInstaller;
class ICustomLifecycle;
class IEventSeasonModel;
class IEventSeasonProxy;
class IEventSeasonRewardsModel;
class IParticleTargetService;
class ITutorialModel;

// The season's button in the HUD's column ("EventSeasonHud" of hud/mine.xml), with its badge.
class EventSeasonHudButtonView final : public View {
 public:
  RoundButtonView& PassButton = Attach<RoundButtonView>("Button");

  // The badge shows only a count above 0.
  void SetNotificationCount(int count);

 private:
  Node& badge_ = Child("Button/Notification");
  Label& count_ = Child<Label>("Button/Notification/Count");
};

// Shows the season button while there is a season and the map is open to the player: its pass picture, the rewards
// waiting to be claimed, and the overview on a tap. Season experience flies to it.
class EventSeasonHudButtonController final : public AbstractController {
 public:
  LW_INJECT(EventSeasonHudButtonController(EventSeasonHudButtonView& view, IEventSeasonModel& season,
                                           ITutorialModel& tutorial, IEventSeasonRewardsModel& rewards,
                                           IEventSeasonProxy& proxy, IParticleTargetService& targets,
                                           IViewContextFactory<EventSeasonOverviewPanelInstaller>& overview));

  void ToggleEventHudButtonState(bool show) { view_.SetActive(show); }
  void OpenEventSeasonOverviewPanel();
  void SetNotificationNumber(int count) { view_.SetNotificationCount(count); }

 private:
  EventSeasonHudButtonView& view_;
  IEventSeasonRewardsModel& rewards_;
  IViewContextFactory<EventSeasonOverviewPanelInstaller>& overview_;
  ICustomLifecycle& persistenceLifecycle_;
};

}  // namespace lw
