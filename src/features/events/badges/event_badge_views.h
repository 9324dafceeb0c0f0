#pragma once

#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "features/events/badges/event_badges_events.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/panel_view.h"
#include "framework/views/view_factory.h"
#include "map/view/map_interfaces.h"

namespace lw {

class IEventBadgeModel;
class IEventBadgesConfig;
class IEventBadgesMapModel;
class IEventBus;
struct EventBadgeGraphics;
enum class EventBadgeType;

// One theme's badge.
class EventBadgeView final : public View {
 public:
  Image& BadgeImage = Child<Image>("BadgeImage");
  Image& EventMineImage = Child<Image>("EventMineImage");
  Label& BadgeName = Child<Label>("BadgeName");
  Label& BadgeText = Child<Label>("BadgeText");
  Node& Medals = Child("Medals");

  // Each medal shows when the badge is at least its own.
  void SetUnlockedBadge(EventBadgeType badge);
  // The badge's colours: its border stripe, the row's background and the text below the name.
  void SetLook(const EventBadgeGraphics& look);

 private:
  Image& border_ = Child<Image>("Border");
};

// The list of badges, one row per theme that is shown, in the badge order.
class EventBadgesPanelView final : public PanelView {
 public:
  Node& Rows = Child("Rows");

  // It opens over the map, which stays.
  std::vector<std::type_index> ParentViewTypes() const override;
};

class EventBadgesPanelController final : public LegacyLazyPanelController<EventBadgesPanelView> {
 public:
  LW_INJECT(EventBadgesPanelController(ViewMaker<EventBadgesPanelView> createView, IEventBadgesMapModel& badges,
                                       const IEventBadgesConfig& config, IViewFactory<EventBadgeView>& rows));

 private:
  void InitializeView() override;
  void OnViewReleased() override { rows_.clear(); }
  void Fill(const std::vector<IEventBadgeModel*>& badges);

  IEventBadgesMapModel& badges_;
  const IEventBadgesConfig& config_;
  IViewFactory<EventBadgeView>& rowFactory_;
  std::vector<EventBadgeView*> rows_;
};

// The badge building on the map ("Buildings/EventBadges"), which sparkles when a tier with a badge was reached until it
// is tapped.
class EventBadgesBuilding final : public Implements<IMapBuilding> {
 public:
  LW_INJECT(EventBadgesBuilding(IEventBadgesMapModel& badges, IEventBus& bus, IDisposer& disposer));

  std::string_view NodeName() const override { return "EventBadges"; }
  void Dress(MapBuildingView& view, IDisposer& owner) override;
  void Attach(const Observable<Unit>& taps, IDisposer& owner) override;

 private:
  IEventBus& bus_;
  ReactiveProperty<bool> shiny_{false};
};

}  // namespace lw
