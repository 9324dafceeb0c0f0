#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/container/inject.h"
#include "engine/core/callback.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/view.h"
#include "framework/views/view_pool.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IConsumableItemModelPool;
class IConsumableSpriteService;
class IEventSeasonAnimationsConfig;
class IEventSeasonConfig;
struct EventSeasonReward;

// content/views/seasons/reward_item.xml: one reward of a season level. It keeps whatever it was last set to; the
// mainland's levels use it too, for their gems.
class EventSeasonRewardItemView final : public View {
 public:
  void SetItemSprite(const Sprite& sprite) { itemImage_.SetSprite(sprite); }
  // An empty text hides its holder.
  void SetDescriptionText(std::string text);
  void SetRotundaVisible(bool visible) { rotunda_.GetNode().SetActive(visible); }
  void SetItemGlowVisible(bool visible) { itemGlow_.GetNode().SetActive(visible); }
  void SetSparkleParticlesVisible(bool visible) { sparkles_.SetActive(visible); }
  void SetItemBackground(const Sprite& sprite) { itemBackground_.SetSprite(sprite); }
  void SetItemColor(Color color) { itemImage_.SetColor(color); }
  // The check mark and the dark overlay come and go together.
  void SetClaimed(bool claimed);
  void SetEdgeGlowVisible(bool visible) { edgeGlow_.GetNode().SetActive(visible); }
  void SetEdgeGlowColor(Color color) { edgeGlow_.SetColor(color); }

  Image& DarkOverlay = Child<Image>("DarkOverlay");
  Image& CheckMark = Child<Image>("CheckMark");
  VtlButton& InfoButton = Child<VtlButton>("InfoButton");

 private:
  Image& itemImage_ = Child<Image>("ItemImage");
  Image& itemBackground_ = Child<Image>("ItemBackground");
  Image& edgeGlow_ = Child<Image>("EdgeGlow");
  Image& itemGlow_ = Child<Image>("ItemGlow");
  Node& descriptionParent_ = Child("DescriptionParent");
  Label& description_ = Child<Label>("DescriptionParent/Description");
  Image& rotunda_ = Child<Image>("Rotunda");
  Node& sparkles_ = Child("Sparkles");
};

// The fixed row over the season's levels: which column is free and which the season pass's.
class EventSeasonRewardHeaderRowView final : public View {
 public:
  void SetBackgroundColor(Color color);
  void SetRegularTileBackground(const Sprite& sprite) { regularTile_.SetSprite(sprite); }
  void SetPremiumTileBackground(const Sprite& sprite) { premiumTile_.SetSprite(sprite); }
  void SetPremiumUnlocked(bool unlocked) { premiumLock_.GetNode().SetActive(!unlocked); }

 private:
  Image& regularTile_ = Child<Image>("RegularTile");
  Image& premiumTile_ = Child<Image>("PremiumTile");
  Image& premiumLock_ = Child<Image>("PremiumTile/LockOverlay");
};

// content/views/seasons/reward_row.xml: one season level, its free rewards, the path with its level, and its season
// pass rewards. Every call that names a track takes isPremium: false for the free one.
class EventSeasonRewardRowView final : public View {
 public:
  static constexpr int SlotsPerTrack = 2;
  using Items = std::array<EventSeasonRewardItemView*, SlotsPerTrack>;

  const Items& TrackItems(bool isPremium) const { return isPremium ? premiumItems_ : regularItems_; }

  VtlButton& RegularClaimButton = Child<VtlButton>("RegularTile/ClaimButton");
  VtlButton& PremiumCollectButton = Child<VtlButton>("PremiumTile/CollectButton");
  VtlButton& XpInfoBannerButton = Child<VtlButton>("Path/XpInfoButton");
  VtlButton& PremiumLockOverlayButton = Child<VtlButton>("PremiumTile/LockOverlay/LockButton");
  VtlButton& SkipButton = Child<VtlButton>("PremiumTile/SkipButton");

  void SetBackgroundColor(Color color);
  void SetRegularTileBackground(const Sprite& sprite) { regularTile_.SetSprite(sprite); }
  void SetPremiumTileBackground(const Sprite& sprite) { premiumTile_.SetSprite(sprite); }
  void SetProgressBarFillSprite(const Sprite& sprite) { progressBarFill_.SetSprite(sprite); }
  void SetPathSprite(const Sprite& sprite) { pathDirt_.SetSprite(sprite); }
  // The path's bar and the path under it fill together, from the top.
  void SetProgressBarFill(float fill);
  void SetPremiumUnlocked(bool unlocked) { premiumLock_.SetActive(!unlocked); }
  void SetPathBackgroundBottomActive(bool active) { pathBottom_.SetActive(active); }
  void SetSkipCostText(std::string text) { skipCost_.SetText(std::move(text)); }
  void SetExperiencePointsText(int level) { levelNumber_.SetText(std::to_string(level)); }
  void ShowSkipButton(bool show);
  float RowPreferredHeight() const { return GetNode().Size().Y; }

