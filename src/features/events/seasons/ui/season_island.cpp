/*
 * Dresses the season island on the map and announces a newly started season. For the island, Dress
 * looks up the nodes once and subscribes to the season, and UpdateView then picks the face, the
 * caption and the countdown from the season's state; a tap reads the state anew and opens the
 * overview or a banner. The announcement controller works apart from it: it waits for the
 * interstitial model's signal, then for a turn in the panel queue, and marks the announcement as
 * shown once its panel is created.
 */
#include "features/events/seasons/ui/season_island.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/events/seasons/season_interfaces.h"
#include "features/events/seasons/ui/season_overview.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "framework/lifetime/disposer.h"
#include "localization/script_localization.h"
#include "map/model/map_events.h"
#include "map/view/map_building.h"
#include "ui/audio/sound_service.h"
#include "ui/panels/panel_queue_service.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/colors.h"

namespace lw {

namespace {

template <class T>
T& IslandPart(Node& island, std::string_view path) {
  return MapTemplatePart<T>(island, path, "the season island");
}

Node& IslandNode(Node& island, std::string_view path) {
  return MapTemplateNode(island, path, "the season island");
}

// The season's times count whole seconds; the longest wait is weeks, so days lead.
std::string RemainingTime(std::int64_t seconds) {
  return NumberFormatter::ConvertTimeToString(TimeSpan::FromSeconds(static_cast<double>(seconds)), TimeSuffix::d,
                                              TimeSuffix::s, 2, false);
}

}  // namespace

// The island's nodes, looked up once so that later updates need no search by path. The banner is
// the first label found beneath the open button, so the order of labels in the template matters.
struct EventSeasonIslandController::Parts {
  explicit Parts(Node& island)
      : IslandImage(IslandPart<Image>(island, "Picture")),
        Banner(*IslandNode(island, "Icon/Zoom/OpenButton").GetAllInChildren<Label>().at(0)),
        ActiveIsland(IslandNode(island, "Icon/ActiveSeason")),
        InactiveIsland(IslandNode(island, "Icon/InactiveSeason")),
        StartsOrEnds(IslandPart<Label>(island, "Icon/ActiveSeason/StartsOrEnds")),
        TimeLeft(IslandPart<Label>(island, "Icon/ActiveSeason/TimeLeft")),
        CollectState(IslandNode(island, "Icon/ActiveSeason/CollectState")) {}

  void ShowEventSeason(bool active) {
    ActiveIsland.SetActive(active);
    InactiveIsland.SetActive(!active);
  }
  // The two timer labels and the collect state exclude each other. All three lie under the
  // ActiveSeason node, which ShowEventSeason switches as a whole.
  void TimersActive(bool active) {
    StartsOrEnds.GetNode().SetActive(active);
    TimeLeft.GetNode().SetActive(active);
    CollectState.SetActive(!active);
  }

