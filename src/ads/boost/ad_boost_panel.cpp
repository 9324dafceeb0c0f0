/*
 * Shows the boost panel and starts the video for the widest reach the player has earned. The reach
 * is chosen once, when the panel is built, and decides the icon, the texts and what the button
 * asks the model for. From then on the model's properties drive the display: a change in time,
 * duration, cap or factor refreshes every text and both bars. The count bubbles start from the
 * stored count and then follow the model's callbacks.
 */
#include "ads/boost/ad_boost_panel.h"

#include "utility/text/format.h"

#include "ads/ads_persistence.h"
#include "ads/boost/ad_boost_model.h"
#include "ads/rewarded_video.h"
#include "domain/mine_identifier.h"
#include "engine/container/container.h"
#include "engine/ui/image.h"
#include "localization/script_localization.h"
#include "mine/economy/economy_interfaces.h"
#include "mine/economy/mine_resources.h"
#include "savegame/model/mine_records.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "ui/widgets/progress_bar.h"
#include "utility/formatting/number_formatter.h"
#include "utility/logging/logger.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

void AdBoostPanelView::SetResourceImage(Sprite sprite) {
  Child<Image>("Resource").SetSprite(sprite);
}

void AdBoostPanelView::SetTimes(std::int64_t left, std::int64_t next, std::int64_t max) {
  // Both bars share the cap as their scale. With 1800 seconds left, 3600 to come and a cap of
  // 7200, they stand at 0.25 and 0.75, so the preview shows where the next video would take the
  // time.
  const auto share = [max](std::int64_t seconds) { return static_cast<double>(seconds) / static_cast<double>(max); };
  Child("Time").SetActive(left > 0);
  Child<Label>("RemainingTime").SetText(NumberFormatter::ConvertTimeToLongString(static_cast<double>(left)));
  Child<ProgressBar>("Progressor").SetProgress(share(left));
  Child<ProgressBar>("Preview").SetProgress(share(left + next));
}

void AdBoostPanelView::SetWatchedAds(int count) {
  // Counts from 0 to 3 are valid; any other is logged and leaves the bubbles as they were.
  if (count < 0 || count > AdBoostModel::MandatoryAdViews) return QORLogger::Error("Invalid Watched Ads Count number");
  for (int bubble = 1; bubble <= AdBoostModel::MandatoryAdViews; ++bubble) {
    // The names start at 1, so a count of 2 lights Watched1 and Watched2, and 0 puts all of them
    // out.
    Child(Format("Watched{0}", bubble)).SetActive(bubble <= count);
  }
}

void AdBoostPanelView::SetBonusAvailable(bool available) {
  // Both must hold: the caller's condition and the view's own data switch.
  Child("MysteryBoost").SetActive(available && Data().Bool("advertise-bonus"));
}

// ChooseReach reads mines_ and currentMineId_, so both must be initialised before adBoostType_.
AdBoostPanelController::AdBoostPanelController(AdBoostPanelView& view, IAdBoostModel& model,
                                               IAdBoostTutorialModel& reach, IRewardedVideoService& videos,
                                               INoAdsPersistence& noAds, IMineIdentifierData& mines,
                                               ISuperMineLevels& mainland, MineSavegame& mine,
                                               MineResourceEntity& resources, IPlayerPrefs& preferences,
                                               IOfferToasterHost* toasters, IDisposer& disposer)
    : view_(view),
      model_(model),
      mines_(mines),
      mainland_(mainland),
      currentMineId_(mine.MineNumber),
      adBoostType_(ChooseReach(reach)) {
  CloseOnBackButton(disposer, view);
  // The toaster host is optional, and the panel works without one.
  if (toasters) toasters->Attach(disposer, OfferToasterType::AdBoost, view.PanelParent());
  view.SetResourceImage(adBoostType_ == AdBoostType::BoostMine ? resources.Icon : Sprite::Named("icons/map"));
  // The texts mix all four values, so a change in one of them rebuilds the lot.
  MergeAsUnit(model.AdBoostTimeLeft(), model.AdBoostDuration(), model.AdBoostMaxDuration(),
              model.AdBoostIncreaseFactor())
      .Subscribe(disposer, [this] { RefreshTexts(); });

  noAds.AreAdsDisabled().Subscribe(disposer, [&view](bool disabled) {
    view.SetBonusAvailable(!disabled);
    view.VideoButton.SetWithoutVideo(disabled);
  });
  // Both callbacks carry the new count. The stored one comes first, so the bubbles are right
  // before any video is watched. A boost of all continents sends no count and leaves them alone.
  Merge(model.OnVideoFinishedCallback(), model.OnContinentFinishedCallback().Select(
                                             [](const ContinentBoostProperties& boosted) { return boosted.AdsCount; }))
      .StartWith(preferences.MineAdsCount(currentMineId_).Get())
      .Subscribe(disposer, [&view](int count) { view.SetWatchedAds(count); });

  // Passed with every reach, though only BoostContinent uses it; the model logs an error when that
  // one comes without a continent.
  const ContinentType continent = mines.GetContinentType(currentMineId_);
  BindVideoButton(disposer, videos.VideoState(), view.VideoButton,
                  {.Ready = [this, continent] { model_.ShowVideo(adBoostType_, continent); },
                   .Fallback = [this, continent] { model_.ShowFallbackVideo(adBoostType_, continent); },
                   .NoInternet = &ShowNoInternetBanner});
}

