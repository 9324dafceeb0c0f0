#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/reactive/subject.h"
#include "features/events/events_interfaces.h"

namespace lw {

class ICustomLifecycle;
class IDisposer;
class IInitialServerState;
class ILogger;

// Follows the event mine service's current event: on each switch it names the event's texts and loads its content
// anew. A load that fails before the server state is in is tried once more when it is. The developer switch that
// takes the content from the game's own files waits for such local content.
class EventMineProxyService final : public Implements<IEventMineProxyService> {
 public:
  static constexpr int InterstitialTier = 5;
  // The inline key that texts write for the event currency (InLineStringSpriteService::GetCashSymbolIcon).
  static constexpr const char* EventCashInlineKey = "U+FFFFF";

  LW_INJECT(EventMineProxyService(IEventMineService& events, IEventMineLoader& loader, const IEventBadgesConfig& badges,
                                  IInitialServerState& server, ILogger& logger, IDisposer& disposer));

  void CheckEventMine() override;

  bool IsEventActive() const override { return Current() != nullptr; }
  std::optional<lw::EventMineResource> EventMineResource() const override;
  std::optional<int> EventId() const override;
  int RotationId() const override { return Current() ? Current()->RotationId() : 1; }
  const std::string& AssetBundleKey() const override;
  double EventDifficulty() const override { return Current() ? Current()->EventDifficulty() : 1.0; }
  bool CanCollectReward() const override;

  ReadOnlyProperty<std::shared_ptr<const IEventMineConfig>> EventMineConfig() const override { return content_; }
  ReadOnlyProperty<float> DownloadProgress() const override { return loader_.DownloadProgress(); }
  Observable<std::string> ContentLoadFailed() const override { return failed_; }
  Sprite GetEventBuildingSprite() const override;
  Sprite GetEventIslandSprite() const override;
  Sprite GetEventWaterSprite() const override;

  std::vector<int> EventOfferIds() const override;
  std::optional<int> DecorationOfferId() const override;
  int GetOfferId(EventOfferType type) const override;
  EventOfferType OfferTypeOf(int offerId) const override;
  const OfferImages& GetOfferImages(int offerId) const override;
  std::string EventLocalizedOffer(int offerId) const override;
  EventOfferType InterstitialOfferType() const override;
  int RequiredTierForInterstitial() const override { return InterstitialTier; }
  bool IsOfferVisualized() const override { return Current() && Current()->OffersVisualized(); }
  void SetOffersVisualized() override;

 private:
  void Switch();
  void LoadContent();
  // The event switched to, while its savegame stands; the models go with their savegame.
  IEventDataModel* Current() const;
  // Throws InvalidOperationError without one.
  IEventDataModel& Event() const;

  IEventMineService& events_;
  IEventMineLoader& loader_;
  const IEventBadgesConfig& badges_;
  IInitialServerState& server_;
  ILogger& logger_;
  ICustomLifecycle& lifecycle_;
  std::optional<int> eventId_;
  ReactiveProperty<std::shared_ptr<const IEventMineConfig>> content_;
  Subject<std::string> failed_;
};

}  // namespace lw
