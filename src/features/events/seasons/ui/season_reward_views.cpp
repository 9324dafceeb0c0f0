/*
 * Paints and animates the tiles, rows and shelf in which season rewards are shown. A row finds its
 * items in Bind, and from then on changes to a track's items go through ForEachItem, which visits
 * hidden ones as well. The arrow bounce and the check marks are tween sequences tied to the
 * caller's owner. For popups, EventSeasonRewardItemService takes loose tiles from a pool, sets
 * them up from the reward data and hands them back when asked.
 */
#include "features/events/seasons/ui/season_reward_views.h"

#include <algorithm>

#include "engine/tween/node_tweens.h"
#include "engine/ui/layout.h"
#include "features/events/seasons/season_interfaces.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_interfaces.h"
#include "utility/text/colors.h"

namespace lw {

void EventSeasonRewardItemView::SetDescriptionText(std::string text) {
  // Asked before the move below, after which the text's content is no longer known.
  descriptionParent_.SetActive(!text.empty());
  description_.SetText(std::move(text));
}

void EventSeasonRewardItemView::SetClaimed(bool claimed) {
  CheckMark.GetNode().SetActive(claimed);
  DarkOverlay.GetNode().SetActive(claimed);
}

void EventSeasonRewardHeaderRowView::SetBackgroundColor(Color color) {
  regularTile_.SetColor(color);
  premiumTile_.SetColor(color);
}

// Looks up Item0 and Item1 under each track's tile. Until this has run the arrays hold null
// pointers, which ForEachItem would dereference, so the calls that go through it have to come
// later.
void EventSeasonRewardRowView::Bind() {
  for (int slot = 0; slot < SlotsPerTrack; ++slot) {
    const std::string name = "Item" + std::to_string(slot);
    regularItems_[slot] = &Child("RegularTile/RegularItems/" + name).Add<EventSeasonRewardItemView>();
    premiumItems_[slot] = &Child("PremiumTile/PremiumItems/" + name).Add<EventSeasonRewardItemView>();
  }
}

void EventSeasonRewardRowView::SetBackgroundColor(Color color) {
  regularTile_.SetColor(color);
  premiumTile_.SetColor(color);
}

void EventSeasonRewardRowView::SetProgressBarFill(float fill) {
  progressBarFill_.SetFill(fill);
  pathDirt_.SetFill(fill);
}

void EventSeasonRewardRowView::ShowSkipButton(bool show) {
  SkipButton.GetNode().SetActive(show);
  skipArrow_.SetActive(show);
}

// Touches only these active flags: claimed marks, sprites, colours and glows stay as last set, and
// whoever fills the row again has to set them.
void EventSeasonRewardRowView::Reset() {
  pathBottom_.SetActive(true);
  for (bool premium : {false, true})
    ForEachItem(premium, [](EventSeasonRewardItemView& item) { item.SetActive(false); });
}

void EventSeasonRewardRowView::SetClaimed(bool claimed, bool isPremium) {
  ForEachItem(isPremium, [claimed](EventSeasonRewardItemView& item) { item.SetClaimed(claimed); });
}

void EventSeasonRewardRowView::ToggleEdgeGlow(bool show, bool isPremium) {
  ForEachItem(isPremium, [show](EventSeasonRewardItemView& item) { item.SetEdgeGlowVisible(show); });
}

void EventSeasonRewardRowView::ToggleRotunda(bool show) {
  for (bool premium : {false, true})
    ForEachItem(premium, [show](EventSeasonRewardItemView& item) { item.SetRotundaVisible(show); });
}

void EventSeasonRewardRowView::SetItemBackgrounds(bool reached, Color lockedColor, const Sprite& defaultBackground,
                                                  const Sprite& freeBackground, const Sprite& premiumBackground) {
  for (bool premium : {false, true}) {
    // An unreached level looks the same on both tracks; the track picks the background only once
    // the level is reached.
    const Sprite& background = !reached ? defaultBackground : premium ? premiumBackground : freeBackground;
    ForEachItem(premium, [&](EventSeasonRewardItemView& item) {
      item.SetItemBackground(background);
      item.SetItemColor(reached ? VTLColor::White : lockedColor);
    });
  }
}

void EventSeasonRewardRowView::SetTutorialArrowActive(bool active, bool offerBought) {
  regularArrow_.SetActive(active && !offerBought);
  premiumArrow_.SetActive(active && offerBought);
}

void EventSeasonRewardRowView::SetMilestoneMarkerSpriteColor(bool reached) {
  progressBarFill_.SetColor(reached ? VTLColor::LightGray : VTLColor::White);
  unlockEffect_.GetNode().SetActive(reached);
}

void EventSeasonRewardRowView::ForEachItem(bool isPremium,
                                           const Callback<void(EventSeasonRewardItemView&)>& action) const {
  for (EventSeasonRewardItemView* item : TrackItems(isPremium)) action(*item);
}

// Each loop goes out and back, so it lasts twice the configured duration. The place and scale at
// the time of the call count as home: called in mid-bounce, it would take the shifted place for
// home.
Tween EventSeasonRewardRowView::GetArrowAnimation(IDisposer& owner, const IEventSeasonAnimationsConfig& config) {
  Node& arrow = skipArrow_;
  const Vec2 home = arrow.Position();
  const Vec2 homeScale = arrow.Scale();
  const Vec2 distance = config.ArrowBounceDistance();
  const Vec2 scale = config.ArrowBounceScale();
  const double seconds = config.ArrowBounceDuration();
  const Ease ease = config.ArrowBounceEase();
  Sequence bounce = TweenSequence(owner);
  // The configured scale is added to the arrow's own, not multiplied: from 1 with 0.2 it grows to
  // 1.2.
  bounce.Append(TweenMove(bounce, arrow, home + distance, seconds).SetEase(ease))
      .Join(TweenScale(bounce, arrow, homeScale + scale, seconds).SetEase(ease))
      .Append(TweenMove(bounce, arrow, home, seconds).SetEase(ease))
      .Join(TweenScale(bounce, arrow, homeScale, seconds).SetEase(ease));
  // Killed where it stands, it would leave the arrow off its place: it is put back.
  bounce.SetLoops(Tween::Forever, LoopType::Restart).OnKill([handle = Handle<Node>(arrow), home, homeScale] {
    // The row may be gone by the time the tween is killed, so the node is asked for again through
    // its handle.
    if (Node* node = handle.Get()) {
      node->SetPosition(home);
      node->SetScale(homeScale);
    }
  });
  return bounce;
}

void EventSeasonRewardRowView::PrepareCheckMarks(const IEventSeasonAnimationsConfig& config, bool isPremium) {
  SetClaimed(true, isPremium);
  const Color end = config.OverlayEndColor();
  ForEachItem(isPremium, [end](EventSeasonRewardItemView& item) {
    // Already the end colour, only transparent, so the later blend changes nothing but the alpha.
    item.DarkOverlay.SetColor(end.WithAlpha(0));
    item.CheckMark.GetNode().SetScale(0);
  });
}

void EventSeasonRewardRowView::FinishCheckMarks(const IEventSeasonAnimationsConfig& config, bool isPremium) {
  SetClaimed(true, isPremium);
  const Color end = config.OverlayEndColor();
  ForEachItem(isPremium, [end](EventSeasonRewardItemView& item) {
    item.DarkOverlay.SetColor(end);
    item.CheckMark.GetNode().SetScale(1);
  });
}

// Expects PrepareCheckMarks to have run, as the tweens start from the present colour and scale.
// The overlays blend first and the marks grow after them: 0.3 seconds of blending and 0.2 of
// growing take 0.5 in all, for one item or two.
Sequence EventSeasonRewardRowView::AnimateCheckMark(IDisposer& owner, const IEventSeasonAnimationsConfig& config,
                                                    bool isPremium) {
  const Color end = config.OverlayEndColor();
  Sequence marks = TweenSequence(owner);
  bool first = true;
  ForEachItem(isPremium, [&](EventSeasonRewardItemView& item) {
    Tween blend =
        TweenColor(marks, item.DarkOverlay, end, config.OverlayBlendDuration()).SetEase(config.OverlayBlendEase());
    if (first) {
      marks.Append(blend);
    } else {
      marks.Join(blend);
    }
    first = false;
  });
  // Starts the second stage: the first mark is appended behind all the blends, and the others join
  // it.
  first = true;
  ForEachItem(isPremium, [&](EventSeasonRewardItemView& item) {
    Tween grow = TweenScale(marks, item.CheckMark.GetNode(), Vec2{1, 1}, config.CheckMarkScaleDuration())
                     .SetEase(config.CheckMarkScaleEase());
    if (first) {
      marks.Append(grow);
    } else {
      marks.Join(grow);
    }
    first = false;
  });
  marks.CompleteOnDispose();
  return marks;
}

void EventSeasonRewardShelfView::FitTo(std::size_t count) {
  SetActive(count > 0);
  const GridLayout* grid = tiles_.Get<GridLayout>();
  if (!grid || count == 0) return;
  const auto columns = static_cast<std::size_t>(std::max(grid->Columns(), 1));
  const auto maxRows = static_cast<std::size_t>(std::max(Data().Int("max-rows", 1), 1));
  // Rounds up, then caps: 7 tiles in 3 columns need (7 + 2) / 3 = 3 rows, and with max-rows at 2
  // the box gets 2.
  const auto rows = static_cast<float>(std::min((count + columns - 1) / columns, maxRows));
  const LayoutSettings& layout = grid->Settings();
  // Spacing lies only between rows. Two rows of 100 with spacing 10 and padding 5 above and below
  // make 200 + 10 + 10 = 220, to which the frame is added.
  const float tilesHeight =
      rows * grid->CellSize().Y + (rows - 1) * layout.Spacing.Y + layout.Padding.Top + layout.Padding.Bottom;
  GetNode().SetHeight(tilesHeight + Data().Float("frame"));
}

std::string SeasonRewardDescription(const EventSeasonReward& reward, const IConsumableItemModelPool& items) {
  IConsumableItem* item = items.GetConsumableItem(reward.ItemId);
  return item ? ConsumableTexts::GetEventSeasonRewardDescription(item->Consumable(), reward.Amount) : std::string();
}

std::vector<EventSeasonRewardItemView*> EventSeasonRewardItemService::SpawnRewardItems(
    const std::vector<EventSeasonReward>& rewards, Node& parent, const IConsumableItemModelPool& items) {
  std::vector<EventSeasonRewardItemView*> spawned;
  for (const EventSeasonReward& reward : rewards) {
    EventSeasonRewardItemView& view = pool_.Spawn(parent);
    view.SetItemSprite(Sprite::Named(sprites_.GetConsumableSprite(reward.ItemId)));
    // An item unknown to the pool gives an empty text, which hides the description's holder.
    view.SetDescriptionText(SeasonRewardDescription(reward, items));
    view.SetRotundaVisible(config_.IsSpecialItemTier(reward.UnlockLevel));
    // Set even where the values look like defaults, because a pooled tile still carries the state
    // of its last use.
    view.SetItemGlowVisible(true);
    view.SetSparkleParticlesVisible(false);
    view.SetEdgeGlowVisible(false);
    view.SetClaimed(false);
    view.SetItemColor(VTLColor::White);
    view.SetItemBackground(config_.GetItemBackgroundSprite(true));
    view.GetNode().SetPosition({});
    view.GetNode().SetScale(1);
    view.SetActive(true);
    spawned.push_back(&view);
  }
  return spawned;
}

// Tiles that are no longer spawned are passed over, so a list may still hold some that have
// already gone back.
void EventSeasonRewardItemService::DespawnRewardItems(const std::vector<EventSeasonRewardItemView*>& views) {
  for (EventSeasonRewardItemView* view : views)
    if (pool_.IsSpawned(*view)) pool_.Despawn(*view);
}

}  // namespace lw
