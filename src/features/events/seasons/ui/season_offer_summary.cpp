/*
 * Builds the block that tells, within an offer, what the season pass opens. CreateLine makes the
 * view, ties its node to the owner and fills the tiles from Summarize, which walks the premium
 * rewards of the latest season and counts them by kind. The values are read once, at creation;
 * nothing here subscribes to later changes.
 */
#include "features/events/seasons/ui/season_offer_summary.h"

#include "features/events/seasons/season_interfaces.h"
#include "framework/lifetime/disposer.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "utility/text/format.h"

namespace lw {

// Boosts and avatars count rewards, not amounts: two boost rewards with amounts 3 and 5 give
// Boosts = 2. Skill points add up the amounts instead.
SeasonPassSummary EventSeasonOfferConsumableController::Summarize(int seasonId) const {
  SeasonPassSummary summary;
  for (const EventSeasonReward& reward : rewards_.GetRewards(seasonId, true)) {
    IConsumableItem* entry = items_.GetConsumableItem(reward.ItemId);
    if (!entry) continue;
    switch (entry->Consumable().Type()) {
      case ConsumableType::Boost: ++summary.Boosts; break;
      // The points themselves: one item may hold several.
      case ConsumableType::SkillPoint:
        summary.SkillPoints += ConsumableTexts::GetRewardAmount(entry->Consumable(), reward.Amount);
        break;
      case ConsumableType::Avatar:
        // The increment yields the count before it, so only the first avatar finds 0 and gives the
        // tile its picture.
        if (summary.Avatars++ == 0) summary.AvatarSprite = sprites_.GetConsumableSprite(reward.ItemId);
        break;
      default: break;
    }
  }
  return summary;
}

Node& EventSeasonOfferConsumableController::CreateLine(Node& parent, const IConsumable&, IDisposer& owner) {
  EventSeasonOfferConsumableView& view = views_.Instantiate(parent);
  // Goes through a handle because the node may already be gone when the owner ends, and must not
  // be destroyed twice.
  Disposable([handle = Handle<Node>(view.GetNode())] {
    if (Node* node = handle.Get()) node->Destroy();
  }).AddTo(owner);
  view.SetHeaderText(ScriptLocalization::EventSeasonPassRewards());
  const std::shared_ptr<const IEventSeasonConfiguration> config = proxy_.Config().Value();
  // Stays empty without a configuration or when the colour cannot be parsed; header and borders
  // then keep the view's own colours.
  const std::optional<Color> header = config ? Color::Parse(config->OfferImages().HeaderColor) : std::optional<Color>();
  if (header) view.SetHeaderColor(*header);
  IEventSeasonPersistence* latest = season_.LatestEventSeason().Value();
  // Without a season there is nothing to count: the tiles are hidden and the header alone remains.
  if (!latest) {
    for (EventSeasonOfferRewardView* tile : {&view.Boosts, &view.SkillPoints, &view.Avatars, &view.ManyMore})
      tile->SetVisible(false);
    return view.GetNode();
  }
  const SeasonPassSummary summary = Summarize(latest->SeasonId());
  // The bound is inclusive: the season whose id equals the minimum already shows this tile.
  view.ManyMore.SetVisible(latest->SeasonId() >= visuals_.MinEventSeasonId());
  for (EventSeasonOfferRewardView* tile : {&view.Boosts, &view.SkillPoints, &view.Avatars, &view.ManyMore})
    if (header) tile->SetBorderColor(*header);
  view.Boosts.SetAmountText(Format("x{0}", summary.Boosts));
  view.SkillPoints.SetAmountText(Format("x{0}", summary.SkillPoints));
  // A track without avatars leaves out their tile rather than show an empty one.
  view.Avatars.SetVisible(summary.Avatars > 0);
  view.Avatars.SetAmountText(Format("x{0}", summary.Avatars));
  view.Avatars.SetRewardImage(summary.AvatarSprite.empty() ? Sprite() : Sprite::Named(summary.AvatarSprite));
  return view.GetNode();
}

}  // namespace lw
