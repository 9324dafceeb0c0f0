/*
 * Runs the panel in which chests are paged through and opened. The factory makes one controller
 * for each chest type, and the panel controller keeps them until its view is released. Turning a
 * page moves the selected index, and with it the chest that can be tapped. A tap passes the
 * tutorial's gates, books the chest's contents at once, and then starts a state machine that plays
 * the opening through a stage. The arrows and further openings wait until that machine is idle;
 * its finished event closes the panel or selects the next page.
 */
#include "features/collection/ui/open_chest_panel.h"

#include <algorithm>
#include <cmath>

#include "analytics/transactions.h"
#include "engine/tween/node_tweens.h"
#include "features/collection/collection_analytics.h"
#include "features/collection/collection_events.h"
#include "features/collection/open_chest_state_machine.h"
#include "features/collection/ui/collection_config.h"
#include "features/collection/ui/collection_ui_events.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "ui/audio/sound_service.h"

namespace lw {
namespace {

constexpr double PageGlideSeconds = 0.25;
// A swipe over this share of a page turns it.
constexpr float PageTurnShare = 0.15f;
constexpr Color DimmedChest{0.25f, 0.25f, 0.25f, 1};

}  // namespace

// ---- Paging ----

float PagingScrollView::PageWidth() const {
  // At least 1, because OnEndDrag divides by this width and a node that is not laid out may have
  // none.
  return std::max(GetNode().Size().X, 1.0f);
}

int PagingScrollView::PageCount() const {
  int count = 0;
  // Hidden chests take up no page. The panel controller uses the page number as an index into its
  // list of shown chests, so the two have to agree.
  for (const Node* page : Content().Children()) count += page->IsActiveSelf() ? 1 : 0;
  return count;
}

void PagingScrollView::GoToPage(int page, bool animated) {
  const int last = std::max(PageCount() - 1, 0);
  // Pages out of range are clamped, not refused: with 3 pages, 5 becomes 2 and -1 becomes 0, and
  // without pages the result is 0. Step and OnEndDrag rely on this and simply ask for one page
  // more or less.
  page = std::clamp(page, 0, last);
  const float target = PageWidth() * static_cast<float>(page);
  if (animated) {
    TweenValue(glide_, Offset().X, target, PageGlideSeconds, [this](double x) {
      SetOffset({static_cast<float>(x), 0});
    }).SetEase(Ease::OutQuad);
  } else {
    // A glide still under way would overwrite the offset set here.
    glide_.Clear();
    SetOffset({target, 0});
  }
  // Checked only after the offset has been dealt with: a swipe too short to turn the page must
  // still glide back, but listeners need not hear of it.
  if (page == page_) return;
  page_ = page;
  pageChanged_.OnNext(page);
}

void PagingScrollView::ResetToStart() {
  const int page = start_ == StartPosition::First  ? 0
                   : start_ == StartPosition::Last ? std::max(PageCount() - 1, 0)
                                                   : page_;
  // No clamped page equals -1, so GoToPage reports the start page even if it was the current one.
  // The page is worked out beforehand, as the middle position reads page_.
  page_ = -1;
  GoToPage(page, false);
}

void PagingScrollView::OnBeginDrag(const PointerEvent& event) {
  glide_.Clear();
  dragStart_ = Offset().X;
  ScrollView::OnBeginDrag(event);
}

void PagingScrollView::OnEndDrag(const PointerEvent& event) {
  ScrollView::OnEndDrag(event);
  // Stopped after the base class has ended its drag, so that no leftover momentum works against
  // the glide to the page.
  StopMovement();
  const float moved = Offset().X - dragStart_;
  // Taken from where the drag began, which may be in the middle of a glide: a start at 500 with
  // pages 400 wide is 1.25 pages and rounds to page 1.
  const int from = static_cast<int>(std::lround(dragStart_ / PageWidth()));
  int page = from;
  // With pages 400 wide the threshold is 60: moving by 70 turns the page, moving by 50 glides
  // back. However long the swipe, it turns one page at most.
  if (moved > PageWidth() * PageTurnShare) page = from + 1;
  if (moved < -PageWidth() * PageTurnShare) page = from - 1;
  GoToPage(page);
}

// ---- Views ----

void ChestView::Setup(const ChestSpritePack& pack) {
  bottom_.SetSprite(pack.ChestBottomSprite);
  ChestTopImage.SetSprite(pack.ChestTopClosedSprite);
  ChestShineEffect.SetActive(false);
}

void ChestView::SetIsHighlighted(bool highlighted) {
  const Color tint = highlighted ? Color{} : DimmedChest;
  bottom_.SetColor(tint);
  ChestTopImage.SetColor(tint);
}

void OpenChestPanelView::Bind() {
  BasePanelView::Bind();
  Attributes data = Data();
  // Built here because its layout comes from the template's attributes, which are read while
  // binding.
  grid_ = std::make_unique<GridPositionsUi>(Child("GridPositionsUi"), data.Int("grid-columns", 3),
                                            data.Float("grid-row-spacing", 50), data.Float("grid-padding", 0));
}

// The overlay and the open and close buttons exclude each other. A tap on the overlay skips the
// running animation, so opening and closing stay out of reach as long as it is up.
void OpenChestPanelView::SetOverlayButtonVisible(bool visible) {
  OverlayButton.GetNode().SetActive(visible);
  OpenButton.GetNode().SetActive(!visible);
  CloseButton.GetNode().SetActive(!visible);
}

// ---- One chest type ----

ChestController::ChestController(ChestView& view, ICollectibleChestTypeModel& chest, ICollectiblePool& cards,
                                 ICollectibleTargetChestsData& targetChests, ITransactionHandlerService& transactions,
                                 IEventBus& bus, IDisposer& disposer)
    : view_(view), chest_(chest), cards_(cards), targetChests_(targetChests), transactions_(transactions), bus_(bus) {
  chest.ChestsAmount().Subscribe(disposer, [this](int amount) {
    view_.SetChestAmount(amount);
    UpdateVisibility();
  });
  forceVisible_.Subscribe(disposer, [this](bool) { UpdateVisibility(); });
  view.SetTutorialArrowVisible(chest.Type() == ChestType::Tutorial);
}

// Runs on a change of the amount and of the forced visibility, since either can decide alone.
// Forcing lets a chest stay on its page for its animation when its amount is already 0.
void ChestController::UpdateVisibility() {
  view_.GetNode().SetActive(chest_.ChestsAmount().Value() > 0 || forceVisible_.Value());
}

// Goes with being the chest of the current page: the others are dimmed and lose their overlay, and
// the target mark shows only on a current chest that has target data.
void ChestController::SetChestButtonInteractable(bool interactable) {
  view_.SetChestButtonInteractable(interactable);
  view_.SetIsHighlighted(interactable);
  view_.SetChestOverlayVisible(interactable);
  view_.SetIsTargetChest(interactable && targetChests_.ContainsInfoAbout(chest_.Type()));
}

// Settles the whole opening before anything is animated: the chest is opened, the transaction
// reported and the parts added. The returned list serves the animation alone, so skipping that
// changes nothing in what the player receives.
std::vector<CollectibleAnimationData> ChestController::OpenChest() {
  const std::vector<CollectibleGain> gains = chest_.Open();
  bus_.Publish(ChestOpenedEvent{chest_.Type()});
  TransactionLines received;
  std::vector<CollectibleAnimationData> animations;
  for (const CollectibleGain& gain : gains) {
    ICollectible* card = cards_.GetCollectibleByIdentifier(gain.Identifier);
    // A gain whose card the pool does not know is neither reported nor animated, though AddParts
    // is still handed the complete list.
    if (!card) continue;
    // Reported for a card at its highest level as well, while the check below keeps such a card
    // out of the animation.
    received.push_back(CollectibleCardTransactionData(gain.Amount, card->Rarity(), card->Id()));
    // Taken before the parts arrive, so that the opening starts from where the card stood.
    if (card->Level().Value() < card->MaxLevel()) animations.emplace_back(*card, gain.Amount);
  }
  transactions_.OnTransaction(TransactionSource::OpenChest, {OpenChestTransactionData(chest_.Type())}, received, {});
  cards_.AddParts(gains);
  return animations;
}

// ---- The pages ----

ChestPagesFactory::ChestPagesFactory(ICollectibleChestsPool& chests, ICollectiblePool& cards,
                                     ICollectibleTargetChestsData& targetChests,
                                     ITransactionHandlerService& transactions, const CollectionConfig& config,
                                     IEventBus& bus)
    : chests_(chests),
      cards_(cards),
      targetChests_(targetChests),
      transactions_(transactions),
      config_(config),
      bus_(bus) {}

// Regular chests come first in the order given, and target chests follow, sorted. Given A, a
// target of rarity 2, B and a target of rarity 1, the pages are A, B, the target of rarity 1, then
// that of rarity 2.
std::vector<ICollectibleChestTypeModel*> ChestPagesFactory::ChestOrder(
    const std::vector<ICollectibleChestTypeModel*>& chests, const ICollectibleTargetChestsData& targetChests) {
  std::vector<ICollectibleChestTypeModel*> regular;
  std::vector<ICollectibleChestTypeModel*> target;
  for (ICollectibleChestTypeModel* chest : chests) {
    (targetChests.ContainsInfoAbout(chest->Type()) ? target : regular).push_back(chest);
  }
  std::ranges::stable_sort(target, [&targetChests](ICollectibleChestTypeModel* a, ICollectibleChestTypeModel* b) {
    const auto key = [&targetChests](ICollectibleChestTypeModel* chest) {
      // Pairs compare by their first part, so the area decides only between chests of equal
      // rarity; equal pairs keep their given order through the stable sort.
      return std::pair{static_cast<int>(targetChests.GetChestRarity(chest->Type())),
                       static_cast<int>(targetChests.GetChestArea(chest->Type()))};
    };
    return key(a) < key(b);
  });
  regular.insert(regular.end(), target.begin(), target.end());
  return regular;
}

std::vector<std::unique_ptr<ChestController>> ChestPagesFactory::CreateChestViews(Node& parent,
                                                                                  IDisposer& owner) const {
  std::vector<std::unique_ptr<ChestController>> controllers;
  // Measured one node further up, since the parent holds the pages side by side and its own width
  // need not be that of one page. Paging moves by whole widths of the scroll node, so pages of
  // another width would drift away from its stops.
  const float pageWidth = parent.Parent() ? parent.Parent()->Size().X : parent.Size().X;
  for (ICollectibleChestTypeModel* chest : ChestOrder(chests_.GetAllChestTypeModels(), targetChests_)) {
    ChestView& view = Instantiate<ChestView>(config_.Templates.ChestPrefab, parent);
    const ChestType type = chest->Type();
    view.GetNode().SetName("Chest" + EnumName(type));
    view.GetNode().SetWidth(pageWidth);
    view.Setup(config_.ChestsConfig.GetChestSpritePack(type));
    const bool target = targetChests_.ContainsInfoAbout(type);
    view.SetIsTargetChest(target);
    if (target) {
      view.SetRarityColor(config_.GetColor(targetChests_.GetChestRarity(type)));
      view.SetAreaIcon(config_.ChestsConfig.GetAreaIcon(targetChests_.GetChestArea(type)));
    } else {
      view.SetRarityColor(config_.GetColor(ToRarity(type)));
    }
    controllers.push_back(
        std::make_unique<ChestController>(view, *chest, cards_, targetChests_, transactions_, bus_, owner));
  }
  return controllers;
}

// ---- One opening ----

class OpenChestStage final : public IOpenChestStage {
 public:
  OpenChestStage(OpenChestPanelView& panel, ChestController& chest, const CollectionConfig& config,
                 const OpenChestFactory& factory, const std::vector<CollectibleAnimationData>& gains)
      : panel_(panel),
        chest_(chest),
        config_(config),
        pack_(config.ChestsConfig.GetChestSpritePack(chest.Model().Type())) {
    // The order of the gains becomes the order of the animators, and CardStart and CardEnd address
    // a card by its place in it.
    for (const CollectibleAnimationData& gain : gains) {
      cards_.push_back(factory.CreateCardAnimator(gain, panel.CardStartingPosition, panel.Grid()));
    }
  }

