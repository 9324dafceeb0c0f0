/*
 * Builds reward cards from tiers. Create makes a card for each tier of a container and keeps its
 * state current through a refresh signal, while FillReachedCard fills a card that the caller owns
 * from the data of an unlock event. Both go through the same line helpers and ask
 * EventSeasonExperienceOfTiers for the experience to show. The lines made here, and the cards of
 * Create, are destroyed with the given owner.
 */
#include "features/events/rewards/ui/event_reward_cards.h"

#include "features/events/events_interfaces.h"
#include "features/events/rewards/ui/event_reward_texts.h"
#include "features/events/seasons/season_interfaces.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"

namespace lw {

namespace {

// Percent of the line's text size.
constexpr int LineIconSize = 120;

}  // namespace

// The last three pointers may be null; the experience of every tier is then 0 and the cards are
// otherwise filled as usual.
EventRewardCards::EventRewardCards(IViewFactory<RewardPackageView>& packages,
                                   IViewFactory<EventRewardTextLineView>& lines,
                                   IViewFactory<EventRewardBadgeView>& badgeLines, const IEventBadgesConfig& badges,
                                   const IEventMineProxyService& proxy, IEventBus& bus, IEventSeasonModel* seasons,
                                   const IEventMineRewardExperienceImporter* experience,
                                   const IEventMineService* events)
    : packages_(packages),
      lines_(lines),
      badgeLines_(badgeLines),
      badges_(badges),
      proxy_(proxy),
      bus_(bus),
      seasonExperience_{.Seasons = seasons, .Experience = experience, .Events = events} {}

int EventSeasonExperienceOfTiers::Of(int tier, bool startAtEndCounts) const {
  if (!Seasons || !Experience || !Events) return 0;
  const IEventSeasonPersistence* season = Seasons->LatestEventSeason().Value();
  const IEventDataModel* event = Events->CurrentEvent();
  if (!season || !event || Seasons->SeasonState().Value() != EventSeasonState::SeasonActive) return 0;
  const std::int64_t start = season->StartTime().Value().Ticks;
  const std::int64_t end = event->OriginalEndTime().Ticks;
  // With start and end both at tick 100, a card of Create gets 0, while the notification of a
  // reached tier still gets the tier's experience.
  if (startAtEndCounts ? start > end : start >= end) return 0;
  return Experience->GetExperiencePoints(tier);
}

std::vector<RewardPackageView*> EventRewardCards::Create(Node& layout, IEventRewardModelContainer& tiers,
                                                         Observable<Unit> refresh, IDisposer& owner) {
  std::vector<RewardPackageView*> cards;
  for (IEventRewardModel* tier : tiers.EventRewardModels()) {
    RewardPackageView& card = packages_.Instantiate(layout);
    // The card and the subscriptions below share one owner, so the captured card reference is not
    // used after the card has gone.
    card.GetNode().DestroyWith(owner);
    card.SetTitles(tier->RequiredShaft(), tier->RequiredShaftLevel(), tier->RequiredTotalLevel(),
                   tier->TimeToComplete());
    // Each line goes first: the item lines stand in the reverse of table order, the badge on top.
    AddRewardLines(card, tier->EventRewards(), owner);
    // Since each addition goes on top, items A and B, then the Elite text, then the badge read
    // from the top as badge, Elite text, B, A. Adding the badge earlier would bury it.
    if (tier->Badge()) {
      if (tier->Badge() == EventBadgeType::Elite) AddTextLine(card, ScriptLocalization::Get("EliteBadge"), owner);
      AddBadgeLine(card, tiers.Theme(), *tier->Badge(), owner);
    }
    // The text is made at the click and reads the tier and its container then, so both must live
    // at least as long as owner.
    card.InfoButton.OnClick().Subscribe(
        owner, [this, tier, &tiers] { bus_.Publish(OpenTextBannerEvent{EventRewardInfoText(*tier, &tiers)}); });
    // Everything that can change while the card is shown is read anew here; titles and lines are
    // set once above.
    const auto showState = [this, &card, tier] {
      card.SetVisible(true);
      card.SetExperienceGain(seasonExperience_.Of(tier->Tier(), false));
      card.SetState(tier->IsRewardUnlocked().Value());
      card.SetReachable(tier->TimeRequirementsMet());
    };
    // The first state is set directly, so the card is right even if refresh never emits.
    showState();
    refresh.Subscribe(owner, showState);
    cards.push_back(&card);
  }
  return cards;
}

int EventRewardCards::FillReachedCard(RewardPackageView& card, const EventRewardUnlockedEvent& reached,
                                      IDisposer& owner) {
  // The card is handed in and may still hold lines, which would otherwise stand among the new
  // ones.
  card.Clear();
  card.SetTitles(reached.RequiredShaft, reached.RequiredShaftLevel, reached.RequiredTotalLevel, reached.TimeToComplete);
  for (const EventReward& reward : reached.EventRewards) {
    AddTextLine(card, EventRewardDescription(reward, LineIconSize), owner);
  }
  // The unlock event carries no theme, so it comes from the proxy; without one the badge line is
  // left out.
  const std::optional<EventMineResource> theme = proxy_.EventMineResource();
  if (reached.Badge && *reached.Badge != EventBadgeType::None && theme) {
    AddBadgeLine(card, *theme, *reached.Badge, owner);
  }
  // Returned as well as shown, so that the caller can animate exactly the amount on the card.
  const int experience = seasonExperience_.Of(reached.Tier, true);
  card.SetExperienceGain(experience);
  card.SetState(true);
  card.SetReachable(true);
  return experience;
}

void EventRewardCards::AddRewardLines(RewardPackageView& card, const std::vector<EventReward>& rewards,
                                      IDisposer& owner) {
  for (const EventReward& reward : rewards) AddTextLine(card, EventRewardDescription(reward, LineIconSize), owner);
}

void EventRewardCards::AddTextLine(RewardPackageView& card, const std::string& text, IDisposer& owner) {
  EventRewardTextLineView& line = lines_.Instantiate(card.GetNode());
  line.GetNode().DestroyWith(owner);
  line.SetRewardText(text);
  card.AddReward(line.GetNode());
}

void EventRewardCards::AddBadgeLine(RewardPackageView& card, EventMineResource theme, EventBadgeType badge,
                                    IDisposer& owner) {
  EventRewardBadgeView& line = badgeLines_.Instantiate(card.GetNode());
  line.GetNode().DestroyWith(owner);
  line.SetBadgeImage(badges_.GetEventBadgeGraphic(badge).BadgeSprite);
  line.SetBadgeIconImage(badges_.GetEventMineBadgeIcon(theme));
  line.SetDescription(badges_.GetLocalizedBadgeName(theme, badge));
  card.AddReward(line.GetNode());
}

}  // namespace lw
