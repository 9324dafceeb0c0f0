#pragma once

#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "shop/offers/iap_offer_model.h"

namespace lw {

class IGameStateProvider;
class ILogger;
class ITimeLimitedOffersBackend;
struct StarterPackagePrompt;
struct ShopConfig;

// Makes the offers of the catalogue's special kinds, in this order, and adds them to the pool of the game level:
// chest offers, limited offers, progress offers, starter packages, scheduled offers, the short-term
// offers of the config, time-limited offers, trigger offers.
class OfferModels {
 public:
  LW_INJECT(OfferModels(const OfferModelServices& with, IIapData& catalogue, ILimitedOfferChooser& limited,
                        IProgressOfferChooser& progress, const StarterPackagePrompt& prompt,
                        ITimeLimitedOffersBackend& windows, const ITriggerStrategyFactory& triggers,
                        IIapOfferModelPoolUpdater& pool, ILogger& logger));

 private:
  std::vector<std::unique_ptr<IIapOffer>> offers_;
};

// Opens one offer's full-screen panel by itself at most once per local day, taking the offers of the configured
// rotations in turn: the first offer of the next rotation that can be bought in the shop. It tries at the queue's
// first turn after the first game start of each run.
class GameStartOfferInterstitialService final
    : public Implements<IGameStartOfferInterstitialService, ICheatGameStartOfferInterstitialService> {
 public:
  LW_INJECT(GameStartOfferInterstitialService(const OfferModelServices& with, IIapOfferModelProvider& pool,
                                              const ShopConfig& shop, IGameStateProvider& gameState));

  void TryShowOffer() override;
  void ShowOffer() override;

 private:
  bool OfferPurchasableInShop(int offerId) const;
  bool IsValidRotation(int rotation) const;
  void CycleRotation();

  const OfferModelServices& with_;
  IIapOfferModelProvider& pool_;
  const ShopConfig& shop_;
};

}  // namespace lw
