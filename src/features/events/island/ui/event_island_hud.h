#pragma once

#include <typeindex>
#include <vector>

#include "domain/event_types.h"
#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "features/events/island/event_announcement_bubble_model.h"
#include "framework/lifetime/base_classes.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/panel_view.h"
#include "ui/hud/hud_view.h"
#include "ui/hud/resource_item.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IEventIslandModel;
class IEventMineProxyService;
class IMineIdentifierData;
class ISelectedMineProvider;
class ResourceHudModel;
struct GeneralTutorialPersistence;

// The HUD's name and time left of a timed mine ("MineHudCountdown" of hud/mine.xml).
class MineHudCountdownView final : public View {
 public:
  bool Visible() const { return GetNode().IsActiveSelf(); }
  void SetVisible(bool visible) { SetActive(visible); }
  void SetMineName(std::string name) { mineName_.SetText(std::move(name)); }
  void SetTimeLeftValue(std::string text) { timeLeft_.SetText(std::move(text)); }

 private:
  Label& mineName_ = Child<Label>("MineName");
  Label& timeLeft_ = Child<Label>("TimeLeft");
};

// In the event mine, the time until the event ends; hidden in every other mine.
class MineHudCountdownController final : public AbstractController {
 public:
  LW_INJECT(MineHudCountdownController(MineHudCountdownView& view, IEventIslandModel& island,
                                       ISelectedMineProvider& selected, const IMineIdentifierData& mines));
};

// The event cash's counter wears the event's own coin, as its prices and amounts do, once the event's content is there.
class EventCashHudIconStrategy final : public Implements<IHudResourceItemSubscriptionStrategy> {
 public:
  LW_INJECT(EventCashHudIconStrategy(const ResourceHudModel& hud, IEventMineProxyService& proxy))
      : hud_(hud), proxy_(proxy) {}

  void SetupSubscriptions(IDisposer& itemLifecycle, ResourceItemView& view, const ResourceConfig& resource) override;

 private:
  const ResourceHudModel& hud_;
  IEventMineProxyService& proxy_;
};

// The bubble of the HUD's column ("EventMineIntroductionHud"); a tap opens the event's introduction.
class EventAnnouncementBubbleController final : public AbstractController {
 public:
  LW_INJECT(EventAnnouncementBubbleController(HudBubble& bubble, EventAnnouncementBubbleModel& model,
                                              IEventMineProxyService& proxy));
};

// The introduction of the current event: its dates, the time left, and the way to its island.
class EventMineTutorialPanelView final : public PanelView {
 public:
  Image& EventMineBuildingImage = Child<Image>("EventMineBuildingImage");
  Label& EventDescription = Child<Label>("EventDescription");
  Label& RewardsDescription = Child<Label>("RewardsDescription");
  Label& StartDate = Child<Label>("StartDate");
  Label& EndDate = Child<Label>("EndDate");
  Label& TimeLeft = Child<Label>("TimeLeft");
  VtlButton& GoToEventMineButton = Child<VtlButton>("GoToEventMineButton");

  // It may open over the map, which stays.
  std::vector<std::type_index> ParentViewTypes() const override;
};

class EventMineTutorialPanelController final : public LegacyLazyPanelController<EventMineTutorialPanelView> {
 public:
  LW_INJECT(EventMineTutorialPanelController(ViewMaker<EventMineTutorialPanelView> createView,
                                             IEventIslandModel& island, IEventMineProxyService& proxy));

 private:
  void InitializeView() override;
  void HandleState(EventIslandState state);
  void UpdateTime();

  IEventIslandModel& island_;
  IEventMineProxyService& proxy_;
};

}  // namespace lw
