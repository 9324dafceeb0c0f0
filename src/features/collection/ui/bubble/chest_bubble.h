#pragma once

#include <string>

#include "domain/collection_types.h"
#include "engine/container/inject.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/lifetime/base_classes.h"
#include "ui/hud/hud_view.h"

namespace lw {

class ICollectibleChestsPool;
class ICollectionModel;
struct CollectionConfig;
class IOpenPanelCountService;
class IapShopView;
class IPurchaseInteractionTrackingService;

// The chest bubble of the HUD: the best chest held and how many. A gain plays its show: the chests fly in, the count
// and a "+3 Chests" text climb with each one that lands, and a highlight turns behind the icon.
class CollectibleHudBubbleView final : public HudBubble {
 public:
  // The show's times, in seconds; those of the template hold where it sets them.
  struct Timing {
    double AnimationTime = 1, StartAnimationDelay = 0, EndAnimationDelay = 0.3, TotalStartDelay = 0;
    double ParticleDuration = 1.5, TextAnimationStartTime = 0.3, TextAnimationWaitTime = 1;
    double TextAnimationEndTime = 0.05;
    double TotalAnimationTime() const;
    // When the gained-chests text starts to close, counted from the start of the show.
    double TextCloseDelay() const;
  };

  void UpdateAmountText(int amount) { amount_.SetText(std::to_string(amount)); }
  // "+{0} Chests" while more than one is gained in this show, else "+{0} Chest". The text opens with the first
  // chest that lands, so that it never reads "+0".
  void UpdateAnimationText(int amount, int total);
  void SetIcon(const std::string& sprite) { icon_.SetSprite(sprite); }
  void ShowTutorial(bool shown) { tutorialArrow_.SetActive(shown); }

  // Starts the show; `onEnd` runs when its text has closed. A show that is playing ends at once first. The text
  // stays closed until a count above 0 is given to it.
  void OnAnimationStart(const Action& onEnd);
  // Ends the show at once: the text closed, the highlight hidden.
  void OnAnimationEnd();
  // Each chest that lands makes the icon bounce, unless it bounces already.
  void AnimateOnHit();

  Node& Icon() const { return icon_.GetNode(); }
  Node& ParticleStart() const { return particleStart_; }
  Timing Times;

 private:
  void Reset();
  void OpenAnimationText();

  Image& icon_ = Child<Image>("Button/Icon");
  Label& amount_ = Child<Label>("Amount");
  Node& animationPill_ = Child("AnimationPill");
  Label& animationText_ = Child<Label>("AnimationPill/AnimationText");
  Node& highlight_ = Child("Highlight");
  Node& tutorialArrow_ = Child("TutorialArrow");
  Node& particleStart_ = Child("ParticleStart");
  Tween textAnimation_;
  Tween textOpening_;
  // The text of the running show has opened, or has begun to close.
  bool textOpened_ = false;
  Tween highlightTurn_;
  Tween iconBounce_;
  Action onEnd_;
};

// Opens the collection, with the open-chest panel over it, from the bubble.
class CollectibleHudBubbleModel final {
 public:
  LW_INJECT(CollectibleHudBubbleModel(IEventBus& bus, IPurchaseInteractionTrackingService& interactions))
      : bus_(bus), interactions_(interactions) {}

  void OpenChestPanel();

 private:
  IEventBus& bus_;
  IPurchaseInteractionTrackingService& interactions_;
};

// Drives the chest bubble: shown while chests of the best type are held and no panel is open (or a gain show plays),
// the best type's icon and count, a show for every rise of a chest type's count, and a tap that opens the chests.
// Chests gained while the shop is open fly to the bubble in the shop, on the shop's own spot for it, where it stays
// until the shop closes.
class CollectibleHudBubbleController final : public AbstractController {
 public:
  LW_INJECT(CollectibleHudBubbleController(CollectibleHudBubbleView& view, ICollectibleChestsPool& chests,
                                           const CollectionConfig& config, ICollectionModel& collection,
                                           IOpenPanelCountService& panels, CollectibleHudBubbleModel& model));

 private:
  void UpdateView(int gained, lw::ChestType type);
  void FollowTheShop();
  void EnableShopContext();
  void DisableShopContext();

  std::string ChestSprite(lw::ChestType type) const;

  CollectibleHudBubbleView& view_;
  ICollectibleChestsPool& chests_;
  const CollectionConfig& config_;
  Handle<IapShopView> shop_;
  ReactiveProperty<bool> isShopContextOn_{false};
  ReactiveProperty<bool> isParticleAnimationPlaying_{false};
  ReactiveProperty<int> totalChestsBought_{0};
  ReactiveProperty<int> landed_{0};
};

}  // namespace lw
