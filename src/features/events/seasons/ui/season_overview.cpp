/*
 * Runs the season overview panel, one view with two faces of which the season's state selects one:
 * the announcement before the start, the rewards during the season and after its end. The panel
 * controller handles the frame, meaning header, closing, map visibility and the switch between
 * faces, while the announcement controller fills its own face and runs the clock. Install hands
 * both faces out of the panel's view, so that the controllers work on the very parts the panel
 * shows.
 */
#include "features/events/seasons/ui/season_overview.h"
#include "engine/container/bind_singles.h"

#include "engine/container/container.h"
#include "features/events/seasons/season_interfaces.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "framework/views/view_bindings.h"
#include "localization/script_localization.h"
#include "map/drawers/map_drawer_view.h"
#include "shop/offer_views/offer_panel.h"
#include "ui/widgets/ui_clock.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"

namespace lw {

namespace {

constexpr float AnnouncementClockTickSeconds = 0.36f;

// Callers pass the colour an image has now as the fallback, so a text that cannot be parsed leaves
// that image unchanged.
Color ColorOr(const std::string& text, Color fallback) {
  return Color::Parse(text).value_or(fallback);
}

std::string TimeText(std::int64_t seconds) {
  return NumberFormatter::ConvertTimeToString(TimeSpan::FromSeconds(static_cast<double>(seconds)), TimeSuffix::d,
                                              TimeSuffix::s, 2);
}

}  // namespace

// The two pictures treat an empty name differently: the background is switched off, while the
// character keeps the sprite it has.
void EventSeasonAnnouncementView::Setup(const OfferImages& images) {
  background_.GetNode().SetActive(!images.BackgroundSprite.empty());
  if (!images.BackgroundSprite.empty()) background_.SetSprite(images.BackgroundSprite);
  if (!images.HeaderSprite.empty()) character_.SetSprite(images.HeaderSprite);
}

// The gradient and the header bar share one configured colour; the header image has its own.
void EventSeasonAnnouncementView::SetColorScheme(const OfferImages& images) {
  headerImage_.SetColor(ColorOr(images.HeaderColor, headerImage_.GetColor()));
  gradient_.SetColor(ColorOr(images.BgGradientColor, gradient_.GetColor()));
  headerBar_.SetColor(ColorOr(images.BgGradientColor, headerBar_.GetColor()));
}

EventSeasonAnnouncementController::EventSeasonAnnouncementController(EventSeasonAnnouncementView& view,
                                                                     IEventSeasonModel& season,
                                                                     IEventSeasonProxy& proxy, IUiClockPool& clocks,
                                                                     IDisposer& disposer)
    : view_(view),
      season_(season),
      proxy_(proxy),
      clock_(clocks.GetClock(view.ClockParent, false, Ease::OutBounce, AnnouncementClockTickSeconds)),
      disposer_(disposer),
      lifecycle_(CustomLifecycle::Create(disposer)) {}

// Subscribes for the controller's whole life, while UpdateView keeps the countdown in the shorter
// lifecycle_.
void EventSeasonAnnouncementController::Initialize() {
  season_.SeasonState().Subscribe(disposer_, [this](EventSeasonState state) { UpdateView(state); });
}

void EventSeasonAnnouncementController::UpdateView(EventSeasonState state) {
  // Stops the countdown of the state before, so the clock no longer ticks once the announcement is
  // over. Only the announcement state starts it again.
  lifecycle_.Reset();
  if (state == EventSeasonState::Announcement)
    season_.StartTimeLeftSeconds().Subscribe(lifecycle_, [this](std::int64_t seconds) { UpdateClock(seconds); });
  // Season and configuration are both optional; whichever is null leaves its part of the view as
  // it stands.
  if (IEventSeasonPersistence* latest = season_.LatestEventSeason().Value())
    view_.SetHeaderText(EventSeasonLocalization::SeasonName(latest->SeasonId()));
  if (const auto& config = proxy_.Config().Value()) {
    view_.Setup(config->OfferImages());
    view_.SetColorScheme(config->OfferImages());
  }
}

void EventSeasonAnnouncementController::UpdateClock(std::int64_t seconds) {
  // Called for each value of the time left, so clock and text move together.
  clock_.Tick();
  view_.SetRemainingTime(Format("{0} {1}", ScriptLocalization::Get("SeasonStartsIn"), TimeText(seconds)));
}

// NoSeason would hide both faces, which is why the panel controller filters that state out before
// calling this.
void EventSeasonOverviewView::SetCurrentState(EventSeasonState state) {
  Announcement.SetActive(state == EventSeasonState::Announcement);
  RewardsOverview.SetActive(state == EventSeasonState::SeasonActive || state == EventSeasonState::SeasonFinished);
}

std::vector<std::type_index> EventSeasonOverviewView::ParentViewTypes() const {
  return MapAndDrawerViewTypes();
}

// The cast yields null for a panel of another type, so only the shop's offer view, or a class
// derived from it, leaves the overview open.
bool EventSeasonOverviewView::StaysOpenBeneath(const BasePanelView& opening) const {
  return dynamic_cast<const IapShopOfferView*>(&opening) != nullptr;
}

EventSeasonOverviewPanelController::EventSeasonOverviewPanelController(EventSeasonOverviewView& view,
                                                                       IEventSeasonModel& season,
                                                                       IEventSeasonProxy& proxy, IEventBus& bus,
                                                                       IDisposer& disposer,
                                                                       CloseToDestination closeToDestination)
    : Implements(view, disposer),
      view_(view),
      season_(season),
      proxy_(proxy),
      bus_(bus),
      disposer_(disposer),
      closeToDestination_(closeToDestination) {}

void EventSeasonOverviewPanelController::Initialize() {
  proxy_.Config().Subscribe(disposer_, [this](const std::shared_ptr<const IEventSeasonConfiguration>& config) {
    if (config) view_.SetHeaderSprite(config->OverviewHeader());
  });
  const auto back = [this] { OnBackButtonPressed(); };
  view_.RewardsOverview.CloseButton.OnClick().Subscribe(disposer_, back);
  view_.Announcement.CloseButton.OnClick().Subscribe(disposer_, back);
  view_.RewardsOverview.GoToEventButton.OnClick().Subscribe(disposer_, [this] {
    // The panel's closing ends this controller's level: the bus is taken first.
    IEventBus& bus = bus_;
    OnBackButtonPressed();
    bus.Publish(OpenMapCommand{MapFocus::EventMine});
  });
  // Sent wherever the panel was opened from; the matching request to show the map again depends on
  // the destination, in OnPanelClosed.
  bus_.Publish(RequestHideMapEvent{});
  // Leaving out NoSeason keeps the last face on screen while the panel closes, instead of an empty
  // frame.
  season_.SeasonState()
      .Where([](EventSeasonState state) { return state != EventSeasonState::NoSeason; })
      .Subscribe(disposer_, [this](EventSeasonState state) { view_.SetCurrentState(state); });
  // Closes the panel only on the step from finished to no season. Going from active to finished
  // keeps it open, since the rewards face serves both states. Pairwise needs two values, so the
  // state found at opening closes nothing by itself.
  season_.SeasonState().Pairwise().Subscribe(disposer_, [this](const Change<EventSeasonState>& change) {
    if (change.Previous == EventSeasonState::SeasonFinished && change.Current == EventSeasonState::NoSeason)
      OnBackButtonPressed();
  });
  season_.LatestEventSeason().Subscribe(disposer_, [this](IEventSeasonPersistence* latest) {
    if (!latest) return;
    // The view may have no headline, hence the test of the pointer.
    if (Label* headline = view_.Headline()) headline->SetText(EventSeasonLocalization::SeasonName(latest->SeasonId()));
  });
}

void EventSeasonOverviewPanelController::OnPanelClosed() {
  // Only an overview opened with Map as its destination brings the map back; after Mine the map
  // stays hidden. The base class finishes the closing afterwards.
  if (closeToDestination_ == CloseToDestination::Map) bus_.Publish(RequestUnhideMapEvent{});
  PanelController::OnPanelClosed();
}

// Fills the panel's own container. Each face is resolved through the overview view, and Needs
// declares that dependency, so a controller asking for a face gets the attached part and not a
// second view.
void EventSeasonOverviewPanelInstaller::Install(Container& context) {
  // The two faces are parts of the panel's view.
  context
      .BindFunction<EventSeasonRewardView>([](Container& level) -> EventSeasonRewardView& {
        return level.Resolve<EventSeasonOverviewView>().RewardsOverview;
      })
      .Needs<EventSeasonOverviewView>();
  context
      .BindFunction<EventSeasonAnnouncementView>([](Container& level) -> EventSeasonAnnouncementView& {
        return level.Resolve<EventSeasonOverviewView>().Announcement;
      })
      .Needs<EventSeasonOverviewView>();
  // A row for each of the season's levels, some 2.4 MB together: they end with the panel rather than wait in a pool of
  // the game's for the next opening.
  BindViewPool<EventSeasonRewardRowView>(context, "seasons/reward_row");
  // The controllers of both faces are bound whatever the season's state is, because the state can
  // change while the panel is open and SetCurrentState only switches what is visible.
  BindSingles<EventSeasonOverviewPanelController, EventSeasonRewardRowList, EventSeasonRewardClaims,
              EventSeasonRowRewards, EventSeasonLevelSkips, EventSeasonProgress, EventSeasonPassLook, EventSeasonTimer,
              EventSeasonRewardsController, EventSeasonAnnouncementController>(context);
}

}  // namespace lw