  // Lower path piece shown, every item of both tracks hidden.
  void Reset();
  void SetClaimed(bool claimed, bool isPremium);
  void ToggleEdgeGlow(bool show, bool isPremium);
  void ToggleRotunda(bool show);
  void SetItemBackgrounds(bool reached, Color lockedColor, const Sprite& defaultBackground,
                          const Sprite& freeBackground, const Sprite& premiumBackground);
  void SetTutorialArrowActive(bool active, bool offerBought);
  // A reached level's bar is dimmed a little, and its shield shines.
  void SetMilestoneMarkerSpriteColor(bool reached);
  void SetMilestoneMarkerSprite(const Sprite& sprite) { levelShield_.SetSprite(sprite); }
  void ForEachItem(bool isPremium, const Callback<void(EventSeasonRewardItemView&)>& action) const;

  // The skip arrow's endless bounce; it ends where it began.
  Tween GetArrowAnimation(IDisposer& owner, const IEventSeasonAnimationsConfig& config);
  // The check marks of a collected track: marked claimed with the marks invisible; then the overlays darken and the
  // marks grow, all items together, hidden ones too. Ending the owner completes them.
  void PrepareCheckMarks(const IEventSeasonAnimationsConfig& config, bool isPremium);
  Sequence AnimateCheckMark(IDisposer& owner, const IEventSeasonAnimationsConfig& config, bool isPremium);
  void FinishCheckMarks(const IEventSeasonAnimationsConfig& config, bool isPremium);

 private:
  void Bind() override;

  Items regularItems_{};
  Items premiumItems_{};
  Image& regularTile_ = Child<Image>("RegularTile");
  Image& premiumTile_ = Child<Image>("PremiumTile");
  Node& regularArrow_ = Child("RegularTile/TutorialArrow");
  Node& premiumArrow_ = Child("PremiumTile/TutorialArrow");
  Node& premiumLock_ = Child("PremiumTile/LockOverlay");
  Label& skipCost_ = Child<Label>("PremiumTile/SkipButton/Cost");
  Node& skipArrow_ = Child("PremiumTile/SkipArrow");
  Image& levelShield_ = Child<Image>("Path/LevelShield");
  Label& levelNumber_ = Child<Label>("Path/LevelShield/LevelNumber");
  Image& progressBarFill_ = Child<Image>("Path/ProgressBarFill");
  Image& pathDirt_ = Child<Image>("Path/PathDirt");
  Node& pathBottom_ = Child("Path/PathBackgroundBottom");
  Image& unlockEffect_ = Child<Image>("Path/UnlockEffect");
};

// Free-standing reward items for the popups that list season pass rewards. They stay out of the pool until their user
// despawns them.
class IEventSeasonRewardItemService {
 public:
  virtual ~IEventSeasonRewardItemService() = default;
  virtual std::vector<EventSeasonRewardItemView*> SpawnRewardItems(const std::vector<EventSeasonReward>& rewards,
                                                                   Node& parent,
                                                                   const IConsumableItemModelPool& items) = 0;
  virtual void DespawnRewardItems(const std::vector<EventSeasonRewardItemView*>& views) = 0;
};

class EventSeasonRewardItemService final : public Implements<IEventSeasonRewardItemService> {
 public:
  LW_INJECT(EventSeasonRewardItemService(IViewPool<EventSeasonRewardItemView>& pool, const IEventSeasonConfig& config,
                                         IConsumableSpriteService& sprites))
      : pool_(pool), config_(config), sprites_(sprites) {}

  std::vector<EventSeasonRewardItemView*> SpawnRewardItems(const std::vector<EventSeasonReward>& rewards, Node& parent,
                                                           const IConsumableItemModelPool& items) override;
  void DespawnRewardItems(const std::vector<EventSeasonRewardItemView*>& views) override;

 private:
  IViewPool<EventSeasonRewardItemView>& pool_;
  const IEventSeasonConfig& config_;
  IConsumableSpriteService& sprites_;
};

// content/views/seasons/reward_shelf.xml: reward tiles in centred rows of a box. The box is as tall as the rows that
// its tiles fill, up to a few, and scrolls past those; without tiles it is hidden.
class EventSeasonRewardShelfView final : public View {
 public:
  // Where the tiles go.
  Node& Tiles() const { return tiles_; }
  // Sizes the box to this many tiles.
  void FitTo(std::size_t count);
  void ScrollToTop() { scroll_.SetOffset({0, 0}); }

 private:
  ScrollView& scroll_ = Child<ScrollView>("Scroll");
  Node& tiles_ = scroll_.Content();
};

// The text of a reward on its tile, or empty for an item that the pool does not know.
std::string SeasonRewardDescription(const EventSeasonReward& reward, const IConsumableItemModelPool& items);

}  // namespace lw
