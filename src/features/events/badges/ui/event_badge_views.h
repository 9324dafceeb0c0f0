#pragma once

#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "features/social/ui/social_hub_interfaces.h"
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

// Fills the social hub's badge list with a row per theme that is shown, in the badge order. The rows are kept for the
// next filling, until the list goes.
class EventBadgeRows final : public Implements<ISocialHubBadgeRows> {
 public:
  LW_INJECT(EventBadgeRows(IEventBadgesMapModel& badges, const IEventBadgesConfig& config,
                           IViewFactory<EventBadgeView>& rows))
      : badges_(badges), config_(config), rowFactory_(rows) {}

  void Attach(Node& list, IDisposer& owner) override;
  void Show(Node& list) override;

 private:
  void Fill(Node& parent, const std::vector<IEventBadgeModel*>& badges);

  IEventBadgesMapModel& badges_;
  const IEventBadgesConfig& config_;
  IViewFactory<EventBadgeView>& rowFactory_;
  std::vector<EventBadgeView*> rows_;
};

// The badge building on the map ("Buildings/EventBadges"), which sparkles when a tier with a badge was reached until it
// is tapped, and opens the social hub at its badges.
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
