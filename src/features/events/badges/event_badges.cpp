/*
 * Works out which badge each event has earned from its highest unlocked reward tier, and offers
 * the result in three forms: a model per theme, a sorted list of those models, and counts per
 * badge. EarnedBadge is the one rule behind both the models and the counts. The counts are kept in
 * two indexes, earned and collected, that follow the events as they change, and the last service
 * passes the collected counts on as remote attributes.
 */
#include "features/events/badges/event_badges.h"

#include <algorithm>
#include <ranges>
#include <tuple>

#include "features/events/rewards/event_rewards_events.h"
#include "features/events/rewards/event_rewards_interfaces.h"
#include "player_services/remote_custom_attribute_interfaces.h"

namespace lw {

// Picks the badge with the highest tier that is not above the reached one: with Silver at 4 and
// Gold at 9, a reached tier of 7 gives Silver. The result does not depend on the order of the
// tiers, except that of two badges on the same tier the first one met is kept.
EventBadgeType EarnedBadge(const EventBadgeTiers& tiers, int highestUnlockedRewardTier) {
  EventBadgeType best = EventBadgeType::None;
  // Starts below -1 so that a badge on tier -1 can still win the strict comparison.
  int bestTier = -2;
  for (const auto& [badge, tier] : tiers) {
    if (tier <= highestUnlockedRewardTier && tier > bestTier) {
      best = badge;
      bestTier = tier;
    }
  }
  return best;
}

// Themes named in the badge order come first, the last named at the top; the others follow by
// falling theme number. With the order 3, 1, 2 and the themes 1 to 5, the list becomes 2, 1, 3, 5,
// 4.
void SortByBadgeOrder(std::vector<IEventBadgeModel*>& badges, const std::vector<int>& badgeOrder) {
  const auto rank = [&badgeOrder](const IEventBadgeModel* badge) {
    const int theme = ToInt(badge->EventMineResource());
    const auto found = std::ranges::find(badgeOrder, theme);
    // Both positions and theme numbers are negated below, so that an ascending sort puts the
    // larger one first.
    const bool ranked = found != badgeOrder.end();
    // Smaller comes first.
    return std::make_tuple(ranked ? 0 : 1, ranked ? -static_cast<int>(found - badgeOrder.begin()) : -theme);
  };
  std::ranges::stable_sort(badges, {}, rank);
}

// --- One theme ------------------------------------------------------------------------------------------------------

EventBadgeModel::EventBadgeModel(lw::EventMineResource theme, IEventMineService& events, IEventMineProxyService& proxy,
                                 IEventRewardData& rewards)
    : theme_(theme), events_(events), proxy_(proxy), tiers_(rewards.GetEventRewardBadgeTiers(theme)) {
  // At the start the first stored event of the theme is taken; after that, the one that changed
  // last replaces it.
  for (IEventDataModel* event : events_.AllEvents()) {
    if (!event_ && event->EventMineResource() == theme_) event_ = event;
  }
  events_.Changed().Subscribe(Disposer(), [this](IEventDataModel* event) {
    if (event && event->EventMineResource() == theme_) event_ = event;
  });
  // Needs event_ and tiers_ in place, so it comes last.
  UpdateBadge();
}

// The remembered event counts only while the service still lists it. It is compared by address and
// not dereferenced before that, so a pointer to an event that is gone does no harm. Otherwise the
// first listed event of the theme stands in, or null when there is none.
IEventDataModel* EventBadgeModel::Event() const {
  const std::vector<IEventDataModel*> events = events_.AllEvents();
  if (event_ && std::ranges::find(events, event_) != events.end()) return event_;
  for (IEventDataModel* event : events)
    if (event->EventMineResource() == theme_) return event;
  return nullptr;
}

// Without a current theme nothing is shown, not even a theme that has a stored event.
bool EventBadgeModel::ShouldShowBadge() const {
  const std::optional<lw::EventMineResource> current = proxy_.EventMineResource();
  if (!current) return false;
  // A theme without a stored event was missed, when the current event comes at or after it.
  return Event() || events_.CompareBadgeOrder(ToInt(theme_), ToInt(*current)) >= 0;
}

// None unless the player has a participation time and the event's progress timestamp marks a
// completion. Taking part at 10:00 and completing at 13:30 gives three and a half hours.
std::optional<TimeSpan> EventBadgeModel::TimeToComplete() const {
  const IEventDataModel* event = Event();
  if (!event || !event->ParticipationTime().Ticks ||
      event->ProgressTimestampState() != ProgressTimestampState::Completion)
    return std::nullopt;
  const TimeSpan time = event->CompletionTime() - event->ParticipationTime();
  // A completion before the participation gives no time, while a difference of exactly zero is
  // still returned.
  return time.Ticks < 0 ? std::nullopt : std::optional(time);
}

void EventBadgeModel::UpdateBadge() {
  const IEventDataModel* event = Event();
  badge_ = event ? EarnedBadge(tiers_, event->HighestUnlockedRewardTier()) : lw::EventBadgeType::None;
}

// --- The list -------------------------------------------------------------------------------------------------------

EventBadgesMapModel::EventBadgesMapModel(IEventMineService& events, IEventMineProxyService& proxy,
                                         IEventRewardData& rewards)
    : events_(events) {
  std::vector<EventMineResource> themes = EnumValues<EventMineResource>();
  std::ranges::reverse(themes);
  std::vector<IEventBadgeModel*> list;
  for (const EventMineResource theme : themes) {
    // models_ owns the models and list_ only points to them. Each sits behind a unique_ptr, so its
    // address holds while the vector grows.
    auto& model = models_.emplace_back(std::make_unique<EventBadgeModel>(theme, events, proxy, rewards));
    Disposer().Add(Disposable::Of(*model));
    list.push_back(model.get());
  }
  // The list must be filled before SortBadges runs, since that reorders what is already in it.
  list_.Set(std::move(list));
  Subscribe<EventRewardUnlockedEvent>([this](const EventRewardUnlockedEvent& unlocked) {
    if (unlocked.Badge) unlocked_.OnNext();
  });
  events_.Changed().Subscribe(Disposer(), [this] { SortBadges(); });
  SortBadges();
}

// Sorts a copy and puts it back whole, so readers of the list do not meet it half sorted.
void EventBadgesMapModel::SortBadges() {
  std::vector<IEventBadgeModel*> sorted = list_.Value();
  SortByBadgeOrder(sorted, events_.BadgeOrder());
  list_.Set(std::move(sorted));
}

// --- Tallies --------------------------------------------------------------------------------------------------------

EventBadgeAmountService::Index::Index() {
  // Every badge gets its counter up front, None included, so the lookups with at() below find one
  // for each defined badge.
  for (const EventBadgeType badge : EnumValues<EventBadgeType>()) Counts.emplace(badge, ReactiveProperty<int>(0));
}

// Moves an event from its old badge to the new one, so that it is counted once. When event 7 goes
// from Silver to Gold, Silver falls by one and Gold rises by one. The same badge again changes
// nothing, which makes repeated calls harmless.
void EventBadgeAmountService::Index::Set(int eventId, EventBadgeType badge) {
  const auto found = Badges.find(eventId);
  if (found != Badges.end()) {
    if (found->second == badge) return;
    const auto& old = Counts.at(found->second);
    old.Set(old.Value() - 1);
  }
  Badges[eventId] = badge;
  const auto& count = Counts.at(badge);
  count.Set(count.Value() + 1);
}

// An event that was not counted is ignored, so the caller need not know whether it was.
void EventBadgeAmountService::Index::Remove(int eventId) {
  const auto found = Badges.find(eventId);
  if (found == Badges.end()) return;
  const auto& count = Counts.at(found->second);
  count.Set(count.Value() - 1);
  // Erased last, because the counter is looked up through this entry.
  Badges.erase(found);
}

EventBadgeAmountService::EventBadgeAmountService(IEventMineService& events, IEventRewardData& rewards,
                                                 IDisposer& disposer)
    : events_(events), rewards_(rewards), disposer_(disposer) {}

EventBadgeType EventBadgeAmountService::BadgeOf(const IEventDataModel& event) const {
  return EarnedBadge(rewards_.GetEventRewardBadgeTiers(event.EventMineResource()), event.HighestUnlockedRewardTier());
}

// Safe to repeat for the same event, as both indexes hold one entry per event id. The earned index
// takes every event followed, the collected one only those whose rewards were collected, and an
// event leaves it if that no longer holds.
void EventBadgeAmountService::Follow(const IEventDataModel& event) {
  const EventBadgeType badge = BadgeOf(event);
  earned_.Set(event.EventID(), badge);
  if (event.RewardsCollected()) {
    collected_.Set(event.EventID(), badge);
  } else {
    collected_.Remove(event.EventID());
  }
}

void EventBadgeAmountService::Initialize() {
  // Counts the events already stored, which the subscription below would report only once they
  // change.
  for (const IEventDataModel* event : events_.AllEvents()) Follow(*event);
  events_.Changed().Subscribe(disposer_, [this](const IEventDataModel* event) {
    if (event) Follow(*event);
  });
}

// --- Remote attributes ----------------------------------------------------------------------------------------------

void EventRemoteCustomAttributeService::Initialize() {
  // The three counts are filtered alike, so an attribute is set only when its own count differs
  // from the one before.
  badges_.BadgesCollected(EventBadgeType::Silver).DistinctUntilChanged().Subscribe(disposer_, [this](int count) {
    attributes_.SetSilverBadgesCollected(count);
  });
  badges_.BadgesCollected(EventBadgeType::Gold).DistinctUntilChanged().Subscribe(disposer_, [this](int count) {
    attributes_.SetGoldBadgesCollected(count);
  });
  badges_.BadgesCollected(EventBadgeType::Elite).DistinctUntilChanged().Subscribe(disposer_, [this](int count) {
    attributes_.SetEliteBadgesCollected(count);
  });
  state_.EventMinesAreUnlocked().Subscribe(disposer_,
                                           [this](bool unlocked) { attributes_.SetEventMinesUnlocked(unlocked); });
}

}  // namespace lw
