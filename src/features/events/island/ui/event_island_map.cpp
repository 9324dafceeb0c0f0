/*
 * Draws the event island on the map and answers taps on it. Dress looks up the template's parts
 * once and ties them and the subscriptions to the building's owner. A change of config, island
 * state or rewards then runs UpdateViewState, which redraws the sign from the current values,
 * either as a download or as a state with its text, picture and building. Countdown ticks and
 * stored cash bypass that redraw and write only their own labels. OnTap uses the same state and
 * loading test as the redraw, so a tap agrees with what the sign shows.
 */
#include "features/events/island/ui/event_island_map.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/events/events_interfaces.h"
#include "features/events/island/event_island_interfaces.h"
#include "features/events/rewards/event_rewards_events.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "framework/lifetime/disposer.h"
#include "localization/script_localization.h"
#include "map/view/map_building.h"
#include "mine/economy/mine_models.h"
#include "ui/audio/sound_service.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/colors.h"

namespace lw {

namespace {

template <class T>
T& IslandPart(Node& island, std::string_view path) {
  return MapTemplatePart<T>(island, path, "the event island");
}

Node& IslandNode(Node& island, std::string_view path) {
  return MapTemplateNode(island, path, "the event island");
}

// The event mine's model: the open mine, a closed one, or none while the savegame has no event mine.
UnlockedMineModel* EventMineModel(const IMineModelContainer& mines) {
  // The first event mine found wins. Callers tell a closed mine from an open one with
  // dynamic_cast, which also turns a null model into null, so they need no separate check.
  for (UnlockedMineModel* mine : mines.AllUnlockedMineModels())
    if (mine->IsEventMine()) return mine;
  return nullptr;
}

// Disabled is not among these states, so a missing config then does not count as loading: the sign
// shows its no-event text and a tap gets the banner.
bool NeedsContent(EventIslandState state) {
  return state == EventIslandState::Locked || state == EventIslandState::Unlocked ||
         state == EventIslandState::Extendable || state == EventIslandState::Reward;
}

// A countdown on the sign: at most two units, from days down to seconds.
std::string Countdown(int64_t seconds) {
  return NumberFormatter::ConvertTimeToString(TimeSpan::FromSeconds(static_cast<double>(seconds)), TimeSuffix::d,
                                              TimeSuffix::s, 2);
}

}  // namespace

struct EventIslandController::Parts {
  explicit Parts(Node& island)
      : Picture(IslandPart<Image>(island, "Picture")),
        EventBuilding(IslandPart<Image>(island, "Icon/EventBuilding")),
        TimeLeft(IslandPart<Label>(island, "Icon/Zoom/TimeLeft")),
        StoredCash(IslandPart<Label>(island, "Icon/Zoom/StoredCash")),
        DisabledSymbol(IslandNode(island, "Icon/DisabledSymbol")),
        Loading(IslandNode(island, "Icon/Loading")),
        LoadingRing(IslandPart<Image>(island, "Icon/Loading/Progress")),
        LoadingText(IslandPart<Label>(island, "Icon/Loading/Percent")),
        DefaultIsland(Picture.GetSprite()) {}

