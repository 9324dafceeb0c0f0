/*
 * Runs the season panel: its header and level bar, the path along the rows, the look of the pass
 * and the countdown. EventSeasonRewardsController follows the latest season: it ends the previous
 * season's subscriptions, has the rows spawned, and then lets the other parts subscribe for as
 * long as that season is shown. Those parts share the row list, in which index 0 is level 1, and
 * repaint it as experience or the purchase change. EventSeasonTimer works apart from this, on the
 * season's state and time left.
 */
#include "features/events/seasons/ui/season_rewards_panel.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

#include "engine/reactive/timers.h"
#include "engine/scene/stage.h"
#include "engine/tween/tween.h"
#include "features/events/seasons/season_interfaces.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "framework/lifetime/disposer.h"
#include "localization/script_localization.h"
#include "ui/widgets/ui_clock.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"

namespace lw {

namespace {

constexpr float ClockTickSeconds = 0.36f;
constexpr double TapBlockSeconds = 3.0 / 60;
constexpr double MinPathSeconds = 0.4;
constexpr double MaxPathSeconds = 2.5;

}  // namespace

void EventSeasonRewardView::SetOfferBought(bool bought) {
  PremiumButton.GetNode().SetActive(!bought);
  offerLockedOverlay_.SetActive(!bought);
  RewardHeaderRow.SetPremiumUnlocked(bought);
}

// In the remaining states neither clock is shown.
void EventSeasonRewardView::SetSeasonState(EventSeasonState state) {
  ClockParent.SetActive(state == EventSeasonState::SeasonActive);
  nonAnimatedClock_.SetActive(state == EventSeasonState::SeasonFinished);
}

void EventSeasonLevelBarView::SetLook(const Sprite& fill, const Sprite& shield) {
  fill_.SetSprite(fill);
  currentShield_.SetSprite(shield);
  nextShield_.SetSprite(shield);
}

void EventSeasonLevelBarView::ShowLevel(int level, float progress, std::string text) {
  current_.SetText(std::to_string(level));
  text_.SetText(std::move(text));
  // The bar is stretched by its right anchor, so a progress of 0.25 covers a quarter of its
  // parent's width.
  bar_.SetAnchors({0, 0}, {std::clamp(progress, 0.0f, 1.0f), 1});
  // ShowLastLevel hides this shield, so it has to be brought back here.
  nextShield_.GetNode().SetActive(true);
  next_.SetText(std::to_string(level + 1));
}

void EventSeasonLevelBarView::ShowLastLevel(int level, std::string text) {
  current_.SetText(std::to_string(level));
  text_.SetText(std::move(text));
  bar_.SetAnchors({0, 0}, {1, 1});
  nextShield_.GetNode().SetActive(false);
}

// 1 is the top and 0 the bottom: with a largest offset of 800, a position of 0.25 gives 600. The
// layout is updated first, so that MaxOffset counts rows spawned just before.
void EventSeasonRewardView::ScrollToNormalizedPosition(float position) {
  Stage::Get().UpdateLayout();
  scroll_.SetOffset({0, (1 - position) * scroll_.MaxOffset().Y});
}

// Rows count from 0. The offset puts the row's middle HalfViewportOffset below the top edge: if
// that were 300, row 5 of height 100 would give 500 - 300 + 50 = 250, and row 0 would give -250,
// clamped to 0.
void EventSeasonRewardView::ScrollToPosition(int row, float rowSize) {
  Stage::Get().UpdateLayout();
  const float offset = static_cast<float>(row) * rowSize - HalfViewportOffset + rowSize / 2;
  scroll_.SetOffset({0, std::clamp(offset, 0.0f, scroll_.MaxOffset().Y)});
}

EventSeasonProgress::EventSeasonProgress(EventSeasonRewardView& view, EventSeasonRewardRowList& rows,
                                         IEventSeasonExperiencePointsModel& experience,
                                         IEventSeasonRewardsImporter& rewardTable, IEventSeasonLevelImporter& levels,
                                         const IEventSeasonAnimationsConfig& animations, IEventBus& bus,
                                         IDisposer& disposer)
    : view_(view),
      rows_(rows),
      experience_(experience),
      rewardTable_(rewardTable),
      levels_(levels),
      animations_(animations),
      bus_(bus),
      progressLifecycle_(CustomLifecycle::Create(disposer)) {}

// The rows must be spawned before this, since the banner buttons are subscribed only on those
// present now. The season is captured by reference and so has to outlive the owner's
// subscriptions.
void EventSeasonProgress::Show(IEventSeasonPersistence& season, IDisposer& owner) {
  const int seasonId = season.SeasonId();
  CombineLatest(experience_.ExperiencePoints(), experience_.Level(), [](int experience, int level) {
    return std::pair(experience, level);
  }).Where([](const std::pair<int, int>& state) {
      return state.second > 0;
    }).Subscribe(owner, [this, seasonId](const std::pair<int, int>& state) {
    UpdateTopProgressBar(state.first, state.second, seasonId);
  });
  experience_.ExperiencePoints().Subscribe(owner, [this, &season](int) { OnExperiencePointsChanged(season); });
  for (EventSeasonRewardRowView* row : rows_.Rows())
    row->XpInfoBannerButton.OnClick().Subscribe(
        owner, [this] { bus_.Publish(OpenTextBannerEvent{ScriptLocalization::EventSeasonExperienceInfoPopUp()}); });
}

void EventSeasonProgress::UpdateTopProgressBar(int experience, int level, int seasonId) {
  // Comes before the lookup of level + 1, which the last level does not have.
  if (level >= rewardTable_.GetMaxLevel(seasonId)) {
    view_.LevelBar.ShowLastLevel(level, ScriptLocalization::Done());
    return;
  }
  const int from = levels_.GetTotalExperiencePoints(level);
  const int to = levels_.GetTotalExperiencePoints(level + 1);
  // If level 3 starts at 300 and level 4 at 500, 350 points give a bar of 0.25 and the text
  // 50/200. Equal totals would divide by zero, so they count as full.
  view_.LevelBar.ShowLevel(level,
                           to > from ? static_cast<float>(experience - from) / static_cast<float>(to - from) : 1.0f,
                           Format("{0}/{1}", experience - from, to - from));
}

// Animates only the points not seen yet: with 100 seen and 250 now, the path runs from 100 to 250.
// With nothing new it is drawn in one step.
void EventSeasonProgress::OnExperiencePointsChanged(IEventSeasonPersistence& season) {
  const int seen = season.SeenExperiencePoints().Value();
  const int experience = experience_.ExperiencePoints().Value();
  if (seen >= experience) {
    UpdateProgressBars(0, experience, false);
    return;
  }
  UpdateProgressBars(seen, experience, true);
  // Stored when the animation starts, not when it ends, so closing the panel halfway does not play
  // it again.
  season.SeenExperiencePoints().Set(experience);
}

void EventSeasonProgress::UpdateProgressBars(int from, int to, bool animate) {
  // Must come before anything is drawn: a tween still running jumps to its end here, and done
  // later that would overwrite the new state.
  progressLifecycle_.Reset();
  std::vector<int> thresholds;
  for (std::size_t index = 0; index < rows_.Rows().size(); ++index)
    thresholds.push_back(levels_.GetTotalExperiencePoints(static_cast<int>(index) + 1));
  // The highest level whose total is met, or 0 below the first. With totals of 0, 100 and 250, 120
  // points give level 2.
  const auto reachedLevel = [&thresholds](int experience) {
    int level = 0;
    for (std::size_t index = 0; index < thresholds.size(); ++index)
      if (experience >= thresholds[index]) level = static_cast<int>(index) + 1;
    return level;
  };
  const int minLevel = reachedLevel(from);
  const int maxLevel = reachedLevel(to);
  if (!animate) {
    UpdateProgressBar(to, minLevel, maxLevel, thresholds);
    return;
  }
  // The configured speed is experience a second; a long way still takes a moment, a short one stays visible.
  const double speed = std::max(1, animations_.ProgressBarAnimationSpeed());
  // At 100 points a second, 150 points take 1.5 seconds, while 20 are raised from 0.2 to 0.4 and
  // 1000 cut from 10 to 2.5.
  const double seconds = std::clamp((to - from) / speed, MinPathSeconds, MaxPathSeconds);
  TweenValue(progressLifecycle_, static_cast<double>(from), static_cast<double>(to), seconds,
             [this, minLevel, maxLevel, thresholds](double value) {
               UpdateProgressBar(value, minLevel, maxLevel, thresholds);
             })
      .SetEase(animations_.ExperiencePointsEase())
      .CompleteOnDispose();
}

// Levels up to minLevel are full, those beyond maxLevel + 1 empty, and the ones between follow the
// experience. With totals of 0, 100 and 250, a run from 50 to 120 has minLevel 1 and maxLevel 2:
// at 80 the second row stands at 0.8 and the third is clamped to 0; at 120 they stand at 1 and 20
// / 150, about 0.13.
void EventSeasonProgress::UpdateProgressBar(double experience, int minLevel, int maxLevel,
                                            const std::vector<int>& thresholds) {
  const std::vector<EventSeasonRewardRowView*>& rows = rows_.Rows();
  // The totals date from the start of the animation while the rows are read afresh, so both sizes
  // are checked.
  for (std::size_t index = 0; index < rows.size() && index < thresholds.size(); ++index) {
    const int level = static_cast<int>(index) + 1;
    EventSeasonRewardRowView& row = *rows[index];
    // Compared with the moving value, so a marker changes when the path reaches it, not at the
    // start.
    row.SetMilestoneMarkerSpriteColor(thresholds[index] <= experience);
    const double previous = index == 0 ? 0 : thresholds[index - 1];
    double fill = 0;
    if (level <= minLevel) {
      fill = 1;
    } else if (level <= maxLevel + 1) {
      const double span = thresholds[index] - previous;
      fill = span > 0 ? (experience - previous) / span : 1;
    }
    row.SetProgressBarFill(static_cast<float>(std::clamp(fill, 0.0, 1.0)));
  }
}

EventSeasonPassLook::EventSeasonPassLook(EventSeasonRewardView& view, EventSeasonRewardRowList& rows,
                                         const IEventSeasonConfig& config, IEventSeasonProxy& proxy,
                                         IEventSeasonRewardsModel& rewards, IEventSeasonTutorialModel& tutorial,
                                         IEventSeasonExperiencePointsModel& experience, IEventBus& bus,
                                         IDisposer& disposer)
    : view_(view),
      rows_(rows),
      config_(config),
      proxy_(proxy),
      rewards_(rewards),
      tutorial_(tutorial),
      experience_(experience),
      bus_(bus) {
  // Subscribed for the life of the disposer and not in Show, so the icons follow the look
  // whichever season is on show.
  proxy.Config().Subscribe(disposer, [this](const std::shared_ptr<const IEventSeasonConfiguration>& look) {
    if (!look) return;
    view_.SetRegularPassIcon(look->GetHeaderIconSprite(false));
    view_.SetPremiumPassIcon(look->GetHeaderIconSprite(true));
  });
}

void EventSeasonPassLook::Show(IEventSeasonPersistence& season, IDisposer& owner) {
  ShowHeaderRow();
  for (EventSeasonRewardRowView* row : rows_.Rows())
    row->PremiumLockOverlayButton.OnClick().Subscribe(owner, [this, &season] {
      if (season.IsPremiumOfferBought().Value()) return;
      bus_.Publish(OpenTextBannerEvent{EventSeasonLocalization::PremiumInfoPopUp(season.SeasonId())});
    });
  season.IsPremiumOfferBought().Subscribe(owner, [this](bool bought) { ShowBought(bought); });
  // A second tap while the offer opens would open it twice: one tap counts in a few frames.
  auto blocked = std::make_shared<bool>(false);
  // The flag is shared by this handler and its timer, which both run after Show has returned; a
  // local variable would be gone by then.
  view_.PremiumButton.OnClick().Subscribe(owner, [this, &owner, blocked] {
    if (*blocked) return;
    *blocked = true;
    Timer(TapBlockSeconds).Subscribe(owner, [blocked] { *blocked = false; });
    rewards_.OpenSeasonPassOfferPanel();
  });
  CombineLatest(tutorial_.TutorialActive(), season.IsPremiumOfferBought(), experience_.Level(),
                [](bool active, bool bought, int level) { return std::tuple(active, bought, level); })
      .Subscribe(owner, [this, &season](const std::tuple<bool, bool, int>& state) {
        UpdateTutorialArrow(season, std::get<0>(state), std::get<1>(state), std::get<2>(state));
      });
}

void EventSeasonPassLook::ShowHeaderRow() {
  const IEventSeasonConfiguration* look = proxy_.Config().Value().get();
  if (!look) return;
  view_.RewardHeaderRow.SetRegularTileBackground(look->GetRegularTileBackgroundSprite(true));
  view_.RewardHeaderRow.SetPremiumTileBackground(look->GerPremiumTileBackgroundSprite());
  view_.RewardHeaderRow.SetBackgroundColor(look->RowBackgroundColor());
}

void EventSeasonPassLook::ShowBought(bool bought) {
  view_.SetOfferBought(bought);
  view_.LevelBar.SetLook(config_.GetHeaderExperienceBarSprite(bought), config_.GetLevelShieldSprite(bought));
  for (EventSeasonRewardRowView* row : rows_.Rows()) {
    row->SetProgressBarFillSprite(config_.GetExperiencePathProgressBarSprite(bought));
    row->SetMilestoneMarkerSprite(config_.GetLevelShieldSprite(bought));
  }
}

// The arrow goes to the highest reached level that still has rewards on the track in play: at
// level 4 with rewards left on 2 and 3, to the row of level 3. With none left it falls back to the
// first row.
void EventSeasonPassLook::UpdateTutorialArrow(IEventSeasonPersistence& season, bool tutorialActive, bool bought,
                                              int level) {
  const std::vector<EventSeasonRewardRowView*>& rows = rows_.Rows();
  std::size_t remembered = 0;
  for (std::size_t index = 0; index < rows.size(); ++index) {
    rows[index]->SetTutorialArrowActive(false, bought);
    if (static_cast<int>(index) + 1 > level) break;
    if (!rewards_.GetAvailableRewards(season, static_cast<int>(index) + 1, bought).empty()) remembered = index;
  }
  if (!rows.empty()) rows[remembered]->SetTutorialArrowActive(tutorialActive, bought);
}

EventSeasonTimer::EventSeasonTimer(EventSeasonRewardView& view, IUiClockPool& clocks, IEventSeasonModel& season,
                                   IDisposer& disposer)
    : view_(view),
      clocks_(clocks),
      season_(season),
      disposer_(disposer),
      lifecycle_(CustomLifecycle::Create(disposer)) {}

void EventSeasonTimer::Initialize() {
  season_.SeasonState().Subscribe(disposer_, [this](EventSeasonState state) { Show(state); });
}

void EventSeasonTimer::Show(EventSeasonState state) {
  // Ends the countdown of the former state, which would otherwise write over the text set below.
  lifecycle_.Reset();
  view_.SetSeasonState(state);
  if (state == EventSeasonState::SeasonFinished) {
    view_.SetTimerText(ScriptLocalization::EventSeasonTimerEnd());
    return;
  }
  if (state != EventSeasonState::SeasonActive) return;
  IUiClock& clock = clocks_.GetClock(view_.ClockParent, false, Ease::OutBounce, ClockTickSeconds);
  // Drawn once by hand, since the subscription below skips the present value and ignores changes
  // while the panel is hidden.
  UpdateTime(season_.EndTimeLeftSeconds().Value(), clock);
  season_.EndTimeLeftSeconds().SkipLatestValueOnSubscribe().Subscribe(lifecycle_, [this, &clock](std::int64_t left) {
    if (view_.GetNode().IsActiveInHierarchy()) UpdateTime(left, clock);
  });
}

void EventSeasonTimer::UpdateTime(std::int64_t seconds, IUiClock& clock) {
  view_.SetTimerText(Format("{0} {1}", ScriptLocalization::Get("SeasonEndsIn"),
                            NumberFormatter::ConvertTimeToString(TimeSpan::FromSeconds(static_cast<double>(seconds)),
                                                                 TimeSuffix::d, TimeSuffix::s, 2)));
  clock.Tick();
}

EventSeasonRewardsController::EventSeasonRewardsController(IEventSeasonModel& season, IEventSeasonProxy& proxy,
                                                           EventSeasonRewardRowList& rows,
                                                           EventSeasonRowRewards& rewards,
                                                           EventSeasonProgress& progress, EventSeasonLevelSkips& skips,
                                                           EventSeasonPassLook& pass, IDisposer& disposer)
    : season_(season),
      proxy_(proxy),
      rows_(rows),
      rewards_(rewards),
      progress_(progress),
      skips_(skips),
      pass_(pass),
      disposer_(disposer),
      seasonLifecycle_(CustomLifecycle::Create(disposer)) {}

void EventSeasonRewardsController::Initialize() {
  season_.SeasonState().Subscribe(disposer_, [this](EventSeasonState state) {
    // A finished season is left out here, so its rows keep their subscriptions.
    if (state == EventSeasonState::NoSeason || state == EventSeasonState::Announcement) seasonLifecycle_.Reset();
  });
  season_.LatestEventSeason().Subscribe(disposer_, [this](IEventSeasonPersistence* season) {
    if (season) {
      Show(*season);
    } else {
      seasonLifecycle_.Reset();
    }
  });
  // Comes last, so that a season already present has had its rows spawned by the subscription
  // above.
  rows_.ScrollToLatestLevel();
}

// The order matters. The reset drops the handlers of the former season, and keeps them from
// doubling when the same season is shown again on rows that stayed. The rows come next, because
// the calls after them subscribe to their buttons and paint them.
void EventSeasonRewardsController::Show(IEventSeasonPersistence& season) {
  seasonLifecycle_.Reset();
  rows_.Show(season.SeasonId());
  rewards_.Show(season, proxy_.Config().Value().get(), seasonLifecycle_);
  progress_.Show(season, seasonLifecycle_);
  skips_.Show(season, seasonLifecycle_);
  pass_.Show(season, seasonLifecycle_);
}

}  // namespace lw
