#pragma once

#include <optional>
#include <string>

#include "engine/container/inject.h"
#include "shop/offer_views/offer_views_interfaces.h"

namespace lw {

class IConsumableItemModelPool;
class IDispatcher;
class IEventBus;
class IIapModel;
class IIapOfferModelProvider;
class IIapService;
class ILogger;
class IMineIdentifierData;
class IOfferImagesService;
class IPanelQueueService;
class IRemoteOfferDataService;
class IUiClockPool;
class OfferTriggerKinds;
struct IapOfferConfig;
struct MineSavegame;

// What every kind of interstitial shares: the look of its offer, its countdown, and the two things its button does.
struct InterstitialServices {
  LW_INJECT(InterstitialServices(IIapService& iapService, IIapModel& store, IUiClockPool& clocks,
                                 IOfferImagesService* images, IFullscreenOfferDoor& fullscreen, IEventBus& bus,
                                 ILogger& logger, IConsumableCreationStrategy<IapProgressOfferView>& slots))
      : IapService(iapService),
        Store(store),
        Clocks(clocks),
        Images(images),
        Fullscreen(fullscreen),
        Bus(bus),
        Logger(logger),
        Slots(slots) {}

  IIapService& IapService;
  IIapModel& Store;
  IUiClockPool& Clocks;
  IOfferImagesService* Images;
  IFullscreenOfferDoor& Fullscreen;
  IEventBus& Bus;
  ILogger& Logger;
  IConsumableCreationStrategy<IapProgressOfferView>& Slots;
};

// How a countdown ends: by default it hides at 0.
struct InterstitialCountdown {
  bool RedWhenOver = false;   // the text turns red below one second
  bool KeepWhenOver = false;  // and the countdown stays
};

// The skeleton of the kinds: the header and colours of the offer's pictures, its three pictures or its item slots, and
// a countdown for an offer that ends.
class InterstitialSetupStrategy : public Implements<IProgressPanelSetupStrategy> {
 public:
  void CreateConsumables(IapProgressOfferView& view, IIapOffer& offer, ICustomLifecycle& lifecycle) override;

 protected:
  explicit InterstitialSetupStrategy(const InterstitialServices& with) : with_(with) {}

  void ShowLook(IapProgressOfferView& view, const IIapOffer& offer, bool pictures, bool skipQuality = false) const;
  void SetupTimer(IapProgressOfferView& view, IIapOffer& offer, ICustomLifecycle& lifecycle,
                  InterstitialCountdown countdown = {}) const;
  // Hands the offer to the store and closes the panel.
  void Buy(IapProgressOfferView& view, const IIapOffer& offer) const;
  // Closes this panel for the offer's full-screen panel; refused while the store cannot sell.
  void OpenFullscreen(IapProgressOfferView& view, const IIapOffer& offer) const;
  // A tap while the store cannot sell: the panel stays open and says why.
  bool RefuseWhileStoreNotReady() const;
  std::string StorePrice(const IIapOffer& offer) const;
  // The pictures-or-slots choice of SetupVisuals, which CreateConsumables follows.
  virtual bool ShowsSlots(const IIapOffer& offer) const = 0;

  const InterstitialServices& with_;
};

// Progress offers: opened at once by their command, "Open" leads to the full-screen panel.
class ProgressOfferPanelSetupStrategy final : public InterstitialSetupStrategy {
 public:
  LW_INJECT(ProgressOfferPanelSetupStrategy(const InterstitialServices& with, IMineIdentifierData& mines,
                                            const MineSavegame& mine, IDisposer& disposer))
      : InterstitialSetupStrategy(with), mines_(mines), mine_(mine), disposer_(disposer) {}

  void SetupOpenPanelSubscription(OpenAction open) override;
  void SetupButtonClickSubscription(IapProgressOfferView& view, IIapOffer& offer, ICustomLifecycle& lifecycle) override;
  void SetupVisuals(IapProgressOfferView& view, IIapOffer& offer, ICustomLifecycle& lifecycle) override;

 private:
  bool ShowsSlots(const IIapOffer&) const override { return false; }

  IMineIdentifierData& mines_;
  const MineSavegame& mine_;
  IDisposer& disposer_;
};

// The starter package: sold from its panel, which on its last chance says so and has a miss-out button.
class StarterPackageOfferPanelSetupStrategy final : public InterstitialSetupStrategy {
 public:
  LW_INJECT(StarterPackageOfferPanelSetupStrategy(const InterstitialServices& with, IMineIdentifierData& mines,
                                                  IDisposer& disposer))
      : InterstitialSetupStrategy(with), mines_(mines), disposer_(disposer) {}