  Image& Picture;
  Image& EventBuilding;
  Label& TimeLeft;
  Label& StoredCash;
  Node& DisabledSymbol;
  Node& Loading;
  Image& LoadingRing;
  Label& LoadingText;
  // Keeps the template's own picture so that ShowIsland can put it back. It is read through
  // Picture, which works because members are initialized in the order of declaration; it must stay
  // below Picture.
  Sprite DefaultIsland;
};

float EventIslandController::GetNormalizedProgress(float progress) {
  return progress < 0.5f ? 0.0f : (progress - 0.4f) / 0.6f;
}

bool EventIslandController::EventMineLoading() const {
  return NeedsContent(island_.CurrentState().Value()) && !EventMineLoaded();
}

bool EventIslandController::EventMineLoaded() const {
  return proxy_.EventMineConfig().Value() != nullptr;
}

// The checks run in order. Disabled hides the arrow whatever else holds, and Reward shows it. In
// other states it shows while an event can start and no event mine exists yet, or once the reward
// state is AllUnlocked.
bool EventIslandController::GetTutorialArrowVisibility(EventIslandState state) const {
  if (state == EventIslandState::Disabled) return false;
  if (state == EventIslandState::Reward) return true;
  if (island_.CanStartEvent() && !EventMineModel(mines_)) return true;
  return island_.RewardState() == EventMineRewardState::AllUnlocked;
}

void EventIslandController::Dress(MapBuildingView& view, IDisposer& owner) {
  auto& parts = Make<Parts>(owner, view.GetNode());
  // Holds at most one download subscription, which successive redraws replace. Like the parts, it
  // lives as long as the owner, because the callbacks below keep references to both.
  auto& progressLife = Make<SerialDisposable>(owner);
  view.SetHeaderColor(Color::Parse("#ff9330").value_or(VTLColor::White));

  UnlockedMineModel* eventMine = EventMineModel(mines_);
  // While the player is inside the event mine, the island glows from behind, as the open mine's site does. The glow
  // stands among the sign's parts in the template, and moves behind the island's picture.
  Node& outline = IslandNode(view.GetNode(), "SelectedOutline");
  // The sibling index counts among the children of the current parent, so the move to the new
  // parent has to come first.
  outline.SetParent(view.GetNode());
  outline.SetSiblingIndex(0);
  outline.SetActive(dynamic_cast<SelectedMineModel*>(eventMine) != nullptr);
  // The countdown of the state that has one: to the start while announced, to the end while it runs.
  // While the content loads, the sign says so instead.
  const auto writeTime = [this, &parts](EventIslandState when, int64_t seconds) {
    // Both countdowns write to the same label, so a tick is dropped unless its own state is
    // current. Otherwise the time to the start could overwrite the time to the end.
    if (island_.CurrentState().Value() != when || EventMineLoading()) return;
    parts.TimeLeft.SetText(Countdown(seconds));
  };
  island_.RemainingStartSeconds().Subscribe(owner,
                                            [writeTime](int64_t left) { writeTime(EventIslandState::Locked, left); });
  island_.RemainingFinishedSeconds().Subscribe(
      owner, [writeTime](int64_t left) { writeTime(EventIslandState::Unlocked, left); });

  const auto redraw = [this, &parts, &view, &progressLife] { UpdateViewState(parts, view, progressLife); };
  MergeAsUnit(proxy_.EventMineConfig(), bus_.OnEvent<EventRewardUnlockedEvent>(),
              bus_.OnEvent<EventRewardsCollectedEvent>(), island_.CurrentState())
      .Subscribe(owner, redraw);

  auto* closed = dynamic_cast<ClosedMineModel*>(eventMine);
  parts.StoredCash.GetNode().SetActive(false);
  // Only a closed mine has stored cash to follow; with an open mine or none the cast gives null.
  // The text is kept current even while the label is hidden, and UpdateViewState decides when it
  // shows.
  if (closed) {
    closed->DollarStored().Subscribe(owner, [&parts](double cash) {
      parts.StoredCash.SetText(NumberFormatter::MoneyMinifyFormat(cash, CashType::Event));
    });
  }
}

void EventIslandController::UpdateViewState(Parts& parts, MapBuildingView& view, IDisposer& progressLife) {
  const EventIslandState state = island_.CurrentState().Value();
  // Ends the download subscription of the previous redraw. Left alive, a late progress value could
  // turn the ring or the disabled symbol back on over a finished state.
  progressLife.Add({});
  parts.Loading.SetActive(false);
  parts.DisabledSymbol.SetActive(false);

  if (EventMineLoading()) {
    ShowDownload(parts, view, progressLife);
    return;
  }
  view.SetIsTutorialActive(GetTutorialArrowVisibility(state));
  auto* closed = dynamic_cast<ClosedMineModel*>(EventMineModel(mines_));
  const bool unlocked = state == EventIslandState::Unlocked || state == EventIslandState::Extendable;
  // Stored cash needs a closed event mine, a state of Unlocked or Extendable, a savegame and an
  // event mine that was entered; if one is lacking, the label stays hidden.
  parts.StoredCash.GetNode().SetActive(closed && unlocked && island_.EventMineSavegame() && island_.EventMineEntered());
  ShowStateText(parts, state);
  ShowIsland(parts, state);
}

// The content is on its way: the ring shows the download, the sign what it is for.
void EventIslandController::ShowDownload(Parts& parts, MapBuildingView& view, IDisposer& progressLife) {
  view.SetIsTutorialActive(false);
  parts.TimeLeft.SetText(ScriptLocalization::EventMineLoadingShort());
  parts.EventBuilding.GetNode().SetActive(false);
  parts.StoredCash.GetNode().SetActive(false);
  proxy_.DownloadProgress().Subscribe(progressLife, [&parts](float progress) {
    // Progress counts as running from 0 up to but not including 1. A negative value or a full 1
    // shows the disabled symbol instead, until the arriving config triggers a redraw.
    const bool running = progress >= 0 && progress < 1;
    parts.Loading.SetActive(running);
    parts.DisabledSymbol.SetActive(!running);
    if (!running) return;
    const float shown = GetNormalizedProgress(progress);
    parts.LoadingRing.SetFill(shown);
    // The percentage is that of the ring, not of the raw download: a progress of 0.7 reads as 50.
    parts.LoadingText.SetText(ScriptLocalization::EventMineLoaded(static_cast<int>(std::nearbyint(shown * 100))));
  });
}

void EventIslandController::ShowStateText(Parts& parts, EventIslandState state) {
  // The countdowns are read directly here, so the sign is right at once after a state change and
  // need not wait for the next tick. An unlisted state keeps the former text.
  switch (state) {
    case EventIslandState::Disabled: parts.TimeLeft.SetText(ScriptLocalization::NoActiveEvents()); break;
    case EventIslandState::Extendable: parts.TimeLeft.SetText(ScriptLocalization::EventIslandExtendable()); break;
    case EventIslandState::Reward: parts.TimeLeft.SetText(ScriptLocalization::EventIslandEnded()); break;
    case EventIslandState::Locked: parts.TimeLeft.SetText(Countdown(island_.RemainingStartSeconds().Value())); break;
    case EventIslandState::Unlocked:
      parts.TimeLeft.SetText(Countdown(island_.RemainingFinishedSeconds().Value()));
      break;
    default: break;
  }
}

// The event's own island and building once its content is there; the plain island otherwise.
void EventIslandController::ShowIsland(Parts& parts, EventIslandState state) {
  if (state != EventIslandState::Disabled && EventMineLoaded()) {
    const Sprite island = proxy_.GetEventIslandSprite();
    // An event without an island sprite of its own falls back to the template's picture; the
    // building has no such fallback.
    parts.Picture.SetSprite(island ? island : parts.DefaultIsland);
    parts.EventBuilding.SetSprite(proxy_.GetEventBuildingSprite());
    parts.EventBuilding.GetNode().SetActive(true);
  } else {
    parts.Picture.SetSprite(parts.DefaultIsland);
    parts.EventBuilding.GetNode().SetActive(false);
  }
}

void EventIslandController::Attach(const Observable<Unit>& taps, IDisposer& owner) {
  taps.Subscribe(owner, [this] { OnTap(); });
}

void EventIslandController::OnTap() {
  if (island_.CurrentState().Value() == EventIslandState::Disabled) {
    bus_.Publish(OpenTextBannerEvent{ScriptLocalization::NoActiveEvents()});
    SoundService::PlaySfxButtonUnclickable();
    return;
  }
  // A tap during the download is swallowed without sound or banner.
  if (EventMineLoading()) return;
  SoundService::PlaySfxButtonGeneral();
  bus_.Publish(OpenEventRewardPanelCommand{false});
}

}  // namespace lw
