/*
 * Runs the super manager collection panel: it opens it behind a screen fade, fills it with tiles
 * for owned, hireable and locked super managers, and leads on to the detail panel, the shop or the
 * mainland. The opener creates a panel context from the open command, and the installer binds the
 * tile builders, links and controller into that context. Tiles follow their models through
 * subscriptions tied to an owner, so ending the owner removes the tile and its bindings together.
 * Hires and rental ends arrive over the event bus and add or remove owned tiles while the panel
 * stays open. Closing goes through the fade as well, and the command's destination decides what
 * follows.
 */
#include "features/mainland/super_managers/ui/super_managers_panel.h"

#include <algorithm>
#include <set>

#include "engine/container/container.h"
#include "engine/core/handle.h"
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
#include "ui/popups/tutorial_arrows.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/colors.h"
#include "utility/text/inline_sprites.h"

namespace lw {

// Builds the asset path from gender and id. The look cycles through 1 to 6, while the suffix keeps
// the full id: a man with id 8 gets 1 + 8 % 6 = 3, so "portraits/man3_s8". Ids 2 and 8 of one
// gender share a look number but still have separate paths.
std::string SuperManagerPortrait(const ISuperManagerData& data, int superManagerId) {
  constexpr int LooksPerGender = 6;
  const std::string look = data.GetGender(superManagerId) == Gender::Female ? "woman" : "man";
  return "portraits/" + look + std::to_string(1 + superManagerId % LooksPerGender) + "_s" +
         std::to_string(superManagerId);
}

// The path comes from the enum's own name in lower case, so renaming a rarity value also changes
// which frame is looked up.
std::string SuperManagerFrame(SuperManagerRarity rarity) {
  return "ui/portrait_frame_" + ToLower(EnumName(rarity));
}

void SuperManagerHireEntryView::SetCost(double gems) {
  cost_.SetText(InLineStringSpriteService::GetGemsIcon(GemType::RegularGem) + " " +
                NumberFormatter::MinifyFormat(gems));
}

// The two visible states each set both the colour and the visibility, so they can follow one
// another, or the hidden state, in any order without leaving an old look behind.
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
  // Every case above returns, so only a value outside them gets here. A new state needs its own
  // case, or it throws as soon as it is set.
  throw ArgumentOutOfRangeError("unlockState");
}

SuperManagersInfoPanelController::SuperManagersInfoPanelController(ViewMaker<SuperManagersInfoPanelView> createView)
    : LegacyLazyPanelController(std::move(createView)) {
  Subscribe<OpenSuperManagersInfoPanelCommand>([this] { OpenPanel(); });
}

void SuperManagersInfoPanelController::InitializeView() {
  // Each gem's colour is that of the super mines' difficulty that pays it most.
  const auto describe = [](Label& label, std::string_view term, Color color) {
    // The translation receives the opening and closing colour tags as arguments, so each language
    // decides which words of its sentence are coloured.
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
                                                           // One panel at a time: a command that arrives while
                                                           // the last panel's handle is still live is dropped,
                                                           // not queued.
                                                           if (!open_.IsDisposed()) return;
                                                           fading.FadeOutFadeIn([this, command] {
                                                             // Checked again because two commands can both pass
                                                             // the first check before the fade gets here; the
                                                             // second then finds the panel open. The command is
                                                             // captured by value, as this runs after the event
                                                             // handler may have returned.
                                                             if (open_.IsDisposed()) open_ = panels_.Create(command);
                                                           });
                                                         });
}

void SuperManagersPanelInstaller::Install(Container& context) {
  context.BindSingle<SuperManagerHireTile>();
  context.BindSingle<SuperManagerTiles>();
  context.BindSingle<SuperManagerOwnedTiles>();
  context.BindSingle<SuperManagerLockedTiles>();
  context.BindSingle<SuperManagersPanelLinks>();
  context.BindSingle<SuperManagersPanelController>();
}

