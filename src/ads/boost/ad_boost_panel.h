#pragma once

#include <cstdint>
#include <string>

#include "ads/boost/ad_boost.h"
#include "ads/video_button.h"
#include "engine/assets/sprite.h"
#include "framework/contexts/view_context.h"

namespace lw {

class ISuperMineLevels;
class IMineIdentifierData;
class INoAdsPersistence;
class IOfferToasterHost;
class IPlayerPrefs;
class IRewardedVideoService;
struct MineResourceEntity;
struct MineSavegame;

class AdBoostPanelView final : public PanelView {
 public:
  VideoButtonView& VideoButton = Attach<VideoButtonView>("WatchVideo");

  void SetResourceImage(Sprite sprite);
  void SetExplanation(std::string text) { Child<Label>("Explanation").SetText(std::move(text)); }
  // The bar shows the time left, and behind it what the next video adds, against the cap.
  void SetTimes(std::int64_t left, std::int64_t next, std::int64_t max);

  // The videos towards the bonus item. They are only shown by a template with data-advertise-bonus="true".
  void SetWatchedAds(int count);
  void SetBonusAvailable(bool available);
};

// The reach of its videos is the widest that the player has when it opens. The toaster of its place hangs below.
class AdBoostPanelController {
 public:
  LW_INJECT(AdBoostPanelController(AdBoostPanelView& view, IAdBoostModel& model, IAdBoostTutorialModel& reach,
                                   IRewardedVideoService& videos, INoAdsPersistence& noAds, IMineIdentifierData& mines,
                                   ISuperMineLevels& mainland, MineSavegame& mine, MineResourceEntity& resources,
                                   IPlayerPrefs& preferences, IOfferToasterHost* toasters, IDisposer& disposer));

 private:
  AdBoostType ChooseReach(const IAdBoostTutorialModel& reach) const;
  void RefreshTexts();
  std::string Description(bool expired) const;
  // "Mainland Level 3" for a super mine, the mine's own name for any other.
  std::string MineName() const;

  AdBoostPanelView& view_;
  IAdBoostModel& model_;
  const IMineIdentifierData& mines_;
  const ISuperMineLevels& mainland_;
  int currentMineId_;
  AdBoostType adBoostType_;
};

class AdBoostPanelInstaller final : public UiViewInstaller<AdBoostPanelView> {
  void Install(Container& context) override;
};

}  // namespace lw