  double ChestUnlockSeconds() const override { return config_.AnimationTimeConfig.ChestUnlock; }
  int CardCount() const override { return static_cast<int>(cards_.size()); }
  void SetChestOverlayVisible(bool visible) override { chest_.View().SetChestOverlayVisible(visible); }
  void SetChestForceVisible(bool visible) override { chest_.SetForceVisible(visible); }
  void SetOverlayButtonVisible(bool visible) override { panel_.SetOverlayButtonVisible(visible); }
  Tween ChestOpening(IDisposer& owner, double seconds) override {
    return ChestOpeningClip(owner, chest_.View(), pack_, seconds);
  }
  Tween CardStart(IDisposer& owner, int index, double delay) override {
    // An index outside the cards throws, also after DeleteCards has emptied the list, instead of
    // reading past its end.
    return cards_.at(index)->CreateStartAnimationSequence(owner, delay);
  }
  Tween ChestEnd(IDisposer& owner, double durationFactor, bool chestsLeft) override {
    return ChestEndClip(owner, chest_.View(), pack_, durationFactor, chestsLeft);
  }
  Tween CardEnd(IDisposer& owner, int index) override { return cards_.at(index)->CreateEndAnimationSequence(owner); }
  bool ChestsLeft() const override { return chest_.Model().ChestsAmount().Value() > 0; }
  // Returns the chest to closed, upright, opaque and full size, whatever point the clips had
  // reached. A property that a clip newly animates has to be put back here too, or the next
  // opening starts from its last value.
  void ResetChest() override {
    ChestView& view = chest_.View();
    view.ChestTopImage.SetSprite(pack_.ChestTopClosedSprite);
    view.ChestTopImage.GetNode().SetRotation(0);
    view.ChestShineEffect.SetActive(false);
    view.ChestCanvasGroup.SetAlpha(1);
    view.ChestGroup.SetScale(1);
    view.ChestGroup.SetRotation(0);
  }
  void ResetCardGrid() override { panel_.Grid().ResetCards(); }
  void DeleteCards() override {
    // Delete needs the animators, so it comes before clear() destroys them. Afterwards CardCount()
    // is 0.
    for (const auto& card : cards_) OpenChestFactory::Delete(*card);
    cards_.clear();
  }

