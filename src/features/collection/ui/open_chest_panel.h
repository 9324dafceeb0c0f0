#pragma once

#include <memory>
#include <vector>

#include "engine/animation/particle_emitter.h"
#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "engine/ui/scroll_view.h"
#include "features/collection/collection_interfaces.h"
#include "features/collection/ui/chest_opening.h"
#include "features/collection/ui/collection_view.h"
#include "framework/panels/panel_controller.h"

namespace lw {

class IEventBus;
class ITransactionHandlerService;
class OpenChestStateMachine;

// A scroll view that rests on whole pages, one page as wide as its window, and says when another page comes to rest.
class PagingScrollView final : public ScrollView {
 public:
  enum class StartPosition { Current, First, Last };

  PagingScrollView() : ScrollView(Axes{true, false}) {}

  int PageCount() const;
  int CurrentPage() const { return page_; }
  void GoToPage(int page, bool animated = true);
  void SetStartPosition(StartPosition position) { start_ = position; }
  void ResetToStart();
  Observable<int> OnPageChanged() const { return pageChanged_; }

 protected:
  void OnBeginDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 private:
  float PageWidth() const;

  StartPosition start_ = StartPosition::First;
  int page_ = 0;
  float dragStart_ = 0;
  SerialDisposable glide_;
  Subject<int> pageChanged_;
};

// One chest type's page.
class ChestView final : public View {
 public:
  Button& ChestButton = Child<Button>("ChestButton");
  Node& ChestGroup = Child("ChestGroup");
  Image& ChestTopImage = Child<Image>("ChestTopImage");
  Node& ChestOverlayGroup = Child("ChestOverlayGroup");
  Node& ChestShineEffect = Child("ChestShineEffect");
  Node& ChestCanvasGroup = Child("ChestCanvasGroup");
  ParticleEmitter& ChestParticleSystem = Child<ParticleEmitter>("ChestParticleSystem");

  void Setup(const ChestSpritePack& pack);
  void SetChestAmount(int amount) { counter_.SetText("x" + std::to_string(amount)); }
  void SetIsHighlighted(bool highlighted);
  void SetChestButtonInteractable(bool interactable) { ChestButton.SetInteractable(interactable); }
  void SetChestOverlayVisible(bool visible) { ChestOverlayGroup.SetActive(visible); }
  void SetIsTargetChest(bool target) { targetChestIdentifier_.SetActive(target); }
  void SetTutorialArrowVisible(bool visible) { tutorialArrow_.SetActive(visible); }
  void SetRarityColor(Color color) { rarityBorder_.SetColor(color); }
  void SetAreaIcon(const Sprite& sprite) { areaIcon_.SetSprite(sprite); }

 private:
  Image& bottom_ = Child<Image>("ChestBottomImage");
  Label& counter_ = Child<Label>("ChestCounterText");
  Node& tutorialArrow_ = Child("TutorialArrow");
  Node& targetChestIdentifier_ = Child("TargetChestIdentifierObject");
  Image& rarityBorder_ = Child<Image>("RarityBorder");
  Image& areaIcon_ = Child<Image>("AreaIcon");
};

// The panel on which chests are opened, over the workshop.
class OpenChestPanelView final : public BasePanelView {
 public:
  Node& CardStartingPosition = Child("CardStartingPosition");
  Button& OverlayButton = Child<Button>("OverlayButton");
  Node& ChestLayoutGroup = Child("ChestLayoutGroup");
  PagingScrollView& ScrollSnap = Child("ChestScroll").Add<PagingScrollView>();
  Image& ChestTypeHeaderImage = Child<Image>("ChestTypeHeaderImage");
  Label& ChestTypeText = Child<Label>("ChestTypeText");
  Button& CloseButton = Child<Button>("CloseButton");
  Button& OpenButton = Child<Button>("OpenButton");
  Button& NextChestButton = Child<Button>("NextChestButton");
  Button& PreviousChestButton = Child<Button>("PreviousChestButton");
  GridPositionsUi& Grid() { return *grid_; }

  std::vector<std::type_index> ParentViewTypes() const override { return {typeid(CollectionView)}; }
  // While an opening plays, a tap anywhere moves it on, and the panel's own buttons make way.
  void SetOverlayButtonVisible(bool visible);

 private:
  void Bind() override;