SuperManagerHireTile::SuperManagerHireTile(SuperManagersPanelView& view, ISuperManagerUnlockModel& hiring,
                                           IMainlandTutorialModel& mainland, ITutorialArrows& arrows,
                                           IViewFactory<SuperManagerHireEntryView>& entries, IEventBus& bus,
                                           IDisposer& disposer)
    : entry_(entries.Instantiate(view.Owned)) {
  // The handlers below keep this reference, and they are bound to the same disposer that destroys
  // the node, so the entry and its subscriptions end together.
  SuperManagerHireEntryView& entry = entry_;
  entry.GetNode().DestroyWith(disposer);
  const ReactiveCommand<> hire = hiring.UnlockCommand();
  hire.CanExecute().Subscribe(disposer, [&entry](bool can) { entry.HireButton.SetInteractable(can); });
  // The click reports whether the button was interactable, so a press on a disabled button still
  // gets an answer: lacking gems shows the banner, and any other reason does nothing.
  entry.HireButton.OnClickInteractable().Subscribe(disposer, [&hiring, &bus, hire](bool interactable) {
    if (interactable) {
      hire.Execute();
    } else if (hiring.UnlockState().Value() == SuperManagerUnlockState::NotEnoughMoney) {
      bus.Publish(OpenTextBannerEvent{NotEnoughGemsText(GemType::RegularGem)});
    }
  });
  hiring.NextUnlockCost().Subscribe(disposer, [&entry](double cost) { entry.SetCost(cost); });
  hiring.UnlockState().Subscribe(disposer, [&entry](SuperManagerUnlockState state) { entry.SetState(state); });
  // From the side, where the next tile would stand: above, it would hide the tile's own picture and name.
  arrows.PointWhile(disposer, mainland.ShouldDisplaySuperManagerArrow(), entry.HireButton.GetNode(),
                    ArrowPriority::Step, ArrowSide::Right);
}

void SuperManagerHireTile::MoveLast() {
  Node& node = entry_.GetNode();
  // Sibling indices start at 0 and the node is itself among the children, so with four children
  // the last place is 3. Without a parent there is nothing to order.
  if (const Node* parent = node.Parent()) node.SetSiblingIndex(static_cast<int>(parent->Children().size()) - 1);
}

// The part that owned and locked tiles share. The tile lives as long as the owner passed in, so
// callers must bind their own subscriptions to that same owner.
SuperManagerTileView& SuperManagerTiles::NewTile(Node& group, SuperManagerRarity rarity, const std::string& name,
                                                 IDisposer& owner) {
  SuperManagerTileView& tile = tiles_.Instantiate(group);
  tile.GetNode().DestroyWith(owner);
  tile.Name.SetText(name);
  tile.Rarity.Show(rarity, portraits_.Rarities(), &SuperManagerRarityLook::CollectionEntryTextColor,
                   &SuperManagerRarityLook::CollectionEntryTextBackgroundColor);
  return tile;
}

void SuperManagerTiles::AddOwned(Node& group, ISuperManagerModel& model, IDisposer& owner) {
  const int id = model.Id();
  SuperManagerTileView& tile = NewTile(group, model.SuperManagerRarity(), model.Name(), owner);
  portraits_.ShowOwned(tile.Portrait, model, owner);
  // Read once, as it picks the tile's form: a rentable super manager shows "MAX" whatever its
  // level, and a countdown; the others show their level and no timer.
  const bool rentable = data_.IsRentable(id);
  tile.VipRibbon.SetActive(false);
  tile.LevelPlate.SetActive(true);
  model.Level().Subscribe(owner, [&tile, rentable](int level) {
    tile.Level.SetText(rentable ? ScriptLocalization::Get("MAX") : ScriptLocalization::Get("Level {0}", level));
  });
  model.CanBeUpgraded().Subscribe(owner, [&tile](bool can) { tile.BlueArrow.SetActive(can); });
  model.CanBePromoted().Subscribe(owner, [&tile](bool can) { tile.RedArrow.SetActive(can); });
  tile.RentalTimer.SetActive(rentable);
  if (rentable) {
    model.SecondsUntilRentalExpires().Subscribe(owner, [&tile](std::int64_t seconds) {
      tile.RentalTime.SetText(NumberFormatter::ConvertTimeToString(static_cast<double>(seconds)));
    });
  }
  // Captures the id and not the model, so the detail panel is asked for by id when the press
  // comes.
  tile.OpenButton.OnClick().Subscribe(owner, [this, id] { bus_.Publish(OpenSuperManagerUpgradePanelCommand{id}); });
}

void SuperManagerTiles::AddLocked(Node& group, const ISuperManagerPreviewModel& preview, IDisposer& owner) {
  const int id = preview.Id();
  SuperManagerTileView& tile = NewTile(group, preview.SuperManagerRarity(), preview.Name(), owner);
  tile.LevelPlate.SetActive(false);
  tile.BlueArrow.SetActive(false);
  tile.RedArrow.SetActive(false);
  tile.RentalTimer.SetActive(false);
  tile.VipRibbon.SetActive(data_.IsRentable(id));
  portraits_.ShowPreview(tile.Portrait, id, false);
  // The tile is hidden on hire and not destroyed, so it comes back by itself if the super manager
  // stops being owned.
  preview.IsUnlocked().Subscribe(owner, [&tile](bool owned) { tile.GetNode().SetActive(!owned); });
  // Not owned, it opens as the preview at its first level.
  tile.OpenButton.OnClick().Subscribe(owner, [this, id] {
    bus_.Publish(OpenSuperManagerPreviewUpgradePanelCommand{.ManagerId = id, .SuperManagerLevel = 1});
  });
}

