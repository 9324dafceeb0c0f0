/*
 * Fills the grid with views for the cards of one type and keeps them in step with those cards.
 * CollectibleGroupController picks the cards for the current tab, hands out views and attaches
 * controllers to them through CollectibleControllerPool. A tap travels over the event bus: the
 * tapped card's controller answers with description, darken and scroll commands, and the group
 * controller carries out the last two. Views pass from card to card, so a controller has to be
 * deactivated before its view goes to another.
 */
#include "features/collection/ui/card_grid.h"

#include <cmath>

#include "engine/tween/node_tweens.h"
#include "features/collection/collection_events.h"
#include "features/collection/ui/collection_config.h"
#include "features/collection/ui/collection_ui_events.h"
#include "features/collection/ui/collection_view.h"
#include "framework/events/event_bus.h"
#include "localization/script_localization.h"
#include "ui/audio/sound_service.h"

namespace lw {
namespace {

constexpr double ScrollSeconds = 0.5;
constexpr double DarkenSeconds = 0.3;
constexpr float DarkenAlpha = 0.4f;
// Where a card that is scrolled into view comes to lie: its centre this far below the grid's top edge.
constexpr float TopOutsideOffset = 55;
constexpr float BottomOutsideOffset = 255;

// Edges count as inside, so a card flush with the border of the area causes no scrolling.
bool Contains(const Rect& area, Vec2 point) {
  return point.X >= area.Min.X && point.X <= area.Max.X && point.Y >= area.Min.Y && point.Y <= area.Max.Y;
}

}  // namespace

CollectibleController::CollectibleController(ICollectible& card, CollectionView& panel, const CollectionConfig& config,
                                             ICollectionModel& model, ICollectionTutorialModel& tutorial,
                                             ICollectiblePool& pool, IMineIdentifierData& mines, IEventBus& bus)
    : card_(card),
      panel_(panel),
      config_(config),
      model_(model),
      tutorial_(tutorial),
      pool_(pool),
      mines_(mines),
      bus_(bus) {}

bool CollectibleController::IsDiscovered() const {
  return card_.Level().Value() > 0 || card_.Parts().Value() > 0;
}

// Binds the view to the card until Deactivate. It first detaches from an earlier view, then resets
// the arrows and the clicked mark by hand, since a reused view may still carry them from its
// previous card.
void CollectibleController::Activate(CollectibleView& view) {
  Deactivate();
  view_ = &view;
  view.SetTutorialArrows(false, false);
  if (tutorial_.IsCollectionTutorialCard(card_)) {
    model_.CollectibleNeedsSelection().Subscribe(lifecycle_, [this](bool) { UpdateTutorialArrows(); });
  }
  view.SetSprite(config_.GetSprite(card_.Identifier()));
  view.SetRarityColor(config_.GetColor(card_.Rarity()));
  view.SetClicked(false);
  CombineLatest(card_.Level(), card_.Parts(), [](int level, std::int64_t parts) {
    return level > 0 || parts > 0;
  }).Subscribe(lifecycle_, [&view](bool discovered) { view.SetDiscovered(discovered); });
  card_.Level().Subscribe(lifecycle_, [&view](int level) { view.SetLevel(level); });
  view.NewCardEffect.SetActive(false);
  card_.NewParts().Subscribe(lifecycle_, [&view](bool fresh) { view.NewCardEffect.SetActive(fresh); });
  // The multiplier display depends on both factor and state, so this subscription and the next
  // both set it, each reading the other value from the card.
  card_.ProductionFactor().Subscribe(
      lifecycle_, [this, &view](double factor) { view.SetMultiplier(factor, card_.State().Value()); });
  card_.State().Subscribe(lifecycle_, [this, &view](CollectibleState state) {
    view.SetSelected(state == CollectibleState::Active);
    view.SetMultiplier(card_.ProductionFactor().Value(), state);
  });
  CombineLatest(card_.Parts(), card_.RequiredPartsForNextLevelUp(), [](std::int64_t parts, std::int64_t required) {
    return std::pair{parts, required};
  }).Subscribe(lifecycle_, [&view](std::pair<std::int64_t, std::int64_t> progress) {
    view.SetProgress(progress.first, progress.second);
  });
  FollowSecondaryEffect(view);
  // The tap goes out on the bus instead of straight to OnClicked, because the controllers of the
  // other shown cards must hear it too and drop their clicked mark.
  view.CollectibleButton.OnClick().Subscribe(lifecycle_, [this] { bus_.Publish(CollectibleClickedEvent{&card_}); });
  bus_.OnEvent<CollectibleClickedEvent>().Subscribe(lifecycle_,
                                                    [this](const CollectibleClickedEvent& e) { OnClicked(e); });
  card_.State().Subscribe(lifecycle_, [&view](CollectibleState state) {
    view.ActivateButton.SetInteractable(state == CollectibleState::Unlocked);
  });
  view.ActivateButton.OnClick().Subscribe(lifecycle_, [this] { ActivateCard(); });
}

// The secondary effect follows its factor, and the card's state when it has one.
void CollectibleController::FollowSecondaryEffect(CollectibleView& view) {
  const auto showSecondary = [this, &view] {
    view.SetSecondaryEffect(config_, card_.State().Value(), card_.SecondaryEffect(), card_.SecondaryEffectTargetId(),
                            mines_);
  };
  card_.SecondaryEffectFactor().Subscribe(lifecycle_, [showSecondary](double) { showSecondary(); });
  if (card_.SecondaryEffect() != CollectibleSecondaryEffect::NoEffect) {
    card_.State().Subscribe(lifecycle_, [showSecondary](CollectibleState) { showSecondary(); });
  }
}

// Does nothing without a view, so the new-parts indicator is reset only for a card that was
// attached to one.
void CollectibleController::Deactivate() {
  if (!view_) return;
  card_.ResetNewPartsIndicator();
  lifecycle_.Clear();
  view_ = nullptr;
}

void CollectibleController::ActivateCard() {
  if (card_.State().Value() != CollectibleState::Unlocked) return;
  SoundService::PlaySfxActivateCard();
  // Deselecting the others before SetActive avoids a moment with two active cards.
  pool_.DeSelectOther(card_);
  tutorial_.ActivatedCollectible();
  card_.SetActive();
  if (view_) view_->SetClicked(false);
  bus_.Publish(DarkenCollectibleCommand{false});
  UpdateTutorialArrows();
}

// Runs in the controller of every shown card for one tap. If B is tapped while A is clicked, A
// clears its mark and B takes over the mark and the description. A second tap on B clears it and
// gives the description back to the active card of its type.
void CollectibleController::OnClicked(const CollectibleClickedEvent& clicked) {
  if (!view_) return;
  CollectibleView& view = *view_;
  if (clicked.Collectible == &card_) {
    if (view.IsClicked()) {
      view.SetClicked(false);
      bus_.Publish(ChangeCollectibleDescriptionCommand{&pool_.GetActiveCollectible(card_.Type())});
      bus_.Publish(DarkenCollectibleCommand{false});
    } else {
      view.SetClicked(true);
      bus_.Publish(ChangeCollectibleDescriptionCommand{&card_});
      // An undiscovered card sends false, which also lifts the darkening left by a discovered card
      // tapped before it.
      bus_.Publish(DarkenCollectibleCommand{IsDiscovered()});
      ScrollIntoView();
    }
    view.NewCardEffect.SetActive(false);
  } else {
    view.SetClicked(false);
  }
  UpdateTutorialArrows();
}

void CollectibleController::UpdateTutorialArrows() {
  if (!view_) return;
  // The first arrow shows until the tutorial card is tapped, the second while it is clicked. A
  // card still at level 0 gets neither.
  const bool hint = tutorial_.IsCollectionTutorialCard(card_) && model_.CollectibleNeedsSelection().Value() &&
                    card_.Level().Value() > 0;
  view_->SetTutorialArrows(hint && !view_->IsClicked(), hint && view_->IsClicked());
}

// Scrolls when either of two opposite corners of the hit box lies outside the display area. The
// target is the distance between the card's centre in the content and the place where it should
// come to lie. With an offset of 600 and a height of 200 the centre is at 700: a card whose top
// left corner is visible gives |255 - 700| = 445, otherwise the result is |55 - 700| = 645.
void CollectibleController::ScrollIntoView() {
  if (card_.State().Value() == CollectibleState::Locked || !view_) return;
  const Rect area = panel_.DisplayArea.ScreenRect();
  const Rect box = view_->HitBoxForAutoScroll.ScreenRect();
  const Vec2 topLeft{box.Min.X, box.Max.Y};
  const Vec2 bottomRight{box.Max.X, box.Min.Y};
  const bool topLeftInside = Contains(area, topLeft);
  if (topLeftInside && Contains(area, bottomRight)) return;
  const float offset = topLeftInside ? BottomOutsideOffset : TopOutsideOffset;
  ScrollView& scroll = panel_.CollectibleGroup.Scroll;
  const float centreFromTop = scroll.OffsetOf(view_->GetNode()).Y + view_->GetNode().Size().Y / 2;
  bus_.Publish(ScrollCollectibleCommand{static_cast<int>(std::fabs(offset - centreFromTop))});
}

CollectibleControllerPool::CollectibleControllerPool(std::vector<std::unique_ptr<CollectibleController>> controllers) {
  for (auto& controller : controllers) {
    // The id is read before the move, as the pointer is empty afterwards. If two controllers share
    // an id, emplace keeps the first.
    const int id = controller->Card().Id();
    controllers_.emplace(id, std::move(controller));
  }
}

void CollectibleControllerPool::ActivateCollectible(int id, CollectibleView& view) {
  if (const auto found = controllers_.find(id); found != controllers_.end()) found->second->Activate(view);
}

void CollectibleControllerPool::DeactivateCollectible(int id) {
  if (const auto found = controllers_.find(id); found != controllers_.end()) found->second->Deactivate();
}

CollectibleGroupController::CollectibleGroupController(CollectionView& panel, ICollectionTabModel& tabs,
                                                       ICollectiblePool& pool, ICollectibleSortingStrategy& sorting,
                                                       IViewPool<CollectibleView>& views,
                                                       CollectibleControllerPool& controllers, IEventBus& bus,
                                                       IDisposer& disposer)
    : panel_(panel), pool_(pool), sorting_(sorting), views_(views), controllers_(controllers), bus_(bus) {
  tabs.CurrentActiveTab().Subscribe(disposer, [this](CollectibleType area) {
    if (area_ == area) return;
    area_ = area;
    SetUp();
  });
  // While the panel is inactive SetUp returns early and a tab change is merely remembered in
  // area_; enabling the panel then builds the grid for it.
  panel.OnEnabled().Subscribe(disposer, [this] { SetUp(); });
  Disposable([this] { ReturnAll(); }).AddTo(disposer);
}

CollectibleGroupController::~CollectibleGroupController() = default;

// Rebuilds the grid. The old controllers let go of their views before any view is handed on,
// otherwise two cards would write to the same one. Going from 12 cards to 9 reuses nine views and
// despawns three; going back spawns three.
void CollectibleGroupController::SetUp() {
  if (!area_ || !panel_.GetNode().IsActiveInHierarchy()) return;
  lifecycle_.Clear();
  std::vector<CollectibleView*> reusable;
  for (auto& [id, view] : shown_) {
    controllers_.DeactivateCollectible(id);
    reusable.push_back(view);
  }
  shown_.clear();
  cards_ = pool_.GetCollectiblesOfType(*area_);
  for (ICollectible* card : cards_) {
    CollectibleView* view = nullptr;
    if (!reusable.empty()) {
      view = reusable.back();
      reusable.pop_back();
    } else {
      view = &views_.Spawn(panel_.CollectibleGroup.CollectibleParent);
    }
    controllers_.ActivateCollectible(card->Id(), *view);
    shown_[card->Id()] = view;
  }
  // The areas hold different numbers of cards: what the last one needed more goes back.
  for (CollectibleView* surplus : reusable) views_.Despawn(*surplus);
  // These subscriptions live until the next SetUp or ReturnAll clears lifecycle_, so repeated
  // set-ups do not make one command run several times.
  pool_.OnPartsAdded().Subscribe(lifecycle_, [this] { Sort(); });
  bus_.OnEvent<ScrollCollectibleCommand>().Subscribe(
      lifecycle_, [this](const ScrollCollectibleCommand& command) { Scroll(command.NewPosition); });
  bus_.OnEvent<DarkenCollectibleCommand>().Subscribe(
      lifecycle_, [this](const DarkenCollectibleCommand& command) { Darken(command.Active); });
  Sort();
  panel_.CollectibleGroup.Scroll.SetOffset({0, 0});
}

void CollectibleGroupController::Sort() {
  // The index advances only for cards that have a view, which keeps the sibling order free of
  // gaps.
  int index = 0;
  for (ICollectible* card : sorting_.Sort(cards_)) {
    if (const auto found = shown_.find(card->Id()); found != shown_.end()) {
      found->second->GetNode().SetSiblingIndex(index++);
    }
  }
}

void CollectibleGroupController::Scroll(int position) {
  ScrollView& scroll = panel_.CollectibleGroup.Scroll;
  const float from = scroll.Offset().Y;
  // scrollTween_ holds one tween at a time, so a new scroll takes over from one still running,
  // starting at the offset reached so far.
  TweenValue(scrollTween_, from, static_cast<double>(position), ScrollSeconds, [&scroll](double y) {
    scroll.SetOffset({0, static_cast<float>(y)});
  }).SetEase(Ease::InOutSine);
}

void CollectibleGroupController::Darken(bool active) {
  TweenFade(darkenTween_, panel_.DarkenLayer.GetNode(), active ? DarkenAlpha : 0, DarkenSeconds)
      .SetEase(Ease::InOutSine);
}

// Controllers are detached before their views are despawned, so that no subscription writes to a
// view that is back in the pool.
void CollectibleGroupController::ReturnAll() {
  lifecycle_.Clear();
  for (auto& [id, view] : shown_) {
    controllers_.DeactivateCollectible(id);
    views_.Despawn(*view);
  }
  shown_.clear();
}

}  // namespace lw
