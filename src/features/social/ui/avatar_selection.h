#pragma once

#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/panel_view.h"
#include "framework/views/view_factory.h"
#include "ui/widgets/vtl_button.h"

// The avatar selection: a grid of the catalogue's avatars over the social hub, and the highlighted one large.
namespace lw {

class AvatarModelList;
class IAvatarModel;
class IConnectionProvider;
class IConsumableItemModelPool;
class IPlayerAvatarSelectionModel;
class IPremiumCurrencyProvider;
class PlayerDataService;

// One avatar of the grid ("social/avatar_tile"). The highlight's glow goes first into its button.
class AvatarTileView final : public View {
 public:
  VtlButton& Button = Child<VtlButton>("Button");
  Node& Avatar = Child("Avatar");

  void SetLocked(bool locked);
  void SetNewNotificationVisible(bool visible) { marker_.SetActive(visible); }

 private:
  Node& overlay_ = Child("Overlay");
  Node& lock_ = Child("Lock");
  Node& marker_ = Child("Notification");
};

// "social/avatar_selection".
class AvatarSelectionPanelView final : public PanelView {
 public:
  Node& Preview = Child("Preview/Avatar");
  Node& Tiles = Child("Tiles");
  Node& SelectionGlow = Child("SelectionGlow");
  Node& CheckMark = Child("CheckMark");
  Label& AvatarNameText = Child<Label>("AvatarNameText");
  Label& AvatarUnlockConditionText = Child<Label>("AvatarUnlockConditionText");
  VtlButton& BuyButton = Child<VtlButton>("BuyButton");
  Label& PriceText = Child<Label>("PriceText");
  Node& LockedIcon = Child("LockedIcon");
  Label& SuperCashAmount = Child<Label>("SuperCashAmount");

  // It opens over the hub, which stays open beneath it.
  std::vector<std::type_index> ParentViewTypes() const override;
};

// A tile: the avatar's picture, or the initials of the player's name; its lock and its marker. A tap highlights it.
class AvatarTileController {
 public:
  AvatarTileController(AvatarTileView& tile, IAvatarModel& model, PlayerDataService& player, IDisposer& disposer);
};

// Opens on OpenAvatarSelectionPanelCommand at the avatar in use. The check mark follows the avatar in use, the glow
// and the preview the highlighted one; an avatar for super cash shows its price on the buy button. Closing confirms
// the choice, and so does the loss of the connection, which closes it.
class AvatarSelectionPanelController final : public LegacyLazyPanelController<AvatarSelectionPanelView> {
 public:
  LW_INJECT(AvatarSelectionPanelController(ViewMaker<AvatarSelectionPanelView> createView,
                                           IPlayerAvatarSelectionModel& selection, AvatarModelList& models,
                                           PlayerDataService& player, IConsumableItemModelPool& items,
                                           IPremiumCurrencyProvider& superCash, const IConnectionProvider& connection,
                                           IViewFactory<AvatarTileView>& tiles));

 private:
  void InitializeView() override;
  void OnViewReleased() override { tileViews_.clear(); }
  void OnPanelClosed() override;
  void ShowHighlighted(const std::string& name);
  void ShowUnlockState(IAvatarModel& model);

  IPlayerAvatarSelectionModel& selection_;
  AvatarModelList& models_;
  PlayerDataService& player_;
  IConsumableItemModelPool& items_;
  IPremiumCurrencyProvider& superCash_;
  IViewFactory<AvatarTileView>& tiles_;
  std::map<std::string, AvatarTileView*> tileViews_;
  CompositeDisposable highlighted_;
};

// How an avatar is unlocked: a header, green when it is owned, then the rule, with the price of one for super cash.
std::string AvatarUnlockConditions(const IAvatarModel& model, const IConsumableItemModelPool& items);

}  // namespace lw