 private:
  OpenChestPanelView& panel_;
  ChestController& chest_;
  const CollectionConfig& config_;
  const ChestSpritePack& pack_;
  std::vector<std::unique_ptr<CollectibleCardAnimator>> cards_;
};

// ---- The panel ----

OpenChestPanelController::OpenChestPanelController(ViewMaker<OpenChestPanelView> createView, ChestPagesFactory& pages,
                                                   const CollectionConfig& config, ICollectionModel& model,
                                                   ICollectionTutorialModel& tutorial, IEventBus& bus)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released),
      pages_(pages),
      config_(config),
      model_(model),
      tutorial_(tutorial),
      bus_(bus),
      openChestFactory_(config) {
  // The panel is opened first, because the overview is set up on the view that Panel() gives.
  Subscribe<OpenChestPanelEvent>([this] {
    OpenPanel();
    ShowChestsOverview();
  });
}

OpenChestPanelController::~OpenChestPanelController() = default;

std::vector<ChestController*> OpenChestPanelController::VisibleChestControllers() const {
  std::vector<ChestController*> visible;
  for (const auto& chest : chestControllers_) {
    if (chest->IsShown()) visible.push_back(chest.get());
  }
  return visible;
}

// Asks for the amount and not for visibility, so a chest that is only forced to stay on show is
// missing here.
std::vector<ChestController*> OpenChestPanelController::ActiveChestControllers() const {
  std::vector<ChestController*> active;
  for (const auto& chest : chestControllers_) {
    if (chest->Model().ChestsAmount().Value() > 0) active.push_back(chest.get());
  }
  return active;
}

