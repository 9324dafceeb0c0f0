#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "features/events/seasons/season_events.h"
#include "features/events/seasons/ui/season_rewards_panel.h"
#include "framework/contexts/view_context.h"
#include "framework/panels/panel_controller.h"
#include "map/model/map_events.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class ICustomLifecycle;
class IEventBus;
class IEventSeasonModel;
class IEventSeasonProxy;
class IUiClock;
class IUiClockPool;
struct OfferImages;

// The coming season's face of the overview panel: its name, picture and colours, and the time to its start.
class EventSeasonAnnouncementView final : public View {
 public:
  Node& ClockParent = Child("ClockParent");
  VtlButton& CloseButton = Child<VtlButton>("CloseButton");

  void SetRemainingTime(std::string text) { remainingTime_.SetText(std::move(text)); }
  void SetHeaderText(std::string text) { headerText_.SetText(std::move(text)); }
  void Setup(const OfferImages& images);
  void SetColorScheme(const OfferImages& images);

 private:
  Label& remainingTime_ = Child<Label>("RemainingTime");
  Label& headerText_ = Child<Label>("HeaderText");
  Image& background_ = Child<Image>("Background");
  Image& character_ = Child<Image>("Character");
  Image& headerImage_ = Child<Image>("HeaderImage");
  Gradient& gradient_ = Child<Gradient>("Gradient");
  Image& headerBar_ = Child<Image>("HeaderBar");
};

// Keeps the announcement face in step with the season: the clock ticks with each second to the start.
class EventSeasonAnnouncementController final : public Implements<IInitializable> {
 public:
  LW_INJECT(EventSeasonAnnouncementController(EventSeasonAnnouncementView& view, IEventSeasonModel& season,
                                              IEventSeasonProxy& proxy, IUiClockPool& clocks, IDisposer& disposer));

  void Initialize() override;

 private:
  void UpdateView(EventSeasonState state);
  void UpdateClock(std::int64_t seconds);

  EventSeasonAnnouncementView& view_;
  IEventSeasonModel& season_;
  IEventSeasonProxy& proxy_;
  IUiClock& clock_;
  IDisposer& disposer_;
  ICustomLifecycle& lifecycle_;
};

// content/views/seasons/overview.xml: the season pass, as an announcement or as its levels by the season's state.
class EventSeasonOverviewView final : public PanelView {
 public:
  EventSeasonAnnouncementView& Announcement = Attach<EventSeasonAnnouncementView>("Announcement");
  EventSeasonRewardView& RewardsOverview = Attach<EventSeasonRewardView>("Rewards");

  void SetHeaderSprite(const Sprite& sprite) { headerImage_.SetSprite(sprite); }
  void SetCurrentState(EventSeasonState state);

  // It may open over the map, which stays.
  std::vector<std::type_index> ParentViewTypes() const override;
  // The full-screen offer of the season pass opens over the overview, and closing it leads back here.
  bool StaysOpenBeneath(const BasePanelView& opening) const override;

 private:
  Image& headerImage_ = Child<Image>("HeaderImage");
};

// The overview's frame: its header, its closing, the way to the event mine, and the map hidden behind it.
class EventSeasonOverviewPanelController final
    : public Implements<PanelController<EventSeasonOverviewView>, IInitializable> {
 public:
  LW_INJECT(EventSeasonOverviewPanelController(EventSeasonOverviewView& view, IEventSeasonModel& season,
                                               IEventSeasonProxy& proxy, IEventBus& bus, IDisposer& disposer,
                                               CloseToDestination closeToDestination));

  void Initialize() override;

 private:
  void OnPanelClosed() override;

  EventSeasonOverviewView& view_;
  IEventSeasonModel& season_;
  IEventSeasonProxy& proxy_;
  IEventBus& bus_;
  IDisposer& disposer_;
  CloseToDestination closeToDestination_;
};

// Opened with where its closing leads back to.
class EventSeasonOverviewPanelInstaller final : public UiViewInstaller<EventSeasonOverviewView> {
 public:
  using Arguments = TypeList<CloseToDestination>;

 private:
  void Install(Container& context) override;
};

}  // namespace lw