  std::unique_ptr<GridPositionsUi> grid_;
};

// One chest type's page: its count, whether it may be tapped, and opening one.
class ChestController {
 public:
  ChestController(ChestView& view, ICollectibleChestTypeModel& chest, ICollectiblePool& cards,
                  ICollectibleTargetChestsData& targetChests, ITransactionHandlerService& transactions, IEventBus& bus,
                  IDisposer& disposer);

  ChestView& View() const { return view_; }
  ICollectibleChestTypeModel& Model() const { return chest_; }
  // Keeps the page on screen while its last chest opens.
  void SetForceVisible(bool visible) { forceVisible_.Set(visible); }
  void SetChestButtonInteractable(bool interactable);
  bool IsShown() const { return view_.GetNode().IsActiveSelf(); }
  // Takes one chest, adds its parts to the cards and reports it; what it returns are the gains to play, of cards
  // that were below their top level.
  std::vector<CollectibleAnimationData> OpenChest();

 private:
  void UpdateVisibility();

  ChestView& view_;
  ICollectibleChestTypeModel& chest_;
  ICollectiblePool& cards_;
  ICollectibleTargetChestsData& targetChests_;
  ITransactionHandlerService& transactions_;
  IEventBus& bus_;
  ReactiveProperty<bool> forceVisible_{false};
};

// Makes the pages: regular chests in the pool's order, then the target chests by rarity and then by area.
class ChestPagesFactory {
 public:
  LW_INJECT(ChestPagesFactory(ICollectibleChestsPool& chests, ICollectiblePool& cards,
                              ICollectibleTargetChestsData& targetChests, ITransactionHandlerService& transactions,
                              const CollectionConfig& config, IEventBus& bus));

  std::vector<std::unique_ptr<ChestController>> CreateChestViews(Node& parent, IDisposer& owner) const;
  // The order of the pages.
  static std::vector<ICollectibleChestTypeModel*> ChestOrder(const std::vector<ICollectibleChestTypeModel*>& chests,
                                                             const ICollectibleTargetChestsData& targetChests);

 private:
  ICollectibleChestsPool& chests_;
  ICollectiblePool& cards_;
  ICollectibleTargetChestsData& targetChests_;
  ITransactionHandlerService& transactions_;
  const CollectionConfig& config_;
  IEventBus& bus_;
};

// What the state machine plays of one opening on the panel.
class OpenChestStage;

// The open-chest panel. It opens on OpenChestPanelEvent over the workshop, shows the chests held page by page, opens
// the one in view on a tap and plays the opening; closed, it lets go of its view.
class OpenChestPanelController final : public LegacyLazyPanelController<OpenChestPanelView> {
 public:
  LW_INJECT(OpenChestPanelController(ViewMaker<OpenChestPanelView> createView, ChestPagesFactory& pages,
                                     const CollectionConfig& config, ICollectionModel& model,
                                     ICollectionTutorialModel& tutorial, IEventBus& bus));
  ~OpenChestPanelController() override;

  // The pages with chests, or kept on screen by an opening, in page order.
  std::vector<ChestController*> VisibleChestControllers() const;
  std::vector<ChestController*> ActiveChestControllers() const;
  ChestController* SelectedChestController() const;
  bool CanOpenChest() const;

 protected:
  void InitializeView() override;
  void OnViewReleased() override;
  void OnBackButtonPressed() override;

 private:
  void SetupChestControllers();
  void OnChestTapped(ChestController& chest);
  bool CanOpenNonTutorialChests();
  void ShowChestsOverview();
  void OnPageChanged(int page);
  void UpdateChestNameHeader();
  void UpdateInteractability(int oldIndex, int newIndex);
  void StartOpening(ChestController& chest, std::vector<CollectibleAnimationData> gains);
  void ResetOpening();
  void Step(int by);

  ChestPagesFactory& pages_;
  const CollectionConfig& config_;
  ICollectionModel& model_;
  ICollectionTutorialModel& tutorial_;
  IEventBus& bus_;
  OpenChestFactory openChestFactory_;
  std::vector<std::unique_ptr<ChestController>> chestControllers_;
  std::unique_ptr<OpenChestStage> stage_;
  std::unique_ptr<OpenChestStateMachine> stateMachine_;
  int selectedChestIndex_ = 0;
  bool tutorialChestOpened_ = false;
};

}  // namespace lw
