/*
 * Fills the social hub's badge rows from the sorted badge models and runs the badge building on
 * the map. Attaching the list and showing it both lead to the same filling step, which reuses the
 * row views made before. The building keeps one flag for its sparkle: an unlocked badge sets it, a
 * tap clears it, and the dressed view follows it.
 */
#include "features/events/badges/ui/event_badge_views.h"

#include "engine/scene/node.h"
#include "features/events/badges/event_badges_interfaces.h"
#include "features/events/events_interfaces.h"
#include "features/social/social_events.h"
#include "framework/events/event_bus.h"
#include "map/view/map_building.h"
#include "utility/text/colors.h"

namespace lw {

namespace {

// A colour text that does not parse gives white instead of an error.
Color ColorOf(const std::string& text) {
  return Color::Parse(text).value_or(VTLColor::White);
}

}  // namespace

void EventBadgeView::SetUnlockedBadge(EventBadgeType badge) {
  for (const EventBadgeType medal : {EventBadgeType::Participation, EventBadgeType::Bronze, EventBadgeType::Silver,
                                     EventBadgeType::Gold, EventBadgeType::Elite}) {
    // Relies on the enum's values rising in the order listed above: Silver then lights
    // Participation, Bronze and Silver, and None must lie below them all. The child nodes have to
    // carry the enum names.
    Child(EnumName(medal)).SetActive(static_cast<int>(badge) >= static_cast<int>(medal));
  }
}

void EventBadgeView::SetLook(const EventBadgeGraphics& look) {
  border_.SetColor(ColorOf(look.BorderColor));
  border_.GetNode().SetActive(true);
  if (auto* background = GetNode().Get<Image>()) background->SetColor(ColorOf(look.BackgroundColor));
  BadgeText.SetColor(ColorOf(look.TextColor));
}

void EventBadgeRows::Attach(Node& list, IDisposer& owner) {
  // The rows are plain pointers to views under this list, so they are forgotten with its owner; a
  // later list then gets rows of its own.
  owner.OnDisposal([this] { rows_.clear(); });
  badges_.EventBadgeModels().Subscribe(
      owner, [this, &list](const std::vector<IEventBadgeModel*>& badges) { Fill(list, badges); });
}

void EventBadgeRows::Show(Node& list) {
  // Filling follows even if sorting changes nothing, because visibility, badge and completion time
  // are read during the filling.
  badges_.SortBadges();
  Fill(list, badges_.EventBadgeModels().Value());
}

// Hidden badges take a row too, so that badge i and row i stay paired. Three rows and five badges
// make two new rows.
void EventBadgeRows::Fill(Node& parent, const std::vector<IEventBadgeModel*>& badges) {
  while (rows_.size() < badges.size()) rows_.push_back(&rowFactory_.Instantiate(parent, true));
  for (std::size_t i = 0; i < badges.size(); ++i) {
    IEventBadgeModel& badge = *badges[i];
    EventBadgeView& row = *rows_[i];
    // The rows keep the list's order.
    row.GetNode().SetSiblingIndex(static_cast<int>(i));
    row.GetNode().SetActive(badge.ShouldShowBadge());
    if (!badge.ShouldShowBadge()) continue;
    // Has to come before the type is read, since the model hands out the badge as last computed.
    badge.UpdateBadge();
    const EventBadgeType type = badge.EventBadgeType();
    const EventMineResource theme = badge.EventMineResource();
    const EventBadgeGraphics& look = config_.GetEventBadgeGraphic(type);
    row.BadgeImage.SetSprite(look.BadgeSprite);
    row.SetLook(look);
    row.BadgeName.SetText(config_.GetLocalizedBadgeName(theme, type));
    const bool earned = type != EventBadgeType::None;
    // A badge not yet earned has nothing to say beyond its name.
    row.BadgeText.SetText(earned ? config_.GetLocalizedBadgeText(theme, type, badge.TimeToComplete()) : "");
    row.EventMineImage.GetNode().SetActive(earned);
    if (earned) row.EventMineImage.SetSprite(config_.GetEventMineBadgeIcon(theme));
    row.Medals.SetActive(earned);
    row.SetUnlockedBadge(type);
  }
}

EventBadgesBuilding::EventBadgesBuilding(IEventBadgesMapModel& badges, IEventBus& bus, IDisposer& disposer)
    : bus_(bus) {
  // Bound to the building's own disposer, not to a view, so an unlock is remembered even while no
  // view is dressed.
  badges.HasUnlockedBadgeCommand().Subscribe(disposer, [this] { shiny_.Set(true); });
}

void EventBadgesBuilding::Dress(MapBuildingView& view, IDisposer& owner) {
  view.SetHeaderColor(ColorOf("#a163ee"));
  view.SetIsTutorialActive(false);
  Node* shiny = view.GetNode().Find("Shiny");
  if (!shiny) return;
  shiny_.Subscribe(owner, [shiny](bool shown) { shiny->SetActive(shown); });
}

void EventBadgesBuilding::Attach(const Observable<Unit>& taps, IDisposer& owner) {
  taps.Subscribe(owner, [this] {
    shiny_.Set(false);
    bus_.Publish(OpenSocialHubCommand{.Tab = SocialHubTabType::EventBadges, .ShouldReturnToMap = true});
  });
}

}  // namespace lw