SuperManagerOwnedTiles::SuperManagerOwnedTiles(SuperManagersPanelView& view, ISuperManagerUnlockModel& hiring,
                                               ISuperManagerPoolModel& pool, ISuperManagerData& data,
                                               SuperManagerTiles& tiles, SuperManagerHireTile& hireTile, IEventBus& bus,
                                               IDisposer& disposer)
    : view_(view), pool_(pool), data_(data), tiles_(tiles), hireTile_(hireTile), disposer_(disposer) {
  hiring.UnlockedSuperManagerCount().Subscribe(disposer, [this](int) { UpdateCounter(); });
  std::vector<ISuperManagerModel*> owned(pool.Managers().begin(), pool.Managers().end());
  // Highest rarity first; the stable sort keeps the pool's order among equals. This orders only
  // those owned at opening: later hires are added after them, without a new sort.
  std::ranges::stable_sort(owned, std::greater{}, &ISuperManagerModel::SuperManagerRarity);
  for (ISuperManagerModel* model : owned) Add(*model);
  bus.OnEvent<SuperManagerUnlockConfirmedEvent>().Subscribe(disposer,
                                                            [this](const SuperManagerUnlockConfirmedEvent& e) {
                                                              // The event can come without a model, in which case
                                                              // there is no tile to add.
                                                              if (e.SuperManagerModel) Add(*e.SuperManagerModel);
                                                            });
  bus.OnEvent<SuperManagerRentalEndedEvent>().Subscribe(
      disposer, [this](const SuperManagerRentalEndedEvent& e) { Remove(e.SuperManagerId); });
}

// An id has at most one tile, so a repeated confirmation for one already shown changes nothing.
void SuperManagerOwnedTiles::Add(ISuperManagerModel& model) {
  const int id = model.Id();
  if (entries_.contains(id)) return;
  // Each tile gets its own lifecycle under the panel's disposer: Remove can end a single tile
  // early, and closing the panel ends the rest.
  ICustomLifecycle& lifecycle = CustomLifecycle::Create(disposer_);
  entries_[id] = &lifecycle;
  tiles_.AddOwned(view_.Owned, model, lifecycle);
  // The new tile joins the group that also holds the hire tile, which must be moved behind it
  // again to stay at the end.
  hireTile_.MoveLast();
  UpdateCounter();
}

void SuperManagerOwnedTiles::Remove(int superManagerId) {
  const auto entry = entries_.find(superManagerId);
  if (entry == entries_.end()) return;
  // Resetting destroys the tile's node and ends its subscriptions. Erasing the entry afterwards
  // lets the same id be added again later.
  entry->second->Reset();
  entries_.erase(entry);
  UpdateCounter();
}

void SuperManagerOwnedTiles::UpdateCounter() {
  // A set, because a super manager can be both purchasable and in the pool. With 1, 2 and 3
  // purchasable and 2 and 7 in the pool, the total is 4, not 5: one from outside the gem list
  // raises it only while in the pool.
  std::set<int> all;
  for (const int id : data_.GetSuperManagersPurchasableWithGems()) all.insert(id);
  for (const ISuperManagerModel* model : pool_.Managers()) all.insert(model->Id());
  // One still in the hire popup is in the pool already, but is hired only once the player keeps it: count the tiles.
  view_.Counter.SetText(ScriptLocalization::Get("TotalHired", entries_.size(), all.size()));
}

SuperManagerLockedTiles::SuperManagerLockedTiles(SuperManagersPanelView& view, ISuperManagerPreviewModelPool& previews,
                                                 ISuperManagerData& data, SuperManagerTiles& tiles,
                                                 SuperManagerPreSaleTeasers& preSales,
                                                 SuperManagerRentalTeasers& rentals, IDisposer& disposer) {
  std::vector<const ISuperManagerPreviewModel*> lockable;
  // Those already owned are not filtered out here: they get a tile too, which hides itself while
  // they are owned. Rentable ones are left to the rental teasers.
  for (const ISuperManagerPreviewModel* preview : previews.AllPreviewModels())
    if (preview->CanBeBoughtWithGems() && !data.IsRentable(preview->Id())) lockable.push_back(preview);
  // Lowest rarity first, the reverse of the owned tiles.
  std::ranges::stable_sort(lockable, {}, &ISuperManagerPreviewModel::SuperManagerRarity);
  for (const ISuperManagerPreviewModel* preview : lockable) tiles.AddLocked(view.Locked, *preview, disposer);
  preSales.Create(view.Offers, disposer);
  rentals.Create(view.Rentals, disposer);
  // Has to follow the loop that adds the locked tiles, as the last index is taken from the number
  // of children at this moment.
  view.ComingSoon.SetSiblingIndex(static_cast<int>(view.Locked.Children().size()) - 1);
}

