#pragma once

#include <map>
#include <optional>

#include "domain/hud_resource_type.h"
#include "domain/skill_type.h"
#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_controller.h"
#include "shop/offer_views/offer_images.h"
#include "ui/feedback/particle_events.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class HudView;
class IConsumableItemModelPool;
class IConsumableSpriteService;
class ICustomLifecycle;
class IGameStateProvider;
class IIapOffer;
class IIapOfferConfig;
class IIapOfferModelProvider;
class IParticleTargetService;
class OfferKinds;
class OfferTriggerKinds;
class RewardFlights;
struct ShopConfig;
struct IapPackageLine;
struct IapPurchaseCompletedEvent;

// The popup after a purchase: a headline, the offer's name and what it held, and its picture, from which its super
// cash flies off.
class ItemBoughtView final : public PanelView {
 public:
  void SetHeadline(const std::string& text) { Child<Label>("txt_headline").SetText(text); }
  void SetDescription(const std::string& text) { Child<Label>("Description").SetText(text); }
  // What the offer held, a line an item; hidden when empty.
  void SetContents(const std::string& text) {
    Child("Contents").SetActive(!text.empty());
    Child<Label>("Contents").SetText(text);
  }
  void SetItemSprite(const std::string& sprite) { ItemImage.SetSprite(sprite); }
  void SetItemSpriteScale(float scale) { ItemImage.GetNode().SetScale(scale); }

  Image& ItemImage = Child<Image>("ItemImage");
  VtlButton& CollectButton = Child<VtlButton>("CollectButton");
};

// How the goods of a bought offer fly from its popup. Custom: the offer's own feedback sends them, or nothing flies;
// Default: the popup's picture flies to the super cash counter, or to the item shop's button when that is not shown;
// DailyDelivery: what the delivery pays at once flies to the super cash counter; SuperCash: each super cash item of
// the offer does; ScheduledWithNoSuperCash: the popup's picture flies to the item shop's button;
// ScheduledWithNoParticles: nothing flies, for the crazy chest hour, whose chests fly to the chest bubble.
LW_ENUM(OfferParticleType, Default = 0, Skill = 1, DailyDelivery = 2, Custom = 3, SuperCash = 4,
        ScheduledWithNoSuperCash = 5, ScheduledWithNoParticles = 6);

// The scheduled offer of the crazy chest hour.
inline constexpr int CrazyChestHourOfferId = 95010;
bool IsCrazyChestHourOfferId(const IIapOffer& offer);

// What the flight of a bought offer's goods asks: the offers' settings and the registrations of their kinds.
struct OfferKindLookup {
  const IIapOfferConfig& Config;
  const OfferKinds& Offers;
  const OfferTriggerKinds& Triggers;
};

// `toSuperCashCounter`: the super cash counter is shown, so that particles need not fly to the item shop's button.
// Skill points fly as skill points: those of the skill point offers and of the trigger offers whose kind pays them.
OfferParticleType GetOfferParticleType(const IIapOffer& offer, const OfferKindLookup& kinds, bool toSuperCashCounter);
bool HasSuperCash(const IIapOffer& offer);

// The HUD's item shop button while it is shown, else null.
Node* ShownItemShopButton(const HudView* hud);
// A popup's own flight: a few copies of its picture fly from it to `target`.
PlayParticleAttractorAnimationEvent PictureFlight(ParticleType type, const std::string& sprite, Node& source,
                                                  Node& target, int particles, float sizeFactor = 1);

// Confirms each completed purchase and each collected free offer with one popup. An offer whose kind confirms itself
// (the starter package's) is left to its panel. What completes while the mine is still loading waits for it, and of
// that only the latest purchase is shown.
class OfferBoughtController final : public LegacyLazyPanelController<ItemBoughtView> {
 public:
  LW_INJECT(OfferBoughtController(ViewMaker<ItemBoughtView> createView, IIapOfferModelProvider& offers,
                                  IGameStateProvider& gameState, const OfferViewsConfig& config, const ShopConfig& shop,
                                  IOfferImagesService* images, IConsumableItemModelPool& items,
                                  IConsumableSpriteService& sprites, RewardFlights& flights,
                                  IParticleTargetService& targets, const IIapOfferConfig& offerConfig,
                                  const OfferKinds& offerKinds, const OfferTriggerKinds& triggerKinds, HudView* hud));

 private:
  void InitializeView() override;
  void OnPurchase(const IapPurchaseCompletedEvent& purchase);
  void Show(const IIapOffer& offer, const std::string& headlineTerm);
  // Where the popup's picture flies: the super cash counter, or the item shop's button where that is not shown.
  enum class OwnFlight { ToDefaultTarget, ToItemShop };
  // Sends what flies to a counter; says whether and whereto the popup flies its own picture.
  std::optional<OwnFlight> LaunchParticles(const IIapOffer& offer, ItemBoughtView& view) const;
  std::string PopupSprite(const IIapOffer& offer) const;
  // "500 Super Cash", "2x Boost 4h x4", "50 Super Cash a day for 30 days": each item with its amount and kind.
  std::string Contents(const IIapOffer& offer) const;
  std::string ParticleSprite(const IIapOffer& offer) const;
  double SuperCashOf(const IapPackageLine& package) const;
  // Each package of skill points flies to its tree's counter while the research is open and the shop is not; else to
  // its tree's tile in the shop while that is shown; else to the counter, or to the item shop's button.
  void LaunchSkillPoints(const IIapOffer& offer, ItemBoughtView& view) const;
  Node* SkillPointTarget(HudResourceType tree) const;
  // Follows what is open: a panel that brings the Skills bar is the research, and the shop.
  void WatchPanels();
  void OnPanelClosed() override;

  // How long the popup stays before it closes itself; its button closes it sooner.
  static constexpr double VisibleSeconds = 4;

  IIapOfferModelProvider& offers_;
  OfferPictureLookup pictures_;
  const ShopConfig& shop_;
  IConsumableItemModelPool& items_;
  IConsumableSpriteService& sprites_;
  RewardFlights& flights_;
  IParticleTargetService& targets_;
  OfferKindLookup kinds_;
  HudView* hud_;
  // The popup's own flight, which waits a second after it has opened.
  ICustomLifecycle& showing_;
  // The icon of each tree's first tile in the shop that still exists.
  std::map<HudResourceType, Handle<Node>> skillViews_;
  bool isInSkillTree_ = false;
  bool isInShop_ = false;
};

}  // namespace lw