ChestController* OpenChestPanelController::SelectedChestController() const {
  const std::vector<ChestController*> active = ActiveChestControllers();
  if (active.empty()) return nullptr;
  // Index 0 and an index past the end both lead to the first chest with stock. Null is returned
  // only when no chest is left.
  if (selectedChestIndex_ >= 1 && selectedChestIndex_ < static_cast<int>(active.size())) {
    return active[selectedChestIndex_];
  }
  return active.front();
}

bool OpenChestPanelController::CanOpenChest() const {
  // Before the first opening there is no machine, which counts as idle.
  return !stateMachine_ || stateMachine_->CurrentState() == OpenChestState::Idle;
}

void OpenChestPanelController::InitializeView() {
  OpenChestPanelView& view = Panel();
  // The handlers hang on the view's disposer because they belong to this view. Tied to the
  // controller, they would pile up each time a view is made again.
  IDisposer& owner = ViewDisposer();
  SetupChestControllers();
  view.ScrollSnap.OnPageChanged().Subscribe(owner, [this](int page) { OnPageChanged(page); });
  view.OverlayButton.OnClick().Subscribe(owner, [this] {
    if (stateMachine_) stateMachine_->HandleSkip();
  });
  view.CloseButton.OnClick().Subscribe(owner, [this] { OnBackButtonPressed(); });
  view.NextChestButton.OnClick().Subscribe(owner, [this] { Step(1); });
  view.PreviousChestButton.OnClick().Subscribe(owner, [this] { Step(-1); });
  view.OpenButton.OnClick().Subscribe(owner, [this] {
    if (ChestController* selected = SelectedChestController()) OnChestTapped(*selected);
  });
  bus_.OnEvent<ClosePanelEvent>().Subscribe(owner, [this, &view](const ClosePanelEvent& closed) {
    // The workshop is recognised by its type, this panel by its address. The cast gives null for
    // other panels, whose closing is ignored.
    const bool workshop = dynamic_cast<const CollectionView*>(closed.ClosingPanel) != nullptr;
    if ((workshop || closed.ClosingPanel == &view) && stateMachine_) ResetOpening();
    // Closing the workshop closes the chests over it too.
    if (workshop && IsVisible()) ClosePanel();
  });
  bus_.OnEvent<ChestOpenedEvent>().Subscribe(owner, [this](const ChestOpenedEvent& opened) {
    // OpenChest publishes this before the animation begins, so the flag carries the chest's type
    // over to the finished event, which has none.
    if (opened.Type == ChestType::Tutorial) tutorialChestOpened_ = true;
  });
  bus_.OnEvent<OpenChestAnimationFinishedEvent>().Subscribe(owner, [this] {
    // Read and cleared in one step, ahead of the visibility check, so that an animation finished
    // out of sight leaves no flag behind for the next opening.
    const bool tutorialChest = std::exchange(tutorialChestOpened_, false);
    if (!IsVisible()) return;
    // The tutorial's chest closes the panel even when other chests remain; otherwise it closes
    // once the last one is gone.
    if (tutorialChest || ActiveChestControllers().empty()) {
      Panel().ClosePanelWithAnimation();
      return;
    }
    // The page of an emptied stack has gone: the next one takes its place.
    OnPageChanged(Panel().ScrollSnap.CurrentPage());
  });
}