  void SetupOpenPanelSubscription(OpenAction open) override;
  void SetupButtonClickSubscription(IapProgressOfferView& view, IIapOffer& offer, ICustomLifecycle& lifecycle) override;
  void SetupVisuals(IapProgressOfferView& view, IIapOffer& offer, ICustomLifecycle& lifecycle) override;

 private:
  bool ShowsSlots(const IIapOffer&) const override { return true; }

  IMineIdentifierData& mines_;
  IDisposer& disposer_;
};

// Trigger offers: each command waits for the moment of its trigger kind, then opens if its offer still sells.
class TriggerOfferPanelSetupStrategy final : public InterstitialSetupStrategy {
 public:
  LW_INJECT(TriggerOfferPanelSetupStrategy(const InterstitialServices& with, const IapOfferConfig& config,
                                           const OfferTriggerKinds& kinds, IIapOfferModelProvider& offers,
                                           IPanelQueueService& queue, IDispatcher& dispatcher, IDisposer& disposer))
      : InterstitialSetupStrategy(with),
        config_(config),
        kinds_(kinds),
        offers_(offers),
        queue_(queue),
        dispatcher_(dispatcher),
        disposer_(disposer) {}

  void SetupOpenPanelSubscription(OpenAction open) override;
  void SetupButtonClickSubscription(IapProgressOfferView& view, IIapOffer& offer, ICustomLifecycle& lifecycle) override;
  void SetupVisuals(IapProgressOfferView& view, IIapOffer& offer, ICustomLifecycle& lifecycle) override;
  // The command, once its moment has come. Throws ArgumentOutOfRangeError for a kind without one.
  Observable<OpenTriggerOfferPanelCommand> SubscribeToOpenCriteria(const OpenTriggerOfferPanelCommand& command);

 private:
  bool ShowsSlots(const IIapOffer&) const override { return true; }

  const IapOfferConfig& config_;
  const OfferTriggerKinds& kinds_;
  IIapOfferModelProvider& offers_;
  IPanelQueueService& queue_;
  IDispatcher& dispatcher_;
  IDisposer& disposer_;
};

// Segmented offers: a one-time deal with its discount and crossed-out price; each showing is reported with its items.
class SegmentedOfferPanelSetupStrategy final : public InterstitialSetupStrategy {
 public:
  LW_INJECT(SegmentedOfferPanelSetupStrategy(const InterstitialServices& with, IConsumableItemModelPool& items,
                                             IDisposer& disposer))
      : InterstitialSetupStrategy(with), items_(items), disposer_(disposer) {}

  void SetupOpenPanelSubscription(OpenAction open) override;
  void SetupButtonClickSubscription(IapProgressOfferView& view, IIapOffer& offer, ICustomLifecycle& lifecycle) override;
  void SetupVisuals(IapProgressOfferView& view, IIapOffer& offer, ICustomLifecycle& lifecycle) override;
  void CreateConsumables(IapProgressOfferView& view, IIapOffer& offer, ICustomLifecycle& lifecycle) override;

  // The "consumables" of the impression: one {StoreId, ConsumableId, Amount} per item, Amount being what the
  // inventory holds of it.
  static std::string ImpressionConsumables(const IIapOffer* offer, const IConsumableItemModelPool& items);

 private:
  bool ShowsSlots(const IIapOffer&) const override { return true; }

  IConsumableItemModelPool& items_;
  IDisposer& disposer_;
  const IIapOffer* lastShown_ = nullptr;
  // Whether the showing that is being set up is the offer's last chance.
  bool lastChance_ = false;
};

// Offers of messages that ask for this panel: an instant-buy one sells from it, any other leads to its full-screen
// panel.
class RemoteOfferPanelSetupStrategy final : public InterstitialSetupStrategy {
 public:
  LW_INJECT(RemoteOfferPanelSetupStrategy(const InterstitialServices& with, IMineIdentifierData& mines,
                                          const MineSavegame& mine, IRemoteOfferDataService& remote,
                                          IDisposer& disposer))
      : InterstitialSetupStrategy(with), mines_(mines), mine_(mine), remote_(remote), disposer_(disposer) {}

  void SetupOpenPanelSubscription(OpenAction open) override;
  void SetupButtonClickSubscription(IapProgressOfferView& view, IIapOffer& offer, ICustomLifecycle& lifecycle) override;
  void SetupVisuals(IapProgressOfferView& view, IIapOffer& offer, ICustomLifecycle& lifecycle) override;

 private:
  bool ShowsSlots(const IIapOffer&) const override { return false; }
  bool IsInstantBuy(const IIapOffer& offer) const;

  IMineIdentifierData& mines_;
  const MineSavegame& mine_;
  IRemoteOfferDataService& remote_;
  IDisposer& disposer_;
};

}  // namespace lw