// The order matters: the widest reach is tried before the narrower ones. A mine that isn't a
// normal one can boost only itself, whatever else is open.
AdBoostType AdBoostPanelController::ChooseReach(const IAdBoostTutorialModel& reach) const {
  if (!mines_.IsNormalMine(currentMineId_)) return AdBoostType::BoostMine;
  if (reach.BoostAllMinesUnlocked()) return AdBoostType::BoostAll;
  return reach.CanUseContinentBoost(currentMineId_) ? AdBoostType::BoostContinent : AdBoostType::BoostMine;
}

void AdBoostPanelController::RefreshTexts() {
  const std::int64_t left = model_.AdBoostTimeLeft().Value();
  // Less than a whole second counts as expired.
  const bool expired = left < 1;
  view_.Headline()->SetText(
      ScriptLocalization::Get("X2 Ad Boost", NumberFormatter::Decimal(model_.AdBoostIncreaseFactor().Value())));
  view_.VideoButton.SetRewardText(ScriptLocalization::Get(expired ? "watch" : "watch more"));
  view_.SetExplanation(Description(expired));
  view_.SetTimes(left, model_.NextBoostDuration(), model_.AdBoostMaxDuration().Value());
}

std::string AdBoostPanelController::Description(bool expired) const {
  const std::string factor = NumberFormatter::Decimal(model_.AdBoostIncreaseFactor().Value());
  // Without a running boost the text names a video's full duration, otherwise only what still
  // fits. With 80 seconds left, a cap of 100 and a slice of 30, it says 20.
  const std::string duration = NumberFormatter::ConvertTimeToString(
      static_cast<double>(expired ? model_.AdBoostDuration().Value() : model_.NextBoostDuration()));
  // This reach has one text, whether or not a boost is running.
  if (adBoostType_ == AdBoostType::BoostAll) {
    return ScriptLocalization::Get("StartAdBoostExplanationAllContinents", factor, duration);
  }
  // The key is put together from parts, so each combination needs its own entry. A running boost
  // of a continent looks up ExtendAdBoostExplanationWholeContinent.
  const std::string term = expired ? "StartAdBoostExplanation" : "ExtendAdBoostExplanation";
  if (adBoostType_ == AdBoostType::BoostContinent) {
    const std::string continent = mines_.GetLocalizedContinentName(mines_.GetContinentType(currentMineId_));
    return ScriptLocalization::Get(term + "WholeContinent", factor, continent, duration);
  }
  return ScriptLocalization::Get(mines_.IsMainlandMine(currentMineId_) ? term + "Mainland" : term, factor, MineName(),
                                 duration);
}

// A mainland mine is named by its current level, so the text is built anew on each refresh; other
// mines go by their own name.
std::string AdBoostPanelController::MineName() const {
  if (!mines_.IsMainlandMine(currentMineId_)) return mines_.GetMineName(currentMineId_);
  return Format("{0} {1}", ScriptLocalization::Get("MainlandLevel"), mainland_.GetMainlandLevel(currentMineId_));
}

void AdBoostPanelInstaller::Install(Container& context) {
  // Creating the controller is enough, as its constructor does all the wiring.
  context.Create<AdBoostPanelController>();
}

}  // namespace lw
