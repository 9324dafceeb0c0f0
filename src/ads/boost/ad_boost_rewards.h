#pragma once

#include <string>
#include <utility>

#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "ui/feedback/feedback_panel.h"
#include "ui/feedback/generic_feedback.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

class IAdBoostModel;
class IConsumableProvider;
class IGenericFeedbackFactory;
class IMineIdentifierData;
class INoAdsPersistence;
struct MineSavegame;

// Celebrates each boost that a watched video has paid, naming what it has reached.
class AdBoostCollectPopupController {
 public:
  LW_INJECT(AdBoostCollectPopupController(IAdBoostModel& boost, IGenericFeedbackFactory& feedback,
                                          IMineIdentifierData& mines, MineSavegame& selectedMine, IDisposer& disposer));
};

// content/config/ad_boost_feedback.json.
struct AdBoostFeedbackConfig {
  std::string AdBoostCollectSprite;

  LW_FIELDS(AdBoostCollectSprite)
};

class AdBoostCollectFeedbackStrategy final : public IFeedbackStrategy {
 public:
  LW_INJECT(AdBoostCollectFeedbackStrategy(BoostCollectFeedback request, const AdBoostFeedbackConfig& config))
      : boostedElement_(std::move(request.BoostedElement)), config_(config) {}

  FeedbackVto GetFeedbackVto() const override;

 private:
  std::string boostedElement_;
  const AdBoostFeedbackConfig& config_;
};

// Takes the bonus of every fourth video, wherever that was started, and grants its item at once. Items that an older
// version only counted are granted once, when the game level is built. A player without ads earns none.
class AdBoostBonusCollector {
 public:
  LW_INJECT(AdBoostBonusCollector(IAdBoostModel& boost, INoAdsPersistence& noAds, IConsumableProvider& items,
                                  IDisposer& disposer));

  int ItemsOwed() const { return itemsOwed_.Get(); }

 private:
  Preference<int> itemsOwed_{"ads_bonus_items_owed"};
};

}  // namespace lw
