/*
 * Fills the map's collect drawer with a row for each listed mine and pairs of video buttons, one
 * to collect and one to boost, for a continent or for all of them. CollectDrawerController adds
 * the pair for all continents at once, but the rows and the continents' pairs only on the first
 * touch. MapMineCollectButtonController ties each button to the shared state of the rewarded
 * videos and to a condition of its own. The tutorial's progress runs alongside: it opens popups,
 * points an arrow at a button, and marks the closed drawer.
 */
#include "map/drawers/collect_drawer.h"

#include "ads/boost/ad_boost.h"
#include "ads/rewarded_video.h"
#include "engine/container/container.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "map/drawers/collect_drawer_tutorial.h"
#include "map/drawers/collect_models.h"
#include "map/model/mine_unlock.h"
#include "map/view/stored_cash.h"
#include "mine/economy/boosts.h"
#include "mine/economy/mine_models.h"
#include "savegame/model/tutorial_records.h"
#include "ui/feedback/generic_feedback.h"
#include "ui/popups/tutorial_arrows.h"
#include "utility/formatting/number_formatter.h"
#include "utility/reactive/reactive_extensions.h"

namespace lw {
namespace {

std::string TextWithFactor(const std::string& text, double factor) {
  return text + " " + NumberFormatter::Factor(factor);
}

// Empty for a step without a popup, which is how CollectDrawerTutorialPopups knows to leave that
// step alone.
std::optional<CollectBoostTutorialType> PopupOf(CollectDrawerTutorialProgress step) {
  using enum CollectDrawerTutorialProgress;
  if (step == StarterContinentPopup) return CollectBoostTutorialType::Starter;
  if (step == IceContinentPopup) return CollectBoostTutorialType::Ice;
  if (step == FireContinentPopup) return CollectBoostTutorialType::Fire;
  if (step == AllContinentsPopup) return CollectBoostTutorialType::All;
  return std::nullopt;
}

}  // namespace

// Mines are compared by id, so the panel for all continents shows as soon as the highest normal
// mine is the first one of the ice continent.
CollectDrawerModel::CollectDrawerModel(Savegame& savegame, IMineIdentifierData& mines, IEventBus& bus,
                                       IDisposer& disposer)
    : Implements(OpenDirection::Left, bus, disposer),
      showCollectAllPanel_(HighestNormalMineId(savegame, mines) >= mines.FirstMineOfContinent(ContinentType::Ice)) {}

// Zero seconds stands for no boost, and changes both the text and the colour, so a boost that runs
// out puts the row back to plain.
void MapDrawerCollectItemView::SetBoostTime(std::int64_t seconds) {
  boostFactorText_.SetText(seconds == 0 ? ScriptLocalization::NotBoosted()
                                        : ScriptLocalization::BoostColon() + " " +
                                              NumberFormatter::ConvertTimeToString(static_cast<double>(seconds)));
  boostFactorText_.SetColor(Data().Colour(seconds == 0 ? "plain-color" : "boosted-color"));
}

CollectDrawerItemController::CollectDrawerItemController(UnlockedMineModel& mine, CollectDrawerView& drawerView,
                                                         IViewPool<MapDrawerCollectItemView>& rows,
                                                         IDisposer& disposer) {
  constexpr int MinesPerContinent = 5;
  MapDrawerCollectItemView& view = rows.Spawn(disposer, drawerView.ItemLayout);
  view.SetMine(mine);
  // Stripes start afresh on each continent: mines 2 and 4 get the background, while 5 and 6 both
  // go without, as (5 - 1) % 5 % 2 and (6 - 1) % 5 % 2 are 0. Mine numbers have to start at 1.
  view.BackgroundGraphic.SetEnabled((mine.MineNumber() - 1) % MinesPerContinent % 2 == 1);
  // The row is spawned with the same disposer as this subscription, so the reference to the view
  // is not used after the row's lifetime ends.
  mine.BoostManager().CurrentAdTime().Subscribe(disposer,
                                                [&view](std::int64_t seconds) { view.SetBoostTime(seconds); });

  view.IdleCashText.SetText(ScriptLocalization::CurrentMine());
  view.Sign.SetActive(FollowStoredCash(disposer, mine, view.IdleCashText));
}

MapMineCollectButtonController::MapMineCollectButtonController(MapMineCollectAllContinentsAdModel& collecting,
                                                               IAdBoostModel& boost, IAdBoostTutorialModel& reach,
                                                               IRewardedVideoService& videos, CollectDrawerHints& hints,
                                                               IMineIdentifierData& mines,
                                                               IViewPool<MapMineCollectButtonView>& views,
                                                               IDisposer& disposer)
    : collecting_(collecting),
      boost_(boost),
      reach_(reach),
      videos_(videos),
      hints_(hints),
      mines_(mines),
      views_(views),
      disposer_(disposer) {}

// Adds one continent's pair below the parent. The collect button follows the cash as it changes,
// while the right to boost is read once, here, and holds for as long as the pair lives.
void MapMineCollectButtonController::AddContinent(ContinentType continent, Node& parent) {
  MapMineCollectButtonModel& model = collecting_.Continent(continent);
  MapMineCollectButtonView& view = AddPair(parent, model.RewardVideoBonusFactor());
  view.GetNode().SetName(EnumName(continent) + "Videos");
  view.Title.SetText(mines_.GetLocalizedContinentName(continent));
  // Without an assigned mine the sum is hidden altogether, rather than shown as zero.
  view.AggregatedStoredCash.GetNode().SetActive(model.AssignedMineCount() > 0);
  model.AggregatedStoredCash().Subscribe(disposer_, [&view, &model](double sum) {
    view.AggregatedStoredCash.SetText(NumberFormatter::MoneyMinifyFormat(sum, model.CashType()));
  });

  // Sends a value for each change of the sum; BindButton drops the repeats, so the button is set
  // again only when the cash appears or is gone.
  const auto hasCash = model.AggregatedStoredCash().Select([](double sum) { return sum > 0; });
  BindButton(
      view.CollectVideoButton, hasCash, [&model] { model.ShowVideo(); }, [&model] { model.ShowFallbackAd(); });

  const bool canBoost = reach_.CanUseContinentBoost(continent);
  BindBoostButton(view.BoostVideoButton, canBoost, continent);
  if (!canBoost)
    ExplainTaps(view.BoostVideoButton, ScriptLocalization::Get("All mines on continent must be unlocked first."));
  if (continent == ContinentType::Regular) hints_.HintAt(view, CollectDrawerTutorialProgress::StarterContinent);
}

void MapMineCollectButtonController::AddAllContinents(Node& parent) {
  // There is no model for all continents together, so the factor on the label is that of the
  // regular continent.
  MapMineCollectButtonView& view =
      AddPair(parent, collecting_.Continent(ContinentType::Regular).RewardVideoBonusFactor());
  view.GetNode().SetName("AllVideos");
  view.Title.SetText(ScriptLocalization::Get("AllContinents"));
  view.AggregatedStoredCash.GetNode().SetActive(false);

  const bool unlocked = reach_.BoostAllMinesUnlocked();
  // Whether it is unlocked is a single fixed value here, but the button still changes with the
  // state of the videos, as BindButton combines the two.
  BindButton(
      view.CollectVideoButton, Observable<bool>::Return(unlocked), [this] { collecting_.ShowVideo(); },
      [this] { collecting_.ShowFallbackAd(); });
  BindBoostButton(view.BoostVideoButton, unlocked, std::nullopt);
  hints_.HintAt(view, CollectDrawerTutorialProgress::AllContinents);
  // Only locked buttons get an explanation, and here both are locked by the same condition, so
  // both show the same text.
  if (unlocked) return;
  ExplainTaps(view.CollectVideoButton, ScriptLocalization::LockedCollectAllButton());
  ExplainTaps(view.BoostVideoButton, ScriptLocalization::LockedCollectAllButton());
}

// Both labels follow their factors, so a factor that changes while the drawer exists rewrites the
// text. Titles, sums and clicks are left to the two callers.
MapMineCollectButtonView& MapMineCollectButtonController::AddPair(Node& parent,
                                                                  ReadOnlyProperty<double> collectFactor) {
  MapMineCollectButtonView& view = views_.Spawn(disposer_, parent);
  collectFactor.Subscribe(disposer_, [&view](double factor) {
    view.CollectVideoButton.SetRewardText(TextWithFactor(ScriptLocalization::Collect(), factor));
  });
  boost_.AdBoostIncreaseFactor().Subscribe(disposer_, [&view](double factor) {
    view.BoostVideoButton.SetRewardText(TextWithFactor(ScriptLocalization::BoostAll(), factor));
  });
  return view;
}

void MapMineCollectButtonController::BindButton(VideoButtonView& button, const Observable<bool>& usable,
                                                Action showVideo, Action showFallback) {
  // The tap and the look are bound separately. This one hands over what a tap may do: show the
  // video, show the fallback, or tell that there is no internet.
  SetupVideoButtonSubscriptions(disposer_, videos_.VideoState(), button.ShowRewardVideoButton(),
                                {std::move(showVideo), std::move(showFallback), &ShowNoInternetBanner});
  SubscribeCombined(disposer_, videos_.VideoState(), usable.DistinctUntilChanged(),
                    [&button](RewardedVideoState state, bool isUsable) {
                      // A fallback looks like a ready video, so the player sees no difference
                      // between them. The second argument is the lock: a fallback on a continent
                      // without cash gives a Ready button that is locked.
                      button.SetToVideoState(IsFallbackState(state) ? RewardedVideoState::Ready : state, !isUsable);
                    });
}

void MapMineCollectButtonController::BindBoostButton(VideoButtonView& button, bool usable,
                                                     std::optional<ContinentType> continent) {
  // No continent means all of them. The two lambdas below copy the type and the continent, since
  // they run on a tap, long after this call has returned.
  const AdBoostType type = continent ? AdBoostType::BoostContinent : AdBoostType::BoostAll;
  BindButton(
      button, Observable<bool>::Return(usable), [this, type, continent] { boost_.ShowVideo(type, continent); },
      [this, type, continent] { boost_.ShowFallbackVideo(type, continent); });
}

void MapMineCollectButtonController::ExplainTaps(const VideoButtonView& button, std::string text) {
  // Listens to taps on the button while it is not interactable; an ordinary click goes the way
  // that BindButton set up. The text is copied into the lambda, because a tap may come at any
  // later time.
  button.ShowRewardVideoButton().OnClickNonInteractableAsObservable().Subscribe(
      disposer_, [text] { GlobalBus().Publish(OpenTextBannerEvent{text}); });
}

void CollectDrawerHints::HintAt(const MapMineCollectButtonView& view, CollectDrawerTutorialProgress step) {
  // Asked anew at each event, so a tap or a closing at another step of the tutorial leaves the
  // progress as it is.
  const auto isDue = [this, step] { return tutorial_.IsActiveAt(step); };
  const Button& collect = view.CollectVideoButton.ShowRewardVideoButton();
  const Button& boost = view.BoostVideoButton.ShowRewardVideoButton();
  // One arrow, at the collect button; a tap on either button takes the step.
  arrows_.PointWhile(disposer_, tutorial_.Progress().Select(isDue), collect.GetNode(), ArrowPriority::Feature);
  // Closing the drawer takes the step as well. The skip drops the state at the time of
  // subscribing; otherwise a drawer that is still closed would count as just closed, and a due
  // step would be passed before the player saw the hint.
  MergeAsUnit(collect.OnClick(), boost.OnClick(), drawer_.IsOpen().SkipLatestValueOnSubscribe().IfFalse())
      .Where(isDue)
      .Subscribe(disposer_, [this] { tutorial_.AdvanceTutorial(); });
}

CollectDrawerController::CollectDrawerController(CollectDrawerModel& model, CollectDrawerView& view,
                                                 MapMineCollectButtonController& buttons,
                                                 ICollectDrawerTutorialModel& tutorial, IMineModelContainer& models,
                                                 IMineIdentifierData& mines,
                                                 Factory<CollectDrawerItemController(UnlockedMineModel&)> rows,
                                                 IEventBus& bus, IDisposer& disposer)
    : MapDrawerController(model, view, bus, disposer) {
  view.CollectAndBoostEverything.SetActive(model.ShowCollectAllPanel());
  if (model.ShowCollectAllPanel()) buttons.AddAllContinents(view.CollectAndBoostEverything);

  // Rows are put off until the drawer is first touched. The factory is a parameter of this
  // constructor, so the lambda has to keep a copy; by reference it would dangle when the touch
  // comes.
  OnFirstTouch().Subscribe(disposer, [&view, &buttons, &models, &mines, rows] {
    const std::vector<UnlockedMineModel*> listed = DrawerMines(models);
    for (UnlockedMineModel* mine : listed) {
      rows.Create(*mine);
      // A continent's pair goes below its last mine, or below the last one listed if the continent
      // is unfinished. With five mines to a continent and seven listed, the pairs follow mines 5
      // and 7. This needs DrawerMines to keep a continent's mines together. With an empty list the
      // loop does not run, so back() is not reached.
      if (mines.IsLastMineOnContinent(mine->MineNumber()) || mine == listed.back())
        buttons.AddContinent(mine->Continent(), view.ItemLayout);
    }
  });
  FollowTutorial(model, tutorial, disposer);
}

CollectDrawerTutorialPopups::CollectDrawerTutorialPopups(ICollectDrawerTutorialModel& tutorial,
                                                         IGenericFeedbackFactory& feedback, IDisposer& disposer) {
  tutorial.Progress().Subscribe(disposer, [&tutorial, &feedback](CollectDrawerTutorialProgress step) {
    const std::optional<CollectBoostTutorialType> popup = PopupOf(step);
    // Reaching the step is not enough; the tutorial must also be active at it. The popup is asked
    // for before the advance, which changes the very progress that this subscription listens to.
    if (!popup || !tutorial.IsActiveAt(step)) return;
    feedback.ShowFeedbackForCollectBoostTutorial(*popup);
    tutorial.AdvanceTutorial();
  });
}

void CollectDrawerController::FollowTutorial(const CollectDrawerModel& model, ICollectDrawerTutorialModel& tutorial,
                                             IDisposer& disposer) {
  // Either change works the arrow out again from both states. It shows while one of the two button
  // hints is due and the drawer is out of sight; once the drawer is visible, the arrow at the
  // button takes over.
  MergeAsUnit(model.IsOpen(), tutorial.Progress()).Subscribe(disposer, [this, &tutorial] {
    const bool hints = tutorial.IsActiveAt(CollectDrawerTutorialProgress::StarterContinent) ||
                       tutorial.IsActiveAt(CollectDrawerTutorialProgress::AllContinents);
    Panel().TutorialArrow.SetActive(hints && !IsVisible());
  });
}

// The bindings come before the two Create calls, because the popups and the drawer's controller
// take the bound models and buttons as constructor arguments.
void CollectDrawerInstaller::InstallBindings(Container& context) {
  context.BindSingle<CollectDrawerModel>();
  context.BindSingle<CollectDrawerTutorialModel>();
  context.BindSingle<CollectDrawerHints>();
  context.BindSingle<MapMineCollectButtonController>();
  context.Create<CollectDrawerTutorialPopups>();
  context.Create<CollectDrawerController>();
}

}  // namespace lw
