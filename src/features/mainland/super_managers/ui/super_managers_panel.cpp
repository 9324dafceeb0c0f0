#include "features/mainland/super_managers/ui/super_managers_panel.h"

#include <algorithm>
#include <set>

#include "engine/container/container.h"
#include "engine/core/strings.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "features/mainland/super_managers/ui/super_manager_rarity_config.h"
#include "features/mainland/super_managers/ui/super_manager_teasers.h"
#include "features/mainland/super_managers/ui/super_manager_texts.h"
#include "features/mainland/super_mines/ui/super_mines_ui_events.h"
#include "features/tutorials/mainland_tutorial_interfaces.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "framework/lifetime/disposer.h"
#include "localization/script_localization.h"
#include "managers/model/manager_model.h"
#include "map/model/map_events.h"
#include "ui/hud/hud_events.h"
#include "ui/popups/screen_fading.h"
#include "ui/popups/tutorial_arrow_pool.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/colors.h"
#include "utility/text/inline_sprites.h"

namespace lw {

namespace {

void ShowRarity(SuperManagerTileView& tile, SuperManagerRarity rarity, const SuperManagerRarityConfig& rarities) {
  tile.Rarity.SetText(SuperManagerTexts::RarityName(rarity));
  tile.Rarity.SetColor(rarities.GetCollectionEntryTextColor(rarity));
  tile.RarityBackground.SetColor(rarities.GetCollectionEntryTextBackgroundColor(rarity));
}

}  // namespace

std::string SuperManagerPortrait(const ISuperManagerData& data, int superManagerId) {
  constexpr int LooksPerGender = 6;
  const std::string look = data.GetGender(superManagerId) == Gender::Female ? "woman" : "man";
  return "portraits/" + look + std::to_string(1 + superManagerId % LooksPerGender) + "_s" +
         std::to_string(superManagerId);
}

std::string SuperManagerFrame(SuperManagerRarity rarity) {
  return "ui/portrait_frame_" + ToLower(EnumName(rarity));
}

void SuperManagerHireEntryView::SetCost(double gems) {
  cost_.SetText(InLineStringSpriteService::GetGemsIcon(GemType::RegularGem) + " " +
                NumberFormatter::MinifyFormat(gems));
}

void SuperManagerHireEntryView::SetState(SuperManagerUnlockState state) {
  switch (state) {
    case SuperManagerUnlockState::MoreComingSoon: GetNode().SetActive(false); return;
    case SuperManagerUnlockState::NotEnoughMoney:
      cost_.SetColor(Data().Colour("short-color"));
      GetNode().SetActive(true);
      return;
    case SuperManagerUnlockState::CanUnlock:
      cost_.SetColor(VTLColor::White);
      GetNode().SetActive(true);
      return;
  }
  throw ArgumentOutOfRangeError("unlockState");
}

SuperManagersInfoPanelController::SuperManagersInfoPanelController(ViewMaker<SuperManagersInfoPanelView> createView)
    : LegacyLazyPanelController(std::move(createView)) {
  Subscribe<OpenSuperManagersInfoPanelCommand>([this] { OpenPanel(); });
}

void SuperManagersInfoPanelController::InitializeView() {
  // Each gem's colour is that of the super mines' difficulty that pays it most.
  const auto describe = [](Label& label, std::string_view term, Color color) {
    label.SetText(ScriptLocalization::Get(term, ToTmpColorTag(color), "</color>"));
  };
  SuperManagersInfoPanelView& view = Panel();
  describe(view.Green, "SuperManagerInfoGreen", ColorHelper::EasyMineDifficultyColor);
  describe(view.Blue, "SuperManagerInfoBlue", ColorHelper::MediumMineDifficultyColor);
  describe(view.Red, "SuperManagerInfoRed", ColorHelper::HardMineDifficultyColor);
}

SuperManagersPanelOpener::SuperManagersPanelOpener(IViewContextFactory<SuperManagersPanelInstaller>& panels,
                                                   IScreenFadingService& fading, IEventBus& bus, IDisposer& disposer)
    : panels_(panels) {
  bus.OnEvent<OpenSuperManagersPanelCommand>().Subscribe(disposer,
                                                         [this, &fading](const OpenSuperManagersPanelCommand& command) {
                                                           if (!open_.IsDisposed()) return;
                                                           fading.FadeOutFadeIn([this, command] {
                                                             if (open_.IsDisposed()) open_ = panels_.Create(command);
                                                           });
                                                         });
}

void SuperManagersPanelInstaller::Install(Container& context) {
  context.BindSingle<SuperManagersPanelController>();
}

SuperManagersPanelController::SuperManagersPanelController(
    SuperManagersPanelView& view, const OpenSuperManagersPanelCommand& command, ISuperManagerUnlockModel& hiring,
    ISuperManagerPoolModel& pool, ISuperManagerPreviewModelPool& previews, ISuperManagerData& data,
    IMainlandTutorialModel& mainland, ITutorialArrowPool& arrows, IViewFactory<SuperManagerTileView>& tiles,
    IViewFactory<SuperManagerHireEntryView>& hireEntries, SuperManagerTeasers& teasers,
    const SuperManagerRarityConfig& rarities, ResourceHudItemModel& shop, IScreenFadingService& fading, IEventBus& bus,
    IDisposer& disposer)
    : Implements(view, disposer),
      command_(command),
      hiring_(hiring),
      pool_(pool),
      previews_(previews),
      data_(data),
      mainland_(mainland),
      arrows_(arrows),
      tiles_(tiles),
      hireEntries_(hireEntries),
      teasers_(teasers),
      rarities_(rarities),
      shop_(shop),
      fading_(fading),
      bus_(bus),
      disposer_(disposer) {}

void SuperManagersPanelController::Initialize() {
  SuperManagersPanelView& view = Panel();
  std::vector<const ISuperManagerPreviewModel*> lockable;
  for (const ISuperManagerPreviewModel* preview : previews_.AllPreviewModels())
    if (preview->CanBeBoughtWithGems() && !data_.IsRentable(preview->Id())) lockable.push_back(preview);
  std::ranges::stable_sort(lockable, {}, &ISuperManagerPreviewModel::SuperManagerRarity);
  for (const ISuperManagerPreviewModel* preview : lockable) AddPreview(*preview);
  teasers_.Create(view.Offers, view.Rentals, disposer_);
  view.ComingSoon.SetSiblingIndex(static_cast<int>(view.Locked.Children().size()) - 1);

  bus_.OnEvent<ResourceHudRequestCloseCommand>()
      .Where([](const ResourceHudRequestCloseCommand& close) { return close.Is(ResourceBarType::SuperManager); })
      .Subscribe(disposer_, [this] { CloseWithFade(); });
  view.CloseButton()->OnClick().Subscribe(disposer_, [this] { CloseWithFade(); });
  if (Button* backdrop = view.ClosingBackground())
    backdrop->OnClick().Subscribe(disposer_, [this] { CloseWithFade(); });
  hiring_.UnlockedSuperManagerCount().Subscribe(disposer_, [this](int) { UpdateCounter(); });
  view.InfoButton.OnClick().Subscribe(disposer_, [this] { bus_.Publish<OpenSuperManagersInfoPanelCommand>(); });
  view.InstantGemsButton.OnClick().Subscribe(
      disposer_, [this] { shop_.OpenShop(ShopCategoryType::Gems, InteractionAccessPoint::LinkSuperManager); });
  // The mainland takes the collection's place, behind the same fade, and returns where the collection would have.
  view.FooterMainlandButton.OnClick().Subscribe(disposer_, [this] {
    if (!IsVisible() || fading_.FadeAnimating().Value()) return;
    fading_.FadeOutFadeIn([this, destination = command_.Destination, &bus = bus_] {
      ClosePanel();
      bus.Publish(OpenMainlandPanelCommand{destination});
    });
  });
  arrows_.BindToBoolObservable(disposer_, mainland_.MainlandFeatureTutorialActive(), view.MainlandTutorialArrowParent);

  CreateHireEntry();
  std::vector<ISuperManagerModel*> owned(pool_.Managers().begin(), pool_.Managers().end());
  std::ranges::stable_sort(owned, std::greater{}, &ISuperManagerModel::SuperManagerRarity);
  for (ISuperManagerModel* model : owned) AddOwned(*model);
  bus_.OnEvent<SuperManagerUnlockConfirmedEvent>().Subscribe(disposer_,
                                                             [this](const SuperManagerUnlockConfirmedEvent& e) {
                                                               if (e.SuperManagerModel) AddOwned(*e.SuperManagerModel);
                                                             });
  bus_.OnEvent<SuperManagerRentalEndedEvent>().Subscribe(
      disposer_, [this](const SuperManagerRentalEndedEvent& e) { RemoveOwned(e.SuperManagerId); });
  OpenPanel();
}

void SuperManagersPanelController::CloseWithFade() {
  if (!IsVisible() || fading_.FadeAnimating().Value()) return;
  fading_.FadeOutFadeIn([this, destination = command_.Destination, &bus = bus_] {
    ClosePanel();
    if (destination == CloseToDestination::Map) bus.Publish<RequestUnhideMapEvent>();
  });
}

SuperManagerTileView& SuperManagersPanelController::NewTile(Node& group, IDisposer& owner) {
  SuperManagerTileView& tile = tiles_.Instantiate(group);
  tile.GetNode().DestroyWith(owner);
  return tile;
}

void SuperManagersPanelController::AddOwned(ISuperManagerModel& model) {
  const int id = model.Id();
  if (ownedEntries_.contains(id)) return;
  ICustomLifecycle& lifecycle = CustomLifecycle::Create(disposer_);
  ownedEntries_[id] = &lifecycle;
  SuperManagersPanelView& view = Panel();
  SuperManagerTileView& tile = NewTile(view.Owned, lifecycle);
  if (hireEntry_) hireEntry_->SetSiblingIndex(static_cast<int>(view.Owned.Children().size()) - 1);

  tile.Portrait.SetStats(Sprite::Named(SuperManagerPortrait(data_, id)),
                         Sprite::Named(rarities_.GetFrameSprite(model.SuperManagerRarity())));
  tile.Name.SetText(model.Name());
  ShowRarity(tile, model.SuperManagerRarity(), rarities_);
  const bool rentable = data_.IsRentable(id);
  tile.VipRibbon.SetActive(false);
  tile.LevelPlate.SetActive(true);
  model.Level().Subscribe(lifecycle, [&tile, rentable](int level) {
    tile.Level.SetText(rentable ? ScriptLocalization::Get("MAX") : ScriptLocalization::Get("Level {0}", level));
  });
  model.CanBeUpgraded().Subscribe(lifecycle, [&tile](bool can) { tile.BlueArrow.SetActive(can); });
  model.CanBePromoted().Subscribe(lifecycle, [&tile](bool can) { tile.RedArrow.SetActive(can); });
  tile.RentalTimer.SetActive(rentable);
  if (rentable) {
    model.SecondsUntilRentalExpires().Subscribe(lifecycle, [&tile](std::int64_t seconds) {
      tile.RentalTime.SetText(NumberFormatter::ConvertTimeToString(static_cast<double>(seconds)));
    });
  }
  tile.OpenButton.OnClick().Subscribe(lifecycle, [this, id] { bus_.Publish(OpenSuperManagerUpgradePanelCommand{id}); });
  UpdateCounter();
}

void SuperManagersPanelController::RemoveOwned(int superManagerId) {
  const auto entry = ownedEntries_.find(superManagerId);
  if (entry == ownedEntries_.end()) return;
  entry->second->Reset();
  ownedEntries_.erase(entry);
  UpdateCounter();
}

void SuperManagersPanelController::AddPreview(const ISuperManagerPreviewModel& preview) {
  SuperManagerTileView& tile = NewTile(Panel().Locked, disposer_);
  const int id = preview.Id();
  ShowRarity(tile, preview.SuperManagerRarity(), rarities_);
  tile.Name.SetText(preview.Name());
  tile.LevelPlate.SetActive(false);
  tile.BlueArrow.SetActive(false);
  tile.RedArrow.SetActive(false);
  tile.RentalTimer.SetActive(false);
  tile.VipRibbon.SetActive(data_.IsRentable(id));
  tile.Portrait.SetStats(Sprite::Named(SuperManagerPortrait(data_, id)),
                         Sprite::Named(rarities_.GetFrameSprite(preview.SuperManagerRarity())), false);
  preview.IsUnlocked().Subscribe(disposer_, [&tile](bool owned) { tile.GetNode().SetActive(!owned); });
  tile.OpenButton.OnClick().Subscribe(disposer_, [this, id] {
    bus_.Publish(OpenSuperManagerPreviewUpgradePanelCommand{.ManagerId = id, .SuperManagerLevel = 1});
  });
}

void SuperManagersPanelController::CreateHireEntry() {
  SuperManagerHireEntryView& entry = hireEntries_.Instantiate(Panel().Owned);
  entry.GetNode().DestroyWith(disposer_);
  hireEntry_ = &entry.GetNode();
  const ReactiveCommand<> hire = hiring_.UnlockCommand();
  hire.CanExecute().Subscribe(disposer_, [&entry](bool can) { entry.HireButton.SetInteractable(can); });
  entry.HireButton.OnClickInteractable().Subscribe(disposer_, [this, hire](bool interactable) {
    if (interactable) {
      hire.Execute();
    } else if (hiring_.UnlockState().Value() == SuperManagerUnlockState::NotEnoughMoney) {
      bus_.Publish(OpenTextBannerEvent{ScriptLocalization::NotEnoughCash(ScriptLocalization::Get("GreenGems"))});
    }
  });
  hiring_.NextUnlockCost().Subscribe(disposer_, [&entry](double cost) { entry.SetCost(cost); });
  hiring_.UnlockState().Subscribe(disposer_, [&entry](SuperManagerUnlockState state) { entry.SetState(state); });
  arrows_.BindToBoolObservable(disposer_, mainland_.ShouldDisplaySuperManagerArrow(), entry.TutorialArrow);
}

void SuperManagersPanelController::UpdateCounter() {
  std::set<int> all;
  for (const int id : data_.GetSuperManagersPurchasableWithGems()) all.insert(id);
  const int hired = pool_.Managers().Count();
  for (const ISuperManagerModel* model : pool_.Managers()) all.insert(model->Id());
  Panel().Counter.SetText(ScriptLocalization::Get("TotalHired", hired, all.size()));
}

}  // namespace lw