SuperManagersPanelLinks::SuperManagersPanelLinks(SuperManagersPanelView& view, ResourceHudItemModel& shop,
                                                 IMainlandTutorialModel& mainland, ITutorialArrows& arrows,
                                                 IEventBus& bus, IDisposer& disposer) {
  view.InfoButton.OnClick().Subscribe(disposer, [&bus] { bus.Publish<OpenSuperManagersInfoPanelCommand>(); });
  view.InstantGemsButton.OnClick().Subscribe(
      disposer, [&shop] { shop.OpenShop(ShopCategoryType::Gems, InteractionAccessPoint::LinkSuperManager); });
  // Beside the button, not above it over the cards; the hire, when it is due, comes first.
  arrows.PointWhile(disposer, mainland.MainlandFeatureTutorialActive(), view.FooterMainlandButton.GetNode(),
                    ArrowPriority::Feature, ArrowSide::Right);
}

// The unnamed parameters are not used here; asking for them makes the container build the tiles
// and links, which fill the view in their constructors. The hire tile comes along through the
// owned tiles. Removing a parameter would leave its part of the panel empty.
SuperManagersPanelController::SuperManagersPanelController(
    SuperManagersPanelView& view, const OpenSuperManagersPanelCommand& command, SuperManagerLockedTiles& /*locked*/,
    SuperManagerOwnedTiles& /*owned*/, SuperManagersPanelLinks& /*links*/, IScreenFadingService& fading, IEventBus& bus,
    IDisposer& disposer)
    : Implements(view, disposer), command_(command), fading_(fading), bus_(bus), disposer_(disposer) {}

void SuperManagersPanelController::Initialize() {
  SuperManagersPanelView& view = Panel();
  // The close command is shared by several resource bars, so only the one meant for super managers
  // may close this panel.
  bus_.OnEvent<ResourceHudRequestCloseCommand>()
      .Where([](const ResourceHudRequestCloseCommand& close) { return close.Is(ResourceBarType::SuperManager); })
      .Subscribe(disposer_, [this] { CloseWithFade(); });
  view.CloseButton()->OnClick().Subscribe(disposer_, [this] { CloseWithFade(); });
  // The backdrop is optional and may be null, unlike the close button above, which is used without
  // a check.
  if (Button* backdrop = view.ClosingBackground())
    backdrop->OnClick().Subscribe(disposer_, [this] { CloseWithFade(); });
  view.FooterMainlandButton.OnClick().Subscribe(disposer_, [this] { OpenMainland(); });
  // Opened last, when the ways to close it are already bound.
  OpenPanel();
}

void SuperManagersPanelController::CloseWithFade() {
  // Presses during a running fade are ignored, so a double press starts one fade and closes once.
  if (!IsVisible() || fading_.FadeAnimating().Value()) return;
  // The panel may be closed otherwise, and its context ended, before the screen is dark.
  fading_.FadeOutFadeIn(WhileOwned(disposer_, [this, destination = command_.Destination, &bus = bus_] {
    // Closing can end this panel's context, and the controller with it. The destination and the
    // bus are therefore captured on their own, and nothing after this call reads a member.
    ClosePanel();
    if (destination == CloseToDestination::Map) bus.Publish<RequestUnhideMapEvent>();
  }));
}

// The mainland takes the collection's place, behind the same fade, and returns where the collection would have.
void SuperManagersPanelController::OpenMainland() {
  // The same guard as for closing, so pressing close and then the mainland button during one fade
  // carries out only the first.
  if (!IsVisible() || fading_.FadeAnimating().Value()) return;
  // The panel may be closed otherwise, and its context ended, before the screen is dark.
  fading_.FadeOutFadeIn(WhileOwned(disposer_, [this, destination = command_.Destination, &bus = bus_] {
    ClosePanel();
    // Published after the collection has closed, so the two panels don't overlap. Passing on the
    // destination means that a collection opened from the map still leads back to the map through
    // the mainland.
    bus.Publish(OpenMainlandPanelCommand{destination});
  }));
}

}  // namespace lw
