/*
 * Feeds the event's views: the countdown and the cash icon in the mine, the announcement bubble
 * and the introduction panel. Each controller subscribes to the island, the bubble's model or the
 * event's content and pushes texts and sprites into its view. The bubble does not know the panel:
 * its click publishes an event which the panel's controller answers by opening. Subscriptions end
 * with their owner, which is the controller, the HUD item or the opened view.
 */
#include "features/events/island/ui/event_island_hud.h"

#include <fmt/core.h>

#include "domain/mine_identifier.h"
#include "engine/clock/clock.h"
#include "features/events/events_interfaces.h"
#include "features/events/island/event_island_interfaces.h"
#include "framework/events/game_events.h"
#include "localization/script_localization.h"
#include "map/drawers/map_drawer_view.h"
#include "map/model/map_events.h"
#include "map/model/map_model.h"
#include "mine/economy/mine_models.h"
#include "tutorial_flags/tutorial_persistence.h"
#include "ui/hud/resource_hud_model.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"

namespace lw {

namespace {

std::string TwoUnits(int64_t seconds) {
  return NumberFormatter::ConvertTimeToString(TimeSpan::FromSeconds(static_cast<double>(seconds)), TimeSuffix::d,
                                              TimeSuffix::s, 2);
}

// Without an event there is no theme, and the general event mine name stands in.
std::string EventMineName(const IEventIslandModel& island) {
  const std::optional<EventMineResource> theme = island.EventMineResource();
  return theme ? GetLocalizedMineName(*theme) : ScriptLocalization::EventMineName();
}

}  // namespace

// --- Countdown ------------------------------------------------------------------------------------------------------

MineHudCountdownController::MineHudCountdownController(MineHudCountdownView& view, IEventIslandModel& island,
                                                       ISelectedMineProvider& selected,
                                                       const IMineIdentifierData& mines) {
  // Decided once, for the mine selected at construction. In any other mine the view is hidden and
  // nothing is subscribed.
  if (mines.GetMineType(selected.SelectedMine().MineNumber()) != MineType::Event) {
    view.SetVisible(false);
    return;
  }
  view.SetVisible(true);
  view.SetMineName(ScriptLocalization::EventMineName());
  island.RemainingFinishedSeconds().Subscribe(Disposer(), [&view](int64_t left) {
    view.SetTimeLeftValue(NumberFormatter::ConvertTimeToLongString(static_cast<double>(left)));
  });
}

// --- Event cash counter -------------------------------------------------------------------------------------------

void EventCashHudIconStrategy::SetupSubscriptions(IDisposer& itemLifecycle, ResourceItemView& view,
                                                  const ResourceConfig& resource) {
  const CashViewConfig& look = hud_.RetrieveCashConfig(resource.Resource);
  // Items for other currencies are left untouched.
  if (look.Currencies != HudResourceType::EventCash) return;
  // The handler holds the item's view by reference, so the subscription is bound to the item's
  // lifecycle. Null content is let through on purpose of the fallback: it sets the standard icon,
  // and content that arrives later replaces it.
  proxy_.EventMineConfig().Subscribe(
      itemLifecycle, [&view, standard = look.HudIcon](const std::shared_ptr<const IEventMineConfig>& content) {
        // Both missing content and content without a "cash" sprite end in an empty sprite, which
        // the next line turns into the standard icon.
        const Sprite coin = content ? content->InlineSprite("cash") : Sprite();
        view.Icon.SetSprite(coin ? coin : Sprite::Named(standard));
      });
}

// --- Announcement bubble --------------------------------------------------------------------------------------------

EventAnnouncementBubbleController::EventAnnouncementBubbleController(HudBubble& bubble,
                                                                     EventAnnouncementBubbleModel& model,
                                                                     IEventMineProxyService& proxy) {
  // Hidden at first because the combinations below give no value until each of their sources has
  // given one; the bubble therefore waits for a mine switch.
  bubble.SetVisible(false);
  bubble.Button().OnClick().Subscribe(Disposer(), [&model] {
    // The tutorial is marked before the panel is asked for, so handlers of the event already find
    // it completed in the model.
    model.TutorialCompleted();
    Publish(OpenEventMineTutorialPanelEvent{});
  });
  // Built from switch events rather than from the selected mine, and used by both combinations
  // below. A switch to a mine of another type hides the bubble and its notification.
  const auto inNormalMine = OnEvent<MineSwitchedEvent>().Select(
      [](const MineSwitchedEvent& switched) { return switched.MineType == MineType::Normal; });
  CombineLatest(inNormalMine, model.ShouldShowBubble(), [](bool normal, bool show) {
    return normal && show;
  }).Subscribe(Disposer(), [&bubble](bool shown) { bubble.SetVisible(shown); });
  // The notification has its own condition, so the bubble can be shown without it.
  CombineLatest(inNormalMine, model.ShouldShowEventNotification(), [](bool normal, bool show) {
    return normal && show;
  }).Subscribe(Disposer(), [&bubble](bool shown) { bubble.SetNotification(shown); });
  proxy.EventMineConfig().IfNotNull().Subscribe(Disposer(),
                                                [&bubble](const std::shared_ptr<const IEventMineConfig>& content) {
                                                  // Content without an offer icon leaves the button's
                                                  // present image in place.
                                                  if (Sprite icon = content->EventOfferIcon())
                                                    bubble.SetButtonImage(icon);
                                                });
}

// --- Introduction panel ---------------------------------------------------------------------------------------------

std::vector<std::type_index> EventMineTutorialPanelView::ParentViewTypes() const {
  return MapAndDrawerViewTypes();
}

EventMineTutorialPanelController::EventMineTutorialPanelController(ViewMaker<EventMineTutorialPanelView> createView,
                                                                   IEventIslandModel& island,
                                                                   IEventMineProxyService& proxy)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released), island_(island), proxy_(proxy) {
  // The order matters: HandleState and UpdateTime write to the panel, so it must be open first.
  // HandleState is run here as well as from the subscription in InitializeView because it
  // completes the tutorial only for a visible view.
  Subscribe<OpenEventMineTutorialPanelEvent>([this] {
    OpenPanel();
    HandleState(island_.CurrentState().Value());
    UpdateTime();
  });
}

