/*
 * Runs the avatar panel: it builds a tile for each avatar of the catalogue and keeps the preview,
 * lock state and price in step with the highlighted one. A tile's tap goes to its model, and the
 * selection model's Active and Selected names come back to move the check mark and the glow. Both
 * names are looked up in tileViews_, which therefore has to be filled before they are subscribed
 * to. Subscriptions of the grid live as long as the view, those of the preview until the next
 * highlight.
 */
#include "features/social/ui/avatar_selection.h"

#include <algorithm>

#include "backend/connections/connectivity.h"
#include "currency/super_cash.h"
#include "features/social/avatars/avatar_models.h"
#include "features/social/avatars/avatars_events.h"
#include "features/social/player_data.h"
#include "features/social/ui/social_views.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// Null for an avatar that super cash does not unlock, so callers test the result before they read
// a price or buy.
IConsumableItem* ShopEntryOf(const IAvatarModel& model, const IConsumableItemModelPool& items) {
  const auto* cosmetic = dynamic_cast<const IConsumableCosmeticModel*>(&model);
  if (!cosmetic || !cosmetic->UnlockableWithSuperCash()) return nullptr;
  return items.GetConsumableItem(cosmetic->ConsumableId());
}

}  // namespace

void AvatarTileView::SetLocked(bool locked) {
  overlay_.SetActive(locked);
  lock_.SetActive(locked);
}

std::vector<std::type_index> AvatarSelectionPanelView::ParentViewTypes() const {
  return {typeid(SocialHubView)};
}

AvatarTileController::AvatarTileController(AvatarTileView& tile, IAvatarModel& model, PlayerDataService& player,
                                           IDisposer& disposer) {
  // Picture and name share one refresh, since the face needs both and either can change later. A
  // name not yet known counts as empty.
  const auto show = [&tile, &model, &player] {
    AvatarFace(tile.Avatar).Show(model.Picture().Value(), player.PlayerName().Value().value_or(""));
  };
  model.Picture().Subscribe(disposer, show);
  player.PlayerName().Subscribe(disposer, show);
  tile.Button.OnClick().Subscribe(disposer, [&model] {
    // Taps are dropped while the model is loading.
    if (!model.IsLoading().Value()) model.OnSelected();
  });
  model.IsUnlocked().Subscribe(disposer, [&tile](bool unlocked) { tile.SetLocked(!unlocked); });
  model.IsNew().Subscribe(disposer, [&tile](bool isNew) { tile.SetNewNotificationVisible(isNew); });
}

AvatarSelectionPanelController::AvatarSelectionPanelController(
    ViewMaker<AvatarSelectionPanelView> createView, IPlayerAvatarSelectionModel& selection, AvatarModelList& models,
    PlayerDataService& player, IConsumableItemModelPool& items, IPremiumCurrencyProvider& superCash,
    const IConnectionProvider& connection, IViewFactory<AvatarTileView>& tiles)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released),
      selection_(selection),
      models_(models),
      player_(player),
      items_(items),
      superCash_(superCash),
      tiles_(tiles) {
  Disposer().Add(Disposable::Of(highlighted_));
  Subscribe<OpenAvatarSelectionPanelCommand>([this] {
    // The selection is set before the panel opens, so that a view built by the opening already
    // finds the avatar in use.
    selection_.GetCurrentAvatar(player_.PlayerImageUrl().Value());
    OpenPanel();
  });
  connection.IsConnected().Subscribe(Disposer(), [this](bool connected) {
    if (!connected && IsVisible()) ClosePanel();
  });
}

