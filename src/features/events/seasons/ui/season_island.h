#pragma once

#include <string_view>

#include "engine/container/inject.h"
#include "features/events/seasons/season_events.h"
#include "framework/contexts/view_context.h"
#include "map/view/map_interfaces.h"
#include "ui/popups/feature_popups.h"

namespace lw {

class EventSeasonOverviewPanelInstaller;
class IEventBus;
class IEventSeasonInterstitialModel;
class IEventSeasonModel;
class IEventSeasonProxy;
class IPanelQueueService;
class MapBuildingView;

// The season island on the map ("Buildings/EventSeason" of map/map.xml): the season's name, the time to its start in
// red or to its end in green, its rewards to claim once it is over. A tap opens the overview, or says that no season
// has been planned yet.
class EventSeasonIslandController final : public Implements<IMapBuilding> {
 public:
  LW_INJECT(EventSeasonIslandController(IEventSeasonModel& season, IEventSeasonProxy& proxy, IEventBus& bus,
                                        IViewContextFactory<EventSeasonOverviewPanelInstaller>& overview))
      : season_(season), proxy_(proxy), bus_(bus), overview_(overview) {}

  std::string_view NodeName() const override { return "EventSeason"; }
  void Dress(MapBuildingView& view, IDisposer& owner) override;
  void Attach(const Observable<Unit>& taps, IDisposer& owner) override;

 private:
  struct Parts;

  void UpdateView(Parts& parts, EventSeasonState state, ICustomLifecycle& countdown);
  void OnIslandClicked();

  IEventSeasonModel& season_;
  IEventSeasonProxy& proxy_;
  IEventBus& bus_;
  IViewContextFactory<EventSeasonOverviewPanelInstaller>& overview_;
};

// Once per season, at the first game scene built while it runs, the announcement that it has begun; its button
// opens the overview.
class NewEventSeasonFeatureAnnouncementController final {
 public:
  LW_INJECT(NewEventSeasonFeatureAnnouncementController(
      IEventSeasonInterstitialModel& interstitials, IEventSeasonProxy& proxy,
      IViewContextFactory<FeatureAnnouncementPanelInstaller>& announcements, IEventSeasonModel& season,
      IViewContextFactory<EventSeasonOverviewPanelInstaller>& overview, IPanelQueueService& queue,
      IDisposer& disposer));

 private:
  void ShowPanel();
  void OpenSeasonOverviewPanel();

  IEventSeasonInterstitialModel& interstitials_;
  IEventSeasonProxy& proxy_;
  IViewContextFactory<FeatureAnnouncementPanelInstaller>& announcements_;
  IEventSeasonModel& season_;
  IViewContextFactory<EventSeasonOverviewPanelInstaller>& overview_;
};

}  // namespace lw