  Image& IslandImage;
  Label& Banner;
  Node& ActiveIsland;
  Node& InactiveIsland;
  Label& StartsOrEnds;
  Label& TimeLeft;
  Node& CollectState;
};

void EventSeasonIslandController::Dress(MapBuildingView& view, IDisposer& owner) {
  // Parts and countdown are made with the same owner as the subscriptions below, whose callbacks
  // hold references to them.
  auto& parts = Make<Parts>(owner, view.GetNode());
  auto& countdown = CustomLifecycle::Create(owner);
  season_.LatestEventSeason().Subscribe(owner, [&parts](IEventSeasonPersistence* latest) {
    if (latest) parts.Banner.SetText(EventSeasonLocalization::SeasonName(latest->SeasonId()));
  });
  season_.SeasonState().Subscribe(
      owner, [this, &parts, &countdown](EventSeasonState state) { UpdateView(parts, state, countdown); });
  proxy_.Config().Subscribe(owner, [&parts](const std::shared_ptr<const IEventSeasonConfiguration>& config) {
    if (config) parts.IslandImage.SetSprite(config->IslandSprite());
  });
}

void EventSeasonIslandController::UpdateView(Parts& parts, EventSeasonState state, ICustomLifecycle& countdown) {
  // Ends the countdown of the state before. Without it, the time to the start would still be
  // written to the label that now shows the time to the end.
  countdown.Reset();
  // The two calls together cover each state: a finished season, for example, gives true here and
  // false below, so the active face appears with the collect state in place of the timers.
  parts.ShowEventSeason(state != EventSeasonState::NoSeason);
  parts.TimersActive(state == EventSeasonState::Announcement || state == EventSeasonState::SeasonActive);
  // Subscribes in the countdown lifetime rather than the owner's, so the next state change stops
  // it.
  const auto follow = [&parts, &countdown](const ReadOnlyProperty<std::int64_t>& seconds) {
    seconds.Subscribe(countdown, [&parts](std::int64_t left) { parts.TimeLeft.SetText(RemainingTime(left)); });
  };
  if (state == EventSeasonState::SeasonActive) {
    parts.StartsOrEnds.SetText(ScriptLocalization::Get("SeasonEndsIn"));
    parts.TimeLeft.SetColor(VTLColor::LightGreen);
    follow(season_.EndTimeLeftSeconds());
  } else if (state == EventSeasonState::Announcement) {
    parts.StartsOrEnds.SetText(ScriptLocalization::Get("SeasonStartsIn"));
    parts.TimeLeft.SetColor(VTLColor::LightRed);
    follow(season_.StartTimeLeftSeconds());
  }
}

void EventSeasonIslandController::Attach(const Observable<Unit>& taps, IDisposer& owner) {
  taps.Subscribe(owner, [this] { OnIslandClicked(); });
}

void EventSeasonIslandController::OnIslandClicked() {
  // The state is read at the moment of the tap, so the answer fits the season as it is then and
  // not as it was when the island was dressed.
  if (season_.SeasonState().Value() == EventSeasonState::NoSeason) {
    bus_.Publish(OpenTextBannerEvent{ScriptLocalization::ComingSoon()});
    SoundService::PlaySfxButtonUnclickable();
    return;
  }
  SoundService::PlaySfxButtonGeneral();
  // The overview asks for the map to be hidden when it opens; only with Map as the destination
  // does its closing ask for the map back.
  overview_.Create(CloseToDestination::Map);
}

NewEventSeasonFeatureAnnouncementController::NewEventSeasonFeatureAnnouncementController(
    IEventSeasonInterstitialModel& interstitials, IEventSeasonProxy& proxy,
    IViewContextFactory<FeatureAnnouncementPanelInstaller>& announcements, IEventSeasonModel& season,
    IViewContextFactory<EventSeasonOverviewPanelInstaller>& overview, IPanelQueueService& queue, IDisposer& disposer)
    : interstitials_(interstitials),
      proxy_(proxy),
      announcements_(announcements),
      season_(season),
      overview_(overview) {
  auto& waiting = CustomLifecycle::Create(disposer);
  interstitials_.CanShowSeasonStartInterstitial().IfTrue().Subscribe(disposer, [this, &queue, &waiting] {
    // Drops a request still waiting in the queue, so that a repeated signal does not open the
    // panel twice. First lets each request open it at most once.
    waiting.Reset();
    queue.OnPanelOpenOpportunity(PanelQueuePriority::EventSeasonReminder, 0).First().Subscribe(waiting, [this] {
      ShowPanel();
    });
  });
}

void NewEventSeasonFeatureAnnouncementController::ShowPanel() {
  FeatureAnnouncementVto announcement{.DescriptionText = ScriptLocalization::EventSeasonAnnouncementBody(),
                                      .PanelHeadline = ScriptLocalization::EventSeasonAnnouncementHeader(),
                                      .TimeLeftHeadline = ScriptLocalization::SeasonDurationHeader(),
                                      .OnButtonClickCallback = [this] { OpenSeasonOverviewPanel(); }};
  // Configuration and season may both be null here; the panel then opens without the picture, or
  // without the ribbon and the duration.
  if (const auto& config = proxy_.Config().Value())
    announcement.CharacterImage = Sprite::Named(config->OfferImages().HeaderSprite);
  if (IEventSeasonPersistence* latest = season_.LatestEventSeason().Value()) {
    announcement.RibbonText = EventSeasonLocalization::SeasonName(latest->SeasonId());
    announcement.TimeLeft = EventSeasonLocalization::Duration(latest->StartTime().Value(), latest->EndTime().Value());
  }
  announcements_.Create(std::move(announcement));
  // Set only after the panel has been created: an announcement still waiting for its turn in the
  // queue is not yet marked as shown.
  interstitials_.SetFeatureAnnouncementAsShown();
}

void NewEventSeasonFeatureAnnouncementController::OpenSeasonOverviewPanel() {
  overview_.Create(CloseToDestination::Mine);
}

}  // namespace lw
