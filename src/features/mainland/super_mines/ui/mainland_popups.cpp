/*
 * Shows a popup when a super mine has been bought and leads on to that mine's objectives. The
 * purchase event fills the view and opens it, and the id kept in boughtMine_ carries the mine over
 * to the moment of closing.
 */
#include "features/mainland/super_mines/ui/mainland_popups.h"

#include "features/mainland/super_mines/super_mines_events.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "features/mainland/super_mines/ui/mainland_look.h"
#include "features/mainland/super_mines/ui/mainland_panel.h"
#include "features/mainland/super_mines/ui/super_mines_ui_events.h"
#include "localization/script_localization.h"
#include "ui/audio/sound_service.h"

namespace lw {

std::vector<std::type_index> SuperMineUnlockedFeedbackView::ParentViewTypes() const {
  // Names the mainland panel as the parent, the panel over which this popup belongs.
  return {typeid(MainlandPanelView)};
}

SuperMineBoughtPopupController::SuperMineBoughtPopupController(ViewMaker<SuperMineUnlockedFeedbackView> createView,
                                                               IMainlandData& data,
                                                               const MainlandFactoryConfig& factory)
    : LegacyLazyPanelController(std::move(createView)), data_(data), factory_(factory) {
  Subscribe<MainlandMineBoughtEvent>([this](const MainlandMineBoughtEvent& bought) {
    // Kept before the popup opens, because OnPanelClosed has no event to read the mine from.
    boughtMine_ = bought.MineId;
    SuperMineUnlockedFeedbackView& view = Panel();
    // The headline is optional; without one the popup still opens with its picture.
    if (Label* headline = view.Headline())
      headline->SetText(ScriptLocalization::Get("BlockUnlocked", bought.LocalizedMineName));
    view.Icon.SetSprite(factory_.SuperMineEntryConfig.MinesSprite(bought.Block, bought.MineOrder,
                                                                  data_.GetDifficultyType(bought.MineId)));
    SoundService::PlaySfx("sting_unlock_new_mine_region");
    OpenPanel();
  });
}

void SuperMineBoughtPopupController::InitializeView() {
  SuperMineUnlockedFeedbackView& view = Panel();
  // Continue just closes the view; the objectives follow from OnPanelClosed, so every way of
  // closing that reaches it behaves alike.
  view.ContinueButton.OnClick().Subscribe(ViewDisposer(), [&view] { view.ClosePanelWithAnimation(); });
}

void SuperMineBoughtPopupController::OnPanelClosed() {
  // The bought mine's objectives follow, as for a tap on its level.
  if (const int mine = std::exchange(boughtMine_, 0)) Publish(OpenSuperMineObjectivesPanelEvent{mine});
}

}  // namespace lw