void OpenChestPanelController::OnViewReleased() {
  // The machine refers to the stage, and the stage to a chest controller, so each is released
  // before what it uses.
  stateMachine_.reset();
  stage_.reset();
  chestControllers_.clear();
  selectedChestIndex_ = 0;
}

void OpenChestPanelController::SetupChestControllers() {
  OpenChestPanelView& view = Panel();
  chestControllers_ = pages_.CreateChestViews(view.ChestLayoutGroup, ViewDisposer());
  for (const auto& chest : chestControllers_) {
    // The capture binds to the controller itself, not to the loop's unique_ptr, and the
    // controllers stay in place until the view is released.
    chest->View().ChestButton.OnClick().Subscribe(ViewDisposer(), [this, &chest = *chest] { OnChestTapped(chest); });
    if (chest->Model().Type() != ChestType::Tutorial) {
      // This sets the same tint as SetChestButtonInteractable, and whichever of the two runs later
      // stands.
      tutorial_.CollectibleTutorialCompleted().Subscribe(
          ViewDisposer(), [&chest = *chest](bool completed) { chest.View().SetIsHighlighted(completed); });
    }
    chest->SetChestButtonInteractable(chest.get() == SelectedChestController());
  }
}

// The chest itself and the open button both lead here. A locked feature or an unfinished tutorial
// answers with a banner; a chest that is not the selected one, or a tap during an opening, is
// passed over silently. OpenChest uses up a chest, so it comes after every gate.
void OpenChestPanelController::OnChestTapped(ChestController& chest) {
  if (!tutorial_.CollectionFeatureUnlocked().Value()) {
    bus_.Publish(OpenTextBannerEvent{
        ScriptLocalization::Get("WorkshopLocked", tutorial_.CollectionFeatureUnlockCorridor().Value())});
    SoundService::PlaySfxButtonUnclickable();
    return;
  }
  if (chest.Model().Type() != ChestType::Tutorial && !CanOpenNonTutorialChests()) return;
  if (&chest != SelectedChestController() || !CanOpenChest()) return;
  std::vector<CollectibleAnimationData> gains = chest.OpenChest();
  StartOpening(chest, std::move(gains));
}

// More than a query, as a refusal also acts. With a tutorial chest unopened it returns to the
// overview; with that chest opened but the tutorial incomplete it closes the panel. Call it only
// in answer to a tap.
bool OpenChestPanelController::CanOpenNonTutorialChests() {
  if (model_.UnopenedTutorialChestsAvailable().Value()) {
    bus_.Publish(OpenTextBannerEvent{ScriptLocalization::Get("StarterChestFeedbackBanner")});
    ShowChestsOverview();
    SoundService::PlaySfxButtonUnclickable();
    return false;
  }
  if (!tutorial_.CollectibleTutorialCompleted().Value()) {
    bus_.Publish(OpenTextBannerEvent{ScriptLocalization::Get("StarterChestFeedbackBannerOutfit")});
    Panel().ClosePanelWithAnimation();
    SoundService::PlaySfxButtonUnclickable();
    return false;
  }
  return true;
}

