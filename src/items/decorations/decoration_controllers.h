#pragma once

#include <map>

#include "framework/lifetime/base_classes.h"
#include "framework/panels/panel_controller.h"
#include "framework/views/view_factory.h"
#include "items/decorations/decoration_models.h"
#include "items/decorations/decoration_views.h"

namespace lw {

// Builds a decoration by its kind under a parent: a flag, an ornament, or nothing for kind None. What it built goes
// when the owner ends.
class DecorationBuilder {
 public:
  LW_INJECT(DecorationBuilder(IViewFactory<SceneWarehouseFlagView>& flags,
                              IViewFactory<StaticDecorationView>& ornaments))
      : flags_(flags), ornaments_(ornaments) {}

  // Throws ArgumentOutOfRangeError for a kind that the game does not know.
  void Build(const IDecorationConfigEntry& entry, Node& parent, IDisposer& owner);

 private:
  IViewFactory<SceneWarehouseFlagView>& flags_;
  IViewFactory<StaticDecorationView>& ornaments_;
};

// The decoration in use at the warehouse of every mine but an event mine; a tap on it opens the panel once the
// decorations are open to the player (before, it has no button). The button stays for kind None, which shows
// nothing: it is the only way into the panel.
class WarehouseDecorationsController final : public AbstractController {
 public:
  LW_INJECT(WarehouseDecorationsController(WarehouseDecorationsView& view, IDecorationSelectionModel& selection,
                                           IDecorationsConfig& config, IDecorationTutorialModel& tutorial,
                                           DecorationBuilder& builder));

 private:
  CompositeDisposable shown_;
};

// One tile of the panel: its small preview, its lock and marker, and the tutorial's arrow on the tutorial's flag.
class DecorationTileController {
 public:
  DecorationTileController(DecorationTileView& tile, WarehouseDecorationModel& model,
                           IDecorationSelectionModel& selection, const IDecorationsConfig& config,
                           IDecorationTutorialModel& tutorial, DecorationBuilder& builder, IDisposer& disposer);
};

// The decoration panel. Its tiles are made with the view; it follows the decoration in use with the check mark and
// the selected one with the glow and the large preview, and drops an unconfirmed selection when it closes.
class DecorationSelectionPanelController final : public LegacyLazyPanelController<DecorationSelectionPanelView> {
 public:
  LW_INJECT(DecorationSelectionPanelController(ViewMaker<DecorationSelectionPanelView> createView,
                                               IDecorationData& data, IDecorationsConfig& config,
                                               DecorationModelPool& models, IDecorationSelectionModel& selection,
                                               IDecorationTutorialModel& tutorial, DecorationPurchase& purchase,
                                               IConsumableItemModelPool& items, IViewFactory<DecorationTileView>& tiles,
                                               DecorationBuilder& builder));

 private:
  void InitializeView() override;
  void OnViewReleased() override;
  void OnPanelClosed() override;
  void ShowSelected(int id);

  const IDecorationData& data_;
  const IDecorationsConfig& config_;
  DecorationModelPool& models_;
  IDecorationSelectionModel& selection_;
  IDecorationTutorialModel& tutorial_;
  DecorationPurchase& purchase_;
  IConsumableItemModelPool& items_;
  IViewFactory<DecorationTileView>& tiles_;
  DecorationBuilder& builder_;
  std::map<int, DecorationTileView*> tileViews_;
  CompositeDisposable selected_;
};

// The text of how a decoration is unlocked: a header, green when it is owned, then the rule with its price.
std::string GetUnlockConditions(const WarehouseDecorationModel& model, const IConsumableItemModelPool& items);

}  // namespace lw
