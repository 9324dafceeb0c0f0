#include "features/events/seasons/ui/season_rewards_panel.h"

#include <algorithm>

#include "engine/reactive/timers.h"
#include "engine/scene/stage.h"
#include "engine/tween/tween.h"
#include "features/events/seasons/season_interfaces.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "framework/lifetime/disposer.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "shop/offer_views/offer_views_events.h"
#include "ui/feedback/purchase_confirmation.h"
#include "ui/widgets/ui_clock.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"
#include "utility/text/inline_sprites.h"

namespace lw {

namespace {

constexpr float ClockTickSeconds = 0.36f;
constexpr double TapBlockSeconds = 3.0 / 60;
constexpr double MinPathSeconds = 0.4;
constexpr double MaxPathSeconds = 2.5;

std::vector<EventSeasonReward> RewardsOfLevel(const std::vector<EventSeasonReward>& track, int level) {
  std::vector<EventSeasonReward> found;
  for (const EventSeasonReward& reward : track)
    if (reward.UnlockLevel == level) found.push_back(reward);
  return found;
}

}  // namespace

void EventSeasonRewardView::SetOfferBought(bool bought) {
  PremiumButton.GetNode().SetActive(!bought);
  offerLockedOverlay_.SetActive(!bought);
  RewardHeaderRow.SetPremiumUnlocked(bought);
}

void EventSeasonRewardView::SetSeasonState(EventSeasonState state) {
  ClockParent.SetActive(state == EventSeasonState::SeasonActive);
  nonAnimatedClock_.SetActive(state == EventSeasonState::SeasonFinished);
}

void EventSeasonRewardView::SetLevelShieldIcons(const Sprite& sprite) {
  currentLevelShield_.SetSprite(sprite);
  nextLevelShield_.SetSprite(sprite);
}

void EventSeasonRewardView::SetProgress(float progress) {
  progressBar_.SetAnchors({0, 0}, {std::clamp(progress, 0.0f, 1.0f), 1});
}

void EventSeasonRewardView::ScrollToNormalizedPosition(float position) {
  Stage::Get().UpdateLayout();
  scroll_.SetOffset({0, (1 - position) * scroll_.MaxOffset().Y});
}

void EventSeasonRewardView::ScrollToPosition(int row, float rowSize) {
  Stage::Get().UpdateLayout();
  const float offset = static_cast<float>(row) * rowSize - HalfViewportOffset + rowSize / 2;
  scroll_.SetOffset({0, std::clamp(offset, 0.0f, scroll_.MaxOffset().Y)});
}

EventSeasonRewardsController::EventSeasonRewardsController(
    EventSeasonRewardView& view, IViewPool<EventSeasonRewardRowView>& rows, IUiClockPool& clocks,
    IConsumableSpriteService& sprites, IConsumableItemModelPool& items, IEventSeasonModel& season,
    IEventSeasonRewardsModel& rewards, IEventSeasonExperiencePointsModel& experience,
    IEventSeasonRewardsImporter& rewardTable, IEventSeasonLevelImporter& levels, const IEventSeasonConfig& config,
    const IEventSeasonAnimationsConfig& animations, IEventSeasonTutorialModel& tutorial, IEventSeasonProxy& proxy,
    IPurchaseConfirmPopupService& confirmations, IEventBus& bus, IDisposer& disposer)
    : view_(view),
      rowPool_(rows),
      clocks_(clocks),
      sprites_(sprites),
      items_(items),
      season_(season),
      rewards_(rewards),
      experience_(experience),
      rewardTable_(rewardTable),
      levels_(levels),
      config_(config),
      animations_(animations),
      tutorial_(tutorial),
      proxy_(proxy),
      confirmations_(confirmations),
      bus_(bus),
      disposer_(disposer),
      seasonLifecycle_(CustomLifecycle::Create(disposer)),
      skipButtonLifecycle_(CustomLifecycle::Create(disposer)),
      progressBarLifecycle_(CustomLifecycle::Create(disposer)),
      rewardClaimLifecycle_(CustomLifecycle::Create(disposer)) {}

const IEventSeasonConfiguration* EventSeasonRewardsController::Configuration() const {
  return proxy_.Config().Value().get();
}

void EventSeasonRewardsController::Initialize() {
  proxy_.Config().Subscribe(disposer_, [this](const std::shared_ptr<const IEventSeasonConfiguration>& config) {
    if (!config) return;
    view_.SetRegularPassIcon(config->GetHeaderIconSprite(false));
    view_.SetPremiumPassIcon(config->GetHeaderIconSprite(true));
  });
  Disposable([this] { DespawnRows(); }).AddTo(disposer_);
  season_.SeasonState().Subscribe(disposer_, [this](EventSeasonState state) {
    if (state == EventSeasonState::NoSeason || state == EventSeasonState::Announcement) seasonLifecycle_.Reset();
  });
  season_.LatestEventSeason().Subscribe(disposer_, [this](IEventSeasonPersistence* season) {
    if (season) {
      SetupPanel(*season);
    } else {
      seasonLifecycle_.Reset();
    }
  });
  season_.SeasonState().Subscribe(disposer_, [this](EventSeasonState state) { SetupClock(state); });
  ScrollToLatestLevel();
}

void EventSeasonRewardsController::SetupPanel(IEventSeasonPersistence& season) {
  seasonLifecycle_.Reset();
  if (season.SeasonId() != lastDisplayedSeason_) {
    lastDisplayedSeason_ = season.SeasonId();
    DespawnRows();
    SpawnRows(rewardTable_.GetMaxLevel(lastDisplayedSeason_));
  }
  SetupRewardHeaderRow();
  SetupRewards(season);
  SetupLevel(season);
  SetupInfoBanner(season);

  CombineLatest(experience_.Level(), season.IsPremiumOfferBought(), [](int level, bool) {
    return level;
  }).Subscribe(seasonLifecycle_, [this, &season](int level) { UpdateLevelDependent(level, season); });
  season.IsPremiumOfferBought().Subscribe(seasonLifecycle_,
                                          [this](bool bought) { UpdateOfferDependentGraphics(bought); });
  // A second tap while the offer opens would open it twice: one tap counts in a few frames.
  auto blocked = std::make_shared<bool>(false);
  view_.PremiumButton.OnClick().Subscribe(seasonLifecycle_, [this, blocked] {
    if (*blocked) return;
    *blocked = true;
    Timer(TapBlockSeconds).Subscribe(seasonLifecycle_, [blocked] { *blocked = false; });
    rewards_.OpenSeasonPassOfferPanel();
  });
  CombineLatest(tutorial_.TutorialActive(), season.IsPremiumOfferBought(), experience_.Level(),
                [](bool active, bool bought, int level) { return std::tuple(active, bought, level); })
      .Subscribe(seasonLifecycle_, [this, &season](const std::tuple<bool, bool, int>& state) {
        UpdateTutorialArrow(season, std::get<0>(state), std::get<1>(state), std::get<2>(state));
      });
}

void EventSeasonRewardsController::SpawnRows(int count) {
  for (int index = 0; index < count; ++index) {
    EventSeasonRewardRowView& row = rowPool_.Spawn(view_.LayoutParent);
    row.GetNode().SetPosition({});
    row.GetNode().SetScale(1);
    spawnedRows_.push_back(&row);
  }
}

void EventSeasonRewardsController::DespawnRows() {
  for (EventSeasonRewardRowView* row : spawnedRows_)
    if (rowPool_.IsSpawned(*row)) rowPool_.Despawn(*row);
  spawnedRows_.clear();
}

void EventSeasonRewardsController::SetupRewardHeaderRow() {
  const IEventSeasonConfiguration* config = Configuration();
  if (!config) return;
  view_.RewardHeaderRow.SetRegularTileBackground(config->GetRegularTileBackgroundSprite(true));
  view_.RewardHeaderRow.SetPremiumTileBackground(config->GerPremiumTileBackgroundSprite());
  view_.RewardHeaderRow.SetBackgroundColor(config->RowBackgroundColor());
}

void EventSeasonRewardsController::SetupRewards(IEventSeasonPersistence& season) {
  const std::vector<EventSeasonReward> regular = rewards_.GetRewards(season.SeasonId(), false);
  const std::vector<EventSeasonReward> premium = rewards_.GetRewards(season.SeasonId(), true);
  for (std::size_t index = 0; index < spawnedRows_.size(); ++index) {
    const int level = static_cast<int>(index) + 1;
    EventSeasonRewardRowView& row = *spawnedRows_[index];
    SetupReward(season, level, row, RewardsOfLevel(regular, level), RewardsOfLevel(premium, level));
    SetupCollectButtonSubscriptions(level, row);
    row.ToggleRotunda(config_.IsSpecialItemTier(level));
    CombineLatest(experience_.Level(), rewards_.IsPremiumActive(), [](int current, bool) {
      return current;
    }).Subscribe(seasonLifecycle_, [this, &season, level, &row](int current) {
      SetupRowUi(season, current, level, row);
    });
    row.SetExperiencePointsText(level);
  }
  if (!spawnedRows_.empty()) spawnedRows_.back()->SetPathBackgroundBottomActive(false);
}

void EventSeasonRewardsController::SetupReward(IEventSeasonPersistence& season, int level,
                                               EventSeasonRewardRowView& row,
                                               const std::vector<EventSeasonReward>& regular,
                                               const std::vector<EventSeasonReward>& premium) {
  row.Reset();
  if (const IEventSeasonConfiguration* config = Configuration()) {
    row.SetRegularTileBackground(config->GetRegularTileBackgroundSprite(regular.empty()));
    row.SetPremiumTileBackground(config->PremiumTile());
    row.SetBackgroundColor(config->RowBackgroundColor());
    row.SetPathSprite(config->PathTile());
  }
  SetupItems(season, level, false, regular, row);
  SetupItems(season, level, true, premium, row);
}

void EventSeasonRewardsController::SetupItems(IEventSeasonPersistence& season, int level, bool isPremium,
                                              const std::vector<EventSeasonReward>& rewards,
                                              EventSeasonRewardRowView& row) {
  const auto& slots = row.TrackItems(isPremium);
  // The tables keep a level within the row's slots; one more would have nowhere to go.
  const std::size_t shown = std::min(rewards.size(), slots.size());
  for (std::size_t index = 0; index < shown; ++index) {
    const EventSeasonReward& reward = rewards[index];
    EventSeasonRewardItemView& item = *slots[index];
    item.SetItemSprite(Sprite::Named(sprites_.GetConsumableSprite(reward.ItemId)));
    item.SetEdgeGlowColor(config_.GetEdgeGlowColor(isPremium));
    item.SetItemGlowVisible(true);
    item.SetSparkleParticlesVisible(isPremium);
    item.SetDescriptionText(SeasonRewardDescription(reward, items_));
    item.InfoButton.OnClick().Subscribe(seasonLifecycle_, [this, &season, &item, reward] {
      IConsumableItem* entry = items_.GetConsumableItem(reward.ItemId);
      if (!entry) return;
      ConsumableInfoButtonClickedEvent event{.TooltipBoundaries = &view_.TooltipBoundaries,
                                             .ArrowPosition = item.InfoButton.GetNode().WorldPosition(),
                                             .Consumable = &entry->Consumable()};
      if (!season.CollectedRewards().Contains(reward.RewardId))
        event.EventSeasonTooltipData =
            EventSeasonTooltipData{.LevelRequirement = std::to_string(reward.UnlockLevel),
                                   .IsPremiumPassBought = season.IsPremiumOfferBought().Value()};
      bus_.Publish(event);
    });
    item.SetActive(true);
  }
  row.SetClaimed(rewards_.GetAvailableRewards(season, level, isPremium).empty(), isPremium);
}

bool EventSeasonRewardsController::IsRewardClaimable(IEventSeasonPersistence& season, int currentLevel, int level,
                                                     bool isPremium) const {
  return currentLevel >= level && !rewards_.GetAvailableRewards(season, level, isPremium).empty();
}

void EventSeasonRewardsController::SetupRowUi(IEventSeasonPersistence& season, int currentLevel, int level,
                                              EventSeasonRewardRowView& row) {
  const bool reached = currentLevel >= level;
  row.SetItemBackgrounds(reached, config_.LockedItemColor(), config_.DefaultItemBackground(),
                         config_.GetItemBackgroundSprite(false), config_.GetItemBackgroundSprite(true));
  const bool regularClaimable = IsRewardClaimable(season, currentLevel, level, false);
  const bool premiumClaimable = IsRewardClaimable(season, currentLevel, level, true);
  const bool premiumActive = rewards_.IsPremiumActive().Value();
  row.ToggleEdgeGlow(regularClaimable, false);
  row.ToggleEdgeGlow(premiumClaimable, true);
  row.RegularClaimButton.GetNode().SetActive(regularClaimable);
  row.PremiumCollectButton.GetNode().SetActive(premiumClaimable && premiumActive);
  row.SetPremiumUnlocked(premiumActive);
}

void EventSeasonRewardsController::SetupCollectButtonSubscriptions(int level, EventSeasonRewardRowView& row) {
  row.RegularClaimButton.OnClick().Subscribe(seasonLifecycle_,
                                             [this, level, &row] { ClaimRewards(level, false, row); });
  row.PremiumCollectButton.OnClick().Subscribe(seasonLifecycle_,
                                               [this, level, &row] { ClaimRewards(level, true, row); });
  if (level >= 2)
    row.SetSkipCostText(
        ScriptLocalization::Get("EventSeasonSkip", InLineStringSpriteService::GetSuperCashIconInlineString() +
                                                       std::to_string(levels_.GetCostToSkipLevel(level - 1))));
}

void EventSeasonRewardsController::ClaimRewards(int level, bool isPremium, EventSeasonRewardRowView& row) {
  rewards_.ClaimRewards(level, isPremium);
  // An earlier claim's marks that have not grown yet show at once.
  rewardClaimLifecycle_.Reset();
  row.PrepareCheckMarks(animations_, isPremium);
  auto started = std::make_shared<bool>(false);
  Disposable([this, &row, isPremium, started] {
    if (!*started) row.FinishCheckMarks(animations_, isPremium);
  }).AddTo(rewardClaimLifecycle_);
  // The marks grow once the reward's popup, or the missing-out panel, has gone.
  bus_.OnEvent<EventSeasonRewardCollectionFinishedCommand>().First().Subscribe(
      rewardClaimLifecycle_, [this, &row, isPremium, started] {
        *started = true;
        row.AnimateCheckMark(rewardClaimLifecycle_, animations_, isPremium);
      });
  row.ToggleEdgeGlow(false, isPremium);
  (isPremium ? row.PremiumCollectButton : row.RegularClaimButton).GetNode().SetActive(false);
}

void EventSeasonRewardsController::SetupLevel(IEventSeasonPersistence& season) {
  const int seasonId = season.SeasonId();
  CombineLatest(experience_.ExperiencePoints(), experience_.Level(), [](int experience, int level) {
    return std::pair(experience, level);
  }).Where([](const std::pair<int, int>& state) {
      return state.second > 0;
    }).Subscribe(seasonLifecycle_, [this, seasonId](const std::pair<int, int>& state) {
    UpdateTopProgressBar(state.first, state.second, seasonId);
  });
  experience_.ExperiencePoints().Subscribe(seasonLifecycle_,
                                           [this, &season](int) { OnExperiencePointsChanged(season); });
}

void EventSeasonRewardsController::UpdateTopProgressBar(int experience, int level, int seasonId) {
  view_.SetCurrentLevel(level);
  if (level >= rewardTable_.GetMaxLevel(seasonId)) {
    view_.SetProgressBarText(ScriptLocalization::Done());
    view_.SetProgress(1);
    view_.SetNextLevelShieldEnabled(false);
    return;
  }
  const int from = levels_.GetTotalExperiencePoints(level);
  const int to = levels_.GetTotalExperiencePoints(level + 1);
  view_.SetProgressBarText(Format("{0}/{1}", experience - from, to - from));
  view_.SetProgress(to > from ? static_cast<float>(experience - from) / static_cast<float>(to - from) : 1.0f);
  view_.SetNextLevelShieldEnabled(true);
  view_.SetNextLevel(level + 1);
}

void EventSeasonRewardsController::OnExperiencePointsChanged(IEventSeasonPersistence& season) {
  const int seen = season.SeenExperiencePoints().Value();
  const int experience = experience_.ExperiencePoints().Value();
  if (seen >= experience) {
    UpdateProgressBars(0, experience, false);
    return;
  }
  UpdateProgressBars(seen, experience, true);
  season.SeenExperiencePoints().Set(experience);
}

void EventSeasonRewardsController::UpdateProgressBars(int from, int to, bool animate) {
  progressBarLifecycle_.Reset();
  std::vector<int> thresholds;
  for (std::size_t index = 0; index < spawnedRows_.size(); ++index)
    thresholds.push_back(levels_.GetTotalExperiencePoints(static_cast<int>(index) + 1));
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
  const double seconds = std::clamp((to - from) / speed, MinPathSeconds, MaxPathSeconds);
  TweenValue(progressBarLifecycle_, static_cast<double>(from), static_cast<double>(to), seconds,
             [this, minLevel, maxLevel, thresholds](double value) {
               UpdateProgressBar(value, minLevel, maxLevel, thresholds);
             })
      .SetEase(animations_.ExperiencePointsEase())
      .CompleteOnDispose();
}

void EventSeasonRewardsController::UpdateProgressBar(double experience, int minLevel, int maxLevel,
                                                     const std::vector<int>& thresholds) {
  for (std::size_t index = 0; index < spawnedRows_.size() && index < thresholds.size(); ++index) {
    const int level = static_cast<int>(index) + 1;
    EventSeasonRewardRowView& row = *spawnedRows_[index];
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

void EventSeasonRewardsController::UpdateLevelDependent(int level, IEventSeasonPersistence& season) {
  skipButtonLifecycle_.Reset();
  const bool bought = season.IsPremiumOfferBought().Value();
  const int maxLevel = rewardTable_.GetMaxLevel(season.SeasonId());
  for (std::size_t index = 0; index < spawnedRows_.size(); ++index) {
    // The skip leads from the current level to the next, on the next level's row; none beyond the last.
    const bool skipRow = static_cast<int>(index) == level && bought && level < maxLevel;
    spawnedRows_[index]->ShowSkipButton(skipRow);
  }
  if (level < maxLevel && level >= 0 && level < static_cast<int>(spawnedRows_.size()) && bought) {
    EventSeasonRewardRowView& row = *spawnedRows_[level];
    row.SkipButton.OnClick().Subscribe(skipButtonLifecycle_, [this, level] { OpenConfirmSkipPanel(level); });
    row.GetArrowAnimation(skipButtonLifecycle_, animations_);
  }
}

void EventSeasonRewardsController::OpenConfirmSkipPanel(int level) {
  const int cost = levels_.GetCostToSkipLevel(level);
  confirmations_.ConfirmSkipEventSeasonLevelWithSuperCash(level, cost)
      .Then(disposer_, [this, level](ConfirmationPopupResult result) {
        if (result == ConfirmationPopupResult::Confirmed) experience_.SkipLevel(level);
      });
}

void EventSeasonRewardsController::UpdateOfferDependentGraphics(bool bought) {
  view_.SetOfferBought(bought);
  view_.SetProgressBarFillImage(config_.GetHeaderExperienceBarSprite(bought));
  view_.SetLevelShieldIcons(config_.GetLevelShieldSprite(bought));
  for (EventSeasonRewardRowView* row : spawnedRows_) {
    row->SetProgressBarFillSprite(config_.GetExperiencePathProgressBarSprite(bought));
    row->SetMilestoneMarkerSprite(config_.GetLevelShieldSprite(bought));
  }
}

void EventSeasonRewardsController::UpdateTutorialArrow(IEventSeasonPersistence& season, bool tutorialActive,
                                                       bool bought, int level) {
  std::size_t remembered = 0;
  for (std::size_t index = 0; index < spawnedRows_.size(); ++index) {
    spawnedRows_[index]->SetTutorialArrowActive(false, bought);
    if (static_cast<int>(index) + 1 > level) break;
    if (!rewards_.GetAvailableRewards(season, static_cast<int>(index) + 1, bought).empty()) remembered = index;
  }
  if (!spawnedRows_.empty()) spawnedRows_[remembered]->SetTutorialArrowActive(tutorialActive, bought);
}

void EventSeasonRewardsController::SetupInfoBanner(IEventSeasonPersistence& season) {
  for (EventSeasonRewardRowView* row : spawnedRows_) {
    row->XpInfoBannerButton.OnClick().Subscribe(seasonLifecycle_, [this] {
      bus_.Publish(OpenTextBannerEvent{ScriptLocalization::EventSeasonExperienceInfoPopUp()});
    });
    row->PremiumLockOverlayButton.OnClick().Subscribe(seasonLifecycle_, [this, &season] {
      if (season.IsPremiumOfferBought().Value()) return;
      bus_.Publish(OpenTextBannerEvent{EventSeasonLocalization::PremiumInfoPopUp(lastDisplayedSeason_)});
    });
  }
}

void EventSeasonRewardsController::SetupClock(EventSeasonState state) {
  view_.SetSeasonState(state);
  if (state == EventSeasonState::SeasonFinished) {
    view_.SetTimerText(ScriptLocalization::EventSeasonTimerEnd());
    return;
  }
  if (state != EventSeasonState::SeasonActive) return;
  IUiClock& clock = clocks_.GetClock(view_.ClockParent, false, Ease::OutBounce, ClockTickSeconds);
  UpdateTime(season_.EndTimeLeftSeconds().Value(), clock);
  season_.EndTimeLeftSeconds().SkipLatestValueOnSubscribe().Subscribe(seasonLifecycle_,
                                                                      [this, &clock](std::int64_t seconds) {
                                                                        if (view_.GetNode().IsActiveInHierarchy())
                                                                          UpdateTime(seconds, clock);
                                                                      });
}

void EventSeasonRewardsController::UpdateTime(std::int64_t seconds, IUiClock& clock) {
  view_.SetTimerText(Format("{0} {1}", ScriptLocalization::EventEndsIn(),
                            NumberFormatter::ConvertTimeToString(TimeSpan::FromSeconds(static_cast<double>(seconds)),
                                                                 TimeSuffix::d, TimeSuffix::s, 2)));
  clock.Tick();
}

void EventSeasonRewardsController::ScrollToLatestLevel() {
  const int level = experience_.Level().Value();
  const int rows = static_cast<int>(spawnedRows_.size());
  if (level <= NonScrollingRowCount) {
    view_.ScrollToNormalizedPosition(1);
  } else if (level > rows - NonScrollingRowCount) {
    view_.ScrollToNormalizedPosition(0);
  } else {
    view_.ScrollToPosition(level - 1, spawnedRows_.front()->RowPreferredHeight());
  }
}

}  // namespace lw
