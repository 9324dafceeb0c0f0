/*
 * Builds the carousel entries that advertise features and ties the wheel's entry to the current
 * wheel. An entry starts from its configuration row and is then held twice: in this pool's own
 * list, which answers the lookups, and in the shared WidgetPool. The wheel model drives it: an
 * unlocked current wheel adds an entry, no current wheel removes it, and a tap leads to the panel
 * and the purchase funnel.
 */
#include "features/lucky_games/ui/feature_widgets.h"

#include <fmt/core.h>

#include <algorithm>

#include "analytics/purchase_interaction.h"
#include "engine/core/errors.h"
#include "features/lucky_games/ui/lucky_wheel_panel.h"

namespace lw {

const FeatureWidgetConfig::WidgetConfig& FeatureWidgetConfig::GetConfig(lw::FeatureWidgetType type, int id) const {
  const auto found =
      std::ranges::find_if(Widgets, [&](const WidgetConfig& row) { return row.Type == type && row.Id == id; });
  if (found == Widgets.end())
    throw ContentError("config/feature_widgets.json", 0, fmt::format("has no widget of {} {}", EnumName(type), id));
  // The reference points into Widgets, so it holds only as long as that vector is left unchanged.
  return *found;
}

std::shared_ptr<FeatureWidgetPayload> CreateWidgetPayload(const FeatureWidgetConfig& config, FeatureWidgetType type,
                                                          int id, ReadOnlyProperty<bool> notification,
                                                          ReadOnlyProperty<std::int64_t> remaining, Action onClick) {
  // Looked up before anything is built, so a feature without a row throws here and no half-filled
  // entry can reach a pool.
  const FeatureWidgetConfig::WidgetConfig& row = config.GetConfig(type, id);
  auto payload = std::make_shared<FeatureWidgetPayload>();
  payload->Picture = Sprite::Named(row.Image);
  payload->DisplayDuration = row.DisplayDuration;
  payload->Priority = row.Priority;
  // The dot and the countdown are handed over as properties, not as values, so the entry can
  // follow the model after it is built.
  payload->ShowNotification = std::move(notification);
  payload->RemainingSeconds = std::move(remaining);
  payload->OnClickAction = std::move(onClick);
  payload->FeatureWidgetType = type;
  payload->Id = id;
  return payload;
}

std::shared_ptr<const FeatureWidgetPayload> FeatureWidgetPool::GetWidgetFor(FeatureWidgetType type, int id) const {
  for (const auto& entry : entries_) {
    if (entry->FeatureWidgetType == type && entry->Id == id) return entry;
  }
  return nullptr;
}

// With several ids of one feature in the list, the one added first is returned.
std::shared_ptr<const FeatureWidgetPayload> FeatureWidgetPool::GetWidgetFor(FeatureWidgetType type) const {
  for (const auto& entry : entries_) {
    if (entry->FeatureWidgetType == type) return entry;
  }
  return nullptr;
}

// Does not look for duplicates: the caller keeps to one entry per feature and id by asking
// GetWidgetFor first.
void FeatureWidgetPool::Add(std::shared_ptr<const FeatureWidgetPayload> payload) {
  // Copied here and moved in the next line; the other way round, the list would get a null
  // pointer.
  entries_.push_back(payload);
  pool_.AvailableWidgetPayloads.Add(std::move(payload));
}

// The list compares pointers, not contents, so pass the object that GetWidgetFor returned; a newly
// built payload with the same id would not match.
void FeatureWidgetPool::Remove(const std::shared_ptr<const FeatureWidgetPayload>& payload) {
  std::erase(entries_, payload);
  pool_.AvailableWidgetPayloads.Remove(payload);
}

LuckyWheelWidgetModel::LuckyWheelWidgetModel(const FeatureWidgetConfig& config, FeatureWidgetPool& pool,
                                             LuckyWheelModelProvider& provider, LuckyWheelPanelController& panel,
                                             IPurchaseInteractionTrackingService& funnel, IDisposer& disposer)
    : config_(config), pool_(pool), panel_(panel), funnel_(funnel) {
  provider.CurrentLuckyWheel().Subscribe(disposer, [this, &disposer](LuckyWheelModel* wheel) {
    if (!wheel) {
      // Without a wheel there is no id to ask for, so the entry is found by its feature alone.
      if (auto shown = pool_.GetWidgetFor(FeatureWidgetType::LuckyWheel)) pool_.Remove(shown);
      return;
    }
    wheel->IsFeatureUnlocked().DistinctUntilChanged().IfTrue().Subscribe(disposer, [this, wheel] {
      // An entry already there for this id is kept, so an unlock reported again adds no second
      // one.
      if (pool_.GetWidgetFor(FeatureWidgetType::LuckyWheel, wheel->Id())) return;
      pool_.Add(CreateWidgetPayload(config_, FeatureWidgetType::LuckyWheel, wheel->Id(),
                                    wheel->ShouldShowNotification(), wheel->SecondsRemainingToEnd(), [this] {
                                      panel_.Open();
                                      funnel_.StartRecording(InteractionAccessPoint::Widget,
                                                             funnel_.DataGenerator().SuperCashFeatureInteractionData(
                                                                 SuperCashInteractionType::LuckyWheel));
                                    }));
    });
  });
}

}  // namespace lw