// Binds all subscriptions to the view's disposer and not to the controller's, since their handlers
// write to this view and must not outlast it.
void EventMineTutorialPanelController::InitializeView() {
  EventMineTutorialPanelView& view = Panel();
  IDisposer& owner = ViewDisposer();
  proxy_.EventMineConfig().IfNotNull().Subscribe(
      owner, [this, &view](const std::shared_ptr<const IEventMineConfig>& content) {
        view.EventMineBuildingImage.SetSprite(content->EventMineBuildingSprite());
        // The headline is optional in the view. It is set with the content and not in HandleState,
        // so a change of state leaves it alone.
        if (Label* headline = view.Headline())
          headline->SetText(ScriptLocalization::Get("WelcomeToThe", EventMineName(island_)));
      });
  island_.CurrentState().Subscribe(owner, [this](EventIslandState state) { HandleState(state); });
  // The value itself is not used: each tick of the end countdown serves as the signal to write all
  // time texts again.
  island_.RemainingFinishedSeconds().Subscribe(owner, [this] { UpdateTime(); });
  view.GoToEventMineButton.OnClick().Subscribe(owner, [&view] {
    view.ClosePanelWithAnimation();
    Publish(OpenMapCommand{MapFocus::EventMine});
  });
}

// Covers the time before and during the event; in the other states both descriptions keep the text
// they had.
void EventMineTutorialPanelController::HandleState(EventIslandState state) {
  EventMineTutorialPanelView& view = Panel();
  const std::string name = EventMineName(island_);
  if (state == EventIslandState::Locked) {
    view.EventDescription.SetText(ScriptLocalization::GetReadyForEvent(name));
    view.RewardsDescription.SetText(ScriptLocalization::EventRewardDescription(name));
  } else if (state == EventIslandState::Unlocked) {
    view.EventDescription.SetText(ScriptLocalization::EventUnlockedCallToAction(name));
    view.RewardsDescription.SetText(ScriptLocalization::EventRewardDescription(name));
    // Completed only while the event runs and the panel can be seen. Opening the panel before the
    // start does not complete it here, but the change to Unlocked does if the panel is still
    // visible.
    if (IEventDataModel* event = island_.EventDataModel(); event && view.Visible()) event->CompleteTutorial(true);
  }
}

// Writes both dates first and then lets the state decide the rest, so Unlocked can replace the
// start date with a text. Without an event the former texts stay.
void EventMineTutorialPanelController::UpdateTime() {
  const IEventDataModel* event = island_.EventDataModel();
  if (!event) return;
  EventMineTutorialPanelView& view = Panel();
  const auto date = [](DateTime utc) {
    // Event times are in UTC and shown in the player's local time, with two digits each: five past
    // nine reads 09:05.
    const DateTime local = Clock::ToLocal(utc);
    return ScriptLocalization::GetLocalizedDate(local) + fmt::format(" {:02}:{:02}", local.Hour(), local.Minute());
  };
  view.StartDate.SetText(date(event->StartTime()));
  // This end includes bought time, so it moves when the event is extended.
  view.EndDate.SetText(date(event->EndTime()));
  switch (island_.CurrentState().Value()) {
    case EventIslandState::Locked:
      view.TimeLeft.SetText(ScriptLocalization::EventStartsIn() + " " +
                            TwoUnits(island_.RemainingStartSeconds().Value()));
      break;
    case EventIslandState::Unlocked:
      view.StartDate.SetText(ScriptLocalization::EventStarted());
      view.TimeLeft.SetText(ScriptLocalization::Get("TimeLeft", TwoUnits(island_.RemainingFinishedSeconds().Value())));
      break;
    case EventIslandState::Reward: view.TimeLeft.SetText(ScriptLocalization::CollectYourRewards()); break;
    // Extendable and Disabled clear the line, so no countdown from an earlier state is left
    // standing.
    default: view.TimeLeft.SetText(""); break;
  }
}

}  // namespace lw