void OpenChestPanelController::ShowChestsOverview() {
  OpenChestPanelView& view = Panel();
  view.SetOverlayButtonVisible(false);
  // Has to precede ResetToStart, which reads it. After the tutorial the panel starts on the last
  // page, where ChestOrder puts the target chests.
  view.ScrollSnap.SetStartPosition(tutorial_.CollectibleTutorialCompleted().Value()
                                       ? PagingScrollView::StartPosition::Last
                                       : PagingScrollView::StartPosition::First);
  view.ScrollSnap.ResetToStart();
  UpdateChestNameHeader();
}

void OpenChestPanelController::OnPageChanged(int page) {
  const int old = selectedChestIndex_;
  selectedChestIndex_ = page;
  const int shown = static_cast<int>(VisibleChestControllers().size());
  if (shown == 0) return;
  // A page can vanish when its stack is emptied: index 2 with 2 chests left becomes 1. The old
  // index is capped in the same way below.
  if (selectedChestIndex_ >= shown) selectedChestIndex_ = shown - 1;
  UpdateChestNameHeader();
  UpdateInteractability(std::min(old, shown - 1), selectedChestIndex_);
}

void OpenChestPanelController::UpdateInteractability(int oldIndex, int newIndex) {
  const std::vector<ChestController*> visible = VisibleChestControllers();
  // The old chest is switched off before the new one is switched on. UpdateChestNameHeader passes
  // the same index twice, and thanks to this order that chest ends up on.
  if (oldIndex >= 0 && oldIndex < static_cast<int>(visible.size()))
    visible[oldIndex]->SetChestButtonInteractable(false);
  if (newIndex >= 0 && newIndex < static_cast<int>(visible.size())) visible[newIndex]->SetChestButtonInteractable(true);
  OpenChestPanelView& view = Panel();
  // With 3 chests, index 0 shows only the next arrow, index 1 both and index 2 only the previous
  // one; a single chest shows neither.
  view.PreviousChestButton.GetNode().SetActive(newIndex > 0);
  view.NextChestButton.GetNode().SetActive(newIndex + 1 < static_cast<int>(visible.size()));
}

void OpenChestPanelController::UpdateChestNameHeader() {
  const std::vector<ChestController*> visible = VisibleChestControllers();
  if (visible.empty()) return;
  const ChestController& chest = *visible[std::min<std::size_t>(selectedChestIndex_, visible.size() - 1)];
  const ChestType type = chest.Model().Type();
  OpenChestPanelView& view = Panel();
  view.ChestTypeText.SetText(GetLocalizedChestTypeName(type));
  view.ChestTypeHeaderImage.SetColor(config_.GetColor(ToRarity(type)));
  UpdateInteractability(selectedChestIndex_, selectedChestIndex_);
}

void OpenChestPanelController::Step(int by) {
  // The page has to stay while an opening plays on its chest.
  if (!CanOpenChest()) return;
  PagingScrollView& scroll = Panel().ScrollSnap;
  scroll.GoToPage(scroll.CurrentPage() + by);
}

void OpenChestPanelController::StartOpening(ChestController& chest, std::vector<CollectibleAnimationData> gains) {
  // The chest's contents have been booked by now, so a hidden panel merely goes without the
  // animation.
  if (!IsVisible()) return;
  // The machine refers to the stage that the next assignment replaces and destroys, so it has to
  // go first.
  stateMachine_.reset();
  stage_ = std::make_unique<OpenChestStage>(Panel(), chest, config_, openChestFactory_, gains);
  stateMachine_ = std::make_unique<OpenChestStateMachine>(*stage_, bus_);
  stateMachine_->OpenChest();
}

void OpenChestPanelController::ResetOpening() {
  if (stateMachine_) stateMachine_->HandleReset();
}

// During an opening, going back only skips ahead and the panel stays; once the machine is idle,
// the same press closes it.
void OpenChestPanelController::OnBackButtonPressed() {
  if (stateMachine_ && stateMachine_->CurrentState() != OpenChestState::Idle) {
    stateMachine_->HandleSkip();
    return;
  }
  Panel().ClosePanelWithAnimation();
}

}  // namespace lw
