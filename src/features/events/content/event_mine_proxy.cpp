/*
 * Ties the game's current event to its texts, bundle content and offers. CheckEventMine subscribes
 * to the event service, and Switch stores the id of the current event, by which Current looks the
 * model up again on each read. Switch points the localization at the event's theme, and
 * LoadContent fetches the bundle and publishes it through content_. Many getters answer with a
 * neutral value where there is no event; GetOfferId and InterstitialOfferType go through Event and
 * throw instead.
 */
#include "features/events/content/event_mine_proxy.h"

#include <cstdlib>

#include "backend/features/server_state_interfaces.h"
#include "engine/core/errors.h"
#include "framework/lifetime/disposer.h"
#include "localization/script_localization.h"
#include "utility/logging/logger.h"

namespace lw {

EventMineProxyService::EventMineProxyService(IEventMineService& events, IEventMineLoader& loader,
                                             const IEventBadgesConfig& badges, IInitialServerState& server,
                                             ILogger& logger, IDisposer& disposer)
    : events_(events),
      loader_(loader),
      badges_(badges),
      server_(server),
      logger_(logger),
      lifecycle_(CustomLifecycle::Create(disposer)) {
  disposer.OnDisposal([content = content_] { content.Dispose(); });
}

void EventMineProxyService::CheckEventMine() {
  // Drops what an earlier call bound to this lifecycle, so calling again leaves one subscription,
  // not two. Load callbacks and the pending retry hang on the same lifecycle.
  lifecycle_.Reset();
  events_.Changed().Subscribe(lifecycle_, [this] {
    const IEventDataModel* current = events_.CurrentEvent();
    // The service also signals when a field of the same event changes, and that must not reload
    // the content. With eventId_ 12, a signal while 12 is current does nothing; once 13 is
    // current, or the model of 12 is gone, Switch runs.
    if (!Current() || !current || current->EventID() != eventId_) Switch();
  });
  Switch();
}

// Searches by id at each call and keeps no pointer, because the event service destroys its models
// when another savegame comes in.
IEventDataModel* EventMineProxyService::Current() const {
  if (!eventId_) return nullptr;
  for (IEventDataModel* event : events_.AllEvents()) {
    if (event->EventID() == *eventId_) return event;
  }
  return nullptr;
}

IEventDataModel& EventMineProxyService::Event() const {
  IEventDataModel* event = Current();
  if (!event) throw InvalidOperationError("There is no current event");
  return *event;
}

void EventMineProxyService::Switch() {
  const IEventDataModel* event = events_.CurrentEvent();
  eventId_ = event ? std::optional(event->EventID()) : std::nullopt;
  if (!event) {
    content_.Set(nullptr);
    return;
  }
  // The texts follow the event also when it has no bundle, as the records of old versions do not.
  EventScriptLocalization::SetCurrentEventMine(EventMineResourceName(event->EventMineResource()));
  if (event->AssetBundleKey().empty()) return;
  // Clears the previous event's content first, so that nobody sees it under the new id while the
  // download runs.
  content_.Set(nullptr);
  LoadContent();
}

void EventMineProxyService::LoadContent() {
  const IEventDataModel& event = Event();
  // Read before the load starts: a failure counts as early if the state was not in at that moment,
  // even if it came in during the download.
  const bool initialized = server_.IsInitialized().Value();
  loader_.Load(event.EventID(), event.AssetBundleKey())
      .Then(
          lifecycle_,
          [this](const std::shared_ptr<const IEventMineConfig>& config) {
            // Texts show the event's own cash where they name the event currency.
            Sprite::SetInline(EventCashInlineKey, config->InlineSprite("cash"));
            content_.Set(config);
          },
          [this, initialized](const Failure& failure) {
            // A failure of the download or of the device, not of the game: the island goes on showing that it loads.
            logger_.Log(LogLevel::Warning, "Failed to load: " + failure.Message());
            failed_.OnNext(failure.Message());
            // With the server state in at the start there is no second try. The retry itself waits
            // for true, so it normally reads true above and ends here if it fails too.
            if (initialized) return;
            server_.IsInitialized().IfTrue().First().Subscribe(lifecycle_, [this] {
              // The event may have gone while waiting, and Event would then throw in LoadContent.
              if (Current()) LoadContent();
            });
          });
}

std::optional<EventMineResource> EventMineProxyService::EventMineResource() const {
  const IEventDataModel* event = Current();
  return event ? std::optional(event->EventMineResource()) : std::nullopt;
}

std::optional<int> EventMineProxyService::EventId() const {
  const IEventDataModel* event = Current();
  return event ? std::optional(event->EventID()) : std::nullopt;
}

const std::string& EventMineProxyService::AssetBundleKey() const {
  // A static string, because the method returns a reference that must outlive the call.
  static const std::string none;
  const IEventDataModel* event = Current();
  return event ? event->AssetBundleKey() : none;
}

bool EventMineProxyService::CanCollectReward() const {
  const IEventDataModel* event = Current();
  return event && !event->RewardsCollected() && event->UnlockedRewards() == event->TotalRewards();
}

Sprite EventMineProxyService::GetEventBuildingSprite() const {
  const std::optional<lw::EventMineResource> theme = EventMineResource();
  if (!theme) return {};
  // The badge icon needs no downloaded content, so it can show before the bundle is in; the
  // building sprite from the content stands in only where the icon is missing.
  if (Sprite icon = badges_.GetEventMineBadgeIcon(*theme)) return icon;
  return content_.Value() ? content_.Value()->EventMineBuildingSprite() : Sprite();
}

Sprite EventMineProxyService::GetEventIslandSprite() const {
  return EventMineResource() && content_.Value() ? content_.Value()->EventIslandSprite() : Sprite();
}

Sprite EventMineProxyService::GetEventWaterSprite() const {
  return EventMineResource() && content_.Value() ? content_.Value()->EventWaterSprite() : Sprite();
}

std::vector<int> EventMineProxyService::EventOfferIds() const {
  const IEventDataModel* event = Current();
  return event ? event->EventOfferIds() : std::vector<int>{};
}

std::optional<int> EventMineProxyService::DecorationOfferId() const {
  const IEventDataModel* event = Current();
  return event && event->DecorationOfferId() != 0 ? std::optional(event->DecorationOfferId()) : std::nullopt;
}

int EventMineProxyService::GetOfferId(EventOfferType type) const {
  const IEventDataModel& event = Event();
  switch (type) {
    case EventOfferType::SmallOffer: return event.SmallOfferId();
    case EventOfferType::BigOffer: return event.BigOfferId();
    case EventOfferType::HugeOffer: return event.HugeOfferId();
    case EventOfferType::DecorationOffer: return event.DecorationOfferId();
    case EventOfferType::NoOffer: break;
  }
  throw ArgumentOutOfRangeError("eventOfferType: " + EnumName(type) + " names no offer");
}

EventOfferType EventMineProxyService::OfferTypeOf(int offerId) const {
  const IEventDataModel* event = Current();
  // The sign of the given id is dropped for the comparison: with a BigOfferId of 42, both 42 and
  // -42 give BigOffer. An id that matches nothing gives SmallOffer, as does any id without an
  // event.
  const int id = std::abs(offerId);
  if (!event || id == event->SmallOfferId()) return EventOfferType::SmallOffer;
  if (id == event->BigOfferId()) return EventOfferType::BigOffer;
  if (id == event->HugeOfferId()) return EventOfferType::HugeOffer;
  if (id == event->DecorationOfferId()) return EventOfferType::DecorationOffer;
  return EventOfferType::SmallOffer;
}

const OfferImages& EventMineProxyService::GetOfferImages(int offerId) const {
  const std::shared_ptr<const IEventMineConfig>& content = content_.Value();
  // Content is null until a load succeeds, and again from a switch to an event with a bundle until
  // that load is done.
  if (!content) throw InvalidOperationError("The event's content is not loaded");
  return content->GetCurrentEventLimitedOfferImages(OfferTypeOf(offerId));
}

std::string EventMineProxyService::EventLocalizedOffer(int offerId) const {
  switch (OfferTypeOf(offerId)) {
    case EventOfferType::BigOffer: return EventScriptLocalization::CurrentBigOfferLocalization();
    case EventOfferType::HugeOffer: return EventScriptLocalization::CurrentHugeOfferLocalization();
    case EventOfferType::DecorationOffer: return EventScriptLocalization::CurrentDecorationOfferLocalization();
    default: return EventScriptLocalization::CurrentSmallOfferLocalization();
  }
}

EventOfferType EventMineProxyService::InterstitialOfferType() const {
  return Event().InterstitialOfferType();
}

void EventMineProxyService::SetOffersVisualized() {
  if (IEventDataModel* event = Current()) event->SetOfferVisualized();
}

}  // namespace lw