void AvatarSelectionPanelController::InitializeView() {
  AvatarSelectionPanelView& view = Panel();
  // The preview's subscriptions hold a reference to this view, so they have to end with it.
  ViewDisposer().OnDisposal([this] { highlighted_.Clear(); });
  // By item, so that the avatars of one kind stand together; those without an item keep the catalogue's order.
  std::vector<IAvatarModel*> ordered = models_.Models();
  // Sorts a copy, so the catalogue's own order stays. The sort must be stable: items 2, 1, 2
  // become 1, 2, 2 with the two 2s in their former order.
  std::ranges::stable_sort(ordered, {}, [](IAvatarModel* model) { return model->Data().ConsumableId; });
  for (IAvatarModel* model : ordered) {
    AvatarTileView& tile = tiles_.Instantiate(view.Tiles);
    tile.GetNode().DestroyWith(ViewDisposer());
    tileViews_.emplace(model->Name(), &tile);
    Make<AvatarTileController>(ViewDisposer(), tile, *model, player_, ViewDisposer());
  }
  selection_.Active().Subscribe(ViewDisposer(), [this, &view](const std::string& name) {
    const auto tile = tileViews_.find(name);
    // An avatar in use that has no tile hides the check mark, which would otherwise stay on the
    // former tile.
    if (tile == tileViews_.end()) return view.CheckMark.SetActive(false);
    view.CheckMark.SetParent(tile->second->Button.GetNode());
    view.CheckMark.SetActive(true);
  });
  selection_.Selected().Subscribe(ViewDisposer(), [this](const std::string& name) { ShowHighlighted(name); });
  superCash_.SuperCash().Subscribe(ViewDisposer(), [&view](double amount) {
    view.SuperCashAmount.SetText(NumberFormatter::MinifySuperCash(amount, false));
  });
}

void AvatarSelectionPanelController::ShowHighlighted(const std::string& name) {
  const auto tile = tileViews_.find(name);
  IAvatarModel* model = models_.Find(name);
  // For an unknown name the former highlight stays whole, as this returns before anything is
  // cleared.
  if (tile == tileViews_.end() || !model) return;
  AvatarSelectionPanelView& view = Panel();
  // Ends the former avatar's subscriptions first; otherwise its picture would still write to the
  // preview, and one tap on the buy button would ask to purchase both avatars.
  highlighted_.Clear();
  view.SelectionGlow.SetParent(tile->second->Button.GetNode());
  view.SelectionGlow.SetSiblingIndex(0);
  view.SelectionGlow.SetActive(true);
  view.AvatarNameText.SetText(ScriptLocalization::Get(name));
  const auto showPicture = [this, &view, model] {
    AvatarFace(view.Preview).Show(model->Picture().Value(), player_.PlayerName().Value().value_or(""));
  };
  model->Picture().Subscribe(highlighted_, showPicture);
  player_.PlayerName().Subscribe(highlighted_, showPicture);
  model->IsUnlocked().Subscribe(highlighted_, [this, model] { ShowUnlockState(*model); });
  view.BuyButton.OnClick().Subscribe(highlighted_, [this, model] {
    if (IConsumableItem* entry = ShopEntryOf(*model, items_)) selection_.ConfirmPurchase(*entry);
  });
}

// Runs again when the unlock state changes, so a purchase swaps the lock, the text's colour and
// the buy button while the avatar stays highlighted. The button needs an avatar that is both
// locked and for sale; without a shop entry the old price text remains, but hidden with the
// button.
void AvatarSelectionPanelController::ShowUnlockState(IAvatarModel& model) {
  AvatarSelectionPanelView& view = Panel();
  const bool unlocked = model.IsUnlocked().Value();
  view.LockedIcon.SetActive(!unlocked);
  view.AvatarUnlockConditionText.SetText(AvatarUnlockConditions(model, items_));
  const IConsumableItem* entry = ShopEntryOf(model, items_);
  view.BuyButton.GetNode().SetActive(!unlocked && entry);
  if (entry) view.PriceText.SetText(NumberFormatter::MinifySuperCash(entry->Costs()));
}

// Each way of closing passes here, the loss of the connection included, so the choice is confirmed
// in this one place.
void AvatarSelectionPanelController::OnPanelClosed() {
  LegacyLazyPanelController::OnPanelClosed();
  selection_.ConfirmChoice();
}

std::string AvatarUnlockConditions(const IAvatarModel& model, const IConsumableItemModelPool& items) {
  const std::string color = model.IsUnlocked().Value() ? "#3fc23a" : "#ffc72e";
  const std::string header =
      Format("<color={0}>{1}</color>", color, ScriptLocalization::Get("AvatarSelectionUnlockRequirements"));
  std::string criteria = ScriptLocalization::Get(model.UnlockCriteriaTerm());
  // For an avatar on sale the translated rule is itself a pattern that takes the price: "Costs
  // {0}" with a price shown as 50 gives "Costs 50". Other rules are used as they stand.
  if (const IConsumableItem* entry = ShopEntryOf(model, items))
    criteria = Format(criteria, NumberFormatter::MinifySuperCash(entry->Costs()));
  return Format("{0}\n{1}", header, criteria);
}

}  // namespace lw
