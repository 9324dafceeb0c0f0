#pragma once

#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "framework/views/view_pool.h"
#include "ui/feedback/feedback_strategies.h"
#include "ui/feedback/generic_feedback.h"

// The map's reward popups: a new mine, a new continent, the cash of closed mines, and the collect drawer's videos.

namespace lw {

class IDisposer;
class IGenericFeedbackFactory;
class IMineIdentifierData;
struct ContinentConfig;
struct MineSavegame;

// content/config/map_feedback.json.
struct MapFeedbackConfig {
  std::string MapMineCollectSprite;
  std::string CollectBoostSprite;
  // The mainland is no continent of the continents' configuration.
  std::string MainlandUnlockSprite;
  float ContinentItemScale = 1;
  double CollectBoostShowNextFeedbackAfterTime = 0;
  // The sign of the super managers' building once the mainland is bought, "#rrggbb"; the sign's own colour when empty.
  std::string MainlandBuildingBannerColorUnlocked;

  LW_FIELDS(MapMineCollectSprite, CollectBoostSprite, MainlandUnlockSprite, ContinentItemScale,
            CollectBoostShowNextFeedbackAfterTime, MainlandBuildingBannerColorUnlocked)
};

// Celebrates a new mine, shortly after the player has first arrived there.
class MineUnlockedFeedbackController {
 public:
  LW_INJECT(MineUnlockedFeedbackController(MineSavegame& mine, IGenericFeedbackFactory& feedback, IDisposer& disposer));
};

// A mine's ore on a heap of it.
class MineUnlockedFeedbackItemView final : public View {
 public:
  void SetResource(MineResource resource);
};

class MineUnlockedFeedbackStrategy final : public IFeedbackStrategy {
 public:
  LW_INJECT(MineUnlockedFeedbackStrategy(MineUnlockedFeedback request, IMineIdentifierData& mines,
                                         IViewPool<MineUnlockedFeedbackItemView>& views,
                                         const GenericFeedbackConfig& config))
      : mineId_(request.MineId), mines_(mines), views_(views), config_(config) {}

  FeedbackVto GetFeedbackVto() const override;
  void ShowFeedback(Node& item) override;
  void CloseFeedback() override;

 private:
  int mineId_;
  const IMineIdentifierData& mines_;
  IViewPool<MineUnlockedFeedbackItemView>& views_;
  const GenericFeedbackConfig& config_;
  Handle<MineUnlockedFeedbackItemView> view_;
};

class ContinentUnlockedFeedbackStrategy final : public IFeedbackStrategy {
 public:
  LW_INJECT(ContinentUnlockedFeedbackStrategy(ContinentUnlockedFeedback request, IMineIdentifierData& mines,
                                              const ContinentConfig& continents, const MapFeedbackConfig& config))
      : continent_(request.Continent), mines_(mines), continents_(continents), config_(config) {}

  FeedbackVto GetFeedbackVto() const override;

 private:
  ContinentType continent_;
  const IMineIdentifierData& mines_;
  const ContinentConfig& continents_;
  const MapFeedbackConfig& config_;
};

class MapMineCollectFeedbackStrategy final : public FlyingRewardFeedbackStrategy {
 public:
  LW_INJECT(MapMineCollectFeedbackStrategy(MapMineCollectFeedback request, const RewardFlights& flights,
                                           PendingRewards& pending, const GenericFeedbackConfig& shared,
                                           const MapFeedbackConfig& config));

  FeedbackVto GetFeedbackVto() const override;

 private:
  std::vector<CollectAllIdleCashEvent> collected_;
  const MapFeedbackConfig& mapConfig_;
};

class CollectBoostTutorialFeedbackStrategy final : public IFeedbackStrategy {
 public:
  LW_INJECT(CollectBoostTutorialFeedbackStrategy(CollectBoostTutorialFeedback request, const MapFeedbackConfig& config))
      : type_(request.Type), config_(config) {}

  FeedbackVto GetFeedbackVto() const override;

 private:
  CollectBoostTutorialType type_;
  const MapFeedbackConfig& config_;
};

}  // namespace lw
