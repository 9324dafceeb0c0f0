#pragma once

#include <optional>

#include "ads/video_button.h"
#include "domain/mine_types.h"
#include "domain/tutorial_progress.h"
#include "map/drawers/map_drawer.h"

namespace lw {

class IAdBoostModel;
class IAdBoostTutorialModel;
class ICollectDrawerTutorialModel;
class IGenericFeedbackFactory;
class IMineIdentifierData;
class IRewardedVideoService;
class ITutorialArrows;
class MapMineCollectAllContinentsAdModel;

class CollectDrawerModel final : public Implements<MapDrawerModel> {
 public:
  LW_INJECT(CollectDrawerModel(Savegame& savegame, IMineIdentifierData& mines, IEventBus& bus, IDisposer& disposer));

  // The videos for all continents show from the second continent on.
  bool ShowCollectAllPanel() const { return showCollectAllPanel_; }

 private:
  bool showCollectAllPanel_;
};

class MapDrawerCollectItemView final : public AbstractMapDrawerItemView {
 public:
  void SetBoostTime(std::int64_t seconds);

  Label& IdleCashText = Child<Label>("IdleCash");
  // Marks a mine that stores its cash.
  Node& Sign = Child("Sign");

 private:
  Label& boostFactorText_ = Child<Label>("Boost");
};

// Adds a mine's row to the drawer, and keeps it up to date.
class CollectDrawerItemController {
 public:
  LW_INJECT(CollectDrawerItemController(UnlockedMineModel& mine, CollectDrawerView& drawerView,
                                        IViewPool<MapDrawerCollectItemView>& rows, IDisposer& disposer));
};

// A video that collects beside one that boosts: those of one continent, under its sum, or those of all.
class MapMineCollectButtonView final : public View {
 public:
  Label& Title = Child<Label>("Title");
  Label& AggregatedStoredCash = Child<Label>("Sum");
  VideoButtonView& CollectVideoButton = Attach<VideoButtonView>("Collect");
  VideoButtonView& BoostVideoButton = Attach<VideoButtonView>("BoostAll");
};

// The drawer's tutorial on its buttons: one arrow at the collect button of the step's pair; a tap on either button of
// the pair, or closing the drawer, takes the step.
class CollectDrawerHints {
 public:
  LW_INJECT(CollectDrawerHints(const CollectDrawerModel& drawer, ICollectDrawerTutorialModel& tutorial,
                               ITutorialArrows& arrows, IDisposer& disposer))
      : drawer_(drawer), tutorial_(tutorial), arrows_(arrows), disposer_(disposer) {}

  void HintAt(const MapMineCollectButtonView& view, CollectDrawerTutorialProgress step);

 private:
  const CollectDrawerModel& drawer_;
  ICollectDrawerTutorialModel& tutorial_;
  ITutorialArrows& arrows_;
  IDisposer& disposer_;
};

// The popups of the drawer's tutorial, each shown once as its step comes.
class CollectDrawerTutorialPopups {
 public:
  LW_INJECT(CollectDrawerTutorialPopups(ICollectDrawerTutorialModel& tutorial, IGenericFeedbackFactory& feedback,
                                        IDisposer& disposer));
};

// Fills such pairs with life.
class MapMineCollectButtonController {
 public:
  LW_INJECT(MapMineCollectButtonController(MapMineCollectAllContinentsAdModel& collecting, IAdBoostModel& boost,
                                           IAdBoostTutorialModel& reach, IRewardedVideoService& videos,
                                           CollectDrawerHints& hints, IMineIdentifierData& mines,
                                           IViewPool<MapMineCollectButtonView>& views, IDisposer& disposer));

  void AddContinent(ContinentType continent, Node& parent);
  void AddAllContinents(Node& parent);

 private:
  MapMineCollectButtonView& AddPair(Node& parent, ReadOnlyProperty<double> collectFactor);
  // A button that is not usable shows as a preview.
  void BindButton(VideoButtonView& button, const Observable<bool>& usable, Action showVideo, Action showFallback);
  void BindBoostButton(VideoButtonView& button, bool usable, std::optional<ContinentType> continent);
  void ExplainTaps(const VideoButtonView& button, std::string text);

  MapMineCollectAllContinentsAdModel& collecting_;
  IAdBoostModel& boost_;
  const IAdBoostTutorialModel& reach_;
  const IRewardedVideoService& videos_;
  CollectDrawerHints& hints_;
  const IMineIdentifierData& mines_;
  IViewPool<MapMineCollectButtonView>& views_;
  IDisposer& disposer_;
};

class CollectDrawerController final : public MapDrawerController {
 public:
  LW_INJECT(CollectDrawerController(CollectDrawerModel& model, CollectDrawerView& view,
                                    MapMineCollectButtonController& buttons, ICollectDrawerTutorialModel& tutorial,
                                    IMineModelContainer& models, IMineIdentifierData& mines,
                                    Factory<CollectDrawerItemController(UnlockedMineModel&)> rows, IEventBus& bus,
                                    IDisposer& disposer));

 private:
  // The drawer's arrow shows while a step of the tutorial waits for the closed drawer.
  void FollowTutorial(const CollectDrawerModel& model, ICollectDrawerTutorialModel& tutorial, IDisposer& disposer);
};

class CollectDrawerInstaller {
 public:
  void InstallBindings(Container& context);
};

}  // namespace lw
