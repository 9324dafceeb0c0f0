#pragma once

#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "shop/offers/iap_offer_model.h"

namespace lw {

class IGameStateProvider;
class IInterstitialOfferInteractionModel;
class LimitedOfferModel;
class OfferKinds;
class OfferPanelTurns;
class ProgressOfferModel;
class ScheduledOfferModel;
class ShortTermOfferModel;
class SinglePurchaseOfferModel;
class StarterPackageOfferModel;
class TimeLimitedOfferModel;
class TriggerOfferModel;
struct IapOfferConfig;
struct IapSavegame;
struct ShopConfig;

// Makes the offers of the catalogue's special kinds, in this order, and adds them to the pool of the game level:
// chest offers, limited offers, progress offers, starter packages, scheduled offers, the short-term
// offers of the config, time-limited offers, trigger offers. The level owns them.
class OfferModels {
 public:
  LW_INJECT(OfferModels(IIapData& catalogue, const OfferListings& listings, const IapOfferConfig& config,
                        IIapOfferModelPoolUpdater& pool, Factory<SinglePurchaseOfferModel(int)> singlePurchases,
                        Factory<LimitedOfferModel(int)> limited, Factory<ProgressOfferModel(int)> progress,
                        Factory<StarterPackageOfferModel(lw::IapProduct, std::vector<IapPackageLine>)> starters,
                        Factory<ScheduledOfferModel(lw::IapProduct, std::vector<IapPackageLine>)> scheduled,
                        Factory<ShortTermOfferModel(int)> shortTerm, Factory<TimeLimitedOfferModel(int)> windows,
                        Factory<TriggerOfferModel(int)> triggers, const OfferKinds& kinds));
};

// Opens one offer's full-screen panel by itself at most once per local day, taking the offers of the configured
// rotations in turn: the first offer of the next rotation that can be bought in the shop. It tries at the queue's
// first turn after the first game start of each run.
class GameStartOfferInterstitialService final
    : public Implements<IGameStartOfferInterstitialService, ICheatGameStartOfferInterstitialService> {
 public:
  LW_INJECT(GameStartOfferInterstitialService(const IapOfferConfig& config, IapSavegame& record,
                                              IIapOfferModelProvider& pool, const IShopCategoryModelPool& categories,
                                              OfferPanelTurns& panels, IDisposer& disposer,
                                              IGameStateProvider& gameState,
                                              IInterstitialOfferInteractionModel* interactions));

  void TryShowOffer() override;
  void ShowOffer() override;

 private:
  // It can be bought, and the shop shows the category that holds it: an offer outside every category, or whose
  // category a tutorial still hides, is not offered.
  bool OfferPurchasableInShop(int offerId) const;
  bool IsValidRotation(int rotation) const;
  void CycleRotation();

  const IapOfferConfig& config_;
  IapSavegame& record_;
  IIapOfferModelProvider& pool_;
  const IShopCategoryModelPool& categories_;
  OfferPanelTurns& panels_;
  // Absent in tests that build the offers alone.
  IInterstitialOfferInteractionModel* interactions_;
};

}  // namespace lw
